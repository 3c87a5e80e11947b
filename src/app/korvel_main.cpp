// The console: one host window over the device link (a USB processor, or a simulated one).

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/script_mode.h"
#include "app/single_instance.h"
#include "app/start_marks.h"
#include "app/window_placement.h"
#include "app/window_settle.h"
#include "host/console_host.h"
#include "host/user_folders.h"
#include "link/hidapi_backend.h"
#include "sim/backend/sim_backend_factory.h"
#include "sim/sim_faults.h"
#include "sim/sim_spec.h"
#include "ui/base/language.h"
#include "ui/base/skin.h"
#include "ui/main/main_client_area.h"
#include "ui/script/script_runner.h"
#include "ui/setup/firmware_flow.h"
#include "ui/setup/setup_opener.h"
#include "ui/shell/closing_writes.h"
#include "ui/shell/console_host_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/input_rest.h"
#include "ui/shell/main_window.h"

namespace {

using namespace korvel;
using namespace korvel::ui;

constexpr int kExitBadOptions = 2;
constexpr int kExitNotRun = 1;  // another console runs: no script played, no picture taken
constexpr int kScreenshotPaintMs = 400;

void PrintControls(QWidget* root) {
    QTextStream out(stdout);
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith("qt_"))
            out << name << '\n';
    }
}

// Says that another console runs: a box, or a line on stderr without a display.
void AnnounceSecondInstance() {
    if (QGuiApplication::platformName() == "offscreen") {
        std::fprintf(stderr, "%s\n", kAlreadyRunningText);
        return;
    }
    QMessageBox::information(nullptr, kHostTitle, kAlreadyRunningText);
}

// Saves a picture of the window once the main page is up (after the read, or after entering a
// model), or at once when neither is coming.
void ScheduleScreenshot(HostWindow& window, const QString& file, bool waitForMainPage) {
    WhenSettled(window, waitForMainPage, kScreenshotPaintMs, [&window, file](bool settled) {
        if (!settled) {
            std::fprintf(stderr, "korvel: the window did not settle; no screenshot taken\n");
            QCoreApplication::exit(1);
            return;
        }
        const bool ok = window.grab().save(file);
        if (!ok)
            std::fprintf(stderr, "korvel: cannot write %s\n", qPrintable(file));
        QCoreApplication::exit(ok ? 0 : 1);
    });
}

// The simulated processor the options ask for (with its starting images), else hidapi.
// Nothing, with a message on stderr, when an option is wrong.
std::unique_ptr<link::HidBackend> MakeBackend(const ConsoleOptions& options) {
    if (options.simulate.isEmpty())
        return std::make_unique<link::HidapiBackend>();
    std::string why;
    const auto spec = sim::ParseSimSpec(options.simulate.toStdString(), &why);
    if (!spec) {
        std::fprintf(stderr, "korvel: --simulate %s: %s\n", qPrintable(options.simulate),
                     why.c_str());
        return nullptr;
    }
    auto backend = sim::MakeSimBackend(
        *spec, {options.simFaults.toStdString(), options.simImages.toStdString()}, &why);
    if (!backend)
        std::fprintf(stderr, "korvel: %s\n", why.c_str());
    return backend;
}

// Reads the command line before any window exists: --help, --version and wrong options need
// no display. False (with the status in status) when the program ends here.
bool ReadCommandLine(int argc, char** argv, ConsoleOptions& options, int& status) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    if (ParseConsoleOptions(args, options, error) && !options.simulate.isEmpty()) {
        std::string why;
        if (!sim::ParseSimSpec(options.simulate.toStdString(), &why))
            error = "--simulate " + options.simulate + ": " + QString::fromStdString(why);
        else if (!sim::ParseSimFaults(options.simFaults.toStdString(), &why))
            error = QString::fromStdString(why);  // names the option itself
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "korvel: %s\n%s", qPrintable(error), qPrintable(ConsoleShortUsage()));
        status = kExitBadOptions;
        return false;
    }
    if (options.ask != ConsoleOptions::Ask::Run) {
        const QString text =
            options.ask == ConsoleOptions::Ask::Help ? ConsoleHelpText() : ConsoleVersionText();
        std::fputs(qPrintable(text), stdout);
        status = 0;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ConsoleOptions options;
    if (int status = 0; !ReadCommandLine(argc, argv, options, status))
        return status;

    QApplication app(argc, argv);
    QApplication::setApplicationName("korvel");
    QApplication::setApplicationDisplayName(kHostTitle);

    // A malformed script ends the run before anything starts.
    std::vector<ScriptLine> script;
    if (!options.script.isEmpty() && !LoadScript(options.script, script))
        return kScriptMalformed;

    std::unique_ptr<link::HidBackend> backend = MakeBackend(options);
    if (!backend)
        return kExitBadOptions;
    link::HidBackend& device = *backend;

    // Scripts and pictures run at the layout size and leave the user's window place alone.
    const bool unattended = !options.script.isEmpty() || !options.screenshot.isEmpty();
    SingleInstance instance;
    if (!options.listControls && !instance.TryAcquire()) {
        if (unattended) {
            // A run that was asked for a result (a script, a picture) has none to give.
            AnnounceSecondInstance();
            return kExitNotRun;
        }
        // The running console brings its window to the front; only when it does not answer is
        // the box shown.
        if (!instance.AskRunningToShow())
            AnnounceSecondInstance();
        return 0;
    }
    KeepQtSettingsInUserConfigFolder();

    LoadSkin(app);
    InputRest inputRest;
    if (options.langId != 0)
        Language::Instance().UseForThisRun(options.langId);
    else
        Language::Instance().ChooseStartLanguage();

    ConsoleHost host(std::move(backend));
    // The link looks for the processor and opens it while the window is built; what it reports
    // waits in the event queue until the window is up.
    if (!options.listControls)
        host.Start();
    ConsoleHostLink link(host);
    HostWindow window(host.params(), host.state(), link);
    ConnectHostMessages(host, window);
    // A script or a picture drives the window without the user's input: its polls never rest.
    if (!unattended)
        ConnectInputRest(inputRest, host, window);
    FirmwareFlow firmware(host, &window);
    ConnectSetupWindow(*window.frame(), host.params(), host.state(), link, &firmware);

    if (options.listControls) {
        // Every model's page set, not only the one a start would show.
        window.frame()->clientArea()->BuildAllPages();
        PrintControls(window.frame());
        return 0;
    }
    if (options.modelOption != 0) {
        auto* option = window.frame()->findChild<QAbstractButton*>(
            QString("optMachine%1").arg(options.modelOption));
        option->setChecked(true);
        window.frame()->EnterModel();
    }
    QObject::connect(&instance, &SingleInstance::showRequested, &window, &HostWindow::BringToFront);
    WatchStartMarks(window);
    if (!unattended && PlaceOnOpening(window, window.size())) {
        window.showMaximized();
    } else {
        window.show();
    }
    if (!unattended)
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &window,
                         [&window] { SavePlacement(window); });
    if (!options.screenshot.isEmpty()) {
        ScheduleScreenshot(window, options.screenshot,
                           options.modelOption != 0 || !options.simulate.isEmpty());
    }
    if (!options.script.isEmpty())
        PlayWhenSettled(window, host, options.script, std::move(script));
    int status = app.exec();
    // Whatever ended the event loop (the window closed, a quit, the script's end), the processor
    // first gets the changes it is still owed.
    // A second start meanwhile does not bring the closed window back.
    QObject::disconnect(&instance, nullptr, &window, nullptr);
    ClosingWrites closing(host, window);
    if (unattended)
        closing.SetNoteOutput(
            [](const QString& text) { std::fprintf(stderr, "korvel: %s\n", qPrintable(text)); });
    closing.Finish();

    if (!options.simSave.isEmpty()) {
        std::string why;
        if (!sim::SaveSimImages(device, options.simSave.toStdString(), &why)) {
            std::fprintf(stderr, "korvel: %s\n", why.c_str());
            if (status == 0)
                status = kExitBadOptions;
        }
    }
    return status;
}
