#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZMappedFile.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

// A private staging folder with its sub-folders for each test, and a folder beside it that no cache
// may touch.
class StagingFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mStaging.isValid());
        ASSERT_TRUE(mOutside.isValid());
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
    }

    QString DataFolder() const { return mStaging.path() + QStringLiteral("/data"); }
    QString DataFile(const QString& name) const { return DataFolder() + QLatin1Char('/') + name; }
    QString OutsideFolderName() const { return QDir(mOutside.path()).dirName(); }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir mStaging;
    QTemporaryDir mOutside;
};

// The value file on a disk that holds only a given number of bytes, or that cannot be mapped.
class LimitedMappedFile : public ZMappedFile
{
public:
    explicit LimitedMappedFile(int64_t limit, bool mapFails = false)
        : mLimit(limit)
        , mMapFails(mapFails)
    {
    }

    bool Resize(int64_t bytes) override
    {
        ++mResizeCalls;
        if (bytes > mLimit) {
            mRefusedError = ENOSPC;
            return false;
        }
        return ZMappedFile::Resize(bytes);
    }

    unsigned char* Map(int64_t bytes) override { return mMapFails ? nullptr : ZMappedFile::Map(bytes); }
    // The disk gains or loses room.
    void SetLimit(int64_t limit) { mLimit = limit; }
    int Error() const override { return mRefusedError != 0 ? mRefusedError : ZMappedFile::Error(); }

    int mResizeCalls = 0;

private:
    int64_t mLimit;
    bool mMapFails;
    int mRefusedError = 0;
};
