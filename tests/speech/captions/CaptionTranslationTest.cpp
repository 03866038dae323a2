#include "speech/captions/CaptionTranslating.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "model/EditingProject.h"
#include "speech/captions/CaptionEdits.h"
#include "speech/captions/CaptionTestWords.h"
#include "speech/captions/ProjectCaptions.h"

#include <gtest/gtest.h>
#include <limits>

namespace vido {
namespace {

using test::spoken;
using test::straight;
using test::wordId;

// Words of `texts`, 0.3 s each with 0.1 s between them.
QList<TranscriptWord> sayings(const QStringList& texts, int firstId = 1)
{
    QList<TranscriptWord> words;
    for (qsizetype i = 0; i < texts.size(); ++i)
        words.append(spoken(firstId + int(i), texts[i], 0.4 * double(i), 0.4 * double(i) + 0.3));
    return words;
}

EditingProject projectOf(QList<TranscriptWord> words)
{
    EditingProject project;
    project.transcript = std::move(words);
    project.transcriptLanguage = QStringLiteral("de-DE");
    return project;
}

QStringList sentenceTexts(const EditingProject& project)
{
    QStringList texts;
    for (const CaptionSentence& sentence : captionSentences(project))
        texts.append(sentence.text);
    return texts;
}

// A translation made of every current sentence of `project`.
CaptionTranslation translated(const EditingProject& project, const QString& language,
                              const std::function<QString(const CaptionSentence&)>& text)
{
    CaptionTranslation translation{"de", language, {}, {}};
    QHash<Uuid, QString> texts;
    const QList<CaptionSentence> sentences = captionSentences(project);
    for (const CaptionSentence& sentence : sentences)
        texts.insert(sentence.id(), text(sentence));
    captionTranslation::merge(translation, sentences, texts, "de");
    return translation;
}

TEST(CaptionSentences, PunctuationAbbreviationsAndClosingCharactersDecideWhereASentenceEnds)
{
    struct Case {
        QString word;
        bool ends;
    };
    const QList<Case> cases = {
        {"gut.", true},
        {"Ende.)", true},
        {u"Ende.\u201D"_qs, true},
        {u"Ende.\u201C"_qs, false}, // the German closing quote is not a closing character
        {")", false},
        {u"Ende\u2026"_qs, false},
        {u"終わり。"_qs, true},
        {"wirklich?!", true},
        {"usw.", false},
        {"Dr.", false},
    };
    for (const Case& c : cases) {
        const EditingProject project = projectOf(sayings({"Das", c.word, "weiter"}));
        EXPECT_EQ(sentenceTexts(project).size(), c.ends ? 2 : 1) << c.word.toStdString();
    }
    EXPECT_EQ(sentenceTexts(projectOf(sayings({"Das", "ist", "z.", "B.", "gut.", "Und"}))),
              QStringList({"Das ist z. B. gut.", "Und"}));
}

TEST(CaptionSentences, PausesLengthTextOverridesAndBlankWords)
{
    QList<TranscriptWord> paused = {spoken(1, "eins", 0, 1), spoken(2, "zwei", 2.3, 3), spoken(3, "drei", 4.4, 5)};
    EXPECT_EQ(sentenceTexts(projectOf(paused)), QStringList({"eins zwei", "drei"})) << "1.3 s keeps, 1.4 s closes";

    QStringList many;
    for (int i = 0; i < 71; ++i)
        many.append(QStringLiteral("w%1").arg(i));
    const QList<CaptionSentence> long_ = captionSentences(projectOf(sayings(many)));
    ASSERT_EQ(long_.size(), 2);
    EXPECT_EQ(long_[0].words.size(), 70);
    EXPECT_EQ(long_[1].text, "w70");

    EditingProject asked = projectOf(sayings({"Kommst", "du", "mit"}));
    asked.captionOverrides = QList<CaptionOverride>{{CaptionOverride::Kind::text, {wordId(2)}, QList<QString>{"du?"}, {}}};
    EXPECT_EQ(sentenceTexts(asked), QStringList({"Kommst du?", "mit"}));

    // Blank words belong to their sentence; a sentence of blanks only is dropped.
    const QList<CaptionSentence> blanks = captionSentences(projectOf(sayings({"Ja", " ", "gut.", "", "  "})));
    ASSERT_EQ(blanks.size(), 1);
    EXPECT_EQ(blanks[0].text, "Ja gut.");
    EXPECT_EQ(blanks[0].wordIDs, QList<Uuid>({wordId(1), wordId(2), wordId(3)}));
    EXPECT_TRUE(captionSentences(EditingProject()).isEmpty());
}

TEST(CaptionTranslation, StalenessFollowsEditsSourceLanguageAndRemovedSentences)
{
    EditingProject project = projectOf(sayings({"Hallo", "Welt.", "Wie", "geht's?"}));
    CaptionTranslation translation = translated(project, "en", [](const CaptionSentence& s) { return s.text + " en"; });
    QList<CaptionSentence> sentences = captionSentences(project);
    EXPECT_EQ(captionTranslation::staleCount(translation, sentences, "de"), 0);
    EXPECT_EQ(captionTranslation::staleSentences(translation, sentences, "fr"), sentences);

    (*project.transcript)[3].correctedText = QStringLiteral("gehts?");
    sentences = captionSentences(project);
    EXPECT_EQ(captionTranslation::staleSentences(translation, sentences, "de"), sentences.mid(1));

    // A sentence cut in two: both halves are stale and the old segment is an orphan.
    (*project.transcript)[0].correctedText = QStringLiteral("Hallo.");
    sentences = captionSentences(project);
    ASSERT_EQ(sentences.size(), 3);
    EXPECT_EQ(captionTranslation::staleCount(translation, sentences, "de"), 3 + 0);
    project.transcript->removeFirst();
    sentences = captionSentences(project);
    EXPECT_EQ(captionTranslation::staleCount(translation, sentences, "de"), 2 + 1);
}

TEST(CaptionTranslation, MergeKeepsOldSegmentsForBlankAnswersAndRetainsTokenSlots)
{
    const EditingProject project = projectOf(sayings({"Hallo", "Welt.", "Wie", "geht's?"}));
    const QList<CaptionSentence> sentences = captionSentences(project);
    CaptionTranslation translation = translated(project, "en", [](const CaptionSentence& s) {
        return s.text == "Hallo Welt." ? QStringLiteral("Hello dear world. ") : QStringLiteral("How are you?");
    });
    ASSERT_EQ(translation.segments.size(), 2);
    EXPECT_EQ(translation.segments[0].text, "Hello dear world. ") << "stored untrimmed";
    EXPECT_EQ(translation.segments[0].retainedTokenSlots, std::nullopt);

    const QHash<Uuid, QString> run = {{sentences[0].id(), "Hello world."}, {sentences[1].id(), " \n"}};
    captionTranslation::merge(translation, sentences, run, "de");
    EXPECT_EQ(translation.segments[0].text, "Hello world.");
    EXPECT_EQ(translation.segments[0].retainedTokenSlots, 3);
    EXPECT_EQ(translation.segments[1].text, "How are you?") << "a blank answer keeps the old segment";
    captionTranslation::merge(translation, sentences, {{sentences[0].id(), "Hi."}}, "fr");
    EXPECT_EQ(translation.segments[0].retainedTokenSlots, 3) << "the larger of the old value and 2";
    EXPECT_EQ(translation.sourceLanguage, "fr");
    captionTranslation::merge(translation, sentences.mid(1), {}, "fr");
    EXPECT_EQ(translation.segments.size(), 1) << "a removed sentence's segment is dropped";
}

TEST(CaptionTranslation, TokensSplitAtSpacesOrAtWordBreaksForJapaneseChineseAndThai)
{
    EXPECT_EQ(captionTranslation::tokens(" Hello\tdear\n world ", "en"), QStringList({"Hello", "dear", "world"}));
    const QString japanese = u"今日は、いい天気です。"_qs;
    const QStringList tokens = captionTranslation::tokens(japanese, "ja");
    EXPECT_GT(tokens.size(), 2);
    EXPECT_EQ(tokens.join(QString()), japanese);
    for (const QString& token : tokens)
        EXPECT_FALSE(token == u"、"_qs || token == u"。"_qs) << "punctuation stays with the word before it";
    EXPECT_TRUE(tokens.last().endsWith(u"。"_qs));
    EXPECT_EQ(captionTranslation::tokens(japanese, "ja-JP"), QStringList({japanese}));
    EXPECT_TRUE(captionTranslation::tokens(" \n", "zh").isEmpty());
}

TEST(CaptionTranslation, WordIdentifiersAreSha256OfTheUpperCaseSentenceAndSlot)
{
    EXPECT_EQ(captionTranslation::wordID(wordId(1), 0).toString(), "B5E2F590-8023-83C1-5604-FB003B96237A");
    EXPECT_EQ(captionTranslation::wordID(wordId(1), 1).toString(), "52AFF933-662A-757C-970B-BAAA17CAE895");
    EXPECT_EQ(captionTranslation::wordID(*Uuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-00000000000b")), 12)
                  .toString(),
              "7BD53CED-B995-A90D-9986-99D1BBA84144");
}

TEST(CaptionTranslation, TokensAreSpreadOverTheSpokenWordsByCount)
{
    struct Case {
        QStringList spokenWords;
        QString text;
        QList<SpeechSpan> spans;
    };
    // Words last 0.3 s from 0.4 s apart.
    const QList<Case> cases = {
        {{"a", "b", "c", "d"}, "one two", {{0, 0.7}, {0.8, 1.5}}},
        {{"a", "b"}, "x y z", {{0, 0.2}, {0.2, 0.5}, {0.5, 0.7}}},
        {{"a", "b"}, "x", {{0, 0.7}}},
    };
    for (const Case& c : cases) {
        const EditingProject project = projectOf(sayings(c.spokenWords));
        const CaptionTranslation translation = translated(project, "en", [&](const CaptionSentence&) { return c.text; });
        const QList<CaptionSentence> sentences = captionSentences(project);
        const QList<TranscriptWord> words = captionTranslation::words(
            translation, sentences[0], captionTranslation::segmentsBySentence(translation), {});
        ASSERT_EQ(words.size(), c.spans.size()) << c.text.toStdString();
        for (qsizetype i = 0; i < words.size(); ++i) {
            EXPECT_NEAR(words[i].span.start, c.spans[i].start, 1e-9) << c.text.toStdString() << " " << i;
            EXPECT_NEAR(words[i].span.end, c.spans[i].end, 1e-9) << c.text.toStdString() << " " << i;
            EXPECT_EQ(words[i].id, captionTranslation::wordID(sentences[0].id(), int(i)));
        }
    }
}

TEST(CaptionTranslation, RetainedSlotsStayOnlyWhileAnOverrideNamesThem)
{
    const EditingProject project = projectOf(sayings({"a", "b", "c"}));
    CaptionTranslation translation = translated(project, "en", [](const CaptionSentence&) { return "x y z"; });
    translation.segments[0].retainedTokenSlots = 5;
    const CaptionSentence sentence = captionSentences(project)[0];
    const auto segments = captionTranslation::segmentsBySentence(translation);
    const Uuid slot4 = captionTranslation::wordID(sentence.id(), 4);
    const QList<TranscriptWord> kept = captionTranslation::words(translation, sentence, segments, {slot4});
    ASSERT_EQ(kept.size(), 5);
    EXPECT_EQ(kept[3].originalText, QString());
    EXPECT_EQ(kept[4].id, slot4);
    EXPECT_EQ(captionTranslation::words(translation, sentence, segments, {wordId(99)}).size(), 3);

    // A damaged file's count must not make the timeline hash slots for ever.
    translation.segments[0].retainedTokenSlots = std::numeric_limits<int>::max();
    const auto damaged = captionTranslation::segmentsBySentence(translation);
    EXPECT_EQ(captionTranslation::words(translation, sentence, damaged, {wordId(99)}).size(), 3);
    EXPECT_EQ(captionTranslation::words(translation, sentence, damaged, {slot4}).size(), 5);
}

TEST(CaptionTranslation, CodingNeedsAllFourKeysAndRoundTrips)
{
    const EditingProject project = projectOf(sayings({"Hallo", "Welt."}));
    CaptionTranslation translation = translated(project, "en", [](const CaptionSentence&) { return "Hello world."; });
    translation.segments[0].retainedTokenSlots = 4;
    translation.overrides = {{CaptionOverride::Kind::trailing, {wordId(7)}, {}, 0.5}};
    json::Writer writer;
    writer.write(translation);
    const QByteArray json = writer.takeBytes();
    EXPECT_TRUE(json.startsWith(R"({"sourceLanguage":"de","language":"en","segments":[{"wordIDs":[)"));
    EXPECT_EQ(json::Document::parse(json).root().as<CaptionTranslation>(), translation);
    for (const char* key : {"sourceLanguage", "language", "segments", "overrides"}) {
        QByteArray missing = json;
        missing.replace(QByteArray("\"") + key + "\":", "\"x\":");
        EXPECT_THROW(json::Document::parse(missing).root().as<CaptionTranslation>(), json::DecodingError) << key;
    }
}

TEST(CaptionLanguages, SourceLanguageListTitlesAndStyles)
{
    EditingProject project = projectOf(sayings({"Hallo"}));
    EXPECT_EQ(captionSourceLanguage(project), "de");
    project.transcriptLanguage = QStringLiteral("zh-Hans");
    EXPECT_EQ(captionSourceLanguage(project), "zh");
    project.transcriptLanguage = std::nullopt;
    project.transcript = sayings(QStringLiteral("this is a rather long English sentence about the weather and "
                                                "the way people talk about it every single day")
                                     .split(' '));
    EXPECT_EQ(captionSourceLanguage(project), "en");

    project.transcriptLanguage = QStringLiteral("de");
    EXPECT_EQ(captionLanguages(project), QStringList({""}));
    project.captionTranslations = QList<CaptionTranslation>{
        {"de", "fr", {}, {}}, {"de", "en", {}, {}}, {"de", "de", {}, {}}, {"de", "en", {}, {}}};
    EXPECT_EQ(captionLanguages(project), QStringList({"", "en", "fr"}));

    EXPECT_EQ(captionLanguageTitle("", project), u"Original · Deutsch"_qs);
    EXPECT_EQ(captionLanguageTitle("en", project), "Englisch");
    EXPECT_EQ(captionLanguageTitle("qqq", project), "qqq");

    project.captionStyle = CaptionStyle{.look = CaptionStyle::Look::karaoke};
    EXPECT_EQ(captionStyle(project, "").look, CaptionStyle::Look::karaoke);
    EXPECT_EQ(captionStyle(project, "de").look, CaptionStyle::Look::classic);
    project.captionStyle = CaptionStyle{.look = CaptionStyle::Look::minimal};
    EXPECT_EQ(captionStyle(project, "en").look, CaptionStyle::Look::minimal);
    project.captionStyle = std::nullopt;
    EXPECT_EQ(captionStyle(project, "en"), CaptionStyle());
}

TEST(CaptionLanguages, ATranslationIntoTheSourceLanguageNeverHidesTheSpokenCaptions)
{
    EditingProject project = projectOf(sayings({"Hallo", "Welt."}));
    const CursorTiming timing = straight(5);
    const CaptionTimeline spoken = transcriptCaptionTimeline(project, timing, 16.0 / 9);
    ASSERT_FALSE(spoken.cues.isEmpty());
    // Re-transcribed in German after a German translation was made from English.
    CaptionTranslation german = translated(project, "de", [](const CaptionSentence&) { return "Guten Tag."; });
    german.segments.clear();
    const CaptionTranslation english = translated(project, "en", [](const CaptionSentence&) { return "Hello world."; });
    project.captionTranslations = QList<CaptionTranslation>{german, english};
    for (const QString& language : {QString(), QStringLiteral("de"), QStringLiteral("fr")})
        EXPECT_EQ(captionTimeline(project, language, timing, 16.0 / 9), spoken) << language.toStdString();
    const CaptionTimeline translatedCues = captionTimeline(project, "en", timing, 16.0 / 9);
    ASSERT_EQ(translatedCues.cues.size(), 1);
    EXPECT_EQ(translatedCues.cues[0].text(), "Hello world.");
}

TEST(CaptionLanguages, FileNamesPerLanguageBesideTheMovie)
{
    EditingProject project = projectOf(sayings({"Hallo"}));
    project.captionTranslations = QList<CaptionTranslation>{
        {"de", "en", {}, {}}, {"de", "zh-Hans", {}, {}}, {"de", "es-419", {}, {}}, {"de", u"日本"_qs, {}, {}}};
    using Files = QList<std::pair<QString, QString>>;
    EXPECT_EQ(captionFileURLs(project, "/v/Demo.mp4", CaptionFile::srt),
              Files({{"", "/v/Demo_de.srt"},
                     {"en", "/v/Demo_en.srt"},
                     {"es-419", "/v/Demo_es-.srt"},
                     {"zh-Hans", "/v/Demo_zh-hans.srt"},
                     {u"日本"_qs, "/v/Demo_und.srt"}}));
    EXPECT_EQ(captionFileURLs(project, "/v/Demo.mp4", CaptionFile::txt), Files({{"", "/v/Demo.txt"}}));
    // A language read from a damaged project names no other folder.
    project.captionTranslations->append({"de", "../../etc/passwd", {}, {}});
    EXPECT_TRUE(captionFileURLs(project, "/v/Demo.mp4", CaptionFile::vtt)
                    .contains(std::pair<QString, QString>("../../etc/passwd", "/v/Demo_etcpasswd.vtt")));
    project.transcript = QList<TranscriptWord>();
    for (const CaptionFile format : {CaptionFile::srt, CaptionFile::vtt, CaptionFile::txt})
        EXPECT_TRUE(captionFileURLs(project, "/v/Demo.mp4", format).isEmpty());
}

} // namespace
} // namespace vido
