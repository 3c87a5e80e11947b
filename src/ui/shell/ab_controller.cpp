/*
 * Drives A/B comparison for one window. The AB button, the copy button and F9 reach ab_ through
 * Swap and CopyToOther, and every change of slot or reset redraws both buttons. Swap runs inside
 * the undo controller's history change. When ab_ refuses a swap or copy, the comparison is reset
 * from p_, and the note hook reports it if it had been used.
 */
#include "ui/shell/ab_controller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "ui/base/language.h"
#include "ui/shell/undo_controller.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

constexpr Qt::Key kSwapKey = Qt::Key_F9;

// Only F9 with none of Ctrl, Shift and Alt held; other modifiers are not checked.
bool IsSwapKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    return key->key() == kSwapKey && mods == Qt::NoModifier;
}

}  // namespace

AbController::AbController(DspParams& params, QWidget& window, UndoController& undo,
                           QAbstractButton* abButton, QAbstractButton* copyButton, Hooks hooks)
    : QObject(&window),
      p_(params),
      window_(window),
      undo_(undo),
      abButton_(abButton),
      copyButton_(copyButton),
      hooks_(std::move(hooks)) {
    ab_.Reset(p_);
    if (abButton_) {
        abButton_->setCheckable(true);
        // The click swaps; the button's check state is set from the slots, not by the click.
        connect(abButton_, &QAbstractButton::clicked, this, [this] { Swap(); });
    }
    if (copyButton_)
        connect(copyButton_, &QAbstractButton::clicked, this, [this] { CopyToOther(); });
    // Filtering the whole application catches F9 whichever child has focus; the destructor removes
    // the filter.
    qApp->installEventFilter(this);
    connect(&Language::Instance(), &Language::switched, this, &AbController::RefreshButtons);
    RefreshButtons();
}

AbController::~AbController() {
    qApp->removeEventFilter(this);
}

bool AbController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        !IsSwapKey(static_cast<QKeyEvent*>(event)))
        return QObject::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    // Keys in other windows, or while a modal dialog or popup is active, pass through untouched.
    if (w->window() != window_.window() || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return QObject::eventFilter(watched, event);
    // A held key swaps once, not at the key's repeat rate.
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
        Swap();
    // Consumed even when auto repeated, so the focused widget never sees F9.
    return true;
}

bool AbController::Swap() {
    bool swapped = false;
    undo_.ChangeHistory(
        [this, &swapped](UndoHistory& history) { swapped = ab_.Swap(p_, history); });
    if (!swapped) {
        // The slots were taken from another processor: they start again from the model.
        Reset(QStringLiteral("idsAbResetModel"));
        return false;
    }
    if (hooks_.refresh)
        hooks_.refresh();
    RefreshButtons();
    return true;
}

bool AbController::CopyToOther() {
    if (!ab_.BelongsTo(p_)) {
        Reset(QStringLiteral("idsAbResetModel"));
        return false;
    }
    // The buttons are not redrawn, since the current slot does not change.
    return ab_.CopyToOther(p_);
}

void AbController::ResetAfterRead() {
    Reset(QStringLiteral("idsAbResetRead"));
}

void AbController::ResetForModel() {
    Reset(QStringLiteral("idsAbResetModel"));
}

void AbController::Reset(const QString& noteId) {
    const bool wasUsed = ab_.used();
    ab_.Reset(p_);
    RefreshButtons();
    // A reset of an unused comparison is silent; the note hook may be empty.
    if (wasUsed && hooks_.note)
        hooks_.note(noteId);
}

void AbController::RefreshButtons() {
    const bool b = ab_.current() == AbCompare::Slot::B;
    if (abButton_) {
        abButton_->setChecked(b);
        abButton_->setText(QString::fromLatin1(SlotName(ab_.current())));
        abButton_->setToolTip(Tr(b ? "idsAbHearingB" : "idsAbHearingA"));
    }
    if (copyButton_) {
        // The copy button shows the direction from the slot being heard; while B is heard it reads
        // B→A.
        copyButton_->setText(b ? QStringLiteral("B\u2192A") : QStringLiteral("A\u2192B"));
        copyButton_->setToolTip(Tr(b ? "idsAbCopyBToA" : "idsAbCopyAToB"));
    }
}

}  // namespace korvel::ui
