/*
 * Builds the channel name window around one entry prefilled with the output's shown name;
 * AskChannelName runs it and hands back the text only when the window is accepted.
 */
#include "ui/dialogs/custom_ch_name_wnd.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/model/dsp_params.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

CCustomChNameWnd::CCustomChNameWnd(const DspParams& params, int output, QWidget* owner)
    : SkinDialog("CustomChNameWnd", "idsCustom", QSize(480, 260), owner) {
    auto* prompt = new QLabel(this);
    prompt->setObjectName("labNewChName");
    prompt->setWordWrap(true);
    TextTable::SetTextId(prompt, "idsNewChName");
    body()->addWidget(prompt);
    entry_ = new QLineEdit(this);
    entry_->setObjectName("edtNewChName");
    entry_->setMinimumHeight(32);
    // Names are single-byte text (ISO-8859-1) of at most 20 bytes on the device.
    entry_->setText(QString::fromLatin1(ChannelDisplayName(params, output).c_str()));
    // All selected, so typing replaces the whole name rather than adding to it.
    entry_->selectAll();
    body()->addWidget(entry_);
    body()->addStretch(1);
    // Focus given to the window passes on to the entry.
    setFocusProxy(entry_);
    entry_->setFocus();
    SetQuestion(Question::Text, entry_);
}

void CCustomChNameWnd::OnAccept() {
    // Captured at acceptance; a cancelled window leaves text_ empty, and AskChannelName does not
    // read it then.
    text_ = entry_->text();
}

ChannelNameAnswer AskChannelName(QWidget* owner, const DspParams& params, int output) {
    CCustomChNameWnd wnd(params, output, owner);
    ChannelNameAnswer answer;
    answer.accepted = wnd.Run();
    if (answer.accepted)
        answer.text = wnd.text();
    return answer;
}

}  // namespace korvel::ui
