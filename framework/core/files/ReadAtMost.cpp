/*
 * Checks an input's size while reading it, without asking the device for its size; the device
 * stays open afterwards.
 */
#include "framework/core/files/ReadAtMost.h"

#include <QIODevice>

bool ReadAtMost(QIODevice& device, qint64 limit, QByteArray& bytes, const char* where)
{
    bytes.clear();
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        qWarning("%s : cannot open the input: %s", where, qPrintable(device.errorString()));
        return false;
    }
    // With a limit of 10, an eleventh byte proves the input too large.
    bytes = device.read(limit + 1);
    if (bytes.size() > limit) {
        qWarning("%s : input larger than %lld bytes refused", where, static_cast<long long>(limit));
        return false;
    }
    return true;
}
