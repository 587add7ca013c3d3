/*
 * Loads icons from a temporary resource folder and checks what comes back for readable, damaged,
 * empty and absent pictures. The fixture points the program's resource directory at that folder
 * before each of its tests and puts the former one back afterwards, since the setting outlives a
 * single test. The themed, window and tool button tests build on the same files. The last test
 * needs no files but changes Qt's global icon theme, which it restores itself.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ProgramPictures.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A resource folder of its own whose image folder holds two good pictures (one the application icon),
// one file of garbage bytes and one empty file.
class ZImageIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        const QString images = mFolder.path() + QStringLiteral("/Images/");
        ASSERT_TRUE(QDir().mkpath(images));
        for (const char* name : { "edit_Undo.ico", "Velmarin.ico" }) {
            ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath()
                    + QStringLiteral("/Resources/Images/") + QLatin1String(name),
                images + QLatin1String(name)));
        }
        ASSERT_TRUE(WriteDamagedPicture(images + QStringLiteral("edit_Redo.ico")));
        QFile empty(images + QStringLiteral("edit_Cut.ico"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        // The former directory has to be read before the next line replaces it, or TearDown()
        // would restore the temporary folder.
        mPrevious = GetBaseDir();
        SetResourceDir(QDir(mFolder.path()));
    }
    void TearDown() override { SetResourceDir(mPrevious); }

    QTemporaryDir mFolder;
    QDir mPrevious;
};

TEST_F(ZImageIconTest, APictureThatReadsIsAnIconAndAnyOtherFileANullIconLoggedOnce)
{
    // The four files stand for a good picture, garbage bytes, an empty file and a file that
    // SetUp() never creates.
    const struct
    {
        const char* mFile;
        bool mReads;
    } cases[] = {
        { "edit_Undo.ico", true },
        { "edit_Redo.ico", false },
        { "edit_Cut.ico", false },
        { "edit_Copy.ico", false },
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.mFile);
        LogCapture log;
        const QIcon icon = ZImageIcon::Load(name);
        EXPECT_EQ(icon.isNull(), !c.mReads) << c.mFile;
        // An icon can be non-null and still yield no pixmap, so both are checked.
        EXPECT_EQ(icon.pixmap(24, 24).isNull(), !c.mReads) << c.mFile;
        EXPECT_EQ(log.Count(QtWarningMsg, name), c.mReads ? 0 : 1) << c.mFile;
        // The second load repeats the failure within the same capture. The count now covers
        // messages of any level and must still be 1.
        ZImageIcon::Load(name);
        EXPECT_EQ(log.Count(name), c.mReads ? 0 : 1) << c.mFile << " is logged once";
    }
}

TEST_F(ZImageIconTest, ThemedIconsFallBackOnTheProgramsOwnPicture)
{
    // No theme is expected to know this name, so the result depends on the fallback picture alone:
    // a good one gives an icon, a damaged one a null icon.
    const QString name = QStringLiteral("velmarin-no-theme-has-this");
    EXPECT_FALSE(ZImageIcon::Themed(name, QStringLiteral("edit_Undo.ico")).pixmap(24, 24).isNull());
    EXPECT_TRUE(ZImageIcon::Themed(name, QStringLiteral("edit_Redo.ico")).isNull());
}

TEST_F(ZImageIconTest, AWindowIconHoldsTheSizesUpToFortyEightPixels)
{
    QStringList sizes;
    for (const QSize& size : ZImageIcon::WindowIcon(QStringLiteral("Velmarin.ico")).availableSizes())
        sizes << QString::number(size.width());
    // Comparing whole lists checks the order too, and a larger size in the icon would fail as an
    // extra entry.
    EXPECT_EQ(sizes, (QStringList { "16", "24", "32", "48" }));
    EXPECT_TRUE(ZImageIcon::WindowIcon(QStringLiteral("edit_Redo.ico")).isNull());
    EXPECT_TRUE(ZImageIcon::WindowIcon(QStringLiteral("Missing.ico")).isNull());
}

// Qt lays out a tool button without icon as a text button, whatever its style says; a button whose
// picture did not read therefore shows its text.
TEST_F(ZImageIconTest, AToolButtonWhosePictureDoesNotReadIsLaidOutAsText)
{
    QToolButton iconOnly;
    iconOnly.setToolButtonStyle(Qt::ToolButtonIconOnly);
    iconOnly.setText(QStringLiteral("Redo the last change"));
    iconOnly.setIcon(ZImageIcon::Load(QStringLiteral("edit_Redo.ico")));
    QToolButton textOnly;
    textOnly.setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Both buttons carry the same text, so equal size hints mean the same layout.
    textOnly.setText(iconOnly.text());
    EXPECT_EQ(iconOnly.sizeHint(), textOnly.sizeHint());

    // The counter-check: with a readable picture the hints differ, so the equality above is not
    // just a coincidence of sizes.
    iconOnly.setIcon(ZImageIcon::Load(QStringLiteral("edit_Undo.ico")));
    EXPECT_NE(iconOnly.sizeHint(), textOnly.sizeHint());
}

TEST(ZImageIconTheme, ADesktopWithoutIconThemeFallsBackOnAdwaita)
{
    // Theme names are global to the application, so both are saved here and set back at the end
    // for later tests.
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    const struct
    {
        const char* mTheme;
        const char* mFallback;
    } cases[] = {
        { "", "Adwaita" },
        { "hicolor", "Adwaita" },
        { "SomeDesktopTheme", "unchanged" },
    };
    for (const auto& c : cases) {
        // Each case starts from a marker name; otherwise the Adwaita set by one case could pass
        // for the result of the next.
        QIcon::setFallbackThemeName(QStringLiteral("unchanged"));
        QIcon::setThemeName(QString::fromLatin1(c.mTheme));
        ZImageIcon::UseFallbackIconTheme();
        EXPECT_EQ(QIcon::fallbackThemeName(), QString::fromLatin1(c.mFallback)) << c.mTheme;
        EXPECT_EQ(QIcon::themeName(), QString::fromLatin1(c.mTheme)) << c.mTheme;
    }
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);
}

} // namespace
