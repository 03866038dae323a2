#include "platform/input/DisplayAnswers.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <csignal>
#include <sys/socket.h>

using namespace vido;

namespace {

// Keeps the display server of this test process stopped while it lives.
class StoppedDisplay {
public:
    StoppedDisplay()
    {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        ucred peer{};
        socklen_t size = sizeof peer;
        if (getsockopt(xcb_get_file_descriptor(c), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0)
            server_ = peer.pid;
        xcb_disconnect(c);
        if (server_ > 0)
            ::kill(server_, SIGSTOP);
    }
    ~StoppedDisplay()
    {
        if (server_ > 0)
            ::kill(server_, SIGCONT);
    }
    bool stopped() const { return server_ > 0; }

private:
    pid_t server_ = 0;
};

bool answersWithin(DisplayAnswers& display, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!display.answeredLastQuestion()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace

TEST(DisplayAnswers, AQuestionLeftUnansweredByAStoppedDisplayIsToldUntilItAnswers)
{
    DisplayAnswers display;
    EXPECT_TRUE(display.answeredLastQuestion()) << "nothing was asked yet";
    ASSERT_TRUE(answersWithin(display, 30000));
    {
        const StoppedDisplay stopped;
        ASSERT_TRUE(stopped.stopped());
        // The question asked before the stop may have been answered; the next cannot be.
        display.answeredLastQuestion();
        EXPECT_FALSE(display.answeredLastQuestion());
        EXPECT_FALSE(display.answeredLastQuestion());
    }
    EXPECT_TRUE(answersWithin(display, 30000));
}
