#pragma once
#include <QString>
#include <QtGlobal>

#include <cstddef>

// Small services between the program and the operating system. Any thread.

// Milliseconds of the monotonic time source, in 32 bits (wraps after about 49.7 days).
quint32 TickCount();

// Blocks the calling thread (on a test clock: until the test has advanced it that far).
void SleepMs(quint32 milliseconds);

// Writes the buffer to the debug log, 16 bytes a line: offset, hex fields, printable characters.
void HexDump(const void* buffer, std::size_t length);

// The program's own version text, given by the build ("0.0.0.0" when the build gave none).
QString GetExecutableFileVersion();

// Lifts the limit of open files to the most the system lets this process have: every run's value
// file stays open while the run exists, and the usual start of 1,024 is reached by a few hundred
// runs. Returns the limit in force afterwards (0 when it cannot be read); a refusal is logged.
quint64 RaiseOpenFileLimit();
