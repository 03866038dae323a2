#include "GuideViewsFixture.h"
#include "chapters/SystemChapterModel.h"
#include "guides/session/StepInspection.h"

using namespace vido;
using namespace vido::test;

namespace {

struct StepInspectionTest : GuideViews {
    StepInspection inspection{session, models()};

    StepInspectionTest()
    {
        inspection.loadEventTimes();
        EXPECT_TRUE(settle([&] { return inspection.eventTimes().size() == 6; }));
    }

    StepInspection::Row row(int index) { return inspection.rows().value(index); }
};

} // namespace

TEST_F(StepInspectionTest, RowsTakeTheFirstTimeOfAnEventAndOfferWhatTheyCan)
{
    // A second event with the first click's identifier, later: the first time stays.
    installChanged([&](EditingProject& p) {
        RecordedInputEvent copy = p.input->events[0];
        copy.seconds = 8;
        p.input->events.append(copy);
        // The last click's events have no time.
        p.steps->steps[3].events = {Uuid::create()};
        p.steps->steps[2].improved = QStringLiteral("Benenne den Ordner um.");
    });
    inspection.loadEventTimes();
    ASSERT_TRUE(settle([&] { return inspection.eventTimes().size() == 6; }));
    // The heading that opens the application, then the three clicks.
    ASSERT_EQ(inspection.rows().size(), 4);
    EXPECT_TRUE(row(0).heading);
    EXPECT_FALSE(row(0).canImprove);
    EXPECT_EQ(row(1).time, 1.0);
    EXPECT_TRUE(row(1).canImprove);
    EXPECT_FALSE(row(1).canRestore);
    EXPECT_EQ(row(2).step.guideText(), QStringLiteral("Benenne den Ordner um."));
    EXPECT_TRUE(row(2).canRestore);
    EXPECT_FALSE(row(3).time);
    EXPECT_FALSE(row(3).canImprove);
}

TEST_F(StepInspectionTest, LanguageSwitchRebuildsOnceAndUndoBringsTheOldStepsBack)
{
    installChanged([&](EditingProject& p) { p.steps->steps[1].improved = QStringLiteral("Lege einen Ordner an."); });
    const std::optional<StepDocument> before = session.project().steps;

    inspection.setLanguage(StepDocument::Language::de);
    EXPECT_TRUE(session.undoStack().isEmpty());

    inspection.setLanguage(StepDocument::Language::en);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(session.project().steps->language, StepDocument::Language::en);
    for (const RecordedStep& step : steps())
        EXPECT_FALSE(step.improved);
    EXPECT_TRUE(steps()[1].text.startsWith(QStringLiteral("Click"))) << steps()[1].text.toStdString();

    session.undo();
    EXPECT_EQ(session.project().steps, before);

    // Without input recording nothing changes.
    installChanged([&](EditingProject& p) { p.input.reset(); });
    inspection.setLanguage(StepDocument::Language::en);
    EXPECT_TRUE(session.undoStack().isEmpty());
}

TEST_F(StepInspectionTest, ImprovementIsStoredRejectedOrReported)
{
    const QString better = QStringLiteral("Klicke in Dateien auf „Neuer Ordner“, um einen Ordner anzulegen.");
    struct Case {
        const char* name;
        QString answer;
        bool fails;
        std::optional<QString> stored;
        std::optional<QString> notice;
    };
    const QList<Case> cases{
        {"stored", better, false, better, std::nullopt},
        {"rejected: the control's name is gone", QStringLiteral("Klicke oben links."), false, std::nullopt,
         StepInspection::rejectedNotice},
        {"the model fails", QString(), true, std::nullopt, QStringLiteral("Das Modell antwortet nicht.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installChanged([&](EditingProject& p) { p.steps->steps[1].improved.reset(); });
        wording->answer = c.answer;
        wording->fails = c.fails;
        bool finished = false;
        [](StepInspection& inspection, RecordedStep step, bool& finished) -> QCoro::Task<> {
            co_await inspection.improveWording(step, StepDocument::Language::de, 1);
            finished = true;
        }(inspection, steps()[1], finished);
        ASSERT_TRUE(settle([&] { return finished; }));
        EXPECT_FALSE(inspection.working());
        EXPECT_EQ(steps()[1].improved, c.stored);
        EXPECT_EQ(session.undoStack().size(), c.stored ? 1 : 0);
        EXPECT_EQ(inspection.notice(), c.notice);
    }

    // Restoring the template is one edit; undo brings the sentence back.
    installChanged([&](EditingProject& p) { p.steps->steps[1].improved = better; });
    inspection.restoreTemplate(steps()[1].id());
    EXPECT_FALSE(steps()[1].improved);
    session.undo();
    EXPECT_EQ(steps()[1].improved, better);
}

TEST_F(StepInspectionTest, ALateAnswerForAChangedProjectIsDropped)
{
    wording->answer = QStringLiteral("Klicke in Dateien auf „Neuer Ordner“, um einen Ordner anzulegen.");
    wording->hold = true;
    bool finished = false;
    [](StepInspection& inspection, RecordedStep step, bool& finished) -> QCoro::Task<> {
        co_await inspection.improveWording(step, StepDocument::Language::de, 1);
        finished = true;
    }(inspection, steps()[1], finished);
    // The spinner's step while the model works; then the language changes.
    EXPECT_EQ(inspection.working(), steps()[1].id());
    inspection.setLanguage(StepDocument::Language::en);
    const std::optional<StepDocument> switched = session.project().steps;
    wording->release();
    ASSERT_TRUE(settle([&] { return finished; }));
    EXPECT_EQ(session.project().steps, switched);
    EXPECT_FALSE(inspection.working());
    EXPECT_FALSE(inspection.notice());
}

TEST_F(StepInspectionTest, WithoutALocalModelTheNoticeSaysSoAndNothingRuns)
{
    StepInspection real(session, {.availability = [] { return std::make_shared<const SystemChapterModel>(); },
                                  .wording = [this] { return std::static_pointer_cast<const StepLanguageModel>(wording); }});
    bool sawWorking = false;
    QObject::connect(&real, &StepInspection::changed, [&] { sawWorking = sawWorking || real.working(); });
    real.improveWording(steps()[1], StepDocument::Language::de, 1);
    EXPECT_EQ(real.notice(), QStringLiteral("Auf diesem Computer ist kein lokales Sprachmodell verfügbar."));
    EXPECT_FALSE(sawWorking);
    EXPECT_TRUE(session.undoStack().isEmpty());
}
