#include "platform/diagnostics/CrashSignals.h"

#include "base/Error.h"
#include "platform/fs/FileWriting.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

namespace vido::CrashSignals {

namespace {

constexpr int caughtSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int maximumFrames = 128;

// Built before any crash: the handler only copies and writes.
char pendingPath[4096];
char header[8192];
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

void writeAddress(int fd, std::uintptr_t address)
{
    char digits[2 + 2 * sizeof address + 1];
    int at = int(sizeof digits);
    digits[--at] = '\n';
    do {
        digits[--at] = "0123456789abcdef"[address & 0xf];
        address >>= 4;
    } while (address);
    digits[--at] = 'x';
    digits[--at] = '0';
    writeAll(fd, digits + at, sizeof digits - size_t(at));
}

// The loaded objects and where they lie: with them the next launch turns the
// raw addresses into names, whatever this run's address layout was.
void copyMaps(int fd)
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    static char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(maps, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        writeAll(fd, chunk, size_t(got));
    }
    ::close(maps);
}

std::uintptr_t faultingInstruction(const ucontext_t& context)
{
#if defined(__x86_64__)
    return std::uintptr_t(context.uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return std::uintptr_t(context.uc_mcontext.pc);
#else
    return 0;
#endif
}

// Reads a word through the kernel, which answers an error where a plain read
// would fault again inside the handler.
bool readWord(std::uintptr_t address, std::uintptr_t& word)
{
    iovec local{&word, sizeof word};
    iovec remote{reinterpret_cast<void*>(address), sizeof word};
    return address && ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == ssize_t(sizeof word);
}

// Where a call through a bad pointer returns to: on top of the stack, or in
// the link register.
bool badCallReturn(const ucontext_t& context, std::uintptr_t& caller)
{
#if defined(__x86_64__)
    return readWord(std::uintptr_t(context.uc_mcontext.gregs[REG_RSP]), caller);
#elif defined(__aarch64__)
    caller = std::uintptr_t(context.uc_mcontext.regs[30]);
    return caller != 0;
#else
    return false;
#endif
}

void onFatalSignal(int signal, siginfo_t*, void* context)
{
    const int savedErrno = errno;
    const auto& machine = *static_cast<const ucontext_t*>(context);
    const int fd = ::open(pendingPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // Written in the order of what is least likely to fault: a broken
        // stack may end the unwinding, or this handler, half way.
        writeAll(fd, header, headerLength);
        writeAll(fd, "signal ", 7);
        writeNumber(fd, signal);
        writeAll(fd, "\nmaps\n", 6);
        copyMaps(fd);
        writeAll(fd, "frames\n", 7);
        const std::uintptr_t pc = faultingInstruction(machine);
        writeAddress(fd, pc);
        std::uintptr_t word = 0;
        if (readWord(pc, word)) {
            const int count = ::backtrace(frames, maximumFrames);
            // The handler's own frames come before the faulting one.
            int first = 0;
            while (first < count && std::uintptr_t(frames[first]) != pc)
                ++first;
            first = first < count ? first + 1 : 0;
            for (int i = first; i < count; ++i)
                writeAddress(fd, std::uintptr_t(frames[i]));
        } else if (std::uintptr_t caller = 0; badCallReturn(machine, caller)) {
            // No code where it stopped: the unwinder would fault on reading
            // it. The caller still names the culprit.
            writeAddress(fd, caller);
        }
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

QByteArray reportHeader(const QByteArray& version)
{
    return "version " + version + "\nbuildId " + buildId() + "\nexecutable "
        + QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))) + '\n';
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
    const QByteArray text = reportHeader(version);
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
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int signal : caughtSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace vido::CrashSignals
