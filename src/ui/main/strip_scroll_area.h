#pragma once
// The output strips' frame: as high as the strips need (with room for a scroll bar) and
// scrolling them sideways when the window is too narrow for all of them at once.

#include <QScrollArea>

namespace korvel::ui {

class StripScrollArea : public QScrollArea {
    Q_OBJECT

  public:
    StripScrollArea(QWidget* strips, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

}  // namespace korvel::ui
