#include "composition/EditorError.h"
#include "platform/fs/FileSystemError.h"
#include "platform/media/MediaProber.h"
#include "recording/TakeAssembly.h"
#include "recording/TakeRecovery.h"
#include "support/capture/AvStage.h"
#include "support/fs/FaultyFileSystem.h"
#include "support/media/MediaFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

constexpr double frame = 1.0 / 30;

struct Sound {
    double delay = 0;
    double seconds = 0;
    int frequency = 440;
};

// A segment movie of `seconds` of 30-fps video (none at 0) with the sounds as AAC tracks.
QString makeSegment(const QString& path, double seconds, const QList<Sound>& sounds, const QStringList& extra = {})
{
    QStringList args;
    if (seconds > 0)
        args << "-f" << "lavfi" << "-i" << QStringLiteral("testsrc2=s=320x180:r=30:d=%1").arg(seconds);
    for (const Sound& sound : sounds)
        args << "-itsoffset" << QString::number(sound.delay) << "-f" << "lavfi" << "-i"
             << QStringLiteral("sine=f=%1:sample_rate=48000:d=%2").arg(sound.frequency).arg(sound.seconds);
    for (int i = 0; i < sounds.size() + (seconds > 0 ? 1 : 0); ++i)
        args << "-map" << QString::number(i);
    if (seconds > 0)
        args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-pix_fmt" << "yuv420p" << "-g" << "30";
    args << "-c:a" << "aac" << extra << path;
    runFfmpeg(args);
    return path;
}

TakeSegment measured(const QString& path)
{
    const media::FFmpegProber prober;
    TakeSegment segment;
    segment.screen = path;
    segment.duration = TakeRecovery::playableDuration(path, prober);
    return segment;
}

struct Stream {
    QString type;
    double start = 0;
    double duration = 0;
};

QList<Stream> streams(const QString& path)
{
    QList<Stream> result;
    const QJsonArray list = probeJson(path, {"-show_streams"}).value("streams").toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject stream = value.toObject();
        result.append({stream.value("codec_type").toString(), stream.value("start_time").toString().toDouble(),
                       stream.value("duration").toString().toDouble()});
    }
    return result;
}

class TakeJoin : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
    QString destination() const { return file("recording.mp4"); }
    // Nothing but the named files is left in the folder.
    void expectOnly(QStringList names) const
    {
        QStringList found = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        found.sort();
        names.sort();
        EXPECT_EQ(found, names);
    }
};

TEST_F(TakeJoin, SingleMp4SegmentIsCopiedAndStays)
{
    const QString part = makeSegment(file(".part-a.mp4"), 1, {{0, 1}});
    const QByteArray before = fileDigest(part);
    TakeAssembly::joinScreen({measured(part)}, destination());
    EXPECT_EQ(fileDigest(destination()), before);
    EXPECT_EQ(fileDigest(part), before);
    expectOnly({".part-a.mp4", "recording.mp4"});
}

// A ".mov" segment, and extensions in capitals, are not copied but joined.
TEST_F(TakeJoin, OtherExtensionsGoThroughTheJoin)
{
    for (const QString name : {".part-b.mov", ".part-c.MP4"}) {
        const QString part = makeSegment(file(name), 1, {{0, 1}}, {"-f", "mov"});
        const QString target = file(name + ".joined.mp4");
        TakeAssembly::joinScreen({measured(part)}, target);
        EXPECT_NE(fileDigest(target), fileDigest(part)) << name.toStdString();
        const QList<Stream> joined = streams(target);
        ASSERT_EQ(joined.size(), 2) << name.toStdString();
        EXPECT_NEAR(joined[0].duration, 1, frame);
    }
}

// 2 s with one track, then 3 s with two: the second segment starts at 2 s
// in every track, the second sound track holds sound only from there.
TEST_F(TakeJoin, SegmentsFollowOnTheTakeClock)
{
    const QString first = makeSegment(file(".part-1.mp4"), 2, {{0, 2}});
    const QString second = makeSegment(file(".part-2.mp4"), 3, {{0, 3}, {0, 3, 1000}});
    const QByteArray before = fileDigest(first) + fileDigest(second);
    TakeAssembly::joinScreen({measured(first), measured(second)}, destination());

    const QList<Stream> joined = streams(destination());
    ASSERT_EQ(joined.size(), 3);
    EXPECT_EQ(joined[0].type, "video");
    EXPECT_NEAR(joined[0].start, 0, frame);
    EXPECT_NEAR(joined[0].duration, 5, frame);
    EXPECT_EQ(joined[1].type, "audio");
    EXPECT_NEAR(joined[1].start, 0, frame);
    EXPECT_NEAR(joined[1].start + joined[1].duration, 5, frame);
    EXPECT_EQ(joined[2].type, "audio");
    EXPECT_NEAR(joined[2].start, 2, frame);
    EXPECT_NEAR(joined[2].start + joined[2].duration, 5, frame);
    EXPECT_EQ(fileDigest(first) + fileDigest(second), before);
    expectOnly({".part-1.mp4", ".part-2.mp4", "recording.mp4"});
}

// Segments as the capture writes them, each with flashes and beeps at the
// same instants: in the joined take every pair stays together, the offset
// neither jumps at a seam nor grows from segment to segment.
TEST_F(TakeJoin, SoundStaysWithPictureInEverySegment)
{
    QList<TakeSegment> segments;
    for (int i = 0; i < 4; ++i) {
        const QString part = file(QStringLiteral(".part-%1.mp4").arg(i));
        writeAvStage(part, 1.0 + 0.1 * i, {0.2, 0.7});
        segments.append(measured(part));
    }
    TakeAssembly::joinScreen(segments, destination());
    const std::vector<double> flashes = flashTimes(destination()), beeps = beepTimes(destination());
    ASSERT_EQ(flashes.size(), 8u);
    ASSERT_EQ(beeps.size(), 8u);
    double start = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        if (i > 0 && i % 2 == 0)
            start += segments[i / 2 - 1].duration.seconds();
        EXPECT_NEAR(flashes[size_t(i)], start + (i % 2 == 0 ? 0.2 : 0.7), 0.002);
        EXPECT_NEAR(beeps[size_t(i)] - flashes[size_t(i)], 0, 0.003);
    }
}

// The cursor moves by the measured length, whatever the file holds beyond it.
TEST_F(TakeJoin, MeasuredLengthPlacesTheNextSegment)
{
    TakeSegment first = measured(makeSegment(file(".part-1.mp4"), 2, {}));
    first.duration = MediaTime::fromSeconds(1.5, 600);
    const TakeSegment second = measured(makeSegment(file(".part-2.mp4"), 1, {}));
    TakeAssembly::joinScreen({first, second}, destination());
    const QList<Stream> joined = streams(destination());
    ASSERT_EQ(joined.size(), 1);
    EXPECT_NEAR(joined[0].duration, 2.5, frame);
}

// Sound 0.5 s late lands 0.5 s into its segment; sound beyond the video is cut.
TEST_F(TakeJoin, LateAndOverlongSoundKeepTheirPlace)
{
    const QString late = makeSegment(file(".part-1.mp4"), 2, {{0.5, 1.5}});
    const QString overlong = makeSegment(file(".part-2.mp4"), 1, {{0, 3}});
    TakeAssembly::joinScreen({measured(late), measured(overlong)}, destination());
    const QList<Stream> joined = streams(destination());
    ASSERT_EQ(joined.size(), 2);
    EXPECT_NEAR(joined[0].duration, 3, frame);
    EXPECT_NEAR(joined[1].start, 0.5, frame);
    EXPECT_NEAR(joined[1].start + joined[1].duration, 3, frame);
}

TEST_F(TakeJoin, FailuresLeaveSegmentsAndNoTemporaryFile)
{
    const QString part = makeSegment(file(".part-1.mp4"), 1, {{0, 1}});
    const QString sound = makeSegment(file(".part-2.mp4"), 0, {{0, 1}});
    TakeSegment soundOnly{sound, MediaTime::fromSeconds(1, 600), {}, {}, std::nullopt, 0, std::nullopt};

    const auto kindOf = [&](const QList<TakeSegment>& segments) -> std::optional<EditorError::Kind> {
        try {
            TakeAssembly::joinScreen(segments, destination());
        } catch (const EditorError& error) {
            return error.kind();
        }
        return std::nullopt;
    };
    EXPECT_EQ(kindOf({}), EditorError::Kind::noVideo);
    EXPECT_EQ(kindOf({measured(part), soundOnly}), EditorError::Kind::noVideo);
    expectOnly({".part-1.mp4", ".part-2.mp4"});

    for (const bool single : {true, false}) {
        QFile existing(destination());
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("keep");
        existing.close();
        QList<TakeSegment> segments{measured(part)};
        if (!single)
            segments.append(measured(part));
        try {
            TakeAssembly::joinScreen(segments, destination());
            ADD_FAILURE() << "an existing destination was replaced";
        } catch (const FileSystemError& error) {
            EXPECT_EQ(error.code(), EEXIST);
        }
        EXPECT_EQ(fileDigest(destination()), QCryptographicHash::hash("keep", QCryptographicHash::Sha256));
        expectOnly({".part-1.mp4", ".part-2.mp4", "recording.mp4"});
        QFile::remove(destination());
    }
}

TEST_F(TakeJoin, AFailedCopyNamesTheMovieItWrites)
{
    const QString part = makeSegment(file(".part-1.mp4"), 1, {{0, 1}});
    FaultyFileSystem fs;
    fs.failAt(1, EOPNOTSUPP); // the clone, so that the copy runs
    fs.failEvery("copy", ENOSPC);
    try {
        TakeAssembly::joinScreen({measured(part)}, destination(), fs);
        ADD_FAILURE();
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.message(),
                  "Dateizugriff auf „" + destination() + "“ fehlgeschlagen: Auf dem Datenträger ist nicht genug Platz.");
    }
    expectOnly({".part-1.mp4"});
}

// A segment cut off by a crash: the join stops at its broken end.
TEST_F(TakeJoin, CutOffSegmentEndsAtItsReadablePart)
{
    const QString cut = fixturePath(Fixture::cutFragmented);
    const TakeSegment first = measured(cut);
    const TakeSegment second = measured(makeSegment(file(".part-2.mp4"), 1, {}));
    TakeAssembly::joinScreen({first, second}, destination());
    const QList<Stream> joined = streams(destination());
    ASSERT_EQ(joined.size(), 1);
    EXPECT_NEAR(joined[0].duration, first.duration.seconds() + 1, frame);
}

} // namespace
