#pragma once
// The house curve window: a car house curve from three numbers (bass shelf gain and corner,
// treble slope above 1 kHz) in entries edtHouseGain, edtHouseCorner and edtHouseSlope; the
// limits are shown in labHouseLimits. OK (or Enter) takes the curve only while all three lie
// within the limits; Cancel or closing takes nothing.

#include <optional>

#include "core/measure/target_curve.h"
#include "ui/dialogs/skin_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class CHouseCurveWnd : public SkinDialog {
    Q_OBJECT
  public:
    CHouseCurveWnd(const HouseCurve& start, QWidget* owner);

    // The curve the entries hold; nothing while one holds no number or lies outside its limits.
    std::optional<HouseCurve> curve() const;

  protected:
    bool CanAccept() const override { return curve().has_value(); }

  private:
    void Check();

    QLineEdit* gain_ = nullptr;
    QLineEdit* corner_ = nullptr;
    QLineEdit* slope_ = nullptr;
    QLabel* limits_ = nullptr;
};

// Opens the window over owner with start in its entries and runs it modally: the curve when it
// was confirmed.
std::optional<HouseCurve> AskHouseCurve(QWidget* owner, const HouseCurve& start);

}  // namespace korvel::ui
