// A whole project package as the store loads it, in either layout: the
// metadata folder ".metadata", or the older files at the package's root
// with the legacy "cursor.json". The input is the files one after the other,
// each ended by a line "--8<--"; a missing or empty part leaves its file out.
// An input starting with "legacy\n" uses the root layout.
#include "FuzzFile.h"
#include "store/ProjectLoad.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir scratch;
    QByteArray input = vido::fuzz::bytes(data, size);
    const bool legacy = input.startsWith("legacy\n");
    if (legacy)
        input.remove(0, 7);
    const QString package = scratch.filePath(QStringLiteral("Fuzz.btlive"));
    QDir(package).removeRecursively();
    const QString folder = legacy ? package : package + QStringLiteral("/.metadata");
    QDir().mkpath(folder);
    const char* names[] = {"project.json", "input.json", "steps.json", "transcript.json", ".generation", "cursor.json"};
    qsizetype from = 0;
    for (const char* name : names) {
        if (from > input.size())
            break;
        const qsizetype end = input.indexOf("\n--8<--\n", from);
        const QByteArray part = input.mid(from, end < 0 ? -1 : end - from);
        from = end < 0 ? input.size() + 1 : end + 8;
        if (part.isEmpty())
            continue;
        // The legacy pointer file lies at the root in both layouts.
        QFile file((qstrcmp(name, "cursor.json") == 0 ? package : folder) + u'/' + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(part) != part.size()) {
            std::fprintf(stderr, "cannot write %s\n", name);
            std::abort();
        }
    }
    try {
        std::optional<vido::SaveBaseline> baseline;
        vido::ProjectMetadata::loadPackage(package, baseline);
    } catch (const vido::Error& error) {
        vido::fuzz::requireMessage(error.message());
    }
    return 0;
}
