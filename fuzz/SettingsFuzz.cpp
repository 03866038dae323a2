// The settings file, read at start-up. Qt's JSON parser is not
// instrumented, so the fuzzer is steered by what the application does with
// the values: the recording options read, the blocked applications split,
// the file carried over as the older settings into an empty store, and the
// other keys read as every type.
#include "FuzzFile.h"
#include "app/shell/core/SettingsMigration.h"
#include "platform/settings/SettingsStore.h"
#include "recording/RecordingSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    const QString path = fuzz::writeFile(QStringLiteral("settings.json"), data, size);
    const SettingsStore store(path);
    if (store.problem()) {
        // The damaged file was kept aside: gone, so the runs do not pile them up.
        QDir folder = QFileInfo(path).dir();
        for (const QString& kept : folder.entryList({QStringLiteral("settings.unreadable-*")}, QDir::Files | QDir::System))
            folder.remove(kept);
        fuzz::requireMessage(*store.problem());
    }
    const RecordingSettings recording = RecordingSettings::read(store);
    RecordingSettings::blockedBundleIdentifiers(recording.keyboardBlocklist);
    RecordingSettings::defaultRecordingFolder(store, QStringLiteral("/home/a/Videos"));
    for (const QString& key : {QStringLiteral("recentEditedProjects"), QStringLiteral("hasShownWelcome"),
                               QStringLiteral("favoriteRecordings"), QStringLiteral("audio-effect-presets"),
                               QStringLiteral("EditorInspectorVisible"), QStringLiteral("a")}) {
        store.boolValue(key);
        store.integerValue(key);
        store.doubleValue(key);
        store.stringValue(key);
        store.stringListValue(key);
        store.objectValue(key);
    }
    const QString current = fuzz::writeFile(QStringLiteral("current.json"), nullptr, 0);
    QFile::remove(current);
    SettingsStore fresh(current);
    migrateOlderSettings(fresh, path);
    return 0;
}
