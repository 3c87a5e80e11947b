#pragma once
// Where a slider draws its handle, in the slider's own pixels, for tests that press or drag it.

#include <QPoint>

class QSlider;

namespace korvel::test {

// The centre of the handle at the slider's value now.
QPoint HandleCentre(QSlider* slider);
// The centre the handle takes at value.
QPoint HandleAt(QSlider* slider, int value);

}  // namespace korvel::test
