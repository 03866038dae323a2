#include "app/shell/core/SettingsMigration.h"
#include "platform/settings/SettingsStore.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vido;

namespace {

const QString folderKey = QStringLiteral("recordingFolder");
const QString favouritesKey = QStringLiteral("favoriteRecordings");

TEST(SettingsMigration, CopiesEachKeyTheCurrentSettingsLack)
{
    struct Case {
        const char* name;
        QJsonObject current;
        QJsonObject older;
        QJsonObject expected;
    };
    const QJsonValue oldFolder = QStringLiteral("/home/a/Alt");
    const QJsonValue oldFavourites = QJsonArray{QStringLiteral("x.mp4"), 3};
    const QJsonValue newFolder = QStringLiteral("/home/a/Neu");
    const QJsonValue newFavourites = QJsonArray{};
    const Case cases[] = {
        {"both copied unchanged", {}, {{folderKey, oldFolder}, {favouritesKey, oldFavourites}},
         {{folderKey, oldFolder}, {favouritesKey, oldFavourites}}},
        {"folder already set", {{folderKey, newFolder}}, {{folderKey, oldFolder}, {favouritesKey, oldFavourites}},
         {{folderKey, newFolder}, {favouritesKey, oldFavourites}}},
        {"favourites already set, even empty", {{favouritesKey, newFavourites}},
         {{folderKey, oldFolder}, {favouritesKey, oldFavourites}}, {{folderKey, oldFolder}, {favouritesKey, newFavourites}}},
        {"both set", {{folderKey, newFolder}, {favouritesKey, newFavourites}},
         {{folderKey, oldFolder}, {favouritesKey, oldFavourites}}, {{folderKey, newFolder}, {favouritesKey, newFavourites}}},
        {"older has only the folder", {}, {{folderKey, oldFolder}}, {{folderKey, oldFolder}}},
        {"older has only favourites, of any type", {}, {{favouritesKey, 42}}, {{favouritesKey, 42}}},
        {"older has neither", {}, {{QStringLiteral("other"), 1}}, {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString olderPath = dir.filePath(QStringLiteral("older.json"));
        {
            SettingsStore older(olderPath);
            for (auto it = c.older.begin(); it != c.older.end(); ++it)
                older.setValue(it.key(), it.value());
        }
        SettingsStore current(dir.filePath(QStringLiteral("settings.json")));
        for (auto it = c.current.begin(); it != c.current.end(); ++it)
            current.setValue(it.key(), it.value());

        migrateOlderSettings(current, olderPath);
        for (const QString& key : {folderKey, favouritesKey})
            EXPECT_EQ(current.value(key), c.expected.value(key)) << c.name << " " << key.toStdString();
        // Nothing is taken from the older file.
        EXPECT_EQ(SettingsStore(olderPath).value(folderKey), c.older.value(folderKey)) << c.name;
    }
}

TEST(SettingsMigration, MissingOlderFileAndLaterChangesCopyNothing)
{
    QTemporaryDir dir;
    const QString olderPath = dir.filePath(QStringLiteral("older.json"));
    SettingsStore current(dir.filePath(QStringLiteral("settings.json")));
    migrateOlderSettings(current, olderPath);
    EXPECT_FALSE(current.contains(folderKey));
    EXPECT_FALSE(QFileInfo::exists(olderPath));

    SettingsStore older(olderPath);
    older.setString(folderKey, QStringLiteral("/erst"));
    migrateOlderSettings(current, olderPath);
    older.setString(folderKey, QStringLiteral("/später"));
    migrateOlderSettings(current, olderPath);
    EXPECT_EQ(current.stringValue(folderKey), QStringLiteral("/erst"));
}

TEST(SettingsMigration, ARegisteredDefaultCountsAsAValue)
{
    QTemporaryDir dir;
    const QString olderPath = dir.filePath(QStringLiteral("older.json"));
    SettingsStore(olderPath).setString(folderKey, QStringLiteral("/alt"));
    SettingsStore current(dir.filePath(QStringLiteral("settings.json")));
    current.registerDefaults({{folderKey, QStringLiteral("/standard")}});
    migrateOlderSettings(current, olderPath);
    EXPECT_FALSE(current.contains(folderKey));
}

} // namespace
