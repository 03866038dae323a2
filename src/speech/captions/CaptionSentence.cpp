#include "speech/captions/CaptionSentence.h"

#include "model/EditingProject.h"

#include <QHash>

namespace vido {

namespace {

bool isTerminator(QChar c)
{
    return QStringView(u".!?\u3002\uFF01\uFF1F").contains(c);
}

bool isClosing(QChar c)
{
    return QStringView(u"\"'\u201D\u00BB\u2019)]").contains(c);
}

bool isAbbreviation(const QString& text)
{
    static const QStringList abbreviations = {"z.", "b.", "bzw.", "ca.", "usw.", "dr.", "mr.", "mrs.", "etc."};
    return abbreviations.contains(text.toLower());
}

bool endsSentence(const QString& text)
{
    qsizetype i = text.size() - 1;
    while (i >= 0 && isClosing(text[i]))
        --i;
    return i >= 0 && isTerminator(text[i]) && !isAbbreviation(text);
}

// The project's own text overrides, position by position, later ones winning.
QHash<Uuid, QString> correctedTexts(const EditingProject& project)
{
    QHash<Uuid, QString> texts;
    for (const CaptionOverride& o : project.captionOverrides.value_or(QList<CaptionOverride>())) {
        if (o.kind != CaptionOverride::Kind::text || !o.replacements)
            continue;
        for (qsizetype i = 0; i < std::min(o.words.size(), o.replacements->size()); ++i)
            texts.insert(o.words[i], (*o.replacements)[i]);
    }
    return texts;
}

} // namespace

QList<CaptionSentence> captionSentences(const EditingProject& project)
{
    const QList<TranscriptWord> words = project.voiceoverCaptionWords();
    const QHash<Uuid, QString> corrected = correctedTexts(project);

    QList<CaptionSentence> sentences;
    CaptionSentence current;
    QStringList parts;
    const auto close = [&] {
        if (!parts.isEmpty())
            sentences.append({current.wordIDs, parts.join(QLatin1Char(' ')), current.words});
        current = {};
        parts.clear();
    };
    for (const TranscriptWord& word : std::as_const(words)) {
        if (!current.words.isEmpty()
            && (current.words.size() >= CaptionSentence::maximumWords
                || word.span.start - current.words.last().span.end > CaptionSentence::maximumPause))
            close();
        const QString text = corrected.value(word.id, word.text()).trimmed();
        current.wordIDs.append(word.id);
        current.words.append(word);
        if (text.isEmpty())
            continue;
        parts.append(text);
        if (endsSentence(text))
            close();
    }
    close();
    return sentences;
}

} // namespace vido
