/*
 * Checks how a failed port open is sorted into gone, no rights, busy or other, and what the user
 * is told for each. Classify is handed the Qt error and two facts about the device file, so a
 * table covers it. Explain and OwningGroup look at the real file system, so their test depends on
 * Unix device paths and groups.
 */
#include "hardware/transports/serial/SerialOpenFailure.h"

#include <gtest/gtest.h>

namespace {

using Kind = SerialOpenFailure::Kind;

TEST(SerialOpenFailureTest, QtErrorsAndTheDeviceFileTellGoneNoRightsAndBusyApart)
{
    struct Case
    {
        QSerialPort::SerialPortError mError;
        bool mExists;
        bool mAccessible;
        Kind mKind;
    };
    // PermissionError alone does not decide: a missing file means Gone, a file without access
    // NoRights, an accessible one Busy. ResourceError and UnsupportedOperationError stay Other
    // whatever the file looks like in these rows.
    const Case cases[] = {
        { QSerialPort::DeviceNotFoundError, false, false, Kind::Gone },
        { QSerialPort::PermissionError, false, false, Kind::Gone },
        { QSerialPort::PermissionError, true, false, Kind::NoRights },
        { QSerialPort::PermissionError, true, true, Kind::Busy },
        { QSerialPort::OpenError, true, true, Kind::Busy },
        { QSerialPort::ResourceError, true, true, Kind::Other },
        { QSerialPort::UnsupportedOperationError, true, false, Kind::Other },
    };
    for (const Case& test : cases)
        EXPECT_EQ(SerialOpenFailure::Classify(test.mError, test.mExists, test.mAccessible), test.mKind)
            << test.mError << " " << test.mExists << test.mAccessible;
}

TEST(SerialOpenFailureTest, EachReasonNamesThePortAndNoRightsNamesTheGroupThatGrantsThem)
{
    const QString port = QStringLiteral("/dev/ttyUSB3");
    const QString noRights = SerialOpenFailure::Describe(Kind::NoRights, port, "uucp", "Permission denied");
    EXPECT_TRUE(noRights.contains(port)) << qPrintable(noRights);
    EXPECT_TRUE(noRights.contains("\"uucp\"")) << qPrintable(noRights);
    EXPECT_TRUE(noRights.contains("adduser $USER uucp")) << qPrintable(noRights);
    EXPECT_TRUE(SerialOpenFailure::Describe(Kind::Busy, port, QString(), "x").contains("busy"));
    EXPECT_TRUE(SerialOpenFailure::Describe(Kind::Busy, port, QString(), "x").contains(port));
    EXPECT_TRUE(SerialOpenFailure::Describe(Kind::Gone, port, QString(), "x").contains("gone"));
    // With no better explanation to offer, Other passes the given error text through unchanged.
    EXPECT_EQ(SerialOpenFailure::Describe(Kind::Other, port, QString(), "Qt's own words"), "Qt's own words");
}

TEST(SerialOpenFailureTest, TheDeviceFileIsLookedAt)
{
    EXPECT_TRUE(SerialOpenFailure::Explain("/dev/velmarin-no-such-port", QSerialPort::PermissionError, "x")
                    .contains("gone"));
    EXPECT_EQ(SerialOpenFailure::OwningGroup("/dev/null"), "root");
    // A missing file has no group to read, so the answer falls back to dialout.
    EXPECT_EQ(SerialOpenFailure::OwningGroup("/dev/velmarin-no-such-port"), "dialout");
}

} // namespace
