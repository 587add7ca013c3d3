#pragma once
#include "framework/core/paths/ProgramPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A private resource folder with an empty firmware folder that the case fills; the program's resource
// folder comes back afterwards.
class FirmwareFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mOldResources = GetBaseDir();
        ASSERT_TRUE(mResources.isValid());
        ASSERT_TRUE(QDir(mResources.path()).mkpath(QStringLiteral("Firmware")));
        SetResourceDir(QDir(mResources.path()));
    }
    void TearDown() override { SetResourceDir(mOldResources); }

    QString Folder() const { return mResources.path() + QStringLiteral("/Firmware/"); }
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Folder() + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir mResources;
    QDir mOldResources;
};
