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
