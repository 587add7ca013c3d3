/*
 * Checks the hex dump, the tick counter, the system version queries and the open file limit.
 * HexDump writes to Qt's debug log, so its output is captured by swapping the message handler for
 * the length of one call. The file limit belongs to the whole process, so that test restores it at
 * the end.
 */
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/platform/OSVersionInfo.h"

#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {
QStringList CapturedDebug;

void CaptureDebug(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        CapturedDebug.append(message);
}

// Returns one entry for each logged line.
QStringList Dump(const QByteArray& bytes, std::size_t length)
{
    CapturedDebug.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CaptureDebug);
    // constData gives a valid pointer even for a null QByteArray, so a null pointer has to be
    // passed explicitly.
    HexDump(bytes.isNull() ? nullptr : bytes.constData(), length);
    qInstallMessageHandler(previous);
    return CapturedDebug;
}
}

TEST(HexDump, SixteenBytesALineWithPrintableColumn)
{
    // Each missing byte leaves three blanks, two digits and a space, so the text column stays
    // aligned: 5 bytes leave 11 × 3 = 33 blanks. Bytes 00 and 7f show as dots, while 20 is a
    // printable space.
    const QString blanks11 = QString(11 * 3, QLatin1Char(' '));
    EXPECT_EQ(Dump(QByteArray("\x41\x42\x00\x7f\x20", 5), 5),
        QStringList({ QStringLiteral("0000: 41 42 00 7f 20 ") + blanks11 + QStringLiteral("AB.. ")
            + QString(11, QLatin1Char(' ')) }));

    QByteArray seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen.append(char(0x30 + i));
    // The seventeenth byte opens a second line, whose offset is 16 in hex, "0010".
    const QStringList lines = Dump(seventeen, 17);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(
        lines[0], QStringLiteral("0000: 30 31 32 33 34 35 36 37 38 39 3a 3b 3c 3d 3e 3f 0123456789:;<=>?"));
    EXPECT_EQ(lines[1],
        QStringLiteral("0010: 40 ") + QString(15 * 3, QLatin1Char(' ')) + QStringLiteral("@")
            + QString(15, QLatin1Char(' ')));

    EXPECT_TRUE(Dump(QByteArray(), 4).isEmpty());
    EXPECT_TRUE(Dump(QByteArray("abc"), 0).isEmpty());
    // High bytes are not printable and show their hex in lower case.
    EXPECT_TRUE(Dump(QByteArray("\xff\x80", 2), 2).first().startsWith(QStringLiteral("0000: ff 80 ")));
    EXPECT_TRUE(Dump(QByteArray("\xff\x80", 2), 2).first().contains(QStringLiteral("..")));
}

TEST(PlatformUtilities, TickCountFollowsSleep)
{
    const quint32 before = TickCount();
    QElapsedTimer timer;
    timer.start();
    SleepMs(30);
    const quint32 elapsed = TickCount() - before; // unsigned difference survives a wrap
    // Whole milliseconds can hide a fraction, so 29 is accepted for a sleep of 30.
    EXPECT_GE(elapsed, 29u);
    // The upper bound comes from a second clock rather than a constant, so a busy machine that
    // oversleeps doesn't fail the test.
    EXPECT_LE(elapsed, quint32(timer.elapsed()) + 2);
}

TEST(PlatformUtilities, OperatingSystemVersionIsFilledOnce)
{
    const OSVersionInfo info = GetOSVersionInfo();
    EXPECT_GE(info.mMajorVersion, 2);
    EXPECT_FALSE(info.mSystemName.isEmpty());
    EXPECT_EQ(GetWindowsVersion(), qMakePair(info.mMajorVersion, info.mMinorVersion));
    EXPECT_FALSE(IsWindowsN());
    // Cached answers do not change between calls.
    EXPECT_EQ(HasDirectShowDeviceEnum(), HasDirectShowDeviceEnum());
    EXPECT_EQ(HasMediaFoundationPlayer(), HasMediaFoundationPlayer());
}

TEST(PlatformUtilities, OpenFileLimitRisesToTheHardLimitAndStaysThere)
{
    struct rlimit start;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &start), 0);
    if (start.rlim_max < 64)
        GTEST_SKIP() << "the hard limit leaves nothing to lower";
    // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
    // limit, but could not undo a lowered hard limit.
    struct rlimit lowered = start;
    lowered.rlim_cur = 32;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);

    EXPECT_EQ(RaiseOpenFileLimit(), quint64(start.rlim_max));
    struct rlimit now;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
    EXPECT_EQ(now.rlim_cur, start.rlim_max);
    // At the hard limit already, a second call changes nothing.
    EXPECT_EQ(RaiseOpenFileLimit(), quint64(start.rlim_max));

    // Later tests in the same process would otherwise run with the raised limit.
    setrlimit(RLIMIT_NOFILE, &start);
}
