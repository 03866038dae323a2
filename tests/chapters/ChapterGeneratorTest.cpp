#include "chapters/ChapterGenerator.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(ChapterGenerator, CleanCollapsesWhiteSpaceAndCutsBetweenCharacters)
{
    const QString family = QStringLiteral("👨‍👩‍👧‍👦"); // one character of 25 bytes
    const QString flag = QStringLiteral("🇩🇪"); // one character of 8 bytes
    const QString accent = QStringLiteral("e\u0301"); // one character of 3 bytes
    const struct {
        const char* name;
        QString text;
        qsizetype limit;
        QString cleaned;
    } cases[] = {
        {"white space", QStringLiteral("  Ein \t\n Titel\u2028 "), 100, QStringLiteral("Ein Titel")},
        {"only white space", QStringLiteral(" \n\t "), 100, QString()},
        {"characters", QString(300, QLatin1Char('a')), 100, QString(100, QLatin1Char('a'))},
        {"combining marks count once", accent.repeated(4), 3, accent.repeated(3)},
        {"flags exactly at the byte limit", flag.repeated(3), 2, flag},
        {"flag one byte over", QLatin1Char('a') + flag.repeated(2), 2, QStringLiteral("a")},
        {"joined emoji whole or not at all", QLatin1Char('a') + family + QLatin1Char('b'), 5, QStringLiteral("a")},
        {"joined emoji within the budget", family + family, 7, family},
        {"umlauts", QStringLiteral("Übersicht „Menü“"), 5, QStringLiteral("Übers")},
    };
    for (const auto& c : cases) {
        const QString cleaned = ChapterGenerator::clean(c.text, c.limit);
        EXPECT_EQ(cleaned, c.cleaned) << c.name;
        EXPECT_LE(cleaned.toUtf8().size(), 4 * c.limit) << c.name;
        EXPECT_FALSE(cleaned.contains(QChar::ReplacementCharacter)) << c.name;
    }
}
