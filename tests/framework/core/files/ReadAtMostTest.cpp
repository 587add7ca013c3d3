/*
 * Checks ReadAtMost with sizes around its limit, on buffers passed unopened, and with a missing
 * file.
 */
#include "framework/core/files/ReadAtMost.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

TEST(ReadAtMost, ReadsUpToTheLimitAndRefusesMore)
{
    struct LimitCase
    {
        int mSize;
        qint64 mLimit;
        bool mRead;
        int mBytes;
    };
    // Too long an input fails with limit + 1 bytes kept: 1000 bytes at limit 10 leave 11, while
    // exactly 10 succeed.
    const LimitCase cases[] = {
        { 0, 10, true, 0 },
        { 10, 10, true, 10 },
        { 11, 10, false, 11 },
        { 1000, 10, false, 11 },
    };
    for (const LimitCase& c : cases) {
        QByteArray data(c.mSize, 'x');
        QBuffer closed(&data);
        // Old content must be replaced, even when opening fails.
        QByteArray bytes("stale");
        EXPECT_EQ(ReadAtMost(closed, c.mLimit, bytes, "test"), c.mRead) << c.mSize;
        EXPECT_EQ(bytes.size(), c.mBytes) << c.mSize;
    }
    QFile missing(QStringLiteral("/nonexistent/velmarin/input"));
    QByteArray bytes("stale");
    EXPECT_FALSE(ReadAtMost(missing, 10, bytes, "test"));
    EXPECT_TRUE(bytes.isEmpty());
}
