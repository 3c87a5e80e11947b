#include "ui/main/eq_editing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

#include "core/edit/text_entries.h"
#include "core/format/value_format.h"
#include "core/model/device_model.h"
#include "ui/graph/spectrum.h"
#include "ui/main/band_view.h"
#include "ui/main/entry_focus.h"
#include "ui/main/graph_feed.h"
#include "ui/main/graph_sync.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

namespace {

std::u16string Text(const QLineEdit* entry) {
    return entry->text().toStdU16String();
}

}  // namespace

EqEditing::EqEditing(MainClientArea& area, DspParams& params)
    : QObject(&area),
      area_(area),
      p_(params),
      graph_(*area.graph()),
      focus_(new EntryFocusWatch(this)),
      sync_(std::make_unique<GraphSync>(area, params)) {
    ConnectBands();
    ConnectCrossover();
    ConnectButtons();
    ConnectEqFileButton();
    RegisterKeys();
    for (int page = 0; page < kLayoutPageCount; ++page) {
        if (area_.pageBuilt(page))
            ConnectPage(page);
    }
    connect(&area_, &MainClientArea::PageBuilt, this, &EqEditing::ConnectPage);
}

EqEditing::~EqEditing() = default;

void EqEditing::ConnectPage(int page) {
    ConnectCurveOptions(page);
    ConnectSelectors(page);
}

void EqEditing::GraphSyncTick() {
    sync_->Tick();
}

void EqEditing::GraphLoaded() {
    sync_->GraphLoaded();
}

const BandColumn& EqEditing::Column(int band) const {
    return area_.bandTable().bands[band];
}

int EqEditing::ModelOutputs() const {
    const OutputPage& page = area_.page(area_.currentPageIndex());
    return std::min(OutputCount(p_.modelIndex), page.layout->outputs);
}

void EqEditing::ConnectBands() {
    for (int b = 0; b < kBandCount; ++b) {
        const BandColumn& col = Column(b);
        // Entering a band's entry selects the band in the graph; leaving it commits the text.
        const auto select = [this, b] { graph_.SelectBand(b); };
        focus_->Watch(col.freq, {select, [this, b] { CommitBandFreq(b); }});
        focus_->Watch(col.q, {select, [this, b] { CommitBandQ(b); }});
        focus_->Watch(col.gain, {select, [this, b] { CommitBandGain(b); }});
        connect(col.slider, &QSlider::valueChanged, this,
                [this, b](int value) { OnGainSlider(b, value); });
        connect(col.bypass, &QAbstractButton::clicked, this, [this, b] { OnBypass(b); });
    }
}

void EqEditing::ConnectCrossover() {
    const SideColumn& side = area_.sideColumn();
    focus_->Watch(side.hpfFreq, {[this] { graph_.SelectFilter(0); },
                                 [this] { CommitFilterFreq(FilterSide::kHighPass); }});
    focus_->Watch(side.lpfFreq, {[this] { graph_.SelectFilter(1); },
                                 [this] { CommitFilterFreq(FilterSide::kLowPass); }});
    // A refresh that changes a list's selection runs the same as the user's choice.
    const struct {
        QComboBox* list;
        FilterSide side;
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

// A rejected entry changes nothing and shows the stored value again; an accepted one shows it
// as the formatter writes it.
void EqEditing::CommitBandFreq(int band) {
    ApplyFrequencyText(Text(Column(band).freq), p_, FreqTarget::kBand, band);
    ShowBandFreq(Column(band), Selected().bands[band]);
}

void EqEditing::CommitBandQ(int band) {
    ApplyQText(Text(Column(band).q), p_, band);
    ShowBandQ(Column(band), Selected().bands[band]);
}

void EqEditing::CommitBandGain(int band) {
    ApplyBandGainText(Text(Column(band).gain), p_, band);
    ShowBandGain(Column(band), Selected().bands[band]);
}

void EqEditing::CommitFilterFreq(FilterSide side) {
    const bool high = side == FilterSide::kHighPass;
    QLineEdit* entry = high ? area_.sideColumn().hpfFreq : area_.sideColumn().lpfFreq;
    ApplyFrequencyText(Text(entry), p_, high ? FreqTarget::kHighPass : FreqTarget::kLowPass);
    SetEntryText(entry, FormatFrequency(high ? Selected().hpf.freq : Selected().lpf.freq));
}

void EqEditing::OnGainSlider(int band, int value) {
    SetBandGain(p_, band, kGainMax - value);
    const BandColumn& col = Column(band);
    ShowBandGain(col, Selected().bands[band]);
    col.gain->setFocus(Qt::OtherFocusReason);
    col.gain->selectAll();
}

void EqEditing::OnBypass(int band) {
    ToggleBandBypass(p_, band);
    // Selected exactly while the band is active.
    ShowBandGain(Column(band), Selected().bands[band]);
    graph_.SelectBand(band);
}

void EqEditing::OnFilterList(FilterSide side, bool slope, int index) {
    if (index < 0)
        return;  // a list without a selection
    if (slope)
        SetFilterSlope(p_, side, index);
    else
        SetFilterType(p_, side, index);
    // The graph draws every output's filters and highlights the one chosen.
    HandAllFilters(graph_, p_);
    graph_.SelectFilter(side == FilterSide::kHighPass ? 0 : 1);
    HandFilters(graph_, Selected(), true);
}

}  // namespace korvel::ui
