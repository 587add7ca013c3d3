#include "hardware/transports/usb/WholeAnswer.h"

#include <QDebug>

bool IsWholeAnswer(const char* deviceName, int request, int received, int length)
{
    if (received == length)
        return true;
    qWarning("%s : request %d answered %d of its %d bytes; the answer is not used.", deviceName, request,
        received, length);
    return false;
}
