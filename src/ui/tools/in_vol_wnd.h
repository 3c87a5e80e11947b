#pragma once
// The input level window: one row per input of the model, one column per output, each cell an
// entry and a slider showing the attenuation (0..60 dB) at which the input is mixed into the
// output. Only the rows of the current source can be edited. Nothing is propagated to other
// outputs; the window has no result.

#include <array>

#include "core/model/dsp_params.h"
#include "ui/dialogs/skin_dialog.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;

namespace korvel::ui {

class ToolEntryKeys;

class CInVolWnd : public SkinDialog {
    Q_OBJECT
  public:
    CInVolWnd(DspParams& params, QWidget* owner);
    ~CInVolWnd() override;

    // The client size for a model: its logical size times the screen's DPI / 96, no larger than
    // the free area of the screen (the matrix then scrolls inside the window).
    static QSize ClientSize(int modelIndex, const QScreen* screen);

  private:
    QWidget* BuildMatrix();
    QWidget* BuildRow(QWidget* parent, int rowIndex, int captionWidth);
    void Commit(int bit, int output);
    bool Step(int bit, int output, bool up);
    void OnSlider(int bit, int output, int value);
    void Show(int bit, int output);
    int outputs() const;

    DspParams& p_;
    // By RoutingMask bit and output; null for bits without a row.
    std::array<std::array<QLineEdit*, kMaxOutputs>, kInputSlots> entries_{};
    std::array<std::array<QSlider*, kMaxOutputs>, kInputSlots> sliders_{};
    QScrollArea* scroller_ = nullptr;
    ToolEntryKeys* keys_ = nullptr;
};

// Opens the window over owner and runs it modally.
void OpenInputLevels(QWidget* owner, DspParams& params);

}  // namespace korvel::ui
