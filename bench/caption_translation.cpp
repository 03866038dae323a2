// Caption translation on this computer.
//
// 1. 500 English sentences through CaptionTranslator and the Apertium
//    backend (groups of three sentences, 24 requests a process), beside
//    `apertium -u eng-spa` over the same text in one run and with one process
//    per sentence (timed on 20 sentences and scaled, since each process
//    loads the whole pair), all in this run. Target: at most 1.5 x the
//    single run.
// 2. The caption sentences and stale count of an hour-long project with one
//    translation, as the tab counts them off the main thread. Target: 30 ms.
// 3. The longest stall of the main thread (a 1 ms timer) while the caption
//    row of that project rebuilds after an edit. Target: 16 ms.
#include "BestOf.h"
#include "HourLongProject.h"
#include "QuietSession.h"
#include "StallWatch.h"
#include "TranslatedHour.h"
#include "platform/translate/ApertiumTranslation.h"
#include "speech/captions/CaptionSentence.h"
#include "speech/captions/CaptionTranslating.h"
#include "speech/captions/CaptionTranslator.h"
#include "speech/captions/ProjectCaptions.h"
#include "speech/captions/ui/CaptionLane.h"

#include <QApplication>
#include <QProcess>
#include <cstdio>

using namespace vido;

namespace {

constexpr int sentenceCount = 500;

// Ten words a sentence, from a small plain vocabulary Apertium knows.
EditingProject englishProject()
{
    const QStringList subjects = {"The house", "My friend", "The teacher", "This program", "The small dog"};
    const QStringList verbs = {"is", "was", "looks", "seems", "stays"};
    const QStringList ends = {"very big today", "quite old now", "really happy here", "not ready yet",
                              "always open late"};
    EditingProject project;
    project.transcriptLanguage = QStringLiteral("en-US");
    QList<TranscriptWord> words;
    double t = 0;
    for (int i = 0; i < sentenceCount; ++i) {
        const QString sentence = QStringLiteral("%1 %2 %3 and we like it.")
                                     .arg(subjects[i % 5], verbs[(i / 5) % 5], ends[(i / 25) % 5]);
        for (const QString& token : sentence.split(' ')) {
            words.append(TranscriptWord::recognized(token, {t, t + 0.3}));
            t += 0.4;
        }
        t += 0.5;
    }
    project.transcript = words;
    return project;
}

double apertiumSeconds(const QByteArray& input, int runs)
{
    return bestOf(runs, [&] {
        QProcess apertium;
        apertium.start(QStringLiteral("apertium"), {QStringLiteral("-u"), QStringLiteral("eng-spa")});
        apertium.write(input);
        apertium.closeWriteChannel();
        apertium.waitForFinished(-1);
    });
}

bool translation()
{
    const EditingProject project = englishProject();
    const QList<CaptionSentence> sentences = captionSentences(project);
    QByteArray text;
    for (const CaptionSentence& sentence : sentences)
        text += sentence.text.toUtf8() + '\n';

    const double single = apertiumSeconds(text, 2);
    constexpr qsizetype sample = 20;
    double perSentence = 0;
    for (qsizetype i = 0; i < sample; ++i)
        perSentence += apertiumSeconds(sentences[i].text.toUtf8() + '\n', 1);
    perSentence *= double(sentences.size()) / sample;

    const auto session = ApertiumTranslation().session(QStringLiteral("en"), QStringLiteral("es"));
    qsizetype answered = 0;
    const double ours = bestOf(1, [&] { answered = CaptionTranslator::translate(sentences, sentences, *session, {}).size(); });
    const double ratio = ours / single;
    std::printf("translate %lld sentences (%lld answered): %.2f s; apertium in one run %.2f s, one process per "
                "sentence about %.2f s\n  %.2f x the single run (target <= 1.5: %s), %.2f x per sentence\n",
                static_cast<long long>(sentences.size()), static_cast<long long>(answered), ours, single, perSentence,
                ratio, ratio <= 1.5 ? "yes" : "NO", ours / perSentence);
    return ratio <= 1.5 && answered == sentences.size();
}

bool staleCounts(const EditingProject& project)
{
    int stale = 0;
    const double ms = medianMs(9, [&](int) {
        const QList<CaptionSentence> sentences = captionSentences(project);
        stale = captionTranslation::staleCount(project.captionTranslations->front(), sentences,
                                               captionSourceLanguage(project));
    });
    std::printf("\nstale count of an hour with one translation (%d stale): median %.1f ms (target <= 30 ms: %s)\n",
                stale, ms, ms <= 30 ? "yes" : "NO");
    return ms <= 30;
}

bool laneStall(const EditingProject& project)
{
    bench::QuietSession quiet;
    quiet.open(project, project.transcript->last().span.end + 5);
    EditorSession& session = *quiet.session;
    CaptionLane lane(session, QString());
    lane.resize(1600, 24);
    lane.setLaneGeometry(1600, session.duration(), 24);

    bench::StallWatch stalls;
    int built = 0;
    QObject::connect(&lane, &CaptionLane::rebuilt, [&] { ++built; });
    QEventLoop loop;
    const auto waitForRebuild = [&](int count) {
        while (built < count)
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    };
    waitForRebuild(1);
    const qsizetype cues = lane.cues().size();
    stalls.start();
    for (int edit = 0; edit < 5; ++edit) {
        EditingProject changed = session.project();
        const Uuid word = changed.transcript->at(edit * 100).id;
        storeCaptionOverride(changed.captionOverrides,
                             {CaptionOverride::Kind::text, {word}, QList<QString>{QStringLiteral("Bank%1").arg(edit)}, {}});
        session.setProject(std::move(changed));
        waitForRebuild(built + 1);
    }
    stalls.stop();
    const qint64 longest = stalls.longestMs();
    std::printf("\ncaption row of %lld cues rebuilt 5 times: longest main-thread stall %lld ms (target <= 16 ms: %s)\n",
                static_cast<long long>(cues), static_cast<long long>(longest), longest <= 16 ? "yes" : "NO");
    return longest <= 16;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    bool met = translation();
    const EditingProject hour = bench::translatedHour();
    met = staleCounts(hour) && met;
    met = laneStall(hour) && met;
    return met ? 0 : 1;
}
