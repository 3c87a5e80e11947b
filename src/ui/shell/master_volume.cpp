/*
 * Keeps the master volume controls and the model's masterVolume in step: an entry, a slider that
 * shows kSliderMax minus the volume, and a mute option whose check follows the mute flag. An edit
 * from any control writes p_ first and then redisplays the other controls. Signals are blocked
 * while controls are set, so a redisplay never comes back as a fresh edit. Controls are found by
 * object name under the root, and a missing one is skipped when connecting and refreshing.
 */
#include "ui/shell/master_volume.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidget>

#include "core/edit/master_volume_edit.h"
#include "core/format/master_volume.h"
#include "core/model/dsp_params.h"
#include "ui/main/entry_keys.h"

namespace korvel::ui {

MasterVolume::MasterVolume(DspParams& params, QWidget& root, EntryKeyTable& keys)
    : p_(params),
      edtSysVol_(root.findChild<QLineEdit*>("edtSysVol")),
      sliSysVol_(root.findChild<QSlider*>("sliSysVol")),
      optSysVol_(root.findChild<QAbstractButton*>("optSysVol")) {
    if (edtSysVol_) {
        connect(edtSysVol_, &QLineEdit::editingFinished, this, &MasterVolume::OnEntry);
        // The shared key table drives the entry: commit applies its text, and step moves it one
        // unit for the wheel or an arrow key.
        keys.Add(edtSysVol_,
                 {.commit = [this] { OnEntry(); }, .step = [this](bool up) { return Step(up); }});
    }
    if (sliSysVol_) {
        // The slider runs from 0 to kSliderMax with the loudest setting at the top: volume 12
        // shows as 48.
        sliSysVol_->setRange(0, kSliderMax);
        connect(sliSysVol_, &QSlider::valueChanged, this, &MasterVolume::OnSlider);
    }
    if (optSysVol_)
        connect(optSysVol_, &QAbstractButton::clicked, this, &MasterVolume::ToggleMute);
}

void MasterVolume::Refresh() {
    // The mute flag is derived rather than stored separately: it is set exactly when the volume
    // equals kMasterOff.
    p_.masterMute = p_.masterVolume == kMasterOff;
    if (edtSysVol_)
        edtSysVol_->setText(QString::fromStdString(FormatMasterVolume(p_.masterVolume)));
    if (sliSysVol_) {
        // Blocked so that setValue does not emit valueChanged into OnSlider, which would move the
        // focus into the entry.
        const QSignalBlocker block(sliSysVol_);
        sliSysVol_->setValue(kSliderMax - p_.masterVolume);
    }
    if (optSysVol_) {
        const QSignalBlocker block(optSysVol_);
        optSysVol_->setChecked(p_.masterMute);
    }
}

void MasterVolume::OnEntry() {
    // A rejected entry shows the stored value again.
    if (ApplyMasterVolumeText(edtSysVol_->text().toStdU16String(), p_))
        Refresh();
    else
        edtSysVol_->setText(QString::fromStdString(FormatMasterVolume(p_.masterVolume)));
}

bool MasterVolume::Step(bool up) {
    // Up is louder: less attenuation.
    if (up ? p_.masterVolume == 0 : p_.masterVolume >= kMasterOff)
        return false;
    p_.masterVolume = static_cast<uint8_t>(p_.masterVolume + (up ? -1 : 1));
    Refresh();
    return true;
}

void MasterVolume::OnSlider(int value) {
    // Slider 45 gives volume 15.
    p_.masterVolume = static_cast<uint8_t>(kSliderMax - value);
    p_.masterMute = p_.masterVolume == kMasterOff;
    edtSysVol_->setText(QString::fromStdString(FormatMasterVolume(p_.masterVolume)));
    // The focus and the selection go to the entry, so the next key or wheel step acts on the value
    // just set.
    edtSysVol_->setFocus();
    edtSysVol_->selectAll();
    const QSignalBlocker block(optSysVol_);
    optSysVol_->setChecked(p_.masterMute);
}

void MasterVolume::ToggleMute() {
    // The model changes first; then the option, the entry and the slider are rewritten from it,
    // with the option and the slider under signal blockers.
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
