#include "CacheMedia.h"
#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/engine/dsp/AudioEditDSP.h"
#include "base/Cancelled.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

using namespace vido;
using namespace vido::test;

namespace {

AudioRegionEdit region(double start, double end, double gainDB, double fadeIn = 0)
{
    AudioRegionEdit r;
    r.start = start;
    r.end = end;
    r.gainDB = gainDB;
    r.fadeIn = fadeIn;
    return r;
}

// Progress values as one caller sees them.
struct Reports {
    std::mutex mutex;
    std::vector<double> values;

    AudioRenderCache::Progress function()
    {
        return [this](double x) {
            const std::lock_guard lock(mutex);
            values.push_back(x);
        };
    }
    std::vector<double> taken()
    {
        const std::lock_guard lock(mutex);
        return values;
    }
};

double trackDuration(const QString& file, int track)
{
    return output("ffprobe", {"-v", "error", "-select_streams", QString("a:%1").arg(track), "-show_entries", "stream=duration",
                              "-of", "csv=p=0", file})
        .trimmed()
        .toDouble();
}

// 25 s of 8 kHz mono noise as a CAF: a voiceover-like source that is its own base.
QString longCaf(const QString& folder)
{
    const QString path = folder + "/clip.caf";
    runFfmpeg({"-f", "lavfi", "-i", "anoisesrc=d=25:c=pink:r=8000:a=0.3:s=7", "-c:a", "pcm_f32le", path});
    return path;
}

// Overwrites frame `frame` of a mono float CAF with `value`.
void poke(const QString& path, int64_t frame, int64_t frames, float value)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const int64_t dataStart = file.size() - frames * 4;
    file.seek(dataStart + frame * 4);
    file.write(reinterpret_cast<const char*>(&value), 4);
}

} // namespace

TEST(AudioTrackRender, UneditedRendersAreTheDecodedTracksAtTheirOwnRate)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("take.mp4");
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::twoAudioTracks), movie));
    struct Case {
        int index;
        int channels;
        double rate;
    };
    for (const Case& c : {Case{0, 1, 44100}, Case{1, 2, 48000}}) {
        SCOPED_TRACE(c.index);
        Reports reports;
        const auto lease = AudioRenderCache::render({movie, c.index, QString("recording-%1").arg(c.index)}, {}, movie,
                                                    reports.function());
        EXPECT_TRUE(lease->temporary);
        int channels = 0;
        double rate = 0;
        const auto rendered = readPlanar(lease->url, &channels, &rate);
        ASSERT_EQ(channels, c.channels);
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(int64_t(rendered[0].size()), std::llround(trackDuration(movie, c.index) * c.rate));
        const std::vector<float> decoded = ffmpegSamples(movie, c.index);
        const size_t frames = std::min(rendered[0].size(), decoded.size() / size_t(c.channels));
        ASSERT_GT(frames, rendered[0].size() - 2048);
        for (size_t i = 0; i < frames; ++i) {
            for (int ch = 0; ch < c.channels; ++ch)
                ASSERT_EQ(rendered[size_t(ch)][i], decoded[i * size_t(c.channels) + size_t(ch)]) << i;
        }

        // Whole hundredths, rising, below 1, then one 1.0.
        const auto values = reports.taken();
        ASSERT_GE(values.size(), 2u);
        EXPECT_EQ(values.back(), 1.0);
        for (size_t i = 0; i + 1 < values.size(); ++i) {
            EXPECT_LE(values[i], 0.99);
            EXPECT_NEAR(values[i] * 100, std::round(values[i] * 100), 1e-9);
            if (i > 0) {
                EXPECT_GT(values[i], values[i - 1]);
            }
        }
        // Again: reused, only the 1.0.
        Reports again;
        AudioRenderCache::render({movie, c.index, QString("recording-%1").arg(c.index)}, {}, movie, again.function());
        EXPECT_EQ(again.taken(), std::vector<double>{1.0});
    }
    EXPECT_THROW(AudioRenderCache::render({movie, 2, "recording-2"}, {}, movie, [](double) {}), AudioRenderCache::Failure);
    EXPECT_THROW(AudioRenderCache::render({dir.filePath("gone.mp4"), 0, "recording-0"}, {}, movie, [](double) {}), Error);
}

TEST(AudioTrackRender, EditsRenderFromTheUneditedRender)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("take.mp4");
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::twoAudioTracks), movie));
    const AudioRenderCache::Source source{movie, 1, "recording-1"};
    const auto unedited = AudioRenderCache::render(source, {}, movie, [](double) {});
    AudioTrackEdits edits;
    edits.gain = 0.5;
    edits.regions.push_back(region(0.5, 1.0, -6, 0.1));
    const auto edited = AudioRenderCache::render(source, edits, movie, [](double) {});
    EXPECT_FALSE(edited->temporary);
    EXPECT_NE(edited->url, unedited->url);

    auto expected = readPlanar(unedited->url);
    std::vector<float*> pointers{expected[0].data(), expected[1].data()};
    AudioEditDSP(edits).apply(pointers.data(), 2, int(expected[0].size()), 0, 48000);
    const auto got = readPlanar(edited->url);
    ASSERT_EQ(got[0].size(), expected[0].size());
    for (size_t c = 0; c < 2; ++c) {
        for (size_t i = 0; i < got[c].size(); ++i)
            ASSERT_NEAR(got[c][i], expected[c][i], 1e-6) << i;
    }

    const auto history = AudioRenderCache::History::fromJson(fileBytes(AudioRenderCache::editsURL(edited->url)));
    EXPECT_EQ(history.original, QFileInfo(unedited->url).fileName());
    EXPECT_EQ(history.edits, edits);
}

TEST(AudioTrackRender, AnAddedRegionRendersOnlyTheChunksItTouches)
{
    QTemporaryDir dir;
    const QString clip = longCaf(dir.path());
    const QString movie = dir.filePath("take.mp4");
    const AudioRenderCache::Source source{clip, 0, "voiceover-x"};
    AudioTrackEdits first;
    first.regions.push_back(region(2, 3, -12));
    const auto earlier = AudioRenderCache::render(source, first, movie, [](double) {});
    const int64_t frames = 25 * 8000;
    ASSERT_EQ(readPlanar(earlier->url)[0].size(), size_t(frames));
    // Marks in the earlier render show which chunks are copied from it.
    for (const int64_t at : {5 * 8000, 12 * 8000, 22 * 8000})
        poke(earlier->url, at, frames, 7.0f);

    AudioTrackEdits second = first;
    second.regions.push_back(region(14, 15, -12));
    Reports reports;
    const auto patched = AudioRenderCache::render(source, second, movie, reports.function());
    const auto got = readPlanar(patched->url)[0];
    ASSERT_EQ(got.size(), size_t(frames));
    EXPECT_EQ(got[5 * 8000], 7.0f);
    EXPECT_NE(got[12 * 8000], 7.0f);
    EXPECT_EQ(got[22 * 8000], 7.0f);
    // The rendered chunk is the chain on the source.
    auto expected = readPlanar(clip);
    std::vector<float*> pointers{expected[0].data()};
    AudioEditDSP(second).apply(pointers.data(), 1, int(frames), 0, 8000);
    for (int64_t i = 10 * 8000; i < 20 * 8000; ++i)
        ASSERT_NEAR(got[size_t(i)], expected[0][size_t(i)], 1e-6) << i;
    // Progress after each chunk, then the job's 1.0.
    EXPECT_EQ(reports.taken(), (std::vector<double>{0.4, 0.8, 0.99, 1.0}));

    // An active effect: nothing is patched.
    AudioTrackEdits effected = second;
    effected.effects.push_back(AudioEffect(UtilityEffect{}));
    const auto full = readPlanar(AudioRenderCache::render(source, effected, movie, [](double) {})->url)[0];
    EXPECT_NE(full[5 * 8000], 7.0f);
}

TEST(AudioRenderPool, CallersShareOneJobAndCancelAlone)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("long.mp4");
    runFfmpeg({"-f", "lavfi", "-i", "anoisesrc=d=60:c=pink:r=48000:a=0.2", "-ac", "2", "-c:a", "aac", movie});
    const AudioRenderCache::Source source{movie, 0, "recording-0"};
    AudioTrackEdits edits;
    edits.gain = 0.7;
    const QString url = AudioRenderCache::fileURL(source, edits, movie);

    // The second caller joins the running job: its first value is mid-way.
    Reports a;
    Reports b;
    std::atomic<bool> started = false;
    std::thread first([&] {
        AudioRenderCache::render(source, edits, movie, [&](double x) {
            started = true;
            a.function()(x);
        });
    });
    while (!started)
        std::this_thread::yield();
    std::stop_source cancelB;
    bool bCancelled = false;
    std::thread second([&] {
        try {
            AudioRenderCache::render(source, edits, movie, b.function(), cancelB.get_token());
        } catch (const Cancelled&) {
            bCancelled = true;
        }
    });
    while (b.taken().empty() && !QFile::exists(url))
        std::this_thread::yield();
    cancelB.request_stop();
    first.join();
    second.join();
    EXPECT_TRUE(bCancelled);
    EXPECT_EQ(a.taken().back(), 1.0);
    for (double x : b.taken())
        EXPECT_LT(x, 1.0);
    if (!b.taken().empty()) {
        EXPECT_GT(b.taken().front(), 0.0);
    }
    EXPECT_TRUE(QFile::exists(url));
    EXPECT_FALSE(AudioRenderCache::WorkPool::shared().hasJob(url));

    // The only caller cancels: the job stops, nothing is published.
    AudioTrackEdits other;
    other.gain = 0.6;
    const QString otherURL = AudioRenderCache::fileURL(source, other, movie);
    std::stop_source cancel;
    Reports c;
    EXPECT_THROW(AudioRenderCache::render(source, other, movie,
                                          [&](double x) {
                                              c.function()(x);
                                              cancel.request_stop();
                                          },
                                          cancel.get_token()),
                 Cancelled);
    EXPECT_FALSE(QFile::exists(otherURL));
    EXPECT_FALSE(AudioRenderCache::WorkPool::shared().hasJob(otherURL));
    const QStringList scratch = QDir(QFileInfo(otherURL).path()).entryList({".*.caf"}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(scratch.isEmpty()) << scratch.join(' ').toStdString();
}

// A task on the render pool that asks for a render (the effect charts'
// analysis render does) while it holds the pool's only thread, as on a
// one-core machine: it renders the job itself instead of waiting for it.
TEST(AudioRenderPool, ATaskOnTheRenderPoolRendersWithItsOnlyThread)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("take.mp4");
    runFfmpeg({"-f", "lavfi", "-i", "sine=f=440:d=2:r=48000", "-ac", "2", "-c:a", "aac", movie});
    AudioTrackEdits edits;
    edits.gain = 0.5;
    QThreadPool& pool = AudioRenderCache::renderPool();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    std::atomic<bool> rendered = false;
    pool.start([&] {
        rendered = AudioRenderCache::render({movie, 0, "analysis-recording-0"}, edits, movie, [](double) {}) != nullptr;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!rendered && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(rendered) << "the render pool's only thread waits for a job queued behind it";
    if (rendered) {
        pool.setMaxThreadCount(threads);
        EXPECT_TRUE(QFile::exists(AudioRenderCache::fileURL({movie, 0, "analysis-recording-0"}, edits, movie)));
    }
}
