#pragma once
// korvelctl's preset slot commands: preset-store SLOT NAME, preset-load SLOT, preset-delete
// SLOT... (slot 0 is the default preset, 1..6 the numbered ones).

#include <QString>
#include <QStringList>

namespace korvel {

struct LiveOptions;

int RunSlotCommand(const LiveOptions& options, const QString& command, const QStringList& args);

}  // namespace korvel
