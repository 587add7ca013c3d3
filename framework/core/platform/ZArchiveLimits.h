#pragma once
#include <QtGlobal>

#include <limits>

// What unpacking an archive from outside may cost: declared sizes and counts are not trusted, the
// bytes really written are counted. A plain value; any thread.
struct ZArchiveLimits
{
    // Far above the entries of any experiment (100 000 small files open), far below what would
    // exhaust the memory of libzip's central directory.
    qint64 mMaximumEntries = 1000000;
    // All entries together; the free space of the target folder less the margin limits it too.
    qint64 mMaximumTotalBytes = std::numeric_limits<qint64>::max();
    // Left free on the target's file system, so that unpacking never fills it for the rest of the
    // program and the system.
    qint64 mFreeSpaceMargin = qint64(64) * 1024 * 1024;
};
