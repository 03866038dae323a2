#include "composition/MovieExport.h"
#include "platform/fs/HeldFolder.h"
#include "platform/fs/RuntimeFolder.h"
#include "support/media/MediaFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::EditorVideo;

namespace {

constexpr char childDestination[] = "VIDO_EXPORT_CHILD_DESTINATION";

// An export with click sounds, so it has a work folder and a temporary sound file.
MovieExportJob exportWithClicks(const QString& destination)
{
    MovieExportJob r;
    r.asset = {media::FFmpegProber().probe(test::fixturePath(test::Fixture::barcode60)), nullptr};
    r.range = MediaTimeRange::fromSeconds(0, 5);
    r.destination = destination;
    r.settings.format = VideoExportSettings::Format::proRes422;
    r.settings.fps = 30;
    r.settings.shortEdge = 360;
    PointerStyle style;
    style.clickSound = PointerStyle::ClickSound::tap;
    r.project.pointerStyle = style;
    r.project.clicks = {{1.0, 0.5, 0.5, std::nullopt}, {3.0, 0.5, 0.5, std::nullopt}};
    return r;
}

// Runs the export in a child with its own runtime folder and kills it
// (SIGKILL) half way.
void killExportHalfWay(const QString& destination, const QString& runtime)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childDestination, destination);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ExportLeftoversChild.Run"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    while (!output.contains("half") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(30000))
            output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("half")) << output.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
}

} // namespace

// The body of the child: an export that tells when it is half done.
TEST(ExportLeftoversChild, Run)
{
    const QString destination = qEnvironmentVariable(childDestination);
    if (destination.isEmpty())
        GTEST_SKIP() << "runs only as a child";
    exportMovie(exportWithClicks(destination), [](ExportProgress p) {
        if (p.fraction >= 0.5) {
            std::printf("half\n");
            std::fflush(stdout);
            QThread::sleep(30); // killed meanwhile
        }
    });
}

TEST(ExportLeftovers, KilledExportIsClearedAtLaunchAndByTheNextExport)
{
    test::fixturePath(test::Fixture::barcode60);
    const QString folder = test::freshScratchFolder("killed");
    const QString runtime = test::freshScratchFolder("killed-runtime");
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A hidden folder of another kind of job, without the mark of a held one.
    const QString unmarked = folder + "/.BRISKTALLOW-UNMARKED";
    QDir().mkpath(unmarked);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    const QString app = RuntimeFolder::path();

    killExportHalfWay(folder + "/film.mov", runtime);
    QStringList left = test::folderEntries(folder);
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    const QString work = folder + "/" + left.filter(QRegularExpression("^\\.BRISKTALLOW-[0-9A-F-]{36}$")).value(0);
    EXPECT_TRUE(QFile::exists(work + "/movie.mov"));
    const QStringList processes = test::folderEntries(app);
    ASSERT_EQ(processes.size(), 1);
    EXPECT_EQ(test::folderEntries(app + "/" + processes[0]).filter(QRegularExpression("^clicks-.*\\.caf$")).size(), 1);

    // At launch: the dead export's work folder and temporary files go.
    RuntimeFolder::removeLeftovers();
    EXPECT_EQ(test::folderEntries(folder), QStringList({".BRISKTALLOW-UNMARKED"}));
    EXPECT_TRUE(test::folderEntries(app).isEmpty());

    // The next export into the folder clears what a killed one left there,
    // while its own work folder survives the same clean-up.
    killExportHalfWay(folder + "/film.mov", runtime);
    ASSERT_EQ(test::folderEntries(folder).size(), 2);
    QStringList during;
    MovieExportJob next = exportWithClicks(folder + "/film-2.mov");
    next.range = MediaTimeRange::fromSeconds(0, 1);
    exportMovie(next, [&](ExportProgress p) {
        if (!during.isEmpty() || p.fraction < 0.5)
            return;
        HeldFolder::removeLeftOvers(folder, ".BRISKTALLOW-");
        RuntimeFolder::removeLeftovers();
        during = test::folderEntries(folder);
    });
    EXPECT_EQ(during.size(), 2) << during.join(' ').toStdString();
    EXPECT_TRUE(during.contains(".BRISKTALLOW-UNMARKED"));
    EXPECT_EQ(test::folderEntries(folder), QStringList({".BRISKTALLOW-UNMARKED", "film-2.mov"}));
    qunsetenv("XDG_RUNTIME_DIR");
}
