#pragma once
// Edits given in the model JSON schema, merged into the parameter model.

#include <QByteArray>
#include <QString>

#include <vector>

#include "core/protocol/hid_report.h"

namespace korvel {

struct DspParams;

struct ModelEdit {
    // Empty when the edit was merged; otherwise the field and why, and nothing was merged.
    QString error;
    // The commands that carry what the image writes do not: input source, setup word, preset
    // names and output names, in that order. The caller sends them; the image writes follow on
    // the next sync ticks.
    std::vector<Payload> commands;
    // The merge changed the model.
    bool changed = false;
};

// Merges an edit into the model. `outputs` and `bands` may be arrays or objects keyed by
// output number (1..16) and band number (1..31). A field given with the value the model holds
// is accepted as unchanged, whatever its range or whether it can be written (so a dump can be
// applied back); any other value must be in range, writable and present on the connected
// model. On any error (malformed JSON, unknown or read-only field, value out of range, an
// output or input the model does not have) nothing is merged and the error names the field.
ModelEdit ApplyModelEdit(DspParams& p, const QByteArray& json);

}  // namespace korvel
