/*
 * Renders the two property dialogs with the program's pictures and style sheet and saves each as
 * an image. The fixture switches the shared resource folder before the test and restores it
 * afterwards. In each dialog one row is selected first, by making it current in the tree and by a
 * mouse press in the split dialog, and pending events are processed so that layout and selection
 * are in place when the widget is grabbed.
 */
#include "tests/CrossPlatform/properties/ui/controllers/ObjectControllerFixture.h"
#include "tests/support/properties/PanelObject.h"
#include "tests/support/ui/ProgramPictures.h"

#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/kit/QtTreePropertyBrowser.h"
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "CrossPlatform/properties/ui/dialogs/ZButtonPropertySplitDialog.h"
#include "CrossPlatform/properties/ui/dialogs/ZTreePropertyDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

// The program's look, so that the frame around the pressed row shows.
QString ProgramStyleSheet()
{
    QFile theme(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Themes/DarkGrayTheme.css"));
    // If the file cannot be opened, an empty sheet comes back and the dialogs are drawn in the
    // default style.
    return theme.open(QIODevice::ReadOnly) ? QString::fromUtf8(theme.readAll()) : QString();
}

class PropertyDialogPictures : public ObjectControllerTest
{
protected:
    void SetUp() override
    {
        ObjectControllerTest::SetUp();
        mSavedResources = GetBaseDir();
        UseProgramPictures();
    }
    void TearDown() override
    {
        // Restored before the base class takes down its part, the reverse of SetUp.
        SetResourceDir(mSavedResources);
        ObjectControllerTest::TearDown();
    }
    // Written beside the test program's working folder, for people to look at.
    static void Save(QWidget& shown, const QString& name)
    {
        const QString path = QDir::current().filePath(name);
        // A failed assertion here leaves only this function; the test goes on with the next
        // dialog.
        ASSERT_TRUE(shown.grab().save(path)) << path.toStdString();
        // Reads the file back to see that it holds a whole image. Pixels are compared with widget
        // units, which agree at a device pixel ratio of 1.
        EXPECT_EQ(QImage(path).size(), shown.size());
    }

    QDir mSavedResources;
};

TEST_F(PropertyDialogPictures, TheTreeAndTheSplitDialogAreSavedAsPictures)
{
    PanelObject object;
    ZTreePropertyDialog tree(QStringLiteral("Run"));
    tree.setStyleSheet(ProgramStyleSheet());
    tree.SetObject(&object, true);
    tree.show();
    auto* kit = tree.findChild<QtTreePropertyBrowser*>();
    ASSERT_NE(kit, nullptr);
    // Searches all levels of the tree, not just the top rows. Without a match, value(0) gives null
    // and no row is current.
    kit->treeWidget()->setCurrentItem(
        kit->treeWidget()
            ->findItems(QStringLiteral("Count"), Qt::MatchExactly | Qt::MatchRecursive)
            .value(0));
    QCoreApplication::processEvents();
    Save(tree, QStringLiteral("tree_dialog.png"));

    ZButtonPropertySplitDialog split(
        QStringLiteral("Run"), QStringLiteral("How the run is <b>named</b> and drawn."));
    split.setStyleSheet(ProgramStyleSheet());
    split.SetObject(&object, true);
    split.show();
    QCoreApplication::processEvents();
    QLabel* name = nullptr;
    // Labels of this kind share one object name, so the text has to tell them apart.
    for (QLabel* label : split.findChildren<QLabel*>(QStringLiteral("propertyLabel"))) {
        if (label->text() == QStringLiteral("Name"))
            name = label;
    }
    ASSERT_NE(name, nullptr);
    QTest::mousePress(name, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The frame marks the pressed row, so its visibility shows that the press selected something
    // before the picture is taken.
    EXPECT_TRUE(split.findChild<QFrame*>(QStringLiteral("buttonSelectionFrame"))->isVisible());
    Save(split, QStringLiteral("split_dialog.png"));
}

} // namespace
