// Imports each hostile script (ampersands, angle brackets, links, emphasis
// runs, one long line, RTF groups …) at 512 KiB, 1 MiB and 2 MiB through the
// reader the application calls. Prints the 2 MiB time against the 2 s an
// import may take, and how the time grows with the size: about 2 for each
// doubling when the reading is linear, 4 when it is quadratic.
#include "BestOf.h"
#include "support/teleprompter/HostileScripts.h"
#include "teleprompter/ScriptImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

using namespace vido;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr qsizetype sizes[] = {512 * 1024, 1024 * 1024, ScriptImport::maximumBytes};
    QList<QList<test::HostileScript>> tables;
    for (const qsizetype size : sizes)
        tables.append(test::hostileScripts(size));
    std::printf("%-28s %9s %9s %9s %8s\n", "script", "0.5 MiB", "1 MiB", "2 MiB", "growth");
    bool allWithin = true;
    for (qsizetype row = 0; row < tables.first().size(); ++row) {
        double seconds[3] = {};
        for (int s = 0; s < 3; ++s) {
            const test::HostileScript& script = tables[s][row];
            const QString path = dir.filePath(QStringLiteral("%1-%2.%3").arg(row).arg(s).arg(script.extension));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(script.bytes) != script.bytes.size())
                return 1;
            file.close();
            seconds[s] = bestOf(3, [&] { ScriptImport::text(path); });
        }
        // Per doubling of the size, from the two doublings measured.
        const double growth = std::sqrt(seconds[2] / seconds[0]);
        allWithin = allWithin && seconds[2] < 2.0;
        std::printf("%-28s %8.3fs %8.3fs %8.3fs %8.2f\n", tables.first()[row].name, seconds[0], seconds[1], seconds[2],
                    growth);
    }
    std::printf("every 2 MiB import under 2 s: %s\n", allWithin ? "yes" : "no");
    return allWithin ? 0 : 1;
}
