#include "platform/instance/QuitSignalWatcher.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vido {

namespace {

volatile sig_atomic_t writeFd = -1;

void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (writeFd >= 0)
        [[maybe_unused]] const ssize_t written = ::write(writeFd, &byte, 1);
    errno = savedErrno;
}

void install(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

QuitSignalWatcher::QuitSignalWatcher(QObject* parent)
    : QObject(parent)
{
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignalWatcher::readPipe);
    writeFd = fds_[1];
    install(onSignal);
}

QuitSignalWatcher::~QuitSignalWatcher()
{
    if (fds_[0] < 0)
        return;
    install(SIG_DFL);
    writeFd = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void QuitSignalWatcher::readPipe()
{
    unsigned char byte = 0;
    while (::read(fds_[0], &byte, 1) == 1)
        emit quitRequested(byte);
}

} // namespace vido

#include "moc_QuitSignalWatcher.cpp"
