#include "speech/captions/ProjectCaptions.h"

#include "model/EditingProject.h"
#include "platform/language/LanguageRecognizer.h"
#include "speech/captions/CaptionEdits.h"
#include "speech/captions/CaptionFile.h"
#include "speech/captions/CaptionTranslating.h"
#include "speech/transcription/EditorSpeech.h"

#include <QDir>
#include <QFileInfo>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace vido {

namespace {

constexpr qsizetype detectedWords = 150;

QString languageCode(const QString& identifier)
{
    UErrorCode status = U_ZERO_ERROR;
    QByteArray tag = identifier.toUtf8();
    tag.replace('_', '-');
    const icu::Locale locale = icu::Locale::forLanguageTag(tag.constData(), status);
    const QString code = U_SUCCESS(status) ? QString::fromLatin1(locale.getLanguage()) : QString();
    return code.isEmpty() ? QStringLiteral("und") : code;
}

QString fileTag(const QString& key)
{
    QString tag;
    for (const QChar c : key.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('-'))
            tag.append(c);
    }
    return tag.isEmpty() ? QStringLiteral("und") : tag;
}

const CaptionTranslation* translationFor(const EditingProject& project, const QString& language)
{
    if (!project.captionTranslations)
        return nullptr;
    for (const CaptionTranslation& translation : *project.captionTranslations) {
        if (translation.language == language)
            return &translation;
    }
    return nullptr;
}

} // namespace

QString germanName(const QString& code)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(code.toUtf8().constData(), status);
    if (U_FAILURE(status) || code.isEmpty())
        return code;
    icu::UnicodeString name;
    locale.getDisplayName(icu::Locale("de"), name);
    const QString title(reinterpret_cast<const QChar*>(name.getBuffer()), name.length());
    return title.isEmpty() ? code : title;
}

bool hasCaptionWords(const EditingProject& project)
{
    return project.hasCaptionWords();
}

QString captionSourceLanguage(const EditingProject& project)
{
    if (project.transcriptLanguage)
        return languageCode(*project.transcriptLanguage);
    QStringList texts;
    for (const TranscriptWord& word : project.transcript.value_or(QList<TranscriptWord>()).mid(0, detectedWords))
        texts.append(word.text());
    return languageCode(dominantLanguage(texts.join(QLatin1Char(' '))).value_or(EditorSpeech::defaultLanguage()));
}

QStringList captionLanguages(const EditingProject& project)
{
    QStringList languages;
    for (const CaptionTranslation& translation : project.captionTranslations.value_or(QList<CaptionTranslation>()))
        languages.append(translation.language);
    languages.removeDuplicates();
    languages.removeAll(captionSourceLanguage(project));
    languages.removeAll(CaptionTranslation::originalLanguageKey());
    languages.sort();
    languages.prepend(CaptionTranslation::originalLanguageKey());
    return languages;
}

QString captionLanguageTitle(const QString& language, const EditingProject& project)
{
    if (!language.isEmpty())
        return germanName(language);
    return QStringLiteral("Original · ") + germanName(captionSourceLanguage(project));
}

CaptionTimeline captionTimeline(const EditingProject& project, const QString& language, const CursorTiming& timing,
                                double aspectRatio)
{
    // A translation into the source language (left by re-transcribing in it)
    // stands aside for the spoken captions.
    const CaptionTranslation* translation = language.isEmpty() ? nullptr : translationFor(project, language);
    if (!translation || language == captionSourceLanguage(project))
        return transcriptCaptionTimeline(project, timing, aspectRatio);
    return captionTranslation::timeline(*translation, captionSentences(project), timing, aspectRatio);
}

CaptionStyle captionStyle(const EditingProject& project, const QString& language)
{
    CaptionStyle style = project.captionStyle.value_or(CaptionStyle());
    if (!language.isEmpty() && (style.look == CaptionStyle::Look::karaoke || style.look == CaptionStyle::Look::pop))
        style.look = CaptionStyle::Look::classic;
    return style;
}

QList<std::pair<QString, QString>> captionFileURLs(const EditingProject& project, const QString& movie,
                                                   CaptionFile format)
{
    if (!hasCaptionWords(project))
        return {};
    const QFileInfo info(movie);
    const QString stem = info.completeBaseName();
    const QString extension = QLatin1Char('.') + fileExtension(format);
    QList<std::pair<QString, QString>> files;
    if (format == CaptionFile::txt) {
        files.append({CaptionTranslation::originalLanguageKey(), QDir(info.path()).filePath(stem + extension)});
        return files;
    }
    const QString source = captionSourceLanguage(project);
    for (const QString& language : captionLanguages(project)) {
        const QString tag = fileTag(language.isEmpty() ? source : language);
        files.append({language, QDir(info.path()).filePath(stem + QLatin1Char('_') + tag + extension)});
    }
    return files;
}

} // namespace vido
