#include "CacheMedia.h"
#include "audio/engine/cache/AudioRoomFill.h"
#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/engine/dsp/Signals.h"

#include <QTemporaryDir>
#include <cmath>

using namespace vido;
using namespace vido::test;

namespace {

constexpr double rate = 48000;

AudioRegionEdit filled(double start, double end, std::optional<bool> fill = true)
{
    AudioRegionEdit r;
    r.start = start;
    r.end = end;
    r.fillRoomTone = fill;
    return r;
}

// 6 s of mono: room noise (RMS 0.01) in 0…1 s, then noise of `around` RMS,
// with a loud tone in 2…3 s that the fill replaces.
QString track(const QString& name, double around)
{
    Planar p = whiteNoise(1, size_t(6 * rate), around, 11);
    const Planar room = whiteNoise(1, size_t(rate), 0.01, 12);
    std::copy(room.channels[0].begin(), room.channels[0].end(), p.channels[0].begin());
    for (size_t i = size_t(2 * rate); i < size_t(3 * rate); ++i)
        p.channels[0][i] = 0.5f * float(std::sin(i * 0.13));
    const QString path = scratchFolder() + "/room-" + name + ".caf";
    writeCaf(path, p, rate);
    return path;
}

std::unique_ptr<AudioRoomFill> fillFor(const QString& path, std::optional<AudioRoomTone> tone, QList<AudioRegionEdit> regions)
{
    auto reader = AudioFile::open(path);
    return AudioRoomFill::make(*reader, tone, regions);
}

TEST(AudioRoomFill, MadeOnlyWithRegionsToFillAndUsableRoomTone)
{
    const QString path = track("plain", 0.01);
    const AudioRoomTone second{0, 1};
    struct Case {
        const char* name;
        std::optional<AudioRoomTone> tone;
        QList<AudioRegionEdit> regions;
    };
    const Case none[] = {
        {"no fill asked", second, {filled(2, 3, std::nullopt), filled(2, 3, false)}},
        {"no room tone", std::nullopt, {filled(2, 3)}},
        {"room tone not finite", AudioRoomTone{0, NAN}, {filled(2, 3)}},
        {"room tone of 0.2 s", AudioRoomTone{0, 0.2}, {filled(2, 3)}},
        {"region after the end", second, {filled(7, 8)}},
        {"region not finite", second, {filled(INFINITY, 8), filled(2, NAN)}},
    };
    for (const Case& c : none)
        EXPECT_FALSE(fillFor(path, c.tone, c.regions)) << c.name;

    const auto fill = fillFor(path, second, {filled(2, 3), filled(5.5, 9), filled(7, 8)});
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->overlap(), 2400);
    EXPECT_EQ(fill->grain(), 21600);
    EXPECT_EQ(fill->fade(), 960);
    ASSERT_EQ(fill->regions().size(), 2);
    EXPECT_EQ(fill->regions()[1].end, 6);
}

TEST(AudioRoomFill, MatchesTheQuieterNeighbourWithinItsBand)
{
    struct Case {
        double around;
        float scale;
    };
    // Neighbours between a quarter of and 2.5 times the room level: scaled to
    // them; at five times or a fifth: the room tone at its own level.
    for (const Case& c : {Case{0.02, 2.0f}, Case{0.05, 1.0f}, Case{0.004, 0.4f}, Case{0.002, 1.0f}}) {
        const auto fill = fillFor(track(QString::number(c.around), c.around), AudioRoomTone{0, 1}, {filled(2, 3)});
        ASSERT_TRUE(fill);
        EXPECT_NEAR(fill->scales()[0], c.scale, 0.1) << c.around;
    }
    // At the very start only the window after the region counts.
    const QString path = track("start", 0.02);
    const auto atStart = fillFor(path, AudioRoomTone{0, 1}, {filled(0, 1.5)});
    ASSERT_TRUE(atStart);
    EXPECT_NEAR(atStart->scales()[0], 2.0f, 0.1);
}

TEST(AudioRoomFill, SameSamplesInAnyBlocksRoomToneInsideEndsKept)
{
    const QString path = track("blocks", 0.01);
    const auto fill = fillFor(path, AudioRoomTone{0, 1}, {filled(2, 3)});
    ASSERT_TRUE(fill);
    Planar whole(1, 0);
    whole.channels = readPlanar(path);
    Planar pieces = whole;
    auto wholePointers = whole.pointers();
    fill->fill(wholePointers.data(), int(whole.frames()), 0);
    inBlocks(pieces, {4096, 777, 30000}, [&, start = int64_t(0)](float* const* channels, int frames) mutable {
        fill->fill(channels, frames, start);
        start += frames;
    });
    EXPECT_EQ(whole.channels, pieces.channels);

    const auto source = readPlanar(path);
    const auto& x = whole.channels[0];
    EXPECT_EQ(x[96000], source[0][96000]);
    EXPECT_EQ(x[143999], source[0][143999]);
    EXPECT_EQ(x[95999], source[0][95999]);
    EXPECT_EQ(x[144000], source[0][144000]);
    // The loud tone is gone: the middle holds room tone at its own level.
    EXPECT_NEAR(rmsOf(x, 97000, 143000), 0.01, 0.002);
}

TEST(AudioRoomFill, TrackRendersFillFromTheDecodedTrack)
{
    // An AAC movie: quiet noise throughout, a loud tone in 2…3 s.
    QTemporaryDir dir;
    const QString movie = dir.filePath("take.mp4");
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "anoisesrc=d=6:c=white:a=0.01:r=48000", "-f", "lavfi", "-i",
                           "sine=f=700:d=1:sample_rate=48000", "-filter_complex",
                           "[1]volume=4,adelay=2000:all=1[t];[0][t]amix=inputs=2:normalize=0:duration=first", "-c:a", "aac",
                           "-b:a", "192k", movie}));
    AudioTrackEdits edits;
    edits.roomTone = AudioRoomTone{0, 1};
    edits.regions = {filled(2, 3)};
    const AudioRenderCache::Source source{movie, 0, "recording-0"};
    const auto unedited = readPlanar(AudioRenderCache::render(source, {}, movie, [](double) {})->url);
    const auto rendered = readPlanar(AudioRenderCache::render(source, edits, movie, [](double) {})->url);
    ASSERT_EQ(rendered[0].size(), unedited[0].size());
    EXPECT_GT(rmsOf(unedited[0], 97000, 143000), 0.3);
    EXPECT_NEAR(rmsOf(rendered[0], 97000, 143000), rmsOf(unedited[0], 0, 48000), 0.002);
    EXPECT_EQ(rendered[0][200000], unedited[0][200000]);
}

} // namespace
