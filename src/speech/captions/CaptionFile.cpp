#include "speech/captions/CaptionFile.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

QString escapedForWebVtt(QString text)
{
    // Ampersands first, so each character is escaped once.
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

// The cue's lines, each one line of the file: a line break inside a word
// (a corrected or translated text) would end the cue early, and what follows
// an empty line would be read as cues of its own.
QString fileCueText(const CaptionCue& cue)
{
    QStringList lines;
    for (const QList<CaptionCue::Word>& line : cue.lines) {
        QStringList words;
        for (const CaptionCue::Word& word : line)
            words.append(word.text);
        QString text = words.join(QLatin1Char(' '));
        for (QChar& c : text) {
            const char16_t u = c.unicode();
            if (u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 || u == 0x2029)
                c = QLatin1Char(' ');
        }
        lines.append(text);
    }
    return lines.join(QLatin1Char('\n'));
}

QString plainText(const QList<CaptionCue>& cues)
{
    if (cues.isEmpty())
        return {};
    QString text;
    for (qsizetype k = 0; k < cues.size(); ++k) {
        // A token cut into parts across two cues reads as one word.
        const QList<CaptionCue::Word>& before = k > 0 ? cues[k - 1].words : QList<CaptionCue::Word>();
        if (k > 0 && (before.isEmpty() || !before.back().continues))
            text += QLatin1Char(' ');
        text += readingText(cues[k].words);
    }
    return text + QLatin1Char('\n');
}

} // namespace

QString captionTimestamp(double seconds, CaptionFile format)
{
    // Non-finite and negative times read as 0; the clamp keeps the conversion defined.
    const double clamped = std::isfinite(seconds) ? std::clamp(seconds * 1000, 0.0, 1e15) : 0.0;
    const long long ms = std::llround(clamped);
    const QChar separator = format == CaptionFile::srt ? QLatin1Char(',') : QLatin1Char('.');
    return QStringLiteral("%1:%2:%3%4%5")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString captionFileText(const QList<CaptionCue>& cues, CaptionFile format)
{
    if (format == CaptionFile::txt)
        return plainText(cues);
    QStringList blocks;
    for (qsizetype n = 0; n < cues.size(); ++n) {
        const CaptionCue& cue = cues[n];
        QString block;
        if (format == CaptionFile::srt)
            block += QString::number(n + 1) + QLatin1Char('\n');
        block += captionTimestamp(cue.start, format) + QLatin1String(" --> ") + captionTimestamp(cue.end, format)
            + QLatin1Char('\n');
        block += (format == CaptionFile::vtt ? escapedForWebVtt(fileCueText(cue)) : fileCueText(cue)) + QLatin1Char('\n');
        blocks.append(block);
    }
    const QString body = blocks.join(QLatin1Char('\n'));
    return format == CaptionFile::vtt ? QLatin1String("WEBVTT\n\n") + body : body;
}

} // namespace vido
