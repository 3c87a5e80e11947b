#pragma once
// The host window: a frameless top-level window titled "KORVEL" that holds the main window,
// is moved by dragging the app bar (a double click never maximises it) and resized from its
// edges and corners, is never closed by Enter, and hands Enter, the arrow keys and the wheel to
// the main window before the focused control sees them. Closing it takes the focused entry's
// text as leaving the entry does.

#include <QPoint>
#include <QWidget>
#include <memory>

#include "ui/base/window_title.h"

namespace korvel {
struct DspParams;
struct LinkState;
}  // namespace korvel

namespace korvel::ui {

class CDuiFrameWnd;
class FrameLink;
class ResizeGrips;

class HostWindow : public QWidget {
    Q_OBJECT
  public:
    HostWindow(DspParams& params, LinkState& state, FrameLink& link, QWidget* parent = nullptr);
    ~HostWindow() override;

    CDuiFrameWnd* frame() const { return frame_; }
    // Shows the window (restored when minimised) above the others and gives it the keyboard.
    void BringToFront();
    // The focused entry loses the focus, so its typed text is taken as leaving it does.
    void TakeFocusedEntry();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void StartMove(QPoint globalPos);
    bool BelongsHere(QObject* object) const;
    // The control of this window under the point (the window itself where no control is);
    // nothing outside the window.
    QWidget* ControlAt(QPoint globalPos);

    CDuiFrameWnd* frame_ = nullptr;
    std::unique_ptr<ResizeGrips> grips_;
    bool moving_ = false;
    QPoint moveOffset_;
};

}  // namespace korvel::ui
