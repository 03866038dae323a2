#include "audio/engine/dsp/AudioFile.h"
#include "base/Error.h"
#include "looks/LookPreset.h"
#include "platform/media/MediaProber.h"
#include "platform/settings/SettingsStore.h"
#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "store/StoreFixtures.h"

#include <QDir>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace vido;
using namespace vido::test;
using namespace std::chrono_literals;

namespace hostileFiles {

enum class Hostile { fifo, deviceLink, huge, linkLoop };

const char* name(Hostile kind)
{
    switch (kind) {
    case Hostile::fifo: return "FIFO";
    case Hostile::deviceLink: return "link to /dev/zero";
    case Hostile::huge: return "sparse file past the limit";
    case Hostile::linkLoop: return "link loop";
    }
    return "";
}


// Puts the hostile thing at `path` in place of whatever was there.
void plant(Hostile kind, const QString& path, std::optional<qint64> limit)
{
    QFile::remove(path);
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Hostile::fifo: ASSERT_EQ(::mkfifo(native.constData(), 0600), 0); break;
    case Hostile::deviceLink: ASSERT_EQ(::symlink("/dev/zero", native.constData()), 0); break;
    case Hostile::huge: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse: no block is written. A movie of 4 GiB of zeros stands for one without limit.
        ASSERT_TRUE(file.resize(limit.value_or(qint64(4) << 30) + 1));
        break;
    }
    case Hostile::linkLoop:
        ASSERT_EQ(::symlink((native + ".other").constData(), native.constData()), 0);
        ASSERT_EQ(::symlink(native.constData(), (native + ".other").constData()), 0);
        break;
    }
}

qint64 peakMemoryBytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// One reader of the table: where its file lies in a saved package, how
// large it may be (a movie has no limit), and what the user sees when it
// reads the package. Silent readers go on without complaint by design.
struct Reader {
    const char* name;
    QString file; // inside the package; none: a cursor image
    std::optional<qint64> limit;
    std::function<QString(const QString& package)> read;
    bool silent = false;
    bool keptAside = false; // the file is moved beside itself and named
    // What it says of a file past its limit.
    QString tooLarge = QStringLiteral("zu groß");

    QString expectedText(Hostile kind) const
    {
        switch (kind) {
        case Hostile::fifo:
        case Hostile::deviceLink: return QStringLiteral("keine gewöhnliche Datei");
        case Hostile::huge: return tooLarge;
        case Hostile::linkLoop: return QStringLiteral("symbolische Verknüpfungen");
        }
        return {};
    }
};

// What the user reads when `read` meets the file at `path`.
template <class Read> QString errorText(const QString& path, const Read& read)
{
    try {
        read(path);
        return {};
    } catch (const Error& error) {
        return error.message();
    }
}

QString loadText(const QString& package)
{
    return errorText(package, [](const QString& path) {
        std::optional<SaveBaseline> baseline;
        ProjectMetadata::loadPackage(path, baseline);
    });
}

QString probeText(const QString& package)
{
    return errorText(package + "/recording.mp4", [](const QString& path) { media::FFmpegProber().probe(path); });
}

QString settingsText(const QString& package)
{
    const QString path = package + QStringLiteral("/settings.json");
    SettingsStore store(path);
    return store.problem().value_or(QString());
}

std::vector<Reader> readers()
{
    const qint64 metadataLimit = ProjectMetadata::metadataFileLimit;
    return {
        {"project", QStringLiteral(".metadata/project.json"), metadataLimit, loadText},
        {"transcript", QStringLiteral(".metadata/transcript.json"), metadataLimit, loadText},
        {"steps", QStringLiteral(".metadata/steps.json"), metadataLimit, loadText},
        {"input", QStringLiteral(".metadata/input.json"), metadataLimit, loadText},
        {"generation", QStringLiteral(".metadata/.generation"), SaveGeneration::fileLimit, loadText, true},
        {"cursor image", QString(), InputRecording::cursorImageLimit, loadText, true},
        // 4 GiB of zeros: no movie, whatever its size.
        {"recording.mp4", QStringLiteral("recording.mp4"), std::nullopt, probeText, false, false,
         QStringLiteral("Format ist unbekannt")},
        {"voiceover clip", QStringLiteral("clip.caf"), AudioFile::fileLimit,
         [](const QString& package) { return errorText(package + "/clip.caf", AudioFile::open); }},
        {"settings", QStringLiteral("settings.json"), SettingsStore::fileLimit, settingsText, false, true},
        {"look preset", QStringLiteral("look.btpreset"), LookPreset::maxBytes,
         [](const QString& package) {
             return errorText(package + "/look.btpreset", [](const QString& path) { LookPreset::read(path); });
         },
         false, false, QStringLiteral("überschreitet 15 MB")},
    };
}

// The outcome of `read`, or none when it did not end within the deadline
// (it is then left running; the process ends it).
constexpr auto deadline = 60s;

std::optional<QString> withinDeadline(std::function<QString()> read)
{
    auto outcome = std::make_shared<std::promise<QString>>();
    std::future<QString> result = outcome->get_future();
    std::thread([outcome, read = std::move(read)] {
        try {
            outcome->set_value(read());
        } catch (...) {
            outcome->set_exception(std::current_exception());
        }
    }).detach();
    if (result.wait_for(deadline) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

} // namespace hostileFiles

using namespace hostileFiles;

// Every reader of a file from outside meets a FIFO, a device, a file past its
// limit and a link loop: each ends at once with a German reason (or, where
// its failure is silent by design, without one), never waits for a writer
// and never allocates the file's size.
TEST(HostileFiles, EveryReaderRefusesFifosDevicesHugeFilesAndLinkLoops)
{
    for (const Reader& reader : readers()) {
        for (const Hostile kind : {Hostile::fifo, Hostile::deviceLink, Hostile::huge, Hostile::linkLoop}) {
            SCOPED_TRACE(std::string(reader.name) + ": " + name(kind));
            TestPackage package(memoryFolder());
            ProjectMetadata::writePackage(grownProject(6), package.path, std::nullopt);
            QString file = reader.file;
            if (file.isEmpty()) {
                const QStringList images = QDir(package.path + "/.metadata/cursors").entryList(QDir::Files);
                ASSERT_FALSE(images.isEmpty());
                file = ".metadata/cursors/" + images.first();
            }
            const QString path = package.path + u'/' + file;
            plant(kind, path, reader.limit);

            const qint64 memoryBefore = peakMemoryBytes();
            const std::optional<QString> text = withinDeadline([read = reader.read, root = package.path] { return read(root); });
            if (!text) {
                ADD_FAILURE() << "still reading at the deadline";
                continue;
            }
            EXPECT_LT(peakMemoryBytes() - memoryBefore, qint64(256) << 20);
            if (reader.silent)
                EXPECT_EQ(*text, QString());
            else
                EXPECT_TRUE(text->contains(reader.expectedText(kind))) << text->toStdString();
            if (reader.keptAside) {
                const QStringList kept = QDir(package.path).entryList({"settings.unreadable-*"}, QDir::AllEntries | QDir::System);
                ASSERT_EQ(kept.size(), 1);
                EXPECT_TRUE(text->contains(QStringLiteral("„%1“").arg(package.path + u'/' + kept.first())));
                struct stat status {};
                EXPECT_NE(::lstat(QFile::encodeName(path).constData(), &status), 0);
            }
        }
    }
}
