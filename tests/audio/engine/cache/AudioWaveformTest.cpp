#include "CacheMedia.h"
#include "audio/engine/cache/AudioWaveform.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <limits>

using namespace vido;
using namespace vido::test;

namespace {

// A stereo CAF whose frame i holds left(i) and right(i), leased like a render.
AudioCacheResidency::LeasePtr stereoFile(const QString& path, int64_t frames, float (*left)(int64_t), float (*right)(int64_t))
{
    {
        CafWriter writer(path, 2, 48000);
        std::vector<float> l(static_cast<size_t>(frames));
        std::vector<float> r(static_cast<size_t>(frames));
        for (int64_t i = 0; i < frames; ++i) {
            l[size_t(i)] = left(i);
            r[size_t(i)] = right(i);
        }
        const float* channels[2] = {l.data(), r.data()};
        if (frames > 0)
            writer.write(channels, int(frames));
        writer.close();
    }
    return std::make_shared<const AudioCacheResidency::Lease>(path, "k", false);
}

} // namespace

TEST(AudioWaveform, LevelZeroIsTheDecodedTrackAndComesBackFromItsSidecar)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("take.mp4");
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::twoAudioTracks), movie));
    const auto waveform = AudioWaveform::load({movie, 1, "recording-1"}, {}, movie);
    const std::vector<float> decoded = ffmpegSamples(movie, 1);
    const int64_t frames = waveform.frameCount();
    ASSERT_EQ(waveform.levels()[0].size(), size_t((frames + 127) / 128));
    for (int64_t b = 0; b * 128 < frames; ++b) {
        float peak = 0;
        double sum = 0;
        const int64_t n = std::min<int64_t>(128, frames - b * 128);
        for (int64_t i = b * 128; i < b * 128 + n; ++i) {
            for (int c = 0; c < 2; ++c) {
                const float x = decoded[size_t(i * 2 + c)];
                peak = std::max(peak, std::abs(x));
                sum += double(x) * x;
            }
        }
        ASSERT_FLOAT_EQ(waveform.levels()[0][size_t(b)].peak, peak) << b;
        ASSERT_NEAR(waveform.levels()[0][size_t(b)].rms, std::sqrt(sum / double(n * 2)), 1e-5) << b;
    }
    const QString sidecar = waveform.url().chopped(3) + "wave";
    EXPECT_EQ(QFileInfo(sidecar).size(), int64_t(waveform.levels()[0].size()) * 8);

    // From the sidecar: the same pyramid; a sidecar one record short is replaced.
    EXPECT_EQ(AudioWaveform::load({movie, 1, "recording-1"}, {}, movie).levels(), waveform.levels());
    QFile::resize(sidecar, QFileInfo(sidecar).size() - 8);
    EXPECT_EQ(AudioWaveform::load({movie, 1, "recording-1"}, {}, movie).levels(), waveform.levels());
    EXPECT_EQ(QFileInfo(sidecar).size(), int64_t(waveform.levels()[0].size()) * 8);

    // A sidecar of the right size holding a value that is no level is replaced too.
    for (const float damaged : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.5f}) {
        for (const int offset : {0, 4}) {
            QFile file(sidecar);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.seek(8 + offset);
            char bytes[4];
            qToLittleEndian(damaged, bytes);
            file.write(bytes, 4);
            file.close();
            EXPECT_EQ(AudioWaveform::load({movie, 1, "recording-1"}, {}, movie).levels(), waveform.levels())
                << damaged << " at " << offset;
        }
    }
}

TEST(AudioWaveform, SidecarRecordsAreReadWhenEveryValueIsALevel)
{
    for (const int records : {1, 2, 3, 5}) {
        std::vector<WaveformLevel> levels;
        for (int r = 0; r < records; ++r)
            levels.push_back({0.1f * float(r + 1), 0.05f * float(r + 1)});
        const QByteArray good(reinterpret_cast<const char*>(levels.data()), records * 8);
        const auto read = [](QByteArray bytes, int64_t frames) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            return readWaveformSidecar(buffer, frames);
        };
        EXPECT_EQ(read(good, records * 128 - 127), levels) << records;
        EXPECT_FALSE(read(good, records * 128 + 1)) << records;
        // A damaged value anywhere, the last record's too.
        for (int at = 0; at < records * 2; ++at) {
            for (const float damaged : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.5f}) {
                QByteArray bytes = good;
                qToLittleEndian(damaged, bytes.data() + at * 4);
                EXPECT_FALSE(read(bytes, records * 128)) << records << " " << at << " " << damaged;
            }
        }
    }
}

TEST(AudioWaveform, PyramidLookupAndSamples)
{
    QTemporaryDir dir;
    // 4 × 128 + 1 frames: five blocks, the last of one frame.
    const auto waveform = AudioWaveform::build(stereoFile(
        dir.filePath("k-a.caf"), 513,
        [](int64_t i) { return i == 512 ? 0.6f : float(i % 128) / 256.0f * float(1 + i / 128) / 4; },
        [](int64_t i) { return i == 512 ? -0.8f : 0.0f; }));
    std::vector<size_t> sizes;
    for (const auto& level : waveform.levels())
        sizes.push_back(level.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{5, 3, 2, 1}));
    const AudioWaveform::Level last = waveform.levels()[0][4];
    EXPECT_FLOAT_EQ(last.peak, 0.8f);
    EXPECT_FLOAT_EQ(last.rms, std::sqrt((0.36f + 0.64f) / 2));
    EXPECT_EQ(waveform.levels()[1][2], last);
    EXPECT_EQ(waveform.levels()[2][1], last);
    // Each entry above level 0 joins a pair below: loudest peak, mean power.
    for (size_t depth = 1; depth < waveform.levels().size(); ++depth) {
        const auto& below = waveform.levels()[depth - 1];
        for (size_t i = 0; i < waveform.levels()[depth].size(); ++i) {
            const auto& a = below[2 * i];
            const auto& b = 2 * i + 1 < below.size() ? below[2 * i + 1] : a;
            EXPECT_EQ(waveform.levels()[depth][i].peak, std::max(a.peak, b.peak)) << depth << " " << i;
            EXPECT_FLOAT_EQ(waveform.levels()[depth][i].rms, std::sqrt((a.rms * a.rms + b.rms * b.rms) * 0.5f))
                << depth << " " << i;
        }
    }

    const double frame = 1 / 48000.0;
    EXPECT_EQ(waveform.level(130 * frame, 192 * frame), waveform.levels()[0][1]); // 1.5 blocks: level 0
    EXPECT_EQ(waveform.level(130 * frame, 256 * frame), waveform.levels()[1][0]); // 2 blocks: level 1
    EXPECT_EQ(waveform.level(0, 10), waveform.levels()[3][0]);                     // longer than the file: the top
    for (const auto& [t, span] : std::vector<std::pair<double, double>>{
             {-0.001, 0.01}, {513 * frame, 0.01}, {std::nan(""), 0.01}, {0, std::nan("")}, {0, HUGE_VAL}})
        EXPECT_EQ(waveform.level(t, span), AudioWaveform::Level()) << t << " " << span;

    const auto one = waveform.samples(512 * frame, 0);
    EXPECT_EQ(one.first, 512);
    EXPECT_EQ(one.values, std::vector<float>{-0.8f}); // the louder channel, sign kept
    EXPECT_EQ(one.value(512), -0.8f);
    EXPECT_FALSE(one.value(511));
    EXPECT_FALSE(one.value(513));
    EXPECT_TRUE(waveform.samples(600 * frame, 1).values.empty());

    // A tie keeps the first channel; a long request stops at 65536 frames.
    const auto tie = AudioWaveform::build(stereoFile(
        dir.filePath("k-b.caf"), 70000, [](int64_t) { return -0.5f; }, [](int64_t) { return 0.5f; }));
    EXPECT_EQ(tie.samples(0, 0).values, std::vector<float>{-0.5f});
    EXPECT_EQ(tie.samples(0, 2).values.size(), 65536u);

    // An empty file: one empty level, zero lookups, an empty sidecar.
    const auto empty = AudioWaveform::build(stereoFile(
        dir.filePath("k-c.caf"), 0, [](int64_t) { return 0.0f; }, [](int64_t) { return 0.0f; }));
    ASSERT_EQ(empty.levels().size(), 1u);
    EXPECT_TRUE(empty.levels()[0].empty());
    EXPECT_EQ(empty.level(0, 0.01), AudioWaveform::Level());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("k-c.wave")));
    EXPECT_EQ(QFileInfo(dir.filePath("k-c.wave")).size(), 0);
}

TEST(AudioWaveform, LoudnessHistoryOfTheWholeFileInTheBackground)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("k-b.caf");
    auto waveform = std::make_optional(AudioWaveform::build(stereoFile(
        path, 96000, [](int64_t i) { return 0.3f * float(std::sin(double(i) * 0.13)); }, [](int64_t) { return 0.0f; })));
    // The caller's copy may go: the task holds its own.
    auto task = AudioWaveform::measureHistoryInBackground(*waveform);
    waveform.reset();
    const auto history = QCoro::waitFor(std::move(task));
    EXPECT_EQ(history.summary, AudioLoudness::History::measure(path).summary);
    EXPECT_EQ(history.energies.size(), 20u);
    EXPECT_TRUE(history.summary.integrated);
}
