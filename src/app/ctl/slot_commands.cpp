/*
 * Turns the typed slot numbers into ints, then chooses the store, load or delete job by command
 * name and hands it to RunPresetJob. Each job lambda captures numbers and name by reference.
 */
#include "app/ctl/slot_commands.h"

#include <optional>

#include "app/ctl/command_table.h"
#include "app/ctl/preset_session.h"

namespace korvel {

namespace {

// A slot number as typed: digits only.
std::optional<int> ParseSlot(const QString& text) {
    bool ok = false;
    const int slot = text.toInt(&ok);
    // toInt alone would accept a sign, so the check on the first character refuses "+3" and "-1".
    // Empty text is also refused; the range of slot numbers is not checked here.
    if (!ok || text.isEmpty() || !text.front().isDigit())
        return std::nullopt;
    return slot;
}

}  // namespace

int RunSlotCommand(const LiveOptions& options, const QString& command, const QStringList& args) {
    QList<int> numbers;
    // For preset-store, the second argument is the name and is not parsed: "preset-store 2 Live"
    // gives numbers [2]. A bad slot is reported before a wrong argument count.
    for (int i = 0; i < args.size() && !(command == "preset-store" && i == 1); ++i) {
        const auto slot = ParseSlot(args[i]);
        if (!slot)
            return UsageError(command + ": " + args[i] + " is no slot number");
        numbers << *slot;
    }
    if (command == "preset-store") {
        // Exactly a slot and a name are needed; with two arguments, numbers[0] holds the parsed
        // first one.
        if (args.size() != 2)
            return CtlCommandUsage(command);
        const QString name = args[1];
        return RunPresetJob(
            options,
            [&](ConsoleHost& host, auto& deadline) {
                return StorePresetSlot(host, numbers[0], name, deadline);
            },
            QString("the settings were stored into slot %1").arg(numbers[0]));
    }
    if (command == "preset-load") {
        if (args.size() != 1)
            return CtlCommandUsage(command);
        return RunPresetJob(
            options,
            [&](ConsoleHost& host, auto& deadline) {
                return LoadPresetSlot(host, numbers[0], deadline);
            },
            QString("slot %1 is the processor's setting now").arg(numbers[0]));
    }
    // Any other command deletes one or more slots, passed on as typed, duplicates included.
    if (args.isEmpty())
        return CtlCommandUsage(command);
    return RunPresetJob(
        options,
        [&](ConsoleHost& host, auto& deadline) {
            return DeletePresetSlots(host, numbers, deadline);
        },
        "the slots were deleted");
}

}  // namespace korvel
