#include "platform/speech/UtteranceEnds.h"

#include "base/Error.h"

#include <QCoreApplication>

#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/fe.h>

#include <algorithm>

namespace vido::speech {

namespace {

// Frames the front end may return from one call; it keeps the rest of
// the samples for the next.
constexpr int frameRoom = 64;

} // namespace

UtteranceEnds::UtteranceEnds(cmd_ln_t* config, size_t grain)
    : frontEnd_(fe_init_auto_r(config))
    , grain_(grain)
{
    if (!frontEnd_)
        throw Error(QCoreApplication::translate("PocketSphinxRecognizer", "Das Sprachmodell konnte nicht geladen werden."));
    frames_ = static_cast<mfcc_t**>(ckd_calloc_2d(frameRoom, size_t(fe_get_output_size(frontEnd_)), sizeof(mfcc_t)));
}

UtteranceEnds::~UtteranceEnds()
{
    ckd_free_2d(frames_);
    fe_free(frontEnd_);
}

std::vector<size_t> UtteranceEnds::find(std::span<const int16_t> samples)
{
    std::vector<size_t> ends;
    // The same resets as the decoder's: a new stream, and a new utterance
    // after each end.
    fe_start_stream(frontEnd_);
    fe_start_utt(frontEnd_);
    bool inSpeech = false;
    for (size_t at = 0; at < samples.size(); at += grain_) {
        const size_t count = std::min(grain_, samples.size() - at);
        listen(samples.data() + at, count);
        if (fe_get_vad_state(frontEnd_)) {
            inSpeech = true;
        } else if (inSpeech) {
            int32 last = 0;
            fe_end_utt(frontEnd_, frames_[0], &last);
            fe_start_utt(frontEnd_);
            ends.push_back(at + count);
            inSpeech = false;
        }
    }
    int32 last = 0;
    fe_end_utt(frontEnd_, frames_[0], &last);
    return ends;
}

void UtteranceEnds::listen(const int16_t* data, size_t count)
{
    while (count > 0) {
        const size_t before = count;
        int32 frames = frameRoom;
        fe_process_frames(frontEnd_, &data, &count, frames_, &frames, nullptr);
        if (count == before && frames == 0)
            return; // nothing taken: the library refused the samples
    }
}

} // namespace vido::speech
