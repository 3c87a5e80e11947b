#pragma once
// The band table of the selected output: frequency, Q and gain entries (entering one selects
// its band in the graph, leaving it commits the text), gain sliders and bypass options. Every
// edit goes through the core's editing rules; the image synchronisation writes it.

#include <QObject>

#include "core/model/dsp_params.h"

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {

class EntryFocusWatch;
class MainClientArea;

class BandEditing : public QObject {
    Q_OBJECT

  public:
    BandEditing(MainClientArea& area, DspParams& params);

    // A rejected entry changes nothing and shows the stored value again; an accepted one
    // shows it as the formatter writes it.
    void CommitBandFreq(int band);
    void CommitBandQ(int band);
    void CommitBandGain(int band);

  private:
    void OnGainSlider(int band, int value);
    void OnBypass(int band);

    MainClientArea& area_;
    DspParams& p_;
    CSpectrum& graph_;
    EntryFocusWatch* focus_ = nullptr;
};

}  // namespace korvel::ui
