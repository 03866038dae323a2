#include "speech/session/EditorSpeechService.h"

#include "base/Cancelled.h"
#include "editor/session/SessionFixture.h"
#include "model/ProjectPackage.h"
#include "speech/session/TranscriptPart.h"
#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "support/ChildTest.h"
#include "support/media/MediaFixtures.h"
#include "support/speech/SpokenAudio.h"
#include "support/threads/UntilStopped.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// Recognition takes its time on a busy machine.
constexpr qint64 recognitionLimitMs = 180000;

std::unique_ptr<SessionRig> speakingSession()
{
    EditorSessionServices services;
    services.chaptersAvailable = false;
    services.speech = std::make_shared<EditorSpeechService>();
    return std::make_unique<SessionRig>(services);
}

TEST(SpeechRealLoop, AnEnglishTakeIsTranscribedStoredAndReopened)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Take.btlive"));
    ASSERT_TRUE(QDir().mkpath(package));
    const QString recording = ProjectPackage::recordingURLInPackage(package);
    spokenMovie(recording,
                {{1.0, QStringLiteral("Open the file menu and choose the recording you want to edit.")},
                 {6.0, QStringLiteral("Then press play to watch it once more.")}},
                11);
    ProjectMetadata::save(EditingProject(), recording);

    QList<TranscriptWord> stored;
    {
        std::unique_ptr<SessionRig> rig = speakingSession();
        EditorSession& session = **rig;
        QCoro::waitFor(session.open(package));
        ASSERT_EQ(session.url(), recording);

        TranscriptFacet(session).transcribe(QStringLiteral("de-DE"), 1);
        ASSERT_TRUE(spinUntil([&] { return !TranscriptFacet(session).transcript().transcriptTask().running(); }, recognitionLimitMs));
        EXPECT_EQ(TranscriptFacet(session).transcriptMessage(),
                  QStringLiteral("Die lokale Spracherkennung für diese Sprache ist auf diesem Computer gerade nicht verfügbar."));

        TranscriptFacet(session).transcribe(QStringLiteral("en-US"), 1);
        ASSERT_TRUE(spinUntil([&] { return !TranscriptFacet(session).transcript().transcriptTask().running(); }, recognitionLimitMs));
        EXPECT_FALSE(TranscriptFacet(session).transcriptMessage());
        ASSERT_TRUE(session.project().transcript);
        stored = *session.project().transcript;
        EXPECT_GE(stored.size(), 6);
        ASSERT_TRUE(QCoro::waitFor(session.saveAndWait(true)));
    }

    QProcess jq;
    jq.setWorkingDirectory(package + QStringLiteral("/.metadata"));
    jq.start(QStringLiteral("jq"), {QStringLiteral("-e"),
                                    QStringLiteral(".schemaVersion == 1 and .language == \"en-US\" and .track == 1 "
                                                   "and (.words | length) == %1 and (.words | all(has(\"sourceTime\") "
                                                   "and has(\"duration\") and has(\"originalText\")))")
                                        .arg(stored.size()),
                                    QStringLiteral("transcript.json")});
    ASSERT_TRUE(jq.waitForFinished(60000));
    EXPECT_EQ(jq.exitCode(), 0) << jq.readAllStandardError().toStdString();

    std::unique_ptr<SessionRig> reopened = speakingSession();
    QCoro::waitFor((*reopened)->open(package));
    const std::optional<QList<TranscriptWord>>& words = (*reopened)->project().transcript;
    ASSERT_TRUE(words);
    ASSERT_EQ(words->size(), stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        EXPECT_EQ((*words)[i].id, stored[i].id);
        EXPECT_EQ((*words)[i].originalText, stored[i].originalText);
        EXPECT_NEAR((*words)[i].span.start, stored[i].span.start, 1e-9);
        EXPECT_NEAR((*words)[i].span.end, stored[i].span.end, 1e-9);
    }
    EXPECT_EQ((*reopened)->project().transcriptLanguage, QStringLiteral("en-US"));
    EXPECT_EQ((*reopened)->project().transcriptTrack, 1);
}

// Hears until asked to stop, as on a take far longer than the quit's grace.
struct EndlessEngine final : TranscriptionEngine {
    std::shared_ptr<std::atomic<bool>> hearing;

    QList<TranscriptWord> transcribe(const TranscriptionRequest&, const TranscriptionConsent&,
                                     const TranscriptionProgress&, std::stop_token stop) override
    {
        *hearing = true;
        waitUntilStopped(stop);
        throw Cancelled();
    }
};

// The package the quit below hands its child.
constexpr char quitPackage[] = "VIDO_QUIT_PACKAGE";

// The child of the quit below: it trims the take and saves, as the quit
// does first, while the transcription runs; then its process ends.
TEST(SpeechRealLoop, DISABLED_EndsDuringATranscription)
{
    const QString package = qEnvironmentVariable(quitPackage);
    ASSERT_FALSE(package.isEmpty());
    const auto hearing = std::make_shared<std::atomic<bool>>(false);
    EditorSessionServices services;
    services.chaptersAvailable = false;
    services.speech = std::make_shared<EditorSpeechService>([hearing] {
        auto engine = std::make_unique<EndlessEngine>();
        engine->hearing = hearing;
        return engine;
    });
    // As the application's session, it stays to the end of the process.
    SessionRig* rig = new SessionRig(services);
    QCoro::waitFor((*rig)->open(package));
    TranscriptFacet(**rig).transcribe(QStringLiteral("en-US"), 0);
    ASSERT_TRUE(spinUntil([&] { return hearing->load(); }));
    (*rig)->modifyProject([](EditingProject& project) { project.inPoint = 1.5; });
    ASSERT_TRUE(QCoro::waitFor((*rig)->saveAndWait(false)));
}

TEST(SpeechRealLoop, AQuitStopsARunningTranscription)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Take.btlive"));
    ASSERT_TRUE(QDir().mkpath(package));
    const QString recording = ProjectPackage::recordingURLInPackage(package);
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::twoAudioTracks), recording));
    ProjectMetadata::save(EditingProject(), recording);
    const ChildEnd end = runChildTest(QStringLiteral("SpeechRealLoop.DISABLED_EndsDuringATranscription"),
                                      QString::fromLatin1(quitPackage), package);
    EXPECT_EQ(end.status, 0) << end.errors.toStdString();
    std::optional<SaveBaseline> baseline;
    EXPECT_EQ(ProjectMetadata::load(recording, baseline).inPoint, 1.5);
}

} // namespace
} // namespace vido::test
