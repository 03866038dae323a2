#include "platform/media/AudioDecoder.h"
#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaProber.h"
#include "platform/media/MovieJoin.h"
#include "platform/media/NativeAudioDecoder.h"
#include "platform/media/VideoDecoder.h"
#include "support/media/DamagedMovies.h"
#include "support/media/MediaFixtures.h"

#include <QFile>
#include <functional>

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::media;

namespace {

// The call ends with a result or with vido::Error and its German text;
// anything else fails the test, and a crash ends the binary.
void answers(const char* reader, const std::function<void()>& call)
{
    SCOPED_TRACE(reader);
    try {
        call();
    } catch (const Error& error) {
        EXPECT_FALSE(error.message().trimmed().isEmpty());
    } catch (const std::exception& other) {
        ADD_FAILURE() << "not a vido::Error: " << other.what();
    }
}

TEST(DamagedMedia, EveryReaderAnswersWithAResultOrAnError)
{
    const QString joined = test::scratchFolder() + QStringLiteral("/damaged-joined.mp4");
    for (const test::DamagedMovie& movie : test::damagedMovies()) {
        SCOPED_TRACE(movie.name.toStdString());
        const QString& path = movie.path;
        double length = 1;
        answers("probe", [&] { length = std::max(FFmpegProber().probe(path).duration, 0.1); });
        answers("video", [&] {
            const auto decoder = openVideoDecoder(path);
            for (const double seconds : {0.0, 0.7, 2.5, 4.9, 60.0})
                decoder->frame(seconds);
        });
        answers("audio", [&] {
            const auto decoder = openAudioDecoder(path);
            for (const int64_t start : {0, 96'000, 10'000'000})
                decoder->read(start, 4800);
        });
        answers("native audio", [&] {
            const auto decoder = openNativeAudioDecoder(path, 0);
            NativeAudioDecoder::Block block;
            for (int i = 0; decoder && i < 1000 && decoder->next(block); ++i) {
            }
        });
        answers("thumbnail", [&] {
            FFmpegFrameGrabber().image(path, {.seconds = 1, .tolerance = 0, .maximumSize = QSize(160, 90)});
        });
        answers("join", [&] {
            QFile::remove(joined);
            const JoinPiece piece{path, MediaTime::fromSeconds(length, 600)};
            joinMovies({piece, piece}, joined);
        });
    }
}

} // namespace
