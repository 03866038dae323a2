#include "voiceover/ui/VoiceoverSheetRules.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace vido::VoiceoverSheetRules {

QStringList paragraphs(const QString& script)
{
    QStringList result;
    QString part;
    const auto close = [&] {
        qsizetype first = 0;
        qsizetype last = part.size();
        while (first < last && (part[first] == QLatin1Char(' ') || part[first] == QLatin1Char('\t')))
            ++first;
        while (last > first && (part[last - 1] == QLatin1Char(' ') || part[last - 1] == QLatin1Char('\t')))
            --last;
        if (last > first)
            result.append(part.mid(first, last - first));
        part.clear();
    };
    for (const QChar c : script) {
        // Every newline character ends a part: CR LF leaves an empty one between.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x0B) || c == QChar(0x0C)
            || c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029))
            close();
        else
            part.append(c);
    }
    close();
    return result;
}

QList<double> markers(const QList<double>& splitPoints, double playhead, double outPoint)
{
    QList<double> result;
    for (double point : splitPoints) {
        if (playhead <= point && point < outPoint)
            result.append(point);
    }
    std::sort(result.begin(), result.end());
    return result;
}

QStringList languages(const QList<tts::Voice>& voices)
{
    QStringList codes;
    for (const tts::Voice& voice : voices)
        codes.append(voice.language);
    codes.removeDuplicates();
    std::sort(codes.begin(), codes.end());
    return codes;
}

QList<tts::Voice> voicesForLanguage(const QList<tts::Voice>& voices, const QString& language)
{
    QList<tts::Voice> result;
    for (const tts::Voice& voice : voices) {
        if (voice.language == language)
            result.append(voice);
    }
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(result.begin(), result.end(),
                     [&](const tts::Voice& a, const tts::Voice& b) { return collator.compare(a.name, b.name) < 0; });
    return result;
}

QString defaultLanguage(const QList<tts::Voice>& voices, const QString& userLanguage)
{
    for (const tts::Voice& voice : voices) {
        if (voice.language == userLanguage)
            return voice.language;
    }
    const QString base = userLanguage.section(QLatin1Char('-'), 0, 0);
    for (const tts::Voice& voice : voices) {
        if (voice.language.section(QLatin1Char('-'), 0, 0) == base)
            return voice.language;
    }
    return voices.isEmpty() ? QString() : voices.first().language;
}

QString ensureVoice(const QList<tts::Voice>& voices, const QString& language, const QString& voiceID)
{
    const QList<tts::Voice> speaking = voicesForLanguage(voices, language);
    if (std::any_of(speaking.begin(), speaking.end(), [&](const tts::Voice& v) { return v.id == voiceID; }))
        return voiceID;
    return speaking.isEmpty() ? QString() : speaking.first().id;
}

bool generateEnabled(bool running, const QString& voiceID, qsizetype paragraphs, bool useMarkers, qsizetype markers)
{
    return !running && !voiceID.isEmpty() && paragraphs > 0 && !(useMarkers && markers < paragraphs);
}

} // namespace vido::VoiceoverSheetRules
