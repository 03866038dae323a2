#pragma once

#include "store/HistoryEntry.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace vido {

// The editor session as the project rename sees it.
class RenameHost {
public:
    virtual ~RenameHost() = default;

    // The open document's media file; none while nothing is open.
    virtual std::optional<QString> url() const = 0;
    virtual void setUrl(const QString& movie) = 0;
    virtual void setStatus(const QString& status) = 0;

    virtual bool busy() const = 0;
    // Sets `busy` together with the text of the blocking operation.
    virtual void setBusy(bool busy, const QString& activity) = 0;
    // Something is being placed on the stage.
    virtual bool placing() const = 0;
    // An export waits, runs or is being cancelled.
    virtual bool exporting() const = 0;
    // A privacy scan, mask tracking, transcription, camera mask or chapter
    // generation runs.
    virtual bool analysing() const = 0;

    virtual QCoro::Task<bool> saveAndWait(bool force) = 0;
    virtual double position() const = 0;
    virtual void pause() = 0;
    virtual void addRecentProject(const QString& movie) = 0;

    virtual QList<HistoryEntry>& undoStack() = 0;
    virtual QList<HistoryEntry>& redoStack() = 0;
    virtual void updateUndoAvailability() = 0;
    // Prepares the preview of the moved movie and seeks to `position`;
    // reports its own outcome in the status line.
    virtual QCoro::Task<> reloadPreview(QString movie, double position) = 0;
};

} // namespace vido
