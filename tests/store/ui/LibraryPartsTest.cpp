#include "store/FakeAutosaveClock.h"
#include "store/ui/ConfirmOnWindow.h"
#include "store/ui/EditorSaveStatus.h"
#include "store/ui/LibraryGridLayout.h"
#include "store/ui/LibraryTestFixture.h"
#include "store/ui/RecordingGrid.h"
#include "store/ui/RecoverySheet.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

TEST(LibraryGridLayout, ColumnsOfAtLeastTheTileWidth)
{
    struct Case {
        double width;
        int columns;
    };
    for (const Case& c : {Case{200, 1}, Case{543, 1}, Case{544, 2}, Case{757, 2}, Case{827, 2}, Case{828, 3},
                          Case{1400, 5}}) {
        const LibraryGridLayout grid = LibraryGridLayout::make(c.width, 10, 40);
        EXPECT_EQ(grid.columns, c.columns) << c.width;
        EXPECT_NEAR(grid.columns * grid.tileWidth + (grid.columns - 1) * 24, std::max(c.width, 0.0), 1e-9);
    }
    const LibraryGridLayout grid = LibraryGridLayout::make(544, 5, 40); // tiles 260 × 202.5
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.tileRect(3), QRectF(284, 226.5, 260, 202.5));
    EXPECT_DOUBLE_EQ(grid.contentHeight(), 3 * 202.5 + 2 * 24 + 15);
    // Rows meeting the band, one more on each side.
    EXPECT_EQ(grid.indicesNear(0, 100), std::make_pair(0, 4));
    EXPECT_EQ(grid.indicesNear(500, 10), std::make_pair(2, 5));
    EXPECT_EQ(LibraryGridLayout::make(544, 0, 40).indicesNear(0, 500), std::make_pair(0, 0));
}

TEST(RecordingGrid, TilesExistOnlyNearTheViewAndAreKeptByURL)
{
    QList<RecordingLibrary::Recording> recordings;
    for (int i = 0; i < 300; ++i)
        recordings.append({QString("/v/F%1.btlive/recording.mp4").arg(i), QDateTime::fromSecsSinceEpoch(1000 - i)});
    int setups = 0;
    RecordingGrid grid(RecordingThumbnail::Media::real(),
                       [&](const RecordingLibrary::Recording& r, RecordingTile& tile) {
                           ++setups;
                           tile.setRecording(r, false, {});
                       });
    grid.resize(800, 600);
    grid.show();
    grid.setRecordings(recordings);
    const int near = int(grid.tiles().size());
    EXPECT_GT(near, 0);
    EXPECT_LT(near, 30);
    RecordingTile* first = grid.tile(recordings[0].url);
    ASSERT_TRUE(first);

    grid.setRecordings(recordings); // a rescan keeps the tiles
    EXPECT_EQ(grid.tile(recordings[0].url), first);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_FALSE(grid.tile(recordings[0].url));
    EXPECT_TRUE(grid.tile(recordings.last().url));
    EXPECT_LT(grid.tiles().size(), 30);
}

TEST(RecordingTile, StarNameMenuAndDate)
{
    RecordingTile tile(RecordingThumbnail::Media::real());
    const RecordingLibrary::Recording recording{"/v/Ein sehr langer Projektname für eine Kachel.btlive/recording.mp4",
                                                QDateTime(QDate(2026, 3, 1), QTime(14, 5), Qt::UTC)};
    int opened = 0, toggled = 0;
    QStringList revealed;
    const RecordingTile::Actions actions{[&] { ++opened; }, [&] { ++toggled; },
                                         [&](const QString& path) { revealed.append(path); }};
    tile.setRecording(recording, false, actions);
    tile.resize(260, 260);
    tile.show();

    auto* star = tile.findChild<QToolButton*>();
    EXPECT_EQ(star->accessibleName(), "Als Favorit markieren");
    const QImage plain = star->icon().pixmap(16).toImage();
    star->click();
    EXPECT_EQ(toggled, 1);
    tile.setRecording(recording, true, actions);
    EXPECT_EQ(star->accessibleName(), "Aus Favoriten entfernen");
    EXPECT_NE(star->icon().pixmap(16).toImage(), plain);

    const QList<QAbstractButton*> buttons = tile.findChildren<QAbstractButton*>();
    int names = 0;
    for (QAbstractButton* button : buttons) {
        if (button == star)
            continue;
        if (button->accessibleName() == "Ein sehr langer Projektname für eine Kachel bearbeiten")
            ++names;
        if (button->toolTip() == "Ein sehr langer Projektname für eine Kachel")
            ++names;
        button->click();
    }
    EXPECT_EQ(names, 2);
    EXPECT_EQ(opened, 2);

    const QList<QAction*> menu = tile.contextActions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), "Bearbeiten");
    EXPECT_EQ(menu[1]->text(), "Im Dateimanager zeigen");
    menu[1]->trigger();
    EXPECT_EQ(revealed, QStringList{"/v/Ein sehr langer Projektname für eine Kachel.btlive"});
    RecordingTile loose(RecordingThumbnail::Media::real());
    loose.setRecording({"/v/Demo.mov", {}}, false, actions);
    loose.contextActions()[1]->trigger();
    EXPECT_EQ(revealed.last(), "/v/Demo.mov");
    EXPECT_EQ(RecordingTile::displayName({"/v/Demo.mov", {}}), "Demo");

    const QTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(RecordingTile::dateText(recording.modified, berlin, QLocale("de_DE")), "1. März 2026, 15:05");
    EXPECT_TRUE(RecordingTile::dateText(recording.modified, berlin, QLocale("en_US")).startsWith("Mar 1, 2026, 3:05"));
}

TEST(RecordingTile, ANewDateLoadsTheThumbnailAgainOnTheSameTile)
{
    LibraryWindow w;
    const QString movie = w.addPackage("Demo");
    RecordingTile tile(RecordingThumbnail::Media::real());
    int changes = 0;
    QObject::connect(&tile.thumbnail(), &RecordingThumbnail::changed, [&] { ++changes; });
    tile.setRecording({movie, QDateTime::fromSecsSinceEpoch(100)}, false, {});
    waitUntil([&] { return changes == 2; });
    tile.setRecording({movie, QDateTime::fromSecsSinceEpoch(100)}, true, {});
    settle();
    EXPECT_EQ(changes, 2);
    tile.setRecording({movie, QDateTime::fromSecsSinceEpoch(200)}, true, {});
    EXPECT_TRUE(tile.thumbnail().image()); // the old image stays meanwhile
    waitUntil([&] { return changes == 4; });
    EXPECT_EQ(changes, 4);
}

TEST(RecoverySheet, OneRecoveryAtATimeThenTheEditorOpensTheTake)
{
    LibraryWindow w;
    QDir().mkpath(w.folder);
    w.recovery.takes = {w.folder + "/Take.btlive", w.folder + "/Ein zweiter Take.btlive"};
    w.recovery.skipped = 3;
    w.open();
    static_cast<QAbstractButton*>(w.view->findChild<QWidget*>("recoveryBanner"))->click();
    w.view->sync();
    RecoverySheet* sheet = w.view->recoverySheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->size(), QSize(620, 360));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);

    // A failure keeps the sheet open with the error text.
    w.recovery.failure = "Keine lesbaren Abschnitte.";
    sheet->recoverButton(w.recovery.takes[0])->click();
    w.view->sync();
    EXPECT_FALSE(sheet->closeButton()->isEnabled());
    EXPECT_FALSE(sheet->recoverButton(w.recovery.takes[1])->isEnabled());
    sheet->reject();
    w.view->sync();
    EXPECT_TRUE(w.view->library().showingRecovery());
    w.recovery.finish = true;
    waitUntil([&] { return !w.view->library().recovering(); });
    w.view->sync();
    EXPECT_EQ(w.view->library().recoveryMessage(), "Keine lesbaren Abschnitte.");
    EXPECT_TRUE(sheet->closeButton()->isEnabled());

    // A success closes the sheet, shows the message in the window and opens the take.
    w.recovery.failure.reset();
    const QString take = w.recovery.takes[0];
    sheet->recoverButton(take)->click();
    w.view->sync();
    EXPECT_FALSE(w.view->library().recoveryMessage()); // cleared when a recovery starts
    QList<QProgressBar*> progress = sheet->findChildren<QProgressBar*>();
    EXPECT_EQ(std::count_if(progress.begin(), progress.end(), [](QProgressBar* bar) { return bar->isVisible(); }), 1);
    w.recovery.finish = true;
    waitUntil([&] { return !w.view->library().recovering(); });
    settle();
    EXPECT_FALSE(w.view->library().showingRecovery());
    EXPECT_FALSE(w.view->recoverySheet());
    EXPECT_EQ(w.view->library().recoveryMessage(),
              "Aufnahme wiederhergestellt. Übersprungene Videoabschnitte: 3.");
    EXPECT_EQ(w.view->library().interruptedTakes(), QStringList{w.folder + "/Ein zweiter Take.btlive"});
    EXPECT_EQ(w.log.mid(w.log.size() - 2), QStringList({"window editor", "open " + w.recovery.movie}));
    auto* message = w.view->findChild<QLabel*>("recoveryMessage");
    EXPECT_TRUE(message->isVisible());
}

struct Editor final : AutosaveHost {
    EditingProject current;
    std::optional<QString> open;
    const EditingProject& project() const override { return current; }
    std::optional<QString> url() const override { return open; }
    void setStatus(const QString&) override {}
};

TEST(EditorSaveStatus, TextAndCheckmarkOverTime)
{
    Editor editor;
    FakeAutosaveClock clock;
    std::vector<std::shared_ptr<QPromise<EditorAutosave::SaveResult>>> saves;
    EditorAutosave autosave(editor, [&](EditingProject, QString, std::optional<SaveBaseline>) {
        saves.push_back(std::make_shared<QPromise<EditorAutosave::SaveResult>>());
        saves.back()->start();
        return saves.back()->future();
    }, clock);
    EditorSaveStatus status(autosave, editor, [&] { return clock.now(); });

    EXPECT_EQ(status.text(), ""); // nothing open
    EXPECT_FALSE(status.showsCheckmark());
    editor.open = "/v/Demo.btlive/recording.mp4";
    status.sync();
    EXPECT_EQ(status.text(), "Gespeichert");
    EXPECT_TRUE(status.showsCheckmark());

    editor.current.clicks.append({1, 0.5, 0.5, {}});
    autosave.noteProjectEdit();
    autosave.startSave(false);
    status.sync();
    EXPECT_EQ(status.text(), "Wird gespeichert …");
    EXPECT_FALSE(status.showsCheckmark());
    EditorAutosave::SaveResult saved;
    saved.ok = true;
    saves.back()->addResult(saved);
    saves.back()->finish();
    waitUntil([&] { return !autosave.saving(); });
    clock.advance(std::chrono::milliseconds(3500));
    status.sync();
    EXPECT_EQ(status.text(), "Gespeichert · vor 3 s");
    EXPECT_TRUE(status.showsCheckmark());
}

TEST(ConfirmOnWindow, WithoutAVisibleWindowTheAnswerIsAbort)
{
    EXPECT_EQ(QCoro::waitFor(confirmOnWindow({"Frage?", {}, {"Ja", "Nein"}})), abortModalResponse);
    QWidget minimised;
    minimised.showMinimized();
    EXPECT_EQ(QCoro::waitFor(confirmOnWindow({"Frage?", {}, {"Ja", "Nein"}})), abortModalResponse);

    QWidget window;
    window.show();
    QTimer::singleShot(0, [&] {
        waitUntil([&] { return window.findChild<QMessageBox*>() != nullptr; });
        auto* box = window.findChild<QMessageBox*>();
        ASSERT_TRUE(box);
        for (QAbstractButton* button : box->buttons())
            if (button->text() == "Nein")
                button->click();
    });
    EXPECT_EQ(QCoro::waitFor(confirmOnWindow({"Frage?", {}, {"Ja", "Nein"}})), secondButtonResponse);
}

} // namespace
} // namespace vido::test
