// A crash or hang file left in the diagnostics folder by an earlier run,
// turned into its report at the next start. An input starting with "hang"
// is a hang file.
#include "FuzzFile.h"
#include "platform/diagnostics/PendingDiagnostics.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool hang = size >= 4 && qstrncmp(reinterpret_cast<const char*>(data), "hang", 4) == 0;
    const QString file = vido::fuzz::writeFile(hang ? QStringLiteral("1.hang") : QStringLiteral("1.crash"), data, size);
    for (const QByteArray& payload : vido::PendingDiagnostics::take(QFileInfo(file).path()))
        if (!QJsonDocument::fromJson(payload).isObject()) {
            std::fprintf(stderr, "a report that is not a JSON object\n");
            std::abort();
        }
    if (QFileInfo::exists(file)) {
        std::fprintf(stderr, "a pending file left behind\n");
        std::abort();
    }
    return 0;
}
