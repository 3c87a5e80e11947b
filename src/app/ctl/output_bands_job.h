#pragma once
// How filter bands reach one output of the processor, shared by eq-import and autoeq --apply:
// the processor is read whole and the output checked against its model; the bands then travel
// as one edit of the model, through the same merge and image synchronisation as korvelctl apply
// (so the output's link group and bridge partner follow), and the job is done only once the
// processor holds them. Both run inside a preset job (preset_session.h), on the window thread.

#include <QDeadlineTimer>

#include "host/presets/preset_jobs.h"

namespace korvel {

class ConsoleHost;
struct EqImport;

// Waits for a whole read of the processor; done when its model has output (0-based), refused
// when it has fewer outputs.
PresetJobResult ReadProcessorOutput(ConsoleHost& host, int output, const QDeadlineTimer& deadline);

// Replaces every band of output (0-based) by the bands of import as one edit: band i takes
// filter i, the bands after the last filter are reset flat (as ApplyEqImport does). Done only
// once the processor holds them.
PresetJobResult WriteImportedBands(ConsoleHost& host, int output, const EqImport& import,
                                   const QDeadlineTimer& deadline);

}  // namespace korvel
