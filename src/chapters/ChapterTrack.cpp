#include "chapters/ChapterTrack.h"

#include "chapters/UnsupportedExport.h"
#include "platform/fs/FileSystemError.h"

#include <QSet>
#include <fcntl.h>

namespace vido::ChapterTrack {

namespace {

constexpr uint64_t largestMovieBox = 128 * 1024 * 1024;

template <class T> std::optional<T> bigEndianAt(const QByteArray& bytes, qsizetype offset)
{
    if (offset < 0 || offset + qsizetype(sizeof(T)) > bytes.size())
        return std::nullopt;
    T value = 0;
    for (qsizetype i = 0; i < qsizetype(sizeof(T)); ++i)
        value = static_cast<T>(value << 8 | static_cast<uint8_t>(bytes[offset + i]));
    return value;
}

template <class T> T required(std::optional<T> value)
{
    if (!value)
        throw UnsupportedExport();
    return *value;
}

// A pointer into `nodes`, const or not as the list is.
template <class List> auto firstChild(List& nodes, const char* kind) -> decltype(&nodes.front())
{
    for (auto& node : nodes)
        if (node.kind == kind)
            return &node;
    return nullptr;
}

void putWord(QByteArray& bytes, qsizetype offset, uint32_t value)
{
    bytes.replace(offset, 4, bigEndianWords({value}));
}

// The smallest alternate group no track uses, or 1 when all are taken.
uint16_t freeAlternateGroup(const QList<Node>& movie)
{
    QSet<uint16_t> used;
    for (const Node& node : movie) {
        if (node.kind != "trak")
            continue;
        const QList<Node> track = children(node.body);
        const Node* header = firstChild(track, "tkhd");
        if (!header)
            continue;
        if (const auto group = uint16At(header->body, byteAt(header->body, 0) == 1 ? 46 : 34))
            used.insert(*group);
    }
    for (uint32_t group = 1; group <= 0xFFFF; ++group)
        if (!used.contains(static_cast<uint16_t>(group)))
            return static_cast<uint16_t>(group);
    return 1;
}

// The movie's duration in milliseconds, rounded half away from zero.
uint64_t milliseconds(uint64_t duration, uint32_t timescale)
{
    const unsigned __int128 scaled = (static_cast<unsigned __int128>(duration) * 2000 + timescale) / (2 * uint64_t(timescale));
    if (scaled > UINT64_MAX)
        throw UnsupportedExport();
    return static_cast<uint64_t>(scaled);
}

// The appended data and the new movie box, built in memory before the file is touched.
struct Appendix {
    QByteArray media;
    QList<Node> movie;
};

Appendix buildAppendix(const QList<ResolvedChapter>& chapters, const QList<SubtitleTrack>& subtitles,
                       QList<Node> movie, uint64_t fileEnd, const std::optional<QString>& chapterLanguage)
{
    Node* movieHeader = firstChild(movie, "mvhd");
    if (!movieHeader)
        throw UnsupportedExport();
    Node* video = nullptr;
    for (Node& node : movie)
        if (isVideoTrack(node)) {
            video = &node;
            break;
        }
    if (!video)
        throw UnsupportedExport();

    const QByteArray& header = movieHeader->body;
    const bool longHeader = byteAt(header, 0) == 1;
    const std::optional<uint32_t> timescale = uint32At(header, longHeader ? 20 : 12);
    std::optional<uint64_t> duration;
    if (longHeader)
        duration = uint64At(header, 24);
    else if (const auto shortDuration = uint32At(header, 16))
        duration = *shortDuration;
    uint64_t largestID = 0;
    for (const Node& node : movie)
        if (node.kind == "trak")
            largestID = std::max<uint64_t>(largestID, trackID(node.body));
    const uint64_t added = uint64_t(subtitles.size()) + (chapters.isEmpty() ? 0 : 1);
    if (!timescale || *timescale == 0 || !duration || largestID > 0xFFFFFFFD || header.size() < 100
        || largestID + added >= 0xFFFFFFFF)
        throw UnsupportedExport();

    const auto firstID = static_cast<uint32_t>(largestID + 1);
    putWord(movieHeader->body, header.size() - 4, static_cast<uint32_t>(firstID + added));
    const uint64_t movieMilliseconds = milliseconds(*duration, *timescale);

    Appendix appendix;
    uint32_t nextID = firstID;
    if (!chapters.isEmpty()) {
        QList<Node> track = children(video->body);
        const QByteArray reference = box("chap", bigEndianWords({firstID}));
        if (Node* references = firstChild(track, "tref"))
            references->body += reference;
        else
            track.append({"tref", reference});
        video->body = serialize(track);

        QList<uint64_t> times;
        for (const ResolvedChapter& chapter : chapters)
            times.append(required(roundedUnits(chapter.start, 1000)));
        times.append(movieMilliseconds);
        for (qsizetype i = 1; i < times.size(); ++i)
            if (times[i] <= times[i - 1] || times[i] - times[i - 1] > 0xFFFFFFFFu)
                throw UnsupportedExport();

        QList<uint32_t> sizes;
        for (const ResolvedChapter& chapter : chapters) {
            const QByteArray sample = chapterSample(chapter);
            sizes.append(static_cast<uint32_t>(sample.size()));
            appendix.media += sample;
        }
        // `video` points into `movie`: done with it before the list grows.
        movie.append({"trak", textTrack(nextID++, *duration, movieMilliseconds, sampleDurations(times), sizes,
                                        fileEnd + 8, chapterLanguage, TrackRole::chapters())});
        const QByteArray list = chapterList(chapters);
        if (Node* userData = firstChild(movie, "udta"))
            userData->body += list;
        else
            movie.append({"udta", list});
    }

    if (!subtitles.isEmpty()) {
        const uint16_t group = freeAlternateGroup(movie);
        for (const SubtitleTrack& subtitle : subtitles) {
            QList<uint32_t> durations;
            QList<uint32_t> sizes;
            QByteArray data;
            for (const Sample& sample : subtitleSamples(subtitle.cues, movieMilliseconds)) {
                durations.append(sample.duration);
                sizes.append(static_cast<uint32_t>(sample.bytes.size()));
                data += sample.bytes;
            }
            movie.append({"trak", textTrack(nextID++, *duration, movieMilliseconds, durations, sizes,
                                            fileEnd + 8 + uint64_t(appendix.media.size()), subtitle.language,
                                            TrackRole::subtitles(group))});
            appendix.media += data;
        }
    }
    appendix.movie = std::move(movie);
    return appendix;
}

void addTracks(const QList<ResolvedChapter>& chapters, const QList<SubtitleTrack>& subtitles, const QString& path,
               const std::optional<QString>& chapterLanguage, FileSystem& fs, int fd)
{
    qint64 fileSize = 0;
    throwIfFailed(fs.size(fd, fileSize), "fstat", path);
    const auto end = static_cast<uint64_t>(fileSize);

    // Only the box headers are read on the way to the movie box.
    std::optional<Box> movieBox;
    for (uint64_t offset = 0; offset < end;) {
        QByteArray header;
        throwIfFailed(fs.readAt(fd, static_cast<qint64>(offset), 16, header), "pread", path);
        const auto found = readBox(header, offset, end);
        // A box that runs to the end of the file would swallow what is appended.
        if (!found || uint32At(header, 0) == 0)
            throw UnsupportedExport();
        if (found->kind == "moov")
            movieBox = found;
        offset += found->size;
    }
    if (!movieBox || movieBox->size > largestMovieBox)
        throw UnsupportedExport();
    const uint64_t payloadSize = movieBox->size - uint64_t(movieBox->headerSize);
    QByteArray payload;
    throwIfFailed(fs.readAt(fd, static_cast<qint64>(movieBox->offset) + movieBox->headerSize,
                            static_cast<qint64>(payloadSize), payload),
                  "pread", path);
    if (uint64_t(payload.size()) != payloadSize)
        throw UnsupportedExport();
    const QList<Node> movie = children(payload);
    payload = {}; // up to 128 MiB, now held by the nodes
    if (movie.isEmpty())
        throw UnsupportedExport();

    QByteArray appended;
    {
        const Appendix appendix = buildAppendix(chapters, subtitles, movie, end, chapterLanguage);
        appendBox(appended, "mdat", appendix.media);
        appendBox(appended, "moov", serialize(appendix.movie));
    }

    // The new boxes are on the disk before the old movie box is given up, so
    // the file always holds a movie box that players find; a failure takes
    // the file back to its old end.
    const char* call = "pwrite";
    int error = fs.writeAt(fd, fileSize, appended);
    if (!error) {
        call = "fsync";
        error = fs.fsync(fd);
    }
    if (!error) {
        call = "pwrite";
        error = fs.writeAt(fd, static_cast<qint64>(movieBox->offset) + 4, QByteArrayLiteral("free"));
    }
    if (error) {
        fs.truncate(fd, fileSize);
        throw FileSystemError(error, QString::fromLatin1(call), path);
    }
}

} // namespace

std::optional<Box> readBox(const QByteArray& header, uint64_t offset, uint64_t fileSize)
{
    if (header.size() < 8 || offset > fileSize)
        return std::nullopt;
    Box found;
    found.offset = offset;
    found.kind = header.mid(4, 4);
    const uint32_t field = *uint32At(header, 0);
    uint64_t minimum = 8;
    if (field == 1) {
        found.size = uint64At(header, 8).value_or(0);
        found.headerSize = 16;
        minimum = 16;
    } else if (field == 0)
        found.size = fileSize - offset;
    else
        found.size = field;
    if (found.size < minimum || found.size > fileSize - offset)
        return std::nullopt;
    return found;
}

QList<Node> children(const QByteArray& payload)
{
    QList<Node> nodes;
    const auto length = uint64_t(payload.size());
    for (uint64_t at = 0; at < length;) {
        const QByteArray header = payload.mid(static_cast<qsizetype>(at), 16);
        if (header.size() < 8)
            throw UnsupportedExport();
        const uint32_t field = *uint32At(header, 0);
        uint64_t size = field;
        int headerSize = 8;
        if (field == 1) {
            size = required(uint64At(header, 8));
            headerSize = 16;
        } else if (field == 0)
            size = length - at;
        if (size < uint64_t(headerSize) || size > length - at)
            throw UnsupportedExport();
        nodes.append({header.mid(4, 4), payload.mid(static_cast<qsizetype>(at) + headerSize,
                                                    static_cast<qsizetype>(size) - headerSize)});
        at += size;
    }
    return nodes;
}

bool isVideoTrack(const Node& node)
{
    if (node.kind != "trak")
        return false;
    const QList<Node> track = children(node.body);
    const Node* media = firstChild(track, "mdia");
    if (!media)
        return false;
    const QList<Node> parts = children(media->body);
    const Node* handler = firstChild(parts, "hdlr");
    return handler && handlerType(handler->body) == "vide";
}

std::optional<QByteArray> handlerType(const QByteArray& handlerPayload)
{
    if (handlerPayload.size() < 12)
        return std::nullopt;
    return handlerPayload.mid(8, 4);
}

uint32_t trackID(const QByteArray& trackPayload)
{
    const QList<Node> track = children(trackPayload);
    const Node* header = firstChild(track, "tkhd");
    if (!header)
        throw UnsupportedExport();
    return required(uint32At(header->body, byteAt(header->body, 0) == 1 ? 20 : 12));
}

std::optional<uint8_t> byteAt(const QByteArray& bytes, qsizetype offset) { return bigEndianAt<uint8_t>(bytes, offset); }
std::optional<uint16_t> uint16At(const QByteArray& bytes, qsizetype offset) { return bigEndianAt<uint16_t>(bytes, offset); }
std::optional<uint32_t> uint32At(const QByteArray& bytes, qsizetype offset) { return bigEndianAt<uint32_t>(bytes, offset); }
std::optional<uint64_t> uint64At(const QByteArray& bytes, qsizetype offset) { return bigEndianAt<uint64_t>(bytes, offset); }

void write(const QList<ResolvedChapter>& chapters, const QList<SubtitleTrack>& subtitles, const QString& path,
           const std::optional<QString>& chapterLanguage, FileSystem& fs)
{
    int fd = -1;
    throwIfFailed(fs.open(path, O_RDWR, fd), "open", path);
    try {
        addTracks(chapters, subtitles, path, chapterLanguage, fs, fd);
    } catch (...) {
        fs.close(fd);
        throw;
    }
    fs.close(fd); // the bytes are synced; a failed close changes nothing
}

} // namespace vido::ChapterTrack
