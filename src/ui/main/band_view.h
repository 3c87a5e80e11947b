#pragma once
// Showing one band of the selected output in its column of the band table, and the crossover
// entries, without raising any notification.

#include <string>

#include "core/model/dsp_params.h"
#include "ui/main/main_controls.h"

class QAbstractButton;
class QLineEdit;
class QSlider;

namespace korvel::ui {

// Writes text into an entry (only when it differs, so a selection survives a rewrite of the
// same text).
void SetEntryText(QLineEdit* entry, const std::string& text);
void SetSliderSilently(QSlider* slider, int value);
void SetCheckedSilently(QAbstractButton* button, bool on);

void ShowBandFreq(const BandColumn& col, const EqBand& band);
void ShowBandQ(const BandColumn& col, const EqBand& band);
// Gain entry, slider (300 - code) and bypass option (selected while the band is active).
void ShowBandGain(const BandColumn& col, const EqBand& band);
void ShowBand(const BandColumn& col, const EqBand& band);

}  // namespace korvel::ui
