#include "speech/captions/CaptionTimeline.h"

#include "CaptionTestWords.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vido {
namespace {

using test::shown;

QString texts(const CaptionTimeline::Lines& lines)
{
    QStringList out;
    for (const auto& line : lines) {
        QStringList words;
        for (const auto& word : line)
            words << word.text;
        out << words.join(' ');
    }
    return out.join('|');
}

TEST(CaptionBreaking, CharactersPerLineFollowTheFrameShape)
{
    const struct {
        double ratio;
        int expected;
    } cases[] = {{9.0 / 16, 24}, {4.0 / 5, 24}, {0.93, 32}, {1.0, 32}, {1.25, 42}, {16.0 / 9, 42}, {NAN, 42}};
    for (const auto& c : cases)
        EXPECT_EQ(CaptionTimeline::charactersPerLine(c.ratio), c.expected) << c.ratio;
}

TEST(CaptionBreaking, LineLayout)
{
    const QString twenty = QString(20, 'x');
    struct Case {
        const char* name;
        CaptionTimeline::Words words;
        int perLine;
        std::optional<QString> expected;
    };
    const QList<Case> cases = {
        {"empty run is one empty line", {}, 24, QString()},
        {"17 characters stay on one line",
         {shown(1, "Siebzehn", 0, 1), shown(2, "Zeichen!", 1, 2)}, 24, "Siebzehn Zeichen!"},
        {"two 20-character words break between them", {shown(1, twenty, 0, 1), shown(2, twenty, 1, 2)}, 24,
         twenty + "|" + twenty},
        {"a single word longer than a line has no layout", {shown(1, QString(25, 'y'), 0, 1)}, 24, std::nullopt},
        {"never after an article, any case",
         {shown(1, "aaaa", 0, 1), shown(2, "bbbb", 1, 2), shown(3, "DIE", 2, 3), shown(4, "cccc", 3, 4),
          shown(5, "dddd", 4, 5)}, 14, "aaaa bbbb|DIE cccc dddd"},
        {"a comma outranks a 2-second pause",
         {shown(1, "eins,", 0, 1), shown(2, "zwei", 1, 2), shown(3, "drei", 4, 5), shown(4, "vier", 5, 6)}, 15,
         "eins,|zwei drei vier"},
        {"a pause outranks the balanced break",
         {shown(1, "eins", 0, 1), shown(2, "zwei", 2, 3), shown(3, "drei", 3, 4), shown(4, "vier", 4, 5)}, 15,
         "eins|zwei drei vier"},
        {"more than two lines fail", {shown(1, twenty, 0, 1), shown(2, twenty, 1, 2), shown(3, twenty, 2, 3)}, 24,
         std::nullopt},
        {"graphemes, not code units, are counted", {shown(1, QString("🇩🇪").repeated(20), 0, 1)}, 24,
         QString("🇩🇪").repeated(20)},
    };
    for (const Case& c : cases) {
        const auto lines = CaptionTimeline::lineLayout(c.words, c.perLine);
        EXPECT_EQ(lines ? std::optional<QString>(texts(*lines)) : std::nullopt, c.expected) << c.name;
    }
}

TEST(CaptionBreaking, GroupEnd)
{
    const auto speech = [](int count, double gap, const QString& punctuationAt = {}) {
        CaptionTimeline::Words words;
        for (int i = 0; i < count; ++i) {
            const QString text = QStringLiteral("w%1").arg(i) + (punctuationAt.contains(QString::number(i)) ? "." : "");
            words.append(shown(i + 1, text, i * (0.3 + gap), i * (0.3 + gap) + 0.3));
        }
        return words;
    };
    using Pairs = CaptionTimeline::Pairs;
    struct Case {
        const char* name;
        CaptionTimeline::Words words;
        bool fast;
        Pairs splits;
        Pairs merges;
        qsizetype expected;
    };
    const QList<Case> cases = {
        // Words of 0.3 s: the span limit stops after 20 words (6 s), the
        // latest plain break then wins.
        {"continuous speech ends at the latest readable plain break", speech(30, 0), false, {}, {}, 20},
        {"a sentence end is not given up for a later plain break", speech(30, 0, "4"), false, {}, {}, 5},
        {"the latest pause break before the last word", speech(8, 0.6), false, {}, {}, 7},
        {"fast stretches take what the limits allow", speech(30, 0, "4"), true, {}, {}, 20},
        {"a user split ends the group at once", speech(30, 0), false, {{test::wordId(2), {test::wordId(3)}}}, {}, 2},
        {"a user merge takes what the limits allow", speech(30, 0, "4"), false, {},
         {{test::wordId(1), {test::wordId(2)}}}, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionTimeline::groupEnd(c.words, 0, 42, c.fast, c.splits, c.merges, 100), c.expected) << c.name;
}

} // namespace
} // namespace vido
