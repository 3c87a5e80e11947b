#pragma once
// A/B compare: two slots of the whole edited settings, A and B, one of them current. The
// current slot lives in the model itself (and its undo history in the window's history); only
// the other slot is kept here. A swap puts the other slot's settings into the model, so the
// image writes send the processor just the bytes in which the two differ, and the settings the
// model held go into the slot left.
//
// Undo: each slot keeps its own history, and a swap exchanges it with the live one, so an undo
// only ever goes back through the edits of the slot being heard. A copy to the other slot is an
// edit of that slot: its history gains one step, and undoing it there (after a swap) gives the
// slot its settings from before the copy back.
//
// The slots never cross to another processor model or firmware: the window resets them (both
// hold the model's settings, A current) when the processor is read or another model chosen,
// and a swap refuses slots that belong to another identity.

#include "core/undo/undo_history.h"

namespace korvel {

class AbCompare {
  public:
    enum class Slot { A, B };

    // Both slots hold p's settings, A is current, the other slot's history is empty.
    void Reset(const DspParams& p);
    // Whether the slots were taken from a processor of p's model and firmware.
    bool BelongsTo(const DspParams& p) const { return identity_ == IdentityOf(p); }
    // A swap or a copy happened since the last reset.
    bool used() const { return used_; }
    Slot current() const { return current_; }
    Slot other() const { return current_ == Slot::A ? Slot::B : Slot::A; }
    // The settings of the slot not in use.
    const EditState& otherSettings() const { return other_.state; }

    // The other slot becomes current: its settings go into p and its history into history;
    // p's settings and history go into the slot left. An action still running in history ends
    // first. Returns false, changing nothing, when the slots belong to another processor.
    bool Swap(DspParams& p, UndoHistory& history);
    // The current settings are copied over the other slot (one step of its history). Returns
    // whether the other slot changed; false as well when the slots belong to another processor.
    bool CopyToOther(const DspParams& p);

  private:
    struct Stored {
        EditState state;
        UndoHistory history;
    };
    Stored other_;
    Slot current_ = Slot::A;
    ModelIdentity identity_{};
    bool used_ = false;
};

// "A" or "B".
const char* SlotName(AbCompare::Slot slot);

}  // namespace korvel
