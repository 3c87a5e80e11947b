#pragma once
// Options of the korvelctl commands that talk to a processor through the real link threads.

#include <QString>

#include <memory>

namespace korvel {

namespace link {
class HidBackend;
}

struct LiveOptions {
    QString device = "auto";  // "auto" or "sim:SPEC"
    QString simImages;        // folder with channel.bin, system.bin, group.bin
    QString simSave;          // folder to write the simulated processor's images to at the end
    QString simFaults;        // drop=P,corrupt=P,unplug=N,seed=S
    double timeoutSeconds = 30;
};

// The backend the options ask for: hidapi for "auto", the simulated processor for "sim:SPEC".
// Nothing (and a message in error) when the options are wrong.
std::unique_ptr<link::HidBackend> MakeBackend(const LiveOptions& options, QString& error);
// Writes the simulated processor's images when --sim-save was given. False with a message when
// that fails.
bool SaveSimImages(link::HidBackend& backend, const LiveOptions& options, QString& error);

// korvelctl [options] info | dump | apply EDIT.json
int RunLiveCommand(const LiveOptions& options, const QString& command, const QStringList& args);

}  // namespace korvel
