#pragma once
// Stand-in for the main page's client area while the full page (band table, crossover panel,
// output strips) is not built in: the graph with the selected output's curve, the equaliser and
// tool buttons and the master volume controls, under the names the main window looks up.

#include <QWidget>

namespace korvel {
struct DspParams;
class CSpectrum;
}  // namespace korvel

namespace korvel::ui {

class StandInClientArea : public QWidget {
    Q_OBJECT
  public:
    explicit StandInClientArea(DspParams& params, QWidget* parent = nullptr);
    CSpectrum* graph() const { return graph_; }
    // Loads the selected output's bands and filters into the graph.
    void RefreshModelParts();

  private:
    QWidget* BuildToolColumn();
    DspParams& params_;
    CSpectrum* graph_ = nullptr;
};

}  // namespace korvel::ui
