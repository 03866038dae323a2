#include "recording/Relaunch.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace vido;

TEST(Relaunch, OnlyWhenReadyAndAccessCameAfterLaunch)
{
    struct Case {
        const char* name;
        RecorderPhase phase;
        bool needed;
        bool starts;
        QStringList log;
    };
    const Case cases[] = {
        {"granted after launch", RecorderPhase::ready, true, true, {"/bin/sh", "quit"}},
        {"while choosing", RecorderPhase::choosing, true, true, {}},
        {"while recording", RecorderPhase::recording, true, true, {}},
        {"access from the start", RecorderPhase::ready, false, true, {}},
        {"the script does not start", RecorderPhase::ready, true, false, {"/bin/sh", "status Bitte App neu starten."}},
    };
    for (const Case& c : cases) {
        QStringList log;
        Relaunch::Host host;
        host.phase = c.phase;
        host.needsRelaunchForKeyboard = c.needed;
        host.setStatus = [&](const QString& text) { log << "status " + text; };
        host.requestQuit = [&] { log << "quit"; };
        host.startDetached = [&](const QString& program, const QStringList& arguments) {
            log << program;
            EXPECT_EQ(arguments, Relaunch::arguments(77, "/usr/bin/brisktallow-vido"));
            return c.starts;
        };
        Relaunch::relaunchApplication(host, 77, "/usr/bin/brisktallow-vido");
        EXPECT_EQ(log, c.log) << c.name;
    }
}

TEST(Relaunch, ScriptStartsTheExecutableOnceTheOldProcessEnded)
{
    QTemporaryDir folder;
    const QString marker = folder.filePath("started");
    const QString executable = folder.filePath("app");
    QFile file(executable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);

    // The old application: lives half a second and is reaped at once (a
    // zombie would still answer kill -0).
    const pid_t old = fork();
    if (old == 0) {
        usleep(500000);
        _exit(0);
    }
    std::thread reaper([old] { waitpid(old, nullptr, 0); });
    QProcess script;
    script.start("/bin/sh", Relaunch::arguments(old, executable));
    ASSERT_TRUE(script.waitForStarted());
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker)); // still waiting
    EXPECT_TRUE(script.waitForFinished(5000));
    reaper.join();
    EXPECT_TRUE(QFile::exists(marker));
}
