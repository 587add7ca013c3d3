#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <optional>

// Who owns a TCP socket of this machine, as the kernel's table of IPv4 TCP sockets (procfs
// net/tcp) tells: the bridge serves only processes of its own user. Addresses are IPv4 in host order.
// Any thread.
namespace LoopbackSocketOwner {

// The user id of the socket whose local and remote ends are the given ones; none when the table has
// no such socket.
using Lookup = std::function<std::optional<uint>(
    quint32 localAddress, quint16 localPort, quint32 remoteAddress, quint16 remotePort)>;

// Reads the table from its text; lines that do not parse are skipped.
std::optional<uint> Find(const QByteArray& table, quint32 localAddress, quint16 localPort,
    quint32 remoteAddress, quint16 remotePort);
// Reads the running system's table; none, with a log line, when it cannot be read.
std::optional<uint> FindInSystemTable(
    quint32 localAddress, quint16 localPort, quint32 remoteAddress, quint16 remotePort);

} // namespace LoopbackSocketOwner
