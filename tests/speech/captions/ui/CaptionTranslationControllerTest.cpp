#include "speech/captions/ui/CaptionTranslationController.h"
#include "speech/captions/ui/CaptionTranslationControls.h"

#include "base/Cancelled.h"
#include "editor/session/SessionEditFixture.h"
#include "export/session/ExportFacet.h"
#include "platform/translate/ApertiumTranslation.h"
#include "speech/captions/CaptionTranslating.h"

#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <condition_variable>
#include <mutex>

namespace vido {
namespace {

// Translates into upper case; a held session waits until released or stopped.
struct FakeTranslation {
    std::mutex mutex;
    std::condition_variable wake;
    bool hold = false;
    bool waiting = false;
    int prepared = 0;
    QList<QString> sent;
};

class FakeSession final : public TranslationSession {
public:
    explicit FakeSession(std::shared_ptr<FakeTranslation> state)
        : state_(std::move(state))
    {
    }
    QString sourceLanguage() const override { return "en"; }
    QString targetLanguage() const override { return "es"; }
    void prepareTranslation(std::stop_token) override { ++state_->prepared; }
    QList<TranslationResponse> translations(const QList<TranslationRequest>& requests, std::stop_token stop) override
    {
        const std::stop_callback wakeOnStop(stop, [this] {
            std::lock_guard lock(state_->mutex);
            state_->wake.notify_all();
        });
        std::unique_lock lock(state_->mutex);
        state_->waiting = true;
        state_->wake.wait(lock, [&] { return !state_->hold || stop.stop_requested(); });
        state_->waiting = false;
        throwIfStopped(stop);
        QList<TranslationResponse> responses;
        for (const TranslationRequest& request : requests) {
            state_->sent.append(request.sourceText);
            responses.append({request.clientIdentifier, request.sourceText.toUpper()});
        }
        return responses;
    }

private:
    std::shared_ptr<FakeTranslation> state_;
};

class FakeBackend final : public TranslationBackend {
public:
    std::shared_ptr<FakeTranslation> state = std::make_shared<FakeTranslation>();
    QMap<QString, Status> pairs{{"en-es", Status::installed}, {"en-fr", Status::supported}};

    QStringList supportedLanguages() const override { return {"es", "en", "fr", "de", "es"}; }
    Status status(const QString& source, const QString& target) const override
    {
        return pairs.value(source + '-' + target, Status::unsupported);
    }
    std::unique_ptr<TranslationSession> session(const QString&, const QString&) const override
    {
        return std::make_unique<FakeSession>(state);
    }
};

// An English take of two sentences.
struct TranslationRun : test::SessionEdits {
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
    CaptionTranslationController controller{session, backend};

    TranslationRun()
    {
        installChanged([](EditingProject& p) {
            p.transcriptLanguage = QStringLiteral("en-US");
            p.transcript = QList<TranscriptWord>{
                TranscriptWord::recognized("Hello", {1, 1.4}), TranscriptWord::recognized("world.", {1.5, 2}),
                TranscriptWord::recognized("Good", {3, 3.4}), TranscriptWord::recognized("bye.", {3.5, 4})};
        });
    }

    void runTo(const QString& target)
    {
        controller.setTarget(target);
        controller.translate();
        ASSERT_TRUE(test::spinUntil([&] { return !controller.busy(); }));
    }

    std::optional<CaptionTranslation> stored(const QString& language) const
    {
        for (const CaptionTranslation& t : session.project().captionTranslations.value_or(QList<CaptionTranslation>())) {
            if (t.language == language)
                return t;
        }
        return std::nullopt;
    }

    void hold(bool held)
    {
        {
            std::lock_guard lock(backend->state->mutex);
            backend->state->hold = held;
        }
        backend->state->wake.notify_all();
    }

    bool sessionWaiting() const
    {
        std::lock_guard lock(backend->state->mutex);
        return backend->state->waiting;
    }
};

TEST_F(TranslationRun, OffersTheOtherLanguagesByTitleAndFallsBackToTheFirst)
{
    EXPECT_EQ(controller.available(), QStringList({"de", "fr", "es"})) << "Deutsch, Französisch, Spanisch";
    EXPECT_EQ(controller.target(), "de");
    runTo("de");
    EXPECT_EQ(controller.message(),
              "Für dieses Sprachpaar ist auf diesem Computer kein Übersetzungspaket installiert.");
    EXPECT_FALSE(session.project().captionTranslations);
}

// Built over a German take that is then transcribed in English.
TEST_F(TranslationRun, TheTargetsFollowTheCaptionSourceLanguage)
{
    installChanged([](EditingProject& p) { p.transcriptLanguage = QStringLiteral("de-DE"); });
    CaptionTranslationControls controls(session, backend);
    QComboBox* target = controls.targetLanguage();
    const auto offered = [&] {
        QStringList titles;
        for (int i = 0; i < target->count(); ++i)
            titles.append(target->itemText(i));
        return titles;
    };
    EXPECT_EQ(offered(), QStringList({"Englisch", "Französisch", "Spanisch"}));
    EXPECT_EQ(target->currentText(), "Englisch");

    installChanged([](EditingProject& p) { p.transcriptLanguage = QStringLiteral("en-US"); });
    EXPECT_EQ(offered(), QStringList({"Deutsch", "Französisch", "Spanisch"}));
    EXPECT_EQ(target->currentText(), "Deutsch");
    EXPECT_TRUE(controls.translateButton()->isEnabled());
    QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(target);
    EXPECT_EQ(announced->text(QAccessible::Name), "Übersetzen nach");
    EXPECT_EQ(announced->text(QAccessible::Value), "Deutsch");
}

TEST_F(TranslationRun, ARunStoresTheTranslationInOneStepAndPreviewsIt)
{
    runTo("es");
    EXPECT_EQ(controller.message(), "Übersetzung aktualisiert.");
    const std::optional<CaptionTranslation> spanish = stored("es");
    ASSERT_TRUE(spanish);
    EXPECT_EQ(spanish->sourceLanguage, "en");
    ASSERT_EQ(spanish->segments.size(), 2);
    EXPECT_EQ(spanish->segments[1].text, "GOOD BYE.");
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(ExportFacet(session).exportSettings().captionLanguage, "es");
    ASSERT_TRUE(test::spinUntil([&] { return controller.staleCounts().contains("es"); }));
    EXPECT_EQ(controller.staleCounts().value("es"), 0);

    // A retyped word makes its sentence stale; the refresh sends only it and keeps corrections.
    installChanged([](EditingProject& p) {
        (*p.transcript)[3].correctedText = QStringLiteral("later.");
        (*p.captionTranslations)[0].overrides = {{CaptionOverride::Kind::trailing, {Uuid::create()}, {}, 0.2}};
    });
    ASSERT_TRUE(test::spinUntil([&] { return controller.staleCounts().value("es") == 1; }));
    backend->state->sent.clear();
    runTo("es");
    EXPECT_EQ(backend->state->sent, QList<QString>({"Hello world.\nGood later."}));
    EXPECT_EQ(controller.message(), "Übersetzung aktualisiert. Manuelle Korrekturen wurden beibehalten.");
    EXPECT_EQ(stored("es")->segments[1].text, "GOOD LATER.");
    EXPECT_EQ(stored("es")->overrides.size(), 1);
}

TEST_F(TranslationRun, AnEditDuringTheRunStoresNothing)
{
    hold(true);
    controller.setTarget("es");
    controller.translate();
    ASSERT_TRUE(test::spinUntil([&] { return sessionWaiting(); }));
    EXPECT_TRUE(controller.busy());
    installChanged([](EditingProject& p) { (*p.transcript)[0].correctedText = QStringLiteral("Hi"); });
    hold(false);
    ASSERT_TRUE(test::spinUntil([&] { return !controller.busy(); }));
    EXPECT_EQ(controller.message(), "Das Original wurde geändert. Starte die Übersetzung erneut.");
    EXPECT_FALSE(stored("es"));
}

TEST_F(TranslationRun, ClosingTheControlsCancelsTheRun)
{
    hold(true);
    auto* controls = new CaptionTranslationControls(session, backend);
    controls->targetLanguage()->setCurrentIndex(2);
    ASSERT_EQ(controls->controller().target(), "es");
    controls->translateButton()->click();
    ASSERT_TRUE(test::spinUntil([&] { return sessionWaiting(); }));
    EXPECT_FALSE(controls->translateButton()->isEnabled());
    delete controls;
    ASSERT_TRUE(test::spinUntil([&] { return !sessionWaiting(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(stored("es"));
}

TEST_F(TranslationRun, APairThatNeedsDataAsksFirst)
{
    controller.setTarget("fr");
    controller.translate();
    EXPECT_TRUE(controller.confirmingDownload());
    EXPECT_TRUE(controller.busy());
    controller.confirmDownload(false);
    EXPECT_FALSE(controller.busy());
    EXPECT_EQ(controller.message(), QString());

    // A quick run may end before confirmDownload returns: the state is watched as it changes.
    bool downloaded = false;
    QObject::connect(&controller, &CaptionTranslationController::changed,
                     [&] { downloaded = downloaded || controller.downloading(); });
    controller.translate();
    controller.confirmDownload(true);
    ASSERT_TRUE(test::spinUntil([&] { return !controller.busy(); }));
    EXPECT_TRUE(downloaded);
    EXPECT_EQ(backend->state->prepared, 1);
    EXPECT_TRUE(stored("fr"));
}

TEST_F(TranslationRun, ApertiumTranslatesTheTakeIntoSpanishAndThePreviewOffersIt)
{
    CaptionTranslationControls controls(session, std::make_shared<ApertiumTranslation>());
    EXPECT_TRUE(controls.previewLanguage()->parentWidget()->isHidden());
    CaptionTranslationController& real = controls.controller();
    ASSERT_TRUE(real.available().contains("es"));
    real.setTarget("es");
    real.translate();
    ASSERT_TRUE(test::spinUntil([&] { return !real.busy(); }, 60000));
    EXPECT_EQ(real.message(), "Übersetzung aktualisiert.");
    const std::optional<CaptionTranslation> spanish = stored("es");
    ASSERT_TRUE(spanish);
    ASSERT_EQ(spanish->segments.size(), 2);
    EXPECT_TRUE(spanish->segments[0].text.contains("mundo", Qt::CaseInsensitive)) << spanish->segments[0].text.toStdString();
    EXPECT_FALSE(spanish->segments[0].text.contains('*'));
    EXPECT_FALSE(controls.previewLanguage()->parentWidget()->isHidden());
    EXPECT_EQ(controls.previewLanguage()->count(), 2);
    EXPECT_EQ(controls.previewLanguage()->currentText(), "Spanisch");
    EXPECT_EQ(controls.previewLanguage()->itemText(0), u"Original · Englisch"_qs);
}

TEST(CaptionTranslationStaleCounts, TheLargerCountOfOneLanguageWins)
{
    EditingProject project;
    project.transcriptLanguage = QStringLiteral("en");
    project.transcript = QList<TranscriptWord>{TranscriptWord::recognized("One.", {0, 1}),
                                               TranscriptWord::recognized("Two.", {1, 2})};
    const QList<CaptionSentence> sentences = captionSentences(project);
    CaptionTranslation done{"en", "es", {}, {}};
    captionTranslation::merge(done, sentences, {{sentences[0].id(), "Uno."}, {sentences[1].id(), "Dos."}}, "en");
    project.captionTranslations = QList<CaptionTranslation>{done, {"en", "es", {}, {}}, done};
    project.captionTranslations->last().language = "fr";
    EXPECT_EQ(CaptionTranslationController::countStaleSentences(project), (QMap<QString, int>{{"es", 2}, {"fr", 0}}));
    EXPECT_TRUE(CaptionTranslationController::countStaleSentences(EditingProject()).isEmpty());
}

} // namespace
} // namespace vido
