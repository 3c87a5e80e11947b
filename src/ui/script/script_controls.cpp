/*
 * Finds controls by object name across the open windows, reads what they show as text, describes
 * them for failure messages, and checks whether a pointer press at a point would land on them.
 * FindControl tries the active modal window, then other shown top-level windows, then the main
 * window, and uses FindIn on each. FindIn stays inside one window and prefers a visible match.
 * ReachPoint scrolls an enclosing scroll area to bring the point into view before testing which
 * widget lies under it.
 */
#include "ui/script/script_controls.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>

namespace korvel::ui {

namespace {

// Pixels that ensureVisible keeps on each side of the point, so the point ends up clear of the
// area's edge.
constexpr int kScrollMargin = 50;  // around a point scrolled into view

// The shown control of that name in root's own window (not in the windows it owns).
QWidget* FindIn(QWidget* root, const QString& name) {
    // The root itself is matched first. Among its children, only those whose window is root are
    // searched, so a dialog parented to root counts as a root of its own. A shown match wins;
    // otherwise the first hidden one found is returned, which lets the caller report it as not
    // shown.
    if (root->objectName() == name)
        return root;
    QWidget* hidden = nullptr;
    for (QWidget* w : root->findChildren<QWidget*>(name)) {
        if (w->window() != root)
            continue;
        if (w->isVisible())
            return w;
        if (!hidden)
            hidden = w;
    }
    return hidden;
}

}  // namespace

QWidget* FindControl(QWidget* mainWindow, const QString& name) {
    QList<QWidget*> roots;
    // Roots in order: the active modal window, then the other shown top-level windows not yet
    // listed, then the main window last, even when it is hidden.
    if (QWidget* modal = QApplication::activeModalWidget())
        roots << modal;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != mainWindow && !roots.contains(top))
            roots << top;
    }
    roots << mainWindow;
    for (QWidget* root : roots) {
        if (QWidget* w = FindIn(root, name))
            return w;
    }
    return nullptr;
}

// For a control of none of these kinds, returns false and leaves text unchanged.
bool ControlText(const QWidget* control, QString* text) {
    if (auto* e = qobject_cast<const QLineEdit*>(control)) {
        *text = e->text();
    } else if (auto* l = qobject_cast<const QLabel*>(control)) {
        *text = l->text();
    } else if (auto* b = qobject_cast<const QAbstractButton*>(control)) {
        *text = b->text();
    } else if (auto* c = qobject_cast<const QComboBox*>(control)) {
        *text = c->currentText();
    } else if (auto* s = qobject_cast<const QAbstractSlider*>(control)) {
        *text = QString::number(s->value());
    } else if (auto* p = qobject_cast<const QProgressBar*>(control)) {
        *text = QString::number(p->value());
    } else if (auto* k = qobject_cast<const QStackedWidget*>(control)) {
        *text = QString::number(k->currentIndex());
    } else if (auto* n = qobject_cast<const QAbstractSpinBox*>(control)) {
        *text = n->text();
    } else {
        return false;
    }
    return true;
}

QString DescribeControl(const QWidget* control) {
    if (!control)
        return "nothing";
    if (!control->objectName().isEmpty())
        return control->objectName();
    QString text = QString("an unnamed %1").arg(control->metaObject()->className());
    // Example: an unnamed QLabel inside a widget named panel reads "an unnamed QLabel in panel";
    // with no named ancestor it reads "an unnamed QLabel".
    for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty())
            return text + " in " + p->objectName();
    }
    return text;
}

QString DescribeKind(const QWidget* control) {
    return QString("a %1").arg(control->metaObject()->className());
}

bool ReachPoint(QWidget* control, QPoint pos, QString* why) {
    if (!control->isVisible()) {
        *why = "not shown";
        return false;
    }
    // Scrolling happens only for a point outside the visible region, and only in the nearest
    // scroll area whose content holds the control. The test below then sees the scrolled
    // positions.
    if (!control->visibleRegion().contains(pos)) {
        for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
            // The point itself comes into view (a focused entry would only bring its text
            // cursor).
            auto* area = qobject_cast<QScrollArea*>(p);
            if (area && area->widget() && area->widget()->isAncestorOf(control)) {
                const QPoint at = control->mapTo(area->widget(), pos);
                area->ensureVisible(at.x(), at.y(), kScrollMargin, kScrollMargin);
                break;
            }
        }
    }
    QWidget* top = control->window();
    // childAt returns null over the window's own background, so the window itself counts as the
    // hit when the point lies within its rect.
    QWidget* hit = top->childAt(control->mapTo(top, pos));
    if (!hit)
        hit = top->rect().contains(control->mapTo(top, pos)) ? top : nullptr;
    if (!hit) {
        *why = "outside its window";
        return false;
    }
    // A descendant of control under the point also counts, because a press there still lands
    // inside control.
    if (hit != control && !control->isAncestorOf(hit)) {
        *why = "covered by " + DescribeControl(hit);
        return false;
    }
    return true;
}

}  // namespace korvel::ui
