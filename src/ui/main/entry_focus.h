#pragma once
// Focus of the page's value entries: what happens when an entry takes the focus ("setfocus")
// and when it loses it ("killfocus", the commit of the typed text).

#include <QObject>
#include <functional>
#include <unordered_map>

class QLineEdit;

namespace korvel::ui {

class EntryFocusWatch : public QObject {
  public:
    struct Handlers {
        std::function<void()> gained;  // may be empty
        std::function<void()> lost;    // may be empty
    };

    explicit EntryFocusWatch(QObject* parent = nullptr) : QObject(parent) {}
    // Watches entry (replacing earlier handlers). A click that gives it the focus also selects
    // its whole text.
    void Watch(QLineEdit* entry, Handlers handlers);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::unordered_map<const QObject*, Handlers> entries_;
};

}  // namespace korvel::ui
