#include "platform/diagnostics/CrashSignals.h"

#include "base/Error.h"
#include "platform/fs/FileWriting.h"

#include <QDateTime>
#include <QDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

namespace vido::CrashSignals {

namespace {

constexpr int caughtSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int maximumFrames = 128;

// Built before any crash: the handler only copies and writes.
char pendingPath[4096];
char header[512];
size_t headerLength = 0;
void* frames[maximumFrames];

void writeAll(int fd, const char* text, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

void writeNumber(int fd, int number)
{
    char digits[16];
    int length = 0;
    unsigned value = number < 0 ? 0u : unsigned(number);
    do {
        digits[sizeof digits - 1 - length++] = char('0' + value % 10);
        value /= 10;
    } while (value && length < int(sizeof digits));
    writeAll(fd, digits + sizeof digits - length, size_t(length));
}

void onFatalSignal(int signal)
{
    const int savedErrno = errno;
    const int fd = ::open(pendingPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        writeAll(fd, header, headerLength);
        writeAll(fd, "signal ", 7);
        writeNumber(fd, signal);
        writeAll(fd, "\nframes\n", 8);
        const int count = ::backtrace(frames, maximumFrames);
        ::backtrace_symbols_fd(frames, count, fd);
        ::fsync(fd);
        ::close(fd);
    }
    errno = savedErrno;
    // The default action ends the process with the original signal.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

int findBuildId(dl_phdr_info* info, size_t, void* data)
{
    auto* id = static_cast<QByteArray*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE)
            continue;
        const char* note = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
        const char* end = note + segment.p_memsz;
        while (note + sizeof(ElfW(Nhdr)) <= end) {
            const auto* header = reinterpret_cast<const ElfW(Nhdr)*>(note);
            const char* name = note + sizeof(ElfW(Nhdr));
            const char* desc = name + ((header->n_namesz + 3) & ~3u);
            if (header->n_type == NT_GNU_BUILD_ID && header->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                *id = QByteArray(desc, int(header->n_descsz)).toHex();
                return 1;
            }
            note = desc + ((header->n_descsz + 3) & ~3u);
        }
    }
    return 1; // the first object is the executable
}

} // namespace

QByteArray buildId()
{
    QByteArray id;
    dl_iterate_phdr(findBuildId, &id);
    return id;
}

void install(const QString& folder, const QByteArray& version)
{
    try {
        ProjectMetadata::makeFolders(folder, FileSystem::real(), 0700);
    } catch (const Error&) {
        return; // nowhere to write: crashes end as they would without us
    }
    const QByteArray path = QDir(folder).filePath(QStringLiteral("%1-%2.crash").arg(QDateTime::currentMSecsSinceEpoch()).arg(::getpid())).toLocal8Bit();
    if (size_t(path.size()) >= sizeof pendingPath)
        return;
    std::memcpy(pendingPath, path.constData(), size_t(path.size()) + 1);
    const QByteArray text = "version " + version + "\nbuildId " + buildId() + '\n';
    headerLength = std::min(size_t(text.size()), sizeof header);
    std::memcpy(header, text.constData(), headerLength);

    // backtrace() loads libgcc on its first call, which is not safe in a handler.
    ::backtrace(frames, 1);

    static char alternateStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : caughtSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace vido::CrashSignals
