/*
 * Keeps an undo stack and a redo stack of Steps, each holding the settings to restore and the
 * edit's name. Begin captures the settings, and End turns a real change into a step. Undo and Redo
 * share Move, which swaps the current settings with the step's. Steps apply only while identity_
 * matches the processor in the model.
 */
#include "core/undo/undo_history.h"

#include <utility>

namespace korvel {

void UndoHistory::Begin(const DspParams& p) {
    // A second Begin before End keeps the first capture, so the whole action becomes one step.
    if (!pending_)
        pending_ = Pending{CaptureEdits(p), IdentityOf(p)};
}

bool UndoHistory::End(const DspParams& p) {
    if (!pending_)
        return false;
    const Pending before = std::move(*pending_);
    pending_.reset();
    if (!(before.identity == IdentityOf(p))) {
        // Another processor model was chosen: its settings have nothing to go back to.
        Clear();
        identity_ = IdentityOf(p);
        return false;
    }
    const EditState now = CaptureEdits(p);
    if (now == before.state)
        return false;
    return AddStep(before.state, now, before.identity, DescribeEdit(before.state, now, p));
}

bool UndoHistory::AddStep(const EditState& before, const EditState& after,
                          const ModelIdentity& identity, std::string name) {
    if (after == before)
        return false;
    identity_ = identity;
    undo_.push_back({before, std::move(name)});
    // Past depth_ steps, the oldest is dropped from the front.
    if (undo_.size() > depth_)
        undo_.pop_front();
    redo_.clear();
    return true;
}

bool UndoHistory::Move(std::deque<Step>& from, std::deque<Step>& to, DspParams& p) {
    // On a different processor identity the move is refused and both stacks stay as they are.
    if (from.empty() || !(identity_ == IdentityOf(p)))
        return false;
    pending_.reset();
    Step step = std::move(from.back());
    from.pop_back();
    // The current settings go to the other stack under the same name before the step is applied,
    // so the opposite move can return to them.
    to.push_back({CaptureEdits(p), step.name});
    ApplyEdits(step.state, p);
    return true;
}

bool UndoHistory::Undo(DspParams& p) {
    return Move(undo_, redo_, p);
}

bool UndoHistory::Redo(DspParams& p) {
    return Move(redo_, undo_, p);
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    pending_.reset();
}

}  // namespace korvel
