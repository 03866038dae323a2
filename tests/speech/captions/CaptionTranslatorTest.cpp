#include "speech/captions/CaptionTranslator.h"

#include "base/Error.h"
#include "platform/translate/TranslationBackend.h"
#include "speech/captions/CaptionTestWords.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

// Answers each request with `answer` (its text in upper case unless told
// otherwise) and records every call.
class ScriptedSession final : public TranslationSession {
public:
    std::function<QString(const TranslationRequest&)> answer = [](const TranslationRequest& r) {
        return r.sourceText.toUpper();
    };
    QList<QList<TranslationRequest>> calls;

    QString sourceLanguage() const override { return "en"; }
    QString targetLanguage() const override { return "es"; }
    void prepareTranslation(std::stop_token) override { }
    QList<TranslationResponse> translations(const QList<TranslationRequest>& requests, std::stop_token) override
    {
        calls.append(requests);
        QList<TranslationResponse> responses;
        // Backwards: answers are matched by identifier, not by place.
        for (auto it = requests.crbegin(); it != requests.crend(); ++it)
            responses.append({it->clientIdentifier, answer(*it)});
        responses.append({std::nullopt, "ignored"});
        return responses;
    }
};

QList<CaptionSentence> sentencesOf(int count)
{
    QList<CaptionSentence> sentences;
    for (int i = 0; i < count; ++i)
        sentences.append({{test::wordId(i + 1)}, QStringLiteral("s%1").arg(i), {test::spoken(i + 1, "w", i, i + 0.5)}});
    return sentences;
}

TEST(CaptionTranslator, SendsOnlyGroupsWithRequestedSentencesAndKeepsTheirLines)
{
    ScriptedSession session;
    const QList<CaptionSentence> eight = sentencesOf(8);
    EXPECT_TRUE(CaptionTranslator::translate(eight, {}, session, {}).isEmpty());
    EXPECT_TRUE(session.calls.isEmpty());

    const QHash<Uuid, QString> four = CaptionTranslator::translate(eight, {eight[4]}, session, {});
    ASSERT_EQ(session.calls.size(), 1);
    ASSERT_EQ(session.calls[0].size(), 1);
    EXPECT_EQ(session.calls[0][0].sourceText, "s3\ns4\ns5");
    EXPECT_EQ(session.calls[0][0].clientIdentifier, eight[3].id().toString());
    EXPECT_EQ(four, (QHash<Uuid, QString>{{eight[4].id(), "S4"}}));

    session.calls.clear();
    const QList<CaptionSentence> seven = sentencesOf(7);
    CaptionTranslator::translate(seven, {seven[6]}, session, {});
    EXPECT_EQ(session.calls[0][0].sourceText, "s6") << "the last group holds only sentence 6";
}

TEST(CaptionTranslator, AnswersThatDoNotSplitCleanlyAreSentAgainSentenceBySentence)
{
    struct Case {
        const char* name;
        QString groupAnswer;
        int sentences;
        bool retried;
    };
    const QList<Case> cases = {
        {"empty line between two lines", "A\n\nB", 2, false},
        {"carriage return and line feed", "A\r\nB\u2028C", 3, false},
        {"two lines for three", "A\nB", 3, true},
        {"a line of spaces", "A\n \t\nC", 3, true},
        {"no answer", QString(), 3, true},
    };
    for (const Case& c : cases) {
        ScriptedSession session;
        session.answer = [&](const TranslationRequest& r) {
            return r.sourceText.contains('\n') || c.sentences == 1 ? c.groupAnswer : r.sourceText.toUpper();
        };
        const QList<CaptionSentence> sentences = sentencesOf(c.sentences);
        const QHash<Uuid, QString> result = CaptionTranslator::translate(sentences, sentences, session, {});
        EXPECT_EQ(session.calls.size(), c.retried ? 2 : 1) << c.name;
        if (c.retried) {
            EXPECT_EQ(session.calls[1].size(), c.sentences) << c.name;
        }
        EXPECT_EQ(result.size(), c.sentences) << c.name;
        EXPECT_EQ(result.value(sentences[1].id()), c.retried ? "S1" : "B") << c.name;
    }
}

TEST(CaptionTranslator, ABlankSingleAnswerFailsTheRunAndSessionErrorsPassUnchanged)
{
    ScriptedSession blank;
    // The group's single line makes both sentences go out alone; s1 comes back blank.
    blank.answer = [](const TranslationRequest& r) {
        return r.sourceText == "s1" ? QStringLiteral(" \n") : r.sourceText.section('\n', 0, 0);
    };
    const QList<CaptionSentence> two = sentencesOf(2);
    EXPECT_THROW(CaptionTranslator::translate(two, two, blank, {}), Error);
    EXPECT_THROW(CaptionTranslator::translate(sentencesOf(1), {two[1]}, blank, {}), Error)
        << "a requested sentence outside the input belongs to no group";

    ScriptedSession failing;
    failing.answer = [](const TranslationRequest&) -> QString { throw Error("Apertium fehlt."); };
    try {
        CaptionTranslator::translate(two, two, failing, {});
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Apertium fehlt.");
    }
}

TEST(CaptionTranslator, AHundredGroupsGoOutInCallsOfTwentyFour)
{
    ScriptedSession session;
    const QList<CaptionSentence> sentences = sentencesOf(300);
    const QHash<Uuid, QString> result = CaptionTranslator::translate(sentences, sentences, session, {});
    QList<qsizetype> sizes;
    for (const auto& call : session.calls)
        sizes.append(call.size());
    EXPECT_EQ(sizes, QList<qsizetype>({24, 24, 24, 24, 4}));
    EXPECT_EQ(result.size(), 300);
    EXPECT_EQ(result.value(sentences[299].id()), "S299");
}

} // namespace
} // namespace vido
