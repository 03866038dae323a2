#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace vido {

// Process-wide notifications between subsystems.
class AppNotifications : public QObject {
    Q_OBJECT
public:
    static AppNotifications& shared();

signals:
    // A file or brisktallow: URL handed to the application; judging it is the receiver's business.
    void openBrisktallowProject(const QUrl& url);
};

// The files and URLs among the command-line arguments (options are left out);
// relative paths are resolved against `workingDirectory`.
QList<QUrl> urlsFromArguments(const QStringList& arguments, const QString& workingDirectory);

} // namespace vido
