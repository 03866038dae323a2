#include "voiceover/VoiceoverAudioSink.h"

#include "voiceover/types/VoiceoverFailure.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace vido {

namespace {

struct Token {
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
};

QList<Token> tokens(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("\\S+"), QRegularExpression::UseUnicodePropertiesOption);
    QList<Token> result;
    for (auto it = words.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result.append({match.capturedStart(), match.capturedLength()});
    }
    return result;
}

bool hasLetterOrDigit(QStringView token)
{
    for (const char32_t c : token.toUcs4()) {
        if (QChar::isLetterOrNumber(c))
            return true;
    }
    return false;
}

} // namespace

VoiceoverAudioSink::VoiceoverAudioSink(QString text, QString url)
    : text_(std::move(text))
    , url_(std::move(url))
{
}

void VoiceoverAudioSink::setCompletion(Completion completion)
{
    std::lock_guard guard(lock_);
    completion_ = std::move(completion);
}

void VoiceoverAudioSink::complete(Outcome outcome)
{
    // Emptied before it runs: whatever comes later finds nobody waiting.
    Completion completion = std::move(completion_);
    completion_ = nullptr;
    file_.reset();
    completion(std::move(outcome));
}

void VoiceoverAudioSink::receive(const tts::AudioBuffer& buffer)
{
    std::lock_guard guard(lock_);
    if (!completion_)
        return;
    const int64_t frames = buffer.frameLength();
    if (frames > 0) {
        try {
            if (!file_) {
                sampleRate_ = buffer.sampleRate;
                sampleBytes_ = buffer.bytesPerFrame;
                file_ = std::make_unique<CafWriter>(url_, buffer.channels, buffer.sampleRate, CafWriter::Sample::int16);
            }
            file_->writeInterleaved(buffer.samples.constData(), int(frames));
            frames_ += frames;
        } catch (...) {
            complete({.result = std::nullopt, .failure = std::current_exception()});
        }
        return;
    }
    Outcome outcome;
    try {
        if (file_)
            file_->close();
        outcome.result = makeResult();
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    complete(std::move(outcome));
}

void VoiceoverAudioSink::addMarkers(const QList<tts::WordMarker>& markers)
{
    std::lock_guard guard(lock_);
    if (!completion_)
        return;
    for (const tts::WordMarker& marker : markers)
        marks_.append({marker.location, marker.length, marker.byteOffset});
}

void VoiceoverAudioSink::addSpokenRange(qsizetype location, qsizetype length)
{
    std::lock_guard guard(lock_);
    spokenRanges_.insert({location, length});
}

bool VoiceoverAudioSink::fail(std::exception_ptr failure)
{
    std::lock_guard guard(lock_);
    if (!completion_)
        return false;
    complete({.result = std::nullopt, .failure = std::move(failure)});
    return true;
}

VoiceoverAudioSink::Result VoiceoverAudioSink::makeResult() const
{
    if (frames_ < 1 || !(sampleRate_ > 0))
        throw VoiceoverFailure(VoiceoverFailure::Kind::noAudio);
    const double duration = double(frames_) / sampleRate_;
    const QList<Token> list = tokens(text_);

    std::map<qsizetype, double> times;
    for (const Mark& mark : marks_) {
        if (mark.location < 0 || mark.location >= text_.size())
            continue;
        // A spoken range of the delegate stands in for a marker cut short.
        qsizetype length = mark.length;
        for (const auto& [location, spoken] : spokenRanges_) {
            if (location == mark.location && spoken >= length)
                length = spoken;
        }
        const auto token = std::upper_bound(list.begin(), list.end(), mark.location,
                                            [](qsizetype at, const Token& t) { return at < t.end(); });
        if (token == list.end())
            continue;
        const qsizetype overlap = std::min(token->end(), mark.location + length) - std::max(token->location, mark.location);
        if (overlap < 1)
            continue;
        const int64_t frame = mark.offset / (sampleBytes_ < 2 ? 1 : sampleBytes_);
        const double time = std::min(double(frame) / sampleRate_, duration);
        const auto index = qsizetype(token - list.begin());
        const auto stored = times.find(index);
        times[index] = std::min(time, stored == times.end() ? duration : stored->second);
    }

    // Tokens without a letter or digit (a dash, a bullet, an emoji) are often
    // not spoken at all: they sit halfway between their neighbours.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (times.contains(i) || hasLetterOrDigit(QStringView(text_).mid(list[i].location, list[i].length)))
            continue;
        const auto previous = times.find(i - 1);
        const auto next = times.upper_bound(i);
        const double from = previous == times.end() ? 0 : previous->second;
        const double to = next == times.end() ? duration : next->second;
        times[i] = (from + to) / 2;
    }

    QList<TranscriptWord> words;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto stored = times.find(i);
        if (stored == times.end())
            continue;
        const double s = stored->second;
        const auto following = times.find(i + 1);
        const double e = following == times.end() ? duration : following->second;
        if (!(s < e))
            continue;
        if (!(words.isEmpty() ? s >= 0 : s >= words.last().span.start))
            continue;
        words.append(TranscriptWord::recognized(text_.mid(list[i].location, list[i].length), {s, e}));
    }
    if (words.size() != list.size())
        words.clear();
    return {duration, words};
}

} // namespace vido
