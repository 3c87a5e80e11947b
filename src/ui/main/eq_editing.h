#pragma once
// Editing of the upper half of the main page: creates its parts in order (band table,
// crossover panel, equaliser buttons, filter file button, the entries' keys) and connects the
// curve options and channel selectors of each page set as it is built; runs the graph
// synchronisation of timer 3. Every edit changes the model through the core's editing rules;
// the image synchronisation writes it.

#include <QObject>
#include <functional>
#include <memory>

#include "core/model/dsp_params.h"
#include "core/protocol/hid_report.h"
#include "ui/main/band_editing.h"
#include "ui/main/channel_selection.h"
#include "ui/main/crossover_editing.h"
#include "ui/main/curve_options.h"
#include "ui/main/eq_buttons.h"
#include "ui/main/eq_entry_keys.h"
#include "ui/main/eq_file_button.h"

namespace korvel::ui {

class GraphSync;
class MainClientArea;

class EqEditing : public QObject {
    Q_OBJECT

  public:
    EqEditing(MainClientArea& area, DspParams& params);
    ~EqEditing() override;

    // Where the channel name command of a rename goes (the window's device link).
    void SetCommandSender(std::function<void(const Payload&)> send) {
        selection_.SetCommandSender(std::move(send));
    }

    // Timer 3 of the host: one reconciliation of the graph with the model.
    void GraphSyncTick();
    // LoadGraphChannel handed the selected output to the graph.
    void GraphLoaded();

  private:
    // The curve options and channel selectors of one page set.
    void ConnectPage(int page);

    std::unique_ptr<GraphSync> sync_;
    BandEditing bands_;
    CrossoverEditing crossover_;
    EqButtons buttons_;
    EqFileButton fileButton_;
    EqEntryKeys keys_;
    CurveOptions curves_;
    ChannelSelection selection_;
};

}  // namespace korvel::ui
