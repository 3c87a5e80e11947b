#pragma once
// The link option of an output strip: shows, when the output belongs to a link group, the
// group's number (the number of the group's source output) in a coloured badge.

#include <QPushButton>

namespace korvel::ui {

class LinkBadge : public QPushButton {
    Q_OBJECT

  public:
    explicit LinkBadge(QWidget* parent = nullptr);

    // 1..16 = member of the group made from that output; 0 = in no group.
    void SetGroupNumber(int number);
    int groupNumber() const { return group_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int group_ = 0;
};

}  // namespace korvel::ui
