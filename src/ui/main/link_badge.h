#pragma once
// The link option of an output strip: a chain symbol (the option's name is its tooltip) and,
// when the output belongs to a link group, the group's number (the number of the group's
// source output) in a coloured badge beside it.

#include <QPushButton>

namespace korvel::ui {

class LinkBadge : public QPushButton {
    Q_OBJECT

  public:
    explicit LinkBadge(QWidget* parent = nullptr);

    // 1..16 = member of the group made from that output; 0 = in no group.
    void SetGroupNumber(int number);
    int groupNumber() const { return group_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int group_ = 0;
};

}  // namespace korvel::ui
