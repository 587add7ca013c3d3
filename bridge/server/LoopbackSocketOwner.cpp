#include "bridge/server/LoopbackSocketOwner.h"

#include "framework/core/files/ReadAtMost.h"

#include <QDebug>
#include <QFile>
#include <QList>

#include <cstring>

namespace {

// Far more sockets than a desktop holds; a larger table is not read.
constexpr qint64 MaxTableBytes = 32 * 1024 * 1024;

// The kernel prints an address as the hexadecimal of its four bytes in network order read as one
// number of the machine's own order.
quint32 TableFormOf(quint32 hostOrderAddress)
{
    const uchar bytes[4] = { uchar(hostOrderAddress >> 24), uchar(hostOrderAddress >> 16),
        uchar(hostOrderAddress >> 8), uchar(hostOrderAddress) };
    quint32 form = 0;
    std::memcpy(&form, bytes, sizeof form);
    return form;
}

// "0100007F:13F0" into address and port; false when it is not that form.
bool ParseEndpoint(const QByteArray& text, quint32& address, quint16& port)
{
    const int colon = text.indexOf(':');
    if (colon != 8 || text.size() != 13)
        return false;
    bool addressOk = false;
    bool portOk = false;
    address = text.left(colon).toUInt(&addressOk, 16);
    const uint parsedPort = text.mid(colon + 1).toUInt(&portOk, 16);
    port = quint16(parsedPort);
    return addressOk && portOk && parsedPort <= 0xFFFF;
}

} // namespace

namespace LoopbackSocketOwner {

std::optional<uint> Find(const QByteArray& table, quint32 localAddress, quint16 localPort,
    quint32 remoteAddress, quint16 remotePort)
{
    const quint32 wantedLocal = TableFormOf(localAddress);
    const quint32 wantedRemote = TableFormOf(remoteAddress);
    const QList<QByteArray> lines = table.split('\n');
    // The first line names the columns.
    for (int index = 1; index < lines.size(); ++index) {
        const QList<QByteArray> fields = lines[index].simplified().split(' ');
        // slot, local, remote, state, queues, timer, retransmits, uid, ...
        if (fields.size() < 8)
            continue;
        quint32 local = 0;
        quint32 remote = 0;
        quint16 lPort = 0;
        quint16 rPort = 0;
        if (!ParseEndpoint(fields[1], local, lPort) || !ParseEndpoint(fields[2], remote, rPort))
            continue;
        if (local != wantedLocal || lPort != localPort || remote != wantedRemote || rPort != remotePort)
            continue;
        bool uidOk = false;
        const uint uid = fields[7].toUInt(&uidOk, 10);
        if (uidOk)
            return uid;
    }
    return std::nullopt;
}

std::optional<uint> FindInSystemTable(
    quint32 localAddress, quint16 localPort, quint32 remoteAddress, quint16 remotePort)
{
    QFile file(QStringLiteral("/proc/net/tcp"));
    QByteArray table;
    if (!ReadAtMost(file, MaxTableBytes, table, "LoopbackSocketOwner"))
        return std::nullopt;
    return Find(table, localAddress, localPort, remoteAddress, remotePort);
}

} // namespace LoopbackSocketOwner
