#include "TranslatedHour.h"

#include "HourLongProject.h"
#include "speech/captions/CaptionSentence.h"
#include "speech/captions/CaptionTranslating.h"
#include "speech/captions/ProjectCaptions.h"

namespace vido::bench {

EditingProject translatedHour()
{
    EditingProject project = hourLongProject();
    const QList<CaptionSentence> sentences = captionSentences(project);
    CaptionTranslation english{captionSourceLanguage(project), QStringLiteral("en"), {}, {}};
    QHash<Uuid, QString> texts;
    for (const CaptionSentence& sentence : sentences)
        texts.insert(sentence.id(), sentence.text);
    captionTranslation::merge(english, sentences, texts, english.sourceLanguage);
    for (qsizetype i = 0; i < english.segments.size(); i += 10)
        english.segments[i].source += QStringLiteral(" alt");
    project.captionTranslations = QList<CaptionTranslation>{english};
    return project;
}

} // namespace vido::bench
