/*
 * Redraws the shown page's strip controls from DspParams. Each per-output refresh returns early
 * for an output outside the current model's count. Entries are written under QSignalBlocker, so a
 * redraw does not emit their change signals, and setText is skipped when the text already matches.
 */
#include "ui/main/strip_refresh.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "core/format/value_format.h"
#include "ui/main/band_view.h"
#include "ui/main/link_badge.h"
#include "ui/main/main_client_area.h"
#include "ui/main/main_palette.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// Text colour of the delay unit buttons of delay group g (0xAARRGGBB).
constexpr unsigned kDelayGroupArgb[kMaxOutputs] = {
    0xFFCFC401, 0xFFF18200, 0xFFE70012, 0xFF779900, 0xFF01A964, 0xFF00BCC3, 0xFF1E4EFF, 0xFF4943BD,
    0xFFFFF100, 0xFFFFB762, 0xFFFF6CA0, 0xFF9CFF83, 0xFF00FFA8, 0xFF5CF9FF, 0xFF76B6FF, 0xFF948EFF};

// Indexed by area_.delayUnit(), so that value must lie in 0..2.
const char* const kDelayUnitIds[] = {"idsDlyMs", "idsDlyCm", "idsDlyIn"};

// Compares only ButtonText but sets both ButtonText and WindowText. An unchanged colour skips
// setPalette entirely.
void SetButtonTextColour(QWidget* w, QColor colour) {
    QPalette pal = w->palette();
    if (pal.color(QPalette::ButtonText) == colour) {
        return;
    }
    pal.setColor(QPalette::ButtonText, colour);
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

}  // namespace

void StripRefresh::RefreshStripLevel(int output) {
    if (output < 0 || output >= area_.modelOutputs()) {
        return;
    }
    const StripControls& strip = area_.shownPage().strips[output];
    const int level = p_.outputs[output].level;
    const QString text = QString::fromStdString(FormatChannelLevel(level));
    if (strip.level->text() != text) {
        const QSignalBlocker block(strip.level);
        strip.level->setText(text);
    }
    {
        const QSignalBlocker block(strip.levelSlider);
        // The slider runs inverted: level 0 puts it at kLevelOff, and level kLevelOff puts it at
        // 0.
        strip.levelSlider->setValue(kLevelOff - level);
    }
    // Mute shows checked exactly when the level equals kLevelOff.
    SetCheckedSilently(strip.mute, level == kLevelOff);
}

void StripRefresh::RefreshStripDelay(int output) {
    if (output < 0 || output >= area_.modelOutputs()) {
        return;
    }
    QLineEdit* e = area_.shownPage().strips[output].delay;
    const QString text =
        QString::fromStdString(FormatDelay(p_.outputs[output].delay, area_.delayUnit()));
    if (e->text() != text) {
        const QSignalBlocker block(e);
        e->setText(text);
    }
}

void StripRefresh::RefreshPhase(int output) {
    if (output < 0 || output >= area_.modelOutputs()) {
        return;
    }
    QPushButton* phase = area_.shownPage().strips[output].phase;
    const bool inverted = p_.outputs[output].phase;
    SetCheckedSilently(phase, inverted);
    TextTable::SetTextId(phase, inverted ? "idsPhaseN" : "idsPhaseP");
}

void StripRefresh::RefreshLinkBadge(int output) {
    const int outputs = area_.modelOutputs();
    if (output < 0 || output >= outputs) {
        return;
    }
    // Finds the lowest-numbered group whose bit mask holds this output; output 2 tests bit 4. Only
    // the first `outputs` groups are searched, and -1 means none was found.
    int group = -1;
    for (int g = 0; g < outputs && group < 0; ++g) {
        if (p_.linkGroups[g] & (1u << output)) {
            group = g;
        }
    }
    LinkBadge* link = area_.shownPage().strips[output].link;
    // Shows group 0 as 1. With no group, the badge shows 0 and is left unchecked.
    link->SetGroupNumber(group + 1);
    SetCheckedSilently(link, group >= 0);
}

void StripRefresh::RefreshDelayUnitCaptions() {
    const OutputPage& page = area_.shownPage();
    for (int i = 0; i < area_.modelOutputs(); ++i) {
        TextTable::SetTextId(page.strips[i].delayUnit, kDelayUnitIds[area_.delayUnit()]);
    }
}

void StripRefresh::RefreshDelayGroupColours() {
    const OutputPage& page = area_.shownPage();
    for (int i = 0; i < area_.modelOutputs(); ++i) {
        // The first delay group holding output i wins, scanning all kMaxOutputs groups. An output
        // in no group keeps the palette's no-group colour.
        unsigned argb = palette::kNoDelayGroupArgb;
        for (int g = 0; g < kMaxOutputs; ++g) {
            if (p_.delayGroups[g] & (1u << i)) {
                argb = kDelayGroupArgb[g];
                break;
            }
        }
        SetButtonTextColour(page.strips[i].delayUnit, QColor::fromRgba(argb));
    }
}

void StripRefresh::RefreshBridgeOptions() {
    const OutputPage& page = area_.shownPage();
    for (int pair = 0; pair < static_cast<int>(page.bridges.size()); ++pair) {
        // Pair n drives outputs 2n and 2n+1, so the loop stops at the first pair whose second
        // output is missing. With 5 outputs, pairs 0 and 1 are refreshed and pair 2 (outputs 4 and
        // 5) is not.
        if (2 * pair + 1 >= area_.modelOutputs()) {
            break;
        }
        QPushButton* opt = page.bridges[pair];
        const BridgeOptionState state = BridgeOption(p_.modelIndex, p_.variantB, p_.plus, pair);
        opt->setEnabled(state.enabled);
        if (state.captioned) {
            TextTable::SetTextId(opt, "idsBridging");
        } else {
            // An uncaptioned option loses both its text id and its text, so it shows nothing.
            opt->setProperty("textId", QVariant());
            opt->setText(QString());
        }
        SetCheckedSilently(opt, p_.bridges[pair]);
    }
}

}  // namespace korvel::ui
