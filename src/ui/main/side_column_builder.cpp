/*
 * Builds the side column as four stacked panels: EQ buttons, tool buttons, master volume and
 * crossover. Each control is recorded in the returned SideColumn. Every list item keeps its
 * untranslated entry as item data, so RetranslateList can later resolve the shown texts again.
 * FilterTypeItems and FilterSlopeItems supply those entries for the filter lists. The crossover
 * panel takes all of the column's spare height.
 */
#include "ui/main/side_column_builder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/main/control_factory.h"
#include "ui/main/main_fonts.h"
#include "ui/main/mute_icon.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// The role that holds each list item's untranslated entry; addItem also stores the entry under
// Qt::UserRole.
constexpr int kItemIdRole = Qt::UserRole + 1;

QWidget* Panel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setProperty("role", "panel");
    // WA_StyledBackground lets the stylesheet paint the background of this plain QWidget through
    // its "panel" role.
    panel->setAttribute(Qt::WA_StyledBackground);
    return panel;
}

QPushButton* ToolButton(QWidget* parent, const char* name, const char* textId) {
    QPushButton* b = MakeButton(parent, QString::fromLatin1(name), "tool");
    b->setFont(fonts::Control());
    TextTable::SetTextId(b, QString::fromLatin1(textId));
    return b;
}

QLabel* Caption(QWidget* parent, const char* textId, const char* role = "fieldCaption") {
    auto* l = new QLabel(parent);
    l->setProperty("role", QString::fromLatin1(role));
    // Only the "heading" role gets the heading font; every other role uses the caption font.
    l->setFont(QString::fromLatin1(role) == "heading" ? fonts::Heading() : fonts::Caption());
    SetText(l, QString::fromLatin1(textId));
    return l;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setProperty("role", "list");
    c->setFont(fonts::Control());
    c->setFocusPolicy(kKeyboardFocus);
    for (const QString& item : items) {
        // The shown text is the resolved entry, and the entry itself is kept as data for later
        // retranslation.
        c->addItem(TextTable::Instance().Resolve(item), item);
        c->setItemData(c->count() - 1, item, kItemIdRole);
    }
    // The list is sized to its longest item but may still widen to share the row.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

constexpr int kPanelMargin = 6;
constexpr int kButtonSpacing = 3;
constexpr int kMasterSliderHeight = 58;

QWidget* BuildEqButtons(QWidget* parent, SideColumn& side) {
    QWidget* panel = Panel(parent);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    v->setSpacing(kButtonSpacing);
    side.eqType = ToolButton(panel, "btnEqType", "idsEqPara");
    side.eqType->setProperty("role", "eqMode");
    side.resetEq = ToolButton(panel, "btnRstEq", "idsRstEq");
    side.resetGain = ToolButton(panel, "btnRstGain", "idsRestoreEq");
    // The three buttons are stacked in this order, each at full panel width.
    for (QPushButton* b : {side.eqType, side.resetEq, side.resetGain}) {
        v->addWidget(b);
    }
    return panel;
}

// Two rows of two half-width buttons; the full-width buttons lie over the rows and are shown
// instead of them for older firmware (their visibility belongs to the tool-button refresh).
QWidget* BuildToolButtons(QWidget* parent, SideColumn& side) {
    QWidget* panel = Panel(parent);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    grid->setSpacing(kButtonSpacing);
    side.fileSet = ToolButton(panel, "btnFileSet", "idsFileSet");
    side.inVol = ToolButton(panel, "btnInVol", "idsInVol");
    side.subSet = ToolButton(panel, "btnSubSet", "idsSubSet");
    side.delayCalc = ToolButton(panel, "btnDelayCale", "idsAutoDelay");
    side.delayGroup = ToolButton(panel, "btnDelayGroup", "idsDelayGroup");
    side.inVol2 = ToolButton(panel, "btnInVol2", "idsInVol");
    side.delayCalc2 = ToolButton(panel, "btnDlyCalc2", "idsAutoDelay");
    // The file button spans the top row. Rows 1 and 2 each hold a half-width pair, and the inVol2
    // and delayCalc2 buttons occupy the same cells spanning both columns.
    grid->addWidget(side.fileSet, 0, 0, 1, 2);
    grid->addWidget(side.inVol, 1, 0);
    grid->addWidget(side.subSet, 1, 1);
    grid->addWidget(side.delayCalc, 2, 0);
    grid->addWidget(side.delayGroup, 2, 1);
    grid->addWidget(side.inVol2, 1, 0, 1, 2);
    grid->addWidget(side.delayCalc2, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The covering buttons are raised so they are drawn over the pairs when shown, and start
    // hidden, so the half-width pairs show first.
    for (QPushButton* cover : {side.inVol2, side.delayCalc2}) {
        cover->raise();
        cover->hide();
    }
    return panel;
}

// The slider at the left; the heading, and below it the entry and the mute option, beside it.
QWidget* BuildMasterVolume(QWidget* parent, SideColumn& side) {
    QWidget* panel = Panel(parent);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(kPanelMargin + 2, kPanelMargin, kPanelMargin, kPanelMargin);
    grid->setHorizontalSpacing(kButtonSpacing);
    grid->setVerticalSpacing(4);
    side.sysVolLabel = MakeLabel(panel, "labSysVol", "heading");
    side.sysVolLabel->setFont(fonts::Heading());
    TextTable::SetTextId(side.sysVolLabel, "idsSysVol");
    side.sysVolSlider = MakeSlider(panel, "sliSysVol", "level", 0, 60, 60);
    side.sysVolSlider->setMinimumHeight(kMasterSliderHeight);
    side.sysVol = MakeEntry(panel, "edtSysVol", "value", "0dB");
    side.sysVol->setFont(fonts::Value());
    // The entry is as wide as "-59dB" in the value font plus 8 pixels.
    side.sysVol->setFixedWidth(EntryWidth(fonts::Value(), {"-59dB"}, 1) + 8);
    side.sysVolMute = MakeOption(panel, "optSysVol", "mute");
    side.sysVolMute->setIcon(MuteIcon());
    side.sysVolMute->setFixedWidth(30);
    // The slider spans rows 0 to 2 in column 0, and the heading spans columns 1 to 3 above the
    // entry and the mute option. Column 3 and row 2 take the spare room, so the controls stay at
    // the upper left.
    grid->addWidget(side.sysVolSlider, 0, 0, 3, 1, Qt::AlignHCenter);
    grid->setColumnMinimumWidth(0, 20);
    grid->addWidget(side.sysVolLabel, 0, 1, 1, 3);
    grid->addWidget(side.sysVol, 1, 1);
    grid->addWidget(side.sysVolMute, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    return panel;
}

// One filter: heading, frequency entry and its unit on a line, type and slope lists below
// (named by their tooltips).
void AddFilterRows(QWidget* panel, QGridLayout* grid, int row, const char* headingId,
                   QLineEdit* freq, QComboBox* type, QComboBox* slope) {
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(Caption(panel, headingId, "heading"), 1);
    head->addWidget(freq);
    head->addWidget(Caption(panel, "Hz"));
    // The entry and the two lists have no captions of their own; their tooltips name them.
    TextTable::SetToolTipTextId(freq, "idsBandFreq");
    TextTable::SetToolTipTextId(type, "idsFilterType");
    TextTable::SetToolTipTextId(slope, "idsFilterSlope");
    grid->addLayout(head, row, 0, 1, 2);
    grid->addWidget(type, row + 1, 0);
    grid->addWidget(slope, row + 1, 1);
}

QWidget* BuildCrossover(QWidget* parent, SideColumn& side) {
    QWidget* panel = Panel(parent);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(kPanelMargin + 2, kPanelMargin, kPanelMargin, kPanelMargin);
    grid->setHorizontalSpacing(kButtonSpacing);
    grid->setVerticalSpacing(kButtonSpacing);
    side.hpfFreq = MakeEntry(panel, "edtHpfFreq", "value", "20");
    side.lpfFreq = MakeEntry(panel, "edtLpfFreq", "value", "20000");
    for (QLineEdit* e : {side.hpfFreq, side.lpfFreq}) {
        e->setFont(fonts::Value());
        // Both frequency entries are as wide as "20000" in the value font plus 12 pixels.
        e->setFixedWidth(EntryWidth(fonts::Value(), {"20000"}, 1) + 12);
    }
    side.hpfType = List(panel, "comHpfType", FilterTypeItems());
    side.hpfSlope = List(panel, "comHpfSlope", FilterSlopeItems());
    side.lpfType = List(panel, "comLpfType", FilterTypeItems());
    side.lpfSlope = List(panel, "comLpfSlope", FilterSlopeItems());
    AddFilterRows(panel, grid, 0, "idsHpf", side.hpfFreq, side.hpfType, side.hpfSlope);
    // Row 2 is an empty gap of at least 4 pixels between the HPF rows 0 and 1 and the LPF rows 3
    // and 4.
    grid->setRowMinimumHeight(2, 4);
    AddFilterRows(panel, grid, 3, "idsLpf", side.lpfFreq, side.lpfType, side.lpfSlope);
    // Type lists get three parts of the width for each two parts given to the slope lists.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    // Spare height goes below the filters: the two stay together.
    grid->setRowStretch(5, 1);
    return panel;
}

}  // namespace

const QStringList& FilterTypeItems() {
    static const QStringList items = {"idsButterworth", "idsBessel", "idsLinkwitz"};
    return items;
}

const QStringList& FilterSlopeItems() {
    // The slopes are literal text and the last entry is an id; List and RetranslateList pass both
    // through Resolve alike.
    static const QStringList items = {"6dB/Oct",  "12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct",
                                      "36dB/Oct", "42dB/Oct", "48dB/Oct", "idsOff"};
    return items;
}

// Reads the entry from kItemIdRole, so it suits the lists built by List. The item count and order
// stay as they are; only the texts change.
void RetranslateList(QComboBox* list) {
    for (int i = 0; i < list->count(); ++i) {
        list->setItemText(i,
                          TextTable::Instance().Resolve(list->itemData(i, kItemIdRole).toString()));
    }
}

SideColumn BuildSideColumn(QWidget* parent) {
    SideColumn side;
    side.root = new QWidget(parent);
    side.root->setProperty("role", "side");
    auto* v = new QVBoxLayout(side.root);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    v->addWidget(BuildEqButtons(side.root, side));
    v->addWidget(BuildToolButtons(side.root, side));
    v->addWidget(BuildMasterVolume(side.root, side));
    // Only the crossover panel stretches, taking the height the other three panels leave.
    v->addWidget(BuildCrossover(side.root, side), 1);
    return side;
}

}  // namespace korvel::ui
