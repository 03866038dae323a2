#include "export/ExportNames.h"

#include <QFileInfo>

namespace vido::ExportNames {

namespace {

bool exists(FileSystem& fs, const QString& path)
{
    FileSystem::Kind kind = FileSystem::Kind::Missing;
    return fs.kind(path, kind) == 0 && kind != FileSystem::Kind::Missing;
}

} // namespace

QString key(const QString& path)
{
    return path.normalized(QString::NormalizationForm_C).toLower();
}

Destination unique(const QString& wished, const std::function<QStringList(const QString& candidate)>& companions,
                   const QSet<QString>& taken, FileSystem& fs)
{
    const QFileInfo info(wished);
    QString folder = info.path();
    QString resolved;
    if (fs.realPath(folder, resolved) == 0)
        folder = resolved;
    const QString base = info.completeBaseName();
    const QString extension = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();

    for (int n = 1;; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        const QString candidate = folder + QLatin1Char('/') + name + extension;
        const QStringList paths = QStringList{candidate} + companions(candidate);
        QSet<QString> keys;
        bool free = true;
        for (const QString& path : paths) {
            const QString k = key(path);
            keys.insert(k);
            if (taken.contains(k) || exists(fs, path)) {
                free = false;
                break;
            }
        }
        if (free)
            return {candidate, keys};
    }
}

} // namespace vido::ExportNames
