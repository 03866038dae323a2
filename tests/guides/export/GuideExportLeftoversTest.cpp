#include "guides/export/GuideExportFixture.h"
#include "platform/fs/RuntimeFolder.h"

#include <QCoreApplication>
#include <QThread>
#include <csignal>
#include <cstdio>

using namespace vido;
using namespace vido::test::guide;

namespace {

constexpr char childFolder[] = "VIDO_GUIDE_CHILD_FOLDER";
// "pictures": killed while the step pictures are made; "writing": while the
// finished guide is put in place.
constexpr char childMoment[] = "VIDO_GUIDE_CHILD_MOMENT";

// Runs a PDF export in a child with its own runtime folder and kills it
// (SIGKILL) at `moment`.
void killExportAt(const char* moment, const QString& folder, const QString& runtime)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childFolder, folder);
    environment.insert(childMoment, QString::fromLatin1(moment));
    environment.insert("XDG_RUNTIME_DIR", runtime);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=GuideExportLeftoversChild.Run"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    while (!output.contains("halted") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(30000))
            output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("halted")) << output.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
}

} // namespace

// The body of the child: an export that halts at the moment asked for.
TEST(GuideExportLeftoversChild, Run)
{
    const QString folder = qEnvironmentVariable(childFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a child";
    const auto halt = [] {
        std::printf("halted\n");
        std::fflush(stdout);
        QThread::sleep(30); // killed meanwhile
    };
    const QString destination = folder + "/Anleitung.pdf";
    StillGrabber grabber;
    test::FaultyFileSystem fs;
    int pictures = 0;
    if (qEnvironmentVariable(childMoment) == "pictures")
        grabber.onImage = [&] {
            if (++pictures == 3)
                halt();
        };
    else
        fs.onCall([&](const QString& entry) {
            if (entry.startsWith("rename") && entry.endsWith(destination))
                halt();
        });
    GuideExport::run(GuideFormat::pdf, sixSteps(), EditingProject(), QString(), destination, fs, grabber);
}

TEST(GuideExportLeftovers, AKilledExportLeavesNothingAfterTheNextLaunchOrExport)
{
    const QString folder = test::freshScratchFolder("guide-killed");
    const QString runtime = test::freshScratchFolder("guide-killed-runtime");
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    const QString app = RuntimeFolder::path();

    // Killed while the pictures are made: nothing where the user looks.
    killExportAt("pictures", folder, runtime);
    EXPECT_TRUE(test::folderEntries(folder).isEmpty());
    QStringList processes = test::folderEntries(app);
    ASSERT_EQ(processes.size(), 1);
    const QStringList made = test::folderEntries(app + "/" + processes[0]).filter("guide-");
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(test::folderEntries(app + "/" + processes[0] + "/" + made[0]).filter(".png").size(), 2);

    // Killed while the guide is put in place: only its hidden work folder.
    killExportAt("writing", folder, runtime);
    EXPECT_EQ(workFolders(folder).size(), 1);
    EXPECT_EQ(test::folderEntries(folder).size(), 1);

    // At launch both go.
    RuntimeFolder::removeLeftovers();
    EXPECT_TRUE(test::folderEntries(folder).isEmpty());
    EXPECT_TRUE(test::folderEntries(app).isEmpty());

    // The next export into the folder clears what a killed one left there.
    killExportAt("writing", folder, runtime);
    const StillGrabber grabber;
    GuideExport::run(GuideFormat::pdf, sixSteps(), EditingProject(), QString(), folder + "/Zweite.pdf",
                     FileSystem::real(), grabber);
    EXPECT_EQ(test::folderEntries(folder), QStringList({"Zweite.pdf"}));
    qunsetenv("XDG_RUNTIME_DIR");
}
