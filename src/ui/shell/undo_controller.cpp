/*
 * Groups user input into undo steps over DspParams. An application-wide event filter sees presses,
 * keys and wheel events inside the window and begins an action in UndoHistory for each. A
 * single-shot timer ends the action once the input has been handled. Ending is retried every
 * kHeldOpenRetryMs while a button is held, a modal or popup is open, a nested event loop runs, or
 * a graph release waits for the graph's tick (at most kGraphWaitMs). Undo and redo keys and
 * buttons go through Step, which closes any open action first. Button states and tooltips follow
 * each change and each language switch.
 */
#include "ui/shell/undo_controller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

#include "host/link_advice.h"
#include "ui/base/language.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

constexpr int kHeldOpenRetryMs = 50;
constexpr int kGraphWaitMs = 1000;  // the graph ticks every 100 ms while a processor is open

bool OnGraph(QObject* object) {
    // Reached only after Watched has found the object to be a widget; the walk is true when the
    // widget or any ancestor is named EqCurve.
    for (auto* w = static_cast<QWidget*>(object); w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("EqCurve"))
            return true;
    }
    return false;
}

enum class UndoKey { None, Undo, Redo };

UndoKey UndoKeyOf(const QKeyEvent* key) {
    // Only Ctrl, Shift and Alt count, so Ctrl+Alt+Z is no undo key, while an extra Meta does not
    // stop Ctrl+Z.
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_Z && mods == Qt::ControlModifier)
        return UndoKey::Undo;
    if (key->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return UndoKey::Redo;
    if (key->key() == Qt::Key_Y && mods == Qt::ControlModifier)
        return UndoKey::Redo;
    return UndoKey::None;
}

}  // namespace

UndoController::UndoController(DspParams& params, QWidget& window, QAbstractButton* undoButton,
                               QAbstractButton* redoButton, Hooks hooks)
    : QObject(&window),
      p_(params),
      window_(window),
      undoButton_(undoButton),
      redoButton_(redoButton),
      hooks_(std::move(hooks)) {
    endTimer_.setSingleShot(true);
    connect(&endTimer_, &QTimer::timeout, this, &UndoController::TryEnd);
    if (undoButton_)
        connect(undoButton_, &QAbstractButton::clicked, this, [this] { Undo(); });
    if (redoButton_)
        connect(redoButton_, &QAbstractButton::clicked, this, [this] { Redo(); });
    // Installed on the application, the filter sees events for every object before that object
    // does.
    qApp->installEventFilter(this);
    connect(&Language::Instance(), &Language::switched, this, &UndoController::RefreshButtons);
    RefreshButtons();
}

void UndoController::WatchFirst() {
    qApp->installEventFilter(this);  // installed again: called first
}

UndoController::~UndoController() {
    qApp->removeEventFilter(this);
}

bool UndoController::Watched(QObject* object) const {
    // Only widgets that are the window or lie inside it begin actions; input to other windows is
    // passed on.
    if (!object->isWidgetType())
        return false;
    for (auto* w = static_cast<QWidget*>(object); w; w = w->parentWidget()) {
        if (w == &window_)
            return true;
    }
    return false;
}

bool UndoController::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (!(press || release || key || type == QEvent::Wheel) || !Watched(watched))
        return QObject::eventFilter(watched, event);

    if (type == QEvent::KeyPress) {
        const UndoKey k = UndoKeyOf(static_cast<QKeyEvent*>(event));
        if (k != UndoKey::None) {
            // With a modal or popup open the key is still swallowed but no step is taken.
            if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                Step(k == UndoKey::Undo);
            return true;  // an entry's own undo would only change its text
        }
    }
    if (press || type == QEvent::KeyPress || type == QEvent::Wheel) {
        // A new action: the one before is over unless something still holds it open.
        if (history_.InAction() && !ActionHeldOpen())
            EndNow();
        // The loop level is recorded only when an action begins; a deeper level later means a
        // nested loop, such as a dialog's, is running within that action.
        if (!history_.InAction())
            actionLoopLevel_ = QThread::currentThread()->loopLevel();
        history_.Begin(p_);
    }
    // After a release, buttons() reports the buttons still down, so buttonHeld_ stays true until
    // the last one is let go.
    if (press || release)
        buttonHeld_ = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    if (release && history_.InAction() && OnGraph(watched)) {
        graphPending_ = true;
        graphReleased_.start();
    }
    // The action ends once this input has been handled.
    if (history_.InAction() && !endTimer_.isActive())
        endTimer_.start(0);
    return QObject::eventFilter(watched, event);
}

bool UndoController::ActionHeldOpen() const {
    // A question asked by the action runs its own event loop: the action's change comes after
    // that loop returns, which is a moment after its window has closed.
    return buttonHeld_ || QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
           QThread::currentThread()->loopLevel() > actionLoopLevel_;
}

void UndoController::OnGraphTick() {
    graphPending_ = false;
}

void UndoController::TryEnd() {
    if (!history_.InAction())
        return;
    // For example, a graph release at t=0 with no tick retries every 50 ms and ends the action at
    // about t=1000 ms.
    const bool graphWaits = graphPending_ && !graphReleased_.hasExpired(kGraphWaitMs);
    if (ActionHeldOpen() || graphWaits) {
        endTimer_.start(kHeldOpenRetryMs);
        return;
    }
    EndNow();
}

void UndoController::EndNow() {
    // A new action before the graph's tick: what was dragged goes with the new action's step.
    graphPending_ = false;
    const bool hadSteps = history_.CanUndo() || history_.CanRedo();
    const bool added = history_.End(p_);
    // Buttons are redrawn only when End added a step, or when steps existed before and none remain
    // now.
    if (added || (hadSteps && !history_.CanUndo() && !history_.CanRedo()))
        RefreshButtons();
}

bool UndoController::Undo() {
    return Step(true);
}

bool UndoController::Redo() {
    return Step(false);
}

bool UndoController::Step(bool undo) {
    // An open action is closed first, so its change becomes its own step before the undo or redo.
    if (history_.InAction())
        EndNow();
    if (!(undo ? history_.Undo(p_) : history_.Redo(p_)))
        return false;
    if (hooks_.refresh)
        hooks_.refresh();
    RefreshButtons();
    return true;
}

void UndoController::ClearAfterRead() {
    const bool hadSteps = history_.CanUndo() || history_.CanRedo();
    history_.Clear();
    // A pending end is dropped, since the history it would close is gone.
    endTimer_.stop();
    RefreshButtons();
    // The note appears only when the read actually discarded steps.
    if (hadSteps && hooks_.note)
        hooks_.note(QStringLiteral("idsUndoCleared"));
}

void UndoController::ChangeHistory(const std::function<void(UndoHistory&)>& change) {
    if (history_.InAction())
        EndNow();
    // The open action is ended and any pending end or graph wait cancelled before change sees the
    // history.
    endTimer_.stop();
    graphPending_ = false;
    change(history_);
    RefreshButtons();
}

void UndoController::RefreshButtons() {
    // The edit's name stays as the history gives it; the words around it are translated.
    if (undoButton_) {
        // The tooltip names the edit as the history gives it; only the surrounding words come from
        // Tr.
        undoButton_->setEnabled(history_.CanUndo());
        undoButton_->setToolTip(
            history_.CanUndo()
                ? FillIn(Tr("idsUndoEdit"), {QString::fromStdString(history_.UndoName())})
                : Tr("idsNothingToUndo"));
    }
    if (redoButton_) {
        redoButton_->setEnabled(history_.CanRedo());
        redoButton_->setToolTip(
            history_.CanRedo()
                ? FillIn(Tr("idsRedoEdit"), {QString::fromStdString(history_.RedoName())})
                : Tr("idsNothingToRedo"));
    }
}

}  // namespace korvel::ui
