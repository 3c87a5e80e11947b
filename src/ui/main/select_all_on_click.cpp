#include "ui/main/select_all_on_click.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace korvel::ui {

namespace {

class SelectAllFilter : public QObject {
  public:
    explicit SelectAllFilter(QLineEdit* entry) : QObject(entry), entry_(entry) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == entry_ && event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            // The press that gave the focus places the cursor next; select after it.
            QTimer::singleShot(0, entry_, [e = entry_] { e->selectAll(); });
        }
        return false;
    }

  private:
    QLineEdit* entry_;
};

}  // namespace

void SelectAllOnClick(QLineEdit* entry) {
    entry->installEventFilter(new SelectAllFilter(entry));
}

}  // namespace korvel::ui
