#pragma once
// The status line at the foot of the main window: what went wrong on the device link that the
// user must know about (changes that never reached the processor). Hidden while it has nothing
// to say; a click dismisses it.

#include <QLabel>

namespace korvel::ui {

class LinkNotice : public QLabel {
    Q_OBJECT

  public:
    explicit LinkNotice(QWidget* parent = nullptr);

    // The processor went away before it received lostChanges changes.
    void ShowChangesLost(int lostChanges);
    // After a language switch.
    void Retranslate();

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int lostChanges_ = 0;
};

}  // namespace korvel::ui
