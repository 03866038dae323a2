#include "teleprompter/ScriptFollower.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

TEST(ScriptFollower, TokensAreFoldedWordsWithApostrophes)
{
    EXPECT_EQ(ScriptFollower("Hallo Welt, wie geht's?").words, (QStringList{"hallo", "welt", "wie", "geht's"}));
    EXPECT_EQ(ScriptFollower::tokens("ÜBER-Blick … 3 Äpfel"), (QStringList{"ÜBER", "Blick", "3", "Äpfel"}));
    EXPECT_EQ(ScriptFollower("Über").words, ScriptFollower("uber").words);
}

TEST(ScriptFollower, PartialResultsHoldBackTheirLastWord)
{
    ScriptFollower f("Hallo Welt, wie geht's?");
    f.advance("Hallo", false);
    EXPECT_EQ(f.position, 0);
    f.advance("Hallo Welt", false);
    EXPECT_EQ(f.position, 1);
    EXPECT_EQ(f.consumed, 1);
    f.advance("Hallo Welt", true);
    EXPECT_EQ(f.position, 2);
    EXPECT_EQ(f.consumed, 0);
    // A shorter revision never lowers the counter.
    f.advance("wie geht's ja", false);
    f.advance("wie", false);
    EXPECT_EQ(f.consumed, 2);
}

TEST(ScriptFollower, WindowNearMatchesRepeatsAndHolding)
{
    ScriptFollower f("eins zwei drei vier fünf sechs");
    f.advance("drei", true); // two ahead with nothing missed: no match
    EXPECT_EQ(f.position, 0);
    EXPECT_EQ(f.unmatched, 1);
    f.advance("drei", true); // now the window reaches three words
    EXPECT_EQ(f.position, 3);
    EXPECT_EQ(f.unmatched, 0);
    f.advance("drei", true); // the word just read again counts neither way
    EXPECT_EQ(f.position, 3);
    EXPECT_EQ(f.unmatched, 0);

    ScriptFollower g("a b c");
    g.advance("a", true);
    g.reset(0);
    g.advance("x", true);
    EXPECT_EQ(g.unmatched, 1); // at the start a repeat cannot count

    ScriptFollower h("eins zwei");
    h.advance("q w e r t z", true);
    EXPECT_EQ(h.state, ScriptFollower::State::reading);
    h.advance("u", true);
    EXPECT_EQ(h.state, ScriptFollower::State::holding);
    h.advance("eins", true);
    EXPECT_EQ(h.state, ScriptFollower::State::reading);
    EXPECT_EQ(h.unmatched, 0);
    h.advance("zwei noch mehr", true);
    EXPECT_EQ(h.position, 2);
    EXPECT_EQ(h.unmatched, 0); // after the end every token is skipped
}

// The recogniser loses a few words in a row: the reader is then past the
// window, and only a longer run of heard words in the script's order may pull
// the follower there. Speech off the script, heard as shorter runs of script
// words, leaves it waiting.
TEST(ScriptFollower, ARunOfWordsFurtherOnFindsAReaderTheWindowLost)
{
    const QString script = "Open the settings window and choose the audio tab. Turn the microphone level down until "
                           "the meter stays green. Then press the record button.";
    const struct {
        const char* heard;
        int position;
        ScriptFollower::State state;
    } cases[] = {
        // Three words misheard, then the reading goes on to the end.
        {"open the settings we end chosen the audio tab turn the microphone level down until the meter stays green "
         "then press the record button",
         24, ScriptFollower::State::reading},
        // A run of five is not enough: the follower stays behind.
        {"open the settings we end chosen the audio tab turn the", 3, ScriptFollower::State::holding},
        // Off the script: script words, never six in their order.
        {"open the settings yesterday the meter baked the audio tab green then the button level down sailed the "
         "record",
         3, ScriptFollower::State::holding},
        // Reading an earlier passage again never pulls the follower back.
        {"open the settings window and choose the audio tab turn the microphone open the settings window and choose",
         12, ScriptFollower::State::reading},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        ScriptFollower f(script);
        f.advance(QString::fromUtf8(c.heard), true);
        EXPECT_EQ(f.position, c.position);
        EXPECT_EQ(f.state, c.state);
    }
    // The run may span results; a jump by lines forgets it.
    ScriptFollower f(script);
    f.advance("open the settings we end chosen the audio", true);
    f.advance("tab turn the microphone", true);
    EXPECT_EQ(f.position, 12);
    ScriptFollower g(script);
    g.advance("open the settings we end chosen the audio tab", true);
    g.reset(3);
    g.advance("turn the microphone", true);
    EXPECT_EQ(g.position, 3);

    // Long off the script, the search reaches a hundred words past the
    // position, not further.
    QStringList numbered;
    for (int i = 0; i < 200; ++i)
        numbered.append(QStringLiteral("w%1").arg(i));
    const QString offScript = QStringLiteral("w0") + QStringLiteral(" zz").repeated(150);
    for (const auto& [first, position] : {std::pair(101, 107), std::pair(102, 1)}) {
        ScriptFollower far(numbered.join(u' '));
        far.advance(offScript + u' ' + numbered.mid(first, 6).join(u' '), true);
        EXPECT_EQ(far.position, position) << first;
    }
}

TEST(ScriptFollower, NearMatchNeedsFiveCharactersAndOneEdit)
{
    const struct {
        const char* a;
        const char* b;
        bool near;
    } cases[] = {
        {"projekt", "projekte", true}, {"haus", "hause", false},   {"projekt", "produkt", false},
        {"projekt", "prijekt", true},  {"projekt", "projkt", true}, {"straße", "strasse", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptFollower::nearMatch(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.near) << c.a << " " << c.b;
}

TEST(ScriptFollower, ResetClampsAndPunctuationFinalClearsConsumed)
{
    ScriptFollower f("ein zwei drei");
    f.reset(-4);
    EXPECT_EQ(f.position, 0);
    f.reset(99);
    EXPECT_EQ(f.position, 3);
    f.consumed = 2;
    f.advance("…!?", true);
    EXPECT_EQ(f.consumed, 0);
}

TEST(PromptResultBoundary, StartsMoreThanAGapApartOpenUtterances)
{
    PromptResultBoundary b;
    EXPECT_TRUE(b.beginsUtterance(false, 1.0));
    EXPECT_FALSE(b.beginsUtterance(false, 1.4));
    EXPECT_TRUE(b.beginsUtterance(false, 1.5));
    EXPECT_EQ(b.start, 1.5);
    EXPECT_FALSE(b.beginsUtterance(true, 1.6));
    EXPECT_FALSE(b.start);
    EXPECT_TRUE(b.beginsUtterance(false, 1.7));
    EXPECT_TRUE(PromptResultBoundary{}.beginsUtterance(true, 0));
}

} // namespace
} // namespace vido
