#include "app/shell/core/SettingsMigration.h"

#include "platform/settings/SettingsStore.h"

#include <QFileInfo>

namespace vido {

void migrateOlderSettings(SettingsStore& current, const QString& olderDomainPath)
{
    if (!QFileInfo(olderDomainPath).isFile())
        return;
    const SettingsStore older(olderDomainPath);
    for (const QString& key : {QStringLiteral("recordingFolder"), QStringLiteral("favoriteRecordings")}) {
        if (!current.value(key).isUndefined())
            continue;
        const QJsonValue oldValue = older.value(key);
        if (!oldValue.isUndefined())
            current.setValue(key, oldValue);
    }
}

} // namespace vido
