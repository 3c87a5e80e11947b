// The setup window's entries and options: the high-level mix volume (stored in the model; the
// sync writes it), and auto mute and power save (sent at once as the setup word).

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/model/dsp_params.h"
#include "core/model/firmware_features.h"
#include "core/protocol/commands.h"
#include "core/setup/setup_values.h"
#include "ui/base/frame_link.h"
#include "ui/setup/setup_wnd.h"

namespace korvel::ui {

namespace {

// A view of the text's UTF-16 code units, made without a copy. It is valid only while the QString
// lives, so callers parse it within the same expression or keep the string in a local.
std::u16string_view Utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

}  // namespace

void CSetupWnd::ShowHighLevelMix() {
    edtHLMVol_->setText(QString::fromStdString(FormatHighLevelMixVolume(p_.highLevelMixVolume)));
}

// Text that does not parse leaves the model as it is. Either way the entry is rewritten from the
// model, so a rejected or oddly written value snaps back to the stored code.
void CSetupWnd::CommitHighLevelMix() {
    const QString text = edtHLMVol_->text();
    if (const auto code = ParseHighLevelMixVolume(Utf16(text));
        code && *code != p_.highLevelMixVolume)
        p_.highLevelMixVolume = static_cast<uint8_t>(*code);
    ShowHighLevelMix();
}

// Returns false when StepHighLevelMixVolume gives no value, and the model is then untouched; the
// entry is redrawn in both cases.
bool CSetupWnd::StepHighLevelMix(bool up) {
    const auto code = StepHighLevelMixVolume(p_.highLevelMixVolume, up);
    if (code)
        p_.highLevelMixVolume = static_cast<uint8_t>(*code);
    ShowHighLevelMix();
    return code.has_value();
}

void CSetupWnd::ShowPowerSave() {
    edtAmpStb_->setText(QString::fromStdString(FormatPowerSave(powerSaveSeconds_)));
}

void CSetupWnd::CommitPowerSave() {
    int seconds = powerSaveSeconds_;
    // seconds starts as the current value and receives the parser's output. Only an accepted,
    // different value is stored and sent. Too long input sends the unchanged word again, and
    // rejected input sends nothing. Afterwards the entry is redrawn from powerSaveSeconds_.
    switch (ParsePowerSave(Utf16(edtAmpStb_->text()), seconds)) {
        case PowerSaveInput::Accepted:
            if (seconds != powerSaveSeconds_) {
                powerSaveSeconds_ = seconds;
                SendSetupWord();
            }
            break;
        case PowerSaveInput::TooLong:
            SendSetupWord();  // unchanged
            break;
        case PowerSaveInput::Rejected:
            break;
    }
    ShowPowerSave();
}

bool CSetupWnd::StepPowerSave(bool up) {
    // Qualified so that the free function is called, not this member of the same name.
    const auto seconds = korvel::StepPowerSave(powerSaveSeconds_, up);
    if (seconds) {
        powerSaveSeconds_ = *seconds;
        SendSetupWord();
    }
    ShowPowerSave();
    return seconds.has_value();
}

void CSetupWnd::OnPowerSaveOption(bool on) {
    powerSave_ = on;
    edtAmpStb_->setEnabled(on);
    SendSetupWord();
}

void CSetupWnd::OnAutoMute(int index) {
    // -1 (no item) and a repeat of the current choice send nothing.
    if (index < 0 || index == autoMute_)
        return;
    autoMute_ = index;
    SendSetupWord();
}

void CSetupWnd::SendSetupWord() {
    const uint32_t word = EncodeSetupWord({.autoMute = autoMute_,
                                           .powerSaveEnabled = powerSave_,
                                           .powerSaveSeconds = powerSaveSeconds_});
    // Kept in the model too, so LoadFromModel decodes the same fields when a setup window is built
    // again.
    p_.setupWord = word;
    link_.SendPacket(cmd::SetupWordWrite(word));
}

void CSetupWnd::LoadFromModel() {
    ShowHighLevelMix();
    const SetupWordFields fields = DecodeSetupWord(p_.setupWord);
    autoMute_ = fields.autoMute;
    powerSave_ = fields.powerSaveEnabled;
    powerSaveSeconds_ = fields.powerSaveSeconds;
    {
        const QSignalBlocker block(comNoSigMute_);
        // A selection the list does not hold shows no item (and is kept as it is).
        comNoSigMute_->setCurrentIndex(autoMute_ < kAutoMuteChoices ? autoMute_ : -1);
    }
    {
        const QSignalBlocker block(optAmpStb_);
        optAmpStb_->setChecked(powerSave_);
    }
    edtAmpStb_->setEnabled(powerSave_);
    ShowPowerSave();
    // Must follow the enabling above: on firmware without the setup word feature, all three
    // controls are disabled whatever the word says.
    if (!Has(Feature::SetupWord, p_.firmwareDate)) {
        edtAmpStb_->setEnabled(false);
        optAmpStb_->setEnabled(false);
        comNoSigMute_->setEnabled(false);
    }
}

}  // namespace korvel::ui
