#pragma once
// Editing of the upper half of the main page: choosing the output (channel selectors, rename
// by double click), the band table (entries, sliders, bypass options), the crossover panel,
// the equaliser mode and reset buttons and the curve options; their keys; and the graph
// synchronisation of timer 3. Every edit changes the model through the core's editing rules;
// the image synchronisation writes it. The only command sent from here is a new output name.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <unordered_map>

#include "core/edit/eq_edits.h"
#include "core/model/dsp_params.h"
#include "core/protocol/hid_report.h"

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {

class EntryFocusWatch;
class GraphSync;
class MainClientArea;
struct BandColumn;

class EqEditing : public QObject {
    Q_OBJECT

  public:
    EqEditing(MainClientArea& area, DspParams& params);
    ~EqEditing() override;

    // Where the channel name command of a rename goes (the window's device link).
    void SetCommandSender(std::function<void(const Payload&)> send) { send_ = std::move(send); }

    // Timer 3 of the host: one reconciliation of the graph with the model.
    void GraphSyncTick();
    // LoadGraphChannel handed the selected output to the graph.
    void GraphLoaded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Band table and crossover panel (eq_editing.cpp).
    void ConnectBands();
    void ConnectCrossover();
    void CommitBandFreq(int band);
    void CommitBandQ(int band);
    void CommitBandGain(int band);
    void CommitFilterFreq(FilterSide side);
    void OnGainSlider(int band, int value);
    void OnBypass(int band);
    void OnFilterList(FilterSide side, bool slope, int index);

    // The curve options and channel selectors of one page set.
    void ConnectPage(int page);

    // Buttons and curve options (eq_buttons.cpp).
    void ConnectButtons();
    void ConnectCurveOptions(int page);
    void ToggleEqMode();
    void ResetEq();
    void BypassOrRestoreAll();
    void OnCurveOption(int output);

    // Filter text import and export of the selected output, from the button in the band
    // table's corner (eq_file_button.cpp).
    void ConnectEqFileButton();
    void ImportEqFile();
    void ExportEqFile(bool rew);

    // Up, Down, Left and Right of the entries (eq_entry_keys.cpp).
    void RegisterKeys();
    bool StepBandFreq(int band, bool up);
    bool StepBandQ(int band, bool up);
    bool StepBandGain(int band, bool up);
    bool StepFilterFreq(FilterSide side, bool up);

    // Channel selectors and renaming (channel_selection.cpp).
    void ConnectSelectors(int page);
    void Rename(int output);

    OutputChannel& Selected() { return p_.outputs[p_.selectedOutput]; }
    const BandColumn& Column(int band) const;
    // Outputs of the current model that have controls on its page.
    int ModelOutputs() const;

    MainClientArea& area_;
    DspParams& p_;
    CSpectrum& graph_;
    EntryFocusWatch* focus_ = nullptr;
    std::unique_ptr<GraphSync> sync_;
    std::function<void(const Payload&)> send_;
    std::unordered_map<const QObject*, int> selectorOutputs_;  // selector -> output (0-based)
    QPointer<QWidget> focusParking_;                           // labMachineName, once found
};

}  // namespace korvel::ui
