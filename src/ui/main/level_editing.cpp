#include "ui/main/level_editing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "core/edit/channel_edits.h"
#include "core/edit/text_entries.h"
#include "core/model/firmware_features.h"
#include "ui/main/for_each_output.h"
#include "ui/main/main_client_area.h"
#include "ui/main/select_all_on_click.h"

namespace korvel::ui {

LevelEditing::LevelEditing(MainClientArea& area, DspParams& params, LiveStrips live)
    : area_(area), p_(params), live_(live) {}

void LevelEditing::Connect(int pg, int i, const StripControls& strip) {
    SelectAllOnClick(strip.level);
    connect(strip.level, &QLineEdit::editingFinished, this, [this, pg, i] { CommitLevel(pg, i); });
    area_.entryKeys().Add(strip.level,
                          {.commit = [this, pg, i] { CommitLevel(pg, i); },
                           .step = [this, pg, i](bool up) { return StepLevel(pg, i, up); }});
    connect(strip.levelSlider, &QSlider::valueChanged, this,
            [this, pg, i](int value) { OnLevelSlider(pg, i, value); });
    connect(strip.mute, &QAbstractButton::clicked, this, [this, pg, i] { OnMute(pg, i); });
    connect(strip.phase, &QAbstractButton::clicked, this, [this, pg, i] { OnPhase(pg, i); });
}

void LevelEditing::RefreshLevels(int output, OutputSet written) {
    ForEachOutput(written | OutputBit(output), [this](int i) { area_.RefreshStripLevel(i); });
    if (Has(Feature::SubChannels, p_.firmwareDate)) {
        ForEachOutput(ApplySubChannelLevel(p_, output),
                      [this](int i) { area_.RefreshStripLevel(i); });
    }
}

void LevelEditing::CommitLevel(int pg, int i) {
    if (!live_.Live(pg, i))
        return;
    const QLineEdit* entry = area_.page(pg).strips[i].level;
    const OutputSet written = ApplyLevelText(entry->text().toStdU16String(), p_, i);
    if (written)
        RefreshLevels(i, written);
    else
        area_.RefreshStripLevel(i);  // a rejected or equal entry shows the stored level again
}

bool LevelEditing::StepLevel(int pg, int i, bool up) {
    if (!live_.Live(pg, i))
        return false;
    // Up is louder: one tenth of a decibel less attenuation.
    const int code = p_.outputs[i].level + (up ? -1 : 1);
    if (code < 0 || code > kLevelOff)
        return false;
    const OutputSet written = SetLevel(p_, i, code);
    if (!written)
        return false;
    RefreshLevels(i, written);
    return true;
}

void LevelEditing::OnLevelSlider(int pg, int i, int value) {
    if (!live_.Live(pg, i))
        return;
    // The top of the slider is 0.0 dB, the bottom OFF.
    const OutputSet written = SetLevel(p_, i, kLevelOff - value);
    if (written)
        RefreshLevels(i, written);
    else
        area_.RefreshStripLevel(i);
    QLineEdit* entry = area_.page(pg).strips[i].level;
    entry->setFocus(Qt::OtherFocusReason);
    entry->selectAll();
}

void LevelEditing::OnMute(int pg, int i) {
    if (!live_.Live(pg, i))
        return;
    std::array<uint16_t, kMaxOutputs> before{};
    for (int o = 0; o < kMaxOutputs; ++o)
        before[o] = p_.outputs[o].level;
    const bool muting = before[i] != kLevelOff;
    const OutputSet written = ToggleOutputMute(p_, i, savedLevels_[i]);
    if (muting) {
        // The mute reached the output's group or partner too: each of them remembers its own
        // level, so that releasing the mute from any of them gives that level back rather than
        // whatever it saved long ago (0.0 dB when it never was muted).
        ForEachOutput(written, [&](int o) {
            if (o != i && before[o] < kLevelOff)
                savedLevels_[o] = before[o];
        });
    }
    RefreshLevels(i, written);
}

void LevelEditing::OnPhase(int pg, int i) {
    if (!live_.Live(pg, i))
        return;
    ForEachOutput(TogglePhase(p_, i) | OutputBit(i), [this](int o) { area_.RefreshPhase(o); });
}

}  // namespace korvel::ui
