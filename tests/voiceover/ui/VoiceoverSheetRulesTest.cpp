#include "voiceover/ui/VoiceoverSheetRules.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::VoiceoverSheetRules;

TEST(VoiceoverSheetRules, ParagraphsAreTrimmedLines)
{
    EXPECT_TRUE(paragraphs("\n  \n\t\n").isEmpty());
    EXPECT_EQ(paragraphs("Hallo\n\n  Welt \t"), (QStringList{"Hallo", "Welt"}));
    EXPECT_EQ(paragraphs("Eins\r\nZwei\u2028Drei"), (QStringList{"Eins", "Zwei", "Drei"}));
    EXPECT_EQ(paragraphs(" Ein  Satz "), (QStringList{"Ein  Satz"}));
}

TEST(VoiceoverSheetRules, MarkersFromThePlayheadBeforeTheEnd)
{
    EXPECT_EQ(markers({30, 5, 10, 20, 2}, 5, 30), (QList<double>{5, 10, 20}));
    EXPECT_TRUE(markers({}, 0, 10).isEmpty());
}

TEST(VoiceoverSheetRules, VoicesAndLanguages)
{
    const QList<tts::Voice> voices{{"a", "Stimme 10", "de"}, {"b", "Stimme 2", "de"}, {"c", "English", "en-gb"},
                                   {"d", "Anna", "de"}};
    EXPECT_EQ(languages(voices), (QStringList{"de", "en-gb"}));
    QStringList names;
    for (const tts::Voice& voice : voicesForLanguage(voices, "de"))
        names.append(voice.name);
    EXPECT_EQ(names, (QStringList{"Anna", "Stimme 2", "Stimme 10"}));
    EXPECT_EQ(defaultLanguage(voices, "de-de"), "de");
    EXPECT_EQ(defaultLanguage(voices, "en-us"), "en-gb");
    EXPECT_EQ(defaultLanguage(voices, "fr"), "de");
    EXPECT_EQ(defaultLanguage({}, "de"), "");
    EXPECT_EQ(ensureVoice(voices, "de", "b"), "b");
    EXPECT_EQ(ensureVoice(voices, "de", "c"), "d");
    EXPECT_EQ(ensureVoice(voices, "fr", "b"), "");
}

TEST(VoiceoverSheetRules, GenerateNeedsAVoiceParagraphsAndEnoughMarks)
{
    struct Case {
        bool running;
        const char* voice;
        qsizetype paragraphs;
        bool useMarkers;
        qsizetype markers;
        bool enabled;
    };
    const Case cases[] = {
        {false, "gmw/de", 2, false, 0, true}, {true, "gmw/de", 2, false, 0, false}, {false, "", 2, false, 0, false},
        {false, "gmw/de", 0, false, 0, false}, {false, "gmw/de", 3, true, 2, false}, {false, "gmw/de", 2, true, 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generateEnabled(c.running, c.voice, c.paragraphs, c.useMarkers, c.markers), c.enabled);
}
