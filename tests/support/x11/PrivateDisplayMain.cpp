// A test main that runs its suite on an X display of its own: Xvfb at
// 3840 × 1080 with Composite and openbox as the window manager, started for
// this process and stopped with it. Suites whose windows cover the screen
// (the source picker) cannot share the display of the other suites.

#include "support/x11/WindowManagerProbe.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <vector>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child ends with this process, even when a test crashes.
pid_t spawn(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid < 0 ? 0 : pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
}

void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Xvfb picks a free display number itself and writes it to the pipe.
std::string startXvfb(pid_t& pid)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    std::vector<std::string> arguments{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "3840x1080x24",
                                       "+extension", "Composite", "-nolisten", "tcp", "-noreset"};
    pid = spawn(arguments);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    pid_t xvfb = 0;
    const std::string display = startXvfb(xvfb);
    if (display.empty()) {
        std::fprintf(stderr, "Xvfb startete nicht.\n");
        stop(xvfb);
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    const pid_t openbox = spawn({"openbox", "--sm-disable"});
    const bool managed = vido::testing::waitUntilWindowManagerFrames();
    int result = 1;
    if (managed) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        QApplication app(argc, argv);
        // As the interface shows them, like every other suite's.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        result = RUN_ALL_TESTS();
    } else {
        std::fprintf(stderr, "openbox startete nicht.\n");
    }
    stop(openbox);
    stop(xvfb);
    return result;
}
