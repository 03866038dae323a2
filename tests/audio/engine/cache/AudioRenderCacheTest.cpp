#include "audio/engine/cache/AudioCacheResidency.h"
#include "audio/engine/cache/AudioRenderCache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

using namespace vido;

namespace {

void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(AudioRenderCache, FolderOfLooseMoviesAndPackages)
{
    EXPECT_EQ(AudioRenderCache::folderURL("/x/Talk.mov"), "/x/Talk.audio-cache");
    EXPECT_EQ(AudioRenderCache::folderURL("/x/P.btlive/recording.mp4"), "/x/P.btlive/audio-cache");
    EXPECT_EQ(AudioRenderCache::folderURL("/x/P.BTLIVE"), "/x/P.BTLIVE/audio-cache");
    EXPECT_EQ(AudioRenderCache::folderURL("/x/./y/../Talk.mov"), "/x/Talk.audio-cache");
    // A relative path keeps its own folder, never the root.
    EXPECT_EQ(AudioRenderCache::folderURL("Talk.mov"), "Talk.audio-cache");
    EXPECT_EQ(AudioRenderCache::folderURL("y/Talk.mov"), "y/Talk.audio-cache");
    EXPECT_EQ(AudioRenderCache::canonicalFolder("Talk.audio-cache"), QDir::current().canonicalPath() + "/Talk.audio-cache");
}

TEST(AudioRenderCache, NamesFollowEveryInput)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("Talk.mov");
    writeFile(movie);
    const AudioRenderCache::Source source{movie, 0, "recording-0"};
    const QString name = AudioRenderCache::fileURL(source, {}, movie);

    // Stable, in the movie's cache folder, key-digest form.
    EXPECT_EQ(AudioRenderCache::fileURL(source, {}, movie), name);
    EXPECT_TRUE(name.startsWith(QDir(dir.path()).canonicalPath() + "/Talk.audio-cache/recording-0-"));
    EXPECT_EQ(name.size() - name.lastIndexOf('/') - 1, QString("recording-0-").size() + 64 + 4);

    // Another key keeps the digest; another index, another edit field do not.
    const QString other = AudioRenderCache::fileURL({movie, 0, "music"}, {}, movie);
    EXPECT_EQ(other.right(68), name.right(68));
    EXPECT_NE(AudioRenderCache::fileURL({movie, 1, "recording-0"}, {}, movie), name);
    AudioTrackEdits silentChange;
    silentChange.normalizationLimited = false; // changes no sound, still a new name
    EXPECT_NE(AudioRenderCache::fileURL(source, silentChange, movie), name);

    // Touching the file renames.
    struct utimbuf times {1000000, 1000000};
    ASSERT_EQ(::utime(QFile::encodeName(movie).constData(), &times), 0);
    EXPECT_NE(AudioRenderCache::fileURL(source, {}, movie), name);

    // The same file reached through a link to its folder is one name.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("../") + QFileInfo(dir.path()).fileName() + "-link"));
    const QString linked = QFileInfo(dir.path()).absolutePath() + "/" + QFileInfo(dir.path()).fileName() + "-link/Talk.mov";
    const QString viaLink = AudioRenderCache::fileURL(source, {}, linked);
    QFile::remove(QFileInfo(dir.path()).absolutePath() + "/" + QFileInfo(dir.path()).fileName() + "-link");
    EXPECT_EQ(viaLink, AudioRenderCache::fileURL(source, {}, movie));

    EXPECT_THROW(AudioRenderCache::fileURL({dir.filePath("missing.mov"), 0, "recording-0"}, {}, movie), Error);
}

TEST(AudioRenderCache, HistoryRoundTripAndNewerDates)
{
    AudioTrackEdits edits;
    edits.gain = 0.5;
    AudioRegionEdit region;
    region.start = 1;
    region.end = 2;
    region.gainDB = -6;
    edits.regions.push_back(region);
    const AudioRenderCache::History history{"recording-0-abc.caf", edits};
    const auto back = AudioRenderCache::History::fromJson(history.toJson());
    EXPECT_EQ(back.original, history.original);
    EXPECT_EQ(back.edits, edits);
    EXPECT_THROW(AudioRenderCache::History::fromJson(R"({"original":"x"})"), std::exception);

    QTemporaryDir dir;
    writeFile(dir.filePath("a"));
    writeFile(dir.filePath("b"));
    struct utimbuf old {1000, 1000};
    ::utime(QFile::encodeName(dir.filePath("a")).constData(), &old);
    EXPECT_TRUE(AudioRenderCache::isNewer(dir.filePath("b"), dir.filePath("a")));
    EXPECT_FALSE(AudioRenderCache::isNewer(dir.filePath("a"), dir.filePath("b")));
    EXPECT_TRUE(AudioRenderCache::isNewer(dir.filePath("a"), dir.filePath("missing")));
}
