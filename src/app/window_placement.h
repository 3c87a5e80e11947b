#pragma once
// Where the console's window opens: where the user left it at the last run (its place and size
// are kept per user in the settings file), else at its layout size centred on the screen;
// either way within the available area of the screen it opens on, smaller than the layout when
// the screen is (the main page then scrolls).

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace korvel::ui {

// wanted moved and shrunk into available (never below minimum; a window wider or taller than
// the area keeps its left or top edge on it).
QRect FitInto(const QRect& wanted, const QRect& available, QSize minimum);

// The opening geometry: saved (when valid and its centre lies on one of the screens' available
// areas) fitted into that area; else layoutSize centred on primary and fitted into it.
QRect OpeningGeometry(const QRect& saved, QSize layoutSize, QSize minimum,
                      const QList<QRect>& availableAreas, const QRect& primary);

struct SavedPlacement {
    QRect geometry;  // the window's normal geometry; invalid when nothing was saved
    bool maximised = false;
};

SavedPlacement LoadPlacement();
void SavePlacement(const QWidget& window);

// Sets the window's opening geometry from the saved placement and the screens; returns whether
// it was maximised when it was left (show it maximised then).
bool PlaceOnOpening(QWidget& window, QSize layoutSize);

}  // namespace korvel::ui
