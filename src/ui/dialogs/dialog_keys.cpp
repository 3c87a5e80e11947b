/*
 * Keyboard helpers for secondary windows: one picks the opening focus, the other turns Enter into
 * a push button press.
 */
#include "ui/dialogs/dialog_keys.h"

#include <QPushButton>
#include <algorithm>

namespace korvel::ui {

void FocusFirstControl(QWidget* window, const std::vector<QWidget*>& skipped) {
    // The focus chain is circular, so the walk stops on getting back to window; if nothing
    // qualifies the focus stays where it was.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        const bool skip = std::find(skipped.begin(), skipped.end(), w) != skipped.end();
        if (!skip && window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisibleTo(window) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool PressFocusedButton(QWidget* window) {
    // The window's own focus: the control its keys go to.
    auto* button = qobject_cast<QPushButton*>(window->focusWidget());
    if (!button || button->isCheckable() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

}  // namespace korvel::ui
