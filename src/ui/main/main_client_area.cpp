#include "ui/main/main_client_area.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <tuple>

#include "core/format/value_format.h"
#include "core/model/device_model.h"
#include "ui/graph/spectrum.h"
#include "ui/main/band_table_builder.h"
#include "ui/main/eq_editing.h"
#include "ui/main/main_style.h"
#include "ui/main/output_page_builder.h"
#include "ui/main/side_column_builder.h"
#include "ui/main/strip_editing.h"
#include "ui/main/strip_scroll_area.h"

namespace korvel::ui {

namespace {

constexpr int kPageMargin = 6;
constexpr int kPageSpacing = 6;

void SizeByCurrentPage(QStackedWidget* stack) {
    for (int i = 0; i < stack->count(); ++i) {
        const auto policy =
            i == stack->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        stack->widget(i)->setSizePolicy(policy, policy);
    }
    stack->updateGeometry();
}

}  // namespace

MainClientArea::MainClientArea(DspParams& params, QWidget* parent)
    : QWidget(parent),
      p_(params),
      eqRefresh_(*this, params),
      routingRefresh_(*this, params),
      stripRefresh_(*this, params) {
    QElapsedTimer clock;
    clock.start();
    setObjectName(QStringLiteral("MainClientArea"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(MainPageStyleSheet());

    // Top: graph with the curve options at its right, band table below; the side column at
    // the right of both. Bottom: the output strips.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    root->setSpacing(kPageSpacing);

    auto* top = new QHBoxLayout;
    top->setSpacing(kPageSpacing);
    auto* eqArea = new QWidget(this);
    eqArea->setProperty("role", "eqArea");
    eqArea->setAttribute(Qt::WA_StyledBackground);
    auto* eqGrid = new QGridLayout(eqArea);
    eqGrid->setContentsMargins(0, 0, 0, 0);
    eqGrid->setSpacing(0);

    graph_ = new CSpectrum(eqArea);
    SetGraphScale(1.0f, 1.0f);
    eqGrid->addWidget(graph_, 0, 0);

    curvePages_ = new QStackedWidget(eqArea);
    curvePages_->setObjectName(QStringLiteral("tabCurveNCh"));
    curvePages_->setProperty("role", "curves");
    eqGrid->addWidget(curvePages_, 0, 1);

    bands_ = BuildBandTable(eqArea);
    eqGrid->addWidget(bands_.root, 1, 0, 1, 2);
    eqGrid->setRowStretch(1, 1);
    // A wider window widens the graph; the curve options keep their width beside it.
    eqGrid->setColumnStretch(0, 1);
    top->addWidget(eqArea, 1);

    side_ = BuildSideColumn(this);
    side_.root->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    top->addWidget(side_.root, 0);
    root->addLayout(top, 0);

    auto* stripScroll = new StripScrollArea(this);
    outPages_ = new QStackedWidget(stripScroll->viewport());
    outPages_->setObjectName(QStringLiteral("tabOutNCh"));
    outPages_->setProperty("role", "strips");
    // The page set of the model shown is built now, the others when a model needs them: until
    // then an empty page holds each one's place in the two stacks.
    for (const LayoutPage& layout : LayoutPages()) {
        OutputPage empty;
        empty.layout = &layout;
        empty.stripPage = new QWidget(outPages_);
        empty.curvePage = new QWidget(curvePages_);
        outPages_->addWidget(empty.stripPage);
        curvePages_->addWidget(empty.curvePage);
        pages_.push_back(empty);
    }
    built_.assign(pages_.size(), false);
    EnsurePage(PageIndexForModel(p_.modelIndex));
    // Only the shown page counts for the page's size; models with many strips in long
    // languages scroll them sideways rather than squeeze them.
    for (QStackedWidget* stack : {outPages_, curvePages_}) {
        connect(stack, &QStackedWidget::currentChanged, this,
                [stack](int) { SizeByCurrentPage(stack); });
    }
    stripScroll->Hold(outPages_);
    root->addWidget(stripScroll, 1);

    const int page = PageIndexForModel(p_.modelIndex);
    outPages_->setCurrentIndex(page);
    curvePages_->setCurrentIndex(page);
    SizeByCurrentPage(outPages_);
    SizeByCurrentPage(curvePages_);
    eqEditing_ = new EqEditing(*this, p_);
    stripEditing_ =
        new StripEditing(*this, p_);  // levels, mutes, phases, links, bridges, delays, routing
    constructionMicros_ = clock.nsecsElapsed() / 1000;
}

MainClientArea::~MainClientArea() {
    // Destroying a shown area takes the focus from its entries after this part of the object is
    // gone; the editing objects commit an entry when it loses the focus, so they go first.
    delete eqEditing_;
    delete stripEditing_;
}

int MainClientArea::currentPageIndex() const {
    return PageIndexForModel(p_.modelIndex);
}

const OutputPage& MainClientArea::shownPage() {
    const int pg = currentPageIndex();
    EnsurePage(pg);
    return pages_.at(pg);
}

int MainClientArea::modelOutputs() const {
    return qMin(OutputCount(p_.modelIndex), PageForModel(p_.modelIndex).outputs);
}

bool MainClientArea::pageBuilt(int pageIndex) const {
    return built_.at(pageIndex);
}

void MainClientArea::EnsurePage(int pageIndex) {
    if (built_.at(pageIndex))
        return;
    built_[pageIndex] = true;
    OutputPage& slot = pages_[pageIndex];
    QWidget* emptyStrips = slot.stripPage;
    QWidget* emptyCurves = slot.curvePage;
    slot = BuildOutputPage(*slot.layout, outPages_, curvePages_);
    // The built page takes the empty one's place; the stack shows the same index as before.
    for (auto [stack, page, empty] : {std::tuple{outPages_, slot.stripPage, emptyStrips},
                                      std::tuple{curvePages_, slot.curvePage, emptyCurves}}) {
        const int shown = stack->currentIndex();
        stack->insertWidget(pageIndex, page);
        stack->removeWidget(empty);
        delete empty;
        stack->setCurrentIndex(shown);
        SizeByCurrentPage(stack);
    }
    emit PageBuilt(pageIndex);
}

void MainClientArea::BuildAllPages() {
    for (int pg = 0; pg < static_cast<int>(pages_.size()); ++pg)
        EnsurePage(pg);
}

void MainClientArea::RefreshModelParts() {
    // Graph channel and curve options.
    if (p_.selectedOutput < 0 || p_.selectedOutput >= modelOutputs()) {
        SelectOutput(0);
    }
    LoadGraphChannel();
    RefreshCurveOptions();

    // Equaliser.
    RefreshResetGainText();
    RefreshBandTable();

    // Strip page, bridges, selectors.
    outPages_->setCurrentIndex(currentPageIndex());
    RefreshBridgeOptions();
    RefreshChannelSelectors();

    // Routing.
    RefreshAllRouting();
    routingRefresh_.ApplyRoutingCaptions(routingRefresh_.lastSourceSeen(), p_.source);

    // Strips.
    for (int i = 0; i < kMaxOutputs; ++i) {
        RefreshStripLevel(i);
    }
    for (int i = 0; i < kMaxOutputs; ++i) {
        RefreshPhase(i);
    }
    for (int i = 0; i < kMaxOutputs; ++i) {
        RefreshLinkBadge(i);
    }
    RefreshDelayUnitCaptions();
    RefreshDelayGroupColours();
    for (int i = 0; i < kMaxOutputs; ++i) {
        RefreshStripDelay(i);
    }
}

void MainClientArea::SelectOutput(int output) {
    p_.selectedOutput = output;
    RefreshChannelSelectors();
    RefreshBandTable();
    LoadGraphChannel();
}

void MainClientArea::SetDelayUnit(int unit) {
    delayUnit_ = ((unit % kDelayUnitCount) + kDelayUnitCount) % kDelayUnitCount;
    RefreshDelayUnitCaptions();
    for (int i = 0; i < kMaxOutputs; ++i) {
        RefreshStripDelay(i);
    }
}

void MainClientArea::SetGraphScale(float hScale, float vScale) {
    graph_->SetScales(hScale, vScale);
    const QSize base = CSpectrum::InitialSize(graph_->Dpi());
    // At least the scaled size; the width the page has to spare besides.
    graph_->setMinimumSize(qRound(base.width() * hScale), qRound(base.height() * vScale));
    graph_->setMaximumHeight(qRound(base.height() * vScale));
    graph_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    graph_->update();
}

void MainClientArea::RetranslateLists() {
    for (QComboBox* list : {side_.hpfType, side_.hpfSlope, side_.lpfType, side_.lpfSlope}) {
        RetranslateList(list);
    }
    AlignCaptionColumn(bands_);
    graph_->RetranslateTrueResponse();
    graph_->RetranslateMeasure();
}

}  // namespace korvel::ui
