// korvel --script: whole runs of the console program against the simulated processor and
// offline, as a user or a test harness starts them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Every child process gets 90 s. A run that takes longer is killed and counted as a test failure,
// so a hung console cannot stall the suite.
constexpr int kRunTimeoutMs = 90000;

struct Result {
    int status = -1;
    QString out;
    QString err;
};

class ScriptProgram : public ::testing::Test {
  protected:
    // Qt expects XDG_RUNTIME_DIR to be reachable by its owner only, so the folder is set to owner
    // read, write and execute before any run points to it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("runtime");
        QFile::setPermissions(dir.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Runs program with args; each run has its own runtime and configuration folders, so runs
    // never share the single-instance lock or a stored language.
    Result Start(const QString& program, const QStringList& args,
                 const QString& platform = "offscreen") {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform needs no display. The test that passes "offscreen:configfile=..."
        // gives the plugin a screen of its own size.
        env.insert("QT_QPA_PLATFORM", platform);
        env.insert("XDG_RUNTIME_DIR", Path("runtime"));
        env.insert("XDG_CONFIG_HOME", Path("config"));
        p.setProcessEnvironment(env);
        // Relative paths in scripts and options, such as model.json, shot.png and the saved image
        // folder, resolve inside the temporary folder.
        p.setWorkingDirectory(dir.path());
        p.start(program, args);
        Result r;
        if (!p.waitForFinished(kRunTimeoutMs)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << program.toStdString() << " did not end";
        }
        // The exit code and both streams are read even after a kill, so a timed-out run still
        // shows its output in the failure message.
        r.status = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // korvel with a script written to script.txt.
    Result Korvel(const QStringList& args, const QString& script,
                  const QString& platform = "offscreen") {
        QFile f(Path("script.txt"));
        // Truncate keeps a longer script from an earlier call from leaving its tail behind a
        // shorter one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(script.toUtf8());
        f.close();
        // --lang en is always added so that texts the tests expect, such as "USB Connected" or
        // "The software is running!", appear in English.
        return Start(KORVEL_PROGRAM, args + QStringList{"--lang", "en", "--script", "script.txt"},
                     platform);
    }

    // Text that is not a JSON object yields an empty object, so a failed dump shows up as
    // differences and does not crash.
    QJsonObject Json(const QString& text) {
        return QJsonDocument::fromJson(text.toUtf8()).object();
    }

    QTemporaryDir dir;
};

// The paths at which two JSON values differ.
void Differences(const QJsonValue& a, const QJsonValue& b, const QString& at, QStringList& out) {
    // Objects are compared over the union of their keys, and a key missing on one side reads as
    // undefined, which differs. QJsonObject keys come sorted, so paths come out in key order at
    // each level. For example, {"a":{"b":1}} against {"a":{"b":2}} reports "/a/b".
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        QStringList keys = x.keys() + y.keys();
        keys.removeDuplicates();
        for (const QString& k : keys)
            Differences(x.value(k), y.value(k), at + "/" + k, out);
    } else if (a.isArray() && b.isArray() && a.toArray().size() == b.toArray().size()) {
        for (int i = 0; i < a.toArray().size(); ++i)
            Differences(a.toArray()[i], b.toArray()[i], at + "/" + QString::number(i), out);
    } else if (a != b) {
        out << at;
    }
}

// In the script, optHLMixer becomes enabled only after the source changes, and the wait gives that
// change time to reach the window. The model dump, the screenshot and the saved images are all
// written under the temporary folder.
TEST_F(ScriptProgram, AScriptDrivesTheWindowAndTheProcessorReceivesExactlyTheChange) {
    const Result run = Korvel({"--simulate", "R12", "--sim-save", "saved"},
                              "# the app bar and the master volume of a connected R12\n"
                              "expect-text labMachineName R12\n"
                              "expect-text labUsbCon USB Connected\n"
                              "expect-text comSrcSel High/Low Level\n"
                              "expect-enabled optHLMixer 0\n"
                              "select comSrcSel 2\n"
                              "expect-text comSrcSel Bluetooth\n"
                              "wait 300\n"
                              "expect-enabled optHLMixer 1\n"
                              "expect-selected optHLMixer 0\n"
                              "click btnHLMixer\n"
                              "expect-selected optHLMixer 1\n"
                              "type edtSysVol -6\n"
                              "expect-focus edtSysVol\n"
                              "key Tab\n"
                              "expect-text edtSysVol -6dB\n"
                              "print sliSysVol\n"
                              "expect-selected opt16ChSel3 0\n"
                              "click opt16ChSel3\n"
                              "expect-selected opt16ChSel3 1\n"
                              "wait-sync\n"
                              "dump-model model.json\n"
                              "screenshot shot.png\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // print writes the control name, a tab, the shown value and a newline to standard output, and
    // it is the only line that writes there.
    EXPECT_EQ(run.out.toStdString(), "sliSysVol\t54\n");

    QFile model(Path("model.json"));
    ASSERT_TRUE(model.open(QIODevice::ReadOnly));
    const QJsonObject m = QJsonDocument::fromJson(model.readAll()).object();
    EXPECT_EQ(m["masterVolume"].toInt(), 6);
    EXPECT_EQ(m["source"].toInt(), 3);
    EXPECT_TRUE(m["highLevelMix"].toObject()["enabled"].toBool());
    // The screenshot is the window at its own size, 1328 by 725 pixels.
    EXPECT_EQ(QImage(Path("shot.png")).size(), QSize(1328, 725));

    // The processor's saved memory holds the edits and nothing else (the source, sent as a
    // command of its own, is saved with its state).
    const Result fresh = Start(KORVELCTL_PROGRAM, {"--device", "sim:R12", "dump"});
    // A dump of a fresh simulated R12 is compared with a dump started from the saved images, so
    // any path in changed comes from this run's writes.
    const Result saved =
        Start(KORVELCTL_PROGRAM, {"--device", "sim:R12", "--sim-images", "saved", "dump"});
    ASSERT_EQ(fresh.status, 0) << fresh.err.toStdString();
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    QStringList changed;
    Differences(Json(fresh.out), Json(saved.out), "", changed);
    EXPECT_EQ(changed.join(' ').toStdString(), "/highLevelMix/enabled /masterVolume /source");

    // The saved images start the next run's processor.
    const Result again = Korvel({"--simulate", "R12", "--sim-images", "saved"},
                                "expect-text edtSysVol -6dB\n"
                                "expect-selected optSysVol 0\n");
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
}

// opt16ChSel2 picks the second output, so the band 5 edits must appear under outputs/1/bands/4
// (zero-based) in the dump. An out-of-range Q of 11 is rejected and the entry shows the stored
// 4.32 again; Up then steps it to 4.42.
TEST_F(ScriptProgram, TheTuningExampleOfTheDocsStoresTheBandAndTheProcessorReceivesIt) {
    const Result run = Korvel({"--simulate", "R12", "--sim-save", "tuned"},
                              "click opt16ChSel2\n"
                              "expect-selected opt16ChSel2 1\n"
                              "type edtBandFreq5 56\n"
                              "key Tab\n"
                              "type edtBandGain5 -3.5\n"
                              "key Enter\n"
                              "expect-text edtBandFreq5 56\n"
                              "expect-text edtBandGain5 -3.5\n"
                              "expect-text sliBandGain5 115\n"
                              "expect-selected optBypassBand5 1\n"
                              "# a rejected entry shows the stored value again\n"
                              "type edtBandQ5 11\n"
                              "key Enter\n"
                              "expect-text edtBandQ5 4.32\n"
                              "key Up\n"
                              "expect-text edtBandQ5 4.42\n"
                              "select comLpfSlope 3\n"
                              "expect-text comLpfSlope 24dB/Oct\n"
                              "wait-sync\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    const Result fresh = Start(KORVELCTL_PROGRAM, {"--device", "sim:R12", "dump"});
    const Result tuned =
        Start(KORVELCTL_PROGRAM, {"--device", "sim:R12", "--sim-images", "tuned", "dump"});
    ASSERT_EQ(fresh.status, 0) << fresh.err.toStdString();
    ASSERT_EQ(tuned.status, 0) << tuned.err.toStdString();
    QStringList changed;
    Differences(Json(fresh.out), Json(tuned.out), "", changed);
    // Sorting keeps the expected string independent of the order in which Differences walks the
    // dump.
    changed.sort();
    const QJsonObject out2 = Json(tuned.out)["outputs"].toArray()[1].toObject();
    const QJsonObject band5 = out2["bands"].toArray()[4].toObject();
    EXPECT_EQ(band5["freq"].toInt(), 56);
    EXPECT_EQ(band5["gain"].toInt(), 185);
    EXPECT_EQ(changed.join(' ').toStdString(),
              "/outputs/1/bands/4/freq /outputs/1/bands/4/gain /outputs/1/bands/4/q "
              "/outputs/1/bands/4/qIndex /outputs/1/lpf/slope");
}

TEST_F(ScriptProgram, OfflineTheSliderWheelAndWindowButtonsTakeRealInput) {
    // A screen larger than the window, so that the maximised window shows its whole app bar.
    QFile screen(Path("screen.json"));
    ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
    screen.write(R"({"screens":[{"name":"big","x":0,"y":0,"width":1920,"height":1080}]})");
    screen.close();
    // With --model and no --simulate the console runs offline, so the app bar reports USB
    // Disconnected. Dragging the handle 400 px down goes past the slider's end.
    const Result run = Korvel({"--model", "R12"},
                              "expect-text labUsbCon USB Disconnected\n"
                              "# the slider's handle from the top (0dB) to below its end\n"
                              "drag sliSysVol 8 6 8 400\n"
                              "expect-text edtSysVol OFF\n"
                              "expect-selected optSysVol 1\n"
                              "click optSysVol\n"
                              "expect-text edtSysVol 0dB\n"
                              "expect-selected optSysVol 0\n"
                              "wheel sliSysVol -120\n"
                              "print edtSysVol\n"
                              "expect-focus edtSysVol\n"
                              "type edtSysVol off\n"
                              "key Enter\n"
                              "expect-text edtSysVol OFF\n"
                              "# restorebtn shows only while the window is maximised\n"
                              "click maxbtn\n"
                              "wait 100\n"
                              "click restorebtn\n"
                              "wait 100\n"
                              "click maxbtn\n",
                              "offscreen:configfile=" + Path("screen.json"));
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The wheel acts on the focused entry (the drag of the slider left the focus on edtSysVol),
    // whatever lies under the pointer: one notch is one step.
    EXPECT_EQ(run.out.toStdString(), "edtSysVol\t-1dB\n");
}

TEST_F(ScriptProgram, AFailingLineEndsTheRunWithStatus1NamingLineExpectedAndActual) {
    const struct {
        const char* script;
        const char* failure;
    } cases[] = {
        {"print edtSysVol\n"
         "expect-text edtSysVol -3dB\n"
         "print labMachineName\n",
         "line 2: expect-text edtSysVol: expected \"-3dB\", actual \"0dB\""},
        {"wait-sync\n",
         "line 1: wait-sync: expected \"every change written to the processor\", actual \"no "
         "processor connected\""},
        {"click closebtn\n"
         "click btnSetup\n",
         "actual \"not shown\""},
    };
    for (const auto& c : cases) {
        const Result run = Korvel({"--model", "R12"}, c.script);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_TRUE(run.err.contains(c.failure)) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("labMachineName")) << "no line runs after the failure";
    }
}

TEST_F(ScriptProgram, AScriptThatCannotRunBecauseAnotherConsoleRunsDoesNotPass) {
    // The lock file lies in this test's XDG_RUNTIME_DIR, where the console looks for its
    // single-instance lock. tryLock(0) takes it at once or fails without waiting.
    QLockFile running(Path("runtime/korvel.lock"));
    ASSERT_TRUE(running.tryLock(0));
    const Result run = Korvel({"--model", "R12"}, "print edtSysVol\n");
    // The refusal gives status 1, not the parse status 2, and standard output is empty because no
    // line ran.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains("The software is running!")) << run.err.toStdString();
}

TEST_F(ScriptProgram, AMalformedScriptEndsWithStatus2BeforeAnythingRuns) {
    const Result run = Korvel({"--model", "R12"}, "screenshot early.png\n\nclick\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("script.txt: line 3: expected click CONTROL"))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("early.png")));

    // A script file that does not exist also ends with status 2.
    const Result missing = Start(KORVEL_PROGRAM, {"--model", "R12", "--script", "absent.txt"});
    EXPECT_EQ(missing.status, 2);
    // Options for the simulator without --simulate are rejected as a usage error with status 2.
    const Result noSim = Korvel({"--model", "R12", "--sim-save", "saved"}, "wait 1\n");
    EXPECT_EQ(noSim.status, 2);
    EXPECT_TRUE(noSim.err.contains("--sim-save and --sim-faults need --simulate"))
        << noSim.err.toStdString();
}

}  // namespace
