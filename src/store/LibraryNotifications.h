#pragma once

#include <QObject>
#include <QString>

namespace vido {

// The process-wide notices between the library window and the rest of the
// application.
class LibraryNotifications : public QObject {
    Q_OBJECT
public:
    static LibraryNotifications& shared();

signals:
    // "recordingMoved": a project package got a new name.
    void recordingMoved();
};

} // namespace vido
