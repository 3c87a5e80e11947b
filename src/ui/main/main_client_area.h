#pragma once
// The main page below the app bar: the response graph with the curve options at its right, the
// band table, the column of equaliser and tool buttons, master volume and crossover panel, and
// the output strips of the model's page set. It shows DspParams; the operations below copy
// the model into the controls. Controls of outputs the current model lacks are never touched.

#include <QWidget>
#include <vector>

#include "core/model/dsp_params.h"
#include "ui/main/entry_keys.h"
#include "ui/main/eq_refresh.h"
#include "ui/main/main_controls.h"
#include "ui/main/routing_refresh.h"
#include "ui/main/strip_refresh.h"

class QStackedWidget;

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {

class EqEditing;

class MainClientArea : public QWidget {
    Q_OBJECT

  public:
    explicit MainClientArea(DspParams& params, QWidget* parent = nullptr);
    ~MainClientArea() override;

    CSpectrum* graph() const { return graph_; }

    // The model-dependent parts of the full refresh, in order: selected output kept within the
    // model, graph channel, curve options and overlay mask; bypass/restore text, band table and
    // crossover panel; output-strip page, bridge options, channel selectors; routing options,
    // captions and caption colours; levels, phases, link badges, delay units, delay-group
    // colours and delays. Not the app bar, the tool-button visibility or the master volume.
    void RefreshModelParts();

    // Makes output (0-based) the selected one: channel selectors, band table and crossover
    // panel, graph channel.
    void SelectOutput(int output);

    // The refreshes below are done by the page's refresh parts (eq_refresh.h, routing_refresh.h,
    // strip_refresh.h); the area forwards them for the editing handlers, child windows and
    // the window.
    // Hands the selected output's equaliser and filters (and every output's, for the overlay
    // curves) to the graph and repaints it.
    void LoadGraphChannel() { eqRefresh_.LoadGraphChannel(); }
    // Tied outputs selected, the selected one marked current, sub-channel colours, names.
    void RefreshChannelSelectors() { eqRefresh_.RefreshChannelSelectors(); }
    // Level entry, slider and mute option of one output.
    void RefreshStripLevel(int output) { stripRefresh_.RefreshStripLevel(output); }
    // Delay entry of one output in the current delay unit.
    void RefreshStripDelay(int output) { stripRefresh_.RefreshStripDelay(output); }
    // Routing option of one output and bit (and the bridge partner's, when the pair is set).
    void RefreshRoutingBit(int output, int bit) { routingRefresh_.RefreshRoutingBit(output, bit); }

    // Further refreshes used by the full refresh and by the editing handlers and child windows.
    // Band table and crossover panel of the selected output.
    void RefreshBandTable() { eqRefresh_.RefreshBandTable(); }
    void RefreshCurveOptions() { eqRefresh_.RefreshCurveOptions(); }
    void RefreshResetGainText() { eqRefresh_.RefreshResetGainText(); }
    void RefreshBridgeOptions() { stripRefresh_.RefreshBridgeOptions(); }
    void RefreshAllRouting() { routingRefresh_.RefreshAllRouting(); }
    // Captions of the current source (12-output page) and caption colours: the captions of
    // lastSource greyed, then those of currentSource whitened. Remembers currentSource as the
    // last source seen (the status timer's step on a source change).
    void RefreshRoutingCaptions(int lastSource, int currentSource) {
        routingRefresh_.RefreshRoutingCaptions(lastSource, currentSource);
    }
    int lastSourceSeen() const { return routingRefresh_.lastSourceSeen(); }
    void RefreshPhase(int output) { stripRefresh_.RefreshPhase(output); }
    void RefreshLinkBadge(int output) { stripRefresh_.RefreshLinkBadge(output); }
    void RefreshDelayUnitCaptions() { stripRefresh_.RefreshDelayUnitCaptions(); }
    void RefreshDelayGroupColours() { stripRefresh_.RefreshDelayGroupColours(); }

    // Console-side state shown by the page.
    int delayUnit() const { return delayUnit_; }
    void SetDelayUnit(int unit);  // captions and delay texts follow
    bool parametricMode() const { return parametric_; }
    void SetParametricMode(bool on) { parametric_ = on; }

    // Graph scaling after the window was maximised (scales > 1) or restored (1, 1).
    void SetGraphScale(float hScale, float vScale);

    // After a language switch (TextTable::Apply on the window): list items and column widths.
    void RetranslateLists();

    // Control references, for the editing handlers. A page set that was not built yet has its
    // layout and empty lists of controls.
    int currentPageIndex() const;
    // The shown model's page set, built when it was not yet.
    const OutputPage& shownPage();
    // Outputs of the current model that have controls on its page.
    int modelOutputs() const;
    const OutputPage& page(int pageIndex) const { return pages_.at(pageIndex); }
    bool pageBuilt(int pageIndex) const;
    // Builds a page set now (PageBuilt follows); the shown model's page is built before it is
    // shown. BuildAllPages builds every page set, for the whole list of controls.
    void EnsurePage(int pageIndex);
    void BuildAllPages();
    const BandTable& bandTable() const { return bands_; }
    const SideColumn& sideColumn() const { return side_; }
    QStackedWidget* outputPages() const { return outPages_; }
    QStackedWidget* curvePages() const { return curvePages_; }
    // Enter, arrows and wheel of every value entry of the page.
    EntryKeyTable& entryKeys() { return entryKeys_; }
    // Editing of the equaliser, crossovers and channel selection, and the graph synchronisation.
    EqEditing* eqEditing() const { return eqEditing_; }

    // Construction time of the page (with the shown model's page set), for the record.
    qint64 constructionMicros() const { return constructionMicros_; }

  signals:
    // The controls of a page set were built: the editing handlers connect them.
    void PageBuilt(int pageIndex);

  private:
    DspParams& p_;
    CSpectrum* graph_ = nullptr;
    QStackedWidget* curvePages_ = nullptr;  // tabCurveNCh
    QStackedWidget* outPages_ = nullptr;    // tabOutNCh
    std::vector<OutputPage> pages_;         // by page index
    std::vector<bool> built_;               // by page index
    BandTable bands_;
    SideColumn side_;
    EntryKeyTable entryKeys_;
    EqRefresh eqRefresh_;
    RoutingRefresh routingRefresh_;
    StripRefresh stripRefresh_;
    EqEditing* eqEditing_ = nullptr;
    QObject* stripEditing_ = nullptr;

    bool parametric_ = true;
    int delayUnit_ = 0;
    qint64 constructionMicros_ = 0;
};

}  // namespace korvel::ui
