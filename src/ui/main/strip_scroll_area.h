#pragma once
// The output strips' frame: as high as the strips need (with room for a scroll bar) and
// scrolling them sideways when the window is too narrow for all of them at once.

#include <QScrollArea>

namespace korvel::ui {

class StripScrollArea : public QScrollArea {
    Q_OBJECT

  public:
    // Build the strips with viewport() as their parent, then Hold() them: a widget moved in
    // from elsewhere would have every style rule of every control matched again.
    explicit StripScrollArea(QWidget* parent = nullptr);
    void Hold(QWidget* strips);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

}  // namespace korvel::ui
