#pragma once

#include "platform/fs/FileSystem.h"
#include "platform/settings/SettingsStore.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace vido {

// The model behind the library window: the recordings of the recording
// folder, newest first, the favourites, the sidebar filter, the search text
// and the recovery state of interrupted takes. Main thread only.
class RecordingLibrary : public QObject {
    Q_OBJECT
public:
    struct Recording {
        QString url; // "recording.mp4" inside a package, or a loose movie
        QDateTime modified;

        QString documentURL() const;
        QString title() const;
        bool operator==(const Recording&) const = default;
    };

    enum class Filter { all, favorites };
    static QString filterRawValue(Filter filter);
    static std::optional<Filter> filterFromRawValue(const QString& raw);
    static QString filterTitle(Filter filter);
    static QString filterSymbolName(Filter filter);

    explicit RecordingLibrary(SettingsStore& settings = SettingsStore::shared(), FileSystem& fs = FileSystem::real(),
                              QObject* parent = nullptr);

    void scan(const QString& folder);
    // The entry of one item of the folder, or none.
    std::optional<Recording> entry(const QString& item) const;
    QList<Recording> visibleRecordings() const;
    bool isFavorite(const QString& movie) const;
    void toggleFavorite(const QString& movie);
    // Rereads the favourites from the settings (after "recordingMoved").
    void reloadFavorites();
    // A package got a new name: its favourite follows; posts "recordingMoved".
    static void recordingDidMove(const QString& oldMovie, const QString& newMovie,
                                 SettingsStore& settings = SettingsStore::shared());

    QStringList interruptedTakes;
    bool showingRecovery = false;
    std::optional<QString> recovering;
    std::optional<QString> recoveryMessage;
    QList<Recording> recordings;
    std::optional<QString> loadError;
    Filter filter = Filter::all;
    QString query;
    QSet<QString> favorites;

signals:
    void changed();

private:
    SettingsStore& settings_;
    FileSystem& fs_;
};

} // namespace vido
