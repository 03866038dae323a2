// The settings file, read at start-up and asked for values of every type.
#include "FuzzFile.h"
#include "platform/settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const vido::SettingsStore store(vido::fuzz::writeFile(QStringLiteral("settings.json"), data, size));
    for (const QString& key : {QStringLiteral("recentEditedProjects"), QStringLiteral("hasShownWelcome"), QStringLiteral("a")}) {
        store.boolValue(key);
        store.integerValue(key);
        store.doubleValue(key);
        store.stringValue(key);
        store.stringListValue(key);
        store.objectValue(key);
    }
    return 0;
}
