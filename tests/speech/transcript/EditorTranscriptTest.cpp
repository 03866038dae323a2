#include "TranscriptFixture.h"

#include "speech/fillers/FillerLexicon.h"
#include "speech/session/TranscriptPart.h"
#include "speech/transcript/TranscriptWordLayout.h"


namespace vido::test {
namespace {

using Mode = EditorTranscript::Mode;
using Kind = FillerSuggestion::Kind;

TEST(TranscriptWordLayout, ChipsWrapLikeWords)
{
    using TranscriptWordLayout::arrange;
    const QSizeF chip(60, 20);
    const struct {
        const char* name;
        QList<QSizeF> chips;
        std::optional<double> width;
        QList<QPointF> positions;
        QSizeF size;
    } cases[] = {
        {"none", {}, 200, {}, {200, 0}},
        {"four at 200", {chip, chip, chip, chip}, 200, {{0, 0}, {63, 0}, {126, 0}, {0, 23}}, {200, 43}},
        {"exactly full", {{100, 20}, {97, 20}, {1, 20}}, 200, {{0, 0}, {103, 0}, {0, 23}}, {200, 43}},
        {"tallest chip sets the line", {{50, 20}, {50, 30}, {150, 10}}, 200, {{0, 0}, {53, 0}, {0, 33}}, {200, 43}},
        {"open width", {{300, 20}, {300, 20}}, std::nullopt, {{0, 0}, {0, 23}}, {520, 43}},
        {"wider than the line", {{600, 20}}, 520, {{0, 0}}, {520, 20}},
    };
    for (const auto& c : cases) {
        const TranscriptWordLayout::Arrangement result = arrange(c.chips, c.width);
        EXPECT_EQ(result.positions, c.positions) << c.name;
        EXPECT_EQ(result.size, c.size) << c.name;
    }
}

TEST_F(TranscriptPanelModel, WordsShowCutCurrentChosenAndUncertain)
{
    session.setPosition(5.5);
    EXPECT_TRUE(transcript->look(words[4]).cut);
    EXPECT_FALSE(transcript->look(words[6]).cut); // only partly inside a cut
    EXPECT_TRUE(transcript->look(words[5]).current);
    EXPECT_FALSE(transcript->look(words[6]).current);
    session.setPosition(5.8); // the end belongs to the next pause
    EXPECT_FALSE(transcript->look(words[5]).current);

    const struct {
        std::optional<double> confidence;
        bool uncertain;
    } cases[] = {{0.59, true}, {0.6, false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        TranscriptWord word = words[0];
        word.confidence = c.confidence;
        EXPECT_EQ(transcript->look(word).uncertain, c.uncertain);
    }
    TranscriptWord empty = words[0];
    empty.span = {2, 2};
    session.setPosition(2);
    EXPECT_FALSE(transcript->look(empty).current);
}

TEST_F(TranscriptPanelModel, ClicksChooseRangesFromTheAnchor)
{
    transcript->tapWord(3, false);
    transcript->tapWord(7, true);
    EXPECT_EQ(chosen(), (QList<int>{3, 4, 5, 6, 7}));
    transcript->tapWord(1, true);
    EXPECT_EQ(chosen(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(transcript->anchor(), words[3].id);

    // A plain click on a chosen word drops it and still anchors there.
    transcript->tapWord(5, false);
    EXPECT_EQ(chosen(), (QList<int>{1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(transcript->anchor(), words[5].id);

    // A cut word only moves the playhead.
    const qsizetype seeks = rig.player->seeks.size();
    transcript->tapWord(4, false);
    EXPECT_EQ(rig.player->seeks.size(), seeks + 1);
    EXPECT_EQ(rig.player->seeks.last(), 4.0);
    EXPECT_EQ(transcript->anchor(), words[5].id);
    EXPECT_EQ(chosen(), (QList<int>{1, 2, 3, 4, 6, 7}));
}

TEST_F(TranscriptPanelModel, ShiftClickWithALostAnchorIsAPlainClick)
{
    transcript->tapWord(2, true); // no anchor yet
    EXPECT_EQ(chosen(), QList<int>{2});
    installChanged([](EditingProject& project) { project.transcript->removeAt(2); });
    words.removeAt(2);
    transcript->tapWord(8, true);
    EXPECT_EQ(chosen(), QList<int>{8});
    EXPECT_EQ(transcript->anchor(), words[8].id);
}

TEST_F(TranscriptPanelModel, CorrectModeOpensTheCorrectionOnDoubleClickOnly)
{
    transcript->setMode(Mode::correct);
    transcript->tapWord(3, false);
    EXPECT_TRUE(chosen().isEmpty());
    EXPECT_EQ(rig.player->seeks.last(), 3.0);
    transcript->setMode(Mode::cut);
    transcript->doubleClickWord(3);
    EXPECT_FALSE(transcript->correction());

    transcript->setMode(Mode::correct);
    transcript->doubleClickWord(3);
    ASSERT_TRUE(transcript->correction());
    EXPECT_EQ(transcript->correctionText(), QStringLiteral("Wort3"));

    const struct {
        const char* typed;
        std::optional<QString> stored;
    } cases[] = {{"  Satz \n", QStringLiteral("Satz")}, {"   ", QStringLiteral("Satz")}, {" Wort3 ", std::nullopt}};
    for (const auto& c : cases) {
        transcript->doubleClickWord(3);
        transcript->applyCorrection(QString::fromUtf8(c.typed));
        EXPECT_FALSE(transcript->correction());
        EXPECT_EQ(session.project().transcript->at(3).correctedText, c.stored) << c.typed;
    }
}

TEST_F(TranscriptPanelModel, SearchCyclesThroughHitsAndRestartsOnANewQuery)
{
    QList<qsizetype> reached;
    QObject::connect(transcript.get(), &EditorTranscript::reached, [&](qsizetype index) { reached.append(index); });
    transcript->setQuery(QStringLiteral("ort2")); // the middle of Wort2, Wort20 … Wort29
    EXPECT_EQ(transcript->findNext(), 2);
    EXPECT_EQ(transcript->findNext(), 20);
    transcript->setQuery(QStringLiteral("wort1")); // lower case finds the capital
    EXPECT_EQ(transcript->findNext(), 1);
    EXPECT_EQ(transcript->findNext(), 10);
    EXPECT_EQ(reached, (QList<qsizetype>{2, 20, 1, 10}));
    EXPECT_EQ(rig.player->seeks.last(), 10.0);

    transcript->setQuery(QStringLiteral("wort29"));
    EXPECT_EQ(transcript->findNext(), 29);
    EXPECT_EQ(transcript->findNext(), 29);
    transcript->setQuery(QStringLiteral("Satz"));
    EXPECT_FALSE(transcript->findNext());
    transcript->setQuery({});
    EXPECT_FALSE(transcript->findNext());
}

TEST_F(TranscriptPanelModel, CuttingTheSelectionJoinsRunsOfNeighbours)
{
    choose({2, 3, 5});
    transcript->cutSelection();
    expectCuts({{2.0, 3.8}, {3.9, 5.8}, {6.5, 7.0}});
    EXPECT_TRUE(chosen().isEmpty());
    EXPECT_FALSE(TranscriptFacet(session).transcriptMessage());
    session.undo();
    expectCuts({{3.9, 5.0}, {6.5, 7.0}});
}

TEST_F(TranscriptPanelModel, OverlapsAndTheOutPointShapeTheCut)
{
    installChanged([](EditingProject& project) {
        (*project.transcript)[10].span = {10, 11.5};
        project.outPoint = 20.5;
    });
    words = *session.project().transcript;
    choose({10, 11, 20, 25});
    transcript->cutSelection();
    expectCuts({{3.9, 5.0}, {6.5, 7.0}, {10, 11.8}, {20, 20.5}});
}

TEST_F(TranscriptPanelModel, CuttingEverythingIsRefusedAndEmptiesTheChoice)
{
    installChanged([](EditingProject& project) {
        project.cuts = QList<CutRange>{};
        for (int i = 0; i < 30; ++i)
            (*project.transcript)[i].span.end = i + 1;
    });
    for (int i = 0; i < 30; ++i)
        transcript->tapWord(i, false);
    const EditingProject before = session.project();
    transcript->cutSelection();
    EXPECT_EQ(session.project(), before);
    EXPECT_EQ(TranscriptFacet(session).transcriptMessage(), QStringLiteral("Mindestens ein Abschnitt muss im Export bleiben."));
    EXPECT_TRUE(chosen().isEmpty());
}

TEST_F(TranscriptPanelModel, ChoicesOfLanguageAndTrack)
{
    const QList<EditorTranscript::Choice> five = EditorTranscript::languageChoices(QStringLiteral("fr-FR"));
    ASSERT_EQ(five.size(), 5);
    EXPECT_EQ(five[0].value, QStringLiteral("de-DE"));
    EXPECT_EQ(five[1].label, QStringLiteral("Englisch (Vereinigte Staaten)"));
    const QList<EditorTranscript::Choice> six = EditorTranscript::languageChoices(QStringLiteral("nl-NL"));
    QStringList values;
    for (const auto& choice : six)
        values.append(choice.value);
    EXPECT_EQ(values, (QStringList{"de-DE", "en-US", "es-ES", "fr-FR", "it-IT", "nl-NL"}));

    installChanged([](EditingProject& project) { project.microphoneTrack = 1; });
    EXPECT_EQ(transcript->trackChoices(), (QList<EditorTranscript::Choice>{{"0", "Tonspur 1"}, {"1", "Mikrofon"}}));
}

TEST_F(TranscriptPanelModel, AResetTakesLanguageAndTrackFromTheProject)
{
    transcript->setLanguage(QStringLiteral("it-IT"));
    transcript->setTrack(1);
    transcript->setQuery(QStringLiteral("Wort"));
    choose({1});
    transcript->reset();
    EXPECT_EQ(transcript->language(), QStringLiteral("de-DE"));
    EXPECT_EQ(transcript->track(), 0);
    EXPECT_TRUE(transcript->query().isEmpty());
    EXPECT_TRUE(chosen().isEmpty());
    EXPECT_FALSE(transcript->showingFillers());
}

struct FillerReview : TranscriptPanelModel {
    FillerSuggestion pure1{QStringLiteral("äh"), {1.0, 1.8}, Kind::pure};
    FillerSuggestion cutPure{QStringLiteral("ähm"), {4.0, 4.8}, Kind::pure};
    FillerSuggestion maybe{QStringLiteral("also"), {8.0, 8.8}, Kind::ambiguous};
    FillerSuggestion noise{QStringLiteral("Füllgeräusch?"), {12.85, 12.95}, Kind::audio};
    FillerSuggestion pure2{QStringLiteral("hm"), {15.0, 15.8}, Kind::pure};

    void arrive() { TranscriptFacet(session).transcript().setFillerSuggestions({pure1, cutPure, maybe, noise, pure2}); }
    QList<AudioRegionEdit> regions() const { return session.project().trackEdits(QStringLiteral("recording-0")).regions; }
};

TEST_F(FillerReview, PureSuggestionsArriveTickedAndCutOnesStayOut)
{
    arrive();
    EXPECT_EQ(transcript->fillerSelection(), (QSet<double>{1.0, 4.0, 15.0}));
    EXPECT_TRUE(transcript->isTicked(pure1));
    EXPECT_FALSE(transcript->isTicked(cutPure));
    EXPECT_FALSE(transcript->isTicked(maybe));

    // The same list again keeps the user's ticks.
    transcript->setTicked(pure1, false);
    arrive();
    EXPECT_FALSE(transcript->isTicked(pure1));

    transcript->setTicked(noise, true);
    transcript->softenTicked();
    const QList<AudioRegionEdit> softened = regions();
    ASSERT_EQ(softened.size(), 2);
    EXPECT_FALSE(softened[0].wordIDs); // the noise lies between words
    EXPECT_EQ(softened[1].wordIDs, QList<Uuid>{words[15].id});
    EXPECT_TRUE(transcript->fillerSelection().isEmpty());
}

TEST_F(FillerReview, RemovingTickedSuggestionsCutsThemAsFillers)
{
    arrive();
    transcript->removeTicked();
    expectCuts({{0.96, 1.84}, {3.9, 5.0}, {6.5, 7.0}, {14.96, 15.84}});
    EXPECT_EQ(session.project().fillerCuts->size(), 2);
    EXPECT_TRUE(transcript->fillerSelection().isEmpty());

    // Removing one leaves the ticks; a removal of only cut ones empties them, changing nothing.
    transcript->setTicked(cutPure, true);
    transcript->removeFiller(maybe);
    EXPECT_TRUE(transcript->fillerSelection().contains(4.0));
    const EditingProject before = session.project();
    transcript->removeTicked();
    transcript->setTicked(cutPure, true);
    transcript->softenTicked();
    EXPECT_EQ(session.project(), before);
    EXPECT_TRUE(transcript->fillerSelection().isEmpty());
}

TEST_F(FillerReview, ARefusedRemovalKeepsTheTicks)
{
    installChanged([](EditingProject& project) { project.cuts = QList<CutRange>{{Uuid::create(), 1.5, 30}}; });
    TranscriptFacet(session).transcript().setFillerSuggestions({FillerSuggestion{QStringLiteral("äh"), {0.05, 1.4}, Kind::pure}});
    transcript->removeTicked();
    EXPECT_EQ(transcript->fillerSelection(), QSet<double>{0.05});
    EXPECT_EQ(TranscriptFacet(session).transcriptMessage(), QStringLiteral("Mindestens ein Abschnitt muss im Export bleiben."));
}

TEST_F(FillerReview, WordListsParseAndSaveForTheTranscriptLanguage)
{
    EXPECT_EQ(EditorTranscript::parseWordList(QStringLiteral(" äh,, ähm ,Äh, na ja \n")),
              (QStringList{"äh", "ähm", "Äh", "na ja"}));
    transcript->openWordLists();
    EXPECT_TRUE(transcript->showingWordLists());
    EXPECT_EQ(transcript->pureText(), QStringLiteral("äh, ähm, öh, öhm, hm, mhm"));

    transcript->saveWordLists(QString(), QStringLiteral(" "));
    EXPECT_FALSE(transcript->showingWordLists());
    EXPECT_EQ(FillerLexicon::load(QStringLiteral("de-AT"), settings), FillerLexicon());
}

TEST_F(FillerReview, ListeningPlaysTheSpan)
{
    transcript->listen(pure1);
    EXPECT_EQ(rig.player->rangePreviews, (QList<std::pair<double, double>>{{1.0, 1.8}}));
}

} // namespace
} // namespace vido::test
