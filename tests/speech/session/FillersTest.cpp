#include "editor/session/SessionFixture.h"

#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "speech/fillers/FillerLexicon.h"
#include "speech/session/TranscriptPart.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

using Kind = FillerSuggestion::Kind;

TranscriptWord word(const char* text, double start, double end)
{
    return TranscriptWord::recognized(QString::fromUtf8(text), {start, end}, 0.9);
}

// Four seconds of picture and one audio track, silent but for a 0.2 s hum at 2.0 s.
QString hummingMovie()
{
    static const QString path = [] {
        const QString made = QDir(scratchFolder()).filePath(QStringLiteral("hum.mp4"));
        runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=160x90:rate=30:duration=4", "-f", "lavfi", "-i",
                   "aevalsrc=0.5*sin(2*PI*300*t)*between(t\\,2\\,2.2):s=48000:d=4", "-c:v", "libx264", "-c:a", "aac",
                   "-shortest", made});
        return made;
    }();
    return path;
}

struct FillerAnalysis : ::testing::Test {
    QTemporaryDir dir;
    QTemporaryDir settingsDir;
    SettingsStore settings{settingsDir.filePath(QStringLiteral("settings.json"))};
    std::unique_ptr<SessionRig> rig;

    FillerAnalysis()
    {
        EditorSessionServices services;
        services.chaptersAvailable = false;
        services.settings = &settings;
        rig = std::make_unique<SessionRig>(services);
    }

    EditorSession& session() { return **rig; }
    TranscriptPart& transcript() { return TranscriptFacet(session()).transcript(); }

    void open(const QList<TranscriptWord>& words)
    {
        const QString folder = dir.filePath(QStringLiteral("Demo.btlive"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString recording = ProjectPackage::recordingURLInPackage(folder);
        ASSERT_TRUE(QFile::copy(hummingMovie(), recording));
        EditingProject project;
        project.transcript = words;
        ProjectMetadata::save(project, recording);
        QCoro::waitFor(session().open(folder));
        ASSERT_TRUE(session().url());
    }

    QList<FillerSuggestion> analysed(const QString& language)
    {
        // A result ready at once may end the analysis before the call returns.
        bool started = false;
        const QMetaObject::Connection watch =
            QObject::connect(&transcript(), &TranscriptPartState::analyzingFillersChanged,
                             [&] { started = started || transcript().analyzingFillers(); });
        transcript().findFillerWords(language, 0);
        QObject::disconnect(watch);
        EXPECT_TRUE(started);
        EXPECT_TRUE(spinUntil([&] { return !transcript().analyzingFillers(); }));
        return transcript().fillerSuggestions();
    }
};

TEST_F(FillerAnalysis, WordsOfTheLexiconAndSoundsBetweenWordsBySpanStart)
{
    open({word("Tabelle", 3.0, 3.5), word("äh", 0.5, 0.8)});
    const QList<FillerSuggestion> found = analysed(QStringLiteral("de-DE"));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0], (FillerSuggestion{QStringLiteral("äh"), {0.5, 0.8}, Kind::pure}));
    EXPECT_EQ(found[1].kind, Kind::audio);
    EXPECT_NEAR(found[1].span.start, 2.0, 0.03);
    EXPECT_NEAR(found[1].span.end, 2.2, 0.03);

    // A stored lexicon of the language replaces the built-in one.
    FillerLexicon::save({.pure = {QStringLiteral("Tabelle")}, .ambiguous = {}}, QStringLiteral("de"), settings);
    const QList<FillerSuggestion> mine = analysed(QStringLiteral("de-AT"));
    ASSERT_EQ(mine.size(), 2);
    EXPECT_EQ(mine[1].text, QStringLiteral("Tabelle"));
}

TEST_F(FillerAnalysis, NothingFoundEmptiesTheListAndOnlyTheLastCallPublishes)
{
    open({word("Tabelle", 1.9, 2.4), word("also", 3.0, 3.3)});
    EXPECT_EQ(analysed(QStringLiteral("de-DE")).size(), 1);
    EXPECT_TRUE(analysed(QStringLiteral("fr-FR")).isEmpty());

    transcript().findFillerWords(QStringLiteral("fr-FR"), 0);
    transcript().findFillerWords(QStringLiteral("de-DE"), 0);
    ASSERT_TRUE(spinUntil([&] { return !transcript().analyzingFillers(); }));
    ASSERT_EQ(transcript().fillerSuggestions().size(), 1);
    EXPECT_EQ(transcript().fillerSuggestions()[0].text, QStringLiteral("also"));
}

TEST_F(FillerAnalysis, UnreadableAudioLeavesTheWordSuggestions)
{
    open({word("äh", 0.5, 0.8)});
    QFile movie(*session().url());
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly | QIODevice::Truncate));
    movie.write("kein Film");
    movie.close();
    const QList<FillerSuggestion> found = analysed(QStringLiteral("de-DE"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].kind, Kind::pure);
}

TEST_F(FillerAnalysis, ADroppedResultEndsTheAnalysisAndWithoutWordsNoneStarts)
{
    open({word("äh", 0.5, 0.8)});
    transcript().findFillerWords(QStringLiteral("de-DE"), 0);
    session().setUrl(QStringLiteral("/elsewhere/other.mp4"));
    ASSERT_TRUE(spinUntil([&] { return !transcript().analyzingFillers(); }));
    EXPECT_TRUE(transcript().fillerSuggestions().isEmpty());

    EditingProject empty = session().project();
    empty.transcript = QList<TranscriptWord>{};
    session().setProject(empty);
    transcript().findFillerWords(QStringLiteral("de-DE"), 0);
    EXPECT_FALSE(transcript().analyzingFillers());
}

struct FillerRemoval : ::testing::Test {
    SessionRig rig;

    FillerRemoval()
    {
        rig->setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
        rig->setDuration(60);
    }

    void cuts(QList<CutRange> cuts, std::optional<QList<CutRange>> fillerCuts = std::nullopt)
    {
        EditingProject project = rig->project();
        project.cuts = std::move(cuts);
        project.fillerCuts = std::move(fillerCuts);
        rig->setProject(project);
    }

    static FillerSuggestion filler(double start, double end) { return {QStringLiteral("äh"), {start, end}, Kind::pure}; }

    QList<std::pair<double, double>> spans(const std::optional<QList<CutRange>>& list) const
    {
        QList<std::pair<double, double>> out;
        for (const CutRange& cut : list.value_or(QList<CutRange>()))
            out.append({cut.start, cut.end});
        return out;
    }
};

TEST_F(FillerRemoval, MergedCutsCountAsFillerCutsAndForeignOnesDoNot)
{
    const CutRange earlierFiller{Uuid::create(), 20.0, 21.0};
    cuts({{Uuid::create(), 10.4, 12.0}, {Uuid::create(), 30.0, 31.0}, earlierFiller}, QList{earlierFiller});
    const EditingProject before = rig->project();
    const qsizetype steps = rig->undoStack().size();

    ASSERT_TRUE(TranscriptFacet(*rig).removeFillers({filler(10.0, 10.3), filler(21.05, 21.5)}));
    const QList<std::pair<double, double>> expected = {{9.96, 12.0}, {20.0, 21.54}, {30.0, 31.0}};
    const auto near = [](const QList<std::pair<double, double>>& a, const QList<std::pair<double, double>>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
                   return std::abs(x.first - y.first) < 1e-9 && std::abs(x.second - y.second) < 1e-9;
               });
    };
    EXPECT_TRUE(near(spans(rig->project().cuts), expected));
    EXPECT_TRUE(near(spans(rig->project().fillerCuts), {{9.96, 12.0}, {20.0, 21.54}}));
    EXPECT_GT(rig.player->pauses, 0);
    EXPECT_EQ(rig->undoStack().size(), steps + 1);
    rig->undo();
    EXPECT_EQ(rig->project(), before);
}

TEST_F(FillerRemoval, RefusedWhenNothingOrEverythingWouldBeCut)
{
    EXPECT_FALSE(TranscriptFacet(*rig).removeFillers({filler(61, 62)}));
    EXPECT_FALSE(TranscriptFacet(*rig).removeFillers({}));
    EXPECT_FALSE(TranscriptFacet(*rig).transcriptMessage());
    cuts({{Uuid::create(), 0.0, 30.0}});
    const EditingProject before = rig->project();
    EXPECT_FALSE(TranscriptFacet(*rig).removeFillers({filler(30.0, 59.95)}));
    EXPECT_EQ(rig->project(), before);
    EXPECT_EQ(TranscriptFacet(*rig).transcriptMessage(), QStringLiteral("Mindestens ein Abschnitt muss im Export bleiben."));
}

} // namespace
} // namespace vido::test
