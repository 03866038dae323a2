#include "platform/speech/PocketSphinxRecognizer.h"
#include "platform/speech/ScriptLanguageModel.h"

#include "support/speech/ScriptReading.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vido::speech {
namespace {

struct Heard {
    QString text;
    bool isFinal = false;
};

// The script read by espeak-ng with a second of silence either side, fed
// in microphone-sized pieces.
std::vector<Heard> listen(const QString& script)
{
    const std::vector<int16_t>& samples = test::readingSamples();
    PocketSphinxRecognizer recognizer;
    std::vector<Heard> heard;
    const std::unique_ptr<SpeechStream> stream =
        recognizer.open("en-US", script, [&](const QString& text, bool isFinal) { heard.push_back({text, isFinal}); });
    for (size_t at = 0; at < samples.size(); at += 1024)
        stream->feed(std::span(samples).subspan(at, std::min<size_t>(1024, samples.size() - at)));
    stream->finish();
    return heard;
}

// How many of the script's words the final texts hold, in order.
int wordsInOrder(const std::vector<Heard>& heard)
{
    QStringList said;
    for (const Heard& h : heard)
        if (h.isFinal)
            said += h.text.split(' ', Qt::SkipEmptyParts);
    QStringList script = test::readingScript.toLower().remove(',').remove('.').split(' ', Qt::SkipEmptyParts);
    std::vector<std::vector<int>> common(size_t(script.size() + 1), std::vector<int>(size_t(said.size() + 1)));
    for (qsizetype i = 1; i <= script.size(); ++i)
        for (qsizetype j = 1; j <= said.size(); ++j)
            common[i][j] = script[i - 1] == said[j - 1] ? common[i - 1][j - 1] + 1
                                                         : std::max(common[i - 1][j], common[i][j - 1]);
    return common[script.size()][said.size()];
}

TEST(PocketSphinxStream, FollowsAReadingOfItsScriptAsItGoes)
{
    const std::vector<Heard> heard = listen(test::readingScript);
    ASSERT_FALSE(heard.empty());
    // Partial texts come before the final one of an utterance, which ends the list.
    EXPECT_FALSE(heard.front().isFinal);
    EXPECT_TRUE(heard.back().isFinal);
    for (const Heard& h : heard) {
        EXPECT_EQ(h.text, h.text.toLower());
        EXPECT_FALSE(h.text.contains('<') || h.text.contains('(') || h.text.contains('[')) << h.text.toStdString();
    }
    // espeak-ng's voice is not the model's: a few words go astray.
    const int words = int(test::readingScript.split(' ').size());
    EXPECT_GE(wordsInOrder(heard), int(0.8 * words));
}

TEST(PocketSphinxStream, AScriptWithoutKnownWordsKeepsTheGeneralModel)
{
    const std::vector<Heard> heard = listen(QStringLiteral("Qzxv ✓ 42"));
    EXPECT_GE(wordsInOrder(heard), 10);
}

TEST(ScriptLanguageModel, CountsEachOrderOnce)
{
    EXPECT_TRUE(scriptLanguageModel({}).isEmpty());
    // <s> go left go right </s>: unigrams <s> go left right </s>; bigrams
    // <s>-go go-left left-go go-right right-</s>; trigrams four.
    const QByteArray arpa = scriptLanguageModel({"go", "left", "go", "right"});
    EXPECT_TRUE(arpa.contains("ngram 1=5\nngram 2=5\nngram 3=4\n")) << arpa.toStdString();
    // "go" is followed by two words, each seen once: (1 − 0.1) ÷ 2.
    EXPECT_TRUE(arpa.contains(QByteArray::number(std::log10(0.45), 'f', 6) + " go left")) << arpa.toStdString();
}

} // namespace
} // namespace vido::speech
