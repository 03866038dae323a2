#pragma once

#include "base/Uuid.h"

#include <QList>
#include <QObject>

class QDialog;
class QWidget;

namespace vido {

class SessionFacet;

// The finished exports waiting to be shown, oldest first, as the editor
// window sees the export queue.
class EditorExportResults : public QObject {
    Q_OBJECT
public:
    virtual QList<Uuid> resultIds() const = 0;
    virtual void removeResult(const Uuid& id) = 0;
    // The sheet that shows the finished export `id`.
    virtual QDialog* finishedSheet(const Uuid& id, const SessionFacet& session, QWidget* parent) = 0;

signals:
    // The list of result ids changed.
    void changed();
};

} // namespace vido
