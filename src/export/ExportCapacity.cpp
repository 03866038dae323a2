#include "export/ExportCapacity.h"

#include <QStringList>

namespace vido::ExportCapacity {

int limit(const QString& brand)
{
    static const QStringList twoAtOnce{"M1 Max", "M1 Ultra", "M2 Max", "M2 Ultra",
                                       "M3 Max", "M3 Ultra", "M4 Max", "M5 Max"};
    for (const QString& name : twoAtOnce) {
        if (brand == QStringLiteral("Apple ") + name)
            return 2;
    }
    return 1;
}

int fromCpuInfo(const QByteArray& info)
{
    for (const QByteArray& line : info.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != "model name")
            continue;
        return limit(QString::fromUtf8(line.mid(colon + 1).trimmed()));
    }
    return 1;
}

int current(FileSystem& fs)
{
    QByteArray info;
    return fs.readFile(QStringLiteral("/proc/cpuinfo"), qint64(16) << 20, info) == 0 ? fromCpuInfo(info) : 1;
}

} // namespace vido::ExportCapacity
