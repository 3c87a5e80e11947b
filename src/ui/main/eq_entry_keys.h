#pragma once
// Up and Down (and the wheel) step the band and crossover entries by one unit within their
// limits; Left and Right move along a row of the band table (wrapping from band 31 to band 1)
// and between the two crossover frequencies. Enter commits as leaving the entry does.

#include "core/edit/eq_edits.h"
#include "core/model/dsp_params.h"

namespace korvel::ui {

class BandEditing;
class CrossoverEditing;
class MainClientArea;

class EqEntryKeys {
  public:
    // Registers the entries in the page's key table; bands and crossover commit them.
    EqEntryKeys(MainClientArea& area, DspParams& params, BandEditing& bands,
                CrossoverEditing& crossover);

  private:
    // Each step stores through the editing rules (with the group-or-pair copy) and returns
    // false, changing nothing, at a limit.
    bool StepBandFreq(int band, bool up);
    bool StepBandQ(int band, bool up);
    bool StepBandGain(int band, bool up);
    bool StepFilterFreq(FilterSide side, bool up);

    MainClientArea& area_;
    DspParams& p_;
};

}  // namespace korvel::ui
