// A test main that runs its suite on an X display of its own: Xvfb at
// 3840 × 1080 with Composite and openbox as the window manager, started for
// this process and stopped with it. Suites whose windows cover the screen
// (the source picker) cannot share the display of the other suites.

#include <QApplication>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <csignal>
#include <fcntl.h>
#include <vector>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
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

bool windowManagerRuns()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char* name = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    bool found = false;
    if (atom) {
        xcb_get_property_reply_t* property =
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        found = property && xcb_get_property_value_length(property) == 4;
        free(property);
        free(atom);
    }
    xcb_disconnect(c);
    return found;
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
    bool managed = false;
    for (int i = 0; i < 200 && !managed; ++i) {
        managed = windowManagerRuns();
        if (!managed)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    int result = 1;
    if (managed) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    } else {
        std::fprintf(stderr, "openbox startete nicht.\n");
    }
    stop(openbox);
    stop(xvfb);
    return result;
}
