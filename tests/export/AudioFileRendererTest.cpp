#include "export/AudioFileRenderer.h"

#include "audio/engine/dsp/AudioFile.h"
#include "audio/engine/dsp/AudioRenderFailure.h"
#include "base/Cancelled.h"
#include "platform/fs/FileSystemError.h"
#include "support/fs/FaultyFileSystem.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <gtest/gtest.h>

using namespace vido;
using Format = AudioFileExport::Format;

namespace {

// A rendered CAF: silence with a full-scale sample at `impulse` (frame index) in every channel.
QString renderedFile(const QString& folder, double rate, int channels, int64_t frames, int64_t impulse)
{
    const QString path = folder + QStringLiteral("/render-%1-%2.caf").arg(rate).arg(channels);
    CafWriter writer(path, channels, rate);
    std::vector<float> samples(size_t(frames), 0.0f);
    if (impulse >= 0)
        samples[size_t(impulse)] = 1.0f;
    std::vector<const float*> planes(size_t(channels), samples.data());
    writer.write(planes.data(), int(frames));
    writer.close();
    return path;
}

QJsonObject stream(const QString& path)
{
    return test::probeJson(path, {"-show_streams"})["streams"].toArray().at(0).toObject();
}

QString title(const QString& path)
{
    return test::probeJson(path, {"-show_format"})["format"].toObject()["tags"].toObject()["title"].toString();
}

// The frame of the largest sample of the first channel, read by ffmpeg.
int64_t peakFrame(const QString& path)
{
    const QString caf = path + ".caf";
    if (!test::runFfmpeg({"-y", "-i", path, "-c:a", "pcm_f32le", caf}))
        return -1;
    const auto file = AudioFile::open(caf);
    std::vector<float> samples(size_t(file->length()));
    std::vector<float*> planes(size_t(file->channels()));
    std::vector<std::vector<float>> other(size_t(file->channels()), std::vector<float>(samples.size()));
    planes[0] = samples.data();
    for (int c = 1; c < file->channels(); ++c)
        planes[size_t(c)] = other[size_t(c)].data();
    file->readFully(planes.data(), int(samples.size()));
    return std::max_element(samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); })
         - samples.begin();
}

AudioFileExport exporting(Format format, int rate, const QString& title = {}, int bitrate = 256)
{
    AudioFileExport settings;
    settings.format = format;
    settings.rate = rate;
    settings.bitrate = bitrate;
    settings.title = title;
    return settings;
}

QStringList hiddenFolders(const QString& folder)
{
    return QDir(folder).entryList({".audio-*"}, QDir::Dirs | QDir::Hidden);
}

class AudioFileRendererTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& source, const AudioFileExport& settings, const QString& destination, double duration,
               std::optional<std::pair<double, double>> selection = {}, FileSystem& fs = FileSystem::real())
    {
        AudioFileRenderer::write(source, selection, settings, destination, [&](double f) { progress.append(f); },
                                 duration, {}, fs);
    }

    QTemporaryDir dir;
    QList<double> progress;
};

} // namespace

TEST_F(AudioFileRendererTest, WavAtTheSourceRateHoldsTheSelectedFrames)
{
    const QString source = renderedFile(dir.path(), 48000, 2, 48000, 24000);
    write(source, exporting(Format::wav16, 48000, "Demo"), path("a.wav"), 1.0, std::pair{0.25, 2.0});
    const QJsonObject s = stream(path("a.wav"));
    EXPECT_EQ(s["codec_name"].toString(), "pcm_s16le");
    EXPECT_EQ(s["duration_ts"].toInt(), 36000); // cut at the range's end
    EXPECT_EQ(title(path("a.wav")), "Demo");
    EXPECT_EQ(peakFrame(path("a.wav")), 12000);
    EXPECT_EQ(progress.last(), 1.0);
    progress.removeLast();
    EXPECT_TRUE(std::all_of(progress.begin(), progress.end(), [](double f) { return f <= 0.99; }));
    EXPECT_TRUE(hiddenFolders(dir.path()).isEmpty());
}

TEST_F(AudioFileRendererTest, AnotherRateGivesTheExactCountWithTheImpulseInPlace)
{
    const QString source = renderedFile(dir.path(), 48000, 1, 96000, 48000);
    write(source, exporting(Format::wav24, 44100), path("b.wav"), 2.0, std::pair{0.5, 1.5});
    const QJsonObject s = stream(path("b.wav"));
    EXPECT_EQ(s["codec_name"].toString(), "pcm_s24le");
    EXPECT_EQ(s["sample_rate"].toString(), "44100");
    EXPECT_EQ(s["duration_ts"].toInt(), 44100);
    EXPECT_NEAR(double(peakFrame(path("b.wav"))), 22050, 1);

    // 0.1 s at 44.1 kHz: 4410 frames, the converter's shortfall filled with silence.
    write(source, exporting(Format::wav16, 44100), path("c.wav"), 0.1);
    EXPECT_EQ(stream(path("c.wav"))["duration_ts"].toInt(), 4410);
}

TEST_F(AudioFileRendererTest, M4aIsAacWithItsTitle)
{
    const QString source = renderedFile(dir.path(), 48000, 2, 48000, 100);
    write(source, exporting(Format::aac, 48000, QString::fromUtf8("Größe"), 128),
          path("d.m4a"), 1.0);
    const QJsonObject s = stream(path("d.m4a"));
    EXPECT_EQ(s["codec_name"].toString(), "aac");
    EXPECT_EQ(s["channels"].toInt(), 2);
    EXPECT_EQ(title(path("d.m4a")), QString::fromUtf8("Größe"));
    EXPECT_NEAR(s["duration"].toString().toDouble(), 1.0, 0.03);

    write(source, exporting(Format::aac, 44100), path("e.m4a"), 1.0);
    EXPECT_EQ(stream(path("e.m4a"))["sample_rate"].toString(), "44100");
}

TEST_F(AudioFileRendererTest, NothingIsLeftWhenTheWriteCannotHappen)
{
    const QString source = renderedFile(dir.path(), 48000, 1, 4800, -1);
    // An empty span.
    EXPECT_THROW(write(source, {}, path("f.wav"), 0.1, std::pair{0.1, 0.5}), AudioRenderCache::Failure);
    EXPECT_THROW(write(source, {}, path("f.wav"), 0.0), AudioRenderCache::Failure);
    EXPECT_FALSE(QFile::exists(path("f.wav")));

    // An existing destination is never replaced.
    QFile existing(path("g.wav"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();
    try {
        write(source, {}, path("g.wav"), 0.1);
        ADD_FAILURE() << "no error";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.code(), EEXIST);
    }
    QFile kept(path("g.wav"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "mine");
    EXPECT_TRUE(hiddenFolders(dir.path()).isEmpty());
}

TEST_F(AudioFileRendererTest, AFailedCallOrAStopAnywhereLeavesNoFileAndNoFolder)
{
    const QString source = renderedFile(dir.path(), 48000, 2, 100000, -1);
    const AudioFileExport settings = exporting(Format::wav24, 48000);
    test::FaultyFileSystem counting;
    write(source, settings, path("counted.wav"), 100000 / 48000.0, {}, counting);
    // Every call up to and including the move, not the clean-up after it.
    const qsizetype calls = counting.log().indexOf(QRegularExpression("^(rename|link).*")) + 1;
    ASSERT_GT(calls, 3);
    for (int call = 1; call <= calls; ++call) {
        test::FaultyFileSystem fs;
        fs.failAt(call, EIO);
        EXPECT_ANY_THROW(write(source, settings, path("h.wav"), 100000 / 48000.0, {}, fs)) << call;
        EXPECT_FALSE(QFile::exists(path("h.wav"))) << call;
        // Every file opened is closed again (a failed open logs too).
        const qsizetype opens = fs.log().filter(QRegularExpression("^open ")).size();
        const qsizetype closes = fs.log().filter(QRegularExpression("^close ")).size();
        const bool failedOpen = fs.log().value(call - 1).startsWith("open ");
        EXPECT_EQ(closes, failedOpen ? opens - 1 : opens) << call;
        EXPECT_TRUE(hiddenFolders(dir.path()).isEmpty()) << call;
    }

    for (const Format format : {Format::wav16, Format::aac}) {
        for (int stopAfter = 0; stopAfter < 5; ++stopAfter) {
            std::stop_source stop;
            int reports = 0;
            const QString destination = path(format == Format::aac ? "i.m4a" : "i.wav");
            EXPECT_THROW(AudioFileRenderer::write(source, {}, exporting(format, 44100), destination,
                                                  [&](double) {
                                                      if (reports++ == stopAfter)
                                                          stop.request_stop();
                                                  },
                                                  100000 / 48000.0, stop.get_token()),
                         std::exception)
                << stopAfter;
            EXPECT_FALSE(QFile::exists(destination));
            EXPECT_TRUE(hiddenFolders(dir.path()).isEmpty());
        }
    }
}

namespace vido::test {

// The project an audio job renders: processing and the master chain go as
// asked, levels never do, and the normalisation follows `normalize`.
TEST(AudioFileRendererProject, SettingsChangeOnlyProcessingAndLoudness)
{
    AudioTrackEdits processed;
    processed.gain = 0.5;
    processed.mute = true;
    processed.effects = {AudioEffect(CompressorEffect{})};
    processed.spectralRegions = QList<AudioSpectralRegion>{AudioSpectralRegion()};
    processed.quietNoiseReduction = true;
    processed.enhanceVoice = true;
    EditingProject edited;
    edited.audioEdits = AudioEdits({{"recording-0", processed}}, {AudioEffect(LimiterEffect{})});
    AudioNormalization podcast;
    podcast.target = AudioNormalization::Target::podcast;
    edited.audioEdits->normalization = podcast;
    EditingProject legacy;
    legacy.audio = QList<TrackSettings>{{0.25f, true, true}};

    struct Case {
        const char* name;
        const EditingProject& project;
        bool effects;
        bool normalize;
        std::optional<QString> stem;
        bool processingKept;
        bool masterKept;
        std::optional<AudioNormalization::Target> target;
    };
    const Case cases[] = {
        {"as edited", edited, true, true, std::nullopt, true, true, AudioNormalization::Target::podcast},
        {"no effects", edited, false, true, std::nullopt, false, false, AudioNormalization::Target::podcast},
        {"one track", edited, true, true, "recording-0", true, false, AudioNormalization::Target::podcast},
        {"not normalised", edited, true, false, std::nullopt, true, true, std::nullopt},
        {"no edits, normalised", EditingProject(), true, true, std::nullopt, true, false,
         AudioNormalization::Target::youtube},
        {"legacy settings, no effects", legacy, false, true, std::nullopt, false, false,
         AudioNormalization::Target::youtube},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioFileExport settings;
        settings.effects = c.effects;
        settings.normalize = c.normalize;
        settings.stem = c.stem;
        const EditingProject copy = AudioFileRenderer::projectForExport(c.project, settings);
        ASSERT_TRUE(copy.audioEdits.has_value() || !c.target);
        if (!copy.audioEdits)
            continue;
        EXPECT_EQ(copy.audioEdits->masterChain.has_value(), c.masterKept);
        EXPECT_EQ(copy.audioEdits->normalization.has_value(), c.target.has_value());
        if (c.target && copy.audioEdits->normalization) {
            EXPECT_EQ(copy.audioEdits->normalization->target, *c.target);
            EXPECT_EQ(copy.audioEdits->normalization->ceiling, c.project.audioEdits ? podcast.ceiling : -1);
        }
        for (const auto& [key, track] : copy.audioEdits->tracks.asKeyValueRange()) {
            const AudioTrackEdits& before = c.project.audioEdits ? c.project.audioEdits->tracks[key] : track;
            EXPECT_EQ(track.gain, before.gain) << key.toStdString();
            EXPECT_EQ(track.mute, before.mute) << key.toStdString();
            EXPECT_EQ(!track.effects.isEmpty() || track.spectralRegions || track.quietNoiseReduction
                          || track.enhanceVoice,
                      c.processingKept && c.project.audioEdits)
                << key.toStdString();
        }
    }
    // The legacy settings became audio edits of their track.
    AudioFileExport plain;
    EXPECT_TRUE(AudioFileRenderer::projectForExport(legacy, plain).audioEdits->tracks.contains("recording-0"));
}

} // namespace vido::test
