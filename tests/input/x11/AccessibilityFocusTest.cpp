#include "LiveDisplay.h"

#include "platform/a11y/AccessibilityFocus.h"

#include <QElapsedTimer>
#include <csignal>

using namespace vido;
using namespace vido::live;

namespace {

std::optional<FocusReading> settledReading(AccessibilityFocus& focus, int32_t pid, bool isProtected)
{
    std::optional<FocusReading> reading;
    pumpUntil([&] {
        reading = focus.reading(pid);
        return reading && reading->isProtected == isProtected;
    }, std::chrono::milliseconds(3000));
    return reading;
}

} // namespace

TEST(AccessibilityFocus, ReadsTheFocusedFieldOfAProgram)
{
    AccessibilityFocus& focus = AccessibilityFocus::real();
    ASSERT_TRUE(focus.trusted()) << "no accessibility bus";
    TestProgram program;
    const int32_t pid = int32_t(program.pid());

    program.focus(QStringLiteral("text"));
    xdotool({ "type", "hallo" });
    const auto text = settledReading(focus, pid, false);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->elementFrame, QRectF(program.rect(QStringLiteral("text"))));
    EXPECT_EQ(text->frame, QRectF(program.rect(QStringLiteral("first"))));
    ASSERT_TRUE(text->caret.has_value());
    EXPECT_TRUE(text->elementFrame->contains(text->caret->center()));

    program.focus(QStringLiteral("password"));
    const auto password = settledReading(focus, pid, true);
    ASSERT_TRUE(password.has_value());
    EXPECT_TRUE(password->isProtected);
    EXPECT_EQ(password->elementFrame, QRectF(program.rect(QStringLiteral("password"))));
    EXPECT_TRUE(pumpUntil([&] { return focus.protectedFocus().until.has_value(); }, std::chrono::milliseconds(2000)));

    // A program that hangs costs little and gives nothing.
    kill(pid_t(pid), SIGSTOP);
    QElapsedTimer timer;
    timer.start();
    const auto hung = focus.reading(pid);
    const qint64 spent = timer.elapsed();
    kill(pid_t(pid), SIGCONT);
    EXPECT_EQ(hung, std::nullopt);
    EXPECT_LE(spent, 300);
}
