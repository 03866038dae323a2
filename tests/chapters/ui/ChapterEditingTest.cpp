#include "chapters/ChapterGenerator.h"
#include "chapters/ScriptedChapterModel.h"
#include "chapters/SystemChapterModel.h"
#include "chapters/session/ChapterEditing.h"
#include "chapters/session/ChapterPart.h"
#include "editor/session/SessionEditFixture.h"
#include "editor/session/TrimFacet.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

constexpr int wordCount = 60;

// Sixty words, word i from 2i to 2i + 0.5 s, in a two-minute recording.
struct ChapterEditing : SessionEdits {
    ChapterPart& chapters = SessionFacet(session).part<ChapterPart>();
    QList<TranscriptWord> words;

    ChapterEditing()
    {
        session.setDuration(120);
        for (int i = 0; i < wordCount; ++i)
            words.append(TranscriptWord::recognized(QStringLiteral("w%1").arg(i), {2.0 * i, 2.0 * i + 0.5}));
        installChanged([&](EditingProject& p) {
            p.outPoint = 120;
            p.transcript = words;
            p.transcriptLanguage = QStringLiteral("de");
        });
    }

    ChapterMarker marker(int word, const QString& title = QStringLiteral("Hand"))
    {
        ChapterMarker m;
        m.wordID = words[word].id;
        m.title = title;
        return m;
    }

    void installMarkers(const QList<ChapterMarker>& markers)
    {
        installChanged([&](EditingProject& p) { p.chapters = ChapterDocument{markers, {}, {}, {}, {}}; });
    }

    // The words the markers stand on, in document order.
    QList<int> anchoredWords() const
    {
        QList<int> result;
        for (const ChapterMarker& m : session.project().chapters.value_or(ChapterDocument{}).markers) {
            const auto at = std::find_if(words.begin(), words.end(), [&](const TranscriptWord& w) { return w.id == m.wordID; });
            result.append(at == words.end() ? -1 : int(at - words.begin()));
        }
        return result;
    }
};

TEST_F(ChapterEditing, TheLanguageComesFromTheTranscriptAndNamesNewChapters)
{
    const QString german = QStringLiteral("Heute zeige ich euch, wie man die Einstellungen des Editors öffnet und "
                                          "die Ansicht für die Aufnahme anpasst.");
    const struct {
        const char* name;
        std::optional<QString> transcriptLanguage;
        QString text;
        QString language;
        QString title;
    } cases[] = {
        {"stored", QStringLiteral("en-US"), german, QStringLiteral("en-US"), QStringLiteral("New Chapter")},
        {"stored empty", QString(), german, QString(), QStringLiteral("Neues Kapitel")},
        {"recognised", std::nullopt, german, QStringLiteral("de"), QStringLiteral("Neues Kapitel")},
        {"nothing to recognise", std::nullopt, QString(), ChapterFacet(session).defaultTranscriptionLanguage(), {}},
    };
    for (const auto& c : cases) {
        QList<TranscriptWord> texts = words;
        const QStringList parts = c.text.split(QLatin1Char(' '));
        for (int i = 0; i < wordCount; ++i)
            texts[i].originalText = parts.value(i % parts.size());
        installChanged([&](EditingProject& p) {
            p.transcriptLanguage = c.transcriptLanguage;
            p.transcript = texts;
            p.chapters.reset();
        });
        EXPECT_EQ(chapterLanguage(session), c.language) << c.name;
        if (c.title.isEmpty())
            continue;
        addChapterAtPlayhead(session);
        ASSERT_TRUE(session.project().chapters) << c.name;
        EXPECT_EQ(session.project().chapters->markers.value(0).title, c.title) << c.name;
    }
}

TEST_F(ChapterEditing, EachEditAnchorsToTheNearestFreeKeptWordInOneStep)
{
    const ChapterMarker five = marker(5), twenty = marker(20);
    QList<ChapterMarker> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(marker(4 * i, QStringLiteral("K%1").arg(i)));
    const struct {
        const char* name;
        std::optional<QList<ChapterMarker>> before;
        std::function<void(EditorSession&)> edit;
        QList<int> words;
        int undoSteps;
    } cases[] = {
        {"added at the playhead", std::nullopt, [](EditorSession& s) { s.setPosition(10.9); addChapterAtPlayhead(s); },
         {5}, 1},
        {"a tie goes to the earlier word", std::nullopt,
         [](EditorSession& s) { editChapterMarker(s, std::nullopt, 11.0, std::nullopt); }, {5}, 1},
        {"the nearest word is taken", QList{five},
         [](EditorSession& s) { editChapterMarker(s, std::nullopt, 10.2, QStringLiteral("Zwei")); }, {5}, 0},
        {"moved", QList{five, twenty}, [&](EditorSession& s) { editChapterMarker(s, five.id, 61, std::nullopt); },
         {30, 20}, 1},
        {"moved onto another marker's word", QList{five, twenty},
         [&](EditorSession& s) { editChapterMarker(s, five.id, 40.3, std::nullopt); }, {5, 20}, 0},
        {"moved near its own word", QList{five}, [&](EditorSession& s) { editChapterMarker(s, five.id, 9.5, std::nullopt); },
         {5}, 0},
        {"moved past the end takes the last word", QList{five},
         [&](EditorSession& s) { editChapterMarker(s, five.id, 500, std::nullopt); }, {59}, 1},
        {"a deleted marker's move adds one", QList{twenty},
         [&](EditorSession& s) { editChapterMarker(s, five.id, 30, std::nullopt); }, {20, 15}, 1},
        {"a thirteenth is refused", twelve, [](EditorSession& s) { editChapterMarker(s, std::nullopt, 6, std::nullopt); },
         {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44}, 0},
        {"twelve can still move", twelve, [&](EditorSession& s) { editChapterMarker(s, twelve[0].id, 6, std::nullopt); },
         {3, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44}, 1},
        {"deleting the only marker", QList{five}, [&](EditorSession& s) { deleteChapterMarker(s, five.id); }, {}, 1},
        {"deleting without a document", std::nullopt, [&](EditorSession& s) { deleteChapterMarker(s, five.id); }, {}, 0},
    };
    for (const auto& c : cases) {
        installChanged([&](EditingProject& p) {
            p.chapters.reset();
            if (c.before)
                p.chapters = ChapterDocument{*c.before, {"T"}, {}, {}, {}};
        });
        c.edit(session);
        EXPECT_EQ(anchoredWords(), c.words) << c.name;
        EXPECT_EQ(session.undoStack().size(), c.undoSteps) << c.name;
        if (c.before && session.project().chapters) {
            EXPECT_EQ(session.project().chapters->titles, QStringList{"T"}) << c.name;
        }
    }
}

TEST_F(ChapterEditing, OnlyKeptWordsReceiveMarkersAndARenameKeepsThePlace)
{
    // Words 4 to 6 lie in the cut.
    installChanged([](EditingProject& p) { p.cuts = QList<CutRange>{range(7.9, 13)}; });
    session.setPosition(11);
    addChapterAtPlayhead(session);
    EXPECT_EQ(anchoredWords(), QList<int>{7});

    const Uuid id = session.project().chapters->markers[0].id;
    editChapterMarker(session, id, std::nullopt, QStringLiteral("Mitte"));
    EXPECT_EQ(session.project().chapters->markers[0].title, QStringLiteral("Mitte"));
    EXPECT_EQ(anchoredWords(), QList<int>{7});
    EXPECT_EQ(session.undoStack().size(), 2);

    installChanged([](EditingProject& p) {
        p.transcript.reset();
        p.chapters.reset();
    });
    addChapterAtPlayhead(session);
    ASSERT_TRUE(session.project().chapters);
    EXPECT_TRUE(session.project().chapters->markers.isEmpty());
    EXPECT_EQ(session.undoStack().size(), 1);
}

// A model that answers with chapters at words 0, 24 and 48 (0, 48 and 96 s),
// holding its answer until `release`.
struct HeldModel : ScriptedChapterModel {
    bool released = true;
    bool valid = true;

    HeldModel()
    {
        section = [](const QString& source, std::stop_token) {
            const qint64 first = source.section(QLatin1Char(' '), 0, 0).toLongLong();
            return ChapterSection{QStringLiteral("Teil"), {{first, "a"}, {first + 24, "b"}, {first + 48, "c"}}};
        };
        draft = [this](bool) {
            waitFor([this] { return released; });
            if (!valid)
                return ChapterDraft{};
            return ChapterDraft{{{0, "Start"}, {24, "Mitte"}, {48, "Ende"}}, {"A", "B", "C"}, "kurz", "lang",
                                {"1", "2", "3", "4", "5"}};
        };
    }

    void release()
    {
        {
            const std::lock_guard guard(lock);
            released = true;
        }
        changed.notify_all();
    }
};

TEST_F(ChapterEditing, ARunReplacesTheChaptersUnlessTheProjectChangedMeanwhile)
{
    const QString stale = QStringLiteral("Transkript, Kapitel oder Schnitt wurden geändert. Starte die Erstellung erneut.");
    const QList<ChapterMarker> hand{marker(2), marker(30), marker(50)};
    const struct {
        const char* name;
        bool valid;
        std::function<void(ChapterEditing&)> meanwhile;
        bool applied;
        std::optional<QString> notice;
        int undoSteps;
    } cases[] = {
        {"applied", true, [](ChapterEditing&) {}, true, std::nullopt, 1},
        {"cut meanwhile", true, [](ChapterEditing& t) { TrimFacet(t.session).cutSection(range(70, 80)); }, false, stale, 1},
        {"renamed meanwhile", true,
         [&](ChapterEditing& t) { editChapterMarker(t.session, hand[0].id, std::nullopt, QStringLiteral("Neu")); }, false,
         stale, 1},
        {"another project", true, [](ChapterEditing& t) { t.session.setUrl(QStringLiteral("/projects/B.btlive/b.mp4")); },
         false, std::nullopt, 0},
        {"rejected answers", false, [](ChapterEditing&) {}, false,
         ChapterGenerator::Failure(ChapterGenerator::Failure::Kind::invalidResult).message(), 0},
    };
    for (const auto& c : cases) {
        session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
        chapters.setChapterNotice(QStringLiteral("alt"));
        installMarkers(hand);
        auto model = std::make_shared<HeldModel>();
        model->valid = c.valid;
        model->released = false;
        QSignalSpy generating(&chapters, &ChapterPartState::chapterGeneratingChanged);

        generateChapters(session, model);
        EXPECT_TRUE(chapters.chapterGenerating()) << c.name;
        EXPECT_TRUE(session.analysing()) << c.name; // no rename while it runs
        EXPECT_EQ(chapters.chapterNotice(), std::nullopt) << c.name;
        ASSERT_TRUE(model->waitFor([&] { return !model->composed.isEmpty(); })) << c.name;
        generateChapters(session, model); // a second start is ignored
        c.meanwhile(*this);
        const qsizetype stepsBefore = session.undoStack().size();
        model->release();
        ASSERT_TRUE(spinUntil([&] { return !chapters.chapterGenerating(); })) << c.name;

        EXPECT_EQ(model->sources.size(), 1) << c.name;
        EXPECT_EQ(generating.size(), 2) << c.name;
        EXPECT_EQ(chapters.chapterNotice(), c.notice) << c.name;
        EXPECT_EQ(session.undoStack().size() - stepsBefore, c.applied ? 1 : 0) << c.name;
        if (c.applied) {
            EXPECT_EQ(anchoredWords(), QList<int>({0, 24, 48})) << c.name;
            EXPECT_EQ(session.project().chapters->titles, QStringList({"A", "B", "C"})) << c.name;
            session.undo();
            EXPECT_EQ(session.project().chapters->markers, hand) << c.name;
        }
    }
}

TEST_F(ChapterEditing, TheDesktopModelStartsNoRun)
{
    generateChapters(session, std::make_shared<SystemChapterModel>());
    EXPECT_FALSE(chapters.chapterGenerating());
    EXPECT_EQ(chapters.chapterNotice(), std::nullopt);
    EXPECT_TRUE(session.undoStack().isEmpty());
}

} // namespace
} // namespace vido::test
