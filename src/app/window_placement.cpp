/*
 * Chooses and saves the window's place on screen. LoadPlacement and SavePlacement read and write
 * two keys in the per-user INI settings file. PlaceOnOpening reads them and collects every
 * screen's available area and the primary one. OpeningGeometry then picks the saved rectangle or a
 * centred layout-sized one, and FitInto shrinks and moves it onto that area.
 */
#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "host/user_folders.h"

namespace korvel::ui {

namespace {
constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kMaximisedKey = "window/maximised";

int Clamp(int value, int low, int high) {
    // When the area is smaller than the window, high falls below low and low wins, so the left or
    // top edge stays on the area; std::clamp itself needs low not above high.
    return high < low ? low : std::clamp(value, low, high);
}
}  // namespace

QRect FitInto(const QRect& wanted, const QRect& available, QSize minimum) {
    const QSize size = wanted.size().boundedTo(available.size()).expandedTo(minimum);
    // Example: area 1920 wide from x 0, size 800, wanted x 1500: high is 1919 + 1 - 800 = 1120, so
    // x becomes 1120.
    const int x = Clamp(wanted.x(), available.left(), available.right() + 1 - size.width());
    const int y = Clamp(wanted.y(), available.top(), available.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

QRect OpeningGeometry(const QRect& saved, QSize layoutSize, QSize minimum,
                      const QList<QRect>& availableAreas, const QRect& primary) {
    if (saved.isValid()) {
        for (const QRect& area : availableAreas) {
            if (area.contains(saved.center()))
                return FitInto(saved, area, minimum);
        }
    }
    QRect centred(QPoint(0, 0), layoutSize);
    centred.moveCenter(primary.center());
    return FitInto(centred, primary, minimum);
}

SavedPlacement LoadPlacement() {
    QSettings settings(UserSettingsFile(), QSettings::IniFormat);
    return {settings.value(kGeometryKey).toRect(), settings.value(kMaximisedKey).toBool()};
}

void SavePlacement(const QWidget& window) {
    QSettings settings(UserSettingsFile(), QSettings::IniFormat);
    const bool maximised = window.isMaximized();
    // A maximised window stores its normal geometry, so the next run has the unmaximised size to
    // return to.
    settings.setValue(kGeometryKey, maximised ? window.normalGeometry() : window.geometry());
    settings.setValue(kMaximisedKey, maximised);
}

bool PlaceOnOpening(QWidget& window, QSize layoutSize) {
    const SavedPlacement saved = LoadPlacement();
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect primaryArea = primary ? primary->availableGeometry() : QRect(QPoint(), layoutSize);
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());
    window.setGeometry(OpeningGeometry(saved.geometry, layoutSize, minimum, areas, primaryArea));
    return saved.maximised;
}

}  // namespace korvel::ui
