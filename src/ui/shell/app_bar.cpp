/*
 * Builds the 48-pixel app bar as one row of named widgets. From left to right it holds the brand,
 * model name, connection label, source list, high-level mixing row, a stretching status note, the
 * hidden preset label, undo and redo, the two compare buttons, setup and the window buttons.
 * Nothing is wired here. Each control carries an object name that other code looks up under the
 * window (AppBarController finds labMachineName, comSrcSel and horHLMixer with findChild), so
 * renaming one breaks those lookups without any compile error. Each control also carries a "role"
 * property that tags its kind.
 */
#include "ui/shell/app_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "ui/base/skin.h"
#include "ui/main/control_factory.h"
#include "ui/shell/status_note.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

QPushButton* WindowButton(const char* name, const char* picture, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // Only the object name "closebtn" gets the role "winclose", which sets the close button apart;
    // every other window button gets "winbtn".
    b->setProperty("role", QString(name) == "closebtn" ? "winclose" : "winbtn");
    b->setIcon(QIcon(PicturePath(picture)));
    b->setFocusPolicy(kKeyboardFocus);
    return b;
}

QWidget* Separator(QWidget* parent) {
    // Paints nothing itself: a fixed 1×24 strip between groups of controls, marked only by its
    // role.
    auto* line = new QWidget(parent);
    line->setProperty("role", "separator");
    line->setFixedSize(1, 24);
    return line;
}

// A curved arrow to the left (undo) or, mirrored, to the right (redo), in color.
QPixmap UndoArrowPixmap(bool redo, const QColor& color) {
    constexpr int kSize = 32;  // drawn at twice the shown size
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // For redo, translating by kSize and then scaling x by -1 maps every x to 32 - x, so the same
    // paths draw the mirror image; the arrow head's tip at x 7 lands at x 25.
    if (redo) {
        painter.translate(kSize, 0);
        painter.scale(-1, 1);
    }
    QPen pen(color, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath arc;
    // The shaft runs right from (8,12) and bends down through a cubic whose midpoint reaches x
    // 26.5 (0.125·19 + 0.375·29 + 0.375·29 + 0.125·19). It then runs back left to (12,27).
    arc.moveTo(8, 12);
    arc.lineTo(19, 12);
    arc.cubicTo(29, 12, 29, 27, 19, 27);
    arc.lineTo(12, 27);
    painter.drawPath(arc);
    QPainterPath head;
    // An open chevron whose tip (7,12) sits one unit left of the shaft's start, so the round caps
    // of the two paths meet.
    head.moveTo(13, 6);
    head.lineTo(7, 12);
    head.lineTo(13, 18);
    painter.drawPath(head);
    // Painting is ended before the pixmap is returned, so the painter is no longer active on it
    // when it is copied out.
    painter.end();
    return pixmap;
}

// The arrow bright while there is something to undo or redo, dimmed while not.
QIcon UndoArrow(bool redo) {
    QIcon icon(UndoArrowPixmap(redo, QColor(0xC8, 0xC8, 0xC8)));
    // The dimmer pixmap is the one shown while the button is disabled.
    icon.addPixmap(UndoArrowPixmap(redo, QColor(0x4A, 0x53, 0x5E)), QIcon::Disabled);
    return icon;
}

QPushButton* UndoButton(bool redo, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(redo ? "btnRedo" : "btnUndo");
    b->setProperty("role", "winbtn");
    b->setIcon(UndoArrow(redo));
    b->setFocusPolicy(kKeyboardFocus);
    // Starts disabled, so the dimmed arrow shows until other code enables the button.
    b->setEnabled(false);
    return b;
}

// The A/B compare's buttons: the slot heard ("A" or "B", checked while B is) and the copy of it
// over the other slot; their texts and tooltips follow the slots.
QPushButton* CompareButton(const char* name, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setProperty("role", "winbtn");
    b->setFocusPolicy(kKeyboardFocus);
    return b;
}

}  // namespace

QWidget* BuildAppBar(QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName("horAppbar");
    bar->setProperty("role", "appbar");
    bar->setFixedHeight(48);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(16, 0, 8, 0);
    h->setSpacing(12);

    auto* brand = new QLabel("KORVEL", bar);
    brand->setObjectName("labAppBrand");
    brand->setProperty("role", "brand");
    h->addWidget(brand);
    h->addWidget(Separator(bar));

    auto* model = new QLabel(bar);
    model->setObjectName("labMachineName");
    model->setProperty("role", "modelname");
    h->addWidget(model);

    auto* usb = new QLabel(bar);
    usb->setObjectName("labUsbCon");
    usb->setProperty("role", "usb");
    // Shows the disconnected text from the start, before any link state is known.
    TextTable::SetTextId(usb, "idsUsbDiscon");
    h->addWidget(usb);
    h->addWidget(Separator(bar));

    auto* srcCaption = new QLabel(bar);
    srcCaption->setObjectName("labSrc");
    srcCaption->setProperty("role", "caption");
    TextTable::SetTextId(srcCaption, "idsSrc");
    h->addWidget(srcCaption);
    auto* sources = new QComboBox(bar);
    sources->setObjectName("comSrcSel");
    sources->setMinimumWidth(150);
    sources->setFocusPolicy(kKeyboardFocus);
    h->addWidget(sources);

    auto* mixer = new QWidget(bar);
    mixer->setObjectName("horHLMixer");
    auto* mh = new QHBoxLayout(mixer);
    mh->setContentsMargins(0, 0, 0, 0);
    mh->setSpacing(4);
    auto* mixOpt = new QCheckBox(mixer);
    mixOpt->setObjectName("optHLMixer");
    mixOpt->setFocusPolicy(kKeyboardFocus);
    mh->addWidget(mixOpt);
    auto* mixBtn = new QPushButton(mixer);
    mixBtn->setObjectName("btnHLMixer");
    mixBtn->setProperty("role", "flat");
    mixBtn->setFocusPolicy(kKeyboardFocus);
    TextTable::SetTextId(mixBtn, "idsHighLevelMixer");
    mh->addWidget(mixBtn);
    h->addWidget(mixer);

    // The status note's slot goes in as a layout item. A stretch of 1 on that last-added item
    // (index count - 1) gives it all spare width, which pushes the preset label and the buttons to
    // the right edge.
    h->addItem((new StatusNote(bar))->Slot());
    h->setStretch(h->count() - 1, 1);
    auto* preset = new QLabel(bar);
    preset->setObjectName("labCurIndex");
    preset->setProperty("role", "preset");
    // Hidden until AppBarController has complete preset names to show.
    preset->hide();
    h->addWidget(preset, 0, Qt::AlignVCenter);
    h->addSpacing(8);

    // Undo and redo of the edits (their tooltips name the edit).
    h->addWidget(UndoButton(false, bar));
    h->addWidget(UndoButton(true, bar));
    // A/B compare: the toggle and the copy to the other slot.
    h->addWidget(CompareButton("btnAB", bar));
    h->addWidget(CompareButton("btnCopyAB", bar));
    auto* setup = WindowButton("btnSetup", "setup.png", bar);
    TextTable::SetToolTipTextId(setup, "idsSetup");
    h->addWidget(setup);
    h->addWidget(WindowButton("minbtn", "win_min.png", bar));
    h->addWidget(WindowButton("maxbtn", "win_max.png", bar));
    auto* restore = WindowButton("restorebtn", "win_restore.png", bar);
    // Hidden at start, while maxbtn shows.
    restore->hide();
    h->addWidget(restore);
    h->addWidget(WindowButton("closebtn", "win_close.png", bar));
    return bar;
}

}  // namespace korvel::ui
