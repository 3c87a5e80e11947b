#pragma once
// The channel selector of an output strip: a tall checkable bar at the strip's left edge
// showing the output's name read bottom to top. Checked means the output edits together with
// the selected one; "current" marks the selected output itself.

#include <QColor>
#include <QPushButton>

namespace korvel::ui {

class ChannelSelector : public QPushButton {
    Q_OBJECT

  public:
    explicit ChannelSelector(QWidget* parent = nullptr);

    // Text colour when not checked and when checked.
    void SetTextColors(QColor normal, QColor selected);
    QColor textColor() const { return text_; }
    QColor selectedTextColor() const { return selectedText_; }

    void SetCurrent(bool current);
    bool isCurrent() const { return current_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor text_{0x99, 0x99, 0x99};
    QColor selectedText_{0xFF, 0xFF, 0xFF};
    bool current_ = false;
};

}  // namespace korvel::ui
