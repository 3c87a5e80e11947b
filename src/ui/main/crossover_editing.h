#pragma once
// The crossover panel of the selected output: high- and low-pass frequency entries (entering
// one selects its filter in the graph, leaving it commits the text) and their type and slope
// lists. Every edit goes through the core's editing rules; the image synchronisation writes it.

#include <QObject>

#include "core/edit/eq_edits.h"
#include "core/model/dsp_params.h"

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {

class EntryFocusWatch;
class MainClientArea;

class CrossoverEditing : public QObject {
    Q_OBJECT

  public:
    CrossoverEditing(MainClientArea& area, DspParams& params);

    // A rejected entry changes nothing and shows the stored frequency again.
    void CommitFilterFreq(FilterSide side);

  private:
    void OnFilterList(FilterSide side, bool slope, int index);

    MainClientArea& area_;
    DspParams& p_;
    CSpectrum& graph_;
    EntryFocusWatch* focus_ = nullptr;
};

}  // namespace korvel::ui
