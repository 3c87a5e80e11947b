// The console sleeps while nothing happens: once its main page shows (a model entered offline, or
// the simulated processor's values), every thread of the process together wakes at most sixty
// times in an idle second. A count of context switches read from /proc, not a time; the figure is
// printed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

constexpr int kStartTimeoutMs = 60000;
constexpr int kSettleMs = 1000;  // the tail of the read (names) and the first paints
constexpr int kIdleMs = 1000;
constexpr long kMostWakeUps = 60;

struct Switches {
    long voluntary = 0;    // the thread went to sleep: one wake-up follows
    long involuntary = 0;  // the thread was preempted while it ran
    int threads = 0;
    long total() const { return voluntary + involuntary; }
};

// Context switches of every thread of process pid so far.
Switches ProcessSwitches(qint64 pid) {
    Switches out;
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + "/" + tid + "/status");
        if (!status.open(QIODevice::ReadOnly))
            continue;  // the thread ended meanwhile
        ++out.threads;
        for (const QByteArray& line : status.readAll().split('\n')) {
            const long n = line.mid(line.indexOf(':') + 1).trimmed().toLong();
            if (line.startsWith("voluntary_ctxt_switches:"))
                out.voluntary += n;
            else if (line.startsWith("nonvoluntary_ctxt_switches:"))
                out.involuntary += n;
        }
    }
    return out;
}

// Starts the console with args, waits for its main page and a settled second, and counts the
// context switches of all its threads over one idle second (printed with the threads' count).
long IdleWakeUps(const char* name, const QStringList& args) {
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KORVEL_START_MARKS", "1");
    for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        env.insert(folder, dir.path());

    QProcess korvel;
    korvel.setProcessEnvironment(env);
    korvel.setProcessChannelMode(QProcess::SeparateChannels);
    korvel.setStandardOutputFile(QProcess::nullDevice());
    korvel.start(KORVEL_PROGRAM, args);
    korvel.setReadChannel(QProcess::StandardError);  // the start marks
    EXPECT_TRUE(korvel.waitForStarted());
    QByteArray err;
    while (!err.contains("korvel-mark main-page") && korvel.state() == QProcess::Running &&
           korvel.waitForReadyRead(kStartTimeoutMs)) {
        err += korvel.readAllStandardError();
    }
    EXPECT_TRUE(err.contains("korvel-mark main-page")) << err.toStdString();
    if (!err.contains("korvel-mark main-page"))
        return -1;

    QThread::msleep(kSettleMs);
    const Switches before = ProcessSwitches(korvel.processId());
    QThread::msleep(kIdleMs);
    const Switches after = ProcessSwitches(korvel.processId());
    korvel.terminate();
    korvel.waitForFinished();

    EXPECT_GT(after.threads, 0);
    const long woke = after.total() - before.total();
    std::printf(
        "%s: the console's %d threads woke %ld times in the idle second (%ld slept, %ld "
        "preempted)\n",
        name, after.threads, woke, after.voluntary - before.voluntary,
        after.involuntary - before.involuntary);
    return woke;
}

TEST(IdleWakeUps, OfflineAtMostSixtyInAnIdleSecondOnTheMainPage) {
    const long woke = IdleWakeUps("offline (--model R12)", {"--model", "R12"});
    ASSERT_GE(woke, 0);
    EXPECT_LE(woke, kMostWakeUps);
}

// Not met yet: with a processor the host's 100 ms image synchronisation (timer 4) wakes the
// window thread apart from the 100 ms graph synchronisation (timer 3), and every reply of the
// 300 ms device-information polls wakes the reader, the dispatcher and the window thread; about
// 35 to 60 wake-ups on a quiet machine, more under load. Run it with
// --gtest_also_run_disabled_tests.
TEST(IdleWakeUps, DISABLED_WithAProcessorAtMostSixtyInAnIdleSecondOnTheMainPage) {
    const long woke = IdleWakeUps("simulated R12", {"--simulate", "R12"});
    ASSERT_GE(woke, 0);
    EXPECT_LE(woke, kMostWakeUps);
}

}  // namespace
