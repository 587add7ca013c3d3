#pragma once
#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// Reads at most limit bytes of a device, opening it for reading when it is not open yet. One byte
// past the limit is read to tell an input that is too large. False, with a log line that names
// where, when the device cannot be opened or holds more than limit bytes; bytes holds what was read.
// Any thread, on a device no other thread uses.
bool ReadAtMost(QIODevice& device, qint64 limit, QByteArray& bytes, const char* where);
