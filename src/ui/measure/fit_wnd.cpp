/*
 * Fits the selected output's bands on a worker thread and previews the result on the graph.
 * StartFit checks the entries, aligns the measurement's range with them, and starts one thread
 * tagged with a generation number. The thread posts its result back as a queued call, and
 * TakeResult keeps it only while the generation still matches. Editing an entry invalidates any
 * result, and Apply stores the kept result for output_ and spreads it to coupled outputs.
 */
#include "ui/measure/fit_wnd.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "core/fit/band_steps.h"
#include "core/response/channel_response.h"
#include "host/link_advice.h"
#include "ui/graph/spectrum.h"
#include "ui/main/main_client_area.h"
#include "ui/main/stored_bands.h"
#include "ui/measure/measure_form.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

constexpr int kFitWindowWidth = 460;

// True only for a whole number inside the closed range: 31.0 passes and 31.5 fails. NaN fails
// because it never equals its floor.
bool WholeNumberIn(double v, double lo, double hi) {
    return v == std::floor(v) && v >= lo && v <= hi;
}

}  // namespace

CFitWnd::CFitWnd(DspParams& params, MainClientArea& area, QWidget* owner)
    : SkinDialog("FitWnd", "idsFitTitle", QSize(kFitWindowWidth, 300), owner),
      p_(params),
      area_(area),
      graph_(*area.graph()),
      output_(params.selectedOutput) {
    // The low and high entries start from the measurement's current range.
    const FitRange range = graph_.Measurement(output_).range;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    bands_ =
        AddEntryRow(this, *grid, 0, "idsFitBands", "edtFitBands", QString::number(kBandCount), "");
    low_ = AddEntryRow(this, *grid, 1, "idsFitLow", "edtFitLow", ShownNumber(range.loHz), "Hz");
    high_ = AddEntryRow(this, *grid, 2, "idsFitHigh", "edtFitHigh", ShownNumber(range.hiHz), "Hz");
    boost_ = AddEntryRow(this, *grid, 3, "idsFitBoost", "edtFitBoost",
                         ShownNumber(kDefaultMaxBoostDb), "dB");
    body()->addLayout(grid);
    body()->addSpacing(6);
    status_ = new QLabel(this);
    status_->setObjectName("labFitStatus");
    status_->setProperty("role", "toolValue");
    body()->addWidget(status_);
    result_ = new QLabel(this);
    result_->setObjectName("labFitResult");
    result_->setProperty("role", "toolCaption");
    result_->setWordWrap(true);
    body()->addWidget(result_);
    body()->addStretch(1);

    run_ = new QPushButton(this);
    run_->setObjectName("btnFitRun");
    run_->setProperty("role", "primary");
    run_->setMinimumSize(110, 34);
    run_->setAutoDefault(false);
    TextTable::SetTextId(run_, "idsFitRun");
    connect(run_, &QPushButton::clicked, this, &CFitWnd::StartFit);
    buttonRow()->insertWidget(0, run_);
    if (auto* ok = findChild<QPushButton*>("btnOk"))
        TextTable::SetTextId(ok, "idsFitApply");
    for (QLineEdit* entry : {bands_, low_, high_, boost_})
        connect(entry, &QLineEdit::textEdited, this, &CFitWnd::EntriesChanged);

    setFixedSize(kFitWindowWidth, sizeHint().height());
    // A first fit runs straight away with the starting entries.
    StartFit();
}

CFitWnd::~CFitWnd() {
    if (worker_.joinable())
        worker_.join();  // its result, posted to this window, is dropped with it
    graph_.ClearMeasurePreview();
}

std::optional<CFitWnd::Inputs> CFitWnd::ReadEntries() const {
    const std::optional<double> bands = EntryNumber(*bands_);
    const std::optional<double> low = EntryNumber(*low_);
    const std::optional<double> high = EntryNumber(*high_);
    const std::optional<double> boost = EntryNumber(*boost_);
    // Band count must be whole and in 1..kBandCount, and both frequencies whole and within limits.
    // Low must lie strictly below high, so 20 and 20 is rejected. Boost must lie in
    // 0..kMaxBandGainDb.
    if (!bands || !low || !high || !boost || !WholeNumberIn(*bands, 1, kBandCount) ||
        !WholeNumberIn(*low, kMinFreqHz, kMaxFreqHz) ||
        !WholeNumberIn(*high, kMinFreqHz, kMaxFreqHz) || !(*low < *high) ||
        !(*boost >= 0.0 && *boost <= kMaxBandGainDb)) {
        return std::nullopt;
    }
    Inputs in;
    in.options.bandCount = static_cast<int>(*bands);
    in.options.maxBoostDb = *boost;
    in.range = FitRange{*low, *high};
    return in;
}

void CFitWnd::StartFit() {
    if (running_)
        return;
    const std::optional<Inputs> in = ReadEntries();
    if (!in) {
        ShowState("idsFitBadEntries");
        return;
    }
    // The range chosen here is the measurement's range: its level shift follows it.
    OutputMeasurement m = graph_.Measurement(output_);
    // Writes the measurement back only when the range really changed.
    if (!(m.range.loHz == in->range.loHz && m.range.hiHz == in->range.hiHz)) {
        m.range = in->range;
        graph_.SetMeasurement(output_, m);
    }
    const ResponseSettings settings = ResponseSettingsOf(p_.outputs[output_]);
    // The fit range clipped to the crossover passband. An empty result means there is nothing to
    // fit, and no thread starts.
    used_ = PassbandRange(m.range, settings.highPass, settings.lowPass);
    if (used_.empty()) {
        ShowState("idsFitNoRange");
        return;
    }
    // Any earlier thread has already delivered its result or had it dropped, so this join waits at
    // most for a dropped fit to finish.
    if (worker_.joinable())
        worker_.join();  // done, or a dropped fit that ends within a fraction of a second
    // The generation is raised before the thread starts and captured by value, so the result is
    // tagged with this run's number.
    const int generation = ++generation_;
    running_ = true;
    ShowState("idsFitRunning");
    // The thread gets its own copies of the measurement, settings and options, so it never reads
    // the entries or p_ while running.
    worker_ = std::thread([this, generation, m = std::move(m), settings, options = in->options] {
        const std::optional<FitResult> result = FitOutput(m, settings, options);
        QMetaObject::invokeMethod(
            this, [this, generation, result] { TakeResult(generation, result); },
            Qt::QueuedConnection);
    });
}

void CFitWnd::TakeResult(int generation, std::optional<FitResult> result) {
    // A stale result leaves running_ alone, because a newer fit may be running now.
    if (generation != generation_)
        return;
    running_ = false;
    fit_ = std::move(result);
    // FitOutput returning nothing is reported like an empty range.
    if (!fit_) {
        ShowState("idsFitNoRange");
        return;
    }
    graph_.SetMeasurePreview(output_, fit_->bands);
    // Fills five values in order: bands in use, starting and final RMS error, and the used range's
    // ends with no decimals.
    result_->setText(
        FillIn(Tr("idsFitResult"),
               {QString::number(fit_->bandsInUse), ShownNumber(fit_->startRmsDb),
                ShownNumber(fit_->rmsDb), ShownNumber(used_.loHz, 0), ShownNumber(used_.hiHz, 0)}));
    // Must come after the result text is set, since ShowState clears that text for every other
    // state.
    ShowState("idsFitDone");
}

// A result no longer matches entries that were changed: nothing is offered until the next fit.
void CFitWnd::EntriesChanged() {
    // The generation is raised only while a fit runs, so its pending result no longer matches.
    if (running_)
        ++generation_;  // its result is dropped
    running_ = false;
    fit_.reset();
    graph_.ClearMeasurePreview();
    result_->clear();
    ShowState("idsFitChanged");
}

void CFitWnd::ShowState(const QString& statusId) {
    TextTable::SetTextId(status_, statusId);
    if (statusId != "idsFitDone")
        result_->clear();
    if (auto* ok = findChild<QPushButton*>("btnOk"))
        ok->setEnabled(CanAccept());
    run_->setEnabled(!running_);
}

bool CFitWnd::CanAccept() const {
    // Apply also requires that the selected output is still the one the window was opened for.
    return !running_ && fit_.has_value() && p_.selectedOutput == output_;
}

void CFitWnd::OnAccept() {
    // Dereferences fit_, which CanAccept requires to hold a value.
    StoreFittedBands(p_, output_, *fit_);
    TakeStoredBands(area_, p_);
}

void OpenFitWindow(QWidget* owner, DspParams& params, MainClientArea& area) {
    // The window lives on this stack frame. When Run returns, its destructor joins the thread and
    // clears the preview.
    CFitWnd wnd(params, area, owner);
    wnd.Run();
}

}  // namespace korvel::ui
