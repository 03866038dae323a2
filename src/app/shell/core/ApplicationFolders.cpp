#include "app/shell/core/ApplicationFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vido {

QString applicationSupportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/BRISKTALLOW Vido");
}

QString resourcesFolder()
{
    const QDir executable(QCoreApplication::applicationDirPath());
    const QString beside = executable.filePath(QStringLiteral("resources"));
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(executable.filePath(QStringLiteral("../share/brisktallow-vido")));
}

} // namespace vido
