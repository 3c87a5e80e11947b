/*
 * Edits a house curve in three entries and offers OK only while they form a curve that
 * HouseCurveProblem accepts. Every text change reruns Check, which reparses through curve(),
 * enables or disables OK and colours the limits text. AskHouseCurve reads curve() again once the
 * window is confirmed.
 */
#include "ui/measure/house_curve_wnd.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/link_advice.h"
#include "ui/measure/measure_form.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

constexpr int kHouseWindowWidth = 420;

}  // namespace

CHouseCurveWnd::CHouseCurveWnd(const HouseCurve& start, QWidget* owner)
    : SkinDialog("HouseCurveWnd", "idsHouseTitle", QSize(kHouseWindowWidth, 300), owner) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    gain_ = AddEntryRow(this, *grid, 0, "idsHouseGain", "edtHouseGain",
                        ShownNumber(start.bassGainDb), "dB");
    corner_ = AddEntryRow(this, *grid, 1, "idsHouseCorner", "edtHouseCorner",
                          ShownNumber(start.bassCornerHz), "Hz");
    slope_ = AddEntryRow(this, *grid, 2, "idsHouseSlope", "edtHouseSlope",
                         ShownNumber(start.trebleSlopeDbPerOctave), "idsDbPerOctave");
    body()->addLayout(grid);
    body()->addSpacing(6);
    limits_ = new QLabel(this);
    limits_->setObjectName("labHouseLimits");
    limits_->setProperty("role", "toolCaption");
    limits_->setWordWrap(true);
    // Six values in this order: gain min and max, corner min and max, slope min and max. The
    // placeholders in idsHouseLimits are filled in the same order.
    limits_->setText(FillIn(Tr("idsHouseLimits"),
                            {ShownNumber(kHouseBassGainMinDb), ShownNumber(kHouseBassGainMaxDb),
                             ShownNumber(kHouseBassCornerMinHz), ShownNumber(kHouseBassCornerMaxHz),
                             ShownNumber(kHouseTrebleSlopeMinDbPerOctave),
                             ShownNumber(kHouseTrebleSlopeMaxDbPerOctave)}));
    body()->addWidget(limits_);
    body()->addStretch(1);
    for (QLineEdit* entry : {gain_, corner_, slope_})
        connect(entry, &QLineEdit::textChanged, this, &CHouseCurveWnd::Check);
    // Run once, so a starting curve outside the limits opens with OK disabled and the limits shown
    // in red.
    Check();
    setFixedSize(kHouseWindowWidth, sizeHint().height());
}

std::optional<HouseCurve> CHouseCurveWnd::curve() const {
    const std::optional<double> gain = EntryNumber(*gain_);
    const std::optional<double> corner = EntryNumber(*corner_);
    const std::optional<double> slope = EntryNumber(*slope_);
    // Any entry that does not parse as a number yields nothing.
    if (!gain || !corner || !slope)
        return std::nullopt;
    const HouseCurve c{*gain, *corner, *slope};
    // Any non-empty problem text means the curve lies outside a limit.
    if (!HouseCurveProblem(c).empty())
        return std::nullopt;
    return c;
}

// OK is offered only for a curve within the limits; the limits turn red while it is not.
void CHouseCurveWnd::Check() {
    const bool valid = curve().has_value();
    if (auto* ok = findChild<QPushButton*>("btnOk"))
        ok->setEnabled(valid);
    limits_->setStyleSheet(valid ? QString() : QStringLiteral("color:#E05050;"));
}

std::optional<HouseCurve> AskHouseCurve(QWidget* owner, const HouseCurve& start) {
    CHouseCurveWnd wnd(start, owner);
    // A cancelled or closed window returns nothing. Otherwise the curve is read again from the
    // entries as they stand.
    if (!wnd.Run())
        return std::nullopt;
    return wnd.curve();
}

}  // namespace korvel::ui
