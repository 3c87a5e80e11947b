#pragma once
// The parameter model as JSON (codes as stored, not dB). Edits in the same schema:
// host/model_edit.h.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace korvel {

struct DspParams;

// The fields that describe the device: model, sizes, identification, firmware date.
QJsonObject ModelInfoToJson(const DspParams& p);
// The whole model.
QJsonObject ModelToJson(const DspParams& p);

// Names travel as 20 single-byte characters in ISO-8859-1.
QString NameToQString(const char* bytes);

}  // namespace korvel
