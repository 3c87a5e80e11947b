#pragma once
// Reading an input file whole, with a limit: only a regular file is read, and only when it is
// no larger than its format can be. A pipe, a device or a folder is refused without being
// opened for reading (a pipe would block the open until a writer comes, a device such as
// /dev/zero never ends), and a file past the limit is refused before it is read.

#include <QByteArray>
#include <QString>

namespace korvel {

// The bytes of the regular file at path (symbolic links followed), at most maxBytes of them.
// False with "PATH: why" in error when the file cannot be opened or read, is no regular file,
// or holds more than maxBytes (what names the format in that message: "a single-preset file").
bool ReadRegularFile(const QString& path, qint64 maxBytes, const QString& what, QByteArray* bytes,
                     QString* error);

}  // namespace korvel
