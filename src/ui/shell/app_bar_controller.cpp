#include "ui/shell/app_bar_controller.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QWidget>
#include <utility>

#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/model_table.h"
#include "core/protocol/commands.h"
#include "core/sync/link_state.h"
#include "ui/base/frame_link.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {
constexpr int kItemTextIdRole = Qt::UserRole + 1;
constexpr const char* kConnectedStyle = "color: #7BD54A;";     // 0xFF7BD54A
constexpr const char* kDisconnectedStyle = "color: #CC4429;";  // 0xFFCC4429
}  // namespace

AppBarController::AppBarController(DspParams& params, const LinkState& state, FrameLink& link,
                                   QWidget& root, Hooks hooks)
    : p_(params),
      s_(state),
      link_(link),
      hooks_(std::move(hooks)),
      labMachineName_(root.findChild<QLabel*>("labMachineName")),
      labUsbCon_(root.findChild<QLabel*>("labUsbCon")),
      labCurIndex_(root.findChild<QLabel*>("labCurIndex")),
      comSrcSel_(root.findChild<QComboBox*>("comSrcSel")),
      horHLMixer_(root.findChild<QWidget*>("horHLMixer")),
      optHLMixer_(root.findChild<QAbstractButton*>("optHLMixer")),
      btnHLMixer_(root.findChild<QAbstractButton*>("btnHLMixer")) {
    connect(comSrcSel_, &QComboBox::activated, this, &AppBarController::OnSourcePicked);
    connect(optHLMixer_, &QAbstractButton::clicked, this, &AppBarController::OnMixerOptionClicked);
    connect(btnHLMixer_, &QAbstractButton::clicked, this, &AppBarController::OnMixerButtonClicked);
}

void AppBarController::Refresh() {
    RefreshModelName();
    RefreshConnectionLabel();
    RebuildSourceList();
    RefreshMixerRow();
}

void AppBarController::RefreshModelName() {
    labMachineName_->setText(
        QString::fromStdString(DisplayName(p_.modelIndex, p_.plus, p_.variantB)));
}

void AppBarController::RefreshConnectionLabel() {
    const bool on = link_.connected();
    TextTable::SetTextId(labUsbCon_, on ? "idsUsbConnected" : "idsUsbDiscon");
    labUsbCon_->setProperty("connected", on);
    labUsbCon_->setStyleSheet(on ? kConnectedStyle : kDisconnectedStyle);
}

void AppBarController::RebuildSourceList() {
    {
        const QSignalBlocker block(comSrcSel_);
        comSrcSel_->clear();
        for (const char* item : SourceItems(p_.modelIndex)) {
            comSrcSel_->addItem(TextTable::Instance().Resolve(item));
            comSrcSel_->setItemData(comSrcSel_->count() - 1, QString(item), kItemTextIdRole);
        }
        comSrcSel_->setCurrentIndex(-1);
    }
    const SourcePosition pos = SourcePositionForCode(p_.modelIndex, p_.source);
    p_.source = pos.code;  // an impossible code is corrected without being sent
    ShowSourceItem(pos);
}

void AppBarController::ShowSourceItem(SourcePosition pos) {
    if (pos.index < 0 || pos.index >= comSrcSel_->count())
        return;
    if (pos.index != comSrcSel_->currentIndex()) {
        // Only a user's pick sends the source.
        const QSignalBlocker block(comSrcSel_);
        comSrcSel_->setCurrentIndex(pos.index);
    }
    // A stored code 4 shows on the optical item of the models that have one at position 3:
    // that item's own code is stored and sent. An impossible code shown as High sends nothing.
    const uint8_t itemCode = cmd::SourceCodeForListPosition(pos.index, p_.modelIndex);
    if (pos.code == p_.source && itemCode != p_.source) {
        p_.source = itemCode;
        link_.SendPacket(cmd::SelectSource(itemCode));
    }
}

void AppBarController::Retranslate() {
    for (int i = 0; i < comSrcSel_->count(); ++i) {
        const QString id = comSrcSel_->itemData(i, kItemTextIdRole).toString();
        comSrcSel_->setItemText(i, TextTable::Instance().Resolve(id));
    }
    lastPresetShown_ = 255;  // the preset label is rebuilt in the new language
}

void AppBarController::OnSourcePicked(int index) {
    if (index < 0)
        return;
    // Compared with the code the processor last reported: picking the item already shown
    // sends when the processor holds a code that item only stands in for.
    const uint8_t code = cmd::SourceCodeForListPosition(index, p_.modelIndex);
    if (code == p_.source)
        return;
    p_.source = code;
    link_.SendPacket(cmd::SelectSource(code));
}

void AppBarController::RefreshMixerRow() {
    if (ModelTraitsOf(p_.modelIndex).mixerHiddenOnAux && p_.source == kSourceAux) {
        horHLMixer_->hide();
        return;
    }
    horHLMixer_->show();
    const bool highOrLow = p_.source == kSourceHigh || p_.source == kSourceLow;
    horHLMixer_->setEnabled(!highOrLow);
    const QSignalBlocker block(optHLMixer_);
    optHLMixer_->setChecked(!highOrLow && p_.highLevelMixEnabled);
}

void AppBarController::OnMixerOptionClicked(bool checked) {
    if (p_.source == kSourceHigh || p_.source == kSourceLow)
        return;
    p_.highLevelMixEnabled = checked;
}

void AppBarController::OnMixerButtonClicked() {
    if (p_.source == kSourceHigh || p_.source == kSourceLow)
        return;
    p_.highLevelMixEnabled = !p_.highLevelMixEnabled;
    const QSignalBlocker block(optHLMixer_);
    optHLMixer_->setChecked(p_.highLevelMixEnabled);
}

void AppBarController::RefreshPresetLabel() {
    if (!s_.presetNamesComplete) {
        labCurIndex_->hide();
        // Shown again once the names of the next read are complete, even for the same preset.
        lastPresetShown_ = 255;
        return;
    }
    // The shown preset's name can change under the same index (a slot renamed or deleted): the
    // label follows the name too.
    const std::string name = p_.presetIndex > 0 && p_.presetIndex < kPresetCount
                                 ? NameText(p_.presetNames[p_.presetIndex])
                                 : std::string();
    if (p_.presetIndex == lastPresetShown_ && name == lastPresetNameShown_)
        return;
    lastPresetShown_ = p_.presetIndex;
    lastPresetNameShown_ = name;
    QString text = Tr("idsPreset") + "(" + QString::number(p_.presetIndex % 10) + ") ";
    if (p_.presetIndex == 0)
        text += Tr("idsDefault");
    else
        text += QString::fromLatin1(name.c_str());
    labCurIndex_->setText(text);
    labCurIndex_->show();
}

AppBarController::Connection AppBarController::FollowStatus() {
    if (p_.source != lastSourceSeen_) {
        hooks_.sourceChanged(lastSourceSeen_, p_.source);
        lastSourceSeen_ = p_.source;
        ShowSourceItem(SourcePositionForCode(p_.modelIndex, p_.source));
        RefreshMixerRow();
    }
    RefreshPresetLabel();
    const bool on = link_.connected();
    if (on == lastConnected_)
        return Connection::Unchanged;
    lastConnected_ = on;
    RefreshConnectionLabel();
    return on ? Connection::Connected : Connection::Lost;
}

}  // namespace korvel::ui
