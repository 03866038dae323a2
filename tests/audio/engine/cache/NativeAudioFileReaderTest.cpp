#include "CacheMedia.h"
#include "audio/engine/cache/NativeAudioFileReader.h"
#include "audio/engine/dsp/AudioRenderFailure.h"
#include "base/Cancelled.h"

using namespace vido;
using namespace vido::test;

namespace {

// `frames` frames of channel `channel` from `from` on, read in pieces of `piece`.
std::vector<float> readRun(AudioFileReader& reader, int channel, int64_t from, int frames, int piece)
{
    std::vector<std::vector<float>> planar(size_t(reader.channels()), std::vector<float>(size_t(frames)));
    reader.seek(from);
    for (int done = 0; done < frames;) {
        std::vector<float*> at;
        for (auto& c : planar)
            at.push_back(c.data() + done);
        const int got = reader.read(at.data(), std::min(piece, frames - done));
        if (got <= 0)
            break;
        done += got;
    }
    return planar[size_t(channel)];
}

TEST(NativeAudioFileReader, ReadsEachTrackAsFfmpegDecodesIt)
{
    const QString movie = fixturePath(Fixture::twoAudioTracks);
    for (int track : {0, 1}) {
        auto reader = NativeAudioFileReader::open(movie, track);
        ASSERT_TRUE(reader);
        const std::vector<float> expected = ffmpegSamples(movie, track);
        const int channels = reader->channels();
        EXPECT_EQ(channels, track == 0 ? 1 : 2);
        EXPECT_EQ(reader->sampleRate(), track == 0 ? 44100 : 48000);
        const int frames = int(reader->length());
        ASSERT_NEAR(double(frames), double(expected.size() / size_t(channels)), reader->sampleRate() * 0.03);
        // Forward, then again after seeking back: the same samples.
        const auto forward = readRun(*reader, channels - 1, 1000, 20000, 3000);
        const auto again = readRun(*reader, channels - 1, 1000, 20000, 7000);
        EXPECT_EQ(forward, again);
        EXPECT_TRUE(reader->delivered());
        for (size_t i = 0; i < forward.size(); i += 997)
            EXPECT_NEAR(forward[i], expected[(1000 + i) * size_t(channels) + size_t(channels - 1)], 1e-4) << track << " " << i;
    }
    EXPECT_FALSE(NativeAudioFileReader::open(movie, 2));
}

TEST(NativeAudioFileReader, AStoppedReadIsCancelledNotAReadError)
{
    std::stop_source stop;
    auto reader = NativeAudioFileReader::open(fixturePath(Fixture::twoAudioTracks), 1, stop.get_token());
    ASSERT_TRUE(reader);
    readRun(*reader, 0, 0, 4800, 4800);
    stop.request_stop();
    EXPECT_THROW(readRun(*reader, 0, 4800, 4800, 4800), Cancelled);
    // Seeking back opens the file again, which the decoder refuses once stopped.
    EXPECT_THROW(reader->seek(0), Cancelled);
}

TEST(NativeAudioFileReader, InstalledItOpensEveryFormatForTheEngine)
{
    const QString wave = scratchFolder() + "/native-tone.wav";
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "sine=f=500:d=1.5:sample_rate=22050", "-c:a", "pcm_f32le", wave}));
    const QString silentMovie = scratchFolder() + "/native-no-audio.mp4";
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=c=gray:s=64x64:d=1", "-c:v", "libx264", silentMovie}));
    NativeAudioFileReader::install();
    const auto reader = AudioFile::open(wave);
    EXPECT_EQ(reader->sampleRate(), 22050);
    EXPECT_EQ(reader->length(), 33075);
    int channels = 0;
    const auto planar = readPlanar(wave, &channels);
    EXPECT_EQ(channels, 1);
    const std::vector<float> expected = ffmpegSamples(wave, 0);
    ASSERT_EQ(planar[0].size(), expected.size());
    EXPECT_EQ(planar[0], expected);
    EXPECT_THROW(AudioFile::open(silentMovie), AudioRenderCache::Failure);
    AudioFile::setDecoder(nullptr);
}

} // namespace
