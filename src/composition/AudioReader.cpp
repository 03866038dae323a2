#include "composition/AudioReader.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr int rate = media::AudioDecoder::sampleRate;

int64_t samplesOf(MediaTime t)
{
    return std::llround(t.seconds() * rate);
}

} // namespace

// One audio edit: output samples [begin, end) of a track, read from
// `decoder` at source sample `sourceBegin`. A stretched edit is played from
// its start through the stretcher; `produced` holds its output from `head`.
struct AudioReader::Edit {
    int trackId = 0;
    int64_t begin = 0;
    int64_t end = 0;
    int64_t sourceBegin = 0;
    int64_t sourceEnd = 0;
    double rate = 1;
    std::shared_ptr<media::AudioDecoder> decoder;
    std::unique_ptr<media::TempoStretcher> stretcher;
    int64_t sourceRead = 0;
    int64_t head = 0;
    std::vector<float> produced;
};

AudioReader::AudioReader(const EditorVideo::RenderPlan& plan, Options options, std::stop_token stop)
    : range_(plan.range)
    , options_(std::move(options))
{
    const Composition timeline = plan.asset.asComposition();
    QMap<std::pair<QString, int>, std::shared_ptr<media::AudioDecoder>> decoders;
    for (const CompositionTrack* track : timeline.tracks(media::TrackKind::audio)) {
        for (const CompositionEdit& edit : track->edits) {
            auto& decoder = decoders[{edit.file, edit.track}];
            if (!decoder)
                decoder = media::openAudioDecoder(edit.file, edit.track, stop);
            auto piece = std::make_unique<Edit>();
            piece->trackId = track->id;
            piece->begin = samplesOf(edit.outputStart);
            piece->end = samplesOf(edit.outputEnd());
            piece->sourceBegin = samplesOf(edit.source.start);
            piece->sourceEnd = samplesOf(edit.source.end());
            piece->rate = edit.rate();
            piece->decoder = decoder;
            edits_.push_back(std::move(piece));
        }
    }
}

AudioReader::~AudioReader() = default;

int64_t AudioReader::sampleCount() const
{
    return samplesOf(range_.duration);
}

void AudioReader::readEdit(Edit& edit, int64_t from, int64_t count, float* into)
{
    if (std::abs(edit.rate - 1) < 1e-9) {
        const std::vector<float> samples = edit.decoder->read(edit.sourceBegin + (from - edit.begin), count);
        std::copy(samples.begin(), samples.end(), into);
        return;
    }
    const int64_t wanted = from - edit.begin; // in the edit's output
    if (!edit.stretcher || wanted < edit.head) {
        // Restart the stretch at the edit's start.
        edit.stretcher = std::make_unique<media::TempoStretcher>(
            edit.rate, options_.realTime ? media::TempoStretcher::Quality::realTime : media::TempoStretcher::Quality::best);
        edit.sourceRead = 0;
        edit.head = 0;
        edit.produced.clear();
    }
    const int64_t sourceLength = edit.sourceEnd - edit.sourceBegin;
    constexpr int64_t chunk = 4096;
    while (edit.head + int64_t(edit.produced.size() / 2) < wanted + count && edit.sourceRead <= sourceLength) {
        if (edit.sourceRead == sourceLength) {
            edit.stretcher->finish();
            edit.sourceRead = sourceLength + 1;
        } else {
            const int64_t n = std::min(chunk, sourceLength - edit.sourceRead);
            const std::vector<float> samples = edit.decoder->read(edit.sourceBegin + edit.sourceRead, n);
            edit.stretcher->push(samples.data(), n);
            edit.sourceRead += n;
        }
        edit.stretcher->pull(edit.produced);
    }
    // Drop what lies before the request; what is missing stays silent.
    const int64_t drop = std::min<int64_t>(wanted - edit.head, int64_t(edit.produced.size() / 2));
    edit.produced.erase(edit.produced.begin(), edit.produced.begin() + drop * 2);
    edit.head += drop;
    const int64_t available = std::min<int64_t>(count, int64_t(edit.produced.size() / 2));
    std::copy_n(edit.produced.begin(), available * 2, into);
}

std::vector<float> AudioReader::read(int64_t start, int64_t count)
{
    std::vector<float> mix(size_t(std::max<int64_t>(count, 0)) * 2, 0.0f);
    if (count <= 0)
        return mix;
    const AudioMixProcessor* processor = options_.mix.get();
    const int64_t first = samplesOf(range_.start) + start;
    std::vector<float> track;
    for (const auto& edit : edits_) {
        const int64_t from = std::max(first, edit->begin);
        const int64_t to = std::min(first + count, edit->end);
        if (to <= from)
            continue;
        track.assign(size_t(to - from) * 2, 0.0f);
        readEdit(*edit, from, to - from, track.data());
        if (processor)
            processor->process(edit->trackId, from, track.data(), to - from);
        float* out = &mix[size_t(from - first) * 2];
        for (size_t i = 0; i < track.size(); ++i)
            out[i] += track[i];
    }
    return mix;
}

} // namespace vido
