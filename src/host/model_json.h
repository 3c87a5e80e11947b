#pragma once
// The parameter model as JSON (codes as stored, not dB). Edits in the same schema:
// host/model_edit.h.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace korvel {

struct DspParams;

// The largest JSON file in this schema that is read (an edit, a dump given back, a channel): a
// dump of the whole model, indented, is under 100 KiB; twenty times that leaves room for any
// white space a person adds. A larger file is refused unread.
inline constexpr qint64 kMaxModelJsonBytes = 2 * 1024 * 1024;

// The fields that describe the device: model, sizes, identification, firmware date.
QJsonObject ModelInfoToJson(const DspParams& p);
// The whole model.
QJsonObject ModelToJson(const DspParams& p);

// Names travel as 20 single-byte characters in ISO-8859-1.
QString NameToQString(const char* bytes);

}  // namespace korvel
