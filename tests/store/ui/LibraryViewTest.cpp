#include "store/ui/LibraryView.h"

#include "store/LibraryNotifications.h"
#include "store/ui/LibraryTestFixture.h"
#include "store/ui/RecordingGrid.h"
#include "ui/kit/BriskButton.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

struct Shown {
    QString title;
    QString symbol;
    bool grid = false;
    int all = 0;
    int favorites = 0;
};

Shown shown(LibraryView& view)
{
    view.sync();
    Shown result;
    auto* content = view.findChild<QStackedWidget*>();
    result.grid = content->currentWidget() == view.grid();
    auto* empty = view.findChild<QWidget*>("emptyState");
    const QList<QLabel*> labels = empty->findChildren<QLabel*>();
    result.symbol = labels[0]->property("symbol").toString();
    result.title = labels[1]->text();
    for (QAbstractButton* row : view.findChildren<QAbstractButton*>())
        if (row->isCheckable())
            (row->text() == "Aufnahmen" ? result.all : result.favorites) = row->property("count").toInt();
    return result;
}

TEST(LibraryView, EmptyStates)
{
    using F = RecordingLibrary::Filter;
    struct Case {
        QString query;
        F filter;
        std::optional<QString> error;
        LibraryView::EmptyState state;
    };
    const Case cases[] = {
        {"", F::all, std::nullopt, {"Keine Aufnahmen", "film", std::nullopt}},
        {"", F::favorites, std::nullopt, {"Keine Favoriten", "film", std::nullopt}},
        {"xyz", F::favorites, std::nullopt, {"Keine Treffer", "magnifyingglass", std::nullopt}},
        {"  ", F::all, std::nullopt, {"Keine Treffer", "magnifyingglass", std::nullopt}},
        {"", F::all, "kaputt", {"Keine Aufnahmen", "film", "kaputt"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryView::emptyState(c.query, c.filter, c.error), c.state) << c.query.toStdString();

    LibraryWindow w;
    QDir().mkpath(w.folder);
    w.open();
    const Shown empty = shown(*w.view);
    EXPECT_FALSE(empty.grid);
    EXPECT_EQ(empty.title, "Keine Aufnahmen");
    EXPECT_EQ(empty.symbol, "film");
    // A blank search counts as a search for the empty state only.
    w.view->findChild<QLineEdit*>("librarySearch")->setText("  ");
    emit w.view->findChild<QLineEdit*>("librarySearch")->textEdited("  ");
    EXPECT_EQ(shown(*w.view).title, "Keine Treffer");
}

TEST(LibraryView, ListsFiltersAndSearchesTheFolder)
{
    LibraryWindow w;
    const QString a = w.addPackage("Anleitung Rechnung");
    const QString b = w.addPackage("Demo");
    w.addPackage("Kunde Bericht");
    w.settings.setStringList("favoriteRecordings", {a, b});
    w.open();
    Shown state = shown(*w.view);
    EXPECT_TRUE(state.grid);
    EXPECT_EQ(state.all, 3);
    EXPECT_EQ(state.favorites, 2);
    EXPECT_EQ(w.view->grid()->tiles().size(), 3);
    ASSERT_TRUE(w.view->grid()->tile(a));

    auto* search = w.view->findChild<QLineEdit*>("librarySearch");
    QTest::keyClicks(search, "BERICHT");
    w.view->sync();
    EXPECT_EQ(w.view->grid()->tiles().size(), 1);
    // The favourites filter with a search that hides them all: the count stays.
    w.view->library().setFilter(RecordingLibrary::Filter::favorites);
    state = shown(*w.view);
    EXPECT_FALSE(state.grid);
    EXPECT_EQ(state.title, "Keine Treffer");
    EXPECT_EQ(state.favorites, 2);
}

TEST(LibraryView, BannerRecordButtonAndFolderButtonFollowTheRecorder)
{
    LibraryWindow w;
    QDir().mkpath(w.folder);
    w.recovery.takes = {w.folder + "/A.btlive", w.folder + "/B.btlive", w.folder + "/Laufend.btlive"};
    w.recorder.activeTake = w.folder + "/Laufend.btlive";
    w.open();
    auto* banner = w.view->findChild<BriskButton*>("recoveryBanner");
    auto* record = w.view->findChild<BriskButton*>("recordButton");
    auto* folderButton = w.view->findChild<QToolButton*>("folderButton");
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->text(), "Unterbrochene Aufnahmen prüfen (2)");
    EXPECT_EQ(w.recovery.excluded, w.recorder.activeTake);
    EXPECT_TRUE(folderButton->isEnabled());
    EXPECT_EQ(folderButton->toolTip(), w.folder);
    EXPECT_TRUE(record->findChild<QLabel*>() != nullptr);

    const auto recordText = [&] {
        for (QLabel* label : record->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                return label->text();
        return QString();
    };
    EXPECT_EQ(recordText(), "Neue Aufnahme");
    w.recorder.setPhase(RecorderPhase::recording);
    w.view->sync();
    EXPECT_EQ(recordText(), "Zur Aufnahme");
    EXPECT_FALSE(folderButton->isEnabled());
    record->click();
    EXPECT_EQ(w.log, QStringList{"window recorder"});
    EXPECT_TRUE(w.recorder.calls.isEmpty());

    w.recovery.takes.clear();
    w.recorder.setPhase(RecorderPhase::ready);
    w.view->sync();
    EXPECT_FALSE(banner->isVisible());
}

TEST(LibraryView, ReloadsOnRecorderChangesRenamesAndActivation)
{
    LibraryWindow w;
    QDir().mkpath(w.folder);
    w.open();
    const auto count = [&] { return w.view->library().recordings().size(); };
    struct Step {
        const char* name;
        std::function<void()> trigger;
    };
    const Step steps[] = {
        {"last file", [&] { w.recorder.setLastFile("/x.mp4"); }},
        {"folder", [&] { w.recorder.setFolder(w.folder); }},
        {"phase ready", [&] { w.recorder.setPhase(RecorderPhase::ready); }},
        {"activation", [&] { emit qApp->applicationStateChanged(Qt::ApplicationActive); }},
        {"renamed", [&] { emit LibraryNotifications::shared().recordingMoved(); }},
    };
    int added = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        w.addPackage(QString("Neu %1").arg(++added));
        step.trigger();
        EXPECT_EQ(count(), added);
    }
    // A phase other than ready does not reload.
    w.addPackage("Später");
    w.recorder.setPhase(RecorderPhase::saving);
    EXPECT_EQ(count(), added);

    // After a rename the favourites come from the setting again.
    const QString moved = w.view->library().recordings().first().url;
    w.settings.setStringList("favoriteRecordings", {moved});
    emit LibraryNotifications::shared().recordingMoved();
    EXPECT_TRUE(w.view->library().isFavorite(moved));
}

TEST(LibraryView, ShowingInstallsTheTakeHandlerAndOpensTiles)
{
    LibraryWindow w;
    const QString movie = w.addPackage("Demo");
    w.open();
    ASSERT_TRUE(w.recorder.didSaveRecording);
    w.recorder.didSaveRecording(movie);
    settle();
    EXPECT_EQ(w.log, QStringList({"window editor", "open " + movie}));

    w.log.clear();
    RecordingTile* tile = w.view->grid()->tile(movie);
    ASSERT_TRUE(tile);
    tile->contextActions().first()->trigger();
    settle();
    EXPECT_EQ(w.log, QStringList({"window editor", "open " + movie}));
    tile->contextActions().last()->trigger();
    EXPECT_EQ(w.revealed, QStringList{w.folder + "/Demo.btlive"});

    // A file handed to the application reaches the editor.
    w.log.clear();
    w.view->openProject(QUrl::fromLocalFile("/v/Anders.btlive"));
    settle();
    EXPECT_EQ(w.log, QStringList({"window editor", "open /v/Anders.btlive"}));
}

TEST(LibraryView, TheWelcomeWindowOpensOnAFirstRunOnly)
{
    struct Case {
        const char* name;
        bool harness;
        bool shownBefore;
        bool allowed;
        bool opens;
    };
    const Case cases[] = {
        {"under a test harness", true, false, false, false},
        {"seen and allowed", false, true, true, false},
        {"seen, capture not allowed", false, true, false, true},
        {"never seen", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LibraryWindow w;
        QDir().mkpath(w.folder);
        w.underTestHarness = c.harness;
        w.screenCaptureAllowed = c.allowed;
        w.settings.setBool("hasShownWelcome", c.shownBefore);
        w.open();
        EXPECT_EQ(w.log.count("window welcome"), c.opens ? 1 : 0);
        w.view->hide();
        w.view->show();
        settle();
        EXPECT_EQ(w.log.count("window welcome"), c.opens ? 1 : 0);
    }
}

TEST(LibraryView, ScreenshotShowsSidebarAndThumbnails)
{
    LibraryWindow w;
    const QString movie = w.addPackage("Rot");
    w.addPackage("Auch rot");
    w.open();
    waitUntil([&] {
        const RecordingTile* tile = w.view->grid()->tile(movie);
        return tile && tile->thumbnail().image();
    });
    settle();
    const QImage shot = w.view->grab().toImage();
    shot.save(QCoreApplication::applicationDirPath() + "/library-screenshot.png");

    EXPECT_EQ(shot.pixelColor(100, 400), Theme::background);
    EXPECT_EQ(shot.pixelColor(600, 660), Theme::canvas);
    const RecordingTile* tile = w.view->grid()->tile(movie);
    ASSERT_TRUE(tile);
    const QPoint poster = tile->mapTo(w.view.get(), QPoint(tile->width() / 2, int(tile->width() / 1.6 / 2)));
    const QColor red = shot.pixelColor(poster);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
    EXPECT_LT(red.blue(), 60);
    EXPECT_EQ(tile->thumbnail().duration(), "0:02");
    // A screen reader hears the drawn badge and the date with the name.
    const QList<QAbstractButton*> buttons = tile->findChildren<QAbstractButton*>();
    const auto posterButton = std::find_if(buttons.begin(), buttons.end(), [](const QAbstractButton* button) {
        return button->accessibleName().endsWith(" bearbeiten");
    });
    ASSERT_NE(posterButton, buttons.end());
    const std::optional<RecordingLibrary::Recording> entry = w.view->library().entry(movie);
    ASSERT_TRUE(entry);
    EXPECT_EQ((*posterButton)->accessibleDescription(), "0:02, " + RecordingTile::dateText(entry->modified));
}

} // namespace
} // namespace vido::test
