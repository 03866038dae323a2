#include "platform/media/MediaProber.h"
#include "platform/media/MovieJoin.h"
#include "support/media/MediaFixtures.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::media;
using test::Fixture;

namespace {

JoinPiece piece(Fixture fixture, double seconds)
{
    return {test::fixturePath(fixture), MediaTime::fromSeconds(seconds, 600)};
}

// Pieces whose frames are stored ahead of their show time still decode
// whole and in order across the seam.
TEST(MovieJoin, ReorderedFramesAcrossTheSeam)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("joined.mp4");
    joinMovies({piece(Fixture::barcode60, 5), piece(Fixture::barcode60, 5)}, target);
    const QJsonObject video =
        test::probeJson(target, {"-select_streams", "v:0", "-count_frames", "-show_streams"}).value("streams").toArray().first().toObject();
    EXPECT_EQ(video.value("nb_read_frames").toString().toInt(), 600);
    EXPECT_NEAR(video.value("duration").toString().toDouble(), 10, 1.0 / 60);
}

TEST(MovieJoin, FirstPieceTurnsThePicture)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("joined.mp4");
    joinMovies({piece(Fixture::rotated, 1), piece(Fixture::rotated, 1)}, target);
    const MediaInfo info = FFmpegProber().probe(target);
    ASSERT_TRUE(info.track(TrackKind::video));
    EXPECT_EQ(info.track(TrackKind::video)->rotation, FFmpegProber().probe(test::fixturePath(Fixture::rotated)).track(TrackKind::video)->rotation);
    EXPECT_NEAR(info.track(TrackKind::video)->duration, 2, 1.0 / 30);
}

TEST(MovieJoin, PieceWithoutVideoFailsBeforeWriting)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("joined.mp4");
    const QString sound = dir.filePath("sound.m4a");
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "sine=d=1", "-c:a", "aac", sound}));
    EXPECT_THROW(joinMovies({piece(Fixture::rotated, 1), {sound, MediaTime::fromSeconds(1, 600)}}, target), PieceWithoutVideo);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_THROW(joinMovies({piece(Fixture::notAMovie, 1)}, target), Error);
}

} // namespace
