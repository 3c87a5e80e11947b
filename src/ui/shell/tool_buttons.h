#pragma once
// Tool buttons of the main page whose layout depends on the model and its firmware: the input
// level and delay buttons take one row each, or one full-width button covers both rows.

class QAbstractButton;
class QWidget;

namespace korvel {
struct DspParams;
}

namespace korvel::ui {

class ToolButtons {
  public:
    // Finds the buttons under root (a button the page lacks is left out).
    explicit ToolButtons(QWidget& root);

    // Shows the buttons the model and its firmware offer.
    void Refresh(const DspParams& params);

  private:
    QAbstractButton* btnInVol_ = nullptr;
    QAbstractButton* btnInVol2_ = nullptr;
    QAbstractButton* btnSubSet_ = nullptr;
    QAbstractButton* btnDelayCale_ = nullptr;
    QAbstractButton* btnDlyCalc2_ = nullptr;
    QAbstractButton* btnDelayGroup_ = nullptr;
};

}  // namespace korvel::ui
