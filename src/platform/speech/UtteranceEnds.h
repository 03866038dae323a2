#pragma once

#include <pocketsphinx.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vido::speech {

// Where a decoder of `config` closes its utterances when it is fed `grain`
// samples a call and closed after each call in which its voice detector
// heard speech end. A front end of its own, with the same detector, listens
// ahead, so the decoder can be fed longer calls and still be closed at the
// same samples.
class UtteranceEnds {
public:
    UtteranceEnds(cmd_ln_t* config, size_t grain);
    ~UtteranceEnds();
    UtteranceEnds(const UtteranceEnds&) = delete;
    UtteranceEnds& operator=(const UtteranceEnds&) = delete;

    // The sample counts after which an utterance ends, ascending.
    std::vector<size_t> find(std::span<const int16_t> samples);

private:
    void listen(const int16_t* data, size_t count);

    fe_t* frontEnd_ = nullptr;
    mfcc_t** frames_ = nullptr;
    const size_t grain_;
};

} // namespace vido::speech
