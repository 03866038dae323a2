#include "platform/fs/ApplicationSupportFolder.h"

#include "base/Error.h"

#include <QCoreApplication>
#include <QDir>

namespace vido {

QString applicationSupportFolder()
{
    // A relative XDG_DATA_HOME is invalid and counts as unset.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(data)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            throw Error(QCoreApplication::translate("ApplicationSupportFolder",
                                                    "Der Ordner für Programmdaten lässt sich nicht bestimmen."));
        data = home + QStringLiteral("/.local/share");
    }
    return data + QStringLiteral("/BRISKTALLOW Vido");
}

} // namespace vido
