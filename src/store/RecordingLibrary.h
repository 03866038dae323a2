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
// and the recovery state of interrupted takes. Views read it and call its
// operations; every operation announces itself with `changed`. Main thread only.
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

    // Reads the folder again.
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

    const QList<Recording>& recordings() const { return recordings_; }
    const std::optional<QString>& loadError() const { return loadError_; }
    Filter filter() const { return filter_; }
    void setFilter(Filter filter);
    const QString& query() const { return query_; }
    void setQuery(const QString& query);

    // Interrupted takes and their recovery, one take at a time.
    const QStringList& interruptedTakes() const { return interruptedTakes_; }
    void setInterruptedTakes(const QStringList& takes);
    bool showingRecovery() const { return showingRecovery_; }
    void setShowingRecovery(bool showing);
    const std::optional<QString>& recovering() const { return recovering_; }
    const std::optional<QString>& recoveryMessage() const { return recoveryMessage_; }
    // False while another take is being recovered.
    bool beginRecovery(const QString& take);
    // The take was rebuilt: the sheet closes and the message tells it; the take
    // counts as recovering until its project is open.
    void recoveryRebuilt(const QString& message);
    void recoveryFailed(const QString& message);
    void recoveryEnded();

signals:
    void changed();

private:
    SettingsStore& settings_;
    FileSystem& fs_;
    QStringList interruptedTakes_;
    bool showingRecovery_ = false;
    std::optional<QString> recovering_;
    std::optional<QString> recoveryMessage_;
    QList<Recording> recordings_;
    std::optional<QString> loadError_;
    Filter filter_ = Filter::all;
    QString query_;
    QSet<QString> favorites_;
};

} // namespace vido
