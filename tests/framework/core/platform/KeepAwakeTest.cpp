#include "framework/core/platform/ZKeepAwake.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
QStringList CapturedWarnings;

void Capture(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        CapturedWarnings.append(message);
}
}

// Without any bus the requests fail with a log line and never block.
TEST(KeepAwake, WithoutBusesDoesNothingAndSaysSo)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmarin-session-bus");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/velmarin-system-bus");
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    const bool awake = SetKeepAwake(2);
    const bool released = SetKeepAwake(0);
    const bool unknown = SetKeepAwake(3);
    qInstallMessageHandler(previous);

    EXPECT_FALSE(awake);
    EXPECT_TRUE(released);
    EXPECT_FALSE(unknown);
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);
    EXPECT_TRUE(CapturedWarnings.filter(QStringLiteral("no system bus")).size() == 1) << CapturedWarnings.join('|').toStdString();
    EXPECT_TRUE(CapturedWarnings.filter(QStringLiteral("no session bus")).size() == 1);
    EXPECT_TRUE(CapturedWarnings.filter(QStringLiteral("no such level")).size() == 1);
}
