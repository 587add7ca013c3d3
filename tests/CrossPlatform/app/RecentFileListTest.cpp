#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/RecentFileList.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZSettings.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class RecentFileListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(ProgramIdentity::OrganisationName);
        SetSettingsName(ProgramIdentity::SettingsName);
        ZSettings().clear();
    }
    void TearDown() override { ZSettings().clear(); }

    static QString Lab(int number) { return QStringLiteral("/srv/lab%1.vlm").arg(number); }
    static void StoreFiles(int count)
    {
        QStringList files;
        for (int number = 1; number <= count; ++number)
            files << Lab(number);
        ZSettings().setValue(QStringLiteral("RecentFiles"), files);
    }

    RecentFileList mList;
};

TEST_F(RecentFileListTest, SevenNewestFirstAndAReopenedFileMovesToTheFront)
{
    for (int number = 1; number <= 8; ++number)
        EXPECT_TRUE(mList.Add(Lab(number)));
    const QStringList seven = { Lab(8), Lab(7), Lab(6), Lab(5), Lab(4), Lab(3), Lab(2) };
    EXPECT_EQ(mList.Files(), seven);
    EXPECT_EQ(ZSettings().value(QStringLiteral("RecentFiles")).toStringList(), seven) << "stored as it is";

    EXPECT_TRUE(mList.Add(Lab(4)));
    EXPECT_EQ(mList.Files(), QStringList({ Lab(4), Lab(8), Lab(7), Lab(6), Lab(5), Lab(3), Lab(2) }));

    EXPECT_FALSE(mList.Add(QString()));
    EXPECT_TRUE(mList.Remove(Lab(8)));
    EXPECT_EQ(mList.Files(), QStringList({ Lab(4), Lab(7), Lab(6), Lab(5), Lab(3), Lab(2) }));
    EXPECT_TRUE(mList.Clear());
    EXPECT_TRUE(mList.Files().isEmpty());
}

TEST_F(RecentFileListTest, AnExternalSettingsFileFreezesTheList)
{
    StoreFiles(3);
    ZSettings().setValue(QStringLiteral("UseExternalIni"), true);
    const QStringList before = mList.Files();
    EXPECT_TRUE(mList.IsFrozen());
    EXPECT_FALSE(mList.Add(QStringLiteral("/srv/new.vlm")));
    EXPECT_FALSE(mList.Add(Lab(3)));
    EXPECT_FALSE(mList.Remove(Lab(1)));
    EXPECT_FALSE(mList.Clear());
    EXPECT_EQ(mList.Files(), before);
}

TEST_F(RecentFileListTest, TheMenusShowTheWantedCountAtMostSevenAndNeverMoreThanThereAre)
{
    struct Case
    {
        const char* mStoredCount;
        int mFiles;
        int mShown;
    };
    const Case cases[] = {
        { nullptr, 6, 5 },
        { "3", 6, 3 },
        { "20", 6, 6 },
        { "20", 7, 7 },
        { "0", 6, 0 },
        { "-2", 6, 0 },
        { "many", 6, 5 },
        { "3", 0, 0 },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mStoredCount ? row.mStoredCount : "absent");
        SCOPED_TRACE(row.mFiles);
        SetUp();
        StoreFiles(row.mFiles);
        if (row.mStoredCount)
            ZSettings().setValue(QStringLiteral("RecentFileCount"), QString::fromLatin1(row.mStoredCount));
        EXPECT_EQ(mList.ShownCount(), row.mShown);
    }
    // Entries the settings file holds empty are no files.
    ZSettings().setValue(QStringLiteral("RecentFiles"), QStringList({ QString(), Lab(1), QString() }));
    EXPECT_EQ(mList.Files(), QStringList({ Lab(1) }));
}

TEST_F(RecentFileListTest, EntriesShowTheirNamesAsPlainText)
{
    LoadEnglishTexts();
    EXPECT_EQ(RecentFileList::ActionText(0, QStringLiteral("/srv/Salt & Water.vlm")),
        QStringLiteral("&1 Salt && Water.vlm"));
    EXPECT_EQ(RecentFileList::ActionText(6, QStringLiteral("/srv/lab.vlm")), QStringLiteral("&7 lab.vlm"));
    EXPECT_EQ(RecentFileList::MenuText(2, QStringLiteral("/srv/R&D/lab.vlm")),
        QStringLiteral("2. /srv/R&&D/lab.vlm"));
    EXPECT_EQ(RecentFileList::EmptyListText(),
        QStringLiteral("( ") + ZResourceManager::GetString(10071) + QStringLiteral(" )"));
}

} // namespace
