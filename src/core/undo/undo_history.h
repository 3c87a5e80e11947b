#pragma once
// Undo and redo of whole user actions: each step keeps the settings as they were before the
// action (undo) or after it (redo), with the name of the edit.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "core/undo/edit_state.h"

namespace korvel {

class UndoHistory {
  public:
    static constexpr std::size_t kDefaultDepth = 250;
    explicit UndoHistory(std::size_t depth = kDefaultDepth) : depth_(depth) {}

    // An action starts: the settings as they are now (a started action is kept until it ends).
    void Begin(const DspParams& p);
    bool InAction() const { return pending_.has_value(); }
    // The action ended: when the settings changed, one step is added (and redo forgotten).
    // A change of the processor's model clears the history instead. Returns whether a step was
    // added.
    bool End(const DspParams& p);
    // A step made outside the window's actions (the A/B compare's copy into a slot that is not
    // in the model): settings before and after, named. Returns whether a step was added (the
    // settings differ); redo is forgotten then.
    bool AddStep(const EditState& before, const EditState& after, const ModelIdentity& identity,
                 std::string name);
    // Settings back as before the last step (true when there was one); the current settings
    // become the step to redo.
    bool Undo(DspParams& p);
    bool Redo(DspParams& p);
    void Clear();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    // The name of the edit the next undo or redo reverts or repeats ("" when none).
    std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }

  private:
    struct Step {
        EditState state;
        std::string name;
    };
    struct Pending {
        EditState state;
        ModelIdentity identity;
    };
    bool Move(std::deque<Step>& from, std::deque<Step>& to, DspParams& p);

    std::size_t depth_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::optional<Pending> pending_;
    ModelIdentity identity_{};
};

}  // namespace korvel
