#pragma once
// The loudspeaker icon of the mute options: plain when sounding, crossed out when muted
// (the option's checked state).

#include <QIcon>

namespace korvel::ui {

QIcon MuteIcon();

}  // namespace korvel::ui
