#pragma once
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each case starts as the program names its files, on an empty per-user store in its default folder, with the
// shipped English texts and languages and the system locale of the United States.
class PreferencesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        QCoreApplication::setOrganizationName(ProgramIdentity::OrganisationName);
        QCoreApplication::setApplicationName(ProgramIdentity::ApplicationName);
        SetSettingsName(ProgramIdentity::SettingsName);
        UseProgramLanguage(QStringLiteral("enu"));
        UseUserSettingsFolder(GetDefaultSettingsFolder());
        ZSettings().clear();
    }
    void TearDown() override
    {
        UseUserSettingsFolder(GetDefaultSettingsFolder());
        ZSettings().clear();
    }

    static QString StoreFile() { return ZSettings().fileName(); }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir mFolder;
};
