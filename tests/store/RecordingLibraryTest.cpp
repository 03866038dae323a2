#include "store/RecordingLibrary.h"

#include "model/ProjectPackage.h"
#include "store/LibraryNotifications.h"
#include "store/ProjectLocations.h"
#include "store/ProjectSave.h"
#include "store/StoreFixtures.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vido::test {
namespace {

// Sets the modification time of `path`, `secondsAgo` before now.
void age(const QString& path, int secondsAgo)
{
    const timespec when{time(nullptr) - secondsAgo, 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

QStringList titles(const QList<RecordingLibrary::Recording>& recordings)
{
    QStringList result;
    for (const RecordingLibrary::Recording& recording : recordings)
        result.append(recording.title());
    return result;
}

struct LibraryFolder {
    QTemporaryDir dir;
    QString folder = dir.filePath("Videos");
    SettingsStore settings{dir.filePath("settings.json")};

    QString add(const QString& name, int movieAge)
    {
        const QString document = folder + "/" + name;
        const QString movie = ProjectPackage::recordingURLForDocument(document);
        QDir().mkpath(QFileInfo(movie).path());
        writeText(movie, "movie");
        age(movie, movieAge);
        return movie;
    }

    // Packages saved by the store, a loose movie, and items that are no recording.
    LibraryFolder()
    {
        const QString old = add("Alt.btlive", 300);
        ProjectMetadata::save(grownProject(1), old);
        age(ProjectMetadata::projectFileURL(old), 350);
        const QString edited = add("Bearbeitet.btlive", 400);
        ProjectMetadata::save(grownProject(2), edited);
        add("Neu.btlive", 100);
        add("Lose recording.MOV", 200);
        // A project saved after its movie was written counts with the project's date.
        age(ProjectMetadata::projectFileURL(edited), 50);

        QDir().mkpath(folder + "/Leer.btlive");
        QDir().mkpath(folder + "/Ordner");
        QDir().mkpath(folder + "/x.mov");
        QDir().mkpath(folder + "/Ordner.btlive/recording.mp4");
        writeText(folder + "/.versteckt.mp4", "movie");
        writeText(folder + "/Ton.wav", "sound");
    }
};

TEST(RecordingLibrary, ScanListsRecordingsNewestFirst)
{
    LibraryFolder library;
    RecordingLibrary model(library.settings);
    model.scan(library.folder);
    EXPECT_EQ(titles(model.recordings()), QStringList({"Bearbeitet", "Neu", "Lose recording", "Alt"}));
    EXPECT_EQ(model.recordings()[2].url, library.folder + "/Lose recording.MOV");
    EXPECT_FALSE(model.loadError());
}

TEST(RecordingLibrary, MissingFolderIsEmptyButAFileIsAnError)
{
    LibraryFolder library;
    RecordingLibrary model(library.settings);
    model.scan(library.folder);
    model.scan(library.folder + "/fehlt");
    EXPECT_TRUE(model.recordings().isEmpty());
    EXPECT_FALSE(model.loadError());

    model.scan(library.folder);
    model.scan(library.folder + "/Ton.wav");
    EXPECT_TRUE(model.recordings().isEmpty());
    EXPECT_TRUE(model.loadError());
}

TEST(RecordingLibrary, FiltersAndQueries)
{
    LibraryFolder library;
    RecordingLibrary model(library.settings);
    model.scan(library.folder);
    model.toggleFavorite(library.folder + "/Alt.btlive/recording.mp4");
    model.toggleFavorite(library.folder + "/Neu.btlive/./recording.mp4");

    struct Case {
        RecordingLibrary::Filter filter;
        QString query;
        QStringList expected;
    };
    const Case cases[] = {
        {RecordingLibrary::Filter::favorites, "", {"Neu", "Alt"}},
        {RecordingLibrary::Filter::favorites, "  \n", {"Neu", "Alt"}},
        {RecordingLibrary::Filter::all, " \t", {"Bearbeitet", "Neu", "Lose recording", "Alt"}},
        {RecordingLibrary::Filter::all, "RECORDING", {"Lose recording"}}, // not the package's movie name
        {RecordingLibrary::Filter::all, "bearbeitet", {"Bearbeitet"}},
        {RecordingLibrary::Filter::favorites, "bear", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        model.setFilter(c.filter);
        model.setQuery(c.query);
        EXPECT_EQ(titles(model.visibleRecordings()), c.expected);
    }
}

TEST(RecordingLibrary, FavouritesAreStoredSortedAndFollowARename)
{
    LibraryFolder library;
    RecordingLibrary model(library.settings);
    const QString b = library.folder + "/B.btlive/recording.mp4";
    const QString a = library.folder + "/A.btlive/recording.mp4";
    model.toggleFavorite(b);
    model.toggleFavorite(a);
    EXPECT_EQ(library.settings.stringListValue("favoriteRecordings"), QStringList({a, b}));
    model.toggleFavorite(a);
    model.toggleFavorite(a);
    EXPECT_EQ(library.settings.stringListValue("favoriteRecordings"), QStringList({a, b}));

    int moved = 0;
    const auto counting =
        QObject::connect(&LibraryNotifications::shared(), &LibraryNotifications::recordingMoved, [&] { ++moved; });
    const QString c = library.folder + "/C.btlive/recording.mp4";
    RecordingLibrary::recordingDidMove(a, c, library.settings);
    EXPECT_EQ(library.settings.stringListValue("favoriteRecordings"), QStringList({b, c}));
    EXPECT_TRUE(model.isFavorite(a)); // the window reloads on the notice
    model.reloadFavorites();
    EXPECT_TRUE(model.isFavorite(c));

    SettingsStore untouched(library.dir.filePath("other.json"));
    RecordingLibrary::recordingDidMove(a, c, untouched);
    EXPECT_FALSE(untouched.contains("favoriteRecordings"));
    EXPECT_EQ(moved, 2);
    QObject::disconnect(counting);
}

TEST(RecordingLibrary, Filters)
{
    using Filter = RecordingLibrary::Filter;
    EXPECT_EQ(RecordingLibrary::filterFromRawValue("Aufnahmen"), Filter::all);
    EXPECT_EQ(RecordingLibrary::filterFromRawValue("Favoriten"), Filter::favorites);
    EXPECT_EQ(RecordingLibrary::filterFromRawValue("favoriten"), std::nullopt);
    EXPECT_EQ(RecordingLibrary::filterSymbolName(Filter::favorites), "star");
}

TEST(RecordingLibrary, EveryOperationAnnouncesItselfAndOneTakeIsRecoveredAtATime)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("settings.json"));
    RecordingLibrary model(settings);
    int changes = 0;
    QObject::connect(&model, &RecordingLibrary::changed, [&changes] { ++changes; });
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"filter", [&] { model.setFilter(RecordingLibrary::Filter::favorites); }},
        {"query", [&] { model.setQuery("Demo"); }},
        {"favourite", [&] { model.toggleFavorite("/v/A.btlive/recording.mp4"); }},
        {"interrupted takes", [&] { model.setInterruptedTakes({"/v/T.btlive"}); }},
        {"recovery sheet", [&] { model.setShowingRecovery(true); }},
        {"rescan", [&] { model.scan(dir.filePath("nirgends")); }},
    };
    for (const auto& [name, operation] : operations) {
        changes = 0;
        operation();
        EXPECT_EQ(changes, 1) << name;
    }

    EXPECT_TRUE(model.beginRecovery("/v/T.btlive"));
    EXPECT_FALSE(model.beginRecovery("/v/U.btlive"));
    EXPECT_EQ(model.recovering(), "/v/T.btlive");
    model.recoveryFailed("Keine lesbaren Abschnitte.");
    EXPECT_FALSE(model.recovering());
    EXPECT_TRUE(model.showingRecovery()) << "the sheet stays open with the message";
    EXPECT_TRUE(model.beginRecovery("/v/U.btlive"));
    EXPECT_FALSE(model.recoveryMessage()) << "a new attempt clears the old message";
    model.recoveryRebuilt("Aufnahme wiederhergestellt.");
    EXPECT_FALSE(model.showingRecovery());
    EXPECT_EQ(model.recovering(), "/v/U.btlive") << "until its project is open";
    model.recoveryEnded();
    EXPECT_FALSE(model.recovering());
}

} // namespace
} // namespace vido::test
