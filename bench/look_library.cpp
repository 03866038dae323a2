// A team folder of 1,000 looks, 100 of them with a 1 MB PNG logo: the
// library's first scan and its rescan of the unchanged folder beside `find`
// listing the files' times and sizes and `jq` parsing them all, the same
// folder in the same run, best of 5; and the publishing of the 1,000 rows.
// Targets: rescan ≤ 2 × find, first scan ≤ jq, publishing < 5 ms.
#include "BestOf.h"
#include "looks/PresetLibrary.h"
#include "model/EditingProject.h"
#include "platform/settings/SettingsStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

using namespace vido;

namespace {

constexpr int looks = 1000;
constexpr int withPicture = 100;

// About 1 MB of PNG: noise does not compress.
QByteArray noisePng()
{
    QImage image(600, 580, QImage::Format_RGB888);
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x)
            row[x] = uchar(random());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

double shell(const QString& command)
{
    return bestOf(5, [&] { QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command}); });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    qputenv("XDG_DATA_HOME", root.path().toUtf8());
    const QString folder = root.filePath(QStringLiteral("Team"));
    QDir().mkpath(folder);
    const QByteArray png = noisePng();
    qint64 total = 0;
    for (int i = 0; i < looks; ++i) {
        LookPreset look = LookPreset::capture(QStringLiteral("Look %1").arg(i), EditingProject(QList<RecordedClick>{}));
        if (i % (looks / withPicture) == 0)
            look.image->logo = png;
        QFile file(folder + QStringLiteral("/Look %1.btpreset").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(look.encoded()) < 0)
            return 1;
        total += file.size();
    }

    QList<PresetEntry> first;
    const double firstScan = bestOf(5, [&] { first = PresetLibrary::scanTeamFolder(folder, std::nullopt, {}); });
    QList<PresetEntry> again;
    const double rescan = bestOf(5, [&] { again = PresetLibrary::scanTeamFolder(folder, std::nullopt, first); });
    int read = 0;
    for (const PresetEntry& entry : first)
        read += entry.preset.has_value();

    const QString quoted = QStringLiteral("'") + folder + QStringLiteral("'");
    const double find = shell(QStringLiteral("find ") + quoted
                              + QStringLiteral(" -maxdepth 1 -name '*.btpreset' -printf '%T@ %s\\n' >/dev/null"));
    const double jq = shell(QStringLiteral("jq -c . ") + quoted + QStringLiteral("/*.btpreset >/dev/null"));

    // Publishing: the merged, ordered list of own, team and sample rows,
    // compared with the one shown.
    SettingsStore settings(root.filePath(QStringLiteral("settings.json")));
    PresetLibrary library(settings, QStringLiteral("/app/Nebula.btpreset"));
    library.setFolderWatching(false);
    library.startIfNeeded();
    library.connectTeamFolder(folder);
    QElapsedTimer waited;
    waited.start();
    while (library.entries().size() < looks + 1 && waited.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double publish = bestOf(5, [&] { library.publishEntries(); });

    std::printf("team folder: %d looks (%d with a %.1f MB PNG), %.0f MB; read %d, reused equal: %s, rows %lld\n", looks,
                withPicture, png.size() / 1e6, total / 1e6, read, again == first ? "yes" : "NO",
                static_cast<long long>(library.entries().size()));
    std::printf("first scan   %8.1f ms   jq   %8.1f ms   ratio %.2f (target ≤ 1)\n", firstScan * 1e3, jq * 1e3,
                firstScan / jq);
    std::printf("rescan       %8.1f ms   find %8.1f ms   ratio %.2f (target ≤ 2)\n", rescan * 1e3, find * 1e3,
                rescan / find);
    std::printf("publish      %8.2f ms for %lld rows (target < 5)\n", publish * 1e3,
                static_cast<long long>(library.entries().size()));
    return 0;
}
