#pragma once
// Timer 3 (every 100 ms): the response graph and the model edit the same values of the
// selected output, and neither calls the other. Each tick reconciles them: a value changed in
// the model is handed to the graph; a value dragged in the graph is stored into the model (with
// the group-or-pair propagation) and shown in the band table or crossover entries.

#include <array>
#include <cstdint>

#include "core/model/dsp_params.h"

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {

class MainClientArea;

class GraphSync {
  public:
    GraphSync(MainClientArea& area, DspParams& params);

    // One reconciliation of the selected output. At most one kind of model change is handed
    // to the graph per tick (Q, then frequencies, then gains, then the filter frequencies);
    // without one, whatever was dragged in the graph goes into the model.
    void Tick();
    // The graph was just given the selected output's values (LoadGraphChannel): they are what
    // was last handed.
    void GraphLoaded();

  private:
    // Last handed to the graph or taken from it, for the selected output.
    struct Handed {
        int output = -1;
        std::array<double, kBandCount> q{};
        std::array<uint16_t, kBandCount> freq{};
        std::array<uint16_t, kBandCount> gain{};
        uint16_t hpf = 0;
        uint16_t lpf = 0;
    };

    bool HandQs();
    bool HandFreqs();
    bool HandGains();
    void HandTypedFilters();
    bool TakeDraggedFilter();
    bool TakeDraggedBands();
    void HandOtherGains();
    void HandAllGainCodes();

    MainClientArea& area_;
    DspParams& p_;
    CSpectrum& graph_;
    Handed handed_;
    // Every output's gains as last handed for the overlay curves.
    std::array<std::array<uint16_t, kBandCount>, kMaxOutputs> allGains_{};
};

}  // namespace korvel::ui
