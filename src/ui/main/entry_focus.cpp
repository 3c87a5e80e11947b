#include "ui/main/entry_focus.h"

#include <QFocusEvent>
#include <QLineEdit>

#include "ui/main/select_all_on_click.h"

namespace korvel::ui {

void EntryFocusWatch::Watch(QLineEdit* entry, Handlers handlers) {
    entries_[entry] = std::move(handlers);
    entry->installEventFilter(this);
    SelectAllOnClick(entry);
}

bool EntryFocusWatch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    const auto it = entries_.find(watched);
    if (it == entries_.end())
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (type == QEvent::FocusIn) {
        // Back from a list's pop-up or from another window: the entry had the focus all along.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        if (it->second.gained)
            it->second.gained();
    } else if (reason != Qt::PopupFocusReason && it->second.lost) {
        // The entry's own context menu keeps the edit going.
        it->second.lost();
    }
    return false;
}

}  // namespace korvel::ui
