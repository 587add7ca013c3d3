#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The user's folders in the test profile, the program's settings empty, no record made yet.
class ApplicationPathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishTexts();
        QCoreApplication::setOrganizationName(ProgramIdentity::OrganisationName);
        SetSettingsName(ProgramIdentity::SettingsName);
        DeleteApplicationPaths();
        ZSettings().clear();
        QDir(Documents()).removeRecursively();
        QDir(Home() + QLatin1Char('/') + FolderName()).removeRecursively();
    }
    void TearDown() override
    {
        DeleteApplicationPaths();
        ZSettings().clear();
    }

    static QString Home() { return QDir::homePath(); }
    static QString Documents() { return Home() + QStringLiteral("/Documents"); }
    static QString FolderName()
    {
        return ZResourceManager::GetString(ApplicationPaths::DocumentsFolderTextId);
    }
    static QString Stored(const QString& key) { return ZSettings().value(key).toString(); }
};

TEST_F(ApplicationPathsTest, AFirstRunStoresAndMakesTheDefaultFolderNeverAtTheRoot)
{
    ASSERT_EQ(FolderName(), QStringLiteral("Velmarin Experiments"));
    struct Case
    {
        const char* mName;
        bool mHasDocuments;
        QString mExpected;
    };
    const Case cases[] = {
        { "inside the documents folder", true, Documents() + QLatin1Char('/') + FolderName() },
        { "without one, in the home folder", false, Home() + QLatin1Char('/') + FolderName() },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mName);
        SetUp();
        if (row.mHasDocuments)
            ASSERT_TRUE(QDir().mkpath(Documents()));
        ASSERT_FALSE(QFileInfo::exists(row.mExpected));

        const QString path = GetApplicationPaths().GetDocumentsPath();
        EXPECT_EQ(path, row.mExpected);
        EXPECT_EQ(Stored(QStringLiteral("DocumentsPath")), row.mExpected);
        EXPECT_TRUE(QFileInfo(row.mExpected).isDir()) << "made with the record";
        // Even a process running as root makes nothing at the root.
        EXPECT_FALSE(QFileInfo::exists(QLatin1Char('/') + FolderName()));
    }
}

TEST_F(ApplicationPathsTest, AStoredPathIsKeptUnlessItCarriesTheMissingTextMarker)
{
    const QString fallback = Home() + QLatin1Char('/') + FolderName();
    struct Case
    {
        QString mStored;
        QString mExpected;
    };
    const Case cases[] = {
        { QStringLiteral("/srv/lab"), QStringLiteral("/srv/lab") },
        { QStringLiteral("/srv/bad resource ID/lab"), fallback },
        { QStringLiteral("bad resource ID"), fallback },
        { QStringLiteral("/srv/Bad Resource Id"), QStringLiteral("/srv/Bad Resource Id") },
        // A folder that does not exist is returned all the same: the caller meets it.
        { QStringLiteral("/nonexistent/folder"), QStringLiteral("/nonexistent/folder") },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mStored.toStdString());
        ZSettings().setValue(QStringLiteral("DocumentsPath"), row.mStored);
        EXPECT_EQ(GetApplicationPaths().GetDocumentsPath(), row.mExpected);
        EXPECT_EQ(Stored(QStringLiteral("DocumentsPath")), row.mExpected);
    }
    GetApplicationPaths().SetDocumentsPath(QStringLiteral("/srv/other"));
    EXPECT_EQ(GetApplicationPaths().GetDocumentsPath(), QStringLiteral("/srv/other"));
}

TEST_F(ApplicationPathsTest, TheOtherFoldersFallBackToTheDocumentsFolderWhileEmpty)
{
    ApplicationPaths& paths = GetApplicationPaths();
    paths.SetDocumentsPath(QStringLiteral("/srv/documents"));
    struct Case
    {
        const char* mKey;
        QString (ApplicationPaths::*mGet)() const;
        void (ApplicationPaths::*mSet)(const QString&) const;
    };
    const Case cases[] = {
        { "DataExportDocumentsPath", &ApplicationPaths::GetDataExportDocumentsPath,
            &ApplicationPaths::SetDataExportDocumentsPath },
        { "CodeExportDocumentsPath", &ApplicationPaths::GetCodeExportDocumentsPath,
            &ApplicationPaths::SetCodeExportDocumentsPath },
        { "ImageDocuments", &ApplicationPaths::GetImageDocumentsPath,
            &ApplicationPaths::SetImageDocumentsPath },
        { "VideoDocuments", &ApplicationPaths::GetVideoDocumentsPath,
            &ApplicationPaths::SetVideoDocumentsPath },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mKey);
        EXPECT_EQ((paths.*row.mGet)(), QStringLiteral("/srv/documents")) << "absent";
        (paths.*row.mSet)(QString());
        EXPECT_EQ((paths.*row.mGet)(), QStringLiteral("/srv/documents")) << "empty";
        (paths.*row.mSet)(QStringLiteral("/nonexistent/media"));
        EXPECT_EQ((paths.*row.mGet)(), QStringLiteral("/nonexistent/media"));
        EXPECT_EQ(Stored(QString::fromLatin1(row.mKey)), QStringLiteral("/nonexistent/media"));
    }
}

TEST_F(ApplicationPathsTest, TheStrayOrganisationFileGoesAndTheProgramsOwnStaysByteIdentical)
{
    GetApplicationPaths().SetDocumentsPath(QStringLiteral("/srv/documents"));
    ZSettings own;
    own.sync();
    const QString ownFile = own.fileName();
    const QString stray = ApplicationPaths::StrayOrganisationSettingsFile();
    EXPECT_NE(stray, ownFile);
    EXPECT_TRUE(stray.endsWith(ProgramIdentity::OrganisationName + QStringLiteral(".ini")))
        << stray.toStdString();
    QFile ownBefore(ownFile);
    ASSERT_TRUE(ownBefore.open(QIODevice::ReadOnly));
    const QByteArray bytes = ownBefore.readAll();

    // Reached directly and through a folder getter that falls back to it.
    for (QString (ApplicationPaths::*get)() const :
        { &ApplicationPaths::GetDocumentsPath, &ApplicationPaths::GetImageDocumentsPath }) {
        QFile file(stray);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nDocumentsPath=/old\n");
        file.close();
        EXPECT_EQ((GetApplicationPaths().*get)(), QStringLiteral("/srv/documents"));
        EXPECT_FALSE(QFileInfo::exists(stray));
    }
    QFile ownAfter(ownFile);
    ASSERT_TRUE(ownAfter.open(QIODevice::ReadOnly));
    EXPECT_EQ(ownAfter.readAll(), bytes);
}

TEST_F(ApplicationPathsTest, TheLastInterfaceTypeIsANumberOrZero)
{
    struct Case
    {
        const char* mStored;
        int mExpected;
    };
    const Case cases[] = { { nullptr, 0 }, { "3", 3 }, { "RQ940", 0 }, { "", 0 } };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mStored ? row.mStored : "absent");
        ZSettings settings;
        settings.remove(QStringLiteral("InterfaceList"));
        if (row.mStored)
            settings.setValue(
                QStringLiteral("InterfaceList/InterfaceType"), QString::fromLatin1(row.mStored));
        settings.sync();
        EXPECT_EQ(GetApplicationPaths().GetLastInterfaceType(), row.mExpected);
    }
}

TEST_F(ApplicationPathsTest, TheOlderProgramsInterfaceIsKnownOnlyByItsExactClassId)
{
    struct Case
    {
        const char* mClassId;
        int mExpected;
    };
    const Case cases[] = {
        { "{A4CAA30B-6AED-4188-8663-0333188ACA08}", 1 },
        { "{5A0B49A8-C55E-11D0-8088-00609730B9EA}", 2 },
        { "{24CC4F9D-934A-11D1-914A-006008C60881}", 3 },
        { "{24cc4f9d-934a-11d1-914a-006008c60881}", 0 },
        { "24CC4F9D-934A-11D1-914A-006008C60881", 0 },
        { "", 0 },
    };
    for (const Case& row : cases)
        EXPECT_EQ(ApplicationPaths::LegacyInterfaceTypeOf(QString::fromLatin1(row.mClassId)), row.mExpected)
            << row.mClassId;

    // There is no registry here; reading it leaves no file named after the key behind. In a folder of its
    // own, since tests running beside this one save pictures in the shared working folder.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    EXPECT_EQ(GetApplicationPaths().GetLegacyLastInterfaceType(), 0);
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QDir::setCurrent(previous);
}

TEST_F(ApplicationPathsTest, TheSettingsStoreIsWhereQtsUserScopeKeepsIt)
{
    // Otherwise the store would read as relocated at every start and the preferences turn off.
    const ZSettings settings;
    EXPECT_EQ(GetDefaultSettingsFolder(settings), GetSettingsFolder(settings));
    EXPECT_FALSE(IsSettingsFileRelocated());
}

} // namespace
