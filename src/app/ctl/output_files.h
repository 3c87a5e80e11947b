#pragma once
// What korvelctl writes: standard output and result files, each checked to the end.

#include <QByteArray>
#include <QString>

namespace korvel {

// Writes bytes to standard output and flushes it. False with a message when not all of them
// reached it (a full disk, for instance).
bool WriteStdout(const QByteArray& bytes, QString* error);
// Flushes what was printed to standard output so far. False with a message when any of it was
// lost.
bool FlushStdout(QString* error);

// Replaces the file at path with bytes. They go to a temporary file in the same folder that is
// renamed over the old one, so a failed write leaves the old file whole. A path that names an
// existing file that is not a regular one (/dev/stdout, a pipe) is written directly.
bool SaveFileReplacing(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace korvel
