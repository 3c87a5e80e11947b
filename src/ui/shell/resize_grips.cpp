/*
 * Places eight edge and corner grips over the border of a frameless window and resizes the window
 * from them. A press first asks the window system to run the resize. Only when it declines does
 * the grip track the pointer itself, rebuilding the geometry on each move from the press point and
 * the start geometry through ResizedGeometry, which keeps the minimum size. ResizeGrips lays out
 * the grips, and Place must run again after each resize because every strip depends on the
 * window's size.
 */
#include "ui/shell/resize_grips.h"

#include <QMouseEvent>
#include <QWindow>

namespace korvel::ui {

namespace {

struct GripKind {
    Qt::Edges edges;
    const char* name;
    Qt::CursorShape cursor;
};

constexpr Qt::Edges kLeft = Qt::LeftEdge;
constexpr Qt::Edges kRight = Qt::RightEdge;
constexpr Qt::Edges kTop = Qt::TopEdge;
constexpr Qt::Edges kBottom = Qt::BottomEdge;

// This order is the order of grips_ in ResizeGrips. The top-left and bottom-right corners share
// one diagonal cursor, and the other two corners share the mirrored one.
const std::array<GripKind, 8>& GripKinds() {
    static const std::array<GripKind, 8> kinds = {{
        {kLeft, "gripLeft", Qt::SizeHorCursor},
        {kRight, "gripRight", Qt::SizeHorCursor},
        {kTop, "gripTop", Qt::SizeVerCursor},
        {kBottom, "gripBottom", Qt::SizeVerCursor},
        {kTop | kLeft, "gripTopLeft", Qt::SizeFDiagCursor},
        {kBottom | kRight, "gripBottomRight", Qt::SizeFDiagCursor},
        {kTop | kRight, "gripTopRight", Qt::SizeBDiagCursor},
        {kBottom | kLeft, "gripBottomLeft", Qt::SizeBDiagCursor},
    }};
    return kinds;
}

// The grip's strip of a window of size s: a corner is a square of twice the border.
QRect GripRect(Qt::Edges edges, QSize s) {
    const int b = kResizeBorder;
    const int corner = 2 * b;
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
    // With b = 5 and a 1328x725 window, the bottom-right corner is (1318, 715, 10x10), the right
    // strip is (1323, 10, 5x705) and the top strip is (10, 0, 1308x5), so each edge strip stops
    // where the corner squares begin.
    if ((left || right) && (top || bottom)) {
        return QRect(left ? 0 : s.width() - corner, top ? 0 : s.height() - corner, corner, corner);
    }
    if (left || right)
        return QRect(left ? 0 : s.width() - b, corner, b, s.height() - 2 * corner);
    return QRect(corner, top ? 0 : s.height() - b, s.width() - 2 * corner, b);
}

}  // namespace

QRect ResizedGeometry(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum) {
    QRect r = start;
    // QRect's right is left + width - 1, hence the +1 and -1 below. For example, a start spanning
    // 100..499 (width 400), the left edge moved by 350 and a minimum width of 200 give left =
    // min(450, 300) = 300, which leaves width 200 with the right edge fixed.
    if (edges & Qt::LeftEdge)
        r.setLeft(std::min(start.left() + delta.x(), start.right() + 1 - minimum.width()));
    if (edges & Qt::RightEdge)
        r.setRight(std::max(start.right() + delta.x(), start.left() + minimum.width() - 1));
    if (edges & Qt::TopEdge)
        r.setTop(std::min(start.top() + delta.y(), start.bottom() + 1 - minimum.height()));
    if (edges & Qt::BottomEdge)
        r.setBottom(std::max(start.bottom() + delta.y(), start.top() + minimum.height() - 1));
    return r;
}

ResizeGrip::ResizeGrip(Qt::Edges edges, QWidget* window) : QWidget(window), edges_(edges) {
    // The grip draws no background and never takes the keyboard focus.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ResizeGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    QWidget* top = window();
    // When the window system accepts the system resize, it runs the drag itself and no move
    // handled here follows it.
    if (top->windowHandle() && top->windowHandle()->startSystemResize(edges_))
        return;
    // The press grabs the mouse for this grip: its moves keep arriving here.
    following_ = true;
    pressGlobal_ = event->globalPosition().toPoint();
    startGeometry_ = top->geometry();
}

void ResizeGrip::mouseMoveEvent(QMouseEvent* event) {
    if (!following_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    QWidget* top = window();
    // The delta is measured from the press rather than from the last move, so each move recomputes
    // from startGeometry_.
    const QPoint delta = event->globalPosition().toPoint() - pressGlobal_;
    // Takes the larger of the set minimum and the layout's hint in each dimension.
    const QSize minimum = top->minimumSize().expandedTo(top->minimumSizeHint());
    top->setGeometry(ResizedGeometry(startGeometry_, edges_, delta, minimum));
    event->accept();
}

void ResizeGrip::mouseReleaseEvent(QMouseEvent* event) {
    // Any button release clears following_.
    following_ = false;
    QWidget::mouseReleaseEvent(event);
}

ResizeGrips::ResizeGrips(QWidget* window) : window_(window) {
    for (size_t i = 0; i < grips_.size(); ++i) {
        const GripKind& kind = GripKinds()[i];
        // Each grip is a child of the window, so Qt deletes it together with the window.
        grips_[i] = new ResizeGrip(kind.edges, window);
        grips_[i]->setObjectName(kind.name);
        grips_[i]->setCursor(kind.cursor);
    }
}

void ResizeGrips::Place() {
    for (ResizeGrip* grip : grips_) {
        grip->setGeometry(GripRect(grip->edges(), window_->size()));
        // Raised so that contents added to the window later do not cover the grips.
        grip->raise();
    }
}

void ResizeGrips::SetEnabled(bool enabled) {
    for (ResizeGrip* grip : grips_)
        grip->setVisible(enabled);
}

}  // namespace korvel::ui
