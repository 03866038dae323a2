#include "platform/diagnostics/CrashSignals.h"
#include "platform/diagnostics/HangWatchdog.h"
#include "platform/diagnostics/PendingDiagnostics.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <sched.h>
#include <thread>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vido;

namespace {

constexpr char childMode[] = "VIDO_DIAGNOSTICS_CHILD";
constexpr char childFolder[] = "VIDO_DIAGNOSTICS_FOLDER";

[[gnu::noinline]] void writeThroughNull(volatile int* where) { *where = 1; }
[[gnu::noinline]] void throwUncaught() { throw std::runtime_error("unhandled"); }
// Jumps to an address where no code is, as a call through a dangling pointer
// does; the count after the call keeps it from becoming a plain jump.
void (*volatile badPointer)() = nullptr;
volatile int badCalls = 0;
[[gnu::noinline]] void callThroughBadPointer()
{
    badPointer();
    badCalls = badCalls + 1;
}

// Keeps the calling thread runnable for `span` while a busy thread on the
// same processor takes nearly all its time, as on a machine busy with other
// work: the thread's lowest policy lets it run only where nothing else would.
void runStarved(std::chrono::milliseconds span)
{
    cpu_set_t all, one;
    ::sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    ::sched_setaffinity(0, sizeof one, &one);
    std::atomic<bool> done{false};
    std::thread busy([&done, span] {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
        }
        done = true;
    });
    const sched_param none{};
    ::sched_setscheduler(0, SCHED_IDLE, &none);
    while (!done) {
    }
    busy.join();
    ::sched_setscheduler(0, SCHED_OTHER, &none);
    ::sched_setaffinity(0, sizeof all, &all);
}

// Runs this binary again as the child of one case; answers its exit.
QProcess::ExitStatus runChild(const char* mode, const QString& folder, int& exitCode)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childMode), QString::fromLatin1(mode));
    environment.insert(QString::fromLatin1(childFolder), folder);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DiagnosticsChild.Run")});
    EXPECT_TRUE(child.waitForFinished(120000)); // a busy machine slows the children that compute
    exitCode = child.exitCode();
    return child.exitStatus();
}

QJsonObject onlyPayload(const QString& folder, const char* kind)
{
    const QList<QByteArray> payloads = PendingDiagnostics::take(folder);
    EXPECT_EQ(payloads.size(), 1);
    if (payloads.isEmpty())
        return {};
    const QJsonArray entries = QJsonDocument::fromJson(payloads.first()).object().value(QLatin1String(kind)).toArray();
    EXPECT_EQ(entries.size(), 1) << payloads.first().constData();
    return entries.first().toObject();
}

} // namespace

// The body of every child: it does what its mode says, after installing.
TEST(DiagnosticsChild, Run)
{
    const QByteArray mode = qgetenv(childMode);
    if (mode.isEmpty())
        GTEST_SKIP() << "runs only as a child";
    const QString folder = qEnvironmentVariable(childFolder);
    CrashSignals::install(folder, "1.2.3");
    if (mode == "segv")
        writeThroughNull(nullptr);
    else if (mode == "bad call") {
        badPointer = reinterpret_cast<void (*)()>(std::uintptr_t(0x10));
        callThroughBadPointer();
    } else if (mode == "abort")
        std::abort();
    else if (mode == "throw")
        []() noexcept { throwUncaught(); }(); // past the test framework's own catch
    else if (mode == "hang") {
        HangWatchdog watchdog(folder, "1.2.3");
        QTimer::singleShot(600, [] { QThread::sleep(3); });
        QTimer::singleShot(4200, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    } else if (mode == "computing") {
        HangWatchdog watchdog(folder, "1.2.3");
        // 3 s of its own processor time, however long a busy machine makes that.
        QTimer::singleShot(600, [] {
            const auto used = [] {
                timespec now{};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
                return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
            };
            const double end = used() + 3;
            while (used() < end) {
            }
        });
        QTimer::singleShot(700, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    } else if (mode == "display late") {
        // Waiting 3 s in a call while the display leaves every question unanswered.
        HangWatchdog watchdog(folder, "1.2.3", [] { return false; });
        QTimer::singleShot(600, [] { QThread::sleep(3); });
        QTimer::singleShot(700, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    } else if (mode == "starved") {
        HangWatchdog watchdog(folder, "1.2.3");
        QTimer::singleShot(600, [] { runStarved(std::chrono::seconds(4)); });
        QTimer::singleShot(700, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

TEST(Diagnostics, FatalSignalsLeaveACrashWithFrames)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "The address sanitizer handles fatal signals itself.";
#endif
    struct Case {
        const char* mode;
        int signal;
        const char* namedFunction; // a frame names it
    };
    for (const Case& c : {Case{"segv", SIGSEGV, "writeThroughNull"}, Case{"bad call", SIGSEGV, "callThroughBadPointer"},
                          Case{"abort", SIGABRT, "DiagnosticsChild_Run_Test::TestBody"},
                          Case{"throw", SIGABRT, "throwUncaught"}}) {
        SCOPED_TRACE(c.mode);
        QTemporaryDir folder;
        int exitCode = 0;
        // The child still dies of its signal: the handler raises it again.
        EXPECT_EQ(runChild(c.mode, folder.path(), exitCode), QProcess::CrashExit);
        const QJsonObject crash = onlyPayload(folder.path(), "crashDiagnostics");
        EXPECT_EQ(crash.value(QLatin1String("signal")).toInt(), c.signal);
        EXPECT_EQ(crash.value(QLatin1String("version")).toString(), QStringLiteral("1.2.3"));
        EXPECT_FALSE(crash.value(QLatin1String("buildId")).toString().isEmpty());
        const QJsonArray frames = crash.value(QLatin1String("frames")).toArray();
        EXPECT_GE(frames.size(), 2);
        EXPECT_TRUE(QJsonDocument(frames).toJson().contains(c.namedFunction)) << QJsonDocument(frames).toJson().constData();
        EXPECT_TRUE(PendingDiagnostics::take(folder.path()).isEmpty()) << "taken files are removed";
    }
}

// A main thread asleep in a call or computing for 3 s is a hang.
TEST(Diagnostics, ABlockedMainThreadLeavesAHang)
{
    for (const char* mode : {"hang", "computing"}) {
        SCOPED_TRACE(mode);
        QTemporaryDir folder;
        int exitCode = -1;
        ASSERT_EQ(runChild(mode, folder.path(), exitCode), QProcess::NormalExit);
        EXPECT_EQ(exitCode, 0);
        const QJsonObject hang = onlyPayload(folder.path(), "hangDiagnostics");
        EXPECT_GE(hang.value(QLatin1String("hangDuration")).toDouble(), 2.0);
        const QJsonArray frames = hang.value(QLatin1String("frames")).toArray();
        ASSERT_FALSE(frames.isEmpty());
        // The main thread's own stack, inside the event loop.
        EXPECT_TRUE(QJsonDocument(frames).toJson().contains("QCoreApplication"))
            << QJsonDocument(frames).toJson().constData();
    }
}

// A main thread held back 4 s by a busy processor, or waiting on a display
// that answers nobody, answers at once when it can: no hang to report.
TEST(Diagnostics, AMainThreadHeldBackByTheMachineLeavesNoHang)
{
    for (const char* mode : {"starved", "display late"}) {
        SCOPED_TRACE(mode);
        QTemporaryDir folder;
        int exitCode = -1;
        ASSERT_EQ(runChild(mode, folder.path(), exitCode), QProcess::NormalExit);
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(PendingDiagnostics::take(folder.path()).isEmpty());
    }
}

TEST(Diagnostics, OnlyTheSameBuildNamesTheExecutablesFrames)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray layout = maps.readAll();
    const QByteArray frame = "0x" + QByteArray::number(quintptr(&writeThroughNull), 16);
    struct Case {
        const char* name;
        QByteArray buildId;
        bool named;
    };
    for (const Case& c : {Case{"same build", CrashSignals::buildId(), true}, Case{"another build", "00ff", false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QFile pending(folder.filePath(QStringLiteral("1-1.crash")));
        ASSERT_TRUE(pending.open(QIODevice::WriteOnly));
        pending.write("version 1.2.3\nbuildId " + c.buildId + "\nexecutable "
                      + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\nsignal 11\nmaps\n" + layout
                      + "frames\n" + frame + '\n');
        pending.close();
        const QString named = onlyPayload(folder.path(), "crashDiagnostics").value(QLatin1String("frames")).toArray()
                                  .first().toString();
        EXPECT_EQ(named.contains(QLatin1String("writeThroughNull")), c.named) << named.toStdString();
        EXPECT_TRUE(named.contains(QCoreApplication::applicationName() + QStringLiteral("+0x"))) << named.toStdString();
    }
}

TEST(Diagnostics, AnEmptyOrMissingFolderHasNothingPending)
{
    QTemporaryDir folder;
    EXPECT_TRUE(PendingDiagnostics::take(folder.path()).isEmpty());
    EXPECT_TRUE(PendingDiagnostics::take(folder.filePath(QStringLiteral("missing"))).isEmpty());
}
