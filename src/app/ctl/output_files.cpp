/*
 * Writes korvelctl's output and reports every failure. Stdout is checked through both the write
 * and the flush. Result files are replaced through QSaveFile, while existing non-regular files are
 * written in place.
 */
#include "app/ctl/output_files.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvel {

bool FlushStdout(QString* error) {
    // errno is cleared so that a failure which sets none reports "write error" rather than an
    // older errno.
    errno = 0;
    // ferror also catches an earlier failed write to stdout, even when this flush succeeds.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    const int code = errno;
    *error = QString("cannot write the output: %1")
                 .arg(code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : "write error");
    return false;
}

bool WriteStdout(const QByteArray& bytes, QString* error) {
    const auto size = static_cast<std::size_t>(bytes.size());
    // A short count from fwrite means not every byte reached stdout.
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size) {
        *error = QString("cannot write the output: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return FlushStdout(error);
}

bool SaveFileReplacing(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo info(path);
    // Renaming over a device or a pipe would replace the node itself: those are written as
    // they are. Symbolic links are followed to the file they name.
    const bool special = info.exists() && !info.isFile();
    // An existing symlink is resolved, so the temporary file and rename happen beside the real
    // file and the link stays. A dangling link does not exist and keeps path.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    if (special) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
            *error = QString("cannot write %1: %2").arg(path, f.errorString());
            return false;
        }
        return true;
    }
    QSaveFile f(target);
    // Without the fallback, a temporary file that cannot be created makes open fail, instead of
    // writing over the old file directly.
    f.setDirectWriteFallback(false);
    // commit renames the finished file over the target; the message names path as the user gave
    // it.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        *error = QString("cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

}  // namespace korvel
