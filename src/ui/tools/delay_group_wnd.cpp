/*
 * Runs the delay-group editor as a modal dialog, with a grid of output chips and a list of groups
 * laid out in columns, each group with a delete button. All state lives in DelayGroupEditor, which
 * starts from params.delayGroups, memory.lastDelayGroup and the model's group count. Each click
 * first changes the editor and then calls Render, which redraws every group and every chip from
 * the editor. Nothing reaches the model or the memory until OnAccept calls Store.
 */
#include "ui/tools/delay_group_wnd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/model/dsp_params.h"
#include "core/tools/tool_grid.h"
#include "ui/base/keyboard_focus.h"
#include "ui/base/skin.h"
#include "ui/text/text_table.h"
#include "ui/tools/tool_widgets.h"

namespace korvel::ui {

namespace {

constexpr int kGroupWindowWidth = 820;
// Groups fill a column downwards before the next one starts. For example, group index 9 goes to
// row 1 of column 1.
constexpr int kGroupsPerColumn = 8;
// Joins member names in a group's label.
constexpr QChar kNameSeparator(0x3001);  // 、

// Signals are blocked for this scope, so redrawing a button's state is never taken for user input.
void Set(QPushButton* b, const OptionState& state) {
    const QSignalBlocker block(b);
    b->setEnabled(state.enabled);
    b->setChecked(state.selected);
}

}  // namespace

CDelayGroupWnd::CDelayGroupWnd(DspParams& params, ChannelToolMemory& memory, QWidget* owner)
    : SkinDialog("DelayGroupWnd", "idsDelayGroup", QSize(kGroupWindowWidth, 300), owner),
      p_(params),
      memory_(memory),
      editor_(params.delayGroups, memory.lastDelayGroup, DelayGroupCount(params.modelIndex)) {
    body()->addWidget(BuildOutputs());
    body()->addSpacing(6);
    body()->addWidget(BuildGroups());
    body()->addStretch(1);
    // Render fills the labels and states before sizeHint is read for the fixed height.
    Render();
    setFixedSize(kGroupWindowWidth, sizeHint().height());
}

QWidget* CDelayGroupWnd::BuildOutputs() {
    const auto cell = [this](int k) {
        QPushButton* b = MakeToolOption(this, NumberedName("optDlyCh", k), "chip");
        b->setText(QString::fromLatin1(ChannelDisplayName(p_, k).c_str()));
        // The whole window is redrawn because toggling one output can change group labels and the
        // state of other chips.
        connect(b, &QPushButton::clicked, this, [this, k] {
            editor_.ToggleOutput(k);
            Render();
        });
        outputs_[k] = b;
        return b;
    };
    const auto placeholder = [this](int k) {
        return MakePlaceholderOption(this, NumberedName("optDlyCh", k, "I"));
    };
    return BuildOutputGrid(this, p_.modelIndex, "horDlyCh", cell, placeholder).root;
}

QWidget* CDelayGroupWnd::BuildGroups() {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto* caption = new QLabel(box);
    caption->setObjectName("labDlyGroup");
    caption->setProperty("role", "toolHeading");
    TextTable::SetTextId(caption, "idsDlyGroup");
    v->addWidget(caption);

    auto* columns = new QGridLayout;
    columns->setHorizontalSpacing(18);
    columns->setVerticalSpacing(4);
    // A row is built for every index up to kMaxOutputs, and rows at or beyond the model's group
    // count are only hidden. This keeps every groups_ entry non-null for Render's full loop.
    for (int g = 0; g < kMaxOutputs; ++g) {
        auto* row = new QWidget(box);
        if (g >= 6)
            row->setObjectName(NumberedName("horGroup", g));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        auto* number = new QLabel(QString::number(g + 1), row);
        number->setProperty("role", "groupNumber");
        number->setAlignment(Qt::AlignCenter);
        number->setFixedWidth(22);
        h->addWidget(number);
        QPushButton* option = MakeToolOption(row, NumberedName("optDlyGroup", g), "groupOption");
        // The Ignored horizontal policy stops a long member list from widening its column. The
        // tooltip set in Render carries the full text.
        option->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(option, &QPushButton::clicked, this, [this, g] {
            editor_.SelectGroup(g);
            Render();
        });
        groups_[g] = option;
        h->addWidget(option, 1);
        auto* del = new QPushButton(row);
        del->setObjectName(NumberedName("btnGroupDel", g));
        del->setProperty("role", "groupDelete");
        del->setIcon(QIcon(PicturePath("win_close.png")));
        del->setFocusPolicy(kKeyboardFocus);
        del->setAutoDefault(false);
        connect(del, &QPushButton::clicked, this, [this, g] {
            editor_.DeleteGroup(g);
            Render();
        });
        h->addWidget(del);
        row->setVisible(g < editor_.groupCount());
        // The row is g modulo kGroupsPerColumn and the column is g divided by it.
        columns->addWidget(row, g % kGroupsPerColumn, g / kGroupsPerColumn);
    }
    // Both columns stretch equally, so the two halves of the list share the width.
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 1);
    v->addLayout(columns);
    return box;
}

// Lists the names of the outputs set in the group's mask. An empty group gives an empty label.
QString CDelayGroupWnd::GroupLabel(int group) const {
    QStringList names;
    for (int k : MaskMembers(editor_.mask(group)))
        names << QString::fromLatin1(ChannelDisplayName(p_, k).c_str());
    return names.join(kNameSeparator);
}

// Every group is redrawn, hidden ones included. Group options stay enabled and only the current
// one is checked. Each output chip takes the enabled and selected state that the editor computes
// for it.
void CDelayGroupWnd::Render() {
    for (int g = 0; g < kMaxOutputs; ++g) {
        QPushButton* option = groups_[g];
        const QString label = GroupLabel(g);
        option->setText(label);
        option->setToolTip(label);
        Set(option, {true, g == editor_.current()});
    }
    for (int k = 0; k < kMaxOutputs; ++k)
        Set(outputs_[k], editor_.Output(k));
}

void CDelayGroupWnd::OnAccept() {
    // This is reached only on confirmation, so a cancelled dialog discards everything the editor
    // changed.
    editor_.Store(p_, memory_);
}

bool OpenDelayGroups(QWidget* owner, DspParams& params, ChannelToolMemory& memory) {
    CDelayGroupWnd wnd(params, memory, owner);
    // Returns Run's result, which is true when the dialog was confirmed.
    return wnd.Run();
}

}  // namespace korvel::ui
