// The slot jobs: store, load and delete device presets.

#include <algorithm>

#include "core/model/name_code_page.h"
#include "core/preset/preset_slots.h"
#include "core/protocol/commands.h"
#include "host/console_host.h"
#include "host/presets/job_support.h"
#include "host/presets/preset_jobs.h"
#include "host/wait_until.h"

namespace korvel {

using jobs::NoAnswer;
using jobs::Refused;

namespace {
// How often the names are read after a store before a slot holding another name counts.
constexpr int kStoreNameReads = 2;
}  // namespace

PresetJobResult StorePresetSlot(ConsoleHost& host, int slot, const QString& name,
                                const QDeadlineTimer& deadline) {
    if (slot < 0 || slot >= kPresetCount)
        return Refused(QString("slot %1: the slots are 0 (default) to 6").arg(slot));
    const auto bytes = NameBytesFromUtf8(name.toStdString());
    if (!bytes)
        return Refused("the name \"" + name + "\" " + kNameNotEncodable);
    if (PresetJobResult r = jobs::WaitForWholeRead(host, deadline); !r.ok())
        return r;
    const jobs::RemovalWatch watch(host);
    LinkState& st = host.state();
    host.SendPacket(StoreIntoSlot(host.params(), st, slot, *bytes));
    // The name as it was sent. The model's copy is no witness: names of a read the console
    // repeated (a reply of it was lost) may still come in and put the slot's old name back.
    const NameRecord sent = host.params().presetNames[slot];
    if (!WaitUntil(deadline, [&] { return st.saveDone || watch.removed(); }) || watch.removed()) {
        return NoAnswer("the processor did not confirm the store");
    }
    // The confirmation is the name read back after the store: the processor tells all its
    // names again. Names that answer a request sent before the store may still be on their way
    // and carry the old name, so a name that differs is read once more before it counts.
    for (int read = 1;; ++read) {
        st.presetNamesArrived.reset();
        host.SendPacket(cmd::NamesRequest());
        if (!WaitUntil(deadline, [&] { return st.presetNamesArrived.all() || watch.removed(); }) ||
            watch.removed()) {
            return NoAnswer("the processor did not report its preset names");
        }
        if (host.params().presetNames[slot] == sent)
            return {};
        if (read == kStoreNameReads)
            return NoAnswer("the processor holds another name in the slot");
    }
}

PresetJobResult LoadPresetSlot(ConsoleHost& host, int slot, const QDeadlineTimer& deadline) {
    if (slot < 0 || slot >= kPresetCount)
        return Refused(QString("slot %1: the slots are 0 (default) to 6").arg(slot));
    if (PresetJobResult r = jobs::WaitForWholeRead(host, deadline); !r.ok())
        return r;
    const jobs::RemovalWatch watch(host);
    host.params().presetIndex = static_cast<uint8_t>(slot);
    host.RequestPresetLoad(static_cast<uint8_t>(slot));
    if (!jobs::WaitForReadBack(host, watch, deadline))
        return NoAnswer("the processor did not send the preset");
    return {};
}

PresetJobResult DeletePresetSlots(ConsoleHost& host, const QList<int>& numbers,
                                  const QDeadlineTimer& deadline) {
    std::array<bool, kNumberedSlots> selected{};
    for (int slot : numbers) {
        if (slot < 1 || slot > kNumberedSlots)
            return Refused(
                QString("slot %1: only the numbered slots 1 to 6 can be deleted").arg(slot));
        selected[slot - 1] = true;
    }
    if (numbers.isEmpty())
        return Refused("no slot to delete");
    if (PresetJobResult r = jobs::WaitForWholeRead(host, deadline); !r.ok())
        return r;
    const jobs::RemovalWatch watch(host);
    LinkState& st = host.state();
    host.SendPacket(DeleteSlots(st, DeleteMask(selected)));
    if (!WaitUntil(deadline, [&] { return st.deleteDone || watch.removed(); }) || watch.removed()) {
        return NoAnswer("the processor did not confirm the delete");
    }
    return {};
}

}  // namespace korvel
