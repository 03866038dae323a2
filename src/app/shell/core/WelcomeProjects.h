#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace vido {
class SettingsStore;
}

// The projects last opened in the editor, and fresh copies of the shipped
// sample project.
namespace vido::WelcomeProjects {

inline constexpr char recentKey[] = "recentEditedProjects";
inline constexpr int maximumRecent = 12;

// Puts the document that holds `url` (its package, or a loose movie) at the
// front of the list, once, keeping at most 12 entries.
void remember(SettingsStore& settings, const QString& url);

// The remembered documents that still exist, newest first; never writes.
QStringList recent(const SettingsStore& settings);

// Copies "Beispielprojekt.btlive" of `resources` into a new UUID folder under
// `root` (default: "Beispiele" of the application's data folder) and returns
// the copy. Throws Error.
QString copySample(const std::optional<QString>& root, const QString& resources);

// The same away from the main thread.
QCoro::Task<QString> sampleProject(std::optional<QString> root = {});

} // namespace vido::WelcomeProjects
