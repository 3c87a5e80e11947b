/*
 * Builds the window that asks for the reset scope as two exclusive choices, single and all, each a
 * radio option paired with a clickable caption; AskResetScope runs it and reports the choice.
 */
#include "ui/dialogs/reset_eq_wnd.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// One choice: the option (a radio mark) and its caption button side by side.
QAbstractButton* AddChoice(QVBoxLayout* body, QButtonGroup* group, const char* optName,
                           const char* btnName, const char* textId, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* opt = new QRadioButton(parent);
    opt->setObjectName(optName);
    group->addButton(opt);
    row->addWidget(opt);
    auto* caption = new QPushButton(parent);
    caption->setObjectName(btnName);
    caption->setProperty("role", "flat");
    // Focusing a caption does not make it the button that Enter presses.
    caption->setAutoDefault(false);
    TextTable::SetTextId(caption, textId);
    // Clicking the caption checks its option; the exclusive group then unchecks the other.
    QObject::connect(caption, &QPushButton::clicked, opt, [opt] { opt->setChecked(true); });
    row->addWidget(caption);
    row->addStretch(1);
    body->addLayout(row);
    return opt;
}

}  // namespace

CResetEqWnd::CResetEqWnd(QWidget* owner)
    : SkinDialog("CustomChNameWnd", "idsRstEq", QSize(600, 320), owner) {
    auto* group = new QButtonGroup(this);
    group->setObjectName("GroupRstEq");
    group->setExclusive(true);
    body()->addStretch(1);
    single_ = AddChoice(body(), group, "optRstEqSingle", "btnRstEqSingle", "idsRstEqSingle", this);
    all_ = AddChoice(body(), group, "optRstEqAll", "btnRstEqAll", "idsRstEqAll", this);
    body()->addStretch(1);
    // The single choice starts checked, so single() is true unless all is picked.
    single_->setChecked(true);
}

bool CResetEqWnd::single() const {
    return single_->isChecked();
}

ResetScopeAnswer AskResetScope(QWidget* owner) {
    CResetEqWnd wnd(owner);
    ResetScopeAnswer answer;
    answer.accepted = wnd.Run();
    // Filled even when the window is cancelled, so single alone does not show whether to reset.
    answer.single = wnd.single();
    return answer;
}

}  // namespace korvel::ui
