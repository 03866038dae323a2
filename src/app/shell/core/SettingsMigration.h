#pragma once

#include <QString>

namespace vido {

class SettingsStore;

// Copies "recordingFolder" and "favoriteRecordings" from the older settings
// file for each key that `current` has no value for (defaults included).
// Runs at every launch and records nothing; a missing older file changes nothing.
void migrateOlderSettings(SettingsStore& current, const QString& olderDomainPath);

} // namespace vido
