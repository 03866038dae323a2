#include "LookFixtures.h"

#include "base/Background.h"
#include "looks/PresetLibrary.h"
#include "platform/settings/SettingsStore.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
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
    QTRY_COMPARE(teamNames(), (QStringList{"Alpha", "Wolke"}));
    const auto cloud = teamRow(QStringLiteral("Wolke"));
    EXPECT_FALSE(cloud->loading);
    EXPECT_EQ(cloud->problem,
              QStringLiteral("Diese Vorlage liegt nur in der Cloud und ist auf diesem Computer nicht verfügbar."));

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
        QTRY_COMPARE(teamNames(), QStringList{"Vorher"});

        const QString source = root_ + QStringLiteral("/neu.btpreset");
        write(QStringLiteral("neu.btpreset"), test::fullLook(QStringLiteral("Nachher")).encoded(), root_);
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {source, team_ + QStringLiteral("/A.btpreset")}), 0);
        if (!watching)
            library_->monitorTick();
        QTRY_COMPARE(teamNames(), QStringList{"Nachher"});

        // Removed, renamed and a removed folder made anew.
        ASSERT_TRUE(QFile::rename(team_ + QStringLiteral("/A.btpreset"), team_ + QStringLiteral("/B.btpreset")));
        if (!watching)
            library_->monitorTick();
        QTRY_COMPARE(teamRow(QStringLiteral("Nachher"))->location, team_ + QStringLiteral("/B.btpreset"));
        ASSERT_TRUE(QDir(team_).removeRecursively());
        QTRY_VERIFY(!library_->refreshing());
        library_->monitorTick();
        QTRY_VERIFY(library_->problem().has_value());
        QDir().mkpath(team_);
        write(QStringLiteral("C.btpreset"), test::fullLook(QStringLiteral("Neu")).encoded());
        QTRY_VERIFY(!library_->refreshing());
        library_->monitorTick();
        QTRY_COMPARE(teamNames(), QStringList{"Neu"});
        EXPECT_FALSE(library_->problem()) << "a good scan clears the listing error";
        QFile::remove(team_ + QStringLiteral("/C.btpreset"));
        library_->setTeamFolder(std::nullopt);
    }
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
