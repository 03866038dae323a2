#include "base/TextFolding.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

TEST(TextFolding, FoldsCaseAccentsAndSharpS)
{
    EXPECT_EQ(TextFolding::folded("Straße"), TextFolding::folded("STRASSE"));
    EXPECT_EQ(TextFolding::folded("Über"), "uber");
    EXPECT_EQ(TextFolding::folded("ü"), TextFolding::folded(QString::fromUtf8("u\u0308")));
    EXPECT_EQ(TextFolding::folded("Crème Brûlée"), "creme brulee");
}

TEST(TextFolding, WordsAreRunsOfLettersNumbersAndKeptCharacters)
{
    const struct {
        const char* text;
        QStringList words;
    } cases[] = {
        {"Hallo Welt, wie geht's?", {"Hallo", "Welt", "wie", "geht", "s"}},
        {"E-Mail—jetzt 2024!", {"E", "Mail", "jetzt", "2024"}},
        {"…?! ", {}},
        {"naïve café", {"naïve", "café"}},
        {"日本語 テキスト", {"日本語", "テキスト"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFolding::words(QString::fromUtf8(c.text)), c.words) << c.text;
    EXPECT_EQ(TextFolding::words("geht's geht’s", u"'\u2019"), (QStringList{"geht's", QString::fromUtf8("geht’s")}));
    // A letter with a combining mark stays one character of its word.
    EXPECT_EQ(TextFolding::words(QString::fromUtf8("cafe\u0301 x")).first(), QString::fromUtf8("cafe\u0301"));
    EXPECT_EQ(TextFolding::graphemes(QString::fromUtf8("ae\u0301👍🏽")).size(), 3);
}

} // namespace
} // namespace vido
