/*
 * Checks the title that a workbook item shows above or below its display: layout, visibility,
 * font, saving, locking, focus and drawing. Three extra kinds of the test box are registered,
 * differing in title text, alignment and side, and items of these kinds are added to the fixture's
 * scene. The layout tests compare the title and content rectangles with the title's minimum
 * height, because that height depends on the fonts at hand. The preference that hides titles of
 * new items is persistent, so it is removed before and after each test.
 */
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/PreferenceKeys.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/VNDisplayTitle.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/settings/ZSettings.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace {

// Kinds of the test display with a title of their own: left-aligned above the box, right-aligned below
// it, and centred above it.
const QString TitledAbove = QStringLiteral("VNTitledBoxAbove");
const QString TitledBelow = QStringLiteral("VNTitledBoxBelow");
const QString TitledCentred = QStringLiteral("VNTitledBoxCentred");

// Runs before each test, while the registry and the database are shared by the whole process.
// Kinds that are already registered are therefore skipped.
void RegisterTitledKinds()
{
    struct Kind
    {
        const QString& mName;
        const char* mTitle;
        int mAlignment;
        bool mBelow;
    };
    const Kind kinds[] = {
        { TitledAbove, "Box above", Qt::AlignLeft, false },
        { TitledBelow, "Box below", Qt::AlignRight, true },
        { TitledCentred, "Position", Qt::AlignHCenter, false },
    };
    int type = 95;
    for (const Kind& kind : kinds) {
        // Counted up before the check for a registered kind, so the kinds get 96, 97 and 98
        // whichever of them are skipped.
        ++type;
        if (NamedCreatorRegistry::Instance().IsRegistered(kind.mName))
            continue;
        // All three names create the same box class, so differences between the items come from
        // the title fields below.
        NamedCreatorRegistry::Instance().Register(
            kind.mName, [] { return static_cast<QObject*>(new VNTestBox); });
        DisplayPluginInfo info;
        info.mClassName = kind.mName;
        info.mItemClassName = QStringLiteral("StdWorkbookItem");
        info.mDisplayType = type;
        info.mTitleBelow = kind.mBelow;
        info.mTitle = QLatin1String(kind.mTitle);
        info.mTitleAlignment = kind.mAlignment;
        DisplayPluginDatabase::Instance()->RegisterDisplay(99, info);
    }
}

class ItemTitleTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ZSettings().remove(PreferenceKeys::WorkbookShowItemTitles);
        RegisterTitledKinds();
    }
    void TearDown() override
    {
        // A value of false left in the settings would hide the titles in later tests.
        ZSettings().remove(PreferenceKeys::WorkbookShowItemTitles);
        SceneTest::TearDown();
    }
    WorkbookItem* Add(const QString& kind, const QRectF& geometry = QRectF(100, 100, 400, 300))
    {
        WorkbookItem* item = mScene->AddDisplay(kind);
        // ASSERT_NE cannot be used in a function that returns a value, so a failed insertion is
        // reported here and the null is passed on to the caller.
        EXPECT_NE(item, nullptr);
        if (item)
            mScene->SetItemGeometry(item, geometry);
        return item;
    }
    // The layout gives the title exactly this height and the display the rest, so it serves as the
    // expected value in several tests.
    static double TitleHeight(WorkbookItem* item)
    {
        return item->GetDisplayTitle()->effectiveSizeHint(Qt::MinimumSize).height();
    }
};

TEST_F(ItemTitleTest, ANewItemMakesTheTitleOfItsKindAndLaysItOutAboveOrBelowTheDisplay)
{
    WorkbookItem* above = Add(TitledAbove);
    VNDisplayTitle* title = above->GetDisplayTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->parentItem(), above);
    EXPECT_EQ(above->GetTitle(), title);
    EXPECT_EQ(title->GetText(), "Box above");
    EXPECT_EQ(title->GetAlignment(), Qt::AlignLeft);
    EXPECT_TRUE(title->isVisible());
    const double h = TitleHeight(above);
    // Guards the comparisons below, which would mean little with a title of no height.
    ASSERT_GT(h, 5.0);
    const QRectF item(QPointF(), above->size());
    // Title and display share the item without a gap: for a 400 by 300 item the title covers (0,
    // 0, 400, h) and the display (0, h, 400, 300 - h).
    EXPECT_EQ(title->geometry(), QRectF(0, 0, item.width(), h));
    EXPECT_EQ(above->GetContentWidget()->geometry(), QRectF(0, h, item.width(), item.height() - h));

    WorkbookItem* below = Add(TitledBelow, QRectF(100, 450, 400, 200));
    EXPECT_EQ(below->GetTitlePosition(), 1);
    EXPECT_EQ(below->GetDisplayTitle()->GetAlignment(), Qt::AlignRight);
    const QRectF b(QPointF(), below->size());
    // The height h of the upper title is reused, as both titles have one line in the same font.
    EXPECT_EQ(below->GetContentWidget()->geometry(), QRectF(0, 0, b.width(), b.height() - h));
    EXPECT_EQ(below->GetDisplayTitle()->geometry(), QRectF(0, b.height() - h, b.width(), h));

    // Shrunk below the title's height, both layouts keep the title inside the item.
    for (WorkbookItem* shrunk : { above, below }) {
        SCOPED_TRACE(shrunk->GetContentClassName().toStdString());
        // At half the title's height, plain subtraction would give the display h/2 - h, a negative
        // height, and would put the lower title at -h/2, above the item. Both values have to be
        // clamped.
        shrunk->resize(300, h / 2);
        const QRectF bounds = shrunk->boundingRect();
        const QRectF t = shrunk->GetDisplayTitle()->geometry();
        EXPECT_GE(t.top(), bounds.top());
        EXPECT_LE(t.top(), bounds.bottom());
        EXPECT_GE(shrunk->GetContentWidget()->geometry().height(), 0.0);
    }
}

TEST_F(ItemTitleTest, HidingTheTitleGivesTheDisplayTheWholeItemAndTheSettingHidesNewTitles)
{
    WorkbookItem* item = Add(TitledAbove);
    item->SetShowTitle(false);
    EXPECT_FALSE(item->GetDisplayTitle()->isVisible());
    EXPECT_EQ(item->GetContentWidget()->geometry(), QRectF(QPointF(), item->size()));
    // Goes through the Qt property instead of the setter, and must lay the item out again just the
    // same.
    item->setProperty("ShowTitle", true);
    EXPECT_TRUE(item->GetDisplayTitle()->isVisible());
    EXPECT_EQ(item->GetContentWidget()->geometry().top(), TitleHeight(item));

    // The setting is read when an item is made, so it has to be written before the second item is
    // added.
    ZSettings().setValue(PreferenceKeys::WorkbookShowItemTitles, false);
    WorkbookItem* quiet = Add(TitledBelow);
    EXPECT_FALSE(quiet->GetShowTitle());
    EXPECT_FALSE(quiet->GetDisplayTitle()->isVisible());
    EXPECT_EQ(quiet->GetContentWidget()->geometry(), QRectF(QPointF(), quiet->size()));
}

TEST_F(ItemTitleTest, ALargerTitleFontPushesTheDisplayDown)
{
    WorkbookItem* item = Add(TitledAbove);
    const double before = item->GetContentWidget()->geometry().top();
    // This is a copy. The title changes only when the font is handed back through SetTitleFont.
    QFont large = item->GetDisplayTitle()->GetTextFont();
    large.setPixelSize(60);
    item->GetDisplayTitle()->SetTitleFont(large);
    const double after = item->GetContentWidget()->geometry().top();
    // The bound of 30 is loose on purpose, since exact line heights differ between fonts.
    EXPECT_GT(after, before + 30);
    EXPECT_EQ(after, TitleHeight(item));
    EXPECT_EQ(item->GetDisplayTitle()->geometry().height(), after);
}

TEST_F(ItemTitleTest, TheTitleTakesTheAppearancesDisplayFontAndFollowsItsSteps)
{
    VelmarinAppearance appearance;
    // The step is set before the item exists, so the first measurement does not depend on an
    // earlier size.
    appearance.SetFontSizeStep(0);
    WorkbookItem* item = Add(TitledAbove);
    EXPECT_EQ(item->GetDisplayTitle()->GetTextFont().family(), appearance.GetDisplayFont().family());
    const double before = item->GetContentWidget()->geometry().top();
    // No call on the item follows: the change of step alone must reach the existing title and move
    // the display.
    appearance.SetFontSizeStep(2);
    EXPECT_GT(item->GetContentWidget()->geometry().top(), before);
    EXPECT_EQ(item->GetContentWidget()->geometry().top(), TitleHeight(item));
}

TEST_F(ItemTitleTest, TheTitleIsSavedWithTheItemAndComesBackOnAnotherPage)
{
    WorkbookItem* item = Add(TitledAbove);
    VNDisplayTitle* title = item->GetDisplayTitle();
    title->SetText(QStringLiteral("Voltage against time"));
    // The alignment is a list value chosen by index. Index 1 is the centre, as the loaded title
    // shows further down.
    ZListType centre = title->GetTitleAligment();
    centre.SetIndex(1);
    title->SetTitleAligment(centre);
    // Hidden before saving, so that FALSE is written and the loaded item differs from the default
    // of a new one.
    item->SetShowTitle(false);
    QDomDocument doc;
    const QDomElement page = SavePage(*mScene, doc);
    const QDomElement saved = page.firstChildElement(QStringLiteral("WorkbookItem"));
    EXPECT_EQ(saved.attribute("TitleVisible"), "FALSE");
    QStringList children;
    for (QDomElement child = saved.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    // Compares the elements after Size and their order: the title comes first, then the display
    // under the name of its kind.
    EXPECT_EQ(children.mid(children.indexOf("Size") + 1), (QStringList { "DisplayTitle", TitledAbove }));

    auto other = MakeScene(QSizeF(500, 400));
    // Load takes a changeable element, so it gets a deep copy and the saved page stays as written.
    QDomElement copy = page.cloneNode(true).toElement();
    other->Load(copy);
    ASSERT_EQ(other->GetItems().size(), 1);
    WorkbookItem* loaded = other->GetItems()[0];
    ASSERT_NE(loaded->GetDisplayTitle(), nullptr);
    EXPECT_EQ(loaded->GetDisplayTitle()->GetText(), "Voltage against time");
    EXPECT_EQ(loaded->GetDisplayTitle()->GetAlignment(), Qt::AlignHCenter);
    EXPECT_FALSE(loaded->GetShowTitle());
    EXPECT_FALSE(loaded->GetDisplayTitle()->isVisible());

    // An element without a title keeps the kind's default one, shown as "TitleVisible" says.
    QDomDocument bare;
    QDomElement barePage = ParsePage(
        bare, QStringLiteral("<P><WorkbookItem GUID='%1' TitleVisible='TRUE'/></P>").arg(TitledAbove));
    auto third = MakeScene(QSizeF(500, 400));
    third->Load(barePage);
    ASSERT_EQ(third->GetItems().size(), 1);
    EXPECT_EQ(third->GetItems()[0]->GetDisplayTitle()->GetText(), "Box above");
    EXPECT_TRUE(third->GetItems()[0]->GetShowTitle());
}

TEST_F(ItemTitleTest, ALockedPageMakesTheTitleReadOnlyAndUnlockingRestoresItsOwnSetting)
{
    WorkbookItem* item = Add(TitledAbove);
    VNDisplayTitle* title = item->GetDisplayTitle();
    // Both own settings are tried, because a lock that simply cleared the flag on release would
    // pass with false alone.
    for (const bool ownReadOnly : { false, true }) {
        SCOPED_TRACE(ownReadOnly);
        title->SetTitleReadOnly(ownReadOnly);
        // The lock overrides the effective state and leaves the title's own setting alone. With an
        // own setting of false, IsReadOnly goes to true and back to false while GetTitleReadOnly
        // stays false.
        item->SetLocked(true);
        EXPECT_TRUE(title->IsReadOnly());
        EXPECT_FALSE(title->flags() & QGraphicsItem::ItemIsFocusable);
        EXPECT_EQ(title->GetTitleReadOnly(), ownReadOnly);
        item->SetLocked(false);
        EXPECT_EQ(title->IsReadOnly(), ownReadOnly);
        EXPECT_EQ(bool(title->flags() & QGraphicsItem::ItemIsFocusable), !ownReadOnly);
    }
}

TEST_F(ItemTitleTest, TheItemReportsWhetherItsTitleHasTheFocus)
{
    WorkbookItem* item = Add(TitledAbove);
    // An inactive scene merely remembers a focus item for later. The activation event makes
    // setFocusItem take effect at once without a shown window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(mScene.get(), &activate);
    EXPECT_FALSE(item->IsTitleFocused());
    mScene->setFocusItem(item->GetDisplayTitle());
    EXPECT_TRUE(item->IsTitleFocused());
    mScene->setFocusItem(item->GetContentWidget());
    EXPECT_FALSE(item->IsTitleFocused());
}

TEST_F(ItemTitleTest, ACentredTitleIsDrawnAboveTheDisplayAtTheItemsCentre)
{
    WorkbookItem* item = Add(TitledCentred, QRectF(100, 100, 400, 300));
    QFont font(QStringLiteral("DejaVu Sans"));
    // A fixed pixel size gives the title enough height to leave a band of pixels worth searching.
    font.setPixelSize(20);
    item->GetDisplayTitle()->SetTitleFont(font);
    const QRectF content = item->GetContentWidget()->geometry();
    ASSERT_GT(content.top(), 20.0);

    QImage page(QSize(1000, 700), QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        // Source and target rectangles are equal, so a pixel of the image has the same coordinates
        // as its point in the scene. The painter ends with this block, before the pixels are read.
        QPainter painter(&page);
        mScene->render(&painter, QRectF(page.rect()), QRectF(page.rect()));
    }
    // Inside the frame's border and above the box's own frame.
    const QRect band(102, 102, 396, int(content.top()) - 2);
    QRect ink;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            // Dark pixels are gathered into one bounding rectangle, whose centre stands for the
            // centre of the text.
            if (page.pixelColor(x, y).value() < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(ink.isEmpty());
    // The item's centre is 100 + 400 / 2 = 300. The tolerance allows for uneven space at the sides
    // of the glyphs.
    EXPECT_NEAR(ink.center().x(), 300, 3);
    // A line of a pixel or two would also be centred; the height tells text from such a line.
    EXPECT_GT(ink.height(), 8);
}

} // namespace
