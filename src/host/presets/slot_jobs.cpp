// The slot jobs: store, load and delete device presets.

#include <algorithm>

#include "core/model/name_code_page.h"
#include "core/preset/preset_slots.h"
#include "core/protocol/commands.h"
#include "host/console_host.h"
#include "host/presets/job_support.h"
#include "host/presets/preset_jobs.h"

namespace korvel {

using jobs::NoAnswer;
using jobs::Refused;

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
    if (!jobs::WaitFor(deadline, [&] { return st.saveDone || watch.removed(); }) ||
        watch.removed()) {
        return NoAnswer("the processor did not confirm the store");
    }
    // The processor tells all its names again (the job waits for the whole answer, so no
    // late name of it is taken for another's): the slot must carry the new one.
    const NameRecord stored = host.params().presetNames[slot];
    st.presetNamesArrived.reset();
    host.SendPacket(cmd::NamesRequest());
    if (!jobs::WaitFor(deadline, [&] { return st.presetNamesArrived.all() || watch.removed(); }) ||
        watch.removed()) {
        return NoAnswer("the processor did not report its preset names");
    }
    if (host.params().presetNames[slot] != stored)
        return NoAnswer("the processor holds another name in the slot");
    return {};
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
    if (!jobs::WaitFor(deadline, [&] { return st.deleteDone || watch.removed(); }) ||
        watch.removed()) {
        return NoAnswer("the processor did not confirm the delete");
    }
    return {};
}

}  // namespace korvel
