#pragma once
// The parameter model as JSON (codes as stored, not dB), and edits given in the same schema.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace korvel {

struct DspParams;

// The fields that describe the device: model, sizes, identification, firmware date.
QJsonObject ModelInfoToJson(const DspParams& p);
// The whole model.
QJsonObject ModelToJson(const DspParams& p);

// Merges an edit into the model. Only settings are editable; `outputs` and `bands` may be
// arrays or objects keyed by output number (1..16) and band number (1..31). On any error
// (malformed JSON, unknown or read-only field, value out of range) nothing is applied and the
// returned text names the field; an empty text means the edit was applied.
QString ApplyModelEdit(DspParams& p, const QByteArray& json);

// Names travel as 20 single-byte characters in ISO-8859-1; other characters become '?'.
QString NameToQString(const char* bytes);
QByteArray NameFromQString(const QString& text);

}  // namespace korvel
