#include "base/Graphemes.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(Graphemes, CutsOnlyBetweenUserPerceivedCharacters)
{
    const QString laptop = QStringLiteral("💻");
    const QString flag = QStringLiteral("🇩🇪");
    const QString family = QStringLiteral("👨‍👩‍👧‍👦");
    const QString coder = QStringLiteral("👩🏽‍💻"); // skin tone and a joiner
    const QString rainbow = QStringLiteral("🏳️‍🌈"); // variation selector and a joiner
    const struct {
        const char* name;
        QString text;
        qsizetype count;
        QString first;
    } cases[] = {
        {"flag after an emoji", laptop + flag + flag, 2, laptop + flag},
        {"emoji before a flag", laptop + flag, 1, laptop},
        {"flags in a row", flag.repeated(3) + QLatin1Char('x'), 3, flag.repeated(3)},
        {"family", family + QLatin1Char('a'), 1, family},
        {"skin tone with joiner", QLatin1Char('a') + coder + QLatin1Char('b'), 2, QLatin1Char('a') + coder},
        {"rainbow flag", rainbow + rainbow, 1, rainbow},
        {"combining mark", QStringLiteral("e\u0301e\u0301"), 1, QStringLiteral("e\u0301")},
        {"line break pair", QStringLiteral("a\r\nb"), 2, QStringLiteral("a\r\n")},
        {"more than there is", QStringLiteral("abc"), 10, QStringLiteral("abc")},
        {"none", QStringLiteral("abc"), 0, QString()},
        {"empty", QString(), 3, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstGraphemes(c.text, c.count), c.first) << c.name;
    EXPECT_EQ(graphemeCount(laptop + flag + family + coder + rainbow + QStringLiteral("e\u0301ab")), 8);
    EXPECT_EQ(graphemeCount(QString()), 0);
    EXPECT_EQ(graphemeCount(QStringLiteral("Grüße, Welt!")), 12);
    EXPECT_EQ(graphemeCount(QStringLiteral("Gru\u0308\u00dfe")), 5); // a combining mark joins its letter
    EXPECT_EQ(graphemeCount(QStringLiteral("a\r\nb")), 3);

    const struct {
        const char* name;
        QString text;
        qsizetype bytes;
        QString kept;
    } budgets[] = {
        {"flag after an emoji fits whole", laptop + flag, 12, laptop + flag},
        {"flag after an emoji one byte short", laptop + flag, 11, laptop},
        {"family whole or not at all", QLatin1Char('a') + family, 25, QStringLiteral("a")},
        {"umlauts", QStringLiteral("äöü"), 5, QStringLiteral("äö")},
    };
    for (const auto& c : budgets)
        EXPECT_EQ(graphemesWithinUtf8(c.text, c.bytes), c.kept) << c.name;
}
