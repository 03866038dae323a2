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

// openbox announces itself before it handles requests: wait until it has
// put a window of ours into a frame. A window mapped while it still starts
// up stays unmanaged, so the probe is mapped again now and then.
bool windowManagerManages()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    bool framed = false;
    for (int i = 0; i < 1200 && !framed; ++i) {
        if (i % 120 == 0) {
            xcb_unmap_window(c, probe);
            xcb_map_window(c, probe);
            xcb_flush(c);
        }
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, probe), nullptr);
        framed = tree && tree->parent != screen->root;
        free(tree);
        if (!framed)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    xcb_destroy_window(c, probe);
    xcb_disconnect(c);
    return framed;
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
    const bool managed = windowManagerManages();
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
