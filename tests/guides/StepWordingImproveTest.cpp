#include "guides/StepLanguageModel.h"
#include "guides/StepWordingImprove.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

// Answers with a fixed text and keeps what it was asked.
class ScriptedModel final : public StepLanguageModel {
public:
    QString answer;
    mutable int calls = 0;
    mutable QString sentence;
    mutable QString transcript;

    QString improve(const QString& s, const QString& t, StepDocument::Language, std::stop_token) const override
    {
        ++calls;
        sentence = s;
        transcript = t;
        return answer;
    }
};

RecordedStep clickStep(std::optional<StepTarget> target)
{
    RecordedStep step;
    step.kind = RecordedStep::Kind::click;
    step.target = std::move(target);
    step.text = QStringLiteral("Klicke in Dateien auf „Neuer Ordner“.");
    step.improved = QStringLiteral("Früher verbessert.");
    return step;
}

StepTarget target(std::optional<QString> label, std::optional<QString> title = {}, std::optional<QString> description = {})
{
    StepTarget t;
    t.app = QStringLiteral("Dateien");
    t.bundle = QStringLiteral("org.gnome.nautilus");
    t.label = std::move(label);
    t.title = std::move(title);
    t.description = std::move(description);
    return t;
}

TranscriptWord word(const QString& text, double start, double end)
{
    return TranscriptWord::recognized(text, SpeechSpan{.start = start, .end = end});
}

} // namespace

TEST(StepWordingImprove, OnlyClickStepsAskTheModel)
{
    ScriptedModel model;
    model.answer = QStringLiteral("Lege in Dateien einen Neuer Ordner an.");
    for (const auto kind : {RecordedStep::Kind::heading, RecordedStep::Kind::typing, RecordedStep::Kind::shortcut}) {
        RecordedStep step = clickStep(std::nullopt);
        step.kind = kind;
        EXPECT_FALSE(StepWording::improve(step, {}, StepDocument::Language::de, model, 1));
    }
    EXPECT_EQ(model.calls, 0);
    RecordedStep doubleClick = clickStep(std::nullopt);
    doubleClick.kind = RecordedStep::Kind::doubleClick;
    EXPECT_TRUE(StepWording::improve(doubleClick, {}, StepDocument::Language::de, model, 1));
    // The template, never the earlier improvement, is reworded.
    EXPECT_EQ(model.sentence, QStringLiteral("Klicke in Dateien auf „Neuer Ordner“."));
}

TEST(StepWordingImprove, BackgroundFromWordsWithinFourSeconds)
{
    ScriptedModel model;
    model.answer = QStringLiteral("x");
    const QList<TranscriptWord> words{word(QStringLiteral("früh"), 0, 5.999), word(QStringLiteral("Anfang"), 0, 6),
                                      word(QStringLiteral("Ende"), 14, 15), word(QStringLiteral("spät"), 14.001, 15)};
    StepWording::improve(clickStep(std::nullopt), words, StepDocument::Language::de, model, 10);
    EXPECT_EQ(model.transcript, QStringLiteral("Anfang Ende"));
    StepWording::improve(clickStep(std::nullopt), {}, StepDocument::Language::de, model, 10);
    EXPECT_EQ(model.transcript, QString());

    QList<TranscriptWord> many;
    for (int i = 0; i < 120; ++i)
        many.append(word(QString::number(i % 10), 9, 11));
    StepWording::improve(clickStep(std::nullopt), many, StepDocument::Language::de, model, 10);
    EXPECT_EQ(model.transcript.split(QLatin1Char(' ')).size(), 90);

    const QList<TranscriptWord> long_{word(QString(400, QLatin1Char('a')), 9, 11), word(QString(400, QLatin1Char('b')), 9, 11)};
    StepWording::improve(clickStep(std::nullopt), long_, StepDocument::Language::de, model, 10);
    EXPECT_EQ(model.transcript, QString(400, QLatin1Char('a')) + QLatin1Char(' ') + QString(199, QLatin1Char('b')));
}

TEST(StepWordingImprove, AcceptanceOfTheCleanedAnswer)
{
    struct Case {
        const char* name;
        std::optional<StepTarget> target;
        QString answer;
        std::optional<QString> result;
    };
    const QString ok = QStringLiteral("Klicke in Dateien auf Neuer Ordner.");
    const QList<Case> cases{
        {"blank", std::nullopt, QStringLiteral("  \n\t "), std::nullopt},
        {"cleaned", std::nullopt, QStringLiteral("  Lege  einen\nOrdner an. "), QStringLiteral("Lege einen Ordner an.")},
        {"360 characters", std::nullopt, QString(360, QLatin1Char('x')), QString(360, QLatin1Char('x'))},
        {"361 characters", std::nullopt, QString(361, QLatin1Char('x')), std::nullopt},
        {"app in any case", target(QStringLiteral("Neuer Ordner")), QStringLiteral("In dateien: Neuer Ordner."),
         QStringLiteral("In dateien: Neuer Ordner.")},
        {"app missing", target(QStringLiteral("Neuer Ordner")), QStringLiteral("Klicke auf Neuer Ordner."), std::nullopt},
        {"label in other case", target(QStringLiteral("Neuer Ordner")), QStringLiteral("Dateien: neuer Ordner."),
         std::nullopt},
        {"title when no label", target(std::nullopt, QStringLiteral("Neuer Ordner")), ok, ok},
        {"description last", target(std::nullopt, std::nullopt, QStringLiteral("Anlegen")), ok, std::nullopt},
        {"no control name", target(std::nullopt), QStringLiteral("Öffne Dateien."), QStringLiteral("Öffne Dateien.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedModel model;
        model.answer = c.answer;
        EXPECT_EQ(StepWording::improve(clickStep(c.target), {}, StepDocument::Language::de, model, 1), c.result);
    }
}

namespace {

class RecordingLocalModel final : public LocalLanguageModel {
public:
    QJsonObject answer;
    mutable QString instructions;
    mutable QString prompt;
    mutable QJsonObject schema;

    Availability availability() const override { return Availability::available; }
    bool supportsLanguage(const QString&) const override { return true; }
    QJsonObject respond(const QString& i, const QString& p, const QJsonObject& s, std::stop_token) const override
    {
        instructions = i;
        prompt = p;
        schema = s;
        return answer;
    }
};

} // namespace

TEST(SystemStepLanguageModel, RequestAndAnswer)
{
    auto local = std::make_shared<RecordingLocalModel>();
    local->answer = {{QStringLiteral("sentence"), QStringLiteral("Open the folder.")}};
    const SystemStepLanguageModel model(local);
    EXPECT_EQ(model.improve(QStringLiteral("Click “Open”."), QString(), StepDocument::Language::en, {}),
              QStringLiteral("Open the folder."));
    EXPECT_EQ(local->prompt, QStringLiteral("Language: en\nUI instruction: Click “Open”.\nTranscript: "));
    EXPECT_EQ(local->instructions.size(), 347);
    EXPECT_TRUE(local->instructions.startsWith(QStringLiteral("Rewrite the given UI instruction")));
    EXPECT_FALSE(local->instructions.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(local->schema[QStringLiteral("properties")].toObject().keys(), QStringList{QStringLiteral("sentence")});

    local->answer = {{QStringLiteral("sentence"), 3}};
    EXPECT_THROW(model.improve(QStringLiteral("x"), QString(), StepDocument::Language::de, {}), Error);
}
