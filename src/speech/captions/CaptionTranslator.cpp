#include "speech/captions/CaptionTranslator.h"

#include "base/Error.h"
#include "platform/translate/TranslationBackend.h"

#include <QRegularExpression>
#include <QSet>

namespace vido::CaptionTranslator {

namespace {

using Group = QList<CaptionSentence>;

QStringList answerLines(const QString& answer)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\\x{000A}-\\x{000D}\\x{0085}\\x{2028}\\x{2029}]"));
    return answer.split(lineBreak, Qt::SkipEmptyParts);
}

bool isBlankLine(const QString& line)
{
    return std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

QString identifier(const CaptionSentence& sentence) { return sentence.id().toString(); }

} // namespace

QHash<Uuid, QString> translate(const QList<CaptionSentence>& sentences, const QList<CaptionSentence>& requested,
                               TranslationSession& session, std::stop_token stop)
{
    QSet<Uuid> wanted;
    for (const CaptionSentence& sentence : requested)
        wanted.insert(sentence.id());
    // Groups are cut over all sentences, so a sentence keeps its neighbours from run to run.
    QList<Group> groups;
    for (qsizetype i = 0; i < sentences.size(); i += sentencesPerRequest) {
        const Group group = sentences.mid(i, sentencesPerRequest);
        if (std::any_of(group.cbegin(), group.cend(), [&](const CaptionSentence& s) { return wanted.contains(s.id()); }))
            groups.append(group);
    }

    QHash<Uuid, QString> result;
    for (qsizetype first = 0; first < groups.size(); first += requestsPerBatch) {
        const QList<Group> batch = groups.mid(first, requestsPerBatch);
        QList<TranslationRequest> requests;
        for (const Group& group : batch) {
            QStringList texts;
            for (const CaptionSentence& sentence : group)
                texts.append(sentence.text);
            requests.append({texts.join(QLatin1Char('\n')), identifier(group.first())});
        }
        QHash<QString, QString> answers;
        for (const TranslationResponse& response : session.translations(requests, stop)) {
            if (response.clientIdentifier)
                answers.insert(*response.clientIdentifier, response.targetText);
        }

        QList<TranslationRequest> retries;
        for (const Group& group : batch) {
            const auto answer = answers.constFind(identifier(group.first()));
            const QStringList lines = answer == answers.cend() ? QStringList() : answerLines(*answer);
            const bool split = lines.size() == group.size() && std::none_of(lines.cbegin(), lines.cend(), isBlankLine);
            for (qsizetype k = 0; k < group.size(); ++k) {
                if (!wanted.contains(group[k].id()))
                    continue;
                if (split)
                    result.insert(group[k].id(), lines[k]);
                else
                    retries.append({group[k].text, identifier(group[k])});
            }
        }
        if (retries.isEmpty())
            continue;
        for (const TranslationResponse& response : session.translations(retries, stop)) {
            const std::optional<Uuid> id =
                response.clientIdentifier ? Uuid::fromString(*response.clientIdentifier) : std::nullopt;
            if (id)
                result.insert(*id, response.targetText);
        }
    }

    for (const Uuid& id : std::as_const(wanted)) {
        if (result.value(id).trimmed().isEmpty())
            throw Error(QStringLiteral("Bei der Übersetzung ist ein interner Fehler aufgetreten."));
    }
    return result;
}

} // namespace vido::CaptionTranslator
