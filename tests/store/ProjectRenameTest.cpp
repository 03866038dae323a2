#include "store/ProjectRename.h"

#include "model/ProjectPackage.h"
#include "store/FakeLibraryRecorder.h"
#include "store/LibraryNotifications.h"
#include "store/StoreFixtures.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

struct RenamingSession final : RenameHost {
    std::optional<QString> open;
    QString status;
    bool isBusy = false, isPlacing = false, isExporting = false, isAnalysing = false;
    bool saves = true;
    QStringList recents;
    QList<HistoryEntry> undo, redo;
    QStringList previews;

    std::optional<QString> url() const override { return open; }
    void setUrl(const QString& movie) override { open = movie; }
    void setStatus(const QString& text) override { status = text; }
    bool busy() const override { return isBusy; }
    void setBusy(bool value, const QString&) override { isBusy = value; }
    bool placing() const override { return isPlacing; }
    bool exporting() const override { return isExporting; }
    bool analysing() const override { return isAnalysing; }
    QCoro::Task<bool> saveAndWait(bool) override { co_return saves; }
    double position() const override { return 1.5; }
    void pause() override {}
    void addRecentProject(const QString& movie) override { recents.append(movie); }
    QList<HistoryEntry>& undoStack() override { return undo; }
    QList<HistoryEntry>& redoStack() override { return redo; }
    void updateUndoAvailability() override {}
    QCoro::Task<> reloadPreview(QString movie, double) override
    {
        previews.append(movie);
        co_return;
    }
};

struct Renaming {
    TestPackage package; // ".../Demo.btlive"
    QString folder = package.dir.path();
    SettingsStore settings{package.dir.filePath("settings.json")};
    FakeLibraryRecorder recorder;
    RenamingSession session;
    ProjectRename::Followers followers{&recorder, settings};

    QString pkg(const char* name) const { return folder + "/" + name + ".btlive"; }
    QString movie(const char* name) const { return ProjectPackage::recordingURLInPackage(pkg(name)); }

    Renaming() { session.open = movie("Demo"); }
    void rename(const QString& target, RenameHistory reason)
    {
        QCoro::waitFor(ProjectRename::renameProject(session, target, reason, followers));
    }
};

struct RenameTest : Renaming, ::testing::Test {};

TEST_F(RenameTest, RenameUndoAndRedoMoveTheFolderAndEverythingThatPointsAtIt)
{
    recorder.last = movie("Demo");
    settings.setStringList("favoriteRecordings", {movie("Demo")});
    int moved = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&LibraryNotifications::shared(), &LibraryNotifications::recordingMoved, [&] { ++moved; });
    session.redo = {PackageRename{pkg("Alt")}};

    QCoro::waitFor(ProjectRename::applyProjectName(session, "  Kunde A.BTLIVE ", followers));
    EXPECT_TRUE(QFileInfo(pkg("Kunde A")).isDir());
    EXPECT_FALSE(QFileInfo::exists(pkg("Demo")));
    EXPECT_EQ(session.open, movie("Kunde A"));
    EXPECT_EQ(session.recents, QStringList{movie("Kunde A")});
    EXPECT_EQ(session.previews, QStringList{movie("Kunde A")});
    EXPECT_EQ(recorder.last, movie("Kunde A"));
    EXPECT_EQ(settings.stringListValue("favoriteRecordings"), QStringList{movie("Kunde A")});
    EXPECT_EQ(session.undo, QList<HistoryEntry>{PackageRename{pkg("Demo")}});
    EXPECT_TRUE(session.redo.isEmpty());
    EXPECT_FALSE(session.isBusy);

    rename(pkg("Demo"), RenameHistory::undo);
    EXPECT_TRUE(QFileInfo(pkg("Demo")).isDir());
    EXPECT_TRUE(session.undo.isEmpty());
    EXPECT_EQ(session.redo, QList<HistoryEntry>{PackageRename{pkg("Kunde A")}});

    rename(pkg("Kunde A"), RenameHistory::redo);
    EXPECT_TRUE(QFileInfo(pkg("Kunde A")).isDir());
    EXPECT_EQ(session.undo, QList<HistoryEntry>{PackageRename{pkg("Demo")}});
    EXPECT_TRUE(session.redo.isEmpty());
    EXPECT_EQ(moved, 3);
    QObject::disconnect(counting);
}

TEST_F(RenameTest, TheHistoryKeepsEightyEntries)
{
    for (int i = 0; i < ProjectRename::historyLimit; ++i)
        session.undo.append(grownProject(i % 3));
    rename(pkg("Neu"), RenameHistory::edit);
    ASSERT_EQ(session.undo.size(), ProjectRename::historyLimit);
    EXPECT_EQ(session.undo.first(), HistoryEntry(grownProject(1)));
    EXPECT_EQ(session.undo.last(), HistoryEntry(PackageRename{pkg("Demo")}));
}

TEST_F(RenameTest, RefusedRenamesChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(Renaming&)> arrange;
        QString status;
    };
    const Case cases[] = {
        {"busy", [](Renaming& t) { t.session.isBusy = true; }, {}},
        {"placing", [](Renaming& t) { t.session.isPlacing = true; }, {}},
        {"exporting", [](Renaming& t) { t.session.isExporting = true; }, {}},
        {"analysing", [](Renaming& t) { t.session.isAnalysing = true; }, {}},
        {"loose movie", [](Renaming& t) { t.session.open = t.folder + "/Demo.mp4"; }, {}},
        {"nothing open", [](Renaming& t) { t.session.open.reset(); }, {}},
        {"save failed", [](Renaming& t) { t.session.saves = false; }, {}},
        {"sibling exists", [](Renaming& t) { QDir().mkpath(t.pkg("Neu")); },
         "Das Projekt konnte nicht umbenannt werden. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renaming t;
        t.session.redo = {PackageRename{t.pkg("Alt")}};
        c.arrange(t);
        const std::optional<QString> before = t.session.open;
        t.rename(t.pkg("Neu"), RenameHistory::redo);
        EXPECT_TRUE(QFileInfo(t.pkg("Demo")).isDir());
        EXPECT_EQ(t.session.open, before);
        EXPECT_EQ(t.session.redo.size(), 1);
        EXPECT_TRUE(t.session.undo.isEmpty());
        EXPECT_TRUE(t.session.status.startsWith(c.status)) << t.session.status.toStdString();
        if (c.status.isEmpty()) {
            EXPECT_TRUE(t.session.status.isEmpty());
        }
        EXPECT_EQ(t.session.isBusy, QString(c.name) == "busy");
    }
}

TEST_F(RenameTest, TypedNames)
{
    QCoro::waitFor(ProjectRename::applyProjectName(session, "Demo", followers));
    EXPECT_EQ(session.open, movie("Demo"));
    QCoro::waitFor(ProjectRename::applyProjectName(session, "a/b", followers));
    EXPECT_EQ(session.status, "Gib einen gültigen Projektnamen ein.");
    EXPECT_TRUE(QFileInfo(pkg("Demo")).isDir());
}

} // namespace
} // namespace vido::test
