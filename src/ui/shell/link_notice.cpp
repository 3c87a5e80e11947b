/*
 * Shows how many changes were lost when the link dropped, keeps the text in the current language,
 * and hides on a click.
 */
#include "ui/shell/link_notice.h"

#include "ui/text/text_table.h"

namespace korvel::ui {

LinkNotice::LinkNotice(QWidget* parent) : QLabel(parent) {
    setObjectName("labLinkNotice");
    setProperty("role", "notice");
    setWordWrap(true);
    setCursor(Qt::PointingHandCursor);
    hide();
}

void LinkNotice::ShowChangesLost(int lostChanges) {
    lostChanges_ = lostChanges;
    Retranslate();
    show();
}

void LinkNotice::Retranslate() {
    // With no lost changes the old text is left as is; the label is hidden then.
    if (lostChanges_ > 0)
        setText(Tr("idsChangesLost").replace("%s", QString::number(lostChanges_)));
}

void LinkNotice::mousePressEvent(QMouseEvent*) {
    // Clearing the count stops Retranslate from bringing the text back.
    lostChanges_ = 0;
    hide();
}

}  // namespace korvel::ui
