#include "LookFixtures.h"

#include "camera/model/BrandPresets.h"
#include "looks/PresetLibrary.h"
#include "model/EditingProject.h"
#include "platform/settings/SettingsStore.h"
#include "support/fs/FaultyFileSystem.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vido {
namespace {

using Area = LookPreset::Area;

// A data folder and settings file of their own for each test.
class PresetLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = test::freshScratchFolder(QStringLiteral("preset-library-")
                                         + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        qputenv("XDG_DATA_HOME", root_.toUtf8());
        support_ = root_ + QStringLiteral("/BRISKTALLOW Vido");
        settings_ = std::make_unique<SettingsStore>(root_ + QStringLiteral("/settings.json"));
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    std::unique_ptr<PresetLibrary> started()
    {
        auto library = std::make_unique<PresetLibrary>(*settings_, QStringLiteral("/app/resources/Nebula.btpreset"));
        library->startIfNeeded();
        return library;
    }

    void writeFile(const QString& relative, const QByteArray& bytes)
    {
        const QString path = support_ + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList names(const PresetLibrary& library)
    {
        QStringList shown;
        for (const PresetEntry& entry : library.entries())
            shown.append(entry.displayName());
        return shown;
    }

    QString root_;
    QString support_;
    std::unique_ptr<SettingsStore> settings_;
};

TEST_F(PresetLibraryTest, ScansOwnFilesAndListsDamagedOnesWithTheirProblem)
{
    writeFile(QStringLiteral("presets/a.BTPRESET"), test::fullLook(QStringLiteral("Look 10")).encoded());
    writeFile(QStringLiteral("presets/b.btpreset"), test::fullLook(QStringLiteral("look 2")).encoded());
    writeFile(QStringLiteral("presets/.hidden.btpreset"), test::fullLook(QStringLiteral("Versteckt")).encoded());
    writeFile(QStringLiteral("presets/kaputt.btpreset"), "{");
    writeFile(QStringLiteral("presets/notes.txt"), "x");
    const auto library = started();
    EXPECT_EQ(names(*library), (QStringList{"kaputt", "look 2", "Look 10", "Nebula"}));
    EXPECT_EQ(library->entries()[0].problem,
              QStringLiteral("Das Preset enthält ungültige Einstellungen oder ungültiges JSON."));
    EXPECT_FALSE(library->problem());
}

TEST_F(PresetLibraryTest, WithoutAnyFolderOnlyTheSampleIsListed)
{
    qputenv("XDG_DATA_HOME", "/proc/no-such-place");
    const auto library = started();
    EXPECT_EQ(names(*library), QStringList{"Nebula"});
    EXPECT_EQ(library->defaultPreset(), LookPreset::sample());
}

TEST_F(PresetLibraryTest, SavingWritesOnlyNewerVersionsAndAFailedSaveChangesNoFile)
{
    const auto library = started();
    LookPreset look = test::fullLook(QStringLiteral("Kurs"));
    const LookPreset stored = library->save(look);
    const QString path = support_ + QStringLiteral("/presets/") + look.id.toString() + QStringLiteral(".btpreset");
    ASSERT_TRUE(QFile::exists(path));

    look.name = QStringLiteral("Kurs geändert");
    QSignalSpy published(library.get(), &PresetLibrary::entriesChanged);
    EXPECT_EQ(library->save(look), stored); // same version: nothing written
    EXPECT_EQ(published.count(), 0);

    look.version = 2;
    library->save(look);
    EXPECT_EQ(LookPreset::read(path).name, QStringLiteral("Kurs geändert"));
    EXPECT_EQ(names(*library), (QStringList{"Kurs geändert", "Nebula"}));

    look.version = 3;
    look.zoom->strength = 40;
    EXPECT_THROW(library->save(look), LookPreset::Failure);
    EXPECT_EQ(LookPreset::read(path).version, 2);
}

TEST_F(PresetLibraryTest, DuplicatesKeepTheNameWithinItsLimit)
{
    const auto library = started();
    for (const auto& [name, expected] : {std::pair{QString(200, 'x'), QString(112, 'x') + " (Kopie)"},
                                         std::pair{QStringLiteral("A"), QStringLiteral("A (Kopie)")}}) {
        const LookPreset original = test::fullLook(name.size() > 120 ? QStringLiteral("kurz") : name);
        LookPreset longNamed = original;
        longNamed.name = name;
        longNamed.version = 4;
        const LookPreset copy = library->duplicate(longNamed);
        EXPECT_EQ(copy.name, expected);
        EXPECT_EQ(copy.version, 1);
        EXPECT_NE(copy.id, original.id);
    }
}

TEST_F(PresetLibraryTest, MergingKeepsTheNewestAndOwnRows)
{
    const LookPreset look = test::fullLook(QStringLiteral("Geteilt"));
    LookPreset newer = look;
    newer.version = 2;
    const PresetEntry own{.location = "/own/a.btpreset", .preset = look};
    const PresetEntry team{.location = "/team/a.btpreset", .preset = look, .team = true};
    const PresetEntry teamAgain{.location = "/team/b.btpreset", .preset = look, .team = true};
    const PresetEntry teamNewer{.location = "/team/c.btpreset", .preset = newer, .team = true};
    const PresetEntry broken1{.location = "/team/x.btpreset", .team = true, .problem = "kaputt"};
    const PresetEntry broken2{.location = "/team/y.btpreset", .team = true, .problem = "kaputt"};
    EXPECT_EQ(mergeEntries({team, own}), QList<PresetEntry>{own});
    EXPECT_EQ(mergeEntries({own, teamNewer}), QList<PresetEntry>{teamNewer});
    EXPECT_EQ(mergeEntries({team, teamAgain}), QList<PresetEntry>{team});
    EXPECT_EQ(mergeEntries({broken2, broken1}), (QList<PresetEntry>{broken1, broken2}));
    EXPECT_EQ((PresetEntry{.location = "/t/.Team Look.btpreset.icloud"}).displayName(), "Team Look");
    EXPECT_EQ((PresetEntry{.location = "/t/.A.BTPRESET.ICLOUD"}).displayName(), "A");
    EXPECT_EQ((PresetEntry{.location = "/t/.btpreset.icloud"}).displayName(), "");
}

TEST_F(PresetLibraryTest, RowsCompareTheirPicturesByContentWhetherSharedOrNot)
{
    LookPreset look = test::fullLook(QStringLiteral("Bild"));
    look.image = VideoFraming{};
    look.image->logo = QByteArray(4096, 'a');
    const PresetEntry shared{.location = "/team/a.btpreset", .preset = look};
    LookPreset copied = look;
    copied.image->logo = QByteArray(4096, 'a'); // equal bytes, own buffer
    LookPreset changed = copied;
    changed.image->logo->back() = 'b';
    LookPreset renamed = look;
    renamed.name = QStringLiteral("Anders");
    LookPreset withoutLogo = look;
    withoutLogo.image->logo.reset();
    EXPECT_EQ(shared, shared);
    EXPECT_EQ(shared, (PresetEntry{.location = "/team/a.btpreset", .preset = copied}));
    for (const LookPreset& other : {changed, renamed, withoutLogo})
        EXPECT_NE(shared, (PresetEntry{.location = "/team/a.btpreset", .preset = other}));
}

TEST_F(PresetLibraryTest, FirstLaunchDefaultIsTheSampleFraming)
{
    const auto library = started();
    EXPECT_EQ(library->defaultAreas(), LookPreset::Areas{Area::image});
    EditingProject project(QList<RecordedClick>{});
    library->applyDefaultLook(project);
    EXPECT_EQ(project.framing, LookPreset::sample().image);
    EXPECT_FALSE(project.pointerStyle);

    for (const auto device : {VideoFraming::Device::phone, VideoFraming::Device::none}) {
        EditingProject deviceTake(QList<RecordedClick>{});
        deviceTake.framing = VideoFraming::forDevice(device);
        library->applyDefaultLook(deviceTake);
        EXPECT_EQ(deviceTake.framing->device, device);
        EXPECT_EQ(deviceTake.framing->aspect, VideoFraming::Aspect::wide);
        EXPECT_EQ(deviceTake.framing->backdrop, VideoFraming::Backdrop::nebula);
    }
}

TEST_F(PresetLibraryTest, ChosenDefaultsAndRemovalSurviveARestart)
{
    LookPreset look = test::fullLook(QStringLiteral("Standard"));
    look.image->device = VideoFraming::Device::tablet;
    {
        const auto library = started();
        library->setDefaultLook(look, {Area::zoom, Area::cursor, Area::image});
        EXPECT_EQ(settings_->stringListValue(PresetLibrary::defaultAreasKey),
                  (QStringList{"cursor", "image", "zoom"}));
    }
    settings_->setStringList(PresetLibrary::defaultAreasKey, {"zoom", "sparkles"});
    {
        const auto library = started();
        EXPECT_EQ(library->defaultPreset(), look);
        EXPECT_EQ(library->defaultAreas(), LookPreset::Areas{Area::zoom});

        // A newer version in the library becomes the default; areas it lacks drop out.
        LookPreset newer = look;
        newer.version = 2;
        newer.zoom.reset();
        library->setDefaultLook(look, {Area::zoom, Area::cursor});
        library->save(newer);
        EXPECT_EQ(library->defaultPreset(), newer);
        EXPECT_EQ(library->defaultAreas(), LookPreset::Areas{Area::cursor});

        library->setDefaultLook(std::nullopt, {});
        EXPECT_FALSE(QFile::exists(support_ + QStringLiteral("/default.btpreset")));
        EXPECT_EQ(settings_->boolValue(PresetLibrary::customDefaultKey), true);
    }
    const auto library = started();
    EXPECT_FALSE(library->defaultPreset());
    EditingProject project(QList<RecordedClick>{});
    library->applyDefaultLook(project);
    EXPECT_EQ(project, EditingProject(QList<RecordedClick>{}));
}

TEST_F(PresetLibraryTest, AnUnreadableDefaultFileFallsBackToTheSample)
{
    writeFile(QStringLiteral("default.btpreset"), "{}");
    const auto library = started();
    EXPECT_EQ(library->defaultPreset(), LookPreset::sample());
    EXPECT_EQ(library->problem(), QStringLiteral("Das Preset enthält ungültige Einstellungen oder ungültiges JSON."));
}

TEST_F(PresetLibraryTest, BrandPresetsAreCarriedOverOnceAndRetriedOnFailure)
{
    const BrandPreset good{.name = QStringLiteral("Marke"), .pointer = PointerStyle::defaults()};
    const BrandPreset blank{.name = QString(), .pointer = PointerStyle::defaults()};
    BrandPresets::save({good, blank});
    {
        const auto library = started();
        EXPECT_EQ(library->problem(),
                  QStringLiteral("Vorlage „“ konnte nicht migriert werden. "
                                 "Das Preset enthält ungültige Einstellungen oder ungültiges JSON."));
        EXPECT_FALSE(settings_->boolValue(PresetLibrary::migratedKey));
        EXPECT_EQ(names(*library), (QStringList{"Marke", "Nebula"}));
    }
    BrandPresets::save({good});
    {
        const auto library = started();
        EXPECT_FALSE(library->problem());
        EXPECT_EQ(settings_->boolValue(PresetLibrary::migratedKey), true);
        EXPECT_EQ(names(*library), (QStringList{"Marke", "Nebula"}));
    }
    EXPECT_TRUE(QFile::exists(support_ + QStringLiteral("/brand-presets.json")));
}

TEST_F(PresetLibraryTest, WithoutBrandPresetsTheFlagIsSetAtOnce)
{
    const auto library = started();
    library->startIfNeeded();
    EXPECT_EQ(settings_->boolValue(PresetLibrary::migratedKey), true);
}

} // namespace
} // namespace vido
