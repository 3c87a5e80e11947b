#include "host/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {

namespace {

QString SystemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

}  // namespace

bool ReadRegularFile(const QString& path, qint64 maxBytes, const QString& what, QByteArray* bytes,
                     QString* error) {
    // Opened without waiting (a pipe with no writer would otherwise hold the open forever) and
    // looked at through the open descriptor, so that nothing can swap the file in between.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = path + ": " + SystemError(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        *error = path + ": " + SystemError(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = path + ": not a regular file (a folder, a pipe or a device); nothing was read";
        return false;
    }
    auto tooLarge = [&](qint64 size) {
        *error = QString("%1: %2 bytes, larger than %3 can be (%4 bytes); nothing was read")
                     .arg(path)
                     .arg(size)
                     .arg(what)
                     .arg(maxBytes);
        return false;
    };
    if (static_cast<qint64>(st.st_size) > maxBytes) {
        ::close(fd);
        return tooLarge(static_cast<qint64>(st.st_size));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *error = path + ": " + file.errorString();
        ::close(fd);
        return false;
    }
    // The file may grow after the look at its size: never more than the limit is kept.
    QByteArray data = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = path + ": " + file.errorString();
        return false;
    }
    if (data.size() > maxBytes)
        return tooLarge(data.size());
    *bytes = std::move(data);
    return true;
}

}  // namespace korvel
