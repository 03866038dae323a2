#include "platform/speech/UtteranceEnds.h"

#include "platform/speech/PocketSphinxDecoder.h"
#include "platform/speech/PocketSphinxRecognizer.h"
#include "support/speech/SpokenAudio.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vido::speech {
namespace {

// Where the decoder itself, fed `grain` samples a call, hears speech end.
std::vector<size_t> decoderEnds(PocketSphinxDecoder& sphinx, std::span<const int16_t> samples, size_t grain)
{
    ps_decoder_t* decoder = sphinx.get();
    std::vector<size_t> ends;
    ps_start_stream(decoder);
    ps_start_utt(decoder);
    bool inSpeech = false;
    for (size_t at = 0; at < samples.size(); at += grain) {
        const size_t count = std::min(grain, samples.size() - at);
        ps_process_raw(decoder, samples.data() + at, count, FALSE, FALSE);
        if (ps_get_in_speech(decoder)) {
            inSpeech = true;
        } else if (inSpeech) {
            ps_end_utt(decoder);
            ps_start_utt(decoder);
            ends.push_back(at + count);
            inSpeech = false;
        }
    }
    ps_end_utt(decoder);
    return ends;
}

// Sentences after pauses short and long, the last one cut off mid-word.
TEST(UtteranceEnds, AreWhereTheDecoderHearsSpeechEnd)
{
    const QStringList lines{QStringLiteral("Welcome to this short tutorial about recording your screen."),
                            QStringLiteral("Then press the red button to start."),
                            QStringLiteral("When you are done, press the button again."),
                            QStringLiteral("The editor opens the new recording at once.")};
    const double pauses[] = {0.2, 0.6, 1.5, 0.4};
    std::vector<int16_t> samples;
    std::vector<int16_t> said;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        samples.insert(samples.end(), size_t(pauses[i] * SpeechRecognizer::sampleRate), 0);
        said = test::samples16k(test::speak(lines[i]).wav);
        ASSERT_FALSE(said.empty());
        samples.insert(samples.end(), said.begin(), said.end());
    }
    samples.resize(samples.size() - said.size() / 2);

    PocketSphinxDecoder sphinx(PocketSphinxRecognizer::defaultModelFolder());
    const size_t grain = sphinx.speechStartSamples();
    UtteranceEnds utteranceEnds(sphinx.config(), grain);
    const std::vector<size_t> ends = utteranceEnds.find(samples);
    EXPECT_GE(ends.size(), size_t(2));
    EXPECT_EQ(ends, decoderEnds(sphinx, samples, grain));
    // The same answer again: each search starts afresh.
    EXPECT_EQ(utteranceEnds.find(samples), ends);
    EXPECT_TRUE(utteranceEnds.find({}).empty());
}

} // namespace
} // namespace vido::speech
