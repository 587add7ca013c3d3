/*
 * Tests a data area in a real graphics scene between two real axes, with fake owners that record
 * the calls they get. Mouse and key events are sent straight to the data area, and painting goes
 * into an image whose pixels are then read. Grid lines are cached: axis notifications and explicit
 * refreshes rebuild them, and painting just draws them. Drags change the axis ranges and leave one
 * entry on the shared undo stack, so each test starts with a fresh stack.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "tests/support/plot/FakeDataAreaOwner.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const QRgb White = qRgb(255, 255, 255);

// A 400 x 300 data area in a scene between a horizontal and a vertical axis laid out so that their
// pixels are the data area's own, both 0 to 10, over a fresh undo stack.
class DataAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The undo stack is a single shared instance. Destroying what is left of it first keeps
        // the undo index from depending on earlier tests.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mHorizontal = MakeAxis(true);
        mVertical = MakeAxis(false);
        mDataArea = new ZDataArea(&mOwner, nullptr);
        // The scene takes ownership of the items added to it, which is why the axes and the data
        // area are held as plain pointers.
        mScene->addItem(mDataArea);
        mDataArea->setGeometry(QRectF(0, 0, 400, 300));
        mOwner.mHorizontal = mHorizontal;
        mOwner.mVertical = mVertical;
        // The horizontal grid lines follow this reference axis; a test that sets it to null
        // expects none of them.
        mOwner.mReference = mVertical;
        mDataArea->SetHorizontalAxis(mHorizontal);
        mDataArea->SetVerticalAxis(mVertical);
        mDataArea->RefreshGridlines();
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so without this reset the fake owners would go
        // before the scene and its items, which were given pointers to them.
        mScene.reset();
        ZUndoStack::DestroyInstance();
    }

    ZLinearAxis* MakeAxis(bool horizontal)
    {
        auto* axis = new ZLinearAxis(nullptr, nullptr, &mAxisOwner, horizontal, true);
        mScene->addItem(axis);
        // The horizontal axis shares the data area's x span of 0 to 400 and the vertical one its y
        // span of 0 to 300. Their other coordinates lie outside the area.
        axis->setGeometry(horizontal ? QRectF(0, 320, 400, 30) : QRectF(420, 0, 60, 300));
        // From here the axis tells its customers about range changes; the data area relies on that
        // to rebuild its grid.
        axis->SetNotificationsSuspended(false);
        if (axis->GetMinimum() != 0 || axis->GetMaximum() != 10)
            EXPECT_TRUE(axis->SetRange(0, 10));
        return axis;
    }

    QImage Paint()
    {
        // The image has the size of the data area and a white ground, so image pixels are data
        // area positions and a pixel nothing was drawn on stays white.
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(White);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        mDataArea->paint(&painter, &option, nullptr);
        return image;
    }

    // As in Qt, button is the one that caused the event and buttons are those held down. A move
    // thus has NoButton with the left button held, and a release has the left button with none
    // held.
    void Mouse(QEvent::Type type, const QPointF& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setPos(pos);
        event.setButton(button);
        event.setButtons(buttons);
        // Sent to the item itself, so the scene does no hit test. The position is in the data
        // area's own coordinates.
        mScene->sendEvent(mDataArea, &event);
    }

    bool Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        mScene->sendEvent(mDataArea, &event);
        // A new key event starts out accepted, so false means that the handler ignored the key.
        return event.isAccepted();
    }

    int UndoIndex() const { return ZUndoStack::Instance()->ActiveIndex(); }

    // A pixel along the axis half-way between the k-th major and the next grid line after it.
    static int FreePixel(ZLinearAxis* axis, int k)
    {
        int minorCount = 0;
        int majorCount = 0;
        double first = 0;
        double size = 0;
        double tolerance = 0;
        int decimals = 0;
        axis->GetGridInfo(minorCount, majorCount, first, size, tolerance, decimals);
        // With at least two minor steps the gap is one of them, otherwise a whole major step. For
        // majors 2 apart and 4 minor steps the gap is 0.5, and the pixel is that of the value 0.25
        // past the major.
        const double gap = minorCount >= 2 ? size / minorCount : size;
        return int(std::lround(axis->ValueToPixel(first + k * size + gap / 2)));
    }
    static int MajorPixel(ZLinearAxis* axis, int k)
    {
        int minorCount = 0;
        int majorCount = 0;
        double first = 0;
        double size = 0;
        double tolerance = 0;
        int decimals = 0;
        axis->GetGridInfo(minorCount, majorCount, first, size, tolerance, decimals);
        // Rounded to a whole pixel, which is what the cached lines are compared with.
        return int(std::lround(axis->ValueToPixel(first + k * size)));
    }

    std::unique_ptr<QGraphicsScene> mScene = std::make_unique<QGraphicsScene>();
    FakeLinearAxisOwner mAxisOwner;
    FakeDataAreaOwner mOwner;
    ZLinearAxis* mHorizontal = nullptr;
    ZLinearAxis* mVertical = nullptr;
    ZDataArea* mDataArea = nullptr;
};

bool IsVertical(const QLineF& line)
{
    return line.x1() == line.x2();
}

} // namespace

TEST_F(DataAreaTest, GridFollowsTheAxesAndPaintingNeverRecomputesIt)
{
    // A copy rather than a reference, so that the old lines are still there to compare with once
    // the cache has been rebuilt.
    const QVector<QLineF> majors = mDataArea->MajorGridLines();
    ASSERT_FALSE(majors.isEmpty());
    bool sawVertical = false;
    bool sawHorizontal = false;
    for (const QLineF& line : majors) {
        if (IsVertical(line)) {
            sawVertical = true;
            EXPECT_EQ(line.y1(), 0);
            EXPECT_EQ(line.y2(), 300);
        } else {
            sawHorizontal = true;
            EXPECT_EQ(line.x1(), 0);
            EXPECT_EQ(line.x2(), 400);
        }
    }
    // Without these two checks the loop would also pass on a grid with lines in one direction
    // only.
    EXPECT_TRUE(sawVertical);
    EXPECT_TRUE(sawHorizontal);
    EXPECT_TRUE(majors.contains(QLineF(MajorPixel(mHorizontal, 1), 0, MajorPixel(mHorizontal, 1), 300)));

    // A change the axis keeps to itself leaves the cache as it was, however often it is painted.
    mHorizontal->SetNotificationsSuspended(true);
    mHorizontal->SetRange(0, 20);
    // Ending the suspension does not make up for the missed change: the old lines are expected
    // until the axis is told to notify by hand.
    mHorizontal->SetNotificationsSuspended(false);
    for (int i = 0; i < 100; ++i)
        Paint();
    EXPECT_EQ(mDataArea->MajorGridLines(), majors);

    mHorizontal->NotifyCustomers(ZLinearAxis::RangeChanged, true);
    EXPECT_NE(mDataArea->MajorGridLines(), majors);
    EXPECT_TRUE(mDataArea->MajorGridLines().contains(
        QLineF(MajorPixel(mHorizontal, 1), 0, MajorPixel(mHorizontal, 1), 300)));
}

TEST_F(DataAreaTest, PaintsGridOpaqueByDefaultAndWithItsOwnAlphaOtherwise)
{
    // The pixel at column and freeRow lies on a vertical major line and clear of the horizontal
    // lines, so its colour comes from one line alone.
    const int column = MajorPixel(mHorizontal, 2);
    const int freeColumn = FreePixel(mHorizontal, 2);
    const int freeRow = FreePixel(mVertical, 2);
    QImage image = Paint();
    // The stored alpha is 166; UseOpacity with Opacity 255 draws the line opaque.
    EXPECT_EQ(image.pixel(column, freeRow), qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(freeColumn, freeRow), White);
    EXPECT_EQ(image.pixel(freeColumn, MajorPixel(mVertical, 2)), qRgb(192, 192, 192));

    // Its own alpha when opacity is off; Opacity in its place when on.
    mDataArea->SetUseOpacity(false);
    image = Paint();
    // Grey 192 at alpha 166 over white comes to about 214 (255 - 63 * 166 / 255), between the
    // opaque 192 and the bare 255.
    const QColor ownAlpha = image.pixelColor(column, freeRow);
    EXPECT_GT(ownAlpha.red(), 192);
    EXPECT_LT(ownAlpha.red(), 255);
    mDataArea->SetUseOpacity(true);
    mDataArea->SetOpacity(60);
    image = Paint();
    // At opacity 60 the same sum gives about 240, lighter than with the colour's own alpha.
    EXPECT_GT(image.pixelColor(column, freeRow).red(), ownAlpha.red());
    EXPECT_LT(image.pixelColor(column, freeRow).red(), 255);
    // Back to opaque, so that the minor colour below can be compared exactly.
    mDataArea->SetOpacity(255);

    // Majors off and minors on: the major places carry the minor colour.
    mDataArea->SetShowMajorDivisions(false);
    image = Paint();
    EXPECT_EQ(image.pixel(column, freeRow), qRgb(240, 240, 240));
}

TEST_F(DataAreaTest, OriginLinesFollowTheirAxesAndSwitch)
{
    // Ranges from -5 to 5 put both zeros in the middle of the area, well away from its edges.
    mHorizontal->SetRange(-5, 5);
    mVertical->SetRange(-5, 5);
    const int x0 = int(std::lround(mHorizontal->ValueToPixel(0)));
    const int y0 = int(std::lround(mVertical->ValueToPixel(0)));
    const int freeColumn = FreePixel(mHorizontal, 1);
    const int freeRow = FreePixel(mVertical, 1);
    QImage image = Paint();
    EXPECT_EQ(image.pixel(x0, freeRow), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(freeColumn, y0), qRgb(0, 0, 0));

    QDomDocument document;
    // ZDAASUseOpacity has to be given, because a load without it turns the switch off. The origin
    // line that stays would then be drawn with its alpha of 166 and would not be pure black.
    ASSERT_TRUE(
        document.setContent(QByteArray("<ZPlotArea><ZDataAreaAppearanceSettings ZDAASUseOpacity=\"1\" "
                                       "ZDAASShowHorizontalOriginLine=\"0\"/></ZPlotArea>")));
    mDataArea->Load(document.documentElement());
    image = Paint();
    // The switch belongs to the horizontal axis, whose zero is the upright line at x0. The line at
    // the vertical axis's zero stays.
    EXPECT_EQ(image.pixel(x0, freeRow), White);
    EXPECT_EQ(image.pixel(freeColumn, y0), qRgb(0, 0, 0));
}

TEST_F(DataAreaTest, DependentAxesAllOnTheRightLeaveNoHorizontalLinesButStillPan)
{
    // Zero is brought inside the area, so an origin line would show at y0 if one were drawn.
    mVertical->SetRange(-5, 5);
    mOwner.mReference = nullptr;
    mDataArea->RefreshGridlines();
    for (const QVector<QLineF>* cache : { &mDataArea->MajorGridLines(), &mDataArea->MinorGridLines() }) {
        for (const QLineF& line : *cache)
            EXPECT_TRUE(IsVertical(line)) << line.y1();
    }
    const int y0 = int(std::lround(mVertical->ValueToPixel(0)));
    EXPECT_EQ(Paint().pixel(FreePixel(mHorizontal, 1), y0), White);

    const double minimum = mVertical->GetMinimum();
    Mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseMove, QPointF(100, 130), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseRelease, QPointF(100, 130), Qt::LeftButton, Qt::NoButton);
    // Pixels grow downwards, so a drag down raises the minimum. If 300 pixels cover 10 units, the
    // 30 pixels are 1 unit and the minimum goes from -5 to -4.
    EXPECT_NEAR(mVertical->GetMinimum() - minimum, 30 / mVertical->GetPixelsPerUnit(), 1e-9);
}

TEST_F(DataAreaTest, DragPansAsOneUndoStepAndAClickCancels)
{
    const double pixelsPerUnit = mHorizontal->GetPixelsPerUnit();
    const int before = UndoIndex();
    Mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseMove, QPointF(120, 100), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseMove, QPointF(150, 100), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseRelease, QPointF(150, 100), Qt::LeftButton, Qt::NoButton);
    // The two moves add up to 50 pixels. At 40 pixels per unit, 400 pixels for 10 units, that is
    // 1.25, so the range becomes -1.25 to 8.75.
    EXPECT_NEAR(mHorizontal->GetMinimum(), -50 / pixelsPerUnit, 1e-9);
    EXPECT_NEAR(mHorizontal->GetMaximum(), 10 - 50 / pixelsPerUnit, 1e-9);
    EXPECT_DOUBLE_EQ(mVertical->GetMinimum(), 0);
    EXPECT_EQ(mOwner.mCalls, QStringList({ "Begin", "End" }));
    EXPECT_EQ(UndoIndex(), before + 1);
    // The grid moved with the axis.
    EXPECT_TRUE(mDataArea->MajorGridLines().contains(
        QLineF(mHorizontal->ValueToPixel(2), 0, mHorizontal->ValueToPixel(2), 300)));

    // A single undo takes back both moves, because the whole drag went onto the stack as one step.
    ZUndoStack::Instance()->Undo();
    EXPECT_DOUBLE_EQ(mHorizontal->GetMinimum(), 0);
    EXPECT_DOUBLE_EQ(mHorizontal->GetMaximum(), 10);

    mOwner.mCalls.clear();
    const int afterUndo = UndoIndex();
    Mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseRelease, QPointF(100, 100), Qt::LeftButton, Qt::NoButton);
    // The press has already announced a beginning, so a release without movement has to report the
    // cancellation, and nothing is pushed.
    EXPECT_EQ(mOwner.mCalls, QStringList({ "Begin", "Cancelled" }));
    EXPECT_EQ(UndoIndex(), afterUndo);
    EXPECT_DOUBLE_EQ(mHorizontal->GetMinimum(), 0);
}

TEST_F(DataAreaTest, PanningStandsAsideForGesturesOfTheDisplay)
{
    // A display that is already in a gesture keeps the press from starting anything, not even a
    // "Begin".
    mOwner.mInteractionState = 1;
    Mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(mOwner.mCalls.isEmpty());

    mOwner.mInteractionState = 0;
    // This mode lets the press begin but refuses the moves.
    mOwner.mAxisInteractionMode = 2;
    Mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseMove, QPointF(150, 100), Qt::NoButton, Qt::LeftButton);
    // Cleared again so that the next move is refused by the touch mode alone. Since neither move
    // changed the axis, the release counts as cancelled.
    mOwner.mAxisInteractionMode = 0;
    mDataArea->SetTouchMode(1);
    Mouse(QEvent::GraphicsSceneMouseMove, QPointF(150, 100), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseRelease, QPointF(150, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(mHorizontal->GetMinimum(), 0);
    EXPECT_EQ(mOwner.mCalls, QStringList({ "Begin", "Cancelled" }));
}

TEST_F(DataAreaTest, LockedAxisCarriesTheRefusedStepIntoTheNextMove)
{
    mHorizontal->SetTranslationLocked(true);
    Mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseMove, QPointF(130, 100), Qt::NoButton, Qt::LeftButton);
    // The refused step leaves the last position at 100. The next move to 140 therefore counts 40
    // pixels rather than 10, and the axis catches up with the pointer.
    EXPECT_EQ(mDataArea->LastPointerPosition(), QPointF(100, 100));
    mHorizontal->SetTranslationLocked(false);
    Mouse(QEvent::GraphicsSceneMouseMove, QPointF(140, 100), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(mHorizontal->GetMinimum(), -40 / mHorizontal->GetPixelsPerUnit(), 1e-9);
    EXPECT_EQ(mDataArea->LastPointerPosition(), QPointF(140, 100));
    Mouse(QEvent::GraphicsSceneMouseRelease, QPointF(140, 100), Qt::LeftButton, Qt::NoButton);
}

TEST_F(DataAreaTest, KeysChangeTheAppearanceOrCentreTheAxes)
{
    EXPECT_TRUE(Key(Qt::Key_O));
    EXPECT_FALSE(mDataArea->UseOpacity());
    EXPECT_FALSE(Key(Qt::Key_X));

    EXPECT_TRUE(Key(Qt::Key_M));
    EXPECT_FALSE(mDataArea->ShowMinorDivisions());
    // Switching the divisions off empties their cached lines at once, with no refresh or painting
    // in between.
    EXPECT_TRUE(mDataArea->MinorGridLines().isEmpty());
    EXPECT_TRUE(Key(Qt::Key_G));
    EXPECT_FALSE(mDataArea->ShowMajorDivisions());
    EXPECT_TRUE(mDataArea->MajorGridLines().isEmpty());

    EXPECT_TRUE(Key(Qt::Key_W));
    EXPECT_EQ(mDataArea->MajorGridColor(), QColor(0, 255, 255));
    EXPECT_EQ(mDataArea->MinorGridColor(), QColor(192, 192, 192));
    EXPECT_EQ(mDataArea->OriginColor(), QColor(128, 0, 128));
    EXPECT_EQ(mDataArea->BorderColor(), QColor(0, 128, 128));

    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        bool horizontalCentred;
        bool verticalCentred;
    };
    // Shift limits the centring to the horizontal axis and Control to the vertical one. With both
    // held neither axis moves, though the key is still accepted. Centring 0 to 10 puts zero in the
    // middle, giving -5 to 5.
    const Case cases[] = { { Qt::NoModifier, true, true }, { Qt::ShiftModifier, true, false },
        { Qt::ControlModifier, false, true }, { Qt::ShiftModifier | Qt::ControlModifier, false, false } };
    const int before = UndoIndex();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.modifiers));
        // Set anew for each row, since the row before may have centred the axes.
        mHorizontal->SetRange(0, 10);
        mVertical->SetRange(0, 10);
        EXPECT_TRUE(Key(Qt::Key_Z, c.modifiers));
        EXPECT_DOUBLE_EQ(mHorizontal->GetMinimum(), c.horizontalCentred ? -5 : 0);
        EXPECT_DOUBLE_EQ(mVertical->GetMinimum(), c.verticalCentred ? -5 : 0);
    }
    // Centring by key leaves no entry on the undo stack, unlike a drag.
    EXPECT_EQ(UndoIndex(), before);
}

TEST_F(DataAreaTest, FocusFrameShowsOnlyWhenActiveOrFocused)
{
    struct Case
    {
        const char* name;
        bool enabled;
        bool active;
        int interactionMode;
        QRgb corner;
    };
    const QRgb cyan = qRgb(0, 255, 255);
    const Case cases[] = {
        { "disabled", false, true, 0, White },
        { "active", true, true, 0, cyan },
        { "inactive without focus", true, false, 0, White },
        { "during a gesture", true, true, 1, White },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mOwner.mFocusFrameEnabled = c.enabled;
        mOwner.mActive = c.active;
        mOwner.mAxisInteractionMode = c.interactionMode;
        // Column 2 lies at the left edge, where the frame is drawn, and the free row keeps
        // horizontal grid lines out of the pixel.
        EXPECT_EQ(Paint().pixel(2, FreePixel(mVertical, 1)), c.corner);
    }

    // With the keyboard focus an inactive area shows its border colour.
    QEvent activate(QEvent::WindowActivate);
    // No view shows this scene, so nothing else activates it, and setFocus on an item of an
    // inactive scene does not give it the focus yet.
    QCoreApplication::sendEvent(mScene.get(), &activate);
    mOwner.mFocusFrameEnabled = true;
    mOwner.mActive = false;
    // The last row of the table left a gesture mode of 1, which would hide the frame.
    mOwner.mAxisInteractionMode = 0;
    mDataArea->setFocus();
    ASSERT_TRUE(mDataArea->hasFocus());
    EXPECT_EQ(mOwner.mCalls, QStringList({ "FocusIn" }));
    mDataArea->SetBorderColor(QColor(10, 20, 30));
    EXPECT_EQ(Paint().pixel(2, FreePixel(mVertical, 1)), qRgb(10, 20, 30));
    mDataArea->clearFocus();
    EXPECT_EQ(mOwner.mCalls, QStringList({ "FocusIn", "FocusOut" }));
}

TEST_F(DataAreaTest, AxesAndDataAreaMayGoInEitherOrder)
{
    // A graphics item leaves its scene when it is deleted, so the scene does not delete the axis a
    // second time in TearDown.
    delete mHorizontal;
    EXPECT_EQ(mDataArea->HorizontalAxis(), nullptr);
    // The fake owner holds a plain pointer that nobody clears for it; it must not hand out the
    // deleted axis during the refresh.
    mOwner.mHorizontal = nullptr;
    mDataArea->RefreshGridlines();
    for (const QLineF& line : mDataArea->MajorGridLines())
        EXPECT_FALSE(IsVertical(line));
    Paint();

    // An axis that outlives the data area no longer reaches it.
    delete mDataArea;
    mDataArea = nullptr;
    // The range change notifies the axis's customers, so a link left to the deleted data area
    // would be followed here.
    EXPECT_TRUE(mVertical->SetRange(-1, 1));
}
