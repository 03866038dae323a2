#include "app/shell/BrisktallowApp.h"
#include "app/shell/core/ShellFakes.h"
#include "app/shell/IdleServices.h"
#include "platform/settings/SettingsStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::testing;

namespace {

// A take whose saving ends at once, kept or failed as told.
struct QuickRecorder : FakeRecorder {
    QCoro::Task<> stopRecording() override
    {
        ++stops;
        saveFailed = saveFails;
        current = RecorderActivity::idle;
        co_return;
    }
};

QMessageBox* visibleBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Presses and releases the first mouse button over the button, through the
// X server, as a user would.
bool clickOnDisplay(QMessageBox* box, const QString& title)
{
    QAbstractButton* target = nullptr;
    for (QAbstractButton* button : box->buttons())
        if (button->text() == title)
            target = button;
    if (!target || !QTest::qWaitForWindowExposed(box))
        return false;
    const QPoint at = target->mapToGlobal(target->rect().center());
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                         QString::number(at.y()), QStringLiteral("click"),
                                                         QStringLiteral("1")})
        == 0;
}

TEST(QuitFlowClicks, EveryQuestionAnsweredByAClickEndsTheFlow)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString busy = QStringLiteral("Der Editor ist beschäftigt");
    const QString exports = QStringLiteral("Export läuft – abbrechen und beenden?");
    const QString recording = QStringLiteral("Aufnahme läuft – stoppen, speichern und beenden?");
    const QString saveFailed = QStringLiteral("Das Projekt konnte nicht gespeichert werden");
    const QString notFinished = QStringLiteral("Die Aufnahme konnte nicht abgeschlossen werden");
    const QString ok = QStringLiteral("OK");
    struct Answer {
        QString message;
        QString button;
    };
    struct Case {
        const char* name;
        std::function<void(FakeEditor&, FakeExports&, QuickRecorder&)> setUp;
        QList<Answer> answers;
        bool quits;
        bool windowOpen = true; // else the small fallback window carries the question
    };
    const Case cases[] = {
        {"editor busy", [](FakeEditor& e, FakeExports&, QuickRecorder&) { e.isBusy = true; }, {{busy, ok}}, false},
        {"exports cancelled", [](FakeEditor&, FakeExports& x, QuickRecorder&) { x.add(ExportState::Waiting); },
         {{exports, QStringLiteral("Export abbrechen und beenden")}}, true},
        {"exports kept", [](FakeEditor&, FakeExports& x, QuickRecorder&) { x.add(ExportState::Waiting); },
         {{exports, QStringLiteral("Weiter exportieren")}}, false},
        {"exports cancelled without a window", [](FakeEditor&, FakeExports& x, QuickRecorder&) { x.add(ExportState::Waiting); },
         {{exports, QStringLiteral("Export abbrechen und beenden")}}, true, false},
        {"recording kept", [](FakeEditor&, FakeExports&, QuickRecorder& r) { r.current = RecorderActivity::recording; },
         {{recording, QStringLiteral("Aufnahme speichern und beenden")}}, true},
        {"recording continued", [](FakeEditor&, FakeExports&, QuickRecorder& r) { r.current = RecorderActivity::recording; },
         {{recording, QStringLiteral("Aufnahme fortsetzen")}}, false},
        {"save failed",
         [](FakeEditor& e, FakeExports&, QuickRecorder&) {
             e.isDirty = true;
             e.saveResults = {false};
         },
         {{saveFailed, ok}}, false},
        {"take not saved",
         [](FakeEditor&, FakeExports&, QuickRecorder& r) {
             r.current = RecorderActivity::recording;
             r.saveFails = true;
         },
         {{recording, QStringLiteral("Aufnahme speichern und beenden")}, {notFinished, ok}}, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
        FakeEditor editor;
        FakeExports queue;
        QuickRecorder recorder;
        IdleServices launch;
        c.setUp(editor, queue, recorder);
        BrisktallowApp app({&editor, &queue, &recorder}, launch, settings, dir.filePath(QStringLiteral("older.json")));
        QSignalSpy replies(&app.delegate(), &AppDelegate::replyToApplicationShouldTerminate);
        if (c.windowOpen)
            app.start(true);

        app.requestQuit();
        for (const Answer& answer : c.answers) {
            QMessageBox* box = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (box = visibleBox()) && box->text() == answer.message; }, 5000))
                << c.name << ": " << answer.message.toStdString();
            ASSERT_TRUE(clickOnDisplay(box, answer.button)) << c.name;
        }
        ASSERT_TRUE(replies.wait(5000)) << c.name << ": the flow never answered";
        EXPECT_EQ(replies.takeFirst().at(0).toBool(), c.quits) << c.name;
        EXPECT_FALSE(app.delegate().terminationPending()) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([] { return !visibleBox(); }, 5000)) << c.name;
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->isVisible() && widget->objectName() == QStringLiteral("alertFallbackWindow")) << c.name;
    }
}

} // namespace
