// The programs as a user starts them: a second console brings the running one's window to the
// front and ends with 0; what the console and the command-line tool keep for the user lands in
// the XDG config and data folders and nowhere else.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <random>

namespace {

constexpr int kRunTimeoutMs = 120000;

class UserFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* sub : {"home", "config", "data", "cache", "work"})
            QDir(dir.path()).mkpath(sub);
        QDir(dir.path()).mkpath("runtime");
        QFile::setPermissions(Path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QProcessEnvironment Env() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", Path("home"));
        env.insert("XDG_CONFIG_HOME", Path("config"));
        env.insert("XDG_DATA_HOME", Path("data"));
        env.insert("XDG_CACHE_HOME", Path("cache"));
        env.insert("XDG_RUNTIME_DIR", Path("runtime"));
        return env;
    }

    void Prepare(QProcess& p) const {
        p.setProcessEnvironment(Env());
        p.setWorkingDirectory(Path("work"));
    }

    // Runs a program to its end; its exit status, and stderr in err.
    int Run(const QString& program, const QStringList& args, QString* err = nullptr) {
        QProcess p;
        Prepare(p);
        p.start(program, args);
        if (!p.waitForFinished(kRunTimeoutMs)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << program.toStdString() << " did not end";
            return -1;
        }
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Every file below folder, relative to the temporary folder.
    QStringList FilesBelow(const QString& folder) const {
        QStringList files;
        QDirIterator it(Path(folder), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(dir.path()).relativeFilePath(it.next());
        return files;
    }

    QTemporaryDir dir;
};

TEST_F(UserFilesTest, ASecondStartBringsTheRunningWindowToTheFrontAndEnds) {
    // The running console: a script that says when its window is up, then keeps it open.
    WriteFile("work/hold.txt", "print labMachineName\nwait 60000\n");
    QProcess running;
    Prepare(running);
    running.start(KORVEL_PROGRAM, {"--model", "R12", "--lang", "en", "--script", "hold.txt"});
    ASSERT_TRUE(running.waitForStarted());
    QByteArray said;
    while (!said.contains("labMachineName") && running.waitForReadyRead(kRunTimeoutMs))
        said += running.readAllStandardOutput();
    ASSERT_TRUE(said.contains("labMachineName")) << "the console did not come up";

    QString err;
    EXPECT_EQ(Run(KORVEL_PROGRAM, {}, &err), 0);
    EXPECT_FALSE(err.contains("The software is running!")) << err.toStdString();
    // A run asked for a result (here a picture) has none to give, as before.
    EXPECT_EQ(Run(KORVEL_PROGRAM, {"--screenshot", Path("work/shot.png")}, &err), 1);
    EXPECT_TRUE(err.contains("The software is running!")) << err.toStdString();
    EXPECT_EQ(running.state(), QProcess::Running) << "the running console ended";

    running.terminate();
    ASSERT_TRUE(running.waitForFinished(10000));
    // Once it is gone, a start is the running console again.
    QProcess next;
    Prepare(next);
    next.start(KORVEL_PROGRAM, {"--model", "R12"});
    ASSERT_TRUE(next.waitForStarted());
    EXPECT_FALSE(next.waitForFinished(1500)) << "a start after the first ended was refused";
    next.kill();
    next.waitForFinished();
}

TEST_F(UserFilesTest, SettingsGoToTheConfigFolderAndBackupsToTheDataFolderOnly) {
    // The console: a language chosen in the setup window, a preset file saved (its folder is
    // remembered).
    QDir(dir.path()).mkpath("work/presets");
    WriteFile("work/script.txt",
              "click btnSetup\n"
              "select comLan 3\n"
              "click closebtn\n"
              "click btnFileSet\n"
              "answer text " +
                  Path("work/presets/night.txt").toUtf8() +
                  "\n"
                  "click btnSavePc\n");
    QString err;
    ASSERT_EQ(
        Run(KORVEL_PROGRAM, {"--model", "R12", "--lang", "en", "--script", "script.txt"}, &err), 0)
        << err.toStdString();
    EXPECT_TRUE(QFile::exists(Path("work/presets/night.txt"))) << "no preset file was saved";

    // The command-line tool: a firmware update backs up the presets first.
    std::mt19937 random(7);
    QByteArray image(64 * 1024, 0);
    unsigned sum = 0;
    for (char& b : image) {
        b = static_cast<char>(random() & 0xFF);
        sum += static_cast<unsigned char>(b);
    }
    image.append(static_cast<char>(sum & 0xFF));
    WriteFile("work/system_RA7.img", image);
    ASSERT_EQ(Run(KORVELCTL_PROGRAM, {"--device", "sim:R12", "firmware", "system_RA7.img"}, &err),
              0)
        << err.toStdString();

    const QStringList config = FilesBelow("config");
    EXPECT_TRUE(config.contains("config/korvel/DspLanguage.ini")) << config.join(' ').toStdString();
    EXPECT_TRUE(config.contains("config/korvel/korvel.conf")) << config.join(' ').toStdString();
    for (const QString& file : config)
        EXPECT_TRUE(file.startsWith("config/korvel/")) << file.toStdString();
    const QStringList data = FilesBelow("data");
    ASSERT_EQ(data.size(), 1) << data.join(' ').toStdString();
    EXPECT_TRUE(data.first().startsWith("data/korvel/backups/R12_")) << data.first().toStdString();
    EXPECT_TRUE(FilesBelow("home").isEmpty()) << FilesBelow("home").join(' ').toStdString();
    QFile conf(Path("config/korvel/korvel.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(conf.readAll().contains("lastFolder")) << "the last preset folder is not kept";
}

}  // namespace
