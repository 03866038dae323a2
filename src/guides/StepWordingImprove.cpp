#include "guides/StepLanguageModel.h"
#include "guides/StepWordingImprove.h"

#include "base/Graphemes.h"

namespace vido::StepWording {

namespace {

constexpr double backgroundSeconds = 4;
constexpr qsizetype backgroundWords = 90;
constexpr qsizetype backgroundCharacters = 600;
constexpr qsizetype longestSentence = 360;

QString background(const QList<TranscriptWord>& words, double time)
{
    QStringList near;
    for (const TranscriptWord& word : words) {
        if (word.span.end >= time - backgroundSeconds && word.span.start <= time + backgroundSeconds)
            near.append(word.text());
        if (near.size() == backgroundWords)
            break;
    }
    return firstGraphemes(near.join(QLatin1Char(' ')), backgroundCharacters);
}

bool acceptable(const QString& sentence, const std::optional<StepTarget>& target)
{
    if (sentence.isEmpty() || graphemeCount(sentence) > longestSentence)
        return false;
    if (!target)
        return true;
    if (!sentence.contains(target->app, Qt::CaseInsensitive))
        return false;
    const std::optional<QString>& control = target->controlName();
    return !control || sentence.contains(*control, Qt::CaseSensitive);
}

} // namespace

std::optional<QString> improve(const RecordedStep& step, const QList<TranscriptWord>& transcript,
                               StepDocument::Language language,
                               const StepLanguageModel& model, double time, std::stop_token stop)
{
    if (step.kind != RecordedStep::Kind::click && step.kind != RecordedStep::Kind::doubleClick)
        return std::nullopt;
    // Single spaces between the words, nothing at the ends.
    const QString sentence =
        model.improve(step.text, background(transcript, time), language, std::move(stop)).simplified();
    if (!acceptable(sentence, step.target))
        return std::nullopt;
    return sentence;
}

} // namespace vido::StepWording
