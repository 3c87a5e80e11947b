#pragma once
// korvelctl autoeq MEASUREMENT [OPTIONS]: the equaliser bands that make a measurement follow a
// target, printed as filter text; with --output N fitted for that output of the processor, and
// with --apply written into it.

#include <QString>
#include <QStringList>

namespace korvel {

struct LiveOptions;

int RunAutoEqCommand(const LiveOptions& options, const QString& name, const QStringList& args);

}  // namespace korvel
