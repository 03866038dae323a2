#include "speech/session/EditorSpeechService.h"

#include "base/Cancelled.h"
#include "base/Error.h"
#include "editor/session/SessionFixture.h"

#include <QCoroFuture>
#include <QPromise>
#include <QThread>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// Asks before it recognises anything, as an engine that must download a model.
struct AskingEngine final : TranscriptionEngine {
    QList<TranscriptWord> transcribe(const TranscriptionRequest& request, const TranscriptionConsent& consent,
                                     const TranscriptionProgress&, std::stop_token) override
    {
        if (!consent(request.language))
            throw Cancelled();
        return {TranscriptWord::recognized(QStringLiteral("hello"), {0.5, 0.9}, 0.9)};
    }
};

enum class Reply { yes, no, fails, never };

QCoro::Task<bool> reply(Reply kind, QFuture<void> gate)
{
    if (kind == Reply::fails)
        throw Error(QStringLiteral("Das Fenster ist geschlossen."));
    if (kind == Reply::never)
        co_await gate;
    co_return kind == Reply::yes;
}

struct Outcome {
    bool finished = false;
    bool cancelled = false;
    QList<TranscriptWord> words;
};

QCoro::Task<> collect(QCoro::Task<QList<TranscriptWord>> recognising, std::shared_ptr<Outcome> outcome)
{
    try {
        outcome->words = co_await std::move(recognising);
    } catch (const Cancelled&) {
        outcome->cancelled = true;
    }
    outcome->finished = true;
}

// The engine's question reaches the main thread and its answer the engine;
// the test waits with the main thread's event loop running.
struct ConsentBridge : ::testing::Test {
    EditorSpeechService service{[] { return std::make_unique<AskingEngine>(); }};
    QPromise<void> gate;
    QStringList asked;
    bool askedOnMainThread = false;
    std::stop_source stop;

    ConsentBridge() { gate.start(); }
    ~ConsentBridge() override { gate.finish(); }

    std::shared_ptr<Outcome> start(Reply kind)
    {
        SessionSpeech::Consent consent = [this, kind](QString language) {
            asked.append(language);
            askedOnMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            return reply(kind, gate.future());
        };
        auto outcome = std::make_shared<Outcome>();
        collect(service.transcribe(QStringLiteral("/no/such/take.mp4"), 0, QStringLiteral("en-US"), 4, consent,
                                   [](bool, double) {}, stop.get_token()),
                outcome);
        return outcome;
    }
};

TEST_F(ConsentBridge, TheAnswerGivenOnTheMainThreadDecides)
{
    struct Case {
        const char* name;
        Reply reply;
        bool recognised;
    };
    for (const Case& c : {Case{"Laden", Reply::yes, true}, Case{"Abbrechen", Reply::no, false},
                          Case{"the question fails", Reply::fails, false}}) {
        SCOPED_TRACE(c.name);
        asked.clear();
        askedOnMainThread = false;
        const std::shared_ptr<Outcome> outcome = start(c.reply);
        ASSERT_TRUE(spinUntil([&] { return outcome->finished; }));
        EXPECT_EQ(asked, QStringList{QStringLiteral("en-US")});
        EXPECT_TRUE(askedOnMainThread);
        EXPECT_EQ(outcome->cancelled, !c.recognised);
        EXPECT_EQ(outcome->words.size(), c.recognised ? 1 : 0);
    }
}

TEST_F(ConsentBridge, AStopEndsTheWaitForAnAnswerThatNeverComes)
{
    const std::shared_ptr<Outcome> outcome = start(Reply::never);
    ASSERT_TRUE(spinUntil([&] { return !asked.isEmpty(); }));
    EXPECT_FALSE(outcome->finished);
    stop.request_stop();
    ASSERT_TRUE(spinUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->cancelled);
}

} // namespace
} // namespace vido::test
