#include "chapters/ChapterGenerator.h"

#include "base/Cancelled.h"
#include "base/Graphemes.h"
#include "base/PoolThreads.h"
#include "chapters/ChapterModel.h"
#include "chapters/ChapterTimeline.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <latch>
#include <memory>
#include <mutex>

namespace vido::ChapterGenerator {

namespace {

constexpr qsizetype lineWords = 12;
constexpr qsizetype chunkBytes = 2800;
constexpr qsizetype chunkWords = 300;
constexpr qsizetype batchSize = 3;
constexpr qsizetype summariesBytes = 4000;
constexpr qsizetype mergeGroup = 6;
constexpr qsizetype candidatesPerSummary = 4;

struct Chunk {
    qsizetype begin = 0;
    qsizetype end = 0;
    QString transcript;
};

struct Summary {
    QString prompt;
    QSet<qint64> anchors;
};

QString seconds(const ChapterTimeline& timeline, qint64 index)
{
    return QString::number(static_cast<qint64>(std::trunc(timeline.words[index].output)));
}

QList<QString> numberedLines(const ChapterTimeline& timeline)
{
    QList<QString> lines;
    for (qsizetype first = 0; first < timeline.words.size(); first += lineWords) {
        QStringList texts;
        for (qsizetype i = first; i < std::min(first + lineWords, timeline.words.size()); ++i)
            texts.append(firstGraphemes(timeline.words[i].text, 100));
        lines.append(QString::number(first) + QLatin1Char(' ') + seconds(timeline, first) + QStringLiteral("s ")
                     + texts.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    }
    return lines;
}

QList<Chunk> chunks(const QList<QString>& lines, qsizetype wordCount)
{
    QList<Chunk> result;
    Chunk current;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype first = i * lineWords;
        const qsizetype lineBytes = lines[i].toUtf8().size();
        if (!current.transcript.isEmpty() && (bytes + lineBytes > chunkBytes || first - current.begin >= chunkWords)) {
            current.end = first;
            result.append(current);
            current = Chunk{first, 0, {}};
            bytes = 0;
        }
        current.transcript += lines[i];
        bytes += lineBytes;
    }
    current.end = wordCount;
    result.append(current);
    return result;
}

// The candidates `accept` lets through, in the model's order, at most four.
template <class Accept> QList<ChapterCandidate> kept(const QList<ChapterCandidate>& candidates, Accept accept)
{
    QList<ChapterCandidate> result;
    for (const ChapterCandidate& candidate : candidates) {
        if (result.size() == candidatesPerSummary)
            break;
        if (accept(candidate.word))
            result.append(candidate);
    }
    return result;
}

QString items(const ChapterTimeline& timeline, const QList<ChapterCandidate>& candidates, qsizetype titleLimit)
{
    QStringList result;
    for (const ChapterCandidate& c : candidates)
        result.append(QString::number(c.word) + QStringLiteral(" (") + seconds(timeline, c.word) + QStringLiteral("s) ")
                      + clean(c.title, titleLimit));
    return QStringLiteral(" [") + result.join(QStringLiteral(" | ")) + QLatin1Char(']');
}

Summary chunkSummary(const ChapterTimeline& timeline, const Chunk& chunk, const ChapterSection& section)
{
    const QList<ChapterCandidate> candidates = kept(section.markers, [&](qint64 word) {
        return word >= chunk.begin && word < chunk.end && word % lineWords == 0;
    });
    Summary summary;
    summary.prompt = QString::number(chunk.begin) + QStringLiteral(" (") + seconds(timeline, chunk.begin)
        + QChar(0x2013) + seconds(timeline, chunk.end - 1) + QStringLiteral("s): ") + clean(section.summary, 180)
        + items(timeline, candidates, 65);
    summary.anchors.insert(chunk.begin);
    for (const ChapterCandidate& c : candidates)
        summary.anchors.insert(c.word);
    return summary;
}

Summary mergedSummary(const ChapterTimeline& timeline, const QSet<qint64>& anchors, const ChapterSection& section)
{
    const QList<ChapterCandidate> candidates = kept(section.markers, [&](qint64 word) { return anchors.contains(word); });
    const qint64 first = anchors.isEmpty() ? 0 : *std::min_element(anchors.begin(), anchors.end());
    Summary summary;
    summary.prompt = QString::number(first) + QStringLiteral(" (") + seconds(timeline, first) + QStringLiteral("s): ")
        + clean(section.summary, 140) + items(timeline, candidates, 55);
    summary.anchors.insert(first);
    for (const ChapterCandidate& c : candidates)
        summary.anchors.insert(c.word);
    return summary;
}

// The threads of a batch's calls. Not the shared pools: those may hold just
// one free worker on two cores, and the generation already takes one.
QThreadPool& callPool()
{
    static QThreadPool& pool = makeThreadPool(int(batchSize));
    return pool;
}

// One call per chunk, all at once on the call pool. The first failure stops
// the others and is thrown as it came.
QList<ChapterSection> summarizeBatch(const QList<Chunk>& batch, const QString& language, const ChapterModel& model,
                                     const std::stop_token& stop)
{
    std::stop_source batchStop;
    std::stop_callback forward(stop, [&] { batchStop.request_stop(); });
    QList<ChapterSection> sections(batch.size());
    std::exception_ptr failure;
    std::mutex failureLock;
    // Shared: the last call may still be inside count_down() once it woke us.
    const auto done = std::make_shared<std::latch>(batch.size());
    for (qsizetype i = 0; i < batch.size(); ++i) {
        callPool().start([&, i, done] {
            try {
                sections[i] = model.summarize(batch[i].transcript, language, batchStop.get_token());
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                batchStop.request_stop();
            }
            done->count_down();
        });
    }
    done->wait();
    if (failure)
        std::rethrow_exception(failure);
    return sections;
}

QString joined(const QList<Summary>& summaries)
{
    QStringList lines;
    for (const Summary& s : summaries)
        lines.append(s.prompt);
    return lines.join(QLatin1Char('\n'));
}

QList<Summary> merged(const ChapterTimeline& timeline, const QList<Summary>& summaries, const QString& language,
                      const ChapterModel& model, const std::stop_token& stop)
{
    QList<Summary> result;
    for (qsizetype from = 0; from < summaries.size(); from += mergeGroup) {
        throwIfStopped(stop);
        const QList<Summary> group = summaries.mid(from, mergeGroup);
        QSet<qint64> anchors;
        for (const Summary& s : group)
            anchors.unite(s.anchors);
        result.append(mergedSummary(timeline, anchors, model.summarize(joined(group), language, stop)));
    }
    return result;
}

std::optional<ChapterDocument> checked(const ChapterTimeline& timeline, const QSet<qint64>& allowed, ChapterDraft draft)
{
    std::stable_sort(draft.markers.begin(), draft.markers.end(),
                     [](const ChapterCandidate& a, const ChapterCandidate& b) { return a.word < b.word; });
    QSet<qint64> usedIndices;
    QSet<QString> usedTitles;
    QList<ChapterMarker> markers;
    for (const ChapterCandidate& candidate : std::as_const(draft.markers)) {
        const QString title = clean(candidate.title, 100);
        if (!allowed.contains(candidate.word) || title.isEmpty() || usedIndices.contains(candidate.word))
            continue;
        const QString lower = title.toLower();
        if (usedTitles.contains(lower))
            continue;
        usedTitles.insert(lower);
        usedIndices.insert(candidate.word);
        ChapterMarker marker;
        marker.wordID = timeline.words[candidate.word].id;
        marker.title = title;
        markers.append(marker);
    }
    const QList<ResolvedChapter> chapters = timeline.resolve(markers);
    const QStringList titles = cleanList(draft.titles, 100);
    const QStringList tags = cleanList(draft.tags, 60);
    ChapterDocument document;
    document.shortDescription = clean(draft.shortDescription, 250);
    document.longDescription = clean(draft.longDescription, 2000);
    if (chapters.size() < 3 || titles.size() < 3 || tags.size() < 5 || document.shortDescription.isEmpty()
        || document.longDescription.isEmpty())
        return std::nullopt;
    for (const ResolvedChapter& chapter : chapters)
        document.markers.append(chapter.marker);
    document.titles = titles.mid(0, 3);
    document.tags = tags.mid(0, 10);
    return document;
}

QString failureText(Failure::Kind kind)
{
    if (kind == Failure::Kind::insufficientTranscript)
        return QStringLiteral("Für drei Kapitel braucht der Export mindestens 30 Sekunden und passende "
                              "Transkript-Wörter mit jeweils mindestens 10 Sekunden Abstand.");
    return QStringLiteral(
        "Das Modell hat keine gültige Kapitelliste oder unvollständige Vorschläge geliefert. Versuche es erneut.");
}

} // namespace

Failure::Failure(Kind kind)
    : Error(failureText(kind))
    , kind_(kind)
{
}

QString clean(const QString& text, qsizetype limit)
{
    return graphemesWithinUtf8(firstGraphemes(text.simplified(), limit), 4 * limit);
}

QStringList cleanList(const QStringList& texts, qsizetype limit)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& text : texts) {
        const QString cleaned = clean(text, limit);
        if (cleaned.isEmpty() || seen.contains(cleaned.toLower()))
            continue;
        seen.insert(cleaned.toLower());
        result.append(cleaned);
    }
    return result;
}

ChapterDocument generate(const ChapterTimeline& timeline, const QString& language, const ChapterModel& model,
                         std::stop_token stop)
{
    if (!(timeline.duration >= 30.0) || timeline.words.size() < 3)
        throw Failure(Failure::Kind::insufficientTranscript);

    const QList<Chunk> all = chunks(numberedLines(timeline), timeline.words.size());
    QList<Summary> summaries;
    for (qsizetype from = 0; from < all.size(); from += batchSize) {
        throwIfStopped(stop);
        const QList<Chunk> batch = all.mid(from, batchSize);
        const QList<ChapterSection> sections = summarizeBatch(batch, language, model, stop);
        for (qsizetype i = 0; i < batch.size(); ++i)
            summaries.append(chunkSummary(timeline, batch[i], sections[i]));
    }
    while (summaries.size() > 1 && joined(summaries).toUtf8().size() > summariesBytes)
        summaries = merged(timeline, summaries, language, model, stop);

    QSet<qint64> allowed;
    for (const Summary& s : std::as_const(summaries))
        allowed.unite(s.anchors);
    const QString text = joined(summaries);
    for (const bool retry : {false, true}) {
        throwIfStopped(stop);
        if (auto document = checked(timeline, allowed, model.compose(text, language, retry, stop)))
            return *document;
    }
    throw Failure(Failure::Kind::invalidResult);
}

} // namespace vido::ChapterGenerator
