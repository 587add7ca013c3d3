/*
 * Catches fatal signals and writes a text report from inside the signal handler, out of buffers
 * filled while the program still ran normally. Install copies the paths and annotations, sets an
 * alternate stack for its own thread and registers HandleSignal, saving the earlier actions.
 * HandleSignal calls WriteReport, then restores the earlier action so that the signal takes its
 * former course. WriteReport fills a ".partial" file and renames it as its last step. Other
 * threads need PrepareThread, because an alternate stack belongs to one thread.
 */
#include "framework/core/logging/ZCrashSignalHandler.h"

#include <QDebug>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// Everything the handler touches is prepared here beforehand: it may not allocate.
constexpr size_t PathCapacity = 4096;
constexpr size_t AnnotationCapacity = 4096;
constexpr off_t AttachmentTail = 64 * 1024;
constexpr int MaxFrames = 64;

// Install leaves these three null-terminated; an empty Attachment means no file is copied.
char ReportFolder[PathCapacity];
char Annotations[AnnotationCapacity];
char Attachment[PathCapacity];
alignas(16) char AlternateStack[64 * 1024];
constexpr size_t ThreadSignalStackSize = 64 * 1024;

const int HandledSignals[] = { SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL };
constexpr int SignalCount = int(sizeof(HandledSignals) / sizeof(HandledSignals[0]));
// Entry i belongs to HandledSignals[i]; HandleSignal relies on the shared index.
struct sigaction PreviousActions[SignalCount];
bool Installed = false;
// Set at the first signal and not cleared: another signal arriving during the report skips
// straight to its earlier action.
volatile sig_atomic_t Handling = 0;

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    }
    return "signal";
}

// A bounded text builder for the handler.
struct Text
{
    char* mBuffer;
    size_t mCapacity;
    size_t mLength = 0;

    void Add(const char* text)
    {
        // One byte stays free for the terminator, so text that does not fit is cut and the buffer
        // is not overrun.
        while (*text && mLength + 1 < mCapacity)
            mBuffer[mLength++] = *text++;
        mBuffer[mLength] = '\0';
    }
    // Digits are produced lowest first and then reversed: 26 in base 16 gives "a", "1" and ends as
    // "1a"; 42 with minDigits 9 becomes "000000042".
    void AddNumber(unsigned long long value, int base = 10, int minDigits = 1)
    {
        char digits[32];
        int count = 0;
        // The body runs once even for zero, which therefore gives "0" and not an empty text.
        do {
            digits[count++] = "0123456789abcdef"[value % unsigned(base)];
            value /= unsigned(base);
        } while (value && count < 32);
        while (count < minDigits && count < 32)
            digits[count++] = '0';
        char reversed[33];
        for (int i = 0; i < count; ++i)
            reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        Add(reversed);
    }
};

// A write may take only part of the data, so the rest is offered again; an interrupted call is
// repeated, and any other failure drops what remains.
void WriteAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= size_t(written);
    }
}

void WriteText(int fd, const char* text)
{
    WriteAll(fd, text, std::strlen(text));
}

// An attachment that cannot be opened leaves this section out; the rest of the report stands.
void CopyAttachmentTail(int reportFd)
{
    if (!Attachment[0])
        return;
    const int fd = ::open(Attachment, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    WriteText(reportFd, "Attachment: ");
    WriteText(reportFd, Attachment);
    WriteText(reportFd, "\n");
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // A file of 100000 bytes is copied from offset 34464, its last 65536 bytes; a file shorter
    // than the tail is copied from the start.
    if (size > 0 && ::lseek(fd, size > AttachmentTail ? size - AttachmentTail : 0, SEEK_SET) >= 0) {
        char chunk[4096];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof(chunk));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            WriteAll(reportFd, chunk, size_t(got));
        }
    }
    ::close(fd);
}

void WriteReport(int signal, const siginfo_t* info)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The 64 extra bytes hold the file name: 38 characters besides the process id.
    char partial[PathCapacity + 64];
    Text path { partial, sizeof(partial) };
    path.Add(ReportFolder);
    path.Add("/crash-");
    // Padding keeps name order equal to time order, on which GetCompletedReports relies: second
    // 1700000000 is written as 001700000000.
    path.AddNumber((unsigned long long)now.tv_sec, 10, 12);
    path.Add("-");
    path.AddNumber((unsigned long long)now.tv_nsec, 10, 9);
    path.Add("-");
    path.AddNumber((unsigned long long)::getpid());
    // Length of the path without its suffix, from which the final name is built below.
    const size_t stem = path.mLength;
    path.Add(".partial");

    // O_EXCL makes the open fail if the name exists, even as a link, so no other file is
    // overwritten.
    const int fd = ::open(partial, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char header[256];
    Text line { header, sizeof(header) };
    line.Add("Signal: ");
    line.AddNumber((unsigned long long)signal);
    line.Add(" (");
    line.Add(SignalName(signal));
    line.Add(")\n");
    // Only a fault has an address; a sent signal carries the sender there.
    if (info && info->si_code > 0 && signal != SIGABRT) {
        line.Add("Address: 0x");
        line.AddNumber((unsigned long long)(uintptr_t)info->si_addr, 16);
        line.Add("\n");
    }
    line.Add("Time: ");
    line.AddNumber((unsigned long long)now.tv_sec);
    line.Add("\n");
    // Each part is written as soon as it is ready: if a later step dies, the ".partial" file still
    // holds the earlier ones.
    WriteText(fd, header);
    WriteText(fd, Annotations);
    WriteText(fd, "Backtrace:\n");
    void* frames[MaxFrames];
    const int count = ::backtrace(frames, MaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    CopyAttachmentTail(fd);
    ::close(fd);

    char complete[PathCapacity + 64];
    // Only the suffix changes, so the rename stays within the folder and the report gets its
    // listed name in one step.
    std::memcpy(complete, partial, stem);
    complete[stem] = '\0';
    Text finalPath { complete, sizeof(complete), stem };
    finalPath.Add(".crash");
    ::rename(partial, complete);
}

// The signal being handled stays blocked until this function returns, so one raised at its end is
// delivered only then, to the restored action.
void HandleSignal(int signal, siginfo_t* info, void*)
{
    int index = 0;
    while (index < SignalCount && HandledSignals[index] != signal)
        ++index;
    if (!Handling) {
        Handling = 1;
        // The system calls of WriteReport can change errno; the interrupted code's value is put
        // back.
        const int savedErrno = errno;
        WriteReport(signal, info);
        errno = savedErrno;
    }
    // Hand the signal on to whoever handled it before (the default action ends the process).
    if (index < SignalCount)
        ::sigaction(signal, &PreviousActions[index], nullptr);
    else
        ::signal(signal, SIG_DFL);
    // A fault comes back when the instruction runs again; a sent signal has to be sent again.
    if (!info || info->si_code <= 0)
        ::raise(signal);
}

// One thread's alternate signal stack, made when the thread prepares and freed when it ends.
class ThreadSignalStack
{
public:
    ThreadSignalStack()
    {
        stack_t present {};
        // Without SS_DISABLE the thread already has a stack; mMemory then stays null and the
        // destructor does nothing.
        if (::sigaltstack(nullptr, &present) != 0 || !(present.ss_flags & SS_DISABLE))
            return;
        void* memory = ::mmap(nullptr, ThreadSignalStackSize, PROT_READ | PROT_WRITE,
            MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (memory == MAP_FAILED)
            return;
        stack_t stack {};
        stack.ss_sp = memory;
        stack.ss_size = ThreadSignalStackSize;
        if (::sigaltstack(&stack, nullptr) != 0) {
            ::munmap(memory, ThreadSignalStackSize);
            return;
        }
        // Set only once the kernel has accepted the stack.
        mMemory = memory;
    }
    ~ThreadSignalStack()
    {
        if (!mMemory)
            return;
        stack_t present {};
        // Only the stack set here is taken down; one that replaced it belongs to someone else.
        if (::sigaltstack(nullptr, &present) != 0 || present.ss_sp != mMemory)
            return;
        stack_t off {};
        off.ss_flags = SS_DISABLE;
        // Unmapped only after the kernel has let go of the stack; otherwise a signal could still
        // be delivered onto freed memory.
        if (::sigaltstack(&off, nullptr) == 0)
            ::munmap(mMemory, ThreadSignalStackSize);
    }
    // A copy would take down and unmap the same memory twice.
    ThreadSignalStack(const ThreadSignalStack&) = delete;
    ThreadSignalStack& operator=(const ThreadSignalStack&) = delete;

private:
    void* mMemory = nullptr;
};

bool CopyInto(char* target, size_t capacity, const QByteArray& text)
{
    // Too long a text is refused, not cut; with the terminator, a capacity of 4096 takes at most
    // 4095 bytes.
    if (size_t(text.size()) >= capacity)
        return false;
    std::memcpy(target, text.constData(), size_t(text.size()));
    target[text.size()] = '\0';
    return true;
}
}

bool ZCrashSignalHandler::Install(
    const QByteArray& folder, const QByteArray& annotations, const QByteArray& attachment)
{
    if (!CopyInto(ReportFolder, sizeof(ReportFolder), folder)
        || !CopyInto(Annotations, sizeof(Annotations), annotations)
        || !CopyInto(Attachment, sizeof(Attachment), attachment)) {
        qWarning() << "ZCrashSignalHandler::Install : a path or the annotations are too long";
        return false;
    }
    // The first backtrace loads the unwinder; do it now, not inside the handler.
    void* frames[4];
    ::backtrace(frames, 4);

    stack_t stack {};
    stack.ss_sp = AlternateStack;
    stack.ss_size = sizeof(AlternateStack);
    // Failure here is not fatal to Install: faults that leave room on the normal stack can still
    // be reported.
    if (::sigaltstack(&stack, nullptr) != 0)
        qWarning() << "ZCrashSignalHandler::Install : no alternate stack; a stack overflow leaves no report";

    // A repeated call has refreshed the buffers but must not register again: HandleSignal would be
    // saved as its own predecessor, and the signal would keep coming back to it.
    if (Installed)
        return true;
    struct sigaction action
    {
    };
    action.sa_sigaction = HandleSignal;
    // SA_SIGINFO selects the three-argument handler, which receives the fault address; SA_ONSTACK
    // runs it on the alternate stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < SignalCount; ++i) {
        if (::sigaction(HandledSignals[i], &action, &PreviousActions[i]) != 0) {
            qWarning() << "ZCrashSignalHandler::Install : cannot handle" << SignalName(HandledSignals[i]);
            // Puts back the signals already taken over, so a failed Install leaves no handler
            // behind.
            for (int j = 0; j < i; ++j)
                ::sigaction(HandledSignals[j], &PreviousActions[j], nullptr);
            return false;
        }
    }
    Installed = true;
    return true;
}

bool ZCrashSignalHandler::IsInstalled()
{
    return Installed;
}

void ZCrashSignalHandler::PrepareThread()
{
    // Built at a thread's first call and destroyed when that thread ends; later calls on it change
    // nothing.
    thread_local ThreadSignalStack stack;
    (void)stack;
}
