#include "bridge/server/LoopbackSocketOwner.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

constexpr quint32 Loopback = 0x7F000001;
constexpr quint32 AnyAddress = 0;
constexpr quint32 Private = 0x0A000005;

QByteArray ProcNetTcpFixture()
{
    QFile file(qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + "/proc_net_tcp.txt");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(LoopbackSocketOwner, FindsTheOwnerOfTheSocketWithBothEndsInTheKernelTable)
{
    if (Q_BYTE_ORDER == Q_BIG_ENDIAN)
        GTEST_SKIP() << "the fixture is the table of a little-endian machine";
    const QByteArray table = ProcNetTcpFixture();
    ASSERT_FALSE(table.isEmpty());
    struct Case
    {
        const char* mWhat;
        quint32 mLocal;
        quint16 mLocalPort;
        quint32 mRemote;
        quint16 mRemotePort;
        std::optional<uint> mOwner;
    };
    const Case cases[] = {
        { "a listener", Loopback, 5151, AnyAddress, 0, 1000 },
        { "the connecting end", Loopback, 41000, Loopback, 5152, 1000 },
        { "the accepted end", Loopback, 5152, Loopback, 41000, 1001 },
        { "another address", Private, 50000, Loopback, 5152, 1002 },
        { "the same ports on another address", Loopback, 50000, Loopback, 5152, std::nullopt },
        { "no such socket", Loopback, 41001, Loopback, 5152, std::nullopt },
        { "a line cut short", Loopback, 50001, Loopback, 5152, std::nullopt },
        { "a uid that is no number", Loopback, 50002, Loopback, 5152, std::nullopt },
        { "an address of seven digits", Loopback, 50003, Loopback, 5152, std::nullopt },
        { "the column header", AnyAddress, 0, AnyAddress, 0, std::nullopt },
    };
    for (const Case& test : cases) {
        EXPECT_EQ(
            LoopbackSocketOwner::Find(table, test.mLocal, test.mLocalPort, test.mRemote, test.mRemotePort),
            test.mOwner)
            << test.mWhat;
    }
    EXPECT_EQ(LoopbackSocketOwner::Find(QByteArray(), Loopback, 5151, AnyAddress, 0), std::nullopt);
}

TEST(LoopbackSocketOwner, TheRunningSystemsTableKnowsBothEndsOfALoopbackConnection)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(client.waitForConnected(5000));
    ASSERT_TRUE(server.waitForNewConnection(5000));
    const uint me = uint(::geteuid());
    EXPECT_EQ(
        LoopbackSocketOwner::FindInSystemTable(Loopback, client.localPort(), Loopback, server.serverPort()),
        me);
    EXPECT_EQ(
        LoopbackSocketOwner::FindInSystemTable(Loopback, server.serverPort(), Loopback, client.localPort()),
        me);
    EXPECT_EQ(LoopbackSocketOwner::FindInSystemTable(Loopback, server.serverPort(), AnyAddress, 0), me)
        << "the listener";
}
