#include "app/shell/core/ApplicationFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vido {

QString resourcesFolder()
{
    const QDir executable(QCoreApplication::applicationDirPath());
    const QString beside = executable.filePath(QStringLiteral("resources"));
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(executable.filePath(QStringLiteral("../share/brisktallow-vido")));
}

} // namespace vido
