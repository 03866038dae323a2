// Half of bench/transcription.sh, which times it beside the recogniser's own
// command line on the same audio:
//   bench_transcription transcribe <movie> <track> <seconds> <words out>
//     the editor's transcription of one track, one "start end word" line a word;
//   bench_transcription score <reference text> <our words> <their words>
//     word error rates against the text, the share of their words we find and
//     the pairs of words overlapping in time, at the window seams and elsewhere;
//   bench_transcription cancel <movie> <track> <seconds>
//     how long a stop asked after the first window takes, in milliseconds.
#include "speech/transcription/EditorSpeech.h"
#include "speech/transcription/RecognizerTranscription.h"
#include "speech/types/TranscriptStitching.h"

#include "base/Cancelled.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace vido;

struct Heard {
    double start = 0;
    double end = 0;
    QString text;
};

int transcribe(const QString& movie, int track, double seconds, const QString& out)
{
    const std::unique_ptr<TranscriptionEngine> engine = EditorSpeech::engine();
    QList<TranscriptWord> words;
    try {
        words = EditorSpeech::transcribe(
            *engine, {.file = movie, .track = track, .language = QStringLiteral("en-US"), .duration = seconds},
            [](const QString&) { return false; }, {}, {});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream stream(&file);
    for (const TranscriptWord& word : words)
        stream << word.span.start << ' ' << word.span.end << ' ' << word.originalText << '\n';
    return 0;
}

QStringList normalized(const QStringList& words)
{
    QStringList kept;
    for (const QString& word : words)
        if (const QString n = TranscriptStitching::normalizedWord(word); !n.isEmpty())
            kept.append(n);
    return kept;
}

QList<Heard> readHeard(const QString& path)
{
    QList<Heard> heard;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return heard;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QStringList fields = stream.readLine().split(u' ', Qt::SkipEmptyParts);
        if (fields.size() == 3)
            heard.append({fields[0].toDouble(), fields[1].toDouble(), TranscriptStitching::normalizedWord(fields[2])});
    }
    return heard;
}

// Substitutions, insertions and deletions over the reference's length.
double errorRate(const QStringList& reference, const QList<Heard>& heard)
{
    std::vector<int> row(size_t(heard.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= reference.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= heard.size(); ++j) {
            const int above = row[size_t(j)];
            const int same = reference[i - 1] == heard[j - 1].text ? 0 : 1;
            row[size_t(j)] = std::min({above + 1, row[size_t(j) - 1] + 1, diagonal + same});
            diagonal = above;
        }
    }
    return reference.isEmpty() ? 0 : double(row.back()) / double(reference.size());
}

// Their words for which we have the same word starting within 0.1 s.
double sharedShare(const QList<Heard>& ours, const QList<Heard>& theirs)
{
    int found = 0;
    for (const Heard& word : theirs) {
        const bool near = std::any_of(ours.begin(), ours.end(), [&](const Heard& o) {
            return o.text == word.text && std::abs(o.start - word.start) <= 0.1;
        });
        found += near ? 1 : 0;
    }
    return theirs.isEmpty() ? 0 : double(found) / double(theirs.size());
}

struct Overlaps {
    int atSeams = 0;
    int elsewhere = 0;
};

// Pairs of words sharing more than a frame of time; at a seam when either
// word reaches into a stretch two recognition windows both heard.
Overlaps overlaps(QList<Heard> words)
{
    constexpr double frame = 0.01;
    constexpr double step = RecognizerTranscription::windowLength - RecognizerTranscription::windowOverlap;
    const auto atSeam = [&](const Heard& word) {
        const double seam = std::max(1.0, std::floor(word.end / step)) * step;
        return word.end > seam && word.start < seam + RecognizerTranscription::windowOverlap;
    };
    std::stable_sort(words.begin(), words.end(), [](const Heard& a, const Heard& b) { return a.start < b.start; });
    Overlaps counted;
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size() && words[j].start < words[i].end - frame; ++j) {
            if (std::min(words[i].end, words[j].end) - words[j].start <= frame)
                continue;
            (atSeam(words[i]) || atSeam(words[j]) ? counted.atSeams : counted.elsewhere) += 1;
        }
    return counted;
}

int score(const QString& textPath, const QString& oursPath, const QString& theirsPath)
{
    QFile text(textPath);
    if (!text.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    const QStringList reference =
        normalized(QString::fromUtf8(text.readAll()).split(QRegularExpression(QStringLiteral("\\s+"))));
    const QList<Heard> ours = readHeard(oursPath);
    const QList<Heard> theirs = readHeard(theirsPath);
    std::printf("words: reference %lld, ours %lld, command line %lld\n", qlonglong(reference.size()),
                qlonglong(ours.size()), qlonglong(theirs.size()));
    std::printf("word error rate: ours %.3f, command line %.3f\n", errorRate(reference, ours),
                errorRate(reference, theirs));
    std::printf("command line's words we find within 0.1 s: %.3f\n", sharedShare(ours, theirs));
    const Overlaps ourOverlaps = overlaps(ours);
    const Overlaps theirOverlaps = overlaps(theirs);
    std::printf("overlapping word pairs at the seams: ours %d, command line %d\n", ourOverlaps.atSeams,
                theirOverlaps.atSeams);
    std::printf("overlapping word pairs elsewhere: ours %d, command line %d\n", ourOverlaps.elsewhere,
                theirOverlaps.elsewhere);
    return 0;
}

int cancel(const QString& movie, int track, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const std::unique_ptr<TranscriptionEngine> engine = EditorSpeech::engine();
    std::stop_source stop;
    std::atomic<bool> firstWindow = false;
    std::atomic<bool> cancelled = false;
    std::atomic<bool> ended = false;
    std::thread running([&] {
        try {
            EditorSpeech::transcribe(
                *engine, {.file = movie, .track = track, .language = QStringLiteral("en-US"), .duration = seconds},
                [](const QString&) { return false; },
                [&](bool downloading, double fraction) {
                    if (!downloading && fraction > 0)
                        firstWindow = true;
                },
                stop.get_token());
        } catch (const Cancelled&) {
            cancelled = true;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
        ended = true;
    });
    while (!firstWindow && !ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const Clock::time_point asked = Clock::now();
    stop.request_stop();
    running.join();
    const double took = std::chrono::duration<double>(Clock::now() - asked).count();
    if (!cancelled) {
        std::fprintf(stderr, "Die Transkription wurde nicht abgebrochen.\n");
        return 1;
    }
    std::printf("%.0f\n", took * 1000);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("transcribe"))
        return transcribe(args[2], args[3].toInt(), args[4].toDouble(), args[5]);
    if (args.size() == 5 && args[1] == QLatin1String("score"))
        return score(args[2], args[3], args[4]);
    if (args.size() == 5 && args[1] == QLatin1String("cancel"))
        return cancel(args[2], args[3].toInt(), args[4].toDouble());
    std::fprintf(stderr, "bench_transcription transcribe <movie> <track> <seconds> <words out>\n"
                         "bench_transcription score <reference text> <our words> <their words>\n"
                         "bench_transcription cancel <movie> <track> <seconds>\n");
    return 2;
}
