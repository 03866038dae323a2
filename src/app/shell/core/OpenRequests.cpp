#include "app/shell/core/OpenRequests.h"

#include <QDir>

namespace vido {

AppNotifications& AppNotifications::shared()
{
    static AppNotifications* notifications = new AppNotifications;
    return *notifications;
}

QList<QUrl> urlsFromArguments(const QStringList& arguments, const QString& workingDirectory)
{
    QList<QUrl> urls;
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        if (argument.startsWith(QLatin1String("brisktallow:"), Qt::CaseInsensitive)
            || argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
            urls.append(QUrl(argument));
        else
            urls.append(QUrl::fromLocalFile(QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(argument))));
    }
    return urls;
}

} // namespace vido

#include "moc_OpenRequests.cpp"
