#pragma once
// The frameless host window's edges and corners: thin grips over the window's border that
// resize it like any window. A press hands the resize to the window system (a system resize);
// where it does not take it (no window manager, the offscreen platform) the grip follows the
// pointer itself, never below the window's minimum size.

#include <QRect>
#include <QWidget>
#include <array>

namespace korvel::ui {

inline constexpr int kResizeBorder = 5;  // pixels of the window's border that resize it

// The geometry after the edges of start moved by delta, kept at least minimum in size; the
// opposite edges stay where they are.
QRect ResizedGeometry(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum);

class ResizeGrip : public QWidget {
    Q_OBJECT
  public:
    ResizeGrip(Qt::Edges edges, QWidget* window);
    Qt::Edges edges() const { return edges_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Qt::Edges edges_;
    bool following_ = false;
    QPoint pressGlobal_;
    QRect startGeometry_;
};

// The eight grips of one window (named gripLeft, gripTopLeft, …), kept along its border.
class ResizeGrips {
  public:
    explicit ResizeGrips(QWidget* window);
    // Lays the grips along the window's border, above its contents.
    void Place();
    // Hidden while the window is maximised.
    void SetEnabled(bool enabled);

  private:
    QWidget* window_;
    std::array<ResizeGrip*, 8> grips_{};
};

}  // namespace korvel::ui
