#include "voiceover/VoiceoverGeneration.h"

#include "base/Cancelled.h"
#include "editor/session/SessionEditFixture.h"
#include "model/VoiceoverLeftovers.h"
#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "platform/fs/FileSystem.h"
#include "support/ChildTest.h"
#include "support/media/MediaFixtures.h"
#include "voiceover/VoiceoverScripts.h"
#include "voiceover/types/VoiceoverFailure.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace vido::test {
namespace {

// The sheet's side of a run.
struct Sheet final : VoiceoverGenerationHost {
    QStringList progress;
    std::optional<QString> message;
    bool ended = false;
    int dismissed = 0;

    void setProgress(const std::optional<QString>& text) override
    {
        if (text)
            progress.append(*text);
    }
    void setMessage(const std::optional<QString>& text) override { message = text; }
    void generationEnded() override { ended = true; }
    void dismiss() override { ++dismissed; }
};

// Speaks paragraph i for durations[i] seconds, writing a file as it goes;
// with `holdAt` it waits there until released or stopped.
struct FakeSpeech {
    QList<double> durations;
    bool withWords = true;
    std::optional<int> holdAt;
    int spoken = 0;
    std::function<void()> release;

    VoiceoverGeneration::Synthesize synthesize()
    {
        return [this](QString text, VoiceoverSettings, QString url,
                      std::stop_token stop) -> QCoro::Task<VoiceoverAudioSink::Result> {
            const int index = spoken++;
            QFile file(url);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("caff");
            file.close();
            if (holdAt == index) {
                auto gate = std::make_shared<QPromise<void>>();
                gate->start();
                release = [gate] { gate->finish(); };
                std::stop_callback cancel(stop, [gate] { gate->finish(); });
                auto waiting = gate->future();
                co_await waiting;
                throwIfStopped(stop);
            }
            VoiceoverAudioSink::Result result{.duration = durations.value(index, 1)};
            if (withWords)
                result.words = {TranscriptWord::recognized(text, {0, result.duration})};
            co_return result;
        };
    }
};

struct Generation : SessionEdits {
    QString folder = freshScratchFolder(QStringLiteral("voiceover-generation")) + QStringLiteral("/Demo.btlive");
    QString movie = folder + QStringLiteral("/recording.mp4");
    Sheet sheet;
    FakeSpeech speech;
    std::stop_source stop;
    bool finished = false;
    QCoro::Task<> running;

    Generation()
    {
        QDir().mkpath(folder);
        session.setUrl(movie);
        session.setDuration(60);
    }

    VoiceoverGeneration::Input input(QStringList paragraphs, double start)
    {
        return {.editedClip = std::nullopt,
                .paragraphs = paragraphs,
                .markers = {},
                .start = start,
                .settings = {.voiceID = "gmw/de", .rate = 0.5f, .pitch = 1},
                .movieURL = movie,
                .duration = session.duration(),
                .script = paragraphs.join("\n")};
    }
    void start(VoiceoverGeneration::Input in)
    {
        running = [](Generation* self, VoiceoverGeneration::Input in) -> QCoro::Task<> {
            co_await VoiceoverGeneration::synthesizeScript(self->session, self->sheet, self->speech.synthesize(),
                                                           std::move(in), self->stop.get_token(),
                                                           FileSystem::real());
            self->finished = true;
        }(this, std::move(in));
    }
    void run(VoiceoverGeneration::Input in)
    {
        start(std::move(in));
        ASSERT_TRUE(spinUntil([&] { return finished; }));
    }
    QStringList files() const { return folderEntries(folder + QStringLiteral("/voiceover")); }
    QList<double> starts() const
    {
        QList<double> result;
        for (const VoiceoverClip& clip : session.project().voiceovers.value_or(QList<VoiceoverClip>()))
            result.append(clip.start);
        return result;
    }
};

TEST_F(Generation, ParagraphsFollowEachOtherFromThePlayheadInOneUndoStep)
{
    speech.durations = {2, 3, 4};
    run(input({"Eins", "Zwei", "Drei"}, 10));
    EXPECT_EQ(sheet.progress, (QStringList{"Absatz 1 von 3", "Absatz 2 von 3", "Absatz 3 von 3"}));
    EXPECT_EQ(starts(), (QList<double>{10, 12, 15}));
    const QList<VoiceoverClip> clips = *session.project().voiceovers;
    for (const VoiceoverClip& clip : clips) {
        EXPECT_EQ(clip.id, clip.audioID);
        EXPECT_EQ(clip.trimStart, 0);
        EXPECT_EQ(clip.length, clip.duration);
        EXPECT_TRUE(QFile::exists(clip.audioURL(movie)));
    }
    EXPECT_EQ(clips[2].length, 4);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(session.project().voiceoverCaptions, true);
    EXPECT_EQ(voiceoverScript(session.project()), "Eins\nZwei\nDrei");
    EXPECT_EQ(sheet.dismissed, 1);
    EXPECT_TRUE(sheet.ended);
    EXPECT_FALSE(sheet.message);
}

TEST_F(Generation, CutMarksPlaceEachParagraph)
{
    VoiceoverGeneration::Input marked = input({"Eins", "Zwei", "Drei"}, 0);
    marked.markers = {5, 20, 40};
    run(marked);
    EXPECT_EQ(starts(), (QList<double>{5, 20, 40}));

    installChanged([](EditingProject& p) { p.voiceovers.reset(); });
    finished = false;
    marked.markers = {5, 20};
    run(marked);
    EXPECT_EQ(starts(), (QList<double>{5, 20, 21}));
}

TEST_F(Generation, TheFitRule)
{
    const VoiceoverClip trimmed{.trimStart = 1, .length = 2, .duration = 5};
    const VoiceoverClip whole{.trimStart = 0, .length = 5, .duration = 5};
    struct Case {
        const char* name;
        double audio, start, duration;
        std::optional<VoiceoverClip> edited;
        std::optional<std::pair<double, double>> expected;
    };
    const Case cases[] = {
        {"fits", 2, 10, 60, std::nullopt, std::pair{0.0, 2.0}},
        {"past the end by less than the tolerance", 2.00005, 8, 10, std::nullopt, std::pair{0.0, 2.00005}},
        {"past the end by a millisecond", 2.001, 8, 10, std::nullopt, std::nullopt},
        {"starting after the end", 0.5, 12, 10, std::nullopt, std::nullopt},
        {"untrimmed clip re-generated", 7, 1, 60, whole, std::pair{0.0, 7.0}},
        {"trim kept", 2.5, 1, 60, trimmed, std::pair{1.0, 1.5}},
        {"trim kept as far as the audio goes", 0.8, 1, 60, trimmed, std::pair{0.75, 0.05}},
    };
    for (const Case& c : cases) {
        const auto placed = VoiceoverGeneration::fit(c.audio, c.start, c.duration, c.edited);
        ASSERT_EQ(placed.has_value(), c.expected.has_value()) << c.name;
        if (placed) {
            EXPECT_NEAR(placed->first, c.expected->first, 1e-9) << c.name;
            EXPECT_NEAR(placed->second, c.expected->second, 1e-9) << c.name;
        }
    }
}

TEST_F(Generation, AClipPastTheEndStoresNothingAndRemovesTheFiles)
{
    const EditingProject before = session.project();
    speech.durations = {2, 30};
    run(input({"Eins", "Zwei"}, 40));
    EXPECT_EQ(sheet.message, "Das Voiceover passt ab dieser Position nicht vollständig ins Video.");
    expectUntouched(before);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(sheet.dismissed, 0);
    EXPECT_TRUE(sheet.ended);
}

TEST_F(Generation, CancellingInTheSecondParagraphLeavesNothing)
{
    const EditingProject before = session.project();
    speech.holdAt = 1;
    start(input({"Eins", "Zwei", "Drei"}, 0));
    ASSERT_TRUE(spinUntil([&] { return bool(speech.release); }));
    EXPECT_EQ(files().size(), 2);
    for (const QString& name : files())
        EXPECT_TRUE(name.endsWith(".caf.part")) << "placed before the run ended: " << name.toStdString();
    stop.request_stop();
    ASSERT_TRUE(spinUntil([&] { return finished; }));
    expectUntouched(before);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_FALSE(sheet.message);
    EXPECT_TRUE(sheet.ended);
}

// The child of the kill below, on a package whose saved project names one
// clip: a run that placed two clips, before any save, and a second run held
// in its second paragraph until the process is killed.
TEST_F(Generation, DISABLED_SpeaksUntilKilled)
{
    folder = qEnvironmentVariable("VIDO_KILLED_VOICEOVER");
    ASSERT_FALSE(folder.isEmpty());
    movie = folder + QStringLiteral("/recording.mp4");
    std::optional<SaveBaseline> baseline;
    const EditingProject saved = ProjectMetadata::load(movie, baseline);
    session.setUrl(movie);
    session.setProject(saved);
    run(input({"Eins", "Zwei"}, 0));
    ASSERT_FALSE(sheet.message);
    ASSERT_EQ(session.project().voiceovers->size(), 3);
    finished = false;
    speech.holdAt = 3;
    start(input({"Drei", "Vier", "Fünf"}, 10));
    ASSERT_TRUE(spinUntil([&] { return bool(speech.release); }));
    std::printf("holding\n");
    std::fflush(stdout);
    spinUntil([] { return false; }, 600'000);
}

TEST_F(Generation, ARunningInstanceKeepsItsFilesAndAKilledOneOnlyWhatTheSavedProjectNames)
{
    // A folder of its own: the child's fixture clears the usual one.
    folder = freshScratchFolder(QStringLiteral("voiceover-killed")) + QStringLiteral("/Demo.btlive");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/voiceover")));
    movie = folder + QStringLiteral("/recording.mp4");
    const VoiceoverClip kept{.id = Uuid::create(), .audioID = Uuid::create(), .script = "Alt", .start = 30,
                             .length = 1, .duration = 1};
    EditingProject project;
    project.voiceovers = QList<VoiceoverClip>{kept};
    ProjectMetadata::save(project, movie);
    QFile keptFile(kept.audioURL(movie));
    ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly));
    keptFile.close();
    // Not named like a clip: not ours to judge.
    QFile other(folder + QStringLiteral("/voiceover/Notiz.caf"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    QProcess child;
    ASSERT_TRUE(startChildTest(child, "Generation.DISABLED_SpeaksUntilKilled", "VIDO_KILLED_VOICEOVER", folder));
    QByteArray out;
    while (!out.contains("holding\n")) {
        ASSERT_TRUE(child.waitForReadyRead(60000)) << out.toStdString();
        out += child.readAllStandardOutput();
    }
    // The two placed clips no saved project names, the second run's two
    // partial files: the running instance holds them against this sweep.
    std::optional<SaveBaseline> baseline;
    removeVoiceoverLeftovers(movie, {ProjectMetadata::load(movie, baseline)}, FileSystem::real());
    QStringList left = files();
    ASSERT_EQ(left.size(), 6) << left.join(' ').toStdString();
    EXPECT_EQ(left.filter(".caf.part").size(), 2);
    child.kill(); // SIGKILL
    child.waitForFinished();

    removeVoiceoverLeftovers(movie, {ProjectMetadata::load(movie, baseline)}, FileSystem::real());
    left = files();
    left.sort();
    QStringList expected{"Notiz.caf", kept.audioID.toString() + ".caf"};
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST_F(Generation, OpeningTheProjectDuringARunLeavesItsFiles)
{
    speech.holdAt = 1;
    start(input({"Eins", "Zwei"}, 0));
    ASSERT_TRUE(spinUntil([&] { return bool(speech.release); }));
    ASSERT_EQ(files().size(), 2);
    removeVoiceoverLeftovers(movie, {EditingProject()}, FileSystem::real());
    EXPECT_EQ(files().size(), 2);
    speech.release();
    ASSERT_TRUE(spinUntil([&] { return finished; }));
    EXPECT_FALSE(sheet.message);
    ASSERT_EQ(session.project().voiceovers->size(), 2);
    for (const VoiceoverClip& clip : *session.project().voiceovers)
        EXPECT_TRUE(QFile::exists(clip.audioURL(movie)));
    // Once the run is over its files are no longer held.
    removeVoiceoverLeftovers(movie, {EditingProject()}, FileSystem::real());
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(Generation, AnotherProjectOpenedMeanwhileGetsNothing)
{
    speech.holdAt = 0;
    start(input({"Eins"}, 0));
    ASSERT_TRUE(spinUntil([&] { return bool(speech.release); }));
    session.setUrl(folder + QStringLiteral("/other.mp4"));
    const EditingProject before = session.project();
    speech.release();
    ASSERT_TRUE(spinUntil([&] { return finished; }));
    EXPECT_EQ(session.project(), before);
    EXPECT_FALSE(sheet.message);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(Generation, ReGeneratingKeepsIdPlaceAndScripts)
{
    VoiceoverClip old{.id = Uuid::create(), .audioID = Uuid::create(), .script = "Alt", .start = 7, .trimStart = 0,
                      .length = 2, .duration = 2};
    VoiceoverClip other{.id = Uuid::create(), .audioID = Uuid::create(), .script = "Anders", .start = 3, .length = 1,
                        .duration = 1};
    installChanged([&](EditingProject& p) {
        p.voiceovers = QList<VoiceoverClip>{old, other};
        p.voiceoverCaptions = false;
    });
    speech.durations = {4};
    speech.withWords = false;
    VoiceoverGeneration::Input again = input({"Neu"}, old.start);
    again.editedClip = old;
    run(again);
    const QList<VoiceoverClip> clips = *session.project().voiceovers;
    ASSERT_EQ(clips.size(), 2);
    EXPECT_EQ(clips[0].id, other.id);
    EXPECT_EQ(clips[1].id, old.id);
    EXPECT_NE(clips[1].audioID, old.audioID);
    EXPECT_EQ(clips[1].start, 7);
    EXPECT_EQ(clips[1].length, 4);
    EXPECT_FALSE(session.project().scripts);
    // Captions stay off, so a voice without word times is no news.
    EXPECT_EQ(session.project().voiceoverCaptions, false);
    EXPECT_NE(session.status(), VoiceoverFailure::text(VoiceoverFailure::Kind::noTiming));
}

TEST_F(Generation, AVoiceWithoutWordTimesIsNotedWhenCaptionsAreOn)
{
    speech.withWords = false;
    run(input({"Eins", "Zwei"}, 0));
    EXPECT_EQ(session.project().voiceovers->size(), 2);
    EXPECT_EQ(session.status(), VoiceoverFailure::text(VoiceoverFailure::Kind::noTiming));
}

} // namespace
} // namespace vido::test
