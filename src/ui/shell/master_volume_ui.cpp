// The master volume of the main window: entry, slider (60 - volume) and mute option.

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include "core/edit/master_volume_edit.h"
#include "core/format/master_volume.h"
#include "core/model/dsp_params.h"
#include "ui/shell/main_window.h"

namespace korvel::ui {

// Works like MasterVolume::Refresh but on the frame's own fields: it derives the mute flag from
// the volume again and rewrites the entry, the slider (kSliderMax minus the volume, so 10 shows as
// 50) and the option, with blockers so no control calls back into the handlers.
void CDuiFrameWnd::RefreshMasterVolume() {
    p_.masterMute = p_.masterVolume == kMasterOff;
    if (edtSysVol_)
        edtSysVol_->setText(QString::fromStdString(FormatMasterVolume(p_.masterVolume)));
    if (sliSysVol_) {
        const QSignalBlocker block(sliSysVol_);
        sliSysVol_->setValue(kSliderMax - p_.masterVolume);
    }
    if (optSysVol_) {
        const QSignalBlocker block(optSysVol_);
        optSysVol_->setChecked(p_.masterMute);
    }
}

// When the entry is committed, accepted text goes through the full redisplay, so the slider and
// the option follow the new value.
void CDuiFrameWnd::OnMasterVolumeEntry() {
    // A rejected entry shows the stored value again.
    if (ApplyMasterVolumeText(edtSysVol_->text().toStdU16String(), p_))
        RefreshMasterVolume();
    else
        edtSysVol_->setText(QString::fromStdString(FormatMasterVolume(p_.masterVolume)));
}

// Moves one unit per call, and returns false at either end (0 for up, kMasterOff or more for down)
// so the caller can stop there.
bool CDuiFrameWnd::StepMasterVolume(bool up) {
    // Up is louder: less attenuation.
    if (up ? p_.masterVolume == 0 : p_.masterVolume >= kMasterOff)
        return false;
    p_.masterVolume = static_cast<uint8_t>(p_.masterVolume + (up ? -1 : 1));
    RefreshMasterVolume();
    return true;
}

void CDuiFrameWnd::OnMasterVolumeSlider(int value) {
    // This is the inverse of the slider mapping: slider value 60 gives volume 0.
    p_.masterVolume = static_cast<uint8_t>(kSliderMax - value);
    p_.masterMute = p_.masterVolume == kMasterOff;
    edtSysVol_->setText(QString::fromStdString(FormatMasterVolume(p_.masterVolume)));
    // After a drag, the entry is left focused with its text selected.
    edtSysVol_->setFocus();
    edtSysVol_->selectAll();
    const QSignalBlocker block(optSysVol_);
    optSysVol_->setChecked(p_.masterMute);
}

void CDuiFrameWnd::ToggleMasterMute() {
    // The model changes first; then the option, the entry and the slider are set from it.
    korvel::ToggleMasterMute(p_);
    {
        const QSignalBlocker block(optSysVol_);
        optSysVol_->setChecked(p_.masterMute);
    }
    edtSysVol_->setText(QString::fromStdString(FormatMasterVolume(p_.masterVolume)));
    const QSignalBlocker block(sliSysVol_);
    sliSysVol_->setValue(kSliderMax - p_.masterVolume);
}

}  // namespace korvel::ui
