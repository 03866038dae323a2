#include "platform/language/LanguageRecognizer.h"
#include "platform/language/LocalLanguageModel.h"

#include <gtest/gtest.h>

namespace vido::test {
namespace {

TEST(LanguageRecognizer, NamesTheLanguageOfATranscriptAndNoneForNothing)
{
    const struct {
        const char* text;
        std::optional<QString> language;
    } cases[] = {
        {"Heute zeige ich euch, wie man in den Einstellungen das Menü für den Editor öffnet und die Ansicht anpasst.",
         QStringLiteral("de")},
        {"Today I will show you how to open the settings menu of the editor and change the way the view looks.",
         QStringLiteral("en")},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dominantLanguage(QString::fromUtf8(c.text)), c.language) << c.text;
}

TEST(LocalLanguageModel, NoModelRunsOnThisDesktop)
{
    EXPECT_EQ(systemLanguageModel()->availability(), LocalLanguageModel::Availability::deviceNotEligible);
}

} // namespace
} // namespace vido::test
