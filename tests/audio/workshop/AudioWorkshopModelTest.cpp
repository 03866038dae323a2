#include "audio/workshop/core/AudioWorkshopModel.h"

#include "audio/workshop/edits/AudioFacet.h"
#include "editor/session/SessionFixture.h"
#include "support/media/MediaFixtures.h"
#include "support/threads/HeldPool.h"
#include "base/Background.h"
#include "platform/media/MediaProber.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::spinUntil;
using test::FakePlayback;

// A session with a fake player; with `fixture` its movie is a copy of that
// fixture (the render cache writes beside it) and the model's lanes are loaded.
struct Workshop : ::testing::Test {
    QTemporaryDir folder;
    test::SessionRig rig;
    AudioFacet audio{*rig};
    media::FFmpegProber prober;
    std::unique_ptr<AudioWorkshopModel> model;

    // Renders still running would write into the removed folder.
    ~Workshop() override
    {
        model.reset();
        backgroundPool(BackgroundPriority::utility).waitForDone();
    }

    void open(std::optional<test::Fixture> fixture, double duration)
    {
        if (fixture) {
            const QString movie = folder.filePath(QStringLiteral("recording.mp4"));
            ASSERT_TRUE(QFile::copy(test::fixturePath(*fixture), movie));
            rig->setUrl(movie);
        }
        rig->setDuration(duration);
        model = std::make_unique<AudioWorkshopModel>(*rig, prober);
        if (fixture) {
            ASSERT_TRUE(spinUntil([this] { return !model->tracks().isEmpty(); }));
        }
    }
    WorkshopTrack track(int index) const { return model->tracks().at(index); }
};

TEST_F(Workshop, ZoomKeepsTheCentreWithinItsBounds)
{
    open(std::nullopt, 10);
    model->setZoom(0.5);
    EXPECT_EQ(model->zoom(), 1);
    EXPECT_EQ(model->viewStart(), 0);
    model->setZoom(2);
    EXPECT_EQ(model->zoom(), 2);
    EXPECT_EQ(model->viewStart(), 2.5);
    model->handleScroll(750); // one visible span
    EXPECT_EQ(model->viewStart(), 5);
    model->handleScroll(-10000);
    EXPECT_EQ(model->viewStart(), 0);
    model->handleScroll(375);
    model->setZoom(1e9); // 160 a second at most
    EXPECT_EQ(model->zoom(), 1600);
    EXPECT_NEAR(model->viewStart(), 5 - 10.0 / 1600 / 2, 1e-9);
    model->setZoom(std::nan(""));
    EXPECT_EQ(model->zoom(), 1600);

    // Ctrl+plus at the largest zoom keeps it; a project without length stays at 1.
    EXPECT_TRUE(model->handleKey("+", true, false));
    EXPECT_EQ(model->zoom(), 1600);
    rig->setDuration(0);
    model->setZoom(4);
    EXPECT_EQ(model->zoom(), 1);
}

TEST_F(Workshop, MarksAndCommandKeys)
{
    open(std::nullopt, 10);
    EXPECT_TRUE(model->handleKey("i", false, false));
    EXPECT_EQ(model->selectionStart(), 0.0);
    rig->setPosition(2);
    model->handleKey("i", false, false);
    rig->setPosition(4);
    model->handleKey("o", false, false);
    ASSERT_TRUE(model->selection());
    EXPECT_EQ(model->selection()->start, 2);
    EXPECT_EQ(model->selection()->end, 4);
    // A mark after the playhead leaves the selection as it was.
    rig->setPosition(5);
    model->handleKey("i", false, false);
    rig->setPosition(3);
    model->handleKey("o", false, false);
    EXPECT_FALSE(model->selection());

    EXPECT_FALSE(model->handleKey("x", true, false)); // reaches the menus
    EXPECT_FALSE(model->handleKey("q", false, false));
    EXPECT_TRUE(model->handleKey("-", true, false));

}

TEST_F(Workshop, HeldAltAndTheSwitchMakeTheBypassTogether)
{
    open(std::nullopt, 10);
    model->handleOption(true);
    EXPECT_TRUE(audio.audioBypass());
    model->handleOption(false);
    EXPECT_FALSE(audio.audioBypass());
    model->setPinnedBypass(true);
    model->handleOption(true);
    model->setPinnedBypass(false); // Alt still held
    EXPECT_TRUE(audio.audioBypass());
    model->windowResigned();
    EXPECT_FALSE(model->heldBypass());
    EXPECT_FALSE(audio.audioBypass());
}

TEST_F(Workshop, LanesOfTheMovieLoadTheirWaveforms)
{
    open(test::Fixture::twoAudioTracks, 2);
    ASSERT_EQ(model->tracks().size(), 2);
    EXPECT_EQ(model->activeTrack()->id, "recording-0");
    ASSERT_TRUE(spinUntil([this] { return model->wave("recording-0") && model->wave("recording-1"); }));
    const QString unedited = model->wave("recording-0")->url();

    // A gain change renders anew; the old picture stays until then.
    model->setGain(track(0), 0.5);
    EXPECT_EQ(model->wave("recording-0")->url(), unedited);
    ASSERT_TRUE(spinUntil([&] { return model->wave("recording-0")->url() != unedited; }));

    // Mute twice: two undo entries, unmuted again. Solo A, B, B again.
    const qsizetype undos = rig->undoStack().size();
    model->toggleMute(track(1));
    model->toggleMute(track(1));
    EXPECT_EQ(rig->undoStack().size(), undos + 2);
    EXPECT_FALSE(model->edits(track(1)).mute);
    EXPECT_TRUE(model->handleKey("z", true, false));
    EXPECT_TRUE(model->edits(track(1)).mute);
    EXPECT_TRUE(model->handleKey("z", true, true));
    EXPECT_FALSE(model->edits(track(1)).mute);
    model->toggleSolo(track(0));
    model->toggleSolo(track(1));
    EXPECT_EQ(audio.audioSolo(), "recording-1");
    model->toggleSolo(track(1));
    EXPECT_FALSE(audio.audioSolo());

    // Another project: the view starts over.
    model->setZoom(2);
    model->handleDrag(track(1), 0.5, 1, 0, false);
    rig->setUrl(std::optional<QString>());
    EXPECT_EQ(model->zoom(), 1);
    EXPECT_FALSE(model->selection());
    EXPECT_FALSE(model->trackID());
    EXPECT_TRUE(model->tracks().isEmpty());
}

// The real prober, held inside every probe until released.
struct HeldProber final : media::MediaProber {
    media::FFmpegProber real;
    mutable QSemaphore open;

    media::MediaInfo probe(const QString& path, std::stop_token stop) const override
    {
        open.acquire();
        return real.probe(path, stop);
    }
};

TEST_F(Workshop, TheMusicLoadsItsWaveformWhileTheMovieIsProbed)
{
    const QString movie = folder.filePath(QStringLiteral("recording.mp4"));
    ASSERT_TRUE(QFile::copy(test::fixturePath(test::Fixture::twoAudioTracks), movie));
    ASSERT_TRUE(QFile::copy(test::fixturePath(test::Fixture::barcode60), folder.filePath(QStringLiteral("music-1.mp4"))));
    rig->setUrl(movie);
    rig->setDuration(2);
    EditingProject project = rig->project();
    BackgroundMusic music;
    music.filename = QStringLiteral("music-1.mp4");
    project.music = music;
    rig->setProject(project);
    HeldProber held;
    const auto finish = qScopeGuard([&] {
        held.open.release();
        model.reset();
        backgroundPool(BackgroundPriority::utility).waitForDone();
    });
    model = std::make_unique<AudioWorkshopModel>(*rig, held);

    // Only the held probe is left: the music's waveform is loaded, and kept
    // back until its lane is listed.
    ASSERT_TRUE(spinUntil([] { return backgroundPool(BackgroundPriority::utility).activeThreadCount() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(model->tracks().isEmpty());
    EXPECT_FALSE(model->wave(QStringLiteral("music")));
    EXPECT_FALSE(model->waveError());

    // The list arrives with the music's waveform in place.
    bool waveWithList = false;
    QObject::connect(model.get(), &AudioWorkshopModel::tracksChanged, model.get(),
                     [&] { waveWithList = model->wave(QStringLiteral("music")) != nullptr; });
    held.open.release();
    ASSERT_TRUE(spinUntil([this] { return !model->tracks().isEmpty(); }));
    EXPECT_EQ(model->tracks().size(), 3);
    EXPECT_TRUE(waveWithList);
    EXPECT_TRUE(spinUntil([this] { return model->wave("recording-0") && model->wave("recording-1"); }));
}

// A lane of one project fails to load only once another is open: the
// failure belongs to no lane on show and is not shown.
TEST_F(Workshop, AFailureForAMovieNoLongerOpenIsDropped)
{
    QDir(folder.path()).mkpath(QStringLiteral("A"));
    QDir(folder.path()).mkpath(QStringLiteral("B"));
    const QString first = folder.filePath(QStringLiteral("A/recording.mp4"));
    const QString second = folder.filePath(QStringLiteral("B/recording.mp4"));
    ASSERT_TRUE(QFile::copy(test::fixturePath(test::Fixture::twoAudioTracks), first));
    ASSERT_TRUE(QFile::copy(test::fixturePath(test::Fixture::twoAudioTracks), second));
    const auto idle = [] { return backgroundPool(BackgroundPriority::utility).activeThreadCount() == 0; };
    // The music file is missing: its lane is listed, its waveform fails.
    rig->setUrl(first);
    rig->setDuration(2);
    EditingProject withMusic;
    withMusic.music = BackgroundMusic();
    withMusic.music->filename = QStringLiteral("music-bed.wav");
    rig->setProject(withMusic);
    model = std::make_unique<AudioWorkshopModel>(*rig, prober);
    ASSERT_TRUE(spinUntil([this] { return model->tracks().size() == 3 && model->waveError(); }));

    // The music's next load waits until the other project is open.
    std::optional<test::HeldPool> held(std::in_place, backgroundPool(BackgroundPriority::utility));
    model->setGain(track(2), 0.5);
    rig->setUrl(second);
    rig->setProject(EditingProject());
    EXPECT_FALSE(model->waveError());
    held.reset();
    ASSERT_TRUE(spinUntil([&] { return model->tracks().size() == 2 && model->wave("recording-1") && idle(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->waveError()) << model->waveError()->toStdString();
}

TEST_F(Workshop, DragsSelectPickRegionsAndMoveTheirEdges)
{
    open(test::Fixture::barcode60, 5);
    test::FakePlayback& player = *rig.player;
    const WorkshopTrack lane = track(0);
    // S = 5 s: a click is shorter than 0.02 s, an edge is within 0.0588 s.
    model->handleDrag(lane, 3, 2, 0, false);
    EXPECT_EQ(model->selection()->start, 2);
    EXPECT_TRUE(player.seeks.isEmpty());
    model->handleDrag(lane, 3, 2, 0, true);
    EXPECT_EQ(model->selection()->end, 3);
    EXPECT_EQ(player.seeks.back(), 3);
    EXPECT_EQ(model->trackID(), "recording-0");

    // Delete mutes the selection: one region, selected.
    EXPECT_TRUE(model->handleKey(QString(QChar(0x7F)), false, false));
    const QList<AudioRegionEdit> regions = model->edits(lane).regions;
    ASSERT_EQ(regions.size(), 1);
    EXPECT_TRUE(regions[0].mute);
    EXPECT_EQ(model->regionIDs(), QSet<Uuid>{regions[0].id});

    // A click elsewhere moves the playhead and leaves no selection.
    model->handleDrag(lane, 4.5, 4.51, 0, false);
    model->handleDrag(lane, 4.5, 4.51, 0, true);
    EXPECT_FALSE(model->selection());
    EXPECT_TRUE(model->regionIDs().isEmpty());
    EXPECT_EQ(player.seeks.back(), 4.5);

    // A click just after the region's end picks it, the playhead stays.
    const qsizetype seeks = player.seeks.size();
    model->setGainDB(-12);
    model->handleDrag(lane, 3.04, 3.04, 0, true);
    ASSERT_TRUE(model->selection());
    EXPECT_NEAR(model->selection()->start, 2, 1e-6);
    EXPECT_EQ(model->regionIDs(), QSet<Uuid>{regions[0].id});
    EXPECT_EQ(model->gainDB(), 0);
    EXPECT_EQ(player.seeks.size(), seeks);

    // From near the start edge, long enough: the start moves.
    model->handleDrag(lane, 2.03, 1.5, 0, true);
    const AudioRegionEdit moved = model->edits(lane).regions[0];
    EXPECT_NEAR(moved.start, regions[0].start - 0.5, 1e-6);
    EXPECT_EQ(moved.end, regions[0].end);
    // Too short a drag moves nothing.
    model->handleDrag(lane, 3.01, 3.02, 0, true);
    EXPECT_EQ(model->edits(lane).regions[0].end, regions[0].end);
}

TEST_F(Workshop, EnvelopeClicksSetOrMovePoints)
{
    open(test::Fixture::barcode60, 5);
    const WorkshopTrack lane = track(0);
    model->setEnvelope(true);
    model->handleDrag(lane, 1, 1, 18, false); // nothing while it runs
    EXPECT_TRUE(model->edits(lane).envelope.isEmpty());
    model->handleDrag(lane, 1, 1, 18, true);
    model->handleDrag(lane, 3, 3, -36, true);
    ASSERT_EQ(model->edits(lane).envelope.size(), 2);
    // Within 5/65 s of a point: that point moves.
    model->handleDrag(lane, 3.07, 4, -6, true);
    const QList<GainPoint> points = model->edits(lane).envelope;
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[1].dB, -6);
    EXPECT_NEAR(points[1].time, points[0].time + 3, 1e-6);
    EXPECT_FALSE(model->trackID());
    EXPECT_FALSE(model->selection());
    model->removeEnvelopePoint(points[0].id, lane);
    EXPECT_EQ(model->edits(lane).envelope.size(), 1);
}

TEST_F(Workshop, PlayingASelectionStopsOrLoopsAtItsEnd)
{
    open(std::nullopt, 10);
    test::FakePlayback& player = *rig.player;
    model->handleKey("i", false, false);
    rig->setPosition(2);
    model->handleKey("o", false, false);
    model->togglePlayback();
    EXPECT_EQ(player.seeks.back(), 0);
    EXPECT_EQ(model->stopAt(), 2.0);
    rig->setPlaying(true);
    model->setLoop(true);
    rig->setPosition(2.1);
    EXPECT_EQ(player.seeks.size(), 2); // back to the start
    EXPECT_EQ(model->stopAt(), 2.0);
    model->setLoop(false);
    rig->setPosition(2.2);
    EXPECT_EQ(player.pauses, 1);
    EXPECT_FALSE(model->stopAt());

    // Closing mid-selection pauses and ends solo and bypass.
    model->togglePlayback(); // playing: pauses
    EXPECT_EQ(player.pauses, 2);
    rig->setPlaying(false);
    model->togglePlayback();
    audio.setAudioSolo(QStringLiteral("recording-0"));
    model->setPinnedBypass(true);
    model->disappear();
    EXPECT_EQ(player.pauses, 3);
    EXPECT_FALSE(audio.audioSolo());
    EXPECT_FALSE(audio.audioBypass());
}

TEST_F(Workshop, TheMasterMeterMeasuresThePlayersItem)
{
    open(std::nullopt, 5);
    EXPECT_FALSE(model->master());
    EXPECT_EQ(model->masterLevel(), AudioWaveform::Level());
    // The fixture's tone is a sine at an eighth of full scale.
    MediaAsset asset;
    asset.movie = media::FFmpegProber().probe(test::fixturePath(test::Fixture::barcode60));
    rig.player->preview.replaceCurrentItem(std::make_shared<PlayerItem>(asset));
    ASSERT_TRUE(spinUntil([this] { return model->master().has_value(); }));
    rig.player->preview.time = 1.0;
    EXPECT_NEAR(model->masterLevel().peak, 0.125, 0.01);
    rig.player->preview.time = 99;
    EXPECT_EQ(model->masterLevel(), AudioWaveform::Level());
    rig.player->preview.replaceCurrentItem(nullptr);
    EXPECT_FALSE(model->master());
}

} // namespace
} // namespace vido
