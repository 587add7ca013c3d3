/*
 * Drags displays, page layouts and picture files over a page and checks what its drop target layer
 * offers, previews and does on the drop. A SceneDrag carries a mime payload through Enter, Move,
 * Leave or Drop; between these steps the tests read the layer's targets, area and preview, and
 * after a drop the items' geometry and the undo stack. Target kinds 1 to 9 number a three by three
 * grid row by row, so 4 is left, 5 the centre and 6 right. Drop animations advance with the test
 * clock, so a test has to move it to see their end.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/HeldModifiers.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/SceneDrag.h"

#include "CrossPlatform/pages/DisplayPageTemplate.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/workbook/WorkbookPageDropTargetLayer.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QDataStream>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUrl>

#include <memory>

namespace {

using Target = WorkbookPageDropTargetLayer::DropTarget;

// The test clock runs the drop's animations; a second kind of the test display fills the page.
class DropTargetLayerTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        // A kind has to be known in two places: the creator registry builds the object, and the
        // plugin database holds its name and size. The second kind copies the test box's entry and
        // asks for the full width and height of the page.
        NamedCreatorRegistry::Instance().Register(
            FullClass, [] { return static_cast<QObject*>(new VNTestBox); });
        DisplayPluginInfo full;
        DisplayPluginDatabase::Instance()->FindDisplay(VNTestBox::ClassName, full);
        full.mClassName = FullClass;
        full.mWidthFraction = 1.0;
        full.mHeightFraction = 1.0;
        DisplayPluginDatabase::Instance()->RegisterDisplay(99, full);
        mClock = std::make_unique<TestClock>();
    }
    void TearDown() override
    {
        // The clock goes before the scene, in the reverse of the order they were set up.
        mClock.reset();
        SceneTest::TearDown();
    }
    // Asked from mScene on each call, since a test may replace the scene.
    WorkbookPageDropTargetLayer* Layer() const { return mScene->GetDropTargetLayer(); }
    static std::unique_ptr<QMimeData> KindData(const QString& className)
    {
        DisplayPluginInfo kind;
        // EXPECT is used because the ASSERT macros return void and can't stand in a function that
        // gives back a value.
        EXPECT_TRUE(DisplayPluginDatabase::Instance()->FindDisplay(className, kind));
        auto mime = std::make_unique<QMimeData>();
        kind.ToMimeData(*mime);
        return mime;
    }
    SceneDrag KindDrag(const QString& className = VNTestBox::ClassName)
    {
        return SceneDrag(*mScene, KindData(className));
    }
    QList<int> TargetKinds() const
    {
        QList<int> kinds;
        for (const Target& target : Layer()->GetTargets())
            kinds << target.mKind;
        return kinds;
    }
    // Null when the kind is not offered. Tests that need a target after a further move copy it or
    // look it up again.
    const Target* TargetOf(int kind) const
    {
        for (const Target& target : Layer()->GetTargets())
            if (target.mKind == kind)
                return &target;
        return nullptr;
    }
    // Finds the item a drop added by leaving out the ones known before it; null when nothing new
    // is there.
    WorkbookItem* NewItem(const QList<WorkbookItem*>& before) const
    {
        for (WorkbookItem* item : mScene->GetItems())
            if (!before.contains(item))
                return item;
        return nullptr;
    }

    static const QString FullClass;
    std::unique_ptr<TestClock> mClock;
};

const QString DropTargetLayerTest::FullClass = QStringLiteral("VNTestBoxFull");

TEST_F(DropTargetLayerTest, AnEmptyPageOffersNineTargetsScaledToItsWidth)
{
    // With margins off the area is the whole 1000 by 700 page, so the figures below have no offset
    // of 15 in them.
    mScene->EnableMargins(false);
    SceneDrag drag = KindDrag();
    ASSERT_TRUE(drag.Enter(QPointF(500, 350)));
    EXPECT_EQ(Layer()->GetArea(), QRectF(0, 0, 1000, 700));
    EXPECT_EQ(TargetKinds(), QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    const Target* corner = TargetOf(1);
    ASSERT_TRUE(corner);
    EXPECT_DOUBLE_EQ(corner->mIcon.width(), 35);
    EXPECT_EQ(corner->mIcon.topLeft(), QPointF(5, 5));
    // The icon part is the quarter of the icon toward its corner: half of 35 is 17.5 each way.
    // Kind 9 mirrors this, ending 5 inside the page's lower right corner.
    EXPECT_EQ(corner->mIconPart, QRectF(5, 5, 17.5, 17.5));
    EXPECT_EQ(TargetOf(9)->mIconPart.bottomRight(), QPointF(995, 695));
    EXPECT_EQ(WorkbookPageDropTargetLayer::RegionOfKind(Layer()->GetArea(), 6), QRectF(500, 0, 500, 700));
    drag.Leave();
    EXPECT_TRUE(Layer()->GetTargets().isEmpty());
    EXPECT_FALSE(mScene->IsGuidesActive());
}

TEST_F(DropTargetLayerTest, NarrowAndShortAreasOfferFewerTargets)
{
    // Each row gives two displays, the cursor and the expected kinds. The gap from 300 to 360 is
    // 60 wide and keeps only the middle column; at 30 nothing fits and the area is null. A gap 60
    // high keeps only the middle row. Over a display just the four sides are candidates, and a
    // width of 60 leaves 2 and 8 of them.
    const struct
    {
        const char* mName;
        QRectF mLeft;
        QRectF mRight;
        QPointF mCursor;
        QList<int> mKinds;
    } cases[] = {
        { "60 by 200", { 15, 200, 285, 200 }, { 360, 200, 300, 200 }, { 330, 300 }, { 2, 5, 8 } },
        { "30 wide", { 15, 200, 285, 200 }, { 330, 200, 300, 200 }, { 315, 300 }, {} },
        { "200 by 60", { 100, 15, 200, 285 }, { 100, 360, 200, 300 }, { 200, 330 }, { 4, 5, 6 } },
        { "over a narrow display", { 15, 200, 60, 200 }, { 500, 200, 100, 100 }, { 40, 300 }, { 2, 8 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mScene = MakeScene(QSizeF(1000, 700));
        PlaceBox(c.mLeft);
        PlaceBox(c.mRight);
        SceneDrag drag = KindDrag();
        ASSERT_TRUE(drag.Enter(c.mCursor));
        EXPECT_EQ(TargetKinds(), c.mKinds);
        EXPECT_EQ(Layer()->GetArea().isNull(), c.mKinds.isEmpty());
        drag.Leave();
    }
}

TEST_F(DropTargetLayerTest, DroppingOnTheLeftOfADisplaySharesItsPlaceInOneUndoStep)
{
    WorkbookItem* existing = PlaceBox(QRectF(100, 100, 400, 300));
    SceneDrag drag = KindDrag();
    ASSERT_TRUE(drag.Enter(QPointF(300, 250)));
    EXPECT_EQ(Layer()->GetHoveredDisplay(), existing);
    EXPECT_EQ(TargetKinds(), QList<int>({ 2, 4, 6, 8 }));
    const QPointF left = TargetOf(4)->mIcon.center();
    ASSERT_TRUE(drag.Move(left));
    ASSERT_TRUE(TargetOf(4)->mHighlighted);
    EXPECT_FALSE(mScene->IsGuidesActive());
    ASSERT_TRUE(drag.Drop(left));

    mClock->AdvanceMs(600);
    WorkbookItem* added = NewItem({ existing });
    ASSERT_TRUE(added);
    // The 400 wide place less a gap of 20 gives 190 for each: 100 to 290 for the new display and
    // 310 to 500 for the old one.
    EXPECT_EQ(added->geometry(), QRectF(100, 100, 190, 300));
    EXPECT_EQ(existing->geometry(), QRectF(310, 100, 190, 300));
    EXPECT_EQ(added->opacity(), 1.0);
    // Objects released with deleteLater stay children until their deferred delete is delivered, so
    // it is delivered here before looking for leftover animations.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(existing->findChildren<QAbstractAnimation*>().isEmpty());
    EXPECT_TRUE(added->findChildren<QAbstractAnimation*>().isEmpty());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mScene->GetItems(), QList<WorkbookItem*>({ existing }));
    EXPECT_EQ(existing->geometry(), QRectF(100, 100, 400, 300));
}

TEST_F(DropTargetLayerTest, TheHighlightedTargetTintsItsRegionAndItsIconShowsTheShare)
{
    PlaceBox(QRectF(100, 100, 400, 300));
    SceneDrag drag = KindDrag();
    ASSERT_TRUE(drag.Enter(QPointF(300, 250)));
    // Copied, so that the icon's place stays at hand whatever the move does to the layer's
    // targets.
    const Target left = *TargetOf(4);
    ASSERT_TRUE(drag.Move(left.mIcon.center()));
    QImage image(1000, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter has to be gone before the pixels are read, hence the block.
        QPainter painter(&image);
        Layer()->paint(&painter, nullptr, nullptr);
    }
    const auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2
            && qAbs(a.blue() - b.blue()) <= 2;
    };
    // The left half under a light tint, the right half untouched.
    EXPECT_TRUE(near(image.pixelColor(200, 350), QColor(238, 247, 255)));
    EXPECT_EQ(image.pixelColor(400, 350), QColor(Qt::white));
    // The icon's left half is the darker share, its right half the icon's own colour.
    const QRectF icon = left.mIcon;
    // A quarter of the width in from either edge is the middle of that half.
    EXPECT_EQ(image.pixelColor(QPointF(icon.left() + icon.width() / 4, icon.center().y()).toPoint()),
        QColor(170, 212, 255));
    EXPECT_EQ(image.pixelColor(QPointF(icon.right() - icon.width() / 4, icon.center().y()).toPoint()),
        QColor(185, 219, 233));
    drag.Leave();
}

TEST_F(DropTargetLayerTest, TheDropAnimationsRunOnTheClock)
{
    WorkbookItem* existing = PlaceBox(QRectF(100, 100, 400, 300));
    SceneDrag drag = KindDrag();
    ASSERT_TRUE(drag.Enter(QPointF(300, 250)));
    const QPointF right = TargetOf(6)->mIcon.center();
    ASSERT_TRUE(drag.Move(right));
    ASSERT_TRUE(drag.Drop(right));
    WorkbookItem* added = NewItem({ existing });
    ASSERT_TRUE(added);
    EXPECT_LT(added->opacity(), 0.2);
    // Midway through the resize the old display is between its 400 and its final 190. By 300 it
    // has its final place, while the new display's fade is still going and is checked as finished
    // at 600.
    mClock->AdvanceMs(150);
    EXPECT_GT(existing->geometry().width(), 190);
    EXPECT_LT(existing->geometry().width(), 400);
    mClock->AdvanceMs(150);
    EXPECT_EQ(existing->geometry(), QRectF(100, 100, 190, 300));
    EXPECT_LT(added->opacity(), 1.0);
    mClock->AdvanceMs(300);
    EXPECT_EQ(added->opacity(), 1.0);
    EXPECT_EQ(added->geometry(), QRectF(310, 100, 190, 300));
}

TEST_F(DropTargetLayerTest, ShiftRefusesAndAltSwapsTargetsBetweenNewAndMovedDisplays)
{
    WorkbookItem* moved = PlaceBox(QRectF(600, 100, 200, 200));
    {
        // Shift counts as held for the life of this object, so the block ends it before the next
        // cases.
        HeldModifiers shift(true);
        SceneDrag drag = KindDrag();
        EXPECT_FALSE(drag.Enter(QPointF(300, 300)));
        EXPECT_TRUE(Layer()->GetTargets().isEmpty());
    }
    // Alt inverts the rule for both sorts of drag: new displays get targets unless it is held,
    // moved ones only while it is held. The preview is there in all four cases.
    const struct
    {
        bool mMove;
        Qt::KeyboardModifiers mModifiers;
        bool mTargets;
    } cases[] = {
        { false, Qt::NoModifier, true },
        { false, Qt::AltModifier, false },
        { true, Qt::NoModifier, false },
        { true, Qt::AltModifier, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mMove << " " << c.mModifiers);
        SceneDrag drag = c.mMove
            ? SceneDrag(*mScene, std::unique_ptr<QMimeData>(moved->MakeItemDragMimeData(QPointF(610, 110))))
            : KindDrag();
        ASSERT_TRUE(drag.Enter(QPointF(300, 300), c.mModifiers));
        EXPECT_EQ(!Layer()->GetTargets().isEmpty(), c.mTargets);
        EXPECT_FALSE(Layer()->GetPreview().isNull());
        drag.Leave();
    }
}

TEST_F(DropTargetLayerTest, TargetsFadeWithTheDistanceFromTheCursor)
{
    SceneDrag drag = KindDrag();
    ASSERT_TRUE(drag.Enter(QPointF(500, 350)));
    const QPointF centre = TargetOf(5)->mIcon.center();
    // The opacity falls by 0.01 for each unit of distance and stops at 0.1: 50 gives 0.5, 90 gives
    // 0.1 and 150 still gives 0.1. Of these distances only 0 is under the 17 of the highlight
    // check.
    const struct
    {
        double mDistance;
        double mOpacity;
    } cases[] = { { 0, 1.0 }, { 50, 0.5 }, { 90, 0.1 }, { 150, 0.1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mDistance);
        ASSERT_TRUE(drag.Move(centre + QPointF(c.mDistance, 0)));
        EXPECT_NEAR(TargetOf(5)->mOpacity, c.mOpacity, 1e-6);
        EXPECT_EQ(TargetOf(5)->mHighlighted, c.mDistance < 17);
    }
    drag.Leave();
}

TEST_F(DropTargetLayerTest, AWholePageKindWithoutTargetRearrangesAPageWithDisplays)
{
    // On an empty page it lands on its preview.
    {
        SceneDrag drag = KindDrag(FullClass);
        ASSERT_TRUE(drag.Enter(QPointF(500, 350), Qt::AltModifier));
        const QRectF preview = Layer()->GetPreview();
        ASSERT_FALSE(preview.isNull());
        ASSERT_TRUE(drag.Drop(QPointF(500, 350), Qt::AltModifier));
        ASSERT_EQ(mScene->GetItemCount(), 1);
        EXPECT_EQ(mScene->GetItems().first()->geometry(), preview);
    }
    WorkbookItem* first = mScene->GetItems().first();
    ZUndoStack::Instance()->Clear();
    const QRectF before = first->geometry();
    SceneDrag drag = KindDrag(FullClass);
    ASSERT_TRUE(drag.Enter(QPointF(500, 350), Qt::AltModifier));
    ASSERT_TRUE(drag.Drop(QPointF(500, 350), Qt::AltModifier));
    EXPECT_EQ(mScene->GetItemCount(), 2);
    // The new display asks for the whole page, so the old one must give way: both end up with
    // places that don't overlap, in one undo step.
    EXPECT_NE(first->geometry(), before);
    EXPECT_FALSE(first->geometry().intersects(NewItem({ first })->geometry()));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
}

TEST_F(DropTargetLayerTest, AMovedDisplayLandsAtItsPreviewAndAForeignAddressIsRefused)
{
    WorkbookItem* item = PlaceBox(QRectF(100, 100, 200, 150));
    PlaceBox(QRectF(600, 400, 200, 150));
    // The payload names an item of this process that is not on this page.
    auto other = MakeScene(QSizeF(1000, 700));
    WorkbookItem* stranger = other->AddDisplay(VNTestBox::ClassName);
    ZUndoStack::Instance()->Clear();
    SceneDrag foreign(*mScene, std::unique_ptr<QMimeData>(stranger->MakeItemDragMimeData(QPointF(20, 20))));
    EXPECT_FALSE(foreign.Enter(QPointF(400, 300)));
    // Both known formats are present, but with bytes that form no valid payload; the drag must be
    // refused at enter.
    auto garbage = std::make_unique<QMimeData>();
    garbage->setData(DisplayMimeFormats::WorkbookItemDragFormat, QByteArray("\x01\x02", 2));
    garbage->setData(DisplayMimeFormats::DisplayPluginSpecFormat, QByteArray(1000, '\xff'));
    SceneDrag broken(*mScene, std::move(garbage));
    EXPECT_FALSE(broken.Enter(QPointF(400, 300)));

    // The item is held 10 right of and 20 below its corner, (110, 120) less (100, 100), so with
    // the cursor at (400, 300) the corner goes to (390, 280).
    SceneDrag drag(*mScene, std::unique_ptr<QMimeData>(item->MakeItemDragMimeData(QPointF(110, 120))));
    ASSERT_TRUE(drag.Enter(QPointF(400, 300)));
    EXPECT_EQ(Layer()->GetMovedItem(), item);
    EXPECT_EQ(Layer()->GetPreview(), QRectF(390, 280, 200, 150));
    ASSERT_TRUE(drag.Drop(QPointF(400, 300)));
    EXPECT_EQ(item->geometry(), QRectF(390, 280, 200, 150));
    mClock->AdvanceMs(600);
    EXPECT_EQ(item->opacity(), 1.0);
    EXPECT_EQ(mScene->GetItemCount(), 2);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(item->geometry(), QRectF(100, 100, 200, 150));
}

TEST_F(DropTargetLayerTest, NewDisplaysKeepTheGapFromTheDisplaysTheyTouch)
{
    PlaceBox(QRectF(15, 15, 300, 670));
    SceneDrag drag = KindDrag();
    ASSERT_TRUE(drag.Enter(QPointF(600, 350)));
    // The free area starts at the display's right edge, 15 + 300 = 315, and runs to the margin at
    // 985.
    EXPECT_EQ(Layer()->GetArea(), QRectF(315, 15, 670, 670));
    const QPointF left = TargetOf(4)->mIcon.center();
    ASSERT_TRUE(drag.Move(left));
    QRectF n;
    QRectF e;
    Layer()->ComputeDropRects(*TargetOf(4), n, e);
    // The left half of the area spans 315 to 650. The gap of 20 is taken on the side that touches
    // a display, giving 335 to 650; no existing display gives up room, so the second rectangle
    // stays null.
    EXPECT_EQ(n, QRectF(335, 15, 315, 670));
    EXPECT_TRUE(e.isNull());
    ASSERT_TRUE(drag.Drop(left));
    EXPECT_EQ(mScene->GetItemCount(), 2);
}

TEST_F(DropTargetLayerTest, PageLayoutsAndPictureFilesDropAsDisplays)
{
    // Entry bounds are fractions of the page: a left and a right half. The list keeps copies, so
    // one entry variable serves for both.
    DisplayPageTemplate layout;
    layout.mName = QStringLiteral("Two");
    DisplayPageTemplateEntry entry;
    DisplayPluginDatabase::Instance()->FindDisplay(VNTestBox::ClassName, entry.mInfo);
    entry.mBounds = QRectF(0, 0, 0.5, 1);
    layout.mEntries << entry;
    entry.mBounds = QRectF(0.5, 0, 0.5, 1);
    layout.mEntries << entry;
    auto mime = std::make_unique<QMimeData>();
    layout.ToMimeData(*mime);
    SceneDrag drag(*mScene, std::move(mime));
    ASSERT_TRUE(drag.Enter(QPointF(500, 350), Qt::AltModifier));
    EXPECT_TRUE(Layer()->GetPreview().isNull());
    ASSERT_TRUE(drag.Drop(QPointF(500, 350), Qt::AltModifier));
    EXPECT_EQ(mScene->GetItemCount(), 2);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);

    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("leaf.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(picture));
    auto file = std::make_unique<QMimeData>();
    file->setUrls({ QUrl::fromLocalFile(picture) });
    SceneDrag dropFile(*mScene, std::move(file));
    // The layout has left two displays on the page, so this list is needed to pick out the
    // picture's.
    const QList<WorkbookItem*> before = mScene->GetItems();
    ASSERT_TRUE(dropFile.Enter(QPointF(500, 350), Qt::AltModifier));
    ASSERT_TRUE(dropFile.Drop(QPointF(500, 350), Qt::AltModifier));
    WorkbookItem* added = NewItem(before);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetContentClassName(), DisplayClassNames::ImageElementClass);

    // Text that is no picture is refused at enter.
    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("hello"));
    SceneDrag plain(*mScene, std::move(text));
    EXPECT_FALSE(plain.Enter(QPointF(500, 350)));
}

} // namespace
