#include "tests/support/ble/FreeLoopbackPort.h"

#include <QTcpServer>

quint16 FreeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}
