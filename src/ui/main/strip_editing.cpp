// The output strips' levels: entry, slider, mute and phase; and the wiring of every strip.

#include "ui/main/strip_editing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>

#include "core/edit/channel_edits.h"
#include "core/edit/text_entries.h"
#include "core/model/device_model.h"
#include "core/model/firmware_features.h"
#include "ui/main/main_client_area.h"
#include "ui/main/select_all_on_click.h"

namespace korvel::ui {

namespace {

// Outputs sharing one level through the sub-channel selection: firmware after this date.

}  // namespace

StripEditing::StripEditing(MainClientArea& area, DspParams& params)
    : QObject(&area), area_(area), p_(params), questions_(&area) {
    for (int pg = 0; pg < kLayoutPageCount; ++pg) {
        if (area_.pageBuilt(pg))
            ConnectPage(pg);
    }
    connect(&area_, &MainClientArea::PageBuilt, this, &StripEditing::ConnectPage);
    // Each model has its own page: a new page means a new number of outputs to wrap across.
    connect(area_.outputPages(), &QStackedWidget::currentChanged, this,
            [this](int pg) { SetNeighbours(pg); });
}

void StripEditing::ConnectPage(int pg) {
    const OutputPage& page = area_.page(pg);
    for (int i = 0; i < static_cast<int>(page.strips.size()); ++i) {
        const StripControls& strip = page.strips[i];
        ConnectLevel(pg, i, strip);
        ConnectDelay(pg, i, strip);
        ConnectCouplings(pg, i, strip);
        ConnectRouting(pg, i, strip);
    }
    ConnectBridges(pg);
    SetNeighbours(pg);
}

int StripEditing::ModelOutputs() const {
    return qMin(OutputCount(p_.modelIndex), area_.page(area_.currentPageIndex()).layout->outputs);
}

bool StripEditing::Live(int page, int output) const {
    return page == area_.currentPageIndex() && output >= 0 && output < ModelOutputs();
}

void StripEditing::SetNeighbours(int pg) {
    if (pg < 0 || pg >= kLayoutPageCount)
        return;
    const OutputPage& page = area_.page(pg);
    const int strips = static_cast<int>(page.strips.size());
    const int outputs = pg == area_.currentPageIndex() ? qMin(ModelOutputs(), strips)
                                                       : qMin(page.layout->outputs, strips);
    for (int i = 0; i < strips; ++i) {
        const StripControls& s = page.strips[i];
        if (i >= outputs) {
            area_.entryKeys().SetNeighbours(s.level, nullptr, nullptr);
            area_.entryKeys().SetNeighbours(s.delay, nullptr, nullptr);
            continue;
        }
        const StripControls& left = page.strips[(i + outputs - 1) % outputs];
        const StripControls& right = page.strips[(i + 1) % outputs];
        area_.entryKeys().SetNeighbours(s.level, left.level, right.level);
        area_.entryKeys().SetNeighbours(s.delay, left.delay, right.delay);
    }
}

void StripEditing::ConnectLevel(int pg, int i, const StripControls& strip) {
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

void StripEditing::RefreshLevels(int output, OutputSet written) {
    ForEachOutput(written | OutputBit(output), [this](int i) { area_.RefreshStripLevel(i); });
    if (Has(Feature::SubChannels, p_.firmwareDate)) {
        ForEachOutput(ApplySubChannelLevel(p_, output),
                      [this](int i) { area_.RefreshStripLevel(i); });
    }
}

void StripEditing::CommitLevel(int pg, int i) {
    if (!Live(pg, i))
        return;
    const QLineEdit* entry = area_.page(pg).strips[i].level;
    const OutputSet written = ApplyLevelText(entry->text().toStdU16String(), p_, i);
    if (written)
        RefreshLevels(i, written);
    else
        area_.RefreshStripLevel(i);  // a rejected or equal entry shows the stored level again
}

bool StripEditing::StepLevel(int pg, int i, bool up) {
    if (!Live(pg, i))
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

void StripEditing::OnLevelSlider(int pg, int i, int value) {
    if (!Live(pg, i))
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

void StripEditing::OnMute(int pg, int i) {
    if (!Live(pg, i))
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

void StripEditing::OnPhase(int pg, int i) {
    if (!Live(pg, i))
        return;
    ForEachOutput(TogglePhase(p_, i) | OutputBit(i), [this](int o) { area_.RefreshPhase(o); });
}

}  // namespace korvel::ui
