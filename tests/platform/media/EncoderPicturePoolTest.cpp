#include "platform/media/MovieEncoder.h"
#include "support/media/MediaFixtures.h"

#include <QJsonArray>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <set>

using namespace vido;

// An export composes a few pictures ahead and hands each back once encoded:
// every picture after the first ones is one of the same buffers, so no frame
// costs fresh memory (nor does the encoder keep a hold that would make the
// next writer copy the picture).
TEST(EncoderPicturePool, HandsBackTheSameBuffersAfterTheFirstFrames)
{
    for (const bool fast : {false, true}) {
        const QString path = test::scratchFolder() + "/pool.mp4";
        media::OutputFormat format;
        format.container = QStringLiteral("mp4");
        format.video = media::VideoStreamFormat{.size = QSize(128, 72), .frameRate = 30, .bitRate = 400'000,
                                                .fast = fast};
        const int frames = 40, inFlight = 4;
        std::set<const uint8_t*> buffers;
        {
            media::MovieEncoder encoder(path, format);
            std::deque<std::pair<int, media::EncoderPicture>> ahead;
            for (int k = 0; k < frames; ++k) {
                std::optional<media::EncoderPicture> picture = encoder.makePicture(QSize(128, 72));
                ASSERT_TRUE(picture);
                buffers.insert(picture->data[0]);
                for (int p = 0; p < 3; ++p)
                    for (int y = 0; y < (p == 0 ? 72 : 36); ++y)
                        std::memset(picture->data[p] + y * picture->stride[p], p == 0 ? 16 + 5 * k : 128,
                                    p == 0 ? 128 : 64);
                ahead.emplace_back(k, *picture);
                while (int(ahead.size()) == inFlight || (k + 1 == frames && !ahead.empty())) {
                    encoder.writePicture(ahead.front().second, ahead.front().first);
                    ahead.pop_front();
                }
            }
            encoder.finish();
        }
        EXPECT_LE(buffers.size(), std::size_t(inFlight)) << (fast ? "veryfast" : "medium");
        const QJsonObject video = test::probeJson(path, {"-select_streams", "v:0", "-count_frames", "-show_streams"})
                                      .value("streams").toArray().first().toObject();
        EXPECT_EQ(video.value("nb_read_frames").toString().toInt(), frames);
    }
}
