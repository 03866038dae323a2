#include "recording/RecordingSettings.h"

#include "input/KeyboardPolicy.h"
#include "platform/settings/SettingsStore.h"

#include <QRegularExpression>

namespace vido {

namespace {

template <class E> E storedCase(const SettingsStore& settings, const QString& key, E fallback)
{
    const auto raw = settings.stringValue(key);
    if (!raw)
        return fallback;
    return enumFromRaw<E>(raw->toStdString()).value_or(fallback);
}

} // namespace

RecordingSettings RecordingSettings::read(const SettingsStore& settings)
{
    RecordingSettings values;
    values.teleprompterEnabled = settings.boolValue(teleprompterEnabledKey).value_or(false);
    values.countdownEnabled = settings.boolValue(countdownKey).value_or(true);
    values.resolution = storedCase(settings, resolutionKey, RecordingResolution::source);
    values.codec = storedCase(settings, codecKey, RecordingCodec::h264);
    values.framesPerSecond = settings.integerValue(frameRateKey) == 30 ? 30 : 60;
    values.keyboardMode = storedCase(settings, keyboardModeKey, KeyboardRecordingMode::shortcuts);
    values.recordSteps = settings.boolValue(recordStepsKey).value_or(true);
    values.recordStepText = settings.boolValue(recordStepTextKey).value_or(false);
    values.keyboardBlocklist = settings.stringValue(keyboardBlocklistKey).value_or(QString());
    return values;
}

QString RecordingSettings::defaultRecordingFolder(const SettingsStore& settings, const QString& videosFolder)
{
    if (const auto stored = settings.stringValue(folderKey))
        return *stored;
    return videosFolder + QStringLiteral("/BRISKTALLOW");
}

QSet<QString> RecordingSettings::blockedBundleIdentifiers(const QString& blocklist)
{
    QSet<QString> blocked = KeyboardPolicy::defaultBlockedBundles();
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& item : blocklist.split(separators, Qt::SkipEmptyParts))
        blocked.insert(item.toLower());
    return blocked;
}

} // namespace vido
