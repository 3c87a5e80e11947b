#include "ui/main/channel_selection.h"

#include <QEvent>
#include <QStackedWidget>

#include "core/edit/channel_name.h"
#include "core/model/name_code_page.h"
#include "ui/dialogs/custom_ch_name_wnd.h"
#include "ui/dialogs/msg_wnd.h"
#include "ui/main/channel_selector.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

ChannelSelection::ChannelSelection(MainClientArea& area, DspParams& params, LiveStrips live)
    : area_(area), p_(params), live_(live) {}

void ChannelSelection::Connect(int page) {
    const std::vector<StripControls>& strips = area_.page(page).strips;
    for (int i = 0; i < static_cast<int>(strips.size()); ++i) {
        ChannelSelector* selector = strips[i].selector;
        selectorOutputs_[selector] = i;
        selector->installEventFilter(this);
        // The clicked output becomes the selected one; every selector of an output that edits
        // together with it is shown selected too.
        connect(selector, &QAbstractButton::clicked, this, [this, i] {
            if (i < live_.ModelOutputs())
                area_.SelectOutput(i);
        });
    }
}

bool ChannelSelection::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto it = selectorOutputs_.find(watched);
        if (it != selectorOutputs_.end() && it->second < live_.ModelOutputs()) {
            // The second press of the double click left the selector held down; the window
            // over it takes the release.
            static_cast<ChannelSelector*>(watched)->setDown(false);
            Rename(it->second);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ChannelSelection::Rename(int output) {
    const ChannelNameAnswer answer = AskChannelName(area_.window(), p_, output);
    if (answer.accepted) {
        // Names are single-byte text on the processor: a name it cannot hold changes nothing.
        if (const auto bytes = NameBytesFromUtf8(answer.text.toStdString())) {
            const Payload command = RenameOutput(p_, output, *bytes);
            if (!command.empty() && send_)
                send_(command);
            area_.RefreshChannelSelectors();
        } else {
            ShowMessage("idsNameNotEncodable", "idsPrompt", area_.window());
        }
    }
    // The focus leaves the selector either way.
    if (!focusParking_)
        focusParking_ = area_.window()->findChild<QWidget*>(QStringLiteral("labMachineName"));
    if (focusParking_)
        focusParking_->setFocus(Qt::OtherFocusReason);
}

}  // namespace korvel::ui
