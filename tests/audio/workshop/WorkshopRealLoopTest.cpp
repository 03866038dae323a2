#include "audio/engine/mix/EngineInstalled.h"
#include "audio/workshop/AudioWorkshopView.h"
#include "audio/workshop/WorkshopTrackRow.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "base/Background.h"
#include "composition/AudioReader.h"
#include "composition/MovieExport.h"
#include "composition/playback/PlaybackFakes.h"
#include "editor/session/RealLoopTake.h"
#include "platform/media/MediaProber.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// The workshop on the real session, whose preview is the real editor
// playback (with a player that only keeps its item) and the real audio
// engine: a take with a 1 kHz tone on its first track and a 3 kHz tone on
// its second. What the workshop does is heard in the item the player gets.
TEST(WorkshopRealLoop, MuteSoloAndAnEnvelopeDipAreHeardInThePreview)
{
    const test::EngineInstalled engine;
    QTemporaryDir dir;
    test::RealLoopSession loop(engine.services);
    EditorSession& session = loop.session;
    ASSERT_TRUE(openTake(loop, dir,
                         {"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=5", "-f", "lavfi", "-i",
                          "sine=frequency=1000:sample_rate=48000:duration=5,volume=2", "-f", "lavfi", "-i",
                          "sine=frequency=3000:sample_rate=48000:duration=5,volume=2", "-map", "0:v", "-map", "1:a",
                          "-map", "2:a", "-c:v", "libx264", "-c:a", "aac", "-b:a", "192k", "-ac", "2", "-shortest"}))
        << session.status().toStdString();
    FakePlayer* const player = loop.player;

    media::FFmpegProber prober;
    AudioWorkshopModel model(session, prober);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.tracks().size() == 2; }, 30000));
    const WorkshopTrack first = model.tracks()[0];
    const WorkshopTrack second = model.tracks()[1];
    const double low = heardDB(*player, 1000, 1.2, 1.8);
    const double high = heardDB(*player, 3000, 1.2, 1.8);
    ASSERT_GT(low, -20);
    ASSERT_GT(high, -20);

    // A dragged range muted on the first track: silent there, and only there.
    model.handleDrag(first, 1, 2, 0, true);
    ASSERT_TRUE(loop.heardAfter([&] { model.handleKey(QString(QChar(0x7F)), false, false); }));
    EXPECT_LT(heardDB(*player, 1000, 1.2, 1.8), low - 40);
    EXPECT_NEAR(heardDB(*player, 1000, 2.5, 3.0), low, 1);
    EXPECT_NEAR(heardDB(*player, 3000, 1.2, 1.8), high, 1);

    // The second track solo: the first is not heard anywhere.
    ASSERT_TRUE(loop.heardAfter([&] { model.toggleSolo(second); }));
    EXPECT_LT(heardDB(*player, 1000, 2.5, 3.0), low - 40);
    EXPECT_NEAR(heardDB(*player, 3000, 2.5, 3.0), high, 1);
    ASSERT_TRUE(loop.heardAfter([&] { model.toggleSolo(second); }));
    EXPECT_NEAR(heardDB(*player, 1000, 2.5, 3.0), low, 1);

    // An envelope dip on the second track: 0 dB at 3 s and 4.5 s, −36 dB at 3.75 s.
    model.setEnvelope(true);
    model.handleDrag(second, 3, 3, 0, true);
    model.handleDrag(second, 4.5, 4.5, 0, true);
    ASSERT_TRUE(loop.heardAfter([&] { model.handleDrag(second, 3.75, 3.75, -36, true); }));
    ASSERT_EQ(model.edits(second).envelope.size(), 3);
    EXPECT_LT(heardDB(*player, 3000, 3.7, 3.8), high - 25);
    EXPECT_NEAR(heardDB(*player, 3000, 2.5, 2.9), high, 1);
    EXPECT_NEAR(heardDB(*player, 1000, 3.7, 3.8), low, 1);
    backgroundPool(BackgroundPriority::utility).waitForDone();
}

// A spectral box over 4 … 6 kHz on a take of 1 kHz and 5 kHz lowers the
// 5 kHz tone inside the box by its 24 dB in what the preview plays, and
// leaves the 1 kHz tone and the time outside the box alone.
TEST(WorkshopRealLoop, ASpectralBoxIsHeard)
{
    const test::EngineInstalled engine;
    QTemporaryDir dir;
    test::RealLoopSession loop(engine.services);
    EditorSession& session = loop.session;
    ASSERT_TRUE(openTake(loop, dir,
                         {"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=5", "-f", "lavfi", "-i",
                          "aevalsrc=0.3*sin(2*PI*1000*t)+0.3*sin(2*PI*5000*t):s=48000:d=5", "-map", "0:v", "-map",
                          "1:a", "-c:v", "libx264", "-c:a", "aac", "-b:a", "192k", "-ac", "2", "-shortest"}))
        << session.status().toStdString();
    FakePlayer* const player = loop.player;

    media::FFmpegProber prober;
    AudioWorkshopModel model(session, prober);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.tracks().size() == 1; }, 30000));
    const WorkshopTrack track = model.tracks()[0];
    const double low = heardDB(*player, 1000, 1.6, 2.4);
    const double high = heardDB(*player, 5000, 1.6, 2.4);
    ASSERT_GT(high, -25);

    const AudioSpectralRegion box{Uuid::create(), 1, 3, 4000, 6000, AudioSpectralRegion::defaultGainDB, Uuid::create()};
    ASSERT_TRUE(loop.heardAfter([&] { model.storeSpectralRegions({box}, track); }));
    EXPECT_LT(heardDB(*player, 5000, 1.6, 2.4), high - 20);
    EXPECT_NEAR(heardDB(*player, 1000, 1.6, 2.4), low, 1);
    EXPECT_NEAR(heardDB(*player, 5000, 3.6, 4.4), high, 1);
    backgroundPool(BackgroundPriority::utility).waitForDone();
}

// A 5 s take of a 1 kHz tone: its waveform is shown, a selection plays from
// its start and stops at its end, and with "Schleife" it starts again there.
TEST(WorkshopRealLoop, ASelectionPlaysToItsEndOrLoops)
{
    const test::EngineInstalled engine;
    QTemporaryDir dir;
    test::RealLoopSession loop(engine.services);
    EditorSession& session = loop.session;
    ASSERT_TRUE(openTake(loop, dir,
                         {"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=5", "-f", "lavfi", "-i",
                          "sine=frequency=1000:sample_rate=48000:duration=5,volume=4", "-map", "0:v", "-map", "1:a", "-c:v",
                          "libx264", "-c:a", "aac", "-ac", "2", "-shortest"}))
        << session.status().toStdString();
    FakePlayer* const player = loop.player;

    media::FFmpegProber prober;
    AudioWorkshopModel model(session, prober);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.tracks().size() == 1; }, 30000));
    const WorkshopTrack track = model.tracks()[0];
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.wave(track.id) != nullptr; }, 30000));
    EXPECT_GT(model.wave(track.id)->level(2.5, 0.1).peak, 0.25f);

    model.handleDrag(track, 1, 2, 0, true);
    ASSERT_TRUE(model.selection());
    model.togglePlayback();
    ASSERT_TRUE(session.playing());
    EXPECT_NEAR(player->time, 1, 0.01);
    player->finishSeeks();
    player->tick(1.5);
    EXPECT_TRUE(session.playing());
    player->tick(2.02);
    EXPECT_FALSE(session.playing());
    EXPECT_EQ(player->playRate, 0);
    EXPECT_FALSE(model.stopAt());

    model.setLoop(true);
    model.togglePlayback();
    player->finishSeeks();
    player->tick(2.02);
    EXPECT_TRUE(session.playing());
    EXPECT_NEAR(player->time, 1, 0.01);
    player->finishSeeks();
    player->tick(1.6);
    player->tick(2.05);
    EXPECT_TRUE(session.playing());
    EXPECT_NEAR(player->time, 1, 0.01);
    model.togglePlayback();
    EXPECT_FALSE(session.playing());
    backgroundPool(BackgroundPriority::utility).waitForDone();
}

// The RMS level in dBFS of the left channel of `file` over from … to seconds, as ffmpeg's astats reads it.
double exportedRmsDB(const QString& file, double from, double to)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start("ffmpeg", {"-nostdin", "-hide_banner", "-nostats", "-i", file, "-af",
                            QStringLiteral("pan=mono|c0=c0,atrim=start=%1:end=%2,astats").arg(from).arg(to), "-f", "null", "-"});
    ffmpeg.waitForFinished(60000);
    const QString log = QString::fromUtf8(ffmpeg.readAll());
    const auto match = QRegularExpression(R"(RMS level dB:\s*(-?[0-9.]+|-inf))").match(log);
    EXPECT_TRUE(match.hasMatch()) << log.toStdString();
    return match.captured(1) == "-inf" ? -200 : match.captured(1).toDouble();
}

// The session's project exported as an H.264 movie of its first `seconds`
// into `dir`; the file's path.
QString exportFilm(const EditorSession& session, const QTemporaryDir& dir, double seconds)
{
    const media::FFmpegProber prober;
    EditorVideo::MovieExportJob request;
    request.asset = {prober.probe(session.url().value_or(QString())), nullptr};
    request.project = session.project();
    request.range = MediaTimeRange::fromSeconds(0, seconds);
    request.destination = dir.filePath("film.mp4");
    request.settings.format = VideoExportSettings::Format::h264;
    request.settings.fps = 30;
    request.settings.shortEdge = 180;
    request.sourceURL = session.url().value_or(QString());
    request.audioPrepared = false;
    request.services = session.services().media;
    EditorVideo::exportMovie(request, [](ExportProgress) {});
    return request.destination;
}

// A steady 1 kHz tone edited in the workshop: 1…2 s down
// 12 dB, 3…4 s muted, 5…7 s faded in and out over half a second each. The
// movie export carries all of it, measured by ffmpeg in the written file.
TEST(WorkshopRealLoop, RegionLevelMuteAndFadesReachTheExport)
{
    const test::EngineInstalled engine;
    QTemporaryDir dir;
    test::RealLoopSession loop(engine.services);
    EditorSession& session = loop.session;
    ASSERT_TRUE(openTake(loop, dir,
                         {"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=8", "-f", "lavfi", "-i",
                          "sine=frequency=1000:sample_rate=48000:duration=8,volume=4", "-map", "0:v", "-map", "1:a",
                          "-c:v", "libx264", "-c:a", "aac", "-b:a", "256k", "-ac", "2", "-shortest"}))
        << session.status().toStdString();

    media::FFmpegProber prober;
    AudioWorkshopModel model(session, prober);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.tracks().size() == 1; }, 30000));
    const WorkshopTrack track = model.tracks()[0];
    model.handleDrag(track, 1, 2, 0, true);
    model.setGainDB(-12);
    model.applyToSelection(RegionEdits::Action::level);
    model.handleDrag(track, 3, 4, 0, true);
    model.handleKey(QString(QChar(0x7F)), false, false);
    model.handleDrag(track, 5, 7, 0, true);
    model.applyToSelection(RegionEdits::Action::fadeIn);
    model.applyToSelection(RegionEdits::Action::fadeOut);
    ASSERT_EQ(model.edits(track).regions.size(), 3);

    const QString film = exportFilm(session, dir, 8);
    const double plain = exportedRmsDB(film, 0.2, 0.8);
    EXPECT_GT(plain, -15);
    EXPECT_NEAR(exportedRmsDB(film, 1.2, 1.8), plain - 12, 0.5);
    EXPECT_LT(exportedRmsDB(film, 3.2, 3.8), plain - 60);
    EXPECT_NEAR(exportedRmsDB(film, 2.2, 2.8), plain, 0.5);
    // The fades: quiet at the region's edges, rising and falling inside the
    // half second, the tone whole between them and after the region.
    EXPECT_LT(exportedRmsDB(film, 5.0, 5.05), plain - 15);
    EXPECT_LT(exportedRmsDB(film, 5.1, 5.2), exportedRmsDB(film, 5.3, 5.4));
    EXPECT_NEAR(exportedRmsDB(film, 5.7, 6.3), plain, 0.5);
    EXPECT_GT(exportedRmsDB(film, 6.6, 6.7), exportedRmsDB(film, 6.8, 6.9));
    EXPECT_LT(exportedRmsDB(film, 6.95, 7.0), plain - 15);
    EXPECT_NEAR(exportedRmsDB(film, 7.2, 7.8), plain, 0.5);
    backgroundPool(BackgroundPriority::utility).waitForDone();
}

// A take of a quiet tone in a project whose master is normalised: once it is
// open, before any edit, the preview holds the loudness the export holds.
TEST(WorkshopRealLoop, AnOpenedNormalisedProjectIsHeardAsItIsExported)
{
    const test::EngineInstalled engine;
    QTemporaryDir dir;
    test::RealLoopSession loop(engine.services);
    EditingProject normalised;
    normalised.audioEdits = AudioEdits();
    normalised.audioEdits->normalization = AudioNormalization();
    ASSERT_TRUE(openTake(loop, dir,
                         {"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=8", "-f", "lavfi", "-i",
                          "sine=frequency=1000:sample_rate=48000:duration=8", "-map", "0:v", "-map", "1:a", "-c:v",
                          "libx264", "-c:a", "aac", "-b:a", "192k", "-ac", "2", "-shortest"},
                         normalised))
        << loop.session.status().toStdString();

    const std::vector<float> heard = heardSound(*loop.player, 0, 8);
    QFile raw(dir.filePath("heard.f32"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(reinterpret_cast<const char*>(heard.data()), qint64(heard.size() * sizeof(float)));
    raw.close();
    const double preview = integratedLoudness({"-f", "f32le", "-ar", "48000", "-ac", "2", "-i", raw.fileName()});
    const double exported = integratedLoudness({"-i", exportFilm(loop.session, dir, 8)});
    EXPECT_NEAR(exported, -14, 1) << "the export is normalised";
    EXPECT_NEAR(preview, exported, 0.5);
    backgroundPool(BackgroundPriority::utility).waitForDone();
}

// From a project whose master is normalised to one without audio edits: the
// preview settles with no render message left, and the lanes stay where
// they were.
TEST(WorkshopRealLoop, AnotherProjectLeavesNoRenderMessage)
{
    const test::EngineInstalled engine;
    QTemporaryDir dir;
    test::RealLoopSession loop(engine.services);
    const QStringList take{"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=3", "-f", "lavfi", "-i",
                           "sine=frequency=1000:sample_rate=48000:duration=3", "-map", "0:v", "-map", "1:a", "-c:v",
                           "libx264", "-c:a", "aac", "-ac", "2", "-shortest"};
    EditingProject normalised;
    normalised.audioEdits = AudioEdits();
    normalised.audioEdits->normalization = AudioNormalization();
    ASSERT_TRUE(openTake(loop, dir, take, normalised, QStringLiteral("Laut")));
    media::FFmpegProber prober;
    AudioWorkshopView view(loop.session, prober);
    view.resize(1140, 640);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.rows().size() == 1; }, 30000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int laneTop = view.rows()[0]->mapTo(&view, QPoint()).y();

    ASSERT_TRUE(openTake(loop, dir, take, EditingProject(), QStringLiteral("Leise")))
        << "still rendering: " << loop.audio.audioRenderProgress().value_or(-1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.rows().size() == 1; }, 30000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_FALSE(view.renderProgress()->isVisible());
    EXPECT_EQ(view.rows()[0]->mapTo(&view, QPoint()).y(), laneTop);
    backgroundPool(BackgroundPriority::utility).waitForDone();
}

} // namespace
} // namespace vido::test
