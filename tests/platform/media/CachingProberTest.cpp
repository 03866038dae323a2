#include "base/Error.h"
#include "platform/media/CachingProber.h"
#include "support/media/MediaFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>


using namespace vido;
using namespace vido::media;

namespace {

class CountingProber final : public MediaProber {
public:
    mutable int calls = 0;
    MediaInfo probe(const QString& path, std::stop_token stop) const override
    {
        ++calls;
        return FFmpegProber().probe(path, stop);
    }
};

bool cachingProberTone(const QString& path, int seconds)
{
    return test::runFfmpeg({"-y", "-f", "lavfi", "-i", QStringLiteral("sine=duration=%1").arg(seconds), "-c:a",
                            "pcm_s16le", path});
}

} // namespace

// A file read once is answered from memory until another file takes its
// place; a failure is asked again.
TEST(CachingProber, ReadsAFileAgainOnlyWhenItChanged)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("clip.caf");
    ASSERT_TRUE(cachingProberTone(path, 1));
    const auto counting = std::make_shared<CountingProber>();
    const CachingProber prober(counting, 2);

    EXPECT_NEAR(prober.probe(path).duration, 1, 0.01);
    EXPECT_NEAR(prober.probe(path).duration, 1, 0.01);
    EXPECT_EQ(counting->calls, 1);

    // ffmpeg writes a new file in place: the identity changes.
    ASSERT_TRUE(cachingProberTone(path, 2));
    EXPECT_NEAR(prober.probe(path).duration, 2, 0.01);
    EXPECT_EQ(counting->calls, 2);

    const QString missing = folder.filePath("missing.caf");
    EXPECT_THROW(prober.probe(missing), Error);
    ASSERT_TRUE(QFile::copy(path, folder.filePath("broken.caf")));
    QFile broken(folder.filePath("broken.caf"));
    ASSERT_TRUE(broken.resize(4));
    EXPECT_THROW(prober.probe(broken.fileName()), Error);
    EXPECT_THROW(prober.probe(broken.fileName()), Error);
    EXPECT_EQ(counting->calls, 5);

    // Full at two files: a third forgets the others.
    const QString other = folder.filePath("other.caf");
    ASSERT_TRUE(QFile::copy(path, other));
    const QString third = folder.filePath("third.caf");
    ASSERT_TRUE(QFile::copy(path, third));
    prober.probe(other);
    prober.probe(third);
    EXPECT_EQ(counting->calls, 7);
    prober.probe(path);
    EXPECT_EQ(counting->calls, 8);
}
