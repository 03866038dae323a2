#include "editor/session/SessionFixture.h"

#include "base/Cancelled.h"
#include "base/Error.h"
#include "model/ProjectPackage.h"
#include "speech/session/TranscriptPart.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <variant>

namespace vido::test {
namespace {

const QString noSpeech = QStringLiteral("Auf dieser Tonspur wurde keine Sprache erkannt.");

// One request to the fake recogniser, held until the test ends it.
struct Held {
    QString movie;
    int track = 0;
    QString language;
    SessionSpeech::Progress progress;
    QPromise<void> gate;
    bool askFirst = false;
    std::variant<QList<TranscriptWord>, QString> outcome; // the words, or an error's text
    bool answered = false;

    void end(std::variant<QList<TranscriptWord>, QString> ending, bool ask = false)
    {
        outcome = std::move(ending);
        askFirst = ask;
        gate.finish();
    }
};

// Records each request and answers it once the test says how; it ignores its
// stop token, so a late answer reaches the session as a slow engine's would.
struct FakeSpeech final : SessionSpeech {
    QList<std::shared_ptr<Held>> calls;

    QCoro::Task<QList<TranscriptWord>> transcribe(QString movie, int track, QString language, double, Consent consent,
                                                  Progress progress, std::stop_token) override
    {
        auto held = std::make_shared<Held>();
        held->movie = movie;
        held->track = track;
        held->language = language;
        held->progress = std::move(progress);
        held->gate.start();
        calls.append(held);
        auto opened = held->gate.future();
        co_await opened;
        held->answered = true;
        if (held->askFirst) {
            auto asking = consent(language);
            if (!co_await asking)
                throw Cancelled();
        }
        if (const auto* failure = std::get_if<QString>(&held->outcome))
            throw Error(*failure);
        co_return std::get<QList<TranscriptWord>>(held->outcome);
    }
    QString defaultLanguage() const override { return QStringLiteral("en-US"); }
};

// Lets every event posted to the application so far be delivered.
void deliverPosted()
{
    bool delivered = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(spinUntil([&] { return delivered; }));
}

TranscriptWord heardWord(const char* text, double start, double end)
{
    return TranscriptWord::recognized(QString::fromUtf8(text), {start, end}, 0.9);
}

struct Transcription : ::testing::Test {
    QTemporaryDir dir;
    std::shared_ptr<FakeSpeech> speech = std::make_shared<FakeSpeech>();
    QList<Alert> alerts;
    int answer = firstButtonResponse;
    std::unique_ptr<SessionRig> rig;

    Transcription()
    {
        EditorSessionServices services;
        services.chaptersAvailable = false;
        services.speech = speech;
        services.confirmOnWindow = [this](Alert alert) -> QCoro::Task<int> {
            alerts.append(alert);
            co_return answer;
        };
        rig = std::make_unique<SessionRig>(services);
    }

    EditorSession& session() { return **rig; }
    TranscriptPart& transcript() { return TranscriptFacet(session()).transcript(); }

    QString package(const QString& name, const EditingProject& project, Fixture movie = Fixture::twoAudioTracks)
    {
        const QString folder = dir.filePath(name + QStringLiteral(".btlive"));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString recording = ProjectPackage::recordingURLInPackage(folder);
        EXPECT_TRUE(QFile::copy(fixturePath(movie), recording));
        ProjectMetadata::save(project, recording);
        return folder;
    }

    void open(const EditingProject& project = {}, Fixture movie = Fixture::twoAudioTracks,
              const QString& name = QStringLiteral("Demo"))
    {
        QCoro::waitFor(session().open(package(name, project, movie)));
        ASSERT_TRUE(session().url());
    }

    bool settled() { return spinUntil([&] { return !transcript().transcriptTask().running(); }); }
};

TEST_F(Transcription, WordsReplaceTheTranscriptInOneUndoStepAndWordBoundRegionsStay)
{
    const TranscriptWord old = heardWord("hallo", 1.0, 1.4);
    EditingProject stored;
    stored.transcript = QList{old};
    stored.transcriptLanguage = QStringLiteral("de-DE");
    stored.transcriptTrack = 0;
    AudioTrackEdits track;
    // Stored away from its word: the new transcript pins it where the word was.
    track.regions = {AudioRegionEdit{Uuid::create(), 7, 8, -60, true, 0, 0, {}, QList{old.id}, {}}};
    stored.audioEdits = AudioEdits({{"recording-1", track}});
    open(stored);
    const EditingProject before = session().project();
    const qsizetype steps = session().undoStack().size();

    transcript().transcribe(QStringLiteral("en-US"), 1);
    ASSERT_EQ(speech->calls.size(), 1);
    EXPECT_EQ(speech->calls[0]->movie, *session().url());
    EXPECT_EQ(speech->calls[0]->track, 1);
    EXPECT_EQ(transcript().transcriptProgress(), 0.0);

    const QList<TranscriptWord> words{heardWord("hello", 0.5, 0.9), heardWord("there", 1.0, 1.3)};
    speech->calls[0]->end(words);
    ASSERT_TRUE(settled());

    EXPECT_EQ(session().project().transcript, words);
    EXPECT_EQ(session().project().transcriptLanguage, QStringLiteral("en-US"));
    EXPECT_EQ(session().project().transcriptTrack, 1);
    const AudioRegionEdit region = session().project().trackEdits(QStringLiteral("recording-1")).regions[0];
    EXPECT_EQ(std::pair(region.start, region.end), std::pair(1.0, 1.4));
    EXPECT_FALSE(transcript().transcriptProgress());
    EXPECT_FALSE(transcript().transcriptMessage());
    EXPECT_EQ(session().undoStack().size(), steps + 1);
    session().undo();
    EXPECT_EQ(session().project(), before);
}

TEST_F(Transcription, ARequestThatEndsWithoutWordsChangesNothingButTheMessage)
{
    EditingProject stored;
    stored.transcript = QList{heardWord("hallo", 1.0, 1.4)};
    open(stored);
    struct Case {
        const char* name;
        std::variant<QList<TranscriptWord>, QString> outcome;
        bool asks;
        int answer;
        std::optional<QString> message;
    };
    const QString failure = QStringLiteral("Die Tonspur konnte nicht gelesen werden.");
    const QList<Case> cases{
        {"no words", QList<TranscriptWord>{}, false, firstButtonResponse, noSpeech},
        {"engine error", failure, false, firstButtonResponse, failure},
        {"download refused", QList<TranscriptWord>{heardWord("hello", 0.5, 0.9)}, true, secondButtonResponse, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EditingProject before = session().project();
        transcript().setTranscriptMessage(QStringLiteral("alt"));
        answer = c.answer;
        transcript().transcribe(QStringLiteral("en-US"), 0);
        EXPECT_FALSE(transcript().transcriptMessage()); // a new request clears the old message
        speech->calls.last()->end(c.outcome, c.asks);
        ASSERT_TRUE(settled());
        EXPECT_EQ(transcript().transcriptMessage(), c.message);
        EXPECT_FALSE(transcript().transcriptProgress());
        EXPECT_EQ(session().project(), before);
    }
}

TEST_F(Transcription, TheDownloadQuestionNamesTheLanguageAndLadenLetsTheRequestGoOn)
{
    open();
    transcript().transcribe(QStringLiteral("en-US"), 0);
    speech->calls[0]->end(QList{heardWord("hello", 0.5, 0.9)}, true);
    const bool ended = settled();
    ASSERT_TRUE(ended);

    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message, QStringLiteral("Sprachmodell für Englisch (Vereinigte Staaten) laden?"));
    EXPECT_EQ(alerts[0].buttons, (QStringList{QStringLiteral("Laden"), QStringLiteral("Abbrechen")}));
    ASSERT_TRUE(session().project().transcript);
    EXPECT_EQ(session().project().transcript->size(), 1);
}

TEST_F(Transcription, ASecondRequestWhileOneRunsIsIgnored)
{
    open();
    transcript().transcribe(QStringLiteral("en-US"), 0);
    transcript().transcribe(QStringLiteral("de-DE"), 1);
    EXPECT_EQ(speech->calls.size(), 1);
    speech->calls[0]->end(QList<TranscriptWord>{});
    ASSERT_TRUE(settled());
}

TEST_F(Transcription, AfterAResetTheOldRequestsProgressAndWordsAreIgnored)
{
    open();
    transcript().transcribe(QStringLiteral("en-US"), 0);
    const std::shared_ptr<Held> first = speech->calls[0];
    first->progress(true, 0.5);
    ASSERT_TRUE(spinUntil([&] { return transcript().transcriptProgress() == 0.5; }));
    EXPECT_TRUE(transcript().transcriptDownloading());

    transcript().cancelSpeechTasks();
    EXPECT_FALSE(transcript().transcriptTask().running());
    EXPECT_FALSE(transcript().transcriptProgress());
    EXPECT_FALSE(transcript().transcriptDownloading());
    first->progress(true, 0.9);
    deliverPosted();
    EXPECT_FALSE(transcript().transcriptProgress());
    EXPECT_FALSE(transcript().transcriptDownloading());

    // The next request runs while the old one still reports and answers.
    transcript().transcribe(QStringLiteral("en-US"), 1);
    ASSERT_EQ(speech->calls.size(), 2);
    first->progress(false, 0.9);
    first->end(QList{heardWord("stale", 0.5, 0.9)});
    ASSERT_TRUE(spinUntil([&] { return first->answered; }));
    deliverPosted();
    EXPECT_EQ(transcript().transcriptProgress(), 0.0);
    EXPECT_TRUE(transcript().transcriptTask().running());
    EXPECT_FALSE(session().project().transcript);

    const QList<TranscriptWord> fresh{heardWord("fresh", 0.5, 0.9)};
    speech->calls[1]->end(fresh);
    ASSERT_TRUE(settled());
    EXPECT_EQ(session().project().transcript, fresh);
}

TEST_F(Transcription, OpeningAnotherProjectMidRequestKeepsNothing)
{
    open();
    const QString first = *session().url();
    transcript().transcribe(QStringLiteral("en-US"), 0);
    open({}, Fixture::twoAudioTracks, QStringLiteral("Other"));
    EXPECT_FALSE(transcript().transcriptTask().running());
    EXPECT_FALSE(transcript().transcriptProgress());

    speech->calls[0]->end(QList{heardWord("stale", 0.5, 0.9)});
    ASSERT_TRUE(spinUntil([&] { return speech->calls[0]->answered; }));
    EXPECT_FALSE(session().project().transcript);
    EXPECT_FALSE(transcript().transcriptMessage());
    EXPECT_FALSE(session().dirty());
    EXPECT_NE(*session().url(), first);
}

TEST_F(Transcription, TheDefaultTrackIsTheStoredOneWithinTheMoviesTracks)
{
    struct Case {
        const char* name;
        Fixture movie;
        std::optional<int64_t> transcriptTrack;
        std::optional<int64_t> microphoneTrack;
        int expected;
    };
    const QList<Case> cases{
        {"transcript track beyond the last", Fixture::twoAudioTracks, 3, 0, 1},
        {"microphone track", Fixture::twoAudioTracks, std::nullopt, 1, 1},
        {"neither", Fixture::twoAudioTracks, std::nullopt, std::nullopt, 0},
        {"no audio tracks", Fixture::camera, 2, 1, 0},
        {"negative stays", Fixture::camera, -1, std::nullopt, -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingProject stored;
        stored.transcriptTrack = c.transcriptTrack;
        stored.microphoneTrack = c.microphoneTrack;
        open(stored, c.movie, QStringLiteral("Take %1").arg(++n));
        EXPECT_EQ(transcript().transcriptionTrack(), c.expected);
    }
}

TEST_F(Transcription, ACorrectionIsTrimmedWithdrawnWhenItRepeatsTheWordAndNeverEmpty)
{
    const TranscriptWord hello = heardWord("hello", 0.5, 0.9);
    EditingProject stored;
    stored.transcript = QList{heardWord("so", 0.1, 0.3), hello};
    open(stored);
    struct Case {
        const char* name;
        QString text;
        std::optional<QString> corrected;
        int newSteps;
    };
    const QList<Case> cases{
        {"blanks and a line break around", QStringLiteral("  hallo\n"), QStringLiteral("hallo"), 1},
        {"only blanks", QStringLiteral(" \n\t "), QStringLiteral("hallo"), 0},
        {"the recognised text again", QStringLiteral("hello "), std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype steps = session().undoStack().size();
        transcript().correctWord(hello.id, c.text);
        EXPECT_EQ((*session().project().transcript)[1].correctedText, c.corrected);
        EXPECT_EQ(session().undoStack().size(), steps + c.newSteps);
    }
    const EditingProject before = session().project();
    transcript().correctWord(Uuid::create(), QStringLiteral("unbekannt"));
    EXPECT_EQ(session().project(), before);
}

} // namespace
} // namespace vido::test
