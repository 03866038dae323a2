#pragma once

#include "chapters/ScriptedChapterModel.h"
#include "editor/session/SessionEditFixture.h"
#include "guides/StepBuilder.h"
#include "guides/StepLanguageModel.h"
#include "guides/session/StepInspection.h"

#include <QCoreApplication>
#include <QTest>
#include <future>

namespace vido::test {

// A rewording model that answers what it is told, or throws; `hold` keeps
// the answer back until `release`.
struct ScriptedWording : StepLanguageModel {
    QString answer;
    bool fails = false;
    bool hold = false;
    mutable std::promise<void> released;
    std::shared_future<void> gate = released.get_future().share();

    QString improve(const QString&, const QString&, StepDocument::Language, std::stop_token) const override
    {
        if (hold)
            gate.wait();
        if (fails)
            throw Error(QStringLiteral("Das Modell antwortet nicht."));
        return answer;
    }
    void release() const { released.set_value(); }
};

inline StepTarget button(const char* title)
{
    StepTarget target;
    target.app = QStringLiteral("Dateien");
    target.bundle = QStringLiteral("org.gnome.nautilus");
    target.window = QStringLiteral("Dokumente");
    target.windowID = 7;
    target.role = QStringLiteral("AXButton");
    target.title = QString::fromUtf8(title);
    target.frame = StepRect{100, 100, 80, 24};
    target.sourceFrame = StepRect{0.2, 0.3, 0.1, 0.05};
    return target;
}

// Three clicks on different buttons at 1, 2.5 and 4 s of a ten-second take,
// recorded with steps; the steps built in German.
struct GuideViews : SessionEdits {
    std::shared_ptr<ScriptedChapterModel> availability = std::make_shared<ScriptedChapterModel>();
    std::shared_ptr<ScriptedWording> wording = std::make_shared<ScriptedWording>();
    InputRecording input;

    GuideViews()
    {
        input.recordsSteps = true;
        const QList<std::pair<double, const char*>> clicks{{1, "Neuer Ordner"}, {2.5, "Umbenennen"}, {4, "Löschen"}};
        for (const auto& [seconds, title] : clicks) {
            for (const auto kind : {RecordedInputEvent::Kind::buttonDown, RecordedInputEvent::Kind::buttonUp}) {
                RecordedInputEvent event;
                event.seconds = kind == RecordedInputEvent::Kind::buttonDown ? seconds : seconds + 0.1;
                event.kind = kind;
                event.x = 0.25;
                event.y = 0.3;
                event.id = Uuid::create();
                if (kind == RecordedInputEvent::Kind::buttonDown)
                    event.stepTarget = button(title);
                input.events.append(event);
            }
        }
        installChanged([&](EditingProject& p) {
            p.input = input;
            p.steps = StepBuilder::build(input, StepDocument::Language::de, {});
        });
    }

    StepInspection::Models models()
    {
        return {.availability = [this] { return std::static_pointer_cast<const ChapterModel>(availability); },
                .wording = [this] { return std::static_pointer_cast<const StepLanguageModel>(wording); }};
    }

    QList<RecordedStep> steps() const { return session.project().steps->steps; }
};

// Runs the event loop until `done` holds; false after a minute.
template <class Condition> bool settle(Condition done)
{
    return QTest::qWaitFor(done, 60000);
}

} // namespace vido::test
