#include "audio/engine/analysis/AudioOverviewReader.h"
#include "audio/session/AudioAnalysisPart.h"
#include "composition/playback/EditorPlayback.h"
#include "editor/session/SessionEditFixture.h"
#include "editor/session/TrimFacet.h"
#include "support/media/MediaFixtures.h"

#include <cmath>

namespace vido::test {
namespace {

using Pause = AudioOverview::Pause;

// The reader as the session calls it: each read waits until the test
// finishes or fails it.
struct ScriptedReads {
    struct Read {
        QString movie;
        double length = 0;
        std::stop_token stop;
        QPromise<void> gate;
        std::optional<AudioOverview> overview;
        QString error;

        void finish(AudioOverview value)
        {
            overview = std::move(value);
            gate.finish();
        }
        void fail(const QString& text)
        {
            error = text;
            gate.finish();
        }
    };

    QList<std::shared_ptr<Read>> reads;

    void install(SessionFacet session)
    {
        AudioAnalysisPart::install(session, {.readAudioOverview = [this](QString movie, double length,
                                                                         std::stop_token stop) -> QCoro::Task<AudioOverview> {
            auto read = std::make_shared<Read>();
            read->movie = movie;
            read->length = length;
            read->stop = stop;
            read->gate.start();
            reads.append(read);
            auto waiting = read->gate.future();
            co_await waiting;
            if (!read->overview)
                throw Error(read->error);
            co_return *read->overview;
        }});
    }
};

AudioOverview withPauses(const QList<Pause>& pauses)
{
    AudioOverview overview;
    overview.pauses = pauses;
    return overview;
}

struct AudioAnalysis : ::testing::Test {
    ScriptedReads reader;
    std::unique_ptr<SessionRig> rig;
    const QString movieA = QStringLiteral("/projects/A.btlive/recording.mp4");
    const QString movieB = QStringLiteral("/projects/B.btlive/recording.mp4");

    AudioAnalysis()
    {
        rig = std::make_unique<SessionRig>();
        reader.install(session());
        session().setUrl(movieA);
        session().setAudioTrackCount(1);
    }

    EditorSession& session() { return **rig; }
    void settle() { QCoreApplication::processEvents(); }
};

TEST_F(AudioAnalysis, AMovieWithoutSoundIsNotRead)
{
    AudioAnalysisFacet(session()).analysis().setAudioOverview(withPauses({{1, 2}}));
    session().setAudioTrackCount(0);
    AudioAnalysisFacet(session()).startAudioAnalysis(movieA, 8);
    EXPECT_TRUE(reader.reads.isEmpty());
    EXPECT_FALSE(AudioAnalysisFacet(session()).analyzingAudio());
    EXPECT_FALSE(AudioAnalysisFacet(session()).audioOverview());
    EXPECT_FALSE(AudioAnalysisFacet(session()).audioAnalysisError());
    EXPECT_TRUE(AudioAnalysisFacet(session()).silences().isEmpty());
}

TEST_F(AudioAnalysis, OnlyTheLatestStartForTheOpenMovieIsStored)
{
    AudioAnalysisFacet(session()).setShowingSilence(true);
    AudioAnalysisFacet(session()).startAudioAnalysis(movieA, 8);
    ASSERT_EQ(reader.reads.size(), 1);
    EXPECT_EQ(reader.reads[0]->length, 8);
    EXPECT_TRUE(AudioAnalysisFacet(session()).analyzingAudio());
    EXPECT_FALSE(AudioAnalysisFacet(session()).showingSilence());

    AudioAnalysisFacet(session()).startAudioAnalysis(movieA, 8);
    ASSERT_EQ(reader.reads.size(), 2);
    // The first reading is told to stop, and its late value is ignored.
    EXPECT_TRUE(reader.reads[0]->stop.stop_requested());
    reader.reads[0]->finish(withPauses({{1, 2}}));
    settle();
    EXPECT_FALSE(AudioAnalysisFacet(session()).audioOverview());
    EXPECT_TRUE(AudioAnalysisFacet(session()).analyzingAudio());

    reader.reads[1]->finish(withPauses({{3, 4}}));
    ASSERT_TRUE(spinUntil([&] { return !AudioAnalysisFacet(session()).analyzingAudio(); }));
    EXPECT_EQ(AudioAnalysisFacet(session()).audioOverview(), withPauses({{3, 4}}));

    // A late error of a cancelled start changes nothing either.
    AudioAnalysisFacet(session()).startAudioAnalysis(movieA, 8);
    AudioAnalysisFacet(session()).startAudioAnalysis(movieA, 8);
    reader.reads[2]->fail(QStringLiteral("Abgebrochen."));
    settle();
    EXPECT_FALSE(AudioAnalysisFacet(session()).audioAnalysisError());
}

TEST_F(AudioAnalysis, AResultForAMovieNoLongerOpenIsDropped)
{
    AudioAnalysisFacet(session()).startAudioAnalysis(movieA, 8);
    session().setUrl(movieB);
    AudioAnalysisFacet(session()).analysis().setAudioOverview(withPauses({{5, 6}}));
    reader.reads[0]->finish(withPauses({{1, 2}}));
    settle();
    EXPECT_EQ(AudioAnalysisFacet(session()).audioOverview(), withPauses({{5, 6}}));
    EXPECT_TRUE(AudioAnalysisFacet(session()).analyzingAudio());
}

TEST_F(AudioAnalysis, AReaderErrorLeavesItsText)
{
    AudioAnalysisFacet(session()).startAudioAnalysis(movieA, 8);
    reader.reads[0]->fail(QStringLiteral("Die Tonspur ist nicht lesbar."));
    ASSERT_TRUE(spinUntil([&] { return !AudioAnalysisFacet(session()).analyzingAudio(); }));
    EXPECT_EQ(AudioAnalysisFacet(session()).audioAnalysisError(), QStringLiteral("Die Tonspur ist nicht lesbar."));
    EXPECT_FALSE(AudioAnalysisFacet(session()).audioOverview());
    EXPECT_EQ(session().status(), QString());
}

struct Silences : SessionEdits {
    AudioAnalysisPart& analysis = AudioAnalysisFacet(session).analysis();
};

TEST_F(Silences, OnlyPausesWhollyInsideOneKeptRange)
{
    struct Case {
        const char* name;
        double inPoint;
        std::optional<double> outPoint;
        QList<CutRange> cuts;
        Pause pause;
        bool silence;
    };
    const auto cut = [](double start, double end) { return CutRange{Uuid::create(), start, end}; };
    const QList<Case> cases{
        {"overlapping a cut", 0, std::nullopt, {cut(4, 6)}, {3, 4.5}, false},
        {"before a cut", 0, std::nullopt, {cut(5, 6)}, {3, 4.5}, true},
        {"exactly a kept range", 0, std::nullopt, {cut(2, 3), cut(5, 6)}, {3, 5}, true},
        {"before the in point", 3.5, std::nullopt, {}, {3, 4.5}, false},
        {"after the out point", 0, 4, {}, {3, 4.5}, false},
        {"up to the out point", 0, 4.5, {}, {3, 4.5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installChanged([&](EditingProject& p) {
            p.inPoint = c.inPoint;
            p.outPoint = c.outPoint;
            p.cuts = c.cuts;
        });
        analysis.setAudioOverview(withPauses({{0.5, 1}, c.pause}));
        const QList<Pause> expected = c.silence ? QList<Pause>{{0.5, 1}, c.pause} : QList<Pause>{{0.5, 1}};
        EXPECT_EQ(analysis.silences(), c.inPoint > 0.5 ? expected.mid(1) : expected);
        EXPECT_EQ(analysis.isSilence(c.pause.start, c.pause.end), c.silence);
    }
}

TEST_F(Silences, RemovingCutsOnlyAnExactSilence)
{
    analysis.setAudioOverview(withPauses({{3, 4.5}}));
    const EditingProject before = session.project();
    analysis.removeSilence(3, std::nextafter(4.5, 5.0));
    expectUntouched(before);

    analysis.removeSilence(3, 4.5);
    ASSERT_EQ(session.project().cuts->size(), 1);
    EXPECT_EQ(session.project().cuts->first().start, 3);
    EXPECT_EQ(session.project().cuts->first().end, 4.5);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_TRUE(analysis.silences().isEmpty());
}

TEST_F(Silences, RemovingTheLastKeptPartIsRefused)
{
    installChanged([](EditingProject& p) {
        p.inPoint = 3;
        p.outPoint = 4.5;
    });
    analysis.setAudioOverview(withPauses({{3, 4.5}}));
    const EditingProject before = session.project();
    analysis.removeSilence(3, 4.5);
    expectUntouched(before);
    EXPECT_EQ(session.status(), TrimFacet::keepOneSectionText());
}

// The real reader on tone 3 s, silence 2 s, tone 3 s, through the session
// and its real preview transport.
TEST(AudioAnalysisOfARealMovie, FindsThePauseThatThePreviewPlays)
{
    const QString movie = scratchFolder() + "/tone-pause-tone.mkv";
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i",
                           "aevalsrc=if(between(t\\,3\\,5)\\,0\\,0.5*sin(2*PI*440*t)):s=48000:d=8", "-c:a",
                           "pcm_s16le", movie}));
    FakePlayer* shown = nullptr;
    EditorSessionServices services;
    services.player = [&shown](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
        auto player = std::make_unique<FakePlayer>();
        shown = player.get();
        return std::make_unique<EditorPlayback>(host, std::move(player),
                                                [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
    };
    EditorSession session(services);
    AudioAnalysisPart::install(session, {.readAudioOverview = [](QString url, double length, std::stop_token stop) {
                                   return AudioOverviewReader::load(std::move(url), std::nullopt, length, std::move(stop));
                               }});
    session.setUrl(movie);
    session.setDuration(8);
    session.setAudioTrackCount(1);
    const AudioAnalysisFacet analysis(session);
    analysis.startAudioAnalysis(movie, 8);
    ASSERT_TRUE(spinUntil([&] { return !analysis.analyzingAudio(); }));
    ASSERT_FALSE(analysis.audioAnalysisError()) << analysis.audioAnalysisError()->toStdString();

    const QList<Pause> silences = analysis.silences();
    ASSERT_EQ(silences.size(), 1);
    const double bin = analysis.audioOverview()->interval + 1e-9;
    EXPECT_NEAR(silences[0].start, 3.15, bin);
    EXPECT_NEAR(silences[0].end, 4.85, bin);

    session.refreshPreview();
    ASSERT_TRUE(shown);
    shown->item = std::make_shared<PlayerItem>(MediaAsset());
    analysis.previewSilence(silences[0].start, silences[0].end);
    EXPECT_DOUBLE_EQ(session.position(), silences[0].start - 0.35);
    EXPECT_FALSE(shown->seeks.isEmpty());
}

} // namespace
} // namespace vido::test
