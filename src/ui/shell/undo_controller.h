#pragma once
// Undo and redo in the main window. Every user action (a mouse press to its release, a key, a
// wheel turn, a list or a secondary window from its opening to its closing) is one step: the
// edited settings are taken when it starts and, once it has ended, kept when they changed.
// Undo puts the settings back into the model; the image writes send the difference and the
// window is refreshed. Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, and so do the app bar's
// btnUndo and btnRedo, whose tooltips name the edit.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "core/undo/undo_history.h"

class QAbstractButton;
class QWidget;

namespace korvel::ui {

class UndoController : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        std::function<void()> refresh;             // the window shows the model again
        std::function<void(const QString&)> note;  // the status line shows a text id
    };
    // Watches the input of window and its secondary windows.
    UndoController(DspParams& params, QWidget& window, QAbstractButton* undoButton,
                   QAbstractButton* redoButton, Hooks hooks);
    ~UndoController() override;

    // Sees the input again before every other watcher of the application installed so far (one
    // that acts on a key or wheel turn must not change the model before the action starts).
    void WatchFirst();

    // The graph synchronisation ran: what was dragged in the graph is in the model now.
    void OnGraphTick();

    bool Undo();
    bool Redo();
    // The processor's settings were read (or a device preset loaded): nothing to go back to.
    void ClearAfterRead();
    // Hands the history to change (the A/B compare exchanges it with a slot's) once the running
    // action has ended; the buttons follow.
    void ChangeHistory(const std::function<void(UndoHistory&)>& change);
    const UndoHistory& history() const { return history_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Watched(QObject* object) const;
    // Ends the running action when nothing holds it open any more (a button held, a list open,
    // a secondary window); otherwise looks again a little later.
    void TryEnd();
    bool ActionHeldOpen() const;
    void EndNow();
    bool Step(bool undo);
    void RefreshButtons();

    DspParams& p_;
    QWidget& window_;
    QAbstractButton* undoButton_;
    QAbstractButton* redoButton_;
    Hooks hooks_;
    UndoHistory history_;
    QTimer endTimer_;
    bool buttonHeld_ = false;
    int actionLoopLevel_ = 0;  // event loop nesting where the running action began
    // A press on the graph was released: its values reach the model on the graph's next tick,
    // and the action ends after it (or after kGraphWaitMs without graph ticks).
    bool graphPending_ = false;
    QElapsedTimer graphReleased_;
};

}  // namespace korvel::ui
