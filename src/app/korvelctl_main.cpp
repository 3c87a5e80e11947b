// korvelctl: the console's command-line tool.

#include <QCoreApplication>
#include <QTextStream>

#include "app/ctl/replay_command.h"

namespace {

int Usage() {
    QTextStream(stderr) << "usage: korvelctl COMMAND [ARGS]\n"
                           "commands:\n"
                           "  replay STREAM [--apply EDIT.json] [--model-json OUT.json]\n"
                           "  sim-stream SPEC [EDIT.json]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    const QString command = args.takeFirst();
    if (command == "replay")
        return korvel::RunReplayCommand(args);
    if (command == "sim-stream")
        return korvel::RunSimStreamCommand(args);
    return Usage();
}
