#include "model/ProjectPackage.h"
#include "store/EditorAutosave.h"
#include "store/FakeLibraryRecorder.h"
#include "store/ProjectLoad.h"
#include "store/ProjectRename.h"
#include "store/StoreFixtures.h"
#include "support/fs/FaultyFileSystem.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <semaphore>

namespace vido::test {
namespace {

// The editor session as both the autosave and the rename see it.
struct SavingSession final : AutosaveHost, RenameHost {
    EditingProject current;
    std::optional<QString> open;
    QString status;
    bool isBusy = false;
    QList<HistoryEntry> undo, redo;
    EditorAutosave* autosave = nullptr;

    const EditingProject& project() const override { return current; }
    std::optional<QString> url() const override { return open; }
    void setStatus(const QString& text) override { status = text; }
    void setUrl(const QString& movie) override { open = movie; }
    bool busy() const override { return isBusy; }
    void setBusy(bool value, const QString&) override { isBusy = value; }
    bool placing() const override { return false; }
    bool exporting() const override { return false; }
    bool analysing() const override { return false; }
    QCoro::Task<bool> saveAndWait(bool force) override { co_return co_await autosave->saveAndWait(force); }
    double position() const override { return 0; }
    void pause() override {}
    void addRecentProject(const QString&) override {}
    QList<HistoryEntry>& undoStack() override { return undo; }
    QList<HistoryEntry>& redoStack() override { return redo; }
    void updateUndoAvailability() override {}
    QCoro::Task<> reloadPreview(QString, double) override { co_return; }

    void edit(int n)
    {
        current = grownProject(n);
        autosave->noteProjectEdit();
    }
};

void waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// A save that starts for the old place while the folder moves must neither
// bring a folder back at the old path nor lose its edit, nor report a failure.
TEST(RenameDuringSave, SavesAreSerialisedWithTheMoveAndNoEditIsLost)
{
    TestPackage package;
    const QString target = package.dir.filePath("Kunde.btlive");
    SettingsStore settings{package.dir.filePath("settings.json")};
    FakeLibraryRecorder recorder;
    SavingSession session;
    session.open = ProjectPackage::recordingURLInPackage(package.path);
    EditorAutosave autosave{session};
    session.autosave = &autosave;

    // The move waits inside the package lock until the test lets it go.
    FaultyFileSystem moveFs;
    std::binary_semaphore moving{0}, release{0};
    moveFs.onCall([&](const QString& call) {
        if (call.startsWith("renameNoReplace")) {
            moving.release();
            release.acquire();
        }
    });

    session.edit(1); // saved by the rename before the move
    QCoro::Task<> rename =
        ProjectRename::renameProject(session, target, RenameHistory::edit, {&recorder, settings, moveFs});
    waitUntil([&] { return moving.try_acquire(); });
    ASSERT_TRUE(QFileInfo::exists(package.path));

    session.edit(2);
    ASSERT_TRUE(autosave.startSave(false).has_value());
    release.release();
    QCoro::waitFor(std::move(rename));
    waitUntil([&] { return !autosave.saving() && !autosave.dirty(); });

    EXPECT_FALSE(QFileInfo::exists(package.path));
    EXPECT_EQ(session.open, ProjectPackage::recordingURLInPackage(target));
    EXPECT_FALSE(autosave.dirty());
    EXPECT_FALSE(autosave.saveFailed());
    EXPECT_TRUE(session.status.isEmpty()) << session.status.toStdString();
    std::optional<SaveBaseline> baseline;
    EXPECT_EQ(ProjectMetadata::load(*session.open, baseline).clicks.size(), grownProject(2).clicks.size());
}

} // namespace
} // namespace vido::test
