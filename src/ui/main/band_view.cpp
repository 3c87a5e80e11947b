/*
 * Writes one band's model values into its column of the band table. All writes go through helpers
 * that block the target widget's signals, so showing a value never looks like a user edit to the
 * connected handlers.
 */
#include "ui/main/band_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "core/format/value_format.h"

namespace korvel::ui {

void SetEntryText(QLineEdit* entry, const std::string& text) {
    const QString t = QString::fromStdString(text);
    // Skipping equal text leaves the cursor and selection alone, for example the select-all that
    // OnGainSlider puts on the gain entry.
    if (entry->text() != t) {
        const QSignalBlocker block(entry);
        entry->setText(t);
    }
}

void SetSliderSilently(QSlider* slider, int value) {
    const QSignalBlocker block(slider);
    slider->setValue(value);
}

void SetCheckedSilently(QAbstractButton* button, bool on) {
    const QSignalBlocker block(button);
    button->setChecked(on);
}

void ShowBandFreq(const BandColumn& col, const EqBand& band) {
    SetEntryText(col.freq, FormatFrequency(band.freq));
}

void ShowBandQ(const BandColumn& col, const EqBand& band) {
    SetEntryText(col.q, FormatQ(band.q));
}

void ShowBandGain(const BandColumn& col, const EqBand& band) {
    // A code above 300 has no text: the entry keeps what it shows.
    if (const auto gain = FormatBandGain(band.gain))
        SetEntryText(col.gain, *gain);
    // The slider uses the inverse of the conversion in the gain slider handler, so a shown value
    // and a dragged value map to the same code.
    SetSliderSilently(col.slider, kGainMax - band.gain);
    SetCheckedSilently(col.bypass, band.gain != kGainFlat);
}

void ShowBand(const BandColumn& col, const EqBand& band) {
    // Frequency, Q and gain are written independently, so their order here does not matter.
    ShowBandFreq(col, band);
    ShowBandQ(col, band);
    ShowBandGain(col, band);
}

}  // namespace korvel::ui
