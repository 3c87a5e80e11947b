/*
 * Holds the non-current A/B slot's settings and undo history, and exchanges them with the live
 * model and history on a swap.
 */
#include "core/compare/ab_compare.h"

#include <string>
#include <utility>

namespace korvel {

void AbCompare::Reset(const DspParams& p) {
    other_ = Stored{CaptureEdits(p), UndoHistory()};
    current_ = Slot::A;
    identity_ = IdentityOf(p);
    used_ = false;
}

bool AbCompare::Swap(DspParams& p, UndoHistory& history) {
    if (!BelongsTo(p))
        return false;
    history.End(p);  // an edit still running belongs to the slot it was made in
    EditState left = CaptureEdits(p);
    ApplyEdits(other_.state, p);
    other_.state = std::move(left);
    std::swap(history, other_.history);
    current_ = other();
    used_ = true;
    return true;
}

bool AbCompare::CopyToOther(const DspParams& p) {
    if (!BelongsTo(p))
        return false;
    // used_ is set before AddStep, so a copy that adds no step still counts as use.
    used_ = true;
    EditState copy = CaptureEdits(p);
    const std::string name = std::string("copy ") + SlotName(current_) + " to " + SlotName(other());
    // When AddStep refuses, the other slot keeps its previous settings.
    if (!other_.history.AddStep(other_.state, copy, identity_, name))
        return false;
    other_.state = std::move(copy);
    return true;
}

const char* SlotName(AbCompare::Slot slot) {
    return slot == AbCompare::Slot::A ? "A" : "B";
}

}  // namespace korvel
