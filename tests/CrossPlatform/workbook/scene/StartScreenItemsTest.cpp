// The start screen's items on their own: text fitting, miniatures, recent-file lines, the master page.
#include "tests/CrossPlatform/workbook/StartScreenFixture.h"
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"

#include "CrossPlatform/workbook/EBDropDownItem.h"
#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/ESQuickStartItem.h"
#include "CrossPlatform/workbook/ESTemplateItem.h"
#include "CrossPlatform/workbook/ESTextButtonItem.h"
#include "CrossPlatform/workbook/RecentFileName.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QGraphicsSceneHoverEvent>

namespace {

// Sized in pixels because the tests compare pixelSize(), which QFont reports as -1 for a font
// sized in points.
QFont PixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

// Delivers the hover event straight to the item, with no view or mouse involved. The item must
// already be in this scene, since QGraphicsScene::sendEvent refuses an item that belongs to
// another scene or to none.
void Hover(QGraphicsScene& scene, QGraphicsItem& item, QEvent::Type type)
{
    QGraphicsSceneHoverEvent event(type);
    event.setPos(QPointF(1, 1));
    scene.sendEvent(&item, &event);
}

} // namespace

TEST_F(SceneTest, AQuickStartTitleOfFourEqualWordsShrinksAsTwoLinesOfTwo)
{
    QuickStartEntry entry;
    entry.mTitle = QStringLiteral("wwww xxxx yyyy zzzz");
    ESQuickStartItem item(entry, nullptr, mScene.get());
    item.SetText(entry.mTitle);
    item.SetFont(PixelFont(40));
    item.SetItemSize(160, 200);
    item.SetImageSize(160, 100);
    // Comes after the text, font and sizes it has to reconcile. It changes the item's own text and
    // font: a line break takes the place of the middle space, and the font ends between 10 and 39
    // pixels.
    item.FitText();
    EXPECT_EQ(item.GetText(), "wwww xxxx\nyyyy zzzz");
    EXPECT_LT(item.GetFont().pixelSize(), 40);
    EXPECT_GE(item.GetFont().pixelSize(), 10);

    // A title that fits stays one line at its size.
    ESQuickStartItem wide(entry, nullptr, mScene.get());
    wide.SetText(entry.mTitle);
    wide.SetFont(PixelFont(12));
    // Nineteen characters at 12 pixels fill only a small part of 2000, so there is no cause to
    // break the line or shrink the font.
    wide.SetItemSize(2000, 200);
    wide.FitText();
    EXPECT_EQ(wide.GetText(), entry.mTitle);
    EXPECT_EQ(wide.GetFont().pixelSize(), 12);
}

TEST_F(SceneTest, ASingleWordTextButtonShrinksToOneLineAndSeveralWordsNeverShrink)
{
    const struct
    {
        const char* mText;
        bool mShrinks;
    } cases[] = { { "Experimentation", true }, { "Open an experiment file", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mText);
        ESTextButtonItem button(QString::fromLatin1(c.mText), QString(), nullptr, mScene.get());
        button.SetFont(PixelFont(30));
        button.SetCellSize(120, 80);
        button.SetItemSize(100, 60);
        button.FitText();
        // Checks both directions at once: the single word must end below 30 pixels, the longer
        // phrase must not.
        EXPECT_EQ(button.GetFont().pixelSize() < 30, c.mShrinks);
        EXPECT_TRUE(button.IsShadowEnabled());
    }
    // Entry buttons draw their own shadow.
    ESEntryButtonItem entry(nullptr, mScene.get());
    EXPECT_FALSE(entry.IsShadowEnabled());
    EBDropDownItem item(nullptr, mScene.get());
    EXPECT_TRUE(item.IsShadowEnabled());
    item.SetShadowEnabled(false);
    EXPECT_FALSE(item.IsShadowEnabled());
}

TEST_F(SceneTest, AMiniatureDrawsEachDisplayAtItsPlaceOfThePicture)
{
    DisplayPageTemplate layout;
    DisplayPageTemplateEntry half;
    half.mBounds = QRectF(0, 0, 0.5, 1);
    DisplayPageTemplateEntry corner;
    corner.mBounds = QRectF(0.5, 0.5, 0.5, 0.5);
    layout.mEntries = { half, corner };
    ESTemplateItem item(layout, nullptr, mScene.get());
    item.SetItemSize(200, 150);
    item.SetImageSize(200, 100);
    // Bounds are fractions of the 200 x 100 picture, not of the 150-high item, and each rectangle
    // is drawn one pixel in on every side. The corner entry covers (100, 50, 100, 50) and so
    // becomes (101, 51, 98, 48).
    EXPECT_EQ(item.DisplayRects(), QVector<QRect>({ QRect(1, 1, 98, 98), QRect(101, 51, 98, 48) }));
}

TEST_F(SceneTest, ARecentFileLineIsBlackUntilHoveredThenBlueThenGrey)
{
    RecentFileName line(QStringLiteral("/lab/<b>run</b>.vlm"));
    // The scene takes ownership of an added item, but this one lives on the stack; removeItem at
    // the end hands it back before it goes out of scope.
    mScene->addItem(&line);
    EXPECT_EQ(line.GetPen().color(), QColor(Qt::black));
    Hover(*mScene, line, QEvent::GraphicsSceneHoverEnter);
    EXPECT_EQ(line.GetPen().color(), QColor(Qt::blue));
    Hover(*mScene, line, QEvent::GraphicsSceneHoverLeave);
    // Leaving does not bring back the initial black, so a line that was hovered once stays
    // distinguishable.
    EXPECT_EQ(line.GetPen().color(), QColor(51, 51, 51));
    mScene->removeItem(&line);
}

TEST_F(SceneTest, TheMasterPageExplainsItselfAndOffersNothingWhateverTheSettings)
{
    StartScreenFolders folders;
    folders.Use();
    ZSettings settings;
    // Recent files are switched on and two are listed before the item is made, so the empty lists
    // below come from the master flag and not from a lack of entries.
    settings.setValue(QStringLiteral("RecentFilesVisible"), true);
    settings.setValue(QStringLiteral("RecentFiles"), QStringList { "/lab/a.vlm", "/lab/b.vlm" });
    settings.setValue(QStringLiteral("WorkbookEntryButtonMode"), 1);
    WorkbookPageEmptyStartup master(mScene.get(), true);
    // Nothing lays the master page out again: it must make no buttons at all.
    EXPECT_TRUE(master.childItems().isEmpty());
    // Both calls could fill the form on an ordinary page; here they must leave the master page
    // without children.
    master.ShowEntryForm();
    master.UpdateStartUp();
    EXPECT_EQ(master.GetHeaderText(),
        ZResourceManager::GetString(13236) + "\n\n" + ZResourceManager::GetString(13237));
    EXPECT_TRUE(master.IsHeaderShown());
    EXPECT_TRUE(master.GetEntryButtons().isEmpty());
    EXPECT_TRUE(master.GetTextButtons().isEmpty());
    EXPECT_TRUE(master.GetQuickStarts().isEmpty());
    EXPECT_TRUE(master.GetTemplates().isEmpty());
    EXPECT_TRUE(master.GetRecentFiles().isEmpty());
    EXPECT_TRUE(master.childItems().isEmpty());
    EXPECT_TRUE(master.HasContent());
    // Reached even when a check fails, because the test uses EXPECT throughout; an ASSERT would
    // return early and skip it.
    folders.Restore();
}
