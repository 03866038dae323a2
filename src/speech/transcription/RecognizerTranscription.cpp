#include "speech/transcription/RecognizerTranscription.h"

#include "base/Cancelled.h"
#include "platform/speech/PocketSphinxRecognizer.h"
#include "speech/transcription/SpeechAudio.h"
#include "speech/types/TranscriptOrder.h"
#include "speech/types/TranscriptStitching.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

namespace vido {

namespace {

struct Window {
    double cursor = 0;
    double end = 0;
};

QList<Window> windowsOf(double start, double limit)
{
    QList<Window> windows;
    for (double cursor = start;;) {
        const double end = std::min(limit, cursor + RecognizerTranscription::windowLength);
        windows.append({cursor, end});
        if (!(end < limit))
            return windows;
        cursor = end - RecognizerTranscription::windowOverlap;
    }
}

using Outcome = std::variant<std::vector<speech::RecognizedWord>, std::exception_ptr>;

// Windows handed to a few threads in order; their outcomes are taken in
// window order by the requesting thread.
class WindowRecognition {
public:
    WindowRecognition(speech::SpeechRecognizer& recognizer, QString language, const std::vector<int16_t>& samples,
                      double start, QList<Window> windows, std::chrono::nanoseconds allowance,
                      const std::stop_token& stop)
        : recognizer_(recognizer)
        , language_(std::move(language))
        , samples_(samples)
        , start_(start)
        , windows_(std::move(windows))
        , allowance_(allowance)
        , forward_(stop, Halt{&halt_})
        , outcomes_(size_t(windows_.size()))
    {
    }

    ~WindowRecognition()
    {
        halt_.request_stop();
        threads_.clear(); // joins
    }

    void start(int decoders)
    {
        running_ = std::clamp<int>(decoders, 1, int(windows_.size()));
        for (int i = 0; i < running_; ++i)
            threads_.emplace_back([this] { work(); });
    }

    // The words of window `index`, once recognised; rethrows its failure.
    std::vector<speech::RecognizedWord> take(qsizetype index)
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return outcomes_[size_t(index)].has_value() || running_ == 0; });
        if (!outcomes_[size_t(index)])
            throw Cancelled();
        Outcome outcome = std::move(*outcomes_[size_t(index)]);
        lock.unlock();
        if (std::holds_alternative<std::exception_ptr>(outcome)) {
            halt_.request_stop();
            std::rethrow_exception(std::get<std::exception_ptr>(outcome));
        }
        return std::get<0>(std::move(outcome));
    }

private:
    struct Halt {
        std::stop_source* source;
        void operator()() const { source->request_stop(); }
    };

    std::span<const int16_t> samplesOf(const Window& window) const
    {
        const auto at = [&](double time) {
            return std::clamp<size_t>(size_t(std::max<int64_t>(std::llround((time - start_) * speech::SpeechRecognizer::sampleRate), 0)),
                                      0, samples_.size());
        };
        const size_t from = at(window.cursor);
        return std::span<const int16_t>(samples_).subspan(from, std::max(at(window.end), from) - from);
    }

    void work()
    {
        for (;;) {
            size_t index = 0;
            {
                const std::lock_guard lock(mutex_);
                if (failed_ || next_ >= outcomes_.size() || halt_.stop_requested()) {
                    --running_;
                    ready_.notify_all();
                    return;
                }
                index = next_++;
            }
            Outcome outcome;
            try {
                outcome = recognizer_.recognize(language_, samplesOf(windows_[qsizetype(index)]), halt_.get_token(),
                                                allowance_);
            } catch (...) {
                outcome = std::current_exception();
            }
            const std::lock_guard lock(mutex_);
            // Later windows are no longer needed; earlier ones still count.
            failed_ = failed_ || std::holds_alternative<std::exception_ptr>(outcome);
            outcomes_[index] = std::move(outcome);
            ready_.notify_all();
        }
    }

    speech::SpeechRecognizer& recognizer_;
    const QString language_;
    const std::vector<int16_t>& samples_;
    const double start_;
    const QList<Window> windows_;
    const std::chrono::nanoseconds allowance_;
    std::stop_source halt_;
    std::stop_callback<Halt> forward_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<Outcome>> outcomes_;
    size_t next_ = 0;
    bool failed_ = false;
    int running_ = 0;
    std::vector<std::jthread> threads_;
};

} // namespace

RecognizerTranscription::RecognizerTranscription()
    : RecognizerTranscription(Options{})
{
}

RecognizerTranscription::RecognizerTranscription(Options options)
    : options_(std::move(options))
{
    if (!options_.recognizer)
        options_.recognizer = std::make_shared<speech::PocketSphinxRecognizer>();
    if (!options_.prober)
        options_.prober = std::make_shared<media::FFmpegProber>();
}

QList<TranscriptWord> RecognizerTranscription::transcribe(const TranscriptionRequest& request, const TranscriptionConsent&,
                                                          const TranscriptionProgress& progress, std::stop_token stop)
{
    throwIfStopped(stop);
    if (!options_.recognizer->available(request.language))
        throw Failure(Failure::Kind::unavailable);
    const media::MediaInfo info = options_.prober->probe(request.file, stop);
    const std::optional<media::TrackInfo> track =
        request.track >= 0 ? info.track(media::TrackKind::audio, request.track) : std::nullopt;
    if (!track)
        throw Failure(Failure::Kind::audio);
    const double start = std::max(track->start, 0.0);
    const double limit = std::min(track->end(), request.duration);
    if (!(start < limit))
        return {};

    const QList<Window> windows = windowsOf(start, limit);
    const std::vector<int16_t> samples = readSpeechAudio(request.file, request.track, start, limit, stop);
    WindowRecognition recognition(*options_.recognizer, request.language, samples, start, windows,
                                  options_.windowAllowance, stop);
    recognition.start(options_.decoders);

    const double whole = limit > 0.01 ? limit : 0.01;
    QList<TranscriptWord> words;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const Window& window = windows[i];
        std::vector<speech::RecognizedWord> heard;
        try {
            heard = recognition.take(i);
        } catch (const speech::RecognitionTimedOut&) {
            throw Failure(Failure::Kind::timeout);
        }
        throwIfStopped(stop);
        QList<TranscriptWord> shifted;
        for (const speech::RecognizedWord& word : heard) {
            const double from = window.cursor + word.start;
            const double to = std::min(window.cursor + word.end, limit);
            if (from < to)
                shifted.append(TranscriptWord::recognized(word.text, {from, to}, word.confidence, request.track));
        }
        // The first window overlaps nothing.
        const double overlapEnd = i > 0 ? windows[i - 1].end : window.cursor;
        words = TranscriptStitching::stitch(words, shifted, window.cursor, overlapEnd);
        if (progress)
            progress(false, std::min(limit, window.cursor + windowLength) / whole);
    }
    sortByStart(words);
    return words;
}

} // namespace vido
