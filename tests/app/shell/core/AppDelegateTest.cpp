#include "ShellFakes.h"

#include "app/shell/core/AppDelegate.h"

#include <QCoreApplication>
#include <QSignalSpy>

using namespace vido;
using namespace vido::testing;

namespace {

struct FakeLaunch : LaunchServices {
    QStringList calls;
    void startUpdates() override { calls.append(QStringLiteral("updates")); }
    void offerDiagnosticReport() override { calls.append(QStringLiteral("diagnostics")); }
};

class AppDelegateTest : public ::testing::Test, public ShellFixture {
protected:
    Termination flow = termination();
    FakeLaunch launch;
    AppDelegate delegate{services(), flow, launch};
};

TEST_F(AppDelegateTest, LaunchTaskStartsUpdatesThenTheReportOfferUnlessUnderTestHarness)
{
    delegate.applicationDidFinishLaunching(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(launch.calls.isEmpty());

    delegate.applicationDidFinishLaunching(false);
    EXPECT_TRUE(launch.calls.isEmpty()); // the task runs after the delegate returns
    QCoreApplication::processEvents();
    EXPECT_EQ(launch.calls, (QStringList{QStringLiteral("updates"), QStringLiteral("diagnostics")}));
}

TEST_F(AppDelegateTest, EndsAtOnceOnlyWhenNothingIsGoingOn)
{
    struct Case {
        const char* name;
        std::function<void(ShellFixture&)> setUp;
        bool now;
    };
    const Case cases[] = {
        {"idle", [](ShellFixture&) {}, true},
        {"only finished exports", [](ShellFixture& f) { f.exports.add(ExportState::Failed); }, true},
        {"editor busy", [](ShellFixture& f) { f.editor.isBusy = true; }, false},
        {"unsaved changes", [](ShellFixture& f) { f.editor.isDirty = true; }, false},
        {"save running", [](ShellFixture& f) { f.editor.saving = true; }, false},
        {"export cancelling", [](ShellFixture& f) { f.exports.add(ExportState::Cancelling); }, false},
        {"countdown", [](ShellFixture& f) { f.recorder.current = RecorderActivity::countdown; }, false},
        {"saving a take", [](ShellFixture& f) { f.recorder.current = RecorderActivity::saving; }, false},
    };
    for (const Case& c : cases) {
        ShellFixture f;
        c.setUp(f);
        EXPECT_EQ(mayTerminateNow(f.services()), c.now) << c.name;
    }
}

TEST_F(AppDelegateTest, IdleApplicationEndsNowWithoutAFlow)
{
    QSignalSpy replies(&delegate, &AppDelegate::replyToApplicationShouldTerminate);
    EXPECT_EQ(delegate.applicationShouldTerminate(), AppDelegate::TerminateReply::Now);
    QCoreApplication::processEvents();
    EXPECT_FALSE(delegate.terminationPending());
    EXPECT_EQ(replies.count(), 0);
}

TEST_F(AppDelegateTest, UnsavedChangesAnswerLaterThenTerminateAfterSaving)
{
    editor.isDirty = true;
    QSignalSpy replies(&delegate, &AppDelegate::replyToApplicationShouldTerminate);
    EXPECT_EQ(delegate.applicationShouldTerminate(), AppDelegate::TerminateReply::Later);
    EXPECT_TRUE(delegate.terminationPending());
    EXPECT_EQ(editor.saves, 0); // the flow starts after the answer
    QCoreApplication::processEvents();
    ASSERT_EQ(replies.count(), 1);
    EXPECT_TRUE(replies[0][0].toBool());
    EXPECT_FALSE(delegate.terminationPending());
    EXPECT_EQ(editor.saves, 2);
}

TEST_F(AppDelegateTest, SecondRequestDuringAQuestionStartsNoSecondFlow)
{
    editor.isBusy = true;
    alerts.hold = true;
    QSignalSpy replies(&delegate, &AppDelegate::replyToApplicationShouldTerminate);
    EXPECT_EQ(delegate.applicationShouldTerminate(), AppDelegate::TerminateReply::Later);
    QCoreApplication::processEvents();
    ASSERT_EQ(alerts.shown.size(), 1);

    EXPECT_EQ(delegate.applicationShouldTerminate(), AppDelegate::TerminateReply::Later);
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.shown.size(), 1);

    emit alerts.released();
    QCoreApplication::processEvents();
    ASSERT_EQ(replies.count(), 1);
    EXPECT_FALSE(replies[0][0].toBool());
    EXPECT_FALSE(delegate.terminationPending());
}

} // namespace
