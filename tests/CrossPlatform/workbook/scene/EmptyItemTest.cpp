/*
 * Checks the placeholder item that holds a place on a page until a display is chosen for it. A
 * display can take that place through ReplaceWithDisplay or by being added while Shift is held,
 * and both ways go through the global undo stack. The last test follows the placeholder through
 * saving, loading on a page of another size, and saving as a page template. Replaced items stay
 * alive in their undo steps, so the tests can go on comparing the old pointers.
 */
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/HeldModifiers.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/workbook/EmptyWorkbookItem.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class EmptyItemTest : public SceneTest
{
protected:
    // ASSERT macros do not compile in a function that returns a value, so a wrong kind is recorded
    // as a failure and the item is returned anyway. The static casts in the tests rely on this
    // check.
    WorkbookItem* Placeholder()
    {
        WorkbookItem* item = mScene->AddDisplay(QStringLiteral("VNEmptyElement"));
        EXPECT_NE(qobject_cast<EmptyWorkbookItem*>(item), nullptr);
        return item;
    }
};

TEST_F(EmptyItemTest, AChosenDisplayTakesThePlaceholdersPlaceAndOneUndoBringsItBack)
{
    WorkbookItem* placeholder = Placeholder();
    mScene->SetItemGeometry(placeholder, QRectF(100, 50, 300, 200));
    // Read back instead of reusing the requested rectangle, because the page may adjust what it is
    // asked for.
    const QRectF place = placeholder->geometry();
    EXPECT_FALSE(
        static_cast<EmptyWorkbookItem*>(placeholder)->ReplaceWithDisplay(QStringLiteral("VNNoSuchDisplay")));
    // Taken after the refused replacement, so the comparison below covers the successful one
    // alone.
    const int before = ZUndoStack::Instance()->ActiveIndex();

    ASSERT_TRUE(static_cast<EmptyWorkbookItem*>(placeholder)->ReplaceWithDisplay(VNTestBox::ClassName));
    ASSERT_EQ(mScene->GetItems().size(), 1);
    WorkbookItem* display = mScene->GetItems()[0];
    EXPECT_EQ(display->GetContentClassName(), VNTestBox::ClassName);
    EXPECT_EQ(display->geometry(), place);
    // Removing the placeholder and inserting the display count as one step.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);

    ZUndoStack::Instance()->Undo();
    ASSERT_EQ(mScene->GetItems().size(), 1);
    // Undo and redo bring back the very same objects and not copies, hence the comparison of
    // pointers.
    EXPECT_EQ(mScene->GetItems()[0], placeholder);
    EXPECT_EQ(placeholder->geometry(), place);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mScene->GetItems()[0], display);
}

TEST_F(EmptyItemTest, ShiftReplacesTheLowerPlaceholderWithoutRearranging)
{
    WorkbookItem* lower = Placeholder();
    WorkbookItem* upper = Placeholder();
    // Both places are read after the second insertion, so whatever it did to the first placeholder
    // is already included.
    const QRectF lowerPlace = lower->geometry();
    const QRectF upperPlace = upper->geometry();
    {
        // Shift counts as held for as long as this object lives, which is the whole block.
        HeldModifiers shift(true);
        // A placeholder itself never replaces.
        WorkbookItem* third = Placeholder();
        EXPECT_EQ(mScene->GetItems().size(), 3);
        // Undoing the third insertion restores the arrangement that the next steps compare with.
        // The item leaves the scene, but its undo step keeps it alive, so the pointer can still be
        // asked for its scene.
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(third->scene(), nullptr);
        EXPECT_EQ(lower->geometry(), lowerPlace);

        // The placeholder added first gives way. The count stays at 2 and the other one does not
        // move.
        WorkbookItem* display = mScene->AddDisplay(VNTestBox::ClassName);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->geometry(), lowerPlace);
        EXPECT_EQ(upper->geometry(), upperPlace);
        EXPECT_EQ(lower->scene(), nullptr);
        EXPECT_EQ(mScene->GetItems().size(), 2);
    }
}

TEST_F(EmptyItemTest, SavedWithIntegerFlagsAndLeftOutOfTemplates)
{
    WorkbookItem* placeholder = Placeholder();
    placeholder->SetFloatingToolBar(true);
    placeholder->SetDrawBorder(false);
    QDomDocument doc;
    QDomElement page = SavePage(*mScene, doc);
    const QDomElement saved = page.firstChildElement(QStringLiteral("WorkbookItem"));
    EXPECT_EQ(saved.attribute("GUID"), "VNEmptyElement");
    EXPECT_EQ(saved.attribute("ToolBarPinned"), "1");
    EXPECT_EQ(saved.attribute("ShowFrame"), "0");
    // Attributes can be left out entirely, so code that reads a page must cope with their absence.
    EXPECT_FALSE(saved.hasAttribute("ZValue"));
    EXPECT_FALSE(saved.hasAttribute("TitleVisible"));
    QStringList children;
    for (QDomElement child = saved.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    EXPECT_EQ(children, (QStringList { "BackgroundColor", "FrameColor", "Position", "Size" }));

    // Loaded on a larger page: same relative place; an absent ShowFrame keeps the border flag the
    // kind gave.
    saved.toElement().removeAttribute(QStringLiteral("ShowFrame"));
    // Handles to a QDom element share its node, so the attribute taken off above is missing from
    // page as well, which is what Load reads.
    auto larger = MakeScene(QSizeF(1500, 1000));
    larger->Load(page);
    ASSERT_EQ(larger->GetItems().size(), 1);
    WorkbookItem* loaded = larger->GetItems()[0];
    EXPECT_TRUE(loaded->GetFloatingToolBar());
    EXPECT_TRUE(loaded->GetDrawBorder());
    // The tolerance is 5 units on the larger page. A placeholder 300 wide on the page of 1000
    // would have to come out between 445 and 455 on the page of 1500.
    EXPECT_NEAR(loaded->geometry().width() / 1500, placeholder->geometry().width() / 1000, 5.0 / 1500);

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString before = GetApplicationPaths().GetFolder(ApplicationPaths::UserDefinedTemplates);
    // Points the template folder at a temporary directory for the save below. The setter takes a
    // path relative to the program's directory, hence the conversion.
    GetApplicationPaths().SetFolderBesideProgram(ApplicationPaths::UserDefinedTemplates,
        QDir(GetApplicationPaths().GetApplicationDirectory()).relativeFilePath(root.path()));
    // The page now holds the placeholder and one real display, and the template must list just the
    // display.
    mScene->AddDisplay(VNTestBox::ClassName);
    QDomElement layout = doc.createElement(QStringLiteral("PageTemplate"));
    layout.setAttribute(QStringLiteral("Type"), QStringLiteral("mine.xml"));
    EXPECT_TRUE(mScene->SaveAsPageTemplate(layout));
    const QDomNodeList entries = layout.firstChildElement(QStringLiteral("DisplayElements")).childNodes();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.at(0).toElement().attribute("Type"), VNTestBox::ClassName);
    GetApplicationPaths().SetFolderBesideProgram(ApplicationPaths::UserDefinedTemplates, before);
}

} // namespace
