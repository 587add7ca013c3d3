#pragma once
#include <QByteArray>

// Writes a crash report when the program dies of SIGSEGV, SIGABRT, SIGBUS, SIGFPE or SIGILL: the
// signal, the annotations, a backtrace and the end of the attached log file, into the report folder.
// The handler runs on an alternate stack and uses only async-signal-safe calls; afterwards the signal
// goes on to the handler that was there before. Install on the main thread; every thread the
// framework starts calls PrepareThread first, since a thread without an alternate stack of its own
// dies of a stack overflow before the handler can run.
class ZCrashSignalHandler
{
public:
    // folder: where reports go; annotations: "key=value" lines; attachment: file whose end is
    // copied into each report (may be empty). False when a text is too long for the handler's
    // fixed buffers or a handler cannot be installed.
    static bool Install(
        const QByteArray& folder, const QByteArray& annotations, const QByteArray& attachment);
    static bool IsInstalled();
    // Gives the calling thread an alternate signal stack of its own, freed when the thread ends;
    // a thread that has one already (a sanitizer's) keeps it. Call on the thread itself.
    static void PrepareThread();
};
