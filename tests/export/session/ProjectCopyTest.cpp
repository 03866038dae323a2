#include "editor/session/SessionFixture.h"

#include "app/shell/core/Termination.h"
#include "app/wiring/ShellEditorAdapter.h"
#include "export/session/ExportPart.h"
#include "model/ProjectPackage.h"
#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "support/fs/FaultyFileSystem.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFuture>
#include <QSemaphore>
#include <QTest>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

struct NothingElseRuns final : ShellExportQueue, ShellRecorder {
    QList<ExportEntryState> entries() const override { return {}; }
    int activeCount() const override { return 0; }
    void cancel(const Uuid&) override {}
    RecorderActivity activity() const override { return RecorderActivity::idle; }
    QString status() const override { return {}; }
    bool takeSaveFailed() const override { return false; }
    void cancelCountdown() override {}
    QCoro::Task<> stopRecording() override { co_return; }
};

struct RecordingAlerts final : AlertPresenter {
    QList<Alert> shown;
    QCoro::Task<int> ask(Alert alert) override
    {
        shown.append(alert);
        co_return firstButtonResponse;
    }
};

// An open package whose copies go where the test's save panel says.
struct ProjectCopy : ::testing::Test {
    QTemporaryDir dir;
    QString package = dir.filePath(QStringLiteral("Demo.btlive"));
    std::optional<QString> destination;
    QList<std::pair<QString, QString>> panels; // folder and proposed name
    bool dirtyAtPanel = false;
    FaultyFileSystem fs; // only passes the calls on, unless a test hooks them
    std::unique_ptr<SessionRig> rig;

    explicit ProjectCopy(std::optional<EditorAutosave::Writer> writer = {})
    {
        EXPECT_TRUE(QDir().mkpath(package));
        EXPECT_TRUE(QFile::copy(fixturePath(Fixture::rotated), ProjectPackage::recordingURLInPackage(package)));
        ProjectMetadata::save(EditingProject(), ProjectPackage::recordingURLInPackage(package));

        EditorSessionServices services;
        services.fs = &fs;
        if (writer)
            services.writer = *writer;
        services.savePanel = [this](QString folder, QString name) -> QCoro::Task<std::optional<QString>> {
            panels.append({folder, name});
            dirtyAtPanel = session().dirty();
            const std::optional<QString> answer = destination; // GCC 12 moves from a co_returned member
            co_return answer;
        };
        rig = std::make_unique<SessionRig>(services);
        QCoro::waitFor(session().open(package));
    }

    EditorSession& session() { return **rig; }
    ExportPart& exports() { return SessionFacet(session()).part<ExportPart>(); }
    void copy() { QCoro::waitFor(exports().saveProjectCopy()); }
};

TEST_F(ProjectCopy, CopiesTheSavedPackageAndReportsIt)
{
    session().modifyProject([](EditingProject& p) { p.inPoint = 0.5; });
    destination = dir.filePath(QStringLiteral("Demo-Kopie.btlive"));
    copy();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(QDir(panels[0].first), QDir(dir.path()));
    EXPECT_EQ(panels[0].second, QStringLiteral("Demo-Kopie.btlive"));
    EXPECT_FALSE(dirtyAtPanel); // saved before the panel
    EXPECT_EQ(session().status(), QStringLiteral("Projektkopie gespeichert."));
    EXPECT_FALSE(session().busy());
    EXPECT_TRUE(session().busyActivity().isEmpty());
    EXPECT_TRUE(QFile::exists(ProjectPackage::recordingURLInPackage(*destination)));
    std::optional<SaveBaseline> baseline;
    EXPECT_EQ(ProjectMetadata::load(ProjectPackage::recordingURLInPackage(*destination), baseline).inPoint, 0.5);
    EXPECT_EQ(session().url(), ProjectPackage::recordingURLInPackage(package));
}

TEST_F(ProjectCopy, IntoItselfFails)
{
    destination = package + QStringLiteral("/Innen.btlive");
    copy();
    EXPECT_TRUE(session().status().startsWith(QStringLiteral("Projektkopie konnte nicht gespeichert werden. ")))
        << session().status().toStdString();
    EXPECT_GT(session().status().size(), 50);
    EXPECT_FALSE(session().busy());
    EXPECT_TRUE(session().busyActivity().isEmpty());
}

TEST_F(ProjectCopy, ACancelledPanelOrALooseMovieEndSilently)
{
    session().setStatus(QStringLiteral("vorher"));
    copy(); // the panel answers nothing
    EXPECT_EQ(panels.size(), 1);
    const QString loose = dir.filePath(QStringLiteral("Lose.mp4"));
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::rotated), loose));
    QCoro::waitFor(session().open(loose));
    session().setStatus(QStringLiteral("vorher"));
    destination = dir.filePath(QStringLiteral("X.btlive"));
    copy();
    EXPECT_EQ(panels.size(), 1);
    EXPECT_EQ(session().status(), QStringLiteral("vorher"));
}

TEST_F(ProjectCopy, AQuitDuringTheCopyIsRefusedWithItsActivity)
{
    destination = dir.filePath(QStringLiteral("Demo-Kopie.btlive"));
    // The copy's thread holds at its first call until the quit has been
    // answered; on a busy machine a save may still come before the copy.
    QSemaphore released;
    fs.onCall([&](const QString& entry) {
        if (entry.contains(QStringLiteral("Demo-Kopie")))
            released.tryAcquire(1, 30000);
    });
    auto copying = exports().saveProjectCopy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().busy(); }, 30000));
    EXPECT_EQ(session().busyActivity(), QStringLiteral("Die Projektkopie wird erstellt."));

    NothingElseRuns others;
    RecordingAlerts alerts;
    ShellEditorAdapter shellEditor(session());
    Termination quit({&shellEditor, &others, &others}, alerts);
    EXPECT_FALSE(QCoro::waitFor(quit.run()));
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].informativeText, QStringLiteral("Die Projektkopie wird erstellt."));
    released.release(1000);
    QCoro::waitFor(std::move(copying));
    EXPECT_FALSE(session().busy());
    EXPECT_EQ(session().status(), QStringLiteral("Projektkopie gespeichert."));
}

struct ProjectCopyWithFailingSave : ProjectCopy {
    ProjectCopyWithFailingSave()
        : ProjectCopy([](EditingProject, QString, std::optional<SaveBaseline>) {
            return QtFuture::makeReadyFuture(EditorAutosave::SaveResult{false, {}, QStringLiteral("Kein Platz.")});
        })
    {
    }
};

TEST_F(ProjectCopyWithFailingSave, AFailedSaveShowsNoPanel)
{
    session().modifyProject([](EditingProject& p) { p.inPoint = 0.5; });
    destination = dir.filePath(QStringLiteral("Demo-Kopie.btlive"));
    copy();
    EXPECT_TRUE(panels.isEmpty());
    EXPECT_FALSE(QFile::exists(*destination));
    EXPECT_FALSE(session().busy());
}

} // namespace
} // namespace vido::test
