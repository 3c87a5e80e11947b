/*
 * Wires the side column's crossover controls to the model and the graph. The high-pass and
 * low-pass frequency entries are watched by EntryFocusWatch: entering one selects filter 0 or 1 in
 * the graph, and leaving it commits the text. The four type and slope lists report every index
 * change to OnFilterList, which stores the choice and then hands the filters to the graph again.
 * Graph filter 0 is always the high-pass side and 1 the low-pass side.
 */
#include "ui/main/crossover_editing.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/edit/text_entries.h"
#include "core/format/value_format.h"
#include "ui/graph/spectrum.h"
#include "ui/main/band_view.h"
#include "ui/main/entry_focus.h"
#include "ui/main/graph_feed.h"
#include "ui/main/main_client_area.h"
#include "ui/main/selected_channel.h"

namespace korvel::ui {

CrossoverEditing::CrossoverEditing(MainClientArea& area, DspParams& params)
    : area_(area), p_(params), graph_(*area.graph()), focus_(new EntryFocusWatch(this)) {
    const SideColumn& side = area_.sideColumn();
    focus_->Watch(side.hpfFreq, {[this] { graph_.SelectFilter(0); },
                                 [this] { CommitFilterFreq(FilterSide::kHighPass); }});
    focus_->Watch(side.lpfFreq, {[this] { graph_.SelectFilter(1); },
                                 [this] { CommitFilterFreq(FilterSide::kLowPass); }});
    // A refresh that changes a list's selection runs the same as the user's choice.
    const struct {
        QComboBox* list;
        FilterSide side;
        // slope tells OnFilterList whether the list's index is a slope or a filter type.
        bool slope;
    } lists[] = {{side.hpfType, FilterSide::kHighPass, false},
                 {side.hpfSlope, FilterSide::kHighPass, true},
                 {side.lpfType, FilterSide::kLowPass, false},
                 {side.lpfSlope, FilterSide::kLowPass, true}};
    for (const auto& l : lists) {
        connect(l.list, &QComboBox::currentIndexChanged, this,
                [this, side = l.side, slope = l.slope](int index) {
                    OnFilterList(side, slope, index);
                });
    }
}

void CrossoverEditing::CommitFilterFreq(FilterSide side) {
    const bool high = side == FilterSide::kHighPass;
    QLineEdit* entry = high ? area_.sideColumn().hpfFreq : area_.sideColumn().lpfFreq;
    ApplyFrequencyText(entry->text().toStdU16String(), p_,
                       high ? FreqTarget::kHighPass : FreqTarget::kLowPass);
    const OutputChannel& ch = SelectedChannel(p_);
    // Reading back from the model shows either the accepted value in its formatted form or the old
    // value again after a rejected text.
    SetEntryText(entry, FormatFrequency(high ? ch.hpf.freq : ch.lpf.freq));
}

void CrossoverEditing::OnFilterList(FilterSide side, bool slope, int index) {
    // A combo box reports -1 when it loses its selection, for example while it is cleared.
    if (index < 0)
        return;  // a list without a selection
    if (slope)
        SetFilterSlope(p_, side, index);
    else
        SetFilterType(p_, side, index);
    // The graph draws every output's filters and highlights the one chosen.
    HandAllFilters(graph_, p_);
    graph_.SelectFilter(side == FilterSide::kHighPass ? 0 : 1);
    HandFilters(graph_, SelectedChannel(p_), true);
}

}  // namespace korvel::ui
