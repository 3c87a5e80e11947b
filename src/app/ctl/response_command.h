#pragma once

#include <QStringList>

namespace korvel {

// korvelctl response CHANNEL.json [HZ...]: prints the true response of the channel's settings
// (the channel JSON of korvelctl curve) in dB at the given frequencies, or at the 31 band
// centres. args holds the arguments after the command word. Returns the process exit status.
int RunResponseCommand(const QStringList& args);

}  // namespace korvel
