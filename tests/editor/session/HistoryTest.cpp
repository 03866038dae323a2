#include "editor/session/SessionFixture.h"

#include "audio/session/AudioAnalysisPart.h"
#include "model/ProjectPackage.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

struct History : ::testing::Test {
    SessionRig rig;
    EditorSession& session = *rig;

    History() { session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4")); }

    void editInPoint(double seconds)
    {
        session.modifyProject([seconds](EditingProject& project) { project.inPoint = seconds; });
    }
};

TEST_F(History, UndoAndRedoStepThroughDocuments)
{
    session.undo();
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(session.project().inPoint, 0);

    editInPoint(1);
    editInPoint(2);
    rig.player->refreshes.clear();
    session.undo();
    EXPECT_EQ(session.project().inPoint, 1);
    EXPECT_TRUE(session.canUndo());
    EXPECT_TRUE(session.canRedo());
    EXPECT_EQ(rig.player->refreshes, QList<bool>{false});
    session.undo();
    EXPECT_EQ(session.project().inPoint, 0);
    EXPECT_FALSE(session.canUndo());
    session.redo();
    session.redo();
    EXPECT_EQ(session.project().inPoint, 2);
    EXPECT_FALSE(session.canRedo());
    EXPECT_EQ(session.undoStack().size() + session.redoStack().size(), 2);
}

TEST_F(History, UndoKeepsTheShownTab)
{
    editInPoint(1);
    session.setInspector(Inspector::cover);
    ASSERT_EQ(session.project().inspectorTool, QStringLiteral("Masken"));
    ASSERT_EQ(session.undoStack().size(), 1); // the tab is no undo step
    session.undo();
    EXPECT_EQ(session.project().inPoint, 0);
    EXPECT_EQ(session.project().inspectorTool, QStringLiteral("Masken"));
    EXPECT_EQ(session.inspector(), Inspector::cover);
}

TEST_F(History, RefusedWhileBusyOrPlacing)
{
    editInPoint(1);
    session.setBusy(true, QStringLiteral("Das Projekt wird geöffnet."));
    session.undo();
    EXPECT_EQ(session.project().inPoint, 1);
    session.setBusy(false, QString());
    session.setPlacement(Placement::coverKeyframe(Uuid::create(), 1));
    session.undo();
    EXPECT_EQ(session.project().inPoint, 1);
    session.setPlacement(std::nullopt);
    session.undo();
    EXPECT_EQ(session.project().inPoint, 0);
}

TEST_F(History, UndoToTheSavedDocumentIsClean)
{
    editInPoint(1);
    EXPECT_TRUE(session.dirty());
    session.undo();
    EXPECT_FALSE(session.dirty());
    session.redo();
    EXPECT_TRUE(session.dirty());
}

// A real package on disk that renames move, with a rename to undo.
struct RenamedPackage {
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Demo.btlive"));
    const QString earlier = dir.filePath(QStringLiteral("Earlier.btlive"));
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};

    RenamedPackage()
    {
        QDir().mkpath(package);
        QFile::copy(fixturePath(Fixture::rotated), ProjectPackage::recordingURLInPackage(package));
        ProjectMetadata::save(EditingProject(), ProjectPackage::recordingURLInPackage(package));
    }

    EditorSessionServices services()
    {
        EditorSessionServices made;
        made.settings = &settings;
        return made;
    }

    void open(EditorSession& session) const
    {
        session.setUrl(ProjectPackage::recordingURLInPackage(package));
        session.undoStack().append(PackageRename{earlier});
        session.updateUndoAvailability();
    }
};

TEST(HistoryRename, ARenameEntryMovesOnlyAfterTheRenameSucceeded)
{
    RenamedPackage files;
    const QString& package = files.package;
    const QString& earlier = files.earlier;
    ASSERT_TRUE(QFileInfo::exists(ProjectPackage::recordingURLInPackage(package)));
    SessionRig rig(files.services());
    EditorSession& session = *rig;
    files.open(session);

    // Something is in the way: the rename fails and the entry stays.
    ASSERT_TRUE(QDir().mkpath(earlier));
    session.undo();
    EXPECT_TRUE(spinUntil([&] { return !session.busy(); }));
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_TRUE(session.redoStack().isEmpty());
    EXPECT_TRUE(session.status().startsWith(QStringLiteral("Das Projekt konnte nicht umbenannt werden. ")));

    ASSERT_TRUE(QDir().rmdir(earlier));
    session.undo();
    // The rename may already be done when undo returns; the entry never goes before the folder has moved.
    if (session.undoStack().isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(package));
    }
    EXPECT_TRUE(spinUntil([&] { return !session.busy(); }));
    EXPECT_TRUE(session.undoStack().isEmpty());
    ASSERT_EQ(session.redoStack().size(), 1);
    EXPECT_EQ(std::get<PackageRename>(session.redoStack().first()).package, package);
    EXPECT_EQ(session.url(), ProjectPackage::recordingURLInPackage(earlier));
    EXPECT_TRUE(session.canRedo());
    EXPECT_FALSE(session.canUndo());
}

TEST(HistoryRename, TheStatusSaysHowTheMovedPreviewReloaded)
{
    const struct {
        const char* name;
        std::optional<QString> failure;
        std::optional<QString> musicWarning;
        QString status;
    } cases[] = {
        {"reloaded", std::nullopt, std::nullopt, QString()},
        {"reloaded without its music", std::nullopt, QStringLiteral("Musik fehlt."), QStringLiteral("Musik fehlt.")},
        {"not reloaded", QStringLiteral("Kaputt."), std::nullopt,
         QStringLiteral("Das Projekt wurde umbenannt. Die Vorschau konnte nicht neu geladen werden. Kaputt.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenamedPackage files;
        EditorSessionServices services = files.services();
        QStringList analysed;
        SessionRig rig(services);
        EditorSession& session = *rig;
        AudioAnalysisPart::install(session, {.readAudioOverview = [&](QString movie, double,
                                                                      std::stop_token) -> QCoro::Task<AudioOverview> {
            analysed.append(movie);
            co_return AudioOverview();
        }});
        files.open(session);
        session.setAudioTrackCount(1); // the analysis reads only movies with sound
        session.setStatus(QStringLiteral("Ein alter Hinweis."));
        rig.player->preview.item = std::make_shared<PlayerItem>(MediaAsset());
        rig.player->failure = c.failure;
        rig.player->musicWarning = c.musicWarning;

        session.undo();
        ASSERT_TRUE(spinUntil([&] { return !session.busy() && session.undoStack().isEmpty(); }));
        EXPECT_EQ(session.status(), c.status);
        EXPECT_EQ(session.url(), ProjectPackage::recordingURLInPackage(files.earlier));
        // A preview that could not follow the move shows nothing of the old folder.
        EXPECT_EQ(rig.player->preview.item == nullptr, c.failure.has_value());
        EXPECT_EQ(analysed, c.failure ? QStringList() : QStringList{ProjectPackage::recordingURLInPackage(files.earlier)});
    }
}

TEST(HistoryRename, TheMovedPreviewKeepsThePlayhead)
{
    RenamedPackage files;
    SessionRig rig(files.services());
    EditorSession& session = *rig;
    files.open(session);
    session.setDuration(12);
    session.setPosition(8.99);
    session.undo();
    ASSERT_TRUE(spinUntil([&] { return !session.busy() && session.undoStack().isEmpty(); }));
    ASSERT_EQ(rig.player->applies, 1);
    ASSERT_FALSE(rig.player->seeks.isEmpty());
    EXPECT_DOUBLE_EQ(rig.player->seeks.last(), 8.99);
}

} // namespace
} // namespace vido::test
