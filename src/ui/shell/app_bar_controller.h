#pragma once
// What the app bar shows and takes: the model name, the connection label, the input source
// list and its picks, the high-level mixing row and the preset label; the status tick keeps
// them current while the main page is shown.

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/shell/source_list.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;

namespace korvel {
struct DspParams;
struct LinkState;
}  // namespace korvel

namespace korvel::ui {

class FrameLink;

class AppBarController : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        // The status tick saw the source change from one code to another.
        std::function<void(uint8_t from, uint8_t to)> sourceChanged;
    };
    // What a status tick found out about the connection.
    enum class Connection { Unchanged, Connected, Lost };

    // Finds its controls under root (the window holding the app bar BuildAppBar built).
    AppBarController(DspParams& params, const LinkState& state, FrameLink& link, QWidget& root,
                     Hooks hooks);

    // Model name, connection label, source list and mixing row from the model.
    void Refresh();
    // The source items and, at its next look, the preset label in the current language.
    void Retranslate();
    // One tick of the status timer: the source the processor reported, the preset label and
    // the connection label.
    Connection FollowStatus();
    // A completed read means a connected device: an unplug before the first status tick must
    // still be seen as a change.
    void NoteConnected() { lastConnected_ = true; }

  private:
    void RefreshModelName();
    void RefreshConnectionLabel();
    void RebuildSourceList();
    void ShowSourceItem(SourcePosition pos);
    // A source chosen by the user (a click in the list, a key, a wheel turn).
    void OnSourcePicked(int index);
    void RefreshMixerRow();
    void OnMixerOptionClicked(bool checked);
    void OnMixerButtonClicked();
    void RefreshPresetLabel();

    DspParams& p_;
    const LinkState& s_;
    FrameLink& link_;
    Hooks hooks_;
    QLabel* labMachineName_ = nullptr;
    QLabel* labUsbCon_ = nullptr;
    QLabel* labCurIndex_ = nullptr;
    QComboBox* comSrcSel_ = nullptr;
    QWidget* horHLMixer_ = nullptr;
    QAbstractButton* optHLMixer_ = nullptr;
    QAbstractButton* btnHLMixer_ = nullptr;

    int lastPresetShown_ = 255;
    std::string lastPresetNameShown_;
    uint8_t lastSourceSeen_ = 1;
    bool lastConnected_ = false;
};

}  // namespace korvel::ui
