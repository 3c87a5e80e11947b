#include "ui/main/strip_scroll_area.h"

#include <QScrollBar>

namespace korvel::ui {

namespace {

constexpr int kMinimumWidth = 200;

}  // namespace

StripScrollArea::StripScrollArea(QWidget* parent) : QScrollArea(parent) {
    setProperty("role", "stripScroller");  // unnamed: not one of the page's controls
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    // No Tab stop of its own: Tab goes into the strips' controls, and the area scrolls the one
    // reached into view.
    setFocusPolicy(Qt::NoFocus);
}

void StripScrollArea::Hold(QWidget* strips) {
    setWidget(strips);
    viewport()->setAutoFillBackground(false);
    strips->setAutoFillBackground(false);
}

QSize StripScrollArea::sizeHint() const {
    const QSize inner = widget()->sizeHint();
    return {inner.width(), qMax(inner.height(), minimumSizeHint().height())};
}

QSize StripScrollArea::minimumSizeHint() const {
    // The strips keep their height when the scroll bar shows below them.
    const int bar = horizontalScrollBar()->sizeHint().height();
    return {kMinimumWidth, widget()->minimumSizeHint().height() + bar};
}

}  // namespace korvel::ui
