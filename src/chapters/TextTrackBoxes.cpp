#include "chapters/TextTrackBoxes.h"

#include "chapters/ChapterGenerator.h"
#include "base/Graphemes.h"
#include "chapters/UnsupportedExport.h"

#include <QLocale>
#include <cmath>

namespace vido::ChapterTrack {

namespace {

void put8(QByteArray& out, uint8_t value) { out.append(static_cast<char>(value)); }
void put16(QByteArray& out, uint16_t value)
{
    put8(out, static_cast<uint8_t>(value >> 8));
    put8(out, static_cast<uint8_t>(value));
}
void put32(QByteArray& out, uint32_t value)
{
    put16(out, static_cast<uint16_t>(value >> 16));
    put16(out, static_cast<uint16_t>(value));
}
void put64(QByteArray& out, uint64_t value)
{
    put32(out, static_cast<uint32_t>(value >> 32));
    put32(out, static_cast<uint32_t>(value));
}

const QList<uint32_t> unityMatrix{0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000};

QByteArray trackHeader(uint32_t trackID, uint64_t movieDuration, TrackRole role)
{
    QByteArray p;
    put8(p, 1);
    put8(p, 0);
    put16(p, role.chapter ? 0x0002 : 0x0003); // chapters: in the movie but not enabled
    put64(p, 0);
    put64(p, 0);
    put32(p, trackID);
    put32(p, 0);
    put64(p, movieDuration);
    put64(p, 0);
    put16(p, role.chapter ? 0 : 0xFFFF);
    put16(p, role.alternateGroup);
    put16(p, 0);
    put16(p, 0);
    p += bigEndianWords(unityMatrix);
    put32(p, role.chapter ? 0 : 0x02800000);
    put32(p, role.chapter ? 0 : 0x00500000);
    return p;
}

QByteArray mediaHeader(uint64_t mediaDuration, const std::optional<QString>& language)
{
    QByteArray p;
    put32(p, 0x01000000);
    put64(p, 0);
    put64(p, 0);
    put32(p, 1000);
    put64(p, mediaDuration);
    put16(p, languageCode(language));
    put16(p, 0);
    return p;
}

QByteArray handler(TrackRole role)
{
    QByteArray p;
    put32(p, 0);
    put32(p, 0);
    p += role.chapter ? "text" : "sbtl";
    p += QByteArray(12, '\0');
    p += role.chapter ? QByteArrayLiteral("Kapitel") : QByteArrayLiteral("Untertitel");
    put8(p, 0);
    return p;
}

QByteArray sampleEntry(TrackRole role)
{
    QByteArray p(6, '\0');
    put16(p, 1);
    put32(p, role.chapter ? 1 : 0);
    put8(p, role.chapter ? 0 : 1);
    put8(p, role.chapter ? 0 : 0xFF);
    put32(p, 0);
    p += QByteArray(8, '\0');
    put16(p, 0);
    put16(p, 0);
    put16(p, 1);
    put8(p, 0);
    put8(p, role.chapter ? 0 : 22);
    put32(p, role.chapter ? 0 : 0xFFFFFFFF);
    const QByteArray font = role.chapter ? QByteArray() : QByteArrayLiteral("Helvetica");
    QByteArray fonts;
    put16(fonts, 1);
    put16(fonts, 1);
    put8(fonts, static_cast<uint8_t>(font.size()));
    p += box("ftab", fonts + font);
    return p;
}

QByteArray sampleTable(const QList<uint32_t>& durations, const QList<uint32_t>& sizes, uint64_t chunkOffset,
                       TrackRole role)
{
    const auto count = static_cast<uint32_t>(durations.size());
    QByteArray stsd;
    put32(stsd, 0);
    put32(stsd, 1);
    stsd += box(role.chapter ? "text" : "tx3g", sampleEntry(role));
    QByteArray stts;
    put32(stts, 0);
    put32(stts, count);
    for (const uint32_t duration : durations) {
        put32(stts, 1);
        put32(stts, duration);
    }
    const QByteArray stsc = bigEndianWords({0, 1, 1, count, 1});
    QByteArray stsz = bigEndianWords({0, 0, static_cast<uint32_t>(sizes.size())}) + bigEndianWords(sizes);
    QByteArray co64 = bigEndianWords({0, 1});
    put64(co64, chunkOffset);
    return serialize({{"stsd", stsd}, {"stts", stts}, {"stsc", stsc}, {"stsz", stsz}, {"co64", co64}});
}

QByteArray textSample(const QByteArray& utf8)
{
    QByteArray sample;
    put16(sample, static_cast<uint16_t>(utf8.size()));
    return sample + utf8;
}

} // namespace

void appendBox(QByteArray& out, const QByteArray& kind, const QByteArray& payload)
{
    const uint64_t size = uint64_t(payload.size()) + 8;
    if (size > 0xFFFFFFFFu)
        throw UnsupportedExport();
    put32(out, static_cast<uint32_t>(size));
    out += kind;
    out += payload;
}

QByteArray box(const QByteArray& kind, const QByteArray& payload)
{
    QByteArray out;
    out.reserve(payload.size() + 8);
    appendBox(out, kind, payload);
    return out;
}

QByteArray serialize(const QList<Node>& nodes)
{
    qsizetype size = 0;
    for (const Node& node : nodes)
        size += node.body.size() + 8;
    QByteArray out;
    out.reserve(size);
    for (const Node& node : nodes)
        appendBox(out, node.kind, node.body);
    return out;
}

QByteArray bigEndianWords(const QList<uint32_t>& words)
{
    QByteArray out;
    out.reserve(words.size() * 4);
    for (const uint32_t word : words)
        put32(out, word);
    return out;
}

QByteArray textTrack(uint32_t trackID, uint64_t movieDuration, uint64_t mediaDuration,
                     const QList<uint32_t>& durations, const QList<uint32_t>& sizes, uint64_t chunkOffset,
                     const std::optional<QString>& language, TrackRole role)
{
    QByteArray mediaInformationHeader;
    if (role.chapter)
        mediaInformationHeader = box("gmhd", box("gmin", QByteArray(16, '\0')) + box("text", bigEndianWords(unityMatrix)));
    else
        mediaInformationHeader = box("nmhd", QByteArray(4, '\0'));
    const QByteArray dataInformation
        = box("dinf", box("dref", bigEndianWords({0, 1}) + box("url ", bigEndianWords({1}))));
    const QByteArray mediaInformation
        = box("minf", mediaInformationHeader + dataInformation + box("stbl", sampleTable(durations, sizes, chunkOffset, role)));

    QByteArray media = box("mdhd", mediaHeader(mediaDuration, language)) + box("hdlr", handler(role));
    if (!role.chapter)
        media += box("elng", QByteArray(4, '\0') + language.value_or(QString()).toUtf8() + '\0');
    media += mediaInformation;
    return box("tkhd", trackHeader(trackID, movieDuration, role)) + box("mdia", media);
}

QByteArray chapterSample(const ResolvedChapter& chapter)
{
    return textSample(ChapterGenerator::clean(chapter.marker.title, 100).toUtf8()) + box("encd", bigEndianWords({0x100}));
}

QList<uint32_t> sampleDurations(const QList<uint64_t>& times)
{
    QList<uint32_t> durations;
    for (qsizetype i = 1; i < times.size(); ++i)
        durations.append(static_cast<uint32_t>(times[i] - times[i - 1]));
    return durations;
}

QList<Sample> subtitleSamples(const QList<TimedCaption>& cues, uint64_t movieDuration)
{
    QList<Sample> samples;
    uint64_t position = 0;
    const auto addUpTo = [&](uint64_t until, const QByteArray& utf8) {
        if (until <= position)
            return;
        if (utf8.size() >= 65536 || until - position > 0xFFFFFFFFu)
            throw UnsupportedExport();
        samples.append({static_cast<uint32_t>(until - position), textSample(utf8)});
        position = until;
    };
    // Times past the movie's end count as its end, so an endless cue still fits.
    const auto boundedTime = [&](double seconds) {
        const double ms = std::round(std::max(seconds, 0.0) * 1000);
        if (std::isnan(ms))
            throw UnsupportedExport();
        return ms >= double(movieDuration) ? movieDuration : static_cast<uint64_t>(ms);
    };
    for (const TimedCaption& cue : cues) {
        const uint64_t start = boundedTime(cue.start);
        const uint64_t end = boundedTime(cue.end);
        addUpTo(start, {});
        addUpTo(end, cue.text.toUtf8());
    }
    addUpTo(movieDuration, {});
    return samples;
}

QByteArray chapterList(const QList<ResolvedChapter>& chapters)
{
    if (chapters.size() > 255)
        throw UnsupportedExport();
    QByteArray p;
    put8(p, 1);
    put8(p, 0);
    put16(p, 0);
    put32(p, 0);
    put8(p, static_cast<uint8_t>(chapters.size()));
    for (const ResolvedChapter& chapter : chapters) {
        const auto start = roundedUnits(chapter.start, 1e7);
        if (!start)
            throw UnsupportedExport();
        put64(p, *start);
        const QByteArray title = graphemesWithinUtf8(chapter.marker.title, 255).toUtf8();
        put8(p, static_cast<uint8_t>(title.size()));
        p += title;
    }
    return box("chpl", p);
}

uint16_t languageCode(const std::optional<QString>& language)
{
    constexpr uint16_t undetermined = 0x55C4;
    if (!language)
        return undetermined;
    const QLocale::Language lang = QLocale(*language).language();
    if (lang == QLocale::C || lang == QLocale::AnyLanguage)
        return undetermined;
    const QString code = QLocale::languageToCode(lang, QLocale::ISO639Part2T);
    if (code.size() != 3)
        return undetermined;
    uint16_t packed = 0;
    for (const QChar c : code) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return undetermined;
        packed = static_cast<uint16_t>(packed << 5 | (c.unicode() - 0x60));
    }
    return packed;
}

std::optional<uint64_t> roundedUnits(double seconds, double perSecond)
{
    const double units = std::round(seconds * perSecond);
    if (!(units >= 0 && units < 9.2e18))
        return std::nullopt;
    return static_cast<uint64_t>(units);
}

} // namespace vido::ChapterTrack
