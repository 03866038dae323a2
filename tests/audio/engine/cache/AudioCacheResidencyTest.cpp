#include "audio/engine/cache/AudioCacheResidency.h"
#include "audio/engine/cache/AudioRenderCache.h"
#include "base/Uuid.h"
#include "composition/Composition.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

using namespace vido;
using AudioCacheResidency::Lease;

namespace {

constexpr int64_t GiB = 1073741824;

// A movie and its cache folder; files are sparse, so gigabytes cost no disk.
class Folder {
public:
    Folder()
    {
        movie = dir.filePath("Talk.mov");
        cache = AudioRenderCache::canonicalFolder(AudioRenderCache::folderURL(movie));
        QDir().mkpath(cache);
    }

    QString file(const QString& key, int n, int64_t bytes, int64_t modified = 1000) const
    {
        const QString path = cache + "/" + key + "-" + QString("%1").arg(n, 64, 16, QChar('0')) + ".caf";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.close();
        EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), bytes), 0);
        struct utimbuf times {modified, modified};
        ::utime(QFile::encodeName(path).constData(), &times);
        return path;
    }

    // A trim of the folder, by touching a lease of an empty file of its own key.
    void trim() const
    {
        auto lease = std::make_shared<const Lease>(file("trigger", 0, 0, 1), "trigger", false);
        AudioCacheResidency::touch(*lease);
        lease.reset();
        AudioCacheResidency::waitForBackgroundWork();
    }

    QTemporaryDir dir;
    QString movie;
    QString cache;
};

bool exists(const QString& path) { return QFile::exists(path); }

} // namespace

TEST(AudioCacheResidency, TheLimitIsInclusiveAndTheOldestGoesFirst)
{
    Folder folder;
    const QString older = folder.file("a", 1, GiB, 1000);
    const QString newer = folder.file("b", 1, GiB, 2000);
    folder.trim();
    EXPECT_TRUE(exists(older)); // exactly 2 GiB stays
    EXPECT_TRUE(exists(newer));
    ASSERT_EQ(::truncate(QFile::encodeName(newer).constData(), GiB + 1), 0);
    folder.trim();
    EXPECT_FALSE(exists(older));
    EXPECT_TRUE(exists(newer));
}

TEST(AudioCacheResidency, SupersededAndTemporaryFilesGoWhenUnleased)
{
    Folder folder;
    const QString first = folder.file("recording-0", 1, 10);
    const QString second = folder.file("recording-0", 2, 10);
    auto a = std::make_shared<const Lease>(first, "recording-0", false);
    auto b = std::make_shared<const Lease>(second, "recording-0", false);
    AudioCacheResidency::touch(*a);
    AudioCacheResidency::touch(*b);
    EXPECT_TRUE(exists(first)); // still leased
    a.reset();
    AudioCacheResidency::waitForBackgroundWork();
    EXPECT_FALSE(exists(first));
    b.reset();
    AudioCacheResidency::waitForBackgroundWork();
    EXPECT_TRUE(exists(second)); // the pinned current file of its key

    const QString unedited = folder.file("recording-1", 1, 10);
    auto temporary = std::make_shared<const Lease>(unedited, "recording-1", true);
    AudioCacheResidency::touch(*temporary);
    EXPECT_TRUE(exists(unedited));
    temporary.reset();
    AudioCacheResidency::waitForBackgroundWork();
    EXPECT_FALSE(exists(unedited));
}

TEST(AudioCacheResidency, LeasedFilesStayAboveTheLimit)
{
    Folder folder;
    const QString big1 = folder.file("a", 1, 3 * GiB / 2);
    const QString big2 = folder.file("b", 1, 3 * GiB / 2);
    const QString small = folder.file("c", 1, 1);
    auto l1 = std::make_shared<const Lease>(big1, "a", false);
    auto l2 = std::make_shared<const Lease>(big2, "b", false);
    folder.trim();
    EXPECT_TRUE(exists(big1));
    EXPECT_TRUE(exists(big2));
    EXPECT_FALSE(exists(small));
}

TEST(AudioCacheResidency, ForeignNamesScratchFilesAndSidecars)
{
    Folder folder;
    const QString shortName = folder.cache + "/-" + QString(64, 'a') + ".caf";         // 65 characters
    const QString notHex = folder.cache + "/k-" + QString(63, 'a') + "g.caf";
    const QString stale = folder.cache + "/." + Uuid::create().toString().toUpper() + ".caf";
    const QString writing = AudioCacheResidency::scratchFile(folder.cache);
    for (const QString& path : {shortName, notHex, stale, writing}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
    }
    const QString kept = folder.file("k", 1, 10);
    const QString keptWave = kept.chopped(3) + "wave";
    const QString orphanWave = folder.cache + "/k-" + QString(64, 'b') + ".wave";
    for (const QString& path : {keptWave, orphanWave}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
    }
    folder.trim();
    EXPECT_TRUE(exists(shortName));
    EXPECT_TRUE(exists(notHex));
    EXPECT_FALSE(exists(stale));
    EXPECT_TRUE(exists(writing));
    EXPECT_TRUE(exists(orphanWave)); // only a purge sweeps sidecars
    AudioCacheResidency::discardScratch(writing);
    EXPECT_FALSE(exists(writing));

    // Closing purges every unleased file and the orphaned sidecar; the leased one waits for its lease.
    const QString leased = folder.file("m", 1, 10);
    auto lease = std::make_shared<const Lease>(leased, "m", false);
    AudioCacheResidency::closeFolder(folder.movie);
    AudioCacheResidency::waitForBackgroundWork();
    EXPECT_FALSE(exists(kept));
    EXPECT_FALSE(exists(keptWave));
    EXPECT_FALSE(exists(orphanWave));
    EXPECT_TRUE(exists(leased));
    lease.reset();
    AudioCacheResidency::waitForBackgroundWork();
    EXPECT_FALSE(exists(leased));
    AudioCacheResidency::openFolder(folder.movie);
}

TEST(AudioCacheResidency, AssetsKeepTheirLeasesAndShareThem)
{
    Folder folder;
    const QString path = folder.file("recording-0", 1, 10);
    auto lease = std::make_shared<const Lease>(path, "recording-0", true);
    std::weak_ptr<const Lease> watch = lease;
    {
        MediaAsset asset;
        AudioCacheResidency::attachLease(lease, asset);
        lease.reset();
        MediaAsset built;
        AudioCacheResidency::shareLeases(asset, built);
        AudioCacheResidency::shareLeases(built, built); // the same object: nothing doubles
        EXPECT_EQ(built.leases->list().size(), 1u);
        {
            const MediaAsset gone = std::move(asset);
        }
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
    AudioCacheResidency::waitForBackgroundWork();
    EXPECT_FALSE(exists(path));
}
