#pragma once
// Editing from the output strips: level entry and slider, mute with its saved level, phase,
// link and bridge options with their questions, delay entry and delay unit, and the routing
// options with their captions. Each edit changes DspParams through the editing rules of the
// core (with the couplings that follow) and redraws the controls concerned; the image
// synchronisation writes the change to the processor. Enter, the arrows and the wheel of the
// level and delay entries are registered in the page's key table.

#include <QObject>
#include <array>
#include <cstdint>

#include "core/edit/couplings.h"
#include "core/model/dsp_params.h"
#include "ui/main/message_questions.h"

class QLineEdit;

namespace korvel::ui {

class MainClientArea;
struct OutputPage;
struct StripControls;

class StripEditing : public QObject {
    Q_OBJECT

  public:
    // Connects every strip of every page of area; a child of area.
    StripEditing(MainClientArea& area, DspParams& params);

  private:
    // Wiring, one part per file.
    // Every control of one page set.
    void ConnectPage(int page);
    void ConnectLevel(int page, int output, const StripControls& strip);
    void ConnectDelay(int page, int output, const StripControls& strip);
    void ConnectCouplings(int page, int output, const StripControls& strip);
    void ConnectBridges(int page);
    void ConnectRouting(int page, int output, const StripControls& strip);
    // Left/Right of the level and delay entries: the neighbouring outputs of the shown model,
    // wrapping from the first to the last output and back.
    void SetNeighbours(int page);

    // True when output (0-based) of page is a strip of the model shown now.
    bool Live(int page, int output) const;
    int ModelOutputs() const;

    // Levels (strip_editing.cpp).
    void CommitLevel(int page, int output);
    bool StepLevel(int page, int output, bool up);
    void OnLevelSlider(int page, int output, int value);
    void OnMute(int page, int output);
    void OnPhase(int page, int output);
    // After a level was stored: the strips of the outputs written, then the sub-channel
    // outputs that share the level.
    void RefreshLevels(int output, OutputSet written);

    // Delays (delay_editing.cpp).
    void CommitDelay(int page, int output);
    bool StepDelay(int page, int output, bool up);
    void OnDelayUnit(int page);
    void RefreshDelays(int output, OutputSet written);

    // Link groups and bridge pairs (coupling_editing.cpp).
    void OnLink(int page, int output);
    void OnBridge(int page, int pair);

    // Routing (routing_editing.cpp).
    void OnRouting(int page, int output, int bit);

    template <typename F>
    static void ForEachOutput(OutputSet set, F&& f) {
        for (int i = 0; i < kMaxOutputs; ++i) {
            if (set & OutputBit(i))
                f(i);
        }
    }

    MainClientArea& area_;
    DspParams& p_;
    MessageQuestions questions_;
    // The level each output returns to when its mute is released (console only).
    std::array<uint16_t, kMaxOutputs> savedLevels_{};
};

}  // namespace korvel::ui
