#include "PlaybackFakes.h"
#include "support/media/MediaFixtures.h"

#include "base/Background.h"
#include "base/Error.h"
#include "camera/types/CameraMaskCache.h"
#include "composition/EditedAudio.h"
#include "composition/MediaServices.h"
#include "composition/NoCameraMattes.h"
#include "composition/VoiceoverTracks.h"
#include "platform/media/MediaProber.h"
#include "render/effects/AnnotationRenderer.h"
#include "render/effects/FrameEffects.h"

#include <QCoroTask>
#include <QFile>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vido::test {
namespace {

// A loaded cache is all these tests look for, not its masks.
class NoMasks : public CameraMaskCache {
public:
    QString key() const override { return {}; }
    std::optional<CameraMaskEntry> entry(double) const override { return std::nullopt; }
    std::optional<QByteArray> raster(const CameraMaskEntry&) const override { return std::nullopt; }
};

using namespace std::chrono_literals;

// The edited sound as a test scripts it; what it leaves unset changes nothing.
struct ScriptedAudio final : EditedAudio {
    std::function<std::pair<MediaAsset, std::optional<int>>(const MediaAsset&, const QString&, const EditingProject&,
                                                            const std::optional<QString>&, const Progress&, bool,
                                                            std::stop_token)>
        rendered;
    std::function<bool(const QString&, const EditingProject&, int, const std::optional<QString>&)> missing;
    std::function<std::shared_ptr<const AudioMixProcessor>(const MediaAsset&, const AudioMixRequest&)> mix;
    std::function<EditorVideo::RenderPlan(const EditorVideo::RenderPlan&)> mastered;

    std::pair<MediaAsset, std::optional<int>> renderedAsset(const MediaAsset& movie, const QString& url,
                                                            const EditingProject& project,
                                                            const std::optional<QString>& solo,
                                                            const Progress& progress, bool bypass,
                                                            std::stop_token stop) const override
    {
        if (rendered)
            return rendered(movie, url, project, solo, progress, bypass, stop);
        return {movie, std::nullopt};
    }
    bool hasMissingRenders(const QString& url, const EditingProject& project, int tracks,
                           const std::optional<QString>& solo) const override
    {
        return missing && missing(url, project, tracks, solo);
    }
    void splitAtSeams(Composition&, const MediaAsset&, const EditingProject&, const QList<EditorVideo::Segment>&,
                      std::optional<int>) const override
    {
    }
    std::shared_ptr<const AudioMixProcessor> audioMix(const MediaAsset& asset,
                                                      const AudioMixRequest& request) const override
    {
        return mix ? mix(asset, request) : nullptr;
    }
    EditorVideo::RenderPlan masteredPlan(const EditorVideo::RenderPlan& plan, std::shared_ptr<const AudioMixProcessor>,
                                         const EditingProject&, const QString&, const std::optional<QString>&,
                                         std::stop_token) const override
    {
        return mastered ? mastered(plan) : plan;
    }
    bool isLevelLimited(const MediaAsset&) const override { return false; }
};

// Voiceovers that only count how often the preview asks for them.
struct CountedVoiceovers final : VoiceoverTracks {
    explicit CountedVoiceovers(int& count)
        : count(count)
    {
    }
    QSet<int> insertForPreview(EditorVideo::RenderPlan&, const EditingProject&, const QString&, bool,
                               const std::optional<QString>&, Progress, std::stop_token) const override
    {
        ++count;
        return {};
    }
    QSet<int> insertForExport(EditorVideo::RenderPlan&, const EditingProject&, const std::optional<QString>&,
                              const std::optional<QString>&, std::stop_token) const override
    {
        return {};
    }
    int& count;
};

BackgroundMusic music(const QString& filename)
{
    BackgroundMusic music;
    music.filename = filename;
    return music;
}

class RefreshTest : public ::testing::Test {
protected:
    RefreshTest()
        : player(new FakePlayer)
    {
        host.movie = fixturePath(Fixture::barcode60);
        host.length = 5;
    }

    void open(std::optional<QString> music = std::nullopt)
    {
        playback =
            std::make_unique<EditorPlayback>(host, std::unique_ptr<PreviewPlayer>(player), clock.sleep(), services);
        prepared = QCoro::waitFor(playback->prepare(*host.movie, host.document, std::nullopt));
        playback->apply(prepared, music);
        settle();
    }

    void TearDown() override { backgroundPool(BackgroundPriority::interactive).waitForDone(); }

    // Lets the debounce pass and the rebuild finish.
    void settle()
    {
        clock.advanceTo(clock.now() + 150ms);
        ASSERT_TRUE(QTest::qWaitFor([&] { return playback->previewTask().finished(); }, 10000));
        QCoreApplication::processEvents();
    }

    FakeHost host;
    FakePlayer* player;
    FakeClock clock;
    // What the preview plays through; a test sets them before it opens.
    MediaServices services;
    std::shared_ptr<ScriptedAudio> audio = std::make_shared<ScriptedAudio>();
    std::unique_ptr<EditorPlayback> playback;
    SessionPlayback::Prepared prepared;
};

// The session probes the movie as it opens it: the preview builds on that
// probe and reads no header of its own (a path that is not there shows it).
TEST_F(RefreshTest, PreparingWithTheSessionsProbeDoesNotProbeTheMovieAgain)
{
    const media::MediaInfo probed = media::FFmpegProber().probe(*host.movie);
    playback =
        std::make_unique<EditorPlayback>(host, std::unique_ptr<PreviewPlayer>(player), clock.sleep(), services);
    const QString elsewhere = *host.movie + QStringLiteral(".gone");
    // A failed prepare is caught inside: QCoro::waitFor never returns from a throwing task.
    const auto attempt = [&](std::optional<media::MediaInfo> given) -> QCoro::Task<bool> {
        try {
            auto preparing = playback->prepare(elsewhere, host.document, std::move(given));
            prepared = co_await preparing;
            co_return true;
        } catch (const Error&) {
            co_return false;
        }
    };
    EXPECT_TRUE(QCoro::waitFor(attempt(probed)));
    EXPECT_EQ(prepared.asset.movie.path, *host.movie);
    EXPECT_EQ(prepared.asset.duration(), (MediaAsset{probed, nullptr}.duration()));
    EXPECT_FALSE(QCoro::waitFor(attempt(std::nullopt)));
}

TEST_F(RefreshTest, TakesTheRenderedPathExactlyWhenARenderReasonMeetsAKeptRange)
{
    struct Case {
        const char* name;
        std::function<void(FakeHost&)> setUp;
        bool rendered;
    };
    const QList<Case> cases{
        {"nothing to render", [](FakeHost&) {}, false},
        {"effects", [](FakeHost& h) { h.document.sourceCrop = SourceCrop{0, 0, 0.5, 0.5}; }, true},
        {"export aspect", [](FakeHost& h) { h.aspect = true; }, true},
        {"audio edits", [](FakeHost& h) { h.document.audioEdits = AudioEdits(); }, true},
        {"solo", [](FakeHost& h) { h.solo = QStringLiteral("mic"); }, true},
        {"bypass", [](FakeHost& h) { h.bypass = true; }, true},
        {"empty kept range",
         [](FakeHost& h) {
             h.document.sourceCrop = SourceCrop{0, 0, 0.5, 0.5};
             h.document.inPoint = 5;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = FakeHost();
        host.movie = fixturePath(Fixture::barcode60);
        host.length = 5;
        player = new FakePlayer;
        open();
        const int before = player->replacements;
        c.setUp(host);
        playback->scheduleRefresh(false);
        settle();
        EXPECT_EQ(playback->previewTiming().has_value(), c.rendered);
        EXPECT_EQ(player->replacements - before, c.rendered ? 1 : 0);
        EXPECT_EQ(host.statusLine, QString());
        EXPECT_EQ(host.renderProgress, std::nullopt);

        // Opened with the reason in place: the rendered item is on show at once.
        host = FakeHost();
        host.movie = fixturePath(Fixture::barcode60);
        host.length = 5;
        c.setUp(host);
        player = new FakePlayer;
        open();
        EXPECT_EQ(playback->previewTiming().has_value(), c.rendered);
        EXPECT_EQ(host.renderProgress, std::nullopt);
    }
}

// Another project's item cancels the refresh running for the item before
// it, whose "Ton wird berechnet" then ends with it.
TEST_F(RefreshTest, ANewItemClearsTheProgressOfTheRefreshItCancels)
{
    open();
    host.document.audioEdits = AudioEdits();
    playback->scheduleRefresh(true);
    ASSERT_EQ(host.renderProgress, std::optional(0.0));
    playback->apply(prepared, std::nullopt);
    EXPECT_EQ(host.renderProgress, std::nullopt);
    settle();
    EXPECT_EQ(host.renderProgress, std::nullopt);
    EXPECT_TRUE(playback->previewTiming());
}

TEST_F(RefreshTest, ABurstOfEditsRebuildsOnceAfterTheLast)
{
    int mixes = 0;
    audio->mix = [&](const MediaAsset&, const AudioMixRequest&) {
        ++mixes;
        return std::shared_ptr<const AudioMixProcessor>();
    };
    services.audio = audio;
    open();
    mixes = 0;
    for (int i = 0; i < 5; ++i) {
        clock.advanceTo(clock.now() + 20ms);
        playback->scheduleRefresh(false);
    }
    clock.advanceTo(clock.now() + 149ms);
    QTest::qWait(50);
    EXPECT_EQ(mixes, 0);
    settle();
    EXPECT_EQ(mixes, 1);
}

TEST_F(RefreshTest, BackFromARenderedItemAndAfterAMusicChangeANewPlainItemIsMade)
{
    audio->rendered = [](const MediaAsset& asset, const QString&, const EditingProject& project, auto&&...) {
        if (!project.music)
            return std::pair(asset, std::optional<int>());
        return std::pair(asset, std::optional(project.music->filename == QLatin1String("a.m4a") ? 7 : 8));
    };
    services.audio = audio;
    host.document.music = music(QStringLiteral("a.m4a"));
    open(QStringLiteral("a.m4a"));
    EXPECT_EQ(prepared.musicID, 7);
    EXPECT_EQ(playback->previewMusicFilename(), QStringLiteral("a.m4a"));
    const int opened = player->replacements;

    playback->scheduleRefresh(false); // nothing changed: in place
    settle();
    EXPECT_EQ(player->replacements, opened);

    host.document.music.reset();
    playback->scheduleRefresh(false);
    settle();
    EXPECT_EQ(player->replacements, opened + 1);
    EXPECT_EQ(playback->previewMusicFilename(), std::nullopt);

    host.bypass = true; // rendered
    playback->scheduleRefresh(false);
    settle();
    ASSERT_TRUE(playback->previewTiming());
    host.document.music = music(QStringLiteral("b.m4a"));
    playback->scheduleRefresh(false); // the music check does not leave the rendered path
    settle();
    EXPECT_TRUE(playback->previewTiming());

    host.bypass = false;
    playback->scheduleRefresh(false);
    settle();
    EXPECT_FALSE(playback->previewTiming());
    EXPECT_EQ(playback->previewMusicFilename(), QStringLiteral("b.m4a"));
}

TEST_F(RefreshTest, UnreadableMusicWarnsOnOpeningButFailsARefresh)
{
    const QString reason = QStringLiteral("Die Musikdatei fehlt oder enthält keinen lesbaren Ton.");
    audio->rendered = [&](auto&&...) -> std::pair<MediaAsset, std::optional<int>> { throw Error(reason); };
    services.audio = audio;
    host.document.music = music(QStringLiteral("gone.m4a"));
    open(QStringLiteral("gone.m4a"));
    EXPECT_EQ(prepared.musicWarning, reason);
    EXPECT_EQ(prepared.musicID, std::nullopt);
    EXPECT_EQ(playback->previewMusicFilename(), std::nullopt);

    const auto item = player->item;
    playback->scheduleRefresh(false); // retries the music
    settle();
    EXPECT_EQ(player->item, item);
    EXPECT_EQ(host.statusLine, QStringLiteral("Vorschau konnte nicht aktualisiert werden. ") + reason);
}

// A camera file that is a pipe opens the take without the camera, and the
// preview says why, for the status line.
TEST_F(RefreshTest, AnUnreadableCameraWarnsOnOpening)
{
    const QString folder = freshScratchFolder(QStringLiteral("camera-fifo"));
    ASSERT_TRUE(QFile::copy(*host.movie, folder + QStringLiteral("/recording.mp4")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/camera.mov")).constData(), 0600), 0);
    host.movie = folder + QStringLiteral("/recording.mp4");
    host.document.camera = CameraPlacement{.visible = true};
    open();
    EXPECT_FALSE(prepared.cameraAvailable);
    ASSERT_TRUE(prepared.cameraWarning);
    EXPECT_TRUE(prepared.cameraWarning->startsWith(
        QStringLiteral("Die Kameraaufnahme fehlt im Video. Die Mediendatei „camera.mov“ konnte nicht gelesen werden: ")))
        << prepared.cameraWarning->toStdString();
}

TEST_F(RefreshTest, ARebuildFinishingDuringAPlacementIsDropped)
{
    std::atomic<bool> hold = true;
    audio->rendered = [&](const MediaAsset& asset, auto&&...) {
        while (hold)
            QThread::msleep(2);
        return std::pair(asset, std::optional<int>());
    };
    services.audio = audio;
    open();
    host.bypass = true;
    const int before = player->replacements;
    playback->scheduleRefresh(false);
    clock.advanceTo(clock.now() + 150ms); // the rebuild runs now
    host.placing = Placement::cover();
    hold = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return playback->previewTask().finished(); }, 10000));
    EXPECT_EQ(player->replacements, before);
    EXPECT_FALSE(playback->previewTiming());

    playback->scheduleRefresh(false); // refused while placing
    EXPECT_TRUE(playback->previewTask().finished());
}

// The rendered item holds only the kept range; the playhead still goes
// where it is put, before the in point or into a cut, on the source's frame,
// and the rendered item comes back inside the range and for playing.
TEST_F(RefreshTest, ASeekOutsideTheKeptRangeShowsTheSourceThere)
{
    host.document.sourceCrop = SourceCrop{0, 0, 0.5, 0.5};
    host.document.inPoint = 2;
    host.document.cuts = QList<CutRange>{CutRange{Uuid::create(), 3, 3.5}};
    open();
    ASSERT_TRUE(playback->previewTiming());
    const auto rendered = player->item;

    const struct {
        double seek;
        bool rendered;
        double itemTime;
    } cases[] = {{1, false, 1}, {2.5, true, 0.5}, {3.2, false, 3.2}, {1.5, false, 1.5}, {4, true, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seek);
        playback->seek(c.seek);
        EXPECT_DOUBLE_EQ(host.playhead, c.seek);
        EXPECT_EQ(playback->previewTiming().has_value(), c.rendered);
        EXPECT_EQ(player->item == rendered, c.rendered);
        EXPECT_NEAR(player->seeks.last(), c.itemTime, 1e-6);
        player->tick(player->time);
        EXPECT_NEAR(host.playhead, c.seek, 1e-6);
    }

    playback->seek(1);
    playback->togglePlayback(false);
    EXPECT_EQ(player->item, rendered);
    playback->pause();

    // The in point moved back to the playhead: rendered from there.
    playback->seek(1);
    host.document.inPoint = 1;
    playback->scheduleRefresh(false);
    settle();
    ASSERT_TRUE(playback->previewTiming());
    EXPECT_NE(player->item, rendered);
    EXPECT_DOUBLE_EQ(host.playhead, 1);
    EXPECT_NEAR(player->seeks.last(), 0, 1e-6);

    // The in point moved past the playhead: the rebuild ends, the source
    // stays on show, and the new rendered item comes back inside its range.
    host.document.inPoint = 2;
    playback->scheduleRefresh(false);
    settle();
    EXPECT_FALSE(playback->previewTiming());
    EXPECT_DOUBLE_EQ(host.playhead, 1);
    const int replacements = player->replacements;
    playback->seek(2.5);
    EXPECT_TRUE(playback->previewTiming());
    EXPECT_EQ(player->replacements, replacements + 1);
    EXPECT_NEAR(player->seeks.last(), 0.5, 1e-6);
    EXPECT_TRUE(playback->previewTask().finished());
}

TEST_F(RefreshTest, RenderProgressIsCappedAndLateReportsChangeNothing)
{
    Progress late;
    audio->missing = [](auto&&...) { return true; };
    audio->rendered = [&](const MediaAsset& asset, const QString&, const EditingProject&,
                          const std::optional<QString>&, const Progress& progress, bool, std::stop_token) {
        progress(0.5);
        progress(1.5);
        late = progress;
        QThread::msleep(50); // lets the reports reach the session before the pass ends
        return std::pair(asset, std::optional<int>());
    };
    services.audio = audio;
    open();
    host.document.audioEdits = AudioEdits();
    const int before = player->replacements;
    host.renderProgressWrites.clear();
    playback->scheduleRefresh(false);
    settle();
    EXPECT_EQ(player->replacements, before + 2); // the quick pass, then the full one
    EXPECT_EQ(host.renderProgress, std::nullopt);
    for (const auto& written : host.renderProgressWrites)
        EXPECT_LE(written.value_or(0), 0.99);
    // The quick pass (bypass on) reported nothing the session shows; the full pass did.
    EXPECT_TRUE(host.renderProgressWrites.contains(std::optional(0.99)));

    host.renderProgressWrites.clear();
    host.bypass = true; // the full pass's reports are now outdated
    late(0.7);
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.renderProgressWrites.isEmpty());
}

TEST_F(RefreshTest, AGifAspectGetsNoVoiceoversNoClicksAndNoMixdown)
{
    int voiceovers = 0;
    int mixdowns = 0;
    services.voiceovers = std::make_shared<CountedVoiceovers>(voiceovers);
    audio->mastered = [&](const EditorVideo::RenderPlan& plan) {
        ++mixdowns;
        return plan;
    };
    services.audio = audio;
    host.document.audioEdits = AudioEdits();
    host.document.audioEdits->normalization = AudioNormalization();
    host.aspect = true;
    host.settings.format = VideoExportSettings::Format::gif;
    open();
    playback->scheduleRefresh(false);
    settle();
    EXPECT_TRUE(playback->previewTiming());
    EXPECT_EQ(voiceovers, 0);
    EXPECT_EQ(mixdowns, 0);

    host.settings.format = VideoExportSettings::Format::h264;
    playback->scheduleRefresh(false);
    settle();
    EXPECT_EQ(voiceovers, 1);
    EXPECT_EQ(mixdowns, 1);
}

// The master of a mix no chain or normalisation changes would be the mix
// itself: the preview plays the mix instead of waiting for it to be written.
TEST_F(RefreshTest, OnlyAMasterChainOrNormalisationMixesDown)
{
    // Unity gain: only whether the item still holds a mix counts.
    struct Unity final : AudioMixProcessor {
        void process(int, int64_t, float*, int64_t) const override {}
    };
    AudioEffect bypassed(AudioEffect::kindOf<LimiterEffect>);
    bypassed.bypass = true;
    struct Case {
        const char* name;
        bool normalised;
        QList<AudioEffect> master;
        double speed;
        bool mixedDown;
    };
    // The mixdown stretches sped-up sections its own way: those still mix down.
    const Case cases[] = {
        {"a track level alone", false, {}, 1, false},
        {"a bypassed master effect", false, {bypassed}, 1, false},
        {"an active master effect", false, {AudioEffect(LimiterEffect{})}, 1, true},
        {"normalisation", true, {}, 1, true},
        {"a track level and a faster section", false, {}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int mixdowns = 0;
        audio = std::make_shared<ScriptedAudio>();
        audio->mastered = [&](const EditorVideo::RenderPlan& plan) {
            ++mixdowns;
            return plan;
        };
        audio->mix = [](const MediaAsset&, const AudioMixRequest&) { return std::make_shared<const Unity>(); };
        services.audio = audio;
        AudioTrackEdits louder;
        louder.gain = 2;
        host.document.audioEdits = AudioEdits();
        host.document.audioEdits->tracks.insert(AudioEdits::recordingTrackKey(0), louder);
        host.document.audioEdits->setMasterEffects(c.master);
        if (c.normalised)
            host.document.audioEdits->normalization = AudioNormalization();
        host.document.speed = QList<SpeedSection>{{1, 2, c.speed, std::nullopt}};
        if (playback)
            player = new FakePlayer;
        open();
        playback->scheduleRefresh(false);
        settle();
        EXPECT_EQ(mixdowns, c.mixedDown ? 1 : 0);
        // Without the mixdown the item plays through the mix that carries the level.
        EXPECT_EQ(player->item->audioMix() == nullptr, c.mixedDown);
    }
}

TEST_F(RefreshTest, APlayingPreviewResumesAfterARebuildAndAPausedOneShowsThePlayhead)
{
    open();
    host.playhead = 2;
    host.bypass = true;
    playback->scheduleRefresh(false);
    settle();
    EXPECT_EQ(player->seeks.last(), 2); // rendered: output time of source 2 s
    EXPECT_FALSE(host.isPlaying);

    host.isPlaying = true;
    player->playRate = 1;
    host.bypass = false;
    playback->scheduleRefresh(false);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->pendingSeeks.isEmpty(); }, 5000));
    player->finishSeeks();
    EXPECT_TRUE(host.isPlaying);
    EXPECT_EQ(player->playRate, 1);
    EXPECT_EQ(player->seeks.last(), 2);
}

// Remembers the annotations it was made for.
struct SeenAnnotations : AnnotationRenderer {
    QList<Annotation> seen;
    bool hasAnnotations() const override { return !seen.isEmpty(); }
    void composite(ImageView, Annotation::Anchor, const QTransform&, double, const QRectF&, const QRectF&,
                   double) const override
    {
    }
    bool hidesCaption(const QString&, double) const override { return false; }
};

class AnnotationRedrawTest : public RefreshTest {
protected:
    AnnotationRedrawTest()
    {
        AnnotationRenderer::install([](const EditingProject& project, const std::optional<CursorTiming>&) {
            auto renderer = std::make_shared<SeenAnnotations>();
            renderer->seen = project.annotations.value_or(QList<Annotation>());
            return renderer;
        });
        Annotation arrow;
        arrow.kind = Annotation::Kind::arrow;
        arrow.points = {{0.2, 0.2}, {0.4, 0.4}};
        host.document.annotations = QList<Annotation>{arrow};
    }
    ~AnnotationRedrawTest() override { AnnotationRenderer::install({}); }

    // The end point's x the item on show draws.
    static double drawnEnd(const PlayerItem& item)
    {
        const auto& effects = item.videoComposition()->instructions.first()->effects;
        return dynamic_cast<const SeenAnnotations&>(*effects->annotations).seen.first().points.last().x;
    }
    void moveEnd(double x)
    {
        host.document.annotations->first().points.last().x = x;
        playback->scheduleRefresh(false);
    }
    bool idle() const { return playback->previewTask().finished(); }
};

// A drag's changes are shown as they come, without waiting for the drag to
// pause: one redraw at a time, the latest change next once the redrawn frame
// shows (the player drops a frame whose composition changes meanwhile), on
// the item on show.
TEST_F(AnnotationRedrawTest, DuringAGestureTheItemOnShowIsRedrawnOneChangeAtATimeWithTheLatestNext)
{
    open();
    ASSERT_TRUE(playback->previewTiming().has_value());
    const std::shared_ptr<PlayerItem> item = player->currentItem();
    const int replacements = player->replacements;
    int redraws = 0;
    QObject::connect(item.get(), &PlayerItem::compositionChanged, [&] { ++redraws; });

    host.gesture = true;
    for (int i = 1; i <= 5; ++i)
        moveEnd(0.4 + i * 0.05);
    // No clock moves: nothing waits for the debounce.
    ASSERT_TRUE(QTest::qWaitFor([&] { return redraws == 1; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(redraws, 1);
    emit player->imageChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle() && redraws == 2; }, 5000));
    EXPECT_DOUBLE_EQ(drawnEnd(*item), 0.65);
    EXPECT_EQ(player->replacements, replacements);
    emit player->imageChanged();
    QCoreApplication::processEvents();

    // Without a gesture an annotation change waits for the debounce, then
    // redraws the same item.
    host.gesture = false;
    moveEnd(0.3);
    QTest::qWait(50);
    EXPECT_EQ(redraws, 2);
    settle();
    EXPECT_EQ(redraws, 3);
    EXPECT_DOUBLE_EQ(drawnEnd(*item), 0.3);
    EXPECT_EQ(player->replacements, replacements);

    // While playing a gesture waits for the debounce too: each new
    // composition throws away the frames composed ahead.
    host.gesture = true;
    host.isPlaying = true;
    player->playRate = 1;
    moveEnd(0.35);
    QTest::qWait(50);
    EXPECT_EQ(redraws, 3);
    settle();
    EXPECT_EQ(redraws, 4);
    EXPECT_DOUBLE_EQ(drawnEnd(*item), 0.35);
}

// Anything besides the annotations changes the sound or the timing: that
// builds a new item after the debounce, gesture or not.
TEST_F(AnnotationRedrawTest, AChangeBesidesTheAnnotationsBuildsANewItemAfterTheDebounce)
{
    open();
    // Inside the new kept range, where the new item is on show.
    playback->seek(2);
    const int replacements = player->replacements;
    host.gesture = true;
    host.document.annotations->first().points.last().x = 0.9;
    host.document.inPoint = 1;
    playback->scheduleRefresh(false);
    QTest::qWait(50);
    EXPECT_EQ(player->replacements, replacements);
    settle();
    EXPECT_EQ(player->replacements, replacements + 1);
    EXPECT_DOUBLE_EQ(drawnEnd(*player->currentItem()), 0.9);

    host.bypass = true;
    moveEnd(0.5);
    QTest::qWait(50);
    EXPECT_EQ(player->replacements, replacements + 1);
    settle();
    EXPECT_EQ(player->replacements, replacements + 2);
}

class MaskTest;

// The preview's person masks as the mask tests script them; no live matte.
struct ScriptedMattes final : NoCameraMattes {
    explicit ScriptedMattes(MaskTest& test)
        : test(test)
    {
    }
    std::optional<CameraMaskRequest> maskRequest(const CameraPlacement&, const QString&) const override;
    std::shared_ptr<const CameraMaskCache> maskCache(const MediaAsset&, const CameraMaskRequest& request,
                                                     Progress progress, std::stop_token stop) const override;
    void clearMaskCache(const QString& directory) const override;
    MaskTest& test;
};

class MaskTest : public RefreshTest {
protected:
    MaskTest()
    {
        services.cameraMattes = std::make_shared<ScriptedMattes>(*this);
        host.document.camera = CameraPlacement();
    }
    void TearDown() override
    {
        hold = false;
        RefreshTest::TearDown();
    }

    friend struct ScriptedMattes;

    QString key = QStringLiteral("matte-1");
    bool needsMask = true;
    std::atomic<bool> hold = false;
    bool clearFails = false;
    QStringList requested;
    QStringList cleared;
};

std::optional<CameraMaskRequest> ScriptedMattes::maskRequest(const CameraPlacement&, const QString&) const
{
    if (!test.needsMask)
        return std::nullopt;
    return CameraMaskRequest{test.key, QStringLiteral("/cache")};
}

std::shared_ptr<const CameraMaskCache> ScriptedMattes::maskCache(const MediaAsset&, const CameraMaskRequest& request,
                                                                 Progress progress, std::stop_token stop) const
{
    test.requested.append(request.key);
    progress(0.6);
    progress(0.4);
    while (test.hold && !stop.stop_requested())
        QThread::msleep(2);
    return std::make_shared<const NoMasks>();
}

void ScriptedMattes::clearMaskCache(const QString& directory) const
{
    test.cleared.append(directory);
    if (test.clearFails)
        throw Error(QStringLiteral("Zugriff verweigert."));
}

TEST_F(MaskTest, AKeyIsRequestedOnceAndItsProgressNeverGoesBack)
{
    hold = true;
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.maskProgress == 0.6; }, 5000));
    QTest::qWait(30);
    EXPECT_EQ(host.maskProgress, 0.6);
    hold = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.maskProgress; }, 5000));
    settle(); // the ready mask schedules a refresh
    playback->scheduleRefresh(false);
    settle();
    EXPECT_EQ(requested, QStringList{QStringLiteral("matte-1")});
}

TEST_F(MaskTest, AChangedKeyCancelsTheRunningRequest)
{
    hold = true;
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requested.size() == 1; }, 5000));
    key = QStringLiteral("matte-2");
    playback->prepareCameraMask();
    EXPECT_EQ(host.maskProgress, 0.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requested.size() == 2; }, 5000));
    EXPECT_EQ(requested.last(), QStringLiteral("matte-2"));
}

TEST_F(MaskTest, ACleanedKeyIsNotRequestedAgainUntilTheKeyChanges)
{
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requested.size() == 1 && !host.maskProgress; }, 5000));
    QCoro::waitFor(playback->clearCameraMaskCache());
    EXPECT_EQ(host.statusLine, QStringLiteral("Cache geleert."));
    EXPECT_EQ(cleared, QStringList{QStringLiteral("/cache")});
    settle();
    playback->prepareCameraMask();
    EXPECT_EQ(requested.size(), 1);

    key = QStringLiteral("matte-2");
    playback->prepareCameraMask();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requested.size() == 2 && !host.maskProgress; }, 5000));

    clearFails = true;
    QCoro::waitFor(playback->clearCameraMaskCache());
    EXPECT_EQ(host.statusLine, QStringLiteral("Cache konnte nicht geleert werden. Zugriff verweigert."));
}

TEST_F(MaskTest, ACameraWithoutAMaskIsClearedAtOnceAndSaysSo)
{
    needsMask = false;
    open();
    settle();
    QCoro::waitFor(playback->clearCameraMaskCache());
    EXPECT_EQ(host.statusLine, QStringLiteral("Cache geleert.")) << "never a silent click";
    EXPECT_TRUE(cleared.isEmpty());
}

} // namespace
} // namespace vido::test
