#include "LookFixtures.h"

#include "base/Background.h"
#include "looks/PresetLibrary.h"
#include "platform/settings/SettingsStore.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace vido {
namespace {

class TeamFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = test::freshScratchFolder(QStringLiteral("team-folder-")
                                         + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        qputenv("XDG_DATA_HOME", root_.toUtf8());
        team_ = root_ + QStringLiteral("/Team");
        QDir().mkpath(team_);
        settings_ = std::make_unique<SettingsStore>(root_ + QStringLiteral("/settings.json"));
        library_ = std::make_unique<PresetLibrary>(*settings_, QStringLiteral("/app/Nebula.btpreset"));
        library_->startIfNeeded();
    }
    void TearDown() override
    {
        library_.reset();
        qunsetenv("XDG_DATA_HOME");
    }

    void write(const QString& name, const QByteArray& bytes, const QString& folder = {})
    {
        QFile file((folder.isEmpty() ? team_ : folder) + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList teamNames() const
    {
        QStringList names;
        for (const PresetEntry& entry : library_->entries())
            if (entry.team)
                names.append(entry.displayName());
        return names;
    }
    std::optional<PresetEntry> teamRow(const QString& name) const
    {
        for (const PresetEntry& entry : library_->entries())
            if (entry.team && entry.displayName() == name)
                return entry;
        return std::nullopt;
    }
    QList<PresetEntry> scan(const QList<PresetEntry>& previous = {})
    {
        return PresetLibrary::scanTeamFolder(team_, root_ + QStringLiteral("/BRISKTALLOW Vido/presets"), previous);
    }

    QString root_;
    QString team_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<PresetLibrary> library_;
};

TEST_F(TeamFolderTest, ScanListsFilesPlaceholdersAndDamageEachAsARow)
{
    write(QStringLiteral("A.btpreset"), test::fullLook(QStringLiteral("Alpha")).encoded());
    write(QStringLiteral(".A.btpreset.icloud"), "");
    write(QStringLiteral(".B.BTPRESET.ICLOUD"), "");
    write(QStringLiteral(".x.btpreset"), test::fullLook(QStringLiteral("Versteckt")).encoded());
    write(QStringLiteral("kaputt.btpreset"), "{\"schemaVersion\": 2}");
    write(QStringLiteral("notes.txt"), "x");
    QDir().mkpath(team_ + QStringLiteral("/sub"));
    write(QStringLiteral("C.btpreset"), test::fullLook(QStringLiteral("Unten")).encoded(), team_ + "/sub");
    QFile::link(team_ + QStringLiteral("/A.btpreset"), team_ + QStringLiteral("/Link.btpreset"));

    QList<PresetEntry> rows = scan();
    std::sort(rows.begin(), rows.end(), &PresetEntry::displayOrder);
    QStringList names;
    for (const PresetEntry& row : rows)
        names.append(row.displayName());
    EXPECT_EQ(names, (QStringList{"Alpha", "B", "kaputt", "Versteckt"}));
    EXPECT_TRUE(rows[1].loading);
    EXPECT_EQ(rows[2].problem, QStringLiteral("Diese Version des Preset-Formats wird nicht unterstützt."));

    // Unchanged files are reused with their pictures, not read again.
    QList<PresetEntry> again = scan(rows);
    std::sort(again.begin(), again.end(), &PresetEntry::displayOrder);
    EXPECT_EQ(again, rows);
    EXPECT_EQ(again[0].preset->image->backdrop, rows[0].preset->image->backdrop);
}

// Coarse file times (FAT, SMB) give a rewritten file of the same size its
// old modification time: the inode or the status change time still tell.
TEST_F(TeamFolderTest, ARewriteWithTheSameSizeAndTimeIsReadAgain)
{
    const QString path = team_ + QStringLiteral("/A.btpreset");
    const QString spare = root_ + QStringLiteral("/spare.btpreset");
    for (const bool replaced : {false, true}) {
        write(QStringLiteral("A.btpreset"), test::fullLook(QStringLiteral("Alpha1")).encoded());
        const QList<PresetEntry> before = scan();
        ASSERT_EQ(before.size(), 1);
        ASSERT_EQ(before[0].preset->name, QStringLiteral("Alpha1"));

        write(QStringLiteral("spare.btpreset"), test::fullLook(QStringLiteral("Alpha2")).encoded(), root_);
        ASSERT_EQ(QFileInfo(spare).size(), QFileInfo(path).size());
        ASSERT_EQ(QProcess::execute(QStringLiteral("touch"), {QStringLiteral("-r"), path, spare}), 0);
        if (replaced) {
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::rename(spare, path));
        } else {
            ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {spare, path}), 0);
            ASSERT_EQ(QProcess::execute(QStringLiteral("touch"), {QStringLiteral("-r"), spare, path}), 0);
        }
        const QList<PresetEntry> after = scan(before);
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(after[0].stamp, before[0].stamp) << replaced;
        EXPECT_EQ(after[0].preset->name, QStringLiteral("Alpha2")) << replaced;
    }
}

TEST_F(TeamFolderTest, OwnFolderThroughALinkGivesNothing)
{
    library_->save(test::fullLook(QStringLiteral("Eigen")));
    const QString link = root_ + QStringLiteral("/Verknüpfung");
    ASSERT_TRUE(QFile::link(root_ + QStringLiteral("/BRISKTALLOW Vido/presets"), link));
    EXPECT_TRUE(PresetLibrary::scanTeamFolder(link, root_ + QStringLiteral("/BRISKTALLOW Vido/presets"), {}).isEmpty());
}

TEST_F(TeamFolderTest, ConnectingStoresTheBookmarkAndPlaceholdersFailWithTheCloudText)
{
    write(QStringLiteral("A.btpreset"), test::fullLook(QStringLiteral("Alpha")).encoded());
    write(QStringLiteral(".Wolke.btpreset.icloud"), "");
    library_->setFolderWatching(false);
    library_->connectTeamFolder(team_);
    const auto bookmark = settings_->objectValue(PresetLibrary::bookmarkKey);
    ASSERT_TRUE(bookmark);
    EXPECT_EQ(bookmark->value("path").toString(), team_);
    EXPECT_TRUE(library_->refreshing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return teamNames() == (QStringList{"Alpha", "Wolke"}); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return teamRow(QStringLiteral("Wolke")) && teamRow(QStringLiteral("Wolke"))->problem == QStringLiteral("Diese Vorlage liegt nur in der Cloud und ist auf diesem Computer nicht verfügbar."); }));
    EXPECT_FALSE(teamRow(QStringLiteral("Wolke"))->loading);

    library_->setTeamFolder(std::nullopt);
    EXPECT_TRUE(teamNames().isEmpty());
    EXPECT_FALSE(settings_->value(PresetLibrary::bookmarkKey).isObject());
}

TEST_F(TeamFolderTest, AFileCopiedOverInPlaceUpdatesItsRowOnTheEventOrTheTick)
{
    for (const bool watching : {true, false}) {
        write(QStringLiteral("A.btpreset"), test::fullLook(QStringLiteral("Vorher")).encoded());
        library_->setFolderWatching(watching);
        library_->connectTeamFolder(team_);
        ASSERT_TRUE(QTest::qWaitFor([&] { return teamNames() == QStringList{"Vorher"}; }));

        const QString source = root_ + QStringLiteral("/neu.btpreset");
        write(QStringLiteral("neu.btpreset"), test::fullLook(QStringLiteral("Nachher")).encoded(), root_);
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {source, team_ + QStringLiteral("/A.btpreset")}), 0);
        if (!watching)
            library_->monitorTick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return teamNames() == QStringList{"Nachher"}; }));

        // Removed, renamed and a removed folder made anew.
        ASSERT_TRUE(QFile::rename(team_ + QStringLiteral("/A.btpreset"), team_ + QStringLiteral("/B.btpreset")));
        if (!watching)
            library_->monitorTick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return teamRow(QStringLiteral("Nachher")) && teamRow(QStringLiteral("Nachher"))->location == team_ + QStringLiteral("/B.btpreset"); }));
        ASSERT_TRUE(QDir(team_).removeRecursively());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !library_->refreshing(); }));
        library_->monitorTick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return library_->problem().has_value(); }));
        QDir().mkpath(team_);
        write(QStringLiteral("C.btpreset"), test::fullLook(QStringLiteral("Neu")).encoded());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !library_->refreshing(); }));
        library_->monitorTick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return teamNames() == QStringList{"Neu"}; }));
        EXPECT_FALSE(library_->problem()) << "a good scan clears the listing error";
        QFile::remove(team_ + QStringLiteral("/C.btpreset"));
        library_->setTeamFolder(std::nullopt);
    }
}

// A cloud drive as its files would say: a state per path, requests counted,
// a failure to hand out. The scan and the downloads call it from the pool.
class FakeCloudFiles final : public CloudFiles {
public:
    void set(const QString& path, std::optional<State> state)
    {
        const QMutexLocker lock(&mutex_);
        states_[path] = std::move(state);
    }
    // Requests for `path` fail with `text`; none: they succeed.
    void failWith(const QString& path, std::optional<QString> text)
    {
        const QMutexLocker lock(&mutex_);
        failures_[path] = std::move(text);
    }
    int requests(const QString& path)
    {
        const QMutexLocker lock(&mutex_);
        return requests_.value(path);
    }
    std::optional<State> state(const QString& path) override
    {
        const QMutexLocker lock(&mutex_);
        return states_.contains(path) ? states_.value(path) : std::optional(State{});
    }
    void startDownloading(const QString& path) override
    {
        const QMutexLocker lock(&mutex_);
        ++requests_[path];
        if (const std::optional<QString> failure = failures_.value(path))
            throw Error(*failure);
    }

private:
    QMutex mutex_;
    QHash<QString, std::optional<State>> states_;
    QHash<QString, int> requests_;
    QHash<QString, std::optional<QString>> failures_;
};

TEST_F(TeamFolderTest, CloudStatesBecomeRowsWithProgressOrTheirError)
{
    FakeCloudFiles cloud;
    struct Case {
        const char* name;
        CloudFiles::State state;
        bool loading;
        std::optional<double> progress;
        std::optional<QString> problem;
    };
    const Case cases[] = {
        {"half", {.cloudItem = true, .notDownloaded = true, .percentDownloaded = 50}, true, 0.5, {}},
        {"over", {.cloudItem = true, .notDownloaded = true, .percentDownloaded = 150}, true, 1.0, {}},
        {"under", {.cloudItem = true, .notDownloaded = true, .percentDownloaded = -5}, true, 0.0, {}},
        {"nan", {.cloudItem = true, .notDownloaded = true, .percentDownloaded = std::nan("")}, true, 0.0, {}},
        {"unknown", {.cloudItem = true, .notDownloaded = true}, true, {}, {}},
        {"dataless", {.notDownloaded = true, .percentDownloaded = 50}, true, {}, {}},
        {"error", {.cloudItem = true, .notDownloaded = true, .downloadError = QStringLiteral("Kein Netz")}, false, {},
         QStringLiteral("Kein Netz")},
        {"here", {.cloudItem = true, .percentDownloaded = 100}, false, {}, {}},
    };
    for (const Case& c : cases) {
        write(QString::fromLatin1(c.name) + ".btpreset", test::fullLook(QString::fromLatin1(c.name)).encoded());
        cloud.set(team_ + "/" + c.name + ".btpreset", c.state);
    }
    write(QStringLiteral("unlesbar.btpreset"), test::fullLook(QStringLiteral("unlesbar")).encoded());
    cloud.set(team_ + "/unlesbar.btpreset", std::nullopt);

    const QList<PresetEntry> rows = PresetLibrary::scanTeamFolder(team_, std::nullopt, {}, FileSystem::real(), cloud);
    EXPECT_EQ(rows.size(), std::size(cases)) << "a file the drive cannot tell about is left out";
    for (const Case& c : cases) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const PresetEntry& r) {
            return r.location == team_ + "/" + c.name + ".btpreset";
        });
        ASSERT_NE(row, rows.end()) << c.name;
        EXPECT_EQ(row->loading, c.loading) << c.name;
        EXPECT_EQ(row->progress, c.progress) << c.name;
        EXPECT_EQ(row->problem, c.problem) << c.name;
        EXPECT_EQ(row->preset.has_value(), QString(c.name) == "here") << c.name;
    }
}

TEST_F(TeamFolderTest, DownloadsAreRequestedOnceReadWhenLocalAndRetriedAfterAFailure)
{
    FakeCloudFiles cloud;
    library_.reset();
    library_ = std::make_unique<PresetLibrary>(*settings_, QStringLiteral("/app/Nebula.btpreset"),
                                               FileSystem::real(), cloud);
    library_->startIfNeeded();
    library_->setFolderWatching(false);
    const QString wolke = team_ + QStringLiteral("/Wolke.btpreset");
    const QString kommt = team_ + QStringLiteral("/Kommt.btpreset");
    const QString lokal = team_ + QStringLiteral("/Lokal.btpreset");
    const QString fehler = team_ + QStringLiteral("/.Fehler.btpreset.icloud");
    write(QStringLiteral("Wolke.btpreset"), test::fullLook(QStringLiteral("Wolke")).encoded());
    write(QStringLiteral("Kommt.btpreset"), test::fullLook(QStringLiteral("Kommt")).encoded());
    write(QStringLiteral("Lokal.btpreset"), test::fullLook(QStringLiteral("Lokal")).encoded());
    write(QStringLiteral(".Fehler.btpreset.icloud"), "");
    cloud.set(wolke, CloudFiles::State{.cloudItem = true, .notDownloaded = true, .percentDownloaded = 20});
    cloud.set(kommt, CloudFiles::State{.cloudItem = true, .notDownloaded = true, .downloading = true});
    // Dataless but no cloud item: read through at once.
    cloud.set(lokal, CloudFiles::State{.notDownloaded = true});
    cloud.set(fehler, CloudFiles::State{.cloudItem = true});
    cloud.failWith(fehler, QStringLiteral("Der Server antwortet nicht."));
    const auto rescan = [this] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !library_->refreshing(); }));
        library_->monitorTick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !library_->refreshing(); }));
    };

    library_->connectTeamFolder(team_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(teamRow("Lokal") && teamRow("Lokal")->preset); }));
    cloud.set(lokal, CloudFiles::State{}); // the read brought it here
    ASSERT_TRUE(QTest::qWaitFor([&] { return teamRow("Fehler") && teamRow("Fehler")->problem == QStringLiteral("Der Server antwortet nicht."); }));
    EXPECT_FALSE(teamRow("Fehler")->loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cloud.requests(fehler) == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cloud.requests(wolke) == 1; }));
    for (int round = 0; round < 3; ++round)
        rescan();
    EXPECT_EQ(cloud.requests(wolke), 1) << "a requested download is not asked for again";
    EXPECT_EQ(cloud.requests(kommt), 0) << "a file on its way is not asked for";
    EXPECT_EQ(cloud.requests(fehler), 1) << "a failure waits for the retry";
    EXPECT_TRUE(teamRow("Wolke")->loading);
    EXPECT_EQ(teamRow("Wolke")->progress, 0.2);
    EXPECT_EQ(teamRow("Fehler")->problem, QStringLiteral("Der Server antwortet nicht."));

    // The content arrives: the next scan reads it.
    cloud.set(wolke, CloudFiles::State{.cloudItem = true});
    rescan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(teamRow("Wolke") && teamRow("Wolke")->preset); }));

    cloud.failWith(fehler, std::nullopt);
    library_->retryTeamDownload(fehler);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cloud.requests(fehler) == 2; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return teamRow("Fehler") && teamRow("Fehler")->loading; }));
    EXPECT_FALSE(teamRow("Fehler")->problem);
    // The fake drive goes with this test: no scan may still ask it.
    library_.reset();
    backgroundPool(BackgroundPriority::utility).waitForDone();
}

TEST_F(TeamFolderTest, AMissingFolderAtStartKeepsItsBookmark)
{
    settings_->setValue(PresetLibrary::bookmarkKey,
                        QJsonObject{{"path", root_ + "/Weg"}, {"device", "1"}, {"inode", "2"}});
    PresetLibrary later(*settings_, QStringLiteral("/app/Nebula.btpreset"));
    later.startIfNeeded();
    EXPECT_EQ(later.problem(), "Der Team-Preset-Ordner „" + root_ + "/Weg“ ist nicht erreichbar.");
    EXPECT_FALSE(later.teamFolder());
    EXPECT_TRUE(settings_->objectValue(PresetLibrary::bookmarkKey));
}

TEST_F(TeamFolderTest, AStaleBookmarkConnectsAndIsStoredAnew)
{
    settings_->setValue(PresetLibrary::bookmarkKey, QJsonObject{{"path", team_}, {"device", "1"}, {"inode", "2"}});
    PresetLibrary later(*settings_, QStringLiteral("/app/Nebula.btpreset"));
    later.setFolderWatching(false);
    later.startIfNeeded();
    EXPECT_EQ(later.teamFolder(), team_);
    EXPECT_NE(settings_->objectValue(PresetLibrary::bookmarkKey)->value("inode").toString(), "2");
}

TEST_F(TeamFolderTest, DisconnectDropsARunningScan)
{
    for (int i = 0; i < 50; ++i)
        write(QStringLiteral("L%1.btpreset").arg(i), test::fullLook(QStringLiteral("L%1").arg(i)).encoded());
    library_->setFolderWatching(false);
    library_->connectTeamFolder(team_);
    library_->setTeamFolder(std::nullopt);
    // The dropped scan ends and hands its result back: it changes nothing.
    backgroundPool(BackgroundPriority::utility).waitForDone();
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents();
    EXPECT_TRUE(teamNames().isEmpty());
    EXPECT_FALSE(library_->refreshing());
}

} // namespace
} // namespace vido
