#include "platform/diagnostics/ThreadProgress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vido {

namespace {

// The whole of a small /proc file, or nothing.
std::optional<QByteArray> readProc(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char text[512];
    const ssize_t length = ::read(fd, text, sizeof text);
    ::close(fd);
    if (length <= 0)
        return std::nullopt;
    return QByteArray(text, length);
}

} // namespace

std::optional<ThreadProgress> ThreadProgress::of(pid_t thread)
{
    const QByteArray task = "/proc/self/task/" + QByteArray::number(thread);
    const std::optional<QByteArray> schedstat = readProc(task + "/schedstat");
    const std::optional<QByteArray> stat = readProc(task + "/stat");
    if (!schedstat || !stat)
        return std::nullopt;
    unsigned long long running = 0, waited = 0;
    if (std::sscanf(schedstat->constData(), "%llu %llu", &running, &waited) != 2)
        return std::nullopt;
    // The state follows the command name, which may hold spaces and parentheses.
    const qsizetype nameEnd = stat->lastIndexOf(')');
    if (nameEnd < 0 || nameEnd + 2 >= stat->size())
        return std::nullopt;
    return ThreadProgress{.running = std::int64_t(running / 1'000'000),
                          .waited = std::int64_t(waited / 1'000'000),
                          .runnable = stat->at(nameEnd + 2) == 'R'};
}

std::int64_t ThreadProgress::ownMilliseconds(const ThreadProgress& before, const ThreadProgress& after,
                                             std::int64_t wall)
{
    const std::int64_t ran = after.running - before.running;
    // Runnable at both ends and on a processor for less than a twentieth:
    // held back by a busy machine, whatever the wait counted so far says.
    if (before.runnable && after.runnable && ran * 20 < wall)
        return 0;
    return std::clamp<std::int64_t>(wall - (after.waited - before.waited), 0, wall);
}

} // namespace vido
