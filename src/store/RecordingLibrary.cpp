#include "store/RecordingLibrary.h"

#include "model/ProjectPackage.h"
#include "platform/fs/FileSystemError.h"
#include "store/EditorProjectName.h"
#include "store/LibraryNotifications.h"
#include "store/ProjectLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <unicode/coll.h>
#include <unicode/stsearch.h>

namespace vido {

namespace {

const QString favoritesKey = QStringLiteral("favoriteRecordings");

QString standardized(const QString& path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); }

QSet<QString> storedFavorites(const SettingsStore& settings)
{
    const QStringList paths = settings.stringListValue(favoritesKey).value_or(QStringList());
    return {paths.begin(), paths.end()};
}

void storeFavorites(SettingsStore& settings, const QSet<QString>& favorites_)
{
    QStringList sorted(favorites_.begin(), favorites_.end());
    std::sort(sorted.begin(), sorted.end());
    settings.setStringList(favoritesKey, sorted);
}

icu::UnicodeString toIcu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

// Whether `text` contains `pattern` ignoring case (secondary strength keeps
// accents apart) with the user's locale's collation.
bool containsInLocale(const QString& text, const QString& pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(QLocale().name().toUtf8().constData());
    icu::StringSearch search(toIcu(pattern), toIcu(text), locale, nullptr, status);
    if (U_FAILURE(status))
        return text.contains(pattern, Qt::CaseInsensitive);
    search.getCollator()->setStrength(icu::Collator::SECONDARY);
    search.reset();
    return search.first(status) != USEARCH_DONE && U_SUCCESS(status);
}

const QStringList movieExtensions = {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v")};

} // namespace

QString RecordingLibrary::Recording::documentURL() const { return ProjectPackage::documentURL(url); }

QString RecordingLibrary::Recording::title() const { return EditorProjectName::baseName(documentURL()); }

QString RecordingLibrary::filterRawValue(Filter filter)
{
    return filter == Filter::all ? QStringLiteral("Aufnahmen") : QStringLiteral("Favoriten");
}

std::optional<RecordingLibrary::Filter> RecordingLibrary::filterFromRawValue(const QString& raw)
{
    for (const Filter filter : {Filter::all, Filter::favorites})
        if (filterRawValue(filter) == raw)
            return filter;
    return std::nullopt;
}

QString RecordingLibrary::filterTitle(Filter filter)
{
    return QCoreApplication::translate("RecordingLibrary", filterRawValue(filter).toUtf8().constData());
}

QString RecordingLibrary::filterSymbolName(Filter filter)
{
    return filter == Filter::all ? QStringLiteral("film.stack") : QStringLiteral("star");
}

RecordingLibrary::RecordingLibrary(SettingsStore& settings, FileSystem& fs, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , fs_(fs)
    , favorites_(storedFavorites(settings))
{
}

void RecordingLibrary::scan(const QString& folder)
{
    QStringList names;
    if (const int error = fs_.list(folder, names)) {
        recordings_.clear();
        // A recording folder that was never made is simply empty.
        loadError_ = error == ENOENT ? std::nullopt
                                    : std::optional(FileSystemError(error, QStringLiteral("opendir"), folder).message());
        emit changed();
        return;
    }
    QList<Recording> found;
    for (const QString& name : std::as_const(names)) {
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (std::optional<Recording> recording = entry(QDir(folder).filePath(name)))
            found.append(std::move(*recording));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Recording& a, const Recording& b) { return a.modified > b.modified; });
    recordings_ = std::move(found);
    loadError_.reset();
    emit changed();
}

std::optional<RecordingLibrary::Recording> RecordingLibrary::entry(const QString& item) const
{
    const QString movie = ProjectPackage::recordingURLForDocument(item);
    if (!movieExtensions.contains(QFileInfo(movie).suffix().toLower()))
        return std::nullopt;
    const QFileInfo movieInfo(movie);
    if (!movieInfo.exists() || !movieInfo.isFile())
        return std::nullopt;
    // An unreadable date counts as the distant past, so such entries sort last.
    QDateTime modified = movieInfo.lastModified().toUTC();
    const QFileInfo projectInfo(ProjectMetadata::projectFileURL(movie, fs_));
    if (projectInfo.exists() && (!modified.isValid() || projectInfo.lastModified().toUTC() > modified))
        modified = projectInfo.lastModified().toUTC();
    return Recording{movie, modified};
}

QList<RecordingLibrary::Recording> RecordingLibrary::visibleRecordings() const
{
    const QString trimmed = query_.trimmed();
    QList<Recording> visible;
    for (const Recording& recording : recordings_) {
        if (filter_ == Filter::favorites && !isFavorite(recording.url))
            continue;
        if (!trimmed.isEmpty() && !containsInLocale(recording.title(), trimmed))
            continue;
        visible.append(recording);
    }
    return visible;
}

bool RecordingLibrary::isFavorite(const QString& movie) const { return favorites_.contains(standardized(movie)); }

void RecordingLibrary::toggleFavorite(const QString& movie)
{
    const QString key = standardized(movie);
    if (!favorites_.remove(key))
        favorites_.insert(key);
    storeFavorites(settings_, favorites_);
    emit changed();
}

void RecordingLibrary::setFilter(Filter filter)
{
    filter_ = filter;
    emit changed();
}

void RecordingLibrary::setQuery(const QString& query)
{
    query_ = query;
    emit changed();
}

void RecordingLibrary::setInterruptedTakes(const QStringList& takes)
{
    interruptedTakes_ = takes;
    emit changed();
}

void RecordingLibrary::setShowingRecovery(bool showing)
{
    showingRecovery_ = showing;
    emit changed();
}

bool RecordingLibrary::beginRecovery(const QString& take)
{
    if (recovering_)
        return false;
    recovering_ = take;
    recoveryMessage_.reset();
    emit changed();
    return true;
}

void RecordingLibrary::recoveryRebuilt(const QString& message)
{
    showingRecovery_ = false;
    recoveryMessage_ = message;
    emit changed();
}

void RecordingLibrary::recoveryFailed(const QString& message)
{
    recoveryMessage_ = message;
    recovering_.reset();
    emit changed();
}

void RecordingLibrary::recoveryEnded()
{
    recovering_.reset();
    emit changed();
}

void RecordingLibrary::reloadFavorites()
{
    favorites_ = storedFavorites(settings_);
    emit changed();
}

void RecordingLibrary::recordingDidMove(const QString& oldMovie, const QString& newMovie, SettingsStore& settings)
{
    QSet<QString> stored = storedFavorites(settings);
    if (stored.remove(standardized(oldMovie))) {
        stored.insert(standardized(newMovie));
        storeFavorites(settings, stored);
    }
    emit LibraryNotifications::shared().recordingMoved();
}

} // namespace vido

#include "moc_RecordingLibrary.cpp"
