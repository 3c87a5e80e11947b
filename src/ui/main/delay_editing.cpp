/*
 * Wires each strip's delay entry and the delay unit button. Typed text is parsed against the
 * current unit and p_.maxDelay, and a step moves the stored delay by one. Every stored change
 * refreshes the strips that the core's SetDelay reports as written.
 */
#include "ui/main/delay_editing.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/edit/channel_edits.h"
#include "core/format/value_parse.h"
#include "ui/main/for_each_output.h"
#include "ui/main/main_client_area.h"
#include "ui/main/select_all_on_click.h"

namespace korvel::ui {

DelayEditing::DelayEditing(MainClientArea& area, DspParams& params, LiveStrips live)
    : area_(area), p_(params), live_(live) {}

void DelayEditing::Connect(int pg, int i, const StripControls& strip) {
    SelectAllOnClick(strip.delay);
    // Leaving the entry and Enter in the key table both lead to CommitDelay.
    connect(strip.delay, &QLineEdit::editingFinished, this, [this, pg, i] { CommitDelay(pg, i); });
    area_.entryKeys().Add(strip.delay,
                          {.commit = [this, pg, i] { CommitDelay(pg, i); },
                           .step = [this, pg, i](bool up) { return StepDelay(pg, i, up); }});
    connect(strip.delayUnit, &QAbstractButton::clicked, this, [this, pg] { OnDelayUnit(pg); });
}

void DelayEditing::RefreshDelays(int output, OutputSet written) {
    // The output, the members of its delay group that moved, and its bridge partner.
    ForEachOutput(written | OutputBit(output), [this](int i) { area_.RefreshStripDelay(i); });
}

void DelayEditing::CommitDelay(int pg, int i) {
    if (!live_.Live(pg, i))
        return;
    const QLineEdit* entry = area_.page(pg).strips[i].delay;
    const auto steps = ParseDelay(entry->text().toStdU16String(), area_.delayUnit(), p_.maxDelay);
    // A text that does not parse writes nothing, yet the output's own strip is still refreshed,
    // which puts the stored delay back into the entry.
    RefreshDelays(i, steps ? SetDelay(p_, i, *steps) : OutputSet{0});
}

bool DelayEditing::StepDelay(int pg, int i, bool up) {
    if (!live_.Live(pg, i))
        return false;
    // One step is one sample at 48 kHz.
    const int steps = p_.outputs[i].delay + (up ? 1 : -1);
    // Example: a delay of 0 stepped down gives -1 and is refused before anything is stored; the
    // same happens one step above p_.maxDelay.
    if (steps < 0 || steps > p_.maxDelay)
        return false;
    const OutputSet written = SetDelay(p_, i, steps);
    // An empty written set means the core stored nothing, so no strip is refreshed and the entry
    // is not reselected.
    if (!written)
        return false;
    RefreshDelays(i, written);
    return true;
}

void DelayEditing::OnDelayUnit(int pg) {
    // Clicks from a unit button on a page that is not shown are ignored.
    if (pg != area_.currentPageIndex())
        return;
    area_.SetDelayUnit(area_.delayUnit() + 1);
}

}  // namespace korvel::ui
