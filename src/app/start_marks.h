#pragma once
// Start-up marks for the measuring scripts: with KORVEL_START_MARKS set in the environment the
// console prints, on stderr, the wall-clock time (nanoseconds since the epoch) of its first frame
// and of the first frame that shows the main page:
//   korvel-mark first-frame NS
//   korvel-mark main-page NS
// Without the variable nothing is watched.

class QWidget;

namespace korvel {

void WatchStartMarks(QWidget& window);

}  // namespace korvel
