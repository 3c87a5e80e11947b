#pragma once
// The master volume of the main window: the entry edtSysVol, the slider sliSysVol (60 - volume)
// and the mute option optSysVol, with the wheel and the arrow keys stepping the entry.

#include <QObject>

class QAbstractButton;
class QLineEdit;
class QSlider;
class QWidget;

namespace korvel {
struct DspParams;
}

namespace korvel::ui {

class EntryKeyTable;

inline constexpr int kSliderMax = 60;  // master volume slider: 60 - volume

class MasterVolume : public QObject {
    Q_OBJECT
  public:
    // Finds its controls under root and registers the entry's keys and wheel in keys.
    MasterVolume(DspParams& params, QWidget& root, EntryKeyTable& keys);

    // Entry, slider and option from the stored volume; the mute flag follows the volume.
    void Refresh();
    // Mute option: toggles the mute and redisplays the volume.
    void ToggleMute();

  private:
    void OnEntry();
    void OnSlider(int value);
    // One step of the wheel or an arrow key; false at the end of the range.
    bool Step(bool up);

    DspParams& p_;
    QLineEdit* edtSysVol_ = nullptr;
    QSlider* sliSysVol_ = nullptr;
    QAbstractButton* optSysVol_ = nullptr;
};

}  // namespace korvel::ui
