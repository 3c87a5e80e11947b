#pragma once
// A/B compare in the main window: the app bar's btnAB (shows the slot being heard, "A" or "B",
// checked while B is) and F9 swap the slots; btnCopyAB copies the slot being heard over the
// other one ("A→B" while A is heard, "B→A" while B is). A swap puts the other slot's settings
// into the model: the image writes send the processor only the bytes that differ, and the
// window is refreshed. Each slot keeps its own undo history (see core/compare/ab_compare.h).
// A read of the processor or another model chosen puts the settings now in the model into both
// slots, A current, and the status line says so when the slots were in use.

#include <QObject>
#include <functional>

#include "core/compare/ab_compare.h"

class QAbstractButton;
class QWidget;

namespace korvel::ui {

class UndoController;

class AbController : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        std::function<void()> refresh;             // the window shows the model again
        std::function<void(const QString&)> note;  // the status line shows a text id
    };
    // F9 is taken from the input of window (not from its secondary windows).
    AbController(DspParams& params, QWidget& window, UndoController& undo,
                 QAbstractButton* abButton, QAbstractButton* copyButton, Hooks hooks);
    ~AbController() override;

    // The other slot becomes current. Returns false when there was nothing to swap to (the
    // slots belonged to another processor: they are reset instead).
    bool Swap();
    // The slot being heard is copied over the other one.
    bool CopyToOther();
    // The processor's settings were read: both slots hold them, A is current.
    void ResetAfterRead();
    // Another model was chosen to work offline.
    void ResetForModel();
    const AbCompare& compare() const { return ab_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Reset(const QString& noteId);
    void RefreshButtons();

    DspParams& p_;
    QWidget& window_;
    UndoController& undo_;
    QAbstractButton* abButton_;
    QAbstractButton* copyButton_;
    Hooks hooks_;
    AbCompare ab_;
};

}  // namespace korvel::ui
