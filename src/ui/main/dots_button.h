#pragma once
// Three dots drawn on a frame: the button is exactly as large as the band number row allows,
// where a text "..." in the skin's font would need more. It keeps the tool button's class for
// the style sheet.

#include <QToolButton>

namespace korvel::ui {

class DotsButton : public QToolButton {
  public:
    explicit DotsButton(QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace korvel::ui
