/*
 * Drives axes through direct calls, sent input events, painting and XML, and reads back their
 * ranges, flags, undo steps and the notices their customers received. MakeAxis puts an axis into
 * the fixture's scene with a recording customer attached and an empty log, so a test sees just
 * what it causes itself. The first tests run without a data repository, where an axis has no
 * bundle unless its owner lends one; LinearAxisBundleTest adds a live repository, from which an
 * axis obtains its own. Scene, undo stack and repository have to be torn down in that order,
 * because the axes depend on the other two.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IInterdependentSizeObjectContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "tests/support/bundles/InertTestBundle.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/RecordingAxisCustomer.h"
#include "tests/support/plot/TextCapturePaintDevice.h"
#include "tests/support/xml/DomComparison.h"

#include <QDateTime>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// An axis whose end hooks count their calls.
class EditCountingAxis : public ZLinearAxis
{
public:
    using ZLinearAxis::ZLinearAxis;
    // Counts the call and then lets the base class do the edit, so the axis behaves as it would
    // without the counter.
    double EditMinimum() override
    {
        ++mMinimumEdits;
        return ZLinearAxis::EditMinimum();
    }
    double EditMaximum() override
    {
        ++mMaximumEdits;
        return ZLinearAxis::EditMaximum();
    }
    int mMinimumEdits = 0;
    int mMaximumEdits = 0;
};

// A horizontal axis 700 x 30 or a vertical one 60 x 400 in a scene, with its customers told, over a
// fresh undo stack.
class LinearAxisTest : public ::testing::Test
{
protected:
    // The undo stack is a singleton, so it is replaced here to keep steps of an earlier test from
    // being merged with or undone by this one.
    void SetUp() override
    {
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The axes are deleted with the scene while the undo stack, mOwner and mCustomer still
        // exist. Left to the destructors, the two members would go first, as they are declared
        // after mScene.
        mScene.reset();
        ZUndoStack::DestroyInstance();
    }

    // Geometry comes before the range, so that divisions are worked out for the final length. A
    // new axis starts with its notices suspended, hence the explicit release. The log is cleared
    // last, which hides the notices of this setup from the test. The scene owns the returned axis.
    EditCountingAxis* MakeAxis(bool horizontal, double minimum, double maximum)
    {
        auto* axis = new EditCountingAxis(nullptr, nullptr, &mOwner, horizontal, true);
        mScene->addItem(axis);
        axis->setGeometry(horizontal ? QRectF(0, 0, 700, 30) : QRectF(0, 0, 60, 400));
        axis->SetNotificationsSuspended(false);
        axis->AddCustomer(&mCustomer);
        if (axis->GetMinimum() != minimum || axis->GetMaximum() != maximum)
            EXPECT_TRUE(axis->SetRange(minimum, maximum));
        mCustomer.mKinds.clear();
        return axis;
    }

    // Delivers the event straight to the axis, without focus or hit testing, so a test needs
    // neither a view nor a visible window.
    void Send(ZLinearAxis* axis, QEvent* event) { mScene->sendEvent(axis, event); }

    // The position is in the axis's own coordinates: the given pixel along it, and the middle
    // across it, 15 of 30 or 30 of 60. A delta of 120 is one wheel notch.
    void Wheel(ZLinearAxis* axis, double along, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setPos(axis->IsHorizontal() ? QPointF(along, 15) : QPointF(30, along));
        event.setDelta(delta);
        event.setModifiers(modifiers);
        event.setOrientation(Qt::Vertical);
        Send(axis, &event);
    }

    void Key(ZLinearAxis* axis, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        Send(axis, &event);
    }

    // The changed button is the left one throughout, while buttons says what is still held after
    // the event; a release therefore passes Qt::NoButton.
    void Mouse(ZLinearAxis* axis, QEvent::Type type, const QPointF& pos, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setPos(pos);
        event.setButton(Qt::LeftButton);
        event.setButtons(buttons);
        Send(axis, &event);
    }

    // Tests compare this index with a value taken beforehand: one more means a new step, the same
    // means that nothing was recorded or that the change was merged.
    int UndoIndex() const { return ZUndoStack::Instance()->ActiveIndex(); }

    std::unique_ptr<QGraphicsScene> mScene = std::make_unique<QGraphicsScene>();
    FakeLinearAxisOwner mOwner;
    // Logs notices by kind number. In the tests below 0 goes with a changed range, 2 with a
    // translation, 3 with a step through the minor counts, 12 with hovering, and 8, 9 and 10 with
    // measurement and unit.
    RecordingAxisCustomer mCustomer;
};

// The layout around axes, counting what it is told.
class CountingSizeContainer : public IInterdependentSizeObjectContainer
{
public:
    // This call alone carries a difference, so mLastDifference is untouched by the vertical call.
    bool HorizontalAxisThicknessChanged(ZLinearAxis*, int difference) override
    {
        ++mHorizontal;
        mLastDifference = difference;
        return true;
    }
    bool VerticalAxisThicknessChanged(ZLinearAxis*) override
    {
        ++mVertical;
        return true;
    }
    int mHorizontal = 0;
    int mVertical = 0;
    int mLastDifference = 0;
};

} // namespace

// An axis 2 pixels thick cannot hold its ticks and labels, so a range change must raise the
// thickness it requires and report that to the container through the call for its orientation.
TEST_F(LinearAxisTest, ThicknessChangesReachTheSizeContainer)
{
    CountingSizeContainer container;
    for (bool horizontal : { true, false }) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        auto* axis = new ZLinearAxis(nullptr, &container, &mOwner, horizontal, true);
        mScene->addItem(axis);
        // Far too thin for ticks and labels.
        axis->setGeometry(horizontal ? QRectF(0, 0, 700, 2) : QRectF(0, 0, 2, 400));
        axis->SetNotificationsSuspended(false);
        // Taken after the axis is set up, so that the reports caused by its construction and
        // geometry do not count.
        const int before = horizontal ? container.mHorizontal : container.mVertical;
        EXPECT_TRUE(axis->SetRange(0, 1000));
        EXPECT_GT(horizontal ? container.mHorizontal : container.mVertical, before);
        EXPECT_GE(axis->GetRequiredThickness(), 15);
    }
    // Home puts the thickness back to 25 and says by how much, on either orientation.
    auto* axis = new ZLinearAxis(nullptr, &container, &mOwner, false, true);
    mScene->addItem(axis);
    axis->setGeometry(0, 0, 60, 400);
    axis->SetNotificationsSuspended(false);
    axis->SetRange(0, 1000);
    // Read before the key press, because Home overwrites it. The reported difference is old minus
    // new: a required thickness of 40 would give 15.
    const int required = int(axis->GetRequiredThickness());
    const int before = container.mHorizontal;
    Key(axis, Qt::Key_Home);
    // The axis here is vertical, yet the report arrives through the horizontal call, the one that
    // can carry a difference.
    EXPECT_EQ(container.mHorizontal, before + 1);
    EXPECT_EQ(container.mLastDifference, required - 25);
    EXPECT_EQ(axis->GetRequiredThickness(), 25);
}

// The axes are constructed directly instead of through MakeAxis, because that would lift the
// suspension under test. They also have no owner, so the defaults -1 .. 10 and -10.5 .. 10.5 must
// come from the axis itself.
TEST_F(LinearAxisTest, NewAxesShowTheirRangesAndTellNobodyUntilTheSelectorExists)
{
    auto* horizontal = new ZLinearAxis(nullptr, nullptr, nullptr, true, true);
    mScene->addItem(horizontal);
    horizontal->AddCustomer(&mCustomer);
    EXPECT_EQ(horizontal->GetMinimum(), -1);
    EXPECT_EQ(horizontal->GetMaximum(), 10);
    horizontal->setGeometry(0, 0, 500, 30);
    EXPECT_TRUE(horizontal->SetRange(0, 5));
    // Even an explicit notice stays silent while notifications are suspended.
    horizontal->NotifyAxisAdded();
    EXPECT_TRUE(mCustomer.mKinds.isEmpty());

    auto* vertical = new ZLinearAxis(nullptr, nullptr, nullptr, false, true);
    mScene->addItem(vertical);
    EXPECT_EQ(vertical->GetMinimum(), -10.5);
    EXPECT_EQ(vertical->GetMaximum(), 10.5);
    EXPECT_FALSE(vertical->IsHorizontal());
    // Instance numbers grow in the order of construction.
    EXPECT_GT(vertical->GetInstanceNumber(), horizontal->GetInstanceNumber());
}

TEST_F(LinearAxisTest, RangeChangesTellCustomersByKindWithoutNesting)
{
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    // A range without extent and one with a NaN end are refused, and a refused range sends no
    // notice.
    EXPECT_FALSE(axis->SetRange(5, 5));
    EXPECT_FALSE(axis->SetRange(std::numeric_limits<double>::quiet_NaN(), 1));
    EXPECT_TRUE(mCustomer.mKinds.isEmpty());
    // Ends given in the wrong order are swapped, so 10 and 2 become 2 .. 10, and customers still
    // hear of it once.
    EXPECT_TRUE(axis->SetRange(10, 2));
    EXPECT_EQ(axis->GetMinimum(), 2);
    EXPECT_EQ(axis->GetMaximum(), 10);
    EXPECT_EQ(mCustomer.mKinds.count(0), 1);

    // A customer that changes the range while hearing of a change is not told again inside.
    mCustomer.mKinds.clear();
    int depth = 0;
    // The depth counter lets the customer change the range on the first notice only, so the test
    // ends even if notices did nest.
    mCustomer.mOnHear = [&](int kind, ZLinearAxis* a) {
        if (kind == 0 && ++depth == 1)
            a->SetRange(0, 20);
    };
    EXPECT_TRUE(axis->SetRange(0, 10));
    // The range changes twice, to 0 .. 10 and from inside the notice to 0 .. 20, but one notice is
    // logged. The inner change still takes effect.
    EXPECT_EQ(mCustomer.mKinds.count(0), 1);
    EXPECT_EQ(axis->GetMaximum(), 20);

    // A customer removed by another during a notification is skipped.
    RecordingAxisCustomer late;
    axis->AddCustomer(&late);
    // mCustomer was added first and so hears first; by then late is still in line. Skipping it
    // matters because a removed customer may no longer exist. The removal also keeps the axis from
    // holding a pointer to this local.
    mCustomer.mOnHear = [&](int, ZLinearAxis* a) { a->RemoveCustomer(&late); };
    EXPECT_TRUE(axis->TranslateByValue(1, true));
    EXPECT_TRUE(late.mKinds.isEmpty());
    EXPECT_TRUE(mCustomer.mKinds.contains(2));
}

// An axis can itself be a customer of another axis. With the last argument false, such axes are
// passed over while other customers are still told.
TEST_F(LinearAxisTest, VerticalAxisSparesOtherAxesWhenNotToAll)
{
    ZLinearAxis* vertical = MakeAxis(false, -10, 10);
    ZLinearAxis* other = MakeAxis(false, -5, 5);
    vertical->AddCustomer(other);
    // Zooming by 2 about 0 doubles each end's distance from 0, so -10 .. 10 becomes -20 .. 20.
    vertical->ZoomAboutValue(2, 0, false);
    EXPECT_DOUBLE_EQ(vertical->GetMaximum(), 20);
    // The other axis hears nothing and so stays as it was; the plain customer is told.
    EXPECT_EQ(other->GetMaximum(), 5);
    EXPECT_TRUE(mCustomer.mKinds.contains(0));
    vertical->RemoveCustomer(other);
}

TEST_F(LinearAxisTest, LiveScrollingNeedsAnOwnerThatScrolls)
{
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    // ScrollMode returns a reference, so the mode is set by assigning to the call.
    axis->ScrollMode() = 5;
    mOwner.mScrolls = false;
    EXPECT_FALSE(axis->ScrollToIncludeRange(0, 12));
    mOwner.mScrolls = true;
    // The span of 10 is kept and the upper end moves to the new value 12, which puts the lower end
    // at 2. The same request is refused while the owner does not scroll.
    EXPECT_TRUE(axis->ScrollToIncludeRange(0, 12));
    EXPECT_DOUBLE_EQ(axis->GetMinimum(), 2);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), 12);
    EXPECT_TRUE(mCustomer.mKinds.contains(0));
}

// The class tells where the commanded range lies relative to the shown one. 0 means it is wholly
// shown; 1 and 5 mean it lies entirely above or below; 2 and 4 mean it sticks out at the upper or
// lower end; 3 means it sticks out at both. Shown 2 .. 8 against commanded 0 .. 10 gives 3.
TEST_F(LinearAxisTest, CommandedRangeIsClassifiedAgainstTheShownOne)
{
    struct Case
    {
        double mMinimum;
        double mMaximum;
        int mClass;
    };
    // The commanded range is 0 .. 10 throughout.
    const Case cases[] = {
        { -20, -5, 1 },
        { 15, 30, 5 },
        { -1, 11, 0 },
        { 0, 10, 0 },
        { 2, 8, 3 },
        { -5, 5, 2 },
        { 5, 15, 4 },
    };
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mMinimum << " .. " << c.mMaximum);
        axis->SetRange(c.mMinimum, c.mMaximum);
        // The ends are passed in reverse on purpose: the axis orders them, as the 0 and 10 applied
        // at the end confirm.
        ASSERT_TRUE(axis->SetLastCommandedRange(10, 0));
        EXPECT_EQ(axis->ClassifyCommandedRange(), c.mClass);
    }
    // A range without extent is refused and leaves the earlier command in place, which the next
    // call then applies.
    EXPECT_FALSE(axis->SetLastCommandedRange(3, 3));
    axis->ApplyLastCommandedRange();
    EXPECT_EQ(axis->GetMinimum(), 0);
    EXPECT_EQ(axis->GetMaximum(), 10);
}

TEST_F(LinearAxisTest, CustomersValueRangesAreJoined)
{
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    double minimum = 7;
    double maximum = 8;
    // When no customer reports a range, the result is false and the caller's values stay as they
    // were, so 7 is still there afterwards.
    EXPECT_FALSE(axis->GetCustomersValueRange(minimum, maximum));
    EXPECT_EQ(minimum, 7);

    struct Ranged : RecordingAxisCustomer
    {
        Ranged(double lo, double hi)
            : mLo(lo)
            , mHi(hi)
        {
        }
        // Reports fixed ends and returns true, which is what makes the axis take this customer
        // into account.
        bool GetValueRange(ZLinearAxis*, double& lo, double& hi) override
        {
            lo = mLo;
            hi = mHi;
            return true;
        }
        double mLo;
        double mHi;
    };
    Ranged low(-3, 2);
    Ranged high(1, 12);
    axis->AddCustomer(&low);
    axis->AddCustomer(&high);
    // Adding the same customer again must not disturb the result. The join takes the smallest
    // lower end, -3 from low, and the largest upper end, 12 from high.
    axis->AddCustomer(&low);
    EXPECT_TRUE(axis->GetCustomersValueRange(minimum, maximum));
    EXPECT_EQ(minimum, -3);
    EXPECT_EQ(maximum, 12);
    // The ranged customers are locals that end with this test, while the axis lives until
    // TearDown, so it must let go of them here.
    axis->ClearCustomers();
}

// Collapsing hides the divisions and labels and sets the thickness to 20, which is the height of a
// horizontal axis and the width of a vertical one. The length along the axis is kept.
TEST_F(LinearAxisTest, CollapsedAxisDropsItsTicksAndThickness)
{
    for (bool horizontal : { true, false }) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        ZLinearAxis* axis = MakeAxis(horizontal, 0, 10);
        axis->SetCollapsed(true);
        EXPECT_FALSE(axis->GetShowMajorDivisions());
        EXPECT_FALSE(axis->GetShowMinorDivisions());
        EXPECT_FALSE(axis->GetShowScaleValues());
        EXPECT_EQ(axis->GetMinimumMajorDivisionCount(), 2);
        EXPECT_EQ(axis->GetMaximumMajorDivisionCount(), 4);
        EXPECT_EQ(horizontal ? axis->size().height() : axis->size().width(), 20);
        EXPECT_EQ(horizontal ? axis->size().width() : axis->size().height(), horizontal ? 700 : 400);
        EXPECT_EQ(axis->GetDataSelector(), nullptr);
    }
}

TEST_F(LinearAxisTest, LinkedDivisionPatternSetsTheRangeWithinTheLimits)
{
    ZLinearAxis* axis = MakeAxis(false, 0, 10);
    axis->SetDivisionLayout(4, 5, 0, 0);
    // This is a reference into the axis, so it shows the state after the layout call without being
    // fetched again.
    const ZLinearScaleValues& values = axis->GetScaleValues();
    // With four divisions the range is made to start at the first division and to end four
    // division sizes later. The pixels per unit must follow, here the 400 pixel height divided by
    // the new span.
    EXPECT_EQ(values.GetNumberOfMajorDivisions(), 4);
    EXPECT_EQ(axis->GetMinimum(), values.GetFirstMajorDivisionValue());
    EXPECT_DOUBLE_EQ(
        axis->GetMaximum(), values.GetFirstMajorDivisionValue() + 4 * values.GetMajorDivisionSize());
    EXPECT_DOUBLE_EQ(axis->GetPixelsPerUnit(), 400 / (axis->GetMaximum() - axis->GetMinimum()));

    // A pattern that would cross the upper limit leaves the range.
    ZLinearAxis* limited = MakeAxis(false, 0, 10);
    limited->SetHasUpperLimit(true);
    limited->SetUpperLimit(10);
    limited->SetDivisionLayout(8, 5, 0, 0);
    const ZLinearScaleValues& pattern = limited->GetScaleValues();
    // Makes sure that the pattern really passes 10; otherwise the unchanged range below would
    // prove nothing. It also shows that the scale values take the pattern although the range does
    // not.
    ASSERT_GT(pattern.GetFirstMajorDivisionValue() + 8 * pattern.GetMajorDivisionSize(), 10);
    EXPECT_EQ(limited->GetMinimum(), 0);
    EXPECT_EQ(limited->GetMaximum(), 10);
}

TEST_F(LinearAxisTest, HoverAndFocusAreToldAndFocusOutDropsThePendingStep)
{
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    Send(axis, &enter);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    Send(axis, &leave);
    // Entering and leaving raise the same kind, hence two.
    EXPECT_EQ(mCustomer.mKinds.count(12), 2);

    // A press leaves a pending step; losing the focus drops it, so the release records nothing.
    const int before = UndoIndex();
    Mouse(axis, QEvent::GraphicsSceneMousePress, QPointF(axis->ValueToPixel(5), 15), Qt::LeftButton);
    Mouse(axis, QEvent::GraphicsSceneMouseMove, QPointF(axis->ValueToPixel(2.5), 15), Qt::LeftButton);
    QFocusEvent out(QEvent::FocusOut);
    Send(axis, &out);
    Mouse(axis, QEvent::GraphicsSceneMouseRelease, QPointF(axis->ValueToPixel(2.5), 15), Qt::NoButton);
    EXPECT_EQ(UndoIndex(), before);
}

// Centring 2 .. 12 keeps its span of 10 and gives -5 .. 5; the lower limit then cuts the lower end
// to 0 while the upper one stays at 5, so the span shrinks to 5.
TEST_F(LinearAxisTest, CenterOnZeroKeepsTheLowerLimit)
{
    ZLinearAxis* axis = MakeAxis(true, 2, 12);
    axis->SetHasLowerLimit(true);
    axis->SetLowerLimit(0);
    axis->CenterOnZero();
    EXPECT_EQ(axis->GetMinimum(), 0);
    EXPECT_EQ(axis->GetMaximum(), 5);
}

TEST_F(LinearAxisTest, WheelZoomsAboutThePointerAsOneMergedUndoStep)
{
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    // The pixel is taken before the first zoom and reused, as a resting pointer would.
    const double at5 = axis->ValueToPixel(5);
    const int before = UndoIndex();
    Wheel(axis, at5, -120);
    // A delta of -120 zooms in by 1.1 about the value under the pointer. Each end was 5 away from
    // it and is now 5 / 1.1, about 4.545, so the range becomes roughly 0.455 .. 9.545.
    EXPECT_NEAR(axis->GetMinimum(), 5 - 5 / 1.1, 1e-9);
    EXPECT_NEAR(axis->GetMaximum(), 5 + 5 / 1.1, 1e-9);
    EXPECT_EQ(UndoIndex(), before + 1);
    Wheel(axis, at5, -120);
    // The second notch joins the first step, so the index stays and one undo takes back both.
    EXPECT_EQ(UndoIndex(), before + 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_DOUBLE_EQ(axis->GetMinimum(), 0);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), 10);
    ZUndoStack::Instance()->Redo();
    // One notch leaves a span of 10 / 1.1, about 9.09. A smaller span proves that redo brings back
    // both notches, about 8.26.
    EXPECT_LT(axis->GetMaximum() - axis->GetMinimum(), 10 / 1.1);

    // A zero delta does nothing at all.
    const double span = axis->GetMaximum() - axis->GetMinimum();
    Wheel(axis, at5, 0);
    EXPECT_EQ(axis->GetMaximum() - axis->GetMinimum(), span);
}

// Twelve deltas of 10 make 120, one full notch, so both axes must end with the same range. Devices
// with fine scrolling would otherwise zoom by another amount than a wheel.
TEST_F(LinearAxisTest, SmallWheelDeltasAddUpToANotch)
{
    ZLinearAxis* notch = MakeAxis(true, 0, 10);
    ZLinearAxis* fine = MakeAxis(true, 0, 10);
    const double pixel = notch->ValueToPixel(3);
    Wheel(notch, pixel, 120);
    for (int i = 0; i < 12; ++i)
        Wheel(fine, pixel, 10);
    // The fine gesture zooms the same way as the notch, not the other way.
    EXPECT_GT(notch->GetMaximum() - notch->GetMinimum(), 10);
    EXPECT_NEAR(fine->GetMinimum(), notch->GetMinimum(), 1e-12);
    EXPECT_NEAR(fine->GetMaximum(), notch->GetMaximum(), 1e-12);
}

TEST_F(LinearAxisTest, ArrowKeysPanAsStepsOfTheirOwn)
{
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    // Snapping is switched off so that a pan starting with its lower end at 0 is not pulled back
    // there.
    axis->SetSnapToZero(false);
    const int before = UndoIndex();
    Key(axis, Qt::Key_Right);
    // Right moves the contents to the right, so smaller values come into view and the lower end
    // drops below 0.
    EXPECT_LT(axis->GetMinimum(), 0);
    EXPECT_EQ(UndoIndex(), before + 1);
    Key(axis, Qt::Key_Right);
    EXPECT_EQ(UndoIndex(), before + 2);
    Wheel(axis, 350, -120);
    // Unlike consecutive wheel notches, each key press is a step of its own, and the wheel after a
    // key does not merge into the key's step.
    EXPECT_EQ(UndoIndex(), before + 3);

    // Up and Down belong to vertical axes.
    const double minimum = axis->GetMinimum();
    Key(axis, Qt::Key_Up);
    Key(axis, Qt::Key_Down);
    EXPECT_EQ(UndoIndex(), before + 3);
    EXPECT_EQ(axis->GetMinimum(), minimum);

    // Three undos match the three steps, two pans and one zoom, and lead back to the starting
    // range.
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    EXPECT_DOUBLE_EQ(axis->GetMinimum(), 0);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), 10);
}

// Each key is sent twice: the first press must change the flag and the second restore it, so no
// case influences the next. D and V act on the same flag.
TEST_F(LinearAxisTest, LetterKeysToggleTheLook)
{
    struct Case
    {
        int mKey;
        std::function<bool(const ZLinearAxis&)> mFlag;
    };
    const Case cases[] = {
        { Qt::Key_D, [](const ZLinearAxis& a) { return a.GetShowScaleValues(); } },
        { Qt::Key_V, [](const ZLinearAxis& a) { return a.GetShowScaleValues(); } },
        { Qt::Key_M, [](const ZLinearAxis& a) { return a.GetShowMinorDivisions(); } },
        { Qt::Key_T, [](const ZLinearAxis& a) { return a.GetShowMajorDivisions(); } },
        { Qt::Key_I, [](const ZLinearAxis& a) { return a.IsIntegerScaleValues(); } },
        { Qt::Key_L, [](const ZLinearAxis& a) { return a.IsManualScaleSettings(); } },
        { Qt::Key_O, [](const ZLinearAxis& a) { return a.IsFadeWhenInactive(); } },
        { Qt::Key_Apostrophe,
            [](const ZLinearAxis& a) { return a.GetScaleValues().IsManualMinorDivisionCount(); } },
    };
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKey);
        const bool before = c.mFlag(*axis);
        Key(axis, c.mKey);
        EXPECT_NE(c.mFlag(*axis), before);
        Key(axis, c.mKey);
        EXPECT_EQ(c.mFlag(*axis), before);
    }

    // With the minor count under manual control, N steps through the minor counts and wraps; P steps
    // back.
    Key(axis, Qt::Key_Apostrophe);
    const QVector<double>& counts = axis->GetScaleValues().GetMinorCountList();
    ASSERT_FALSE(counts.isEmpty());
    // Taken as found rather than assumed, since the starting index depends on the divisions chosen
    // for this range.
    const int start = axis->GetScaleValues().GetMinorDivisionIndex();
    mCustomer.mKinds.clear();
    for (int i = 0; i < counts.size(); ++i)
        Key(axis, Qt::Key_N);
    // As many presses as there are counts lead once round the list. With three counts and a start
    // of 1 the index runs 2, 0, 1.
    EXPECT_EQ(axis->GetScaleValues().GetMinorDivisionIndex(), start);
    EXPECT_TRUE(mCustomer.mKinds.contains(3));
    Key(axis, Qt::Key_P);
    // Adding the size keeps the left operand from going negative, since % in C++ keeps its sign.
    // With a start of 0 and three counts, (0 - 1 + 3) % 3 is 2, the last entry.
    const int back = (start - 1 + counts.size()) % counts.size();
    EXPECT_EQ(axis->GetScaleValues().GetMinorDivisionIndex(), back);
    EXPECT_EQ(axis->GetScaleValues().GetNumberOfMinorDivisions(), counts.at(back));
}

// On an axis 700 pixels long, 690 is near the upper end, 10 near the lower one and 350 near
// neither, so the last double click leaves the sum of the counters at 2.
TEST_F(LinearAxisTest, DoubleClickNearAnEndEditsIt)
{
    EditCountingAxis* axis = MakeAxis(true, 0, 10);
    Mouse(axis, QEvent::GraphicsSceneMouseDoubleClick, QPointF(690, 15), Qt::LeftButton);
    EXPECT_EQ(axis->mMaximumEdits, 1);
    EXPECT_EQ(axis->mMinimumEdits, 0);
    Mouse(axis, QEvent::GraphicsSceneMouseDoubleClick, QPointF(10, 15), Qt::LeftButton);
    EXPECT_EQ(axis->mMinimumEdits, 1);
    Mouse(axis, QEvent::GraphicsSceneMouseDoubleClick, QPointF(350, 15), Qt::LeftButton);
    EXPECT_EQ(axis->mMinimumEdits + axis->mMaximumEdits, 2);
}

TEST_F(LinearAxisTest, DragStretchesAndABusyOwnerStopsTheMouse)
{
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    const int before = UndoIndex();
    // A pixel position, fixed before the stretch; the later drags reuse it although another value
    // lies there by then.
    const QPointF press(axis->ValueToPixel(5), 15);
    Mouse(axis, QEvent::GraphicsSceneMousePress, press, Qt::LeftButton);
    Mouse(axis, QEvent::GraphicsSceneMouseMove, QPointF(axis->ValueToPixel(2.5), 15), Qt::LeftButton);
    Mouse(axis, QEvent::GraphicsSceneMouseRelease, QPointF(axis->ValueToPixel(2.5), 15), Qt::NoButton);
    EXPECT_EQ(axis->GetMinimum(), 0);
    // The lower end stays and the grabbed value 5 follows the pointer to where 2.5 was. That is
    // half the distance from the lower end, so the span doubles from 10 to 20. The tolerance
    // allows for pixel rounding.
    EXPECT_NEAR(axis->GetMaximum(), 20, 0.1);
    // Press, move and release together make one undo step.
    EXPECT_EQ(UndoIndex(), before + 1);

    // A drag that ends where it started records nothing.
    Mouse(axis, QEvent::GraphicsSceneMousePress, press, Qt::LeftButton);
    Mouse(axis, QEvent::GraphicsSceneMouseRelease, press, Qt::NoButton);
    EXPECT_EQ(UndoIndex(), before + 1);

    // With the owner in this state the axis must ignore the whole sequence, the double click near
    // the upper end included, and so neither the range nor the undo index may change.
    mOwner.mInteractionState = 1;
    const double maximum = axis->GetMaximum();
    Mouse(axis, QEvent::GraphicsSceneMousePress, press, Qt::LeftButton);
    Mouse(axis, QEvent::GraphicsSceneMouseMove, QPointF(100, 15), Qt::LeftButton);
    Mouse(axis, QEvent::GraphicsSceneMouseRelease, QPointF(100, 15), Qt::NoButton);
    Mouse(axis, QEvent::GraphicsSceneMouseDoubleClick, QPointF(690, 15), Qt::LeftButton);
    EXPECT_EQ(axis->GetMaximum(), maximum);
    EXPECT_EQ(static_cast<EditCountingAxis*>(axis)->mMaximumEdits, 0);
    EXPECT_EQ(UndoIndex(), before + 1);
}

// ScaleByDrag lets a caller that tracks the mouse itself stretch the axis. It takes the press and
// current positions and the latest movement along the axis, and returns whether the axis was
// scaled.
TEST_F(LinearAxisTest, DragTrackedElsewhereStretchesLikeTheAxisOwn)
{
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    const QPointF press(axis->ValueToPixel(5), 15);
    const QPointF half(axis->ValueToPixel(2.5), 15);
    // No movement, no scaling, even though the two positions differ.
    EXPECT_FALSE(axis->ScaleByDrag(press, half, 0, true));
    // The movement is negative because the pointer went left. The grab at 5 moved to the place of
    // 2.5 doubles the range to 0 .. 20.
    EXPECT_TRUE(axis->ScaleByDrag(press, half, half.x() - press.x(), true));
    EXPECT_NEAR(axis->GetMaximum(), 20, 0.1);
    // A second drag from a new press starts afresh rather than from the first one's grab.
    const QPointF press2(axis->ValueToPixel(8), 15);
    const QPointF to2(axis->ValueToPixel(4), 15);
    // Both positions were computed on the stretched axis, so moving 8 to the place of 4 doubles 20
    // to 40. The tolerance is wider because any error of the first drag doubles too.
    EXPECT_TRUE(axis->ScaleByDrag(press2, to2, to2.x() - press2.x(), true));
    EXPECT_NEAR(axis->GetMaximum(), 40, 0.3);
    axis->SetScalingLocked(true);
    EXPECT_FALSE(axis->ScaleByDrag(press, half, -10, true));
}

TEST_F(LinearAxisTest, UndoStepOutlivingItsAxisDoesNothing)
{
    // QPointer turns null when the axis is deleted, which lets the test confirm the deletion.
    QPointer<ZLinearAxis> axis = MakeAxis(true, 0, 10);
    Wheel(axis, 100, -120);
    delete axis.data();
    EXPECT_TRUE(axis.isNull());
    // The wheel step is still on the stack, so undo and redo both run with no axis behind them and
    // must get through without touching it.
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    // mCustomer belongs to the fixture and outlives the axis, so its log can be read after the
    // deletion.
    EXPECT_TRUE(mCustomer.mKinds.contains(6));
}

TEST_F(LinearAxisTest, ClockTimeLabelsShowTheDateOnlyFirst)
{
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    // Clock time values are seconds since the epoch. The start is a local time, and the range
    // covers the two minutes after it.
    const double start = QDateTime(QDate(2026, 3, 14), QTime(9, 0)).toSecsSinceEpoch();
    axis->SetClockTime(true);
    ASSERT_TRUE(axis->SetRange(start, start + 120));
    // The texts expected below apply to this time class, so the test stops if the range falls into
    // another.
    ASSERT_EQ(axis->GetScaleValues().GetTimeClass(), 0);

    // This device collects the texts drawn on it, so labels are compared as strings rather than as
    // pixels.
    TextCapturePaintDevice device(700, 30);
    QPainter painter(&device);
    QStyleOptionGraphicsItem option;
    axis->paint(&painter, &option, nullptr);
    painter.end();

    const QStringList& texts = device.Texts();
    ASSERT_GE(texts.size(), 2);
    const ZLinearScaleValues& values = axis->GetScaleValues();
    // The first division may lie before the visible range and then has no label; the first one
    // drawn is the next division.
    double first = values.GetFirstMajorDivisionValue();
    if (first < axis->GetMinimum())
        first += values.GetMajorDivisionSize();
    EXPECT_EQ(texts.first(), axis->FormatClockTimeLabel(first, true));
    // The two forms have to differ, or the check before could not tell whether the date was shown.
    EXPECT_NE(texts.first(), axis->FormatClockTimeLabel(first, false));
    // The long first label leaves out the labels it would run into; the others show the time of day.
    QStringList later;
    // Starts at 1 because the first label carries the date. The list holds a candidate for each
    // later division, and the painted texts need only be among them, since some are left out.
    for (int i = 1; i <= int(values.GetNumberOfMajorDivisions()); ++i)
        later << axis->FormatClockTimeLabel(first + i * values.GetMajorDivisionSize(), false);
    for (int i = 1; i < texts.size(); ++i)
        EXPECT_TRUE(later.contains(texts.at(i))) << texts.at(i).toStdString();
}

// Paints the axis into an image and looks for the tick colour at the rows ValueToPixel gives, so
// drawing and mapping are checked against each other.
TEST_F(LinearAxisTest, VerticalTicksSitWhereTheMappingPutsThem)
{
    ZLinearAxis* axis = MakeAxis(false, -10.5, 10.5);
    // Minor ticks would put marks between the major ones, where the test expects plain white.
    axis->SetShowMinorDivisions(false);
    axis->SetMajorGridColor(Qt::red);
    QImage image(60, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Without antialiasing a tick has its exact colour and does not blend into neighbouring rows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QStyleOptionGraphicsItem option;
    axis->paint(&painter, &option, nullptr);
    painter.end();

    const ZLinearScaleValues& values = axis->GetScaleValues();
    const double size = values.GetMajorDivisionSize();
    // A size of zero would keep the loop below on the same value.
    ASSERT_GT(size, 0);
    int checked = 0;
    const int column = 58; // inside the major tick at the right edge
    for (double v = values.GetFirstMajorDivisionValue(); v <= 10.5 && checked < 50; v += size) {
        if (v < -10.5)
            continue;
        const int row = int(std::round(axis->ValueToPixel(v)));
        // Only rows 0 to 399 exist in the image, so a position rounded to its edge or beyond is
        // not sampled.
        if (row < 0 || row >= image.height())
            continue;
        SCOPED_TRACE(v);
        EXPECT_EQ(image.pixelColor(column, row), QColor(Qt::red));
        const int between = int(std::round(axis->ValueToPixel(v + size / 2)));
        // The halfway row is checked only where another division follows within the range.
        if (v + size <= 10.5)
            EXPECT_EQ(image.pixelColor(column, between), QColor(Qt::white));
        ++checked;
    }
    // Guards against passing because the loop skipped nearly everything.
    EXPECT_GE(checked, 3);
}

// The mark needs four things at once: a vertical axis, the owner in state 1, its acceptance, and
// the pointer over the axis. Each case after the first changes one of them and must leave the
// background white.
TEST_F(LinearAxisTest, AGestureMarksTheHoveredVerticalAxisItsOwnerAccepts)
{
    const struct
    {
        const char* mName;
        bool mHorizontal;
        int mState;
        bool mAccepts;
        bool mHovered;
        bool mMarked;
    } cases[] = {
        { "target", false, 1, true, true, true },
        { "refused by the owner", false, 1, false, true, false },
        { "another gesture", false, 2, true, true, false },
        { "not under the pointer", false, 1, true, false, false },
        { "idle", false, 0, true, true, false },
        { "horizontal", true, 1, true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mOwner.mInteractionState = c.mState;
        mOwner.mAcceptsTarget = c.mAccepts;
        ZLinearAxis* axis = MakeAxis(c.mHorizontal, c.mHorizontal ? 0 : -10.5, c.mHorizontal ? 10 : 10.5);
        if (c.mHovered) {
            // Hovering is brought about by a real event; without it the axis takes the pointer to
            // be elsewhere.
            QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
            Send(axis, &enter);
        }
        const QSize size = axis->size().toSize();
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QStyleOptionGraphicsItem option;
        axis->paint(&painter, &option, nullptr);
        painter.end();
        // Inside the frame, clear of ticks and labels (a horizontal axis's first two are centred on
        // their ticks): light yellow over white, or white.
        const int across = c.mHorizontal
            ? int(std::round(axis->ValueToPixel(axis->GetScaleValues().GetMajorDivisionSize() / 2)))
            : 8;
        // On the vertical axis 0 lies at row 200, so row 205 is just below its tick. The
        // horizontal axis is sampled at row 25, half a division from its start.
        const QColor inside = image.pixelColor(across, c.mHorizontal ? 25 : size.height() / 2 + 5);
        EXPECT_EQ(inside != QColor(Qt::white), c.mMarked) << inside.name().toStdString();
        if (c.mMarked)
            EXPECT_TRUE(inside.red() == 255 && inside.green() == 255 && inside.blue() < 250);
        delete axis;
    }
    // The owner is shared by the whole test, so it goes back to idle before the fixture is torn
    // down.
    mOwner.mInteractionState = 0;
}

TEST_F(LinearAxisTest, SaveAndLoadRestoreTheAxis)
{
    ZLinearAxis* saved = MakeAxis(true, 0, 10);
    saved->SetScalingLocked(true);
    saved->SetTranslationLocked(true);
    saved->SetShowMinorDivisions(false);
    saved->SetShowScaleValues(false);
    saved->SetMajorGridColor(QColor(10, 20, 30));
    // An alpha other than 255 shows that transparency is saved along with the colour.
    saved->SetScaleValueColor(QColor(200, 100, 50, 128));
    ASSERT_TRUE(saved->SetRange(-3, 33));

    QDomDocument document;
    QDomElement root = document.createElement("Root");
    document.appendChild(root);
    saved->Save(root);

    ZLinearAxis* loaded = MakeAxis(true, 0, 10);
    loaded->Load(root);
    EXPECT_TRUE(loaded->IsScalingLocked());
    EXPECT_TRUE(loaded->IsTranslationLocked());
    EXPECT_FALSE(loaded->GetShowMinorDivisions());
    EXPECT_TRUE(loaded->GetShowMajorDivisions());
    EXPECT_FALSE(loaded->GetShowScaleValues());
    EXPECT_EQ(loaded->GetMajorGridColor(), QColor(10, 20, 30));
    EXPECT_EQ(loaded->GetScaleValueColor(), QColor(200, 100, 50, 128));
    EXPECT_EQ(loaded->GetMinimum(), -3);
    EXPECT_EQ(loaded->GetMaximum(), 33);

    // Saving the loaded axis again and comparing the elements covers whatever was written but is
    // not read back by the checks above.
    QDomDocument again;
    QDomElement root2 = again.createElement("Root");
    again.appendChild(root2);
    loaded->Save(root2);
    QString difference;
    EXPECT_TRUE(SameElement(root, root2, &difference)) << difference.toStdString();

    // An older file without the major flag loads with major divisions off; no element changes nothing.
    root.firstChildElement("ZLinearAxis").removeAttribute("ZLAShowMajorDivisions");
    // The attribute is gone from root itself, because a QDomElement is a handle on a shared node
    // and not a copy.
    loaded->Load(root);
    EXPECT_FALSE(loaded->GetShowMajorDivisions());
    // Switched on first, so that a load which wrongly reset the flag would show.
    loaded->SetShowMajorDivisions(true);
    loaded->Load(QDomDocument().createElement("Empty"));
    EXPECT_TRUE(loaded->GetShowMajorDivisions());
}

namespace {

// A bundle an owner lends its independent axis: it logs which input the axis asks about and answers
// for input 0 only.
class LentAxisBundle : public InertTestBundleOf<>
{
public:
    void Save(QDomElement& element) override { element.setAttribute("LentBundle", mTag); }
    void Load(QDomElement& element) override { mTag = element.attribute("LentBundle"); }
    // Logs the question before answering. 41 is an arbitrary unit that shows the answer came from
    // input 0; a wrong input would give -1.
    int GetInputUnit(int input) override
    {
        mLog << QStringLiteral("unit %1").arg(input);
        return input == 0 ? 41 : -1;
    }
    // Input 0 gets a recognizable source type and other inputs an empty token. These calls are not
    // logged, so mLog holds unit and adapter calls only.
    ZDataToken GetInputToken(int input) override
    {
        ZDataToken token;
        if (input == 0)
            token.SetDataSourceType(1234);
        return token;
    }
    bool IsInputClockTime(int input) override { return input == 0 && mClockTime; }
    // Records the input and rank and reports success without storing the setting.
    bool SetInputAdapter(int input, const ZAdapterSetting& setting) override
    {
        mLog << QStringLiteral("adapter %1 rank %2").arg(input).arg(setting.mRank);
        return true;
    }

    QStringList mLog;
    QString mTag;
    bool mClockTime = false;
};

// Axes over a live repository, which gives each axis that has no bundle lent a bundle of its own.
class LinearAxisBundleTest : public LinearAxisTest
{
protected:
    void SetUp() override
    {
        // The staging area is prepared before the repository is created. A failed assertion on the
        // instance keeps the test body from running.
        LinearAxisTest::SetUp();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
    }
    void TearDown() override
    {
        // The base class deletes the axes first. An axis hands its own bundle back to the
        // repository when it is deleted, so the repository must still exist then.
        LinearAxisTest::TearDown();
        ZDataRepository::DestroyInstance();
    }

    ZDataRepository* mRepository = nullptr;
};

} // namespace

// A horizontal axis takes the bundle its owner lends; a vertical one makes its own even when a
// bundle is offered. Ownership decides what happens on deletion: an own bundle disappears from the
// repository, a lent one is left alone.
TEST_F(LinearAxisBundleTest, AxisMakesItsOwnBundleUnlessItsOwnerLendsOne)
{
    LentAxisBundle lent;
    struct Case
    {
        const char* mName;
        bool mHorizontal;
        bool mOwnerLends;
        bool mExpectLent;
    };
    const Case cases[] = {
        { "independent, nothing lent", true, false, false },
        { "independent, bundle lent", true, true, true },
        { "dependent never borrows", false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Set before the construction, as the axis receives its bundle while it is being made.
        mOwner.mBundleSource = c.mOwnerLends ? &lent : nullptr;
        auto* axis = new ZLinearAxis(nullptr, nullptr, &mOwner, c.mHorizontal, true);
        ZData::IDataBundle* bundle = axis->GetBundle();
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(axis->OwnsBundle(), !c.mExpectLent);
        EXPECT_EQ(bundle == &lent, c.mExpectLent);
        // Copied because the bundle may be gone once the axis is deleted, and the id is needed
        // afterwards to look for it.
        const QUuid id = bundle->GetEUID();
        if (!c.mExpectLent) {
            EXPECT_NE(mRepository->FindBundle(id), nullptr);
            // A bundle made by the axis starts with token mode 0 and with tracking of the latest
            // data off, both as a whole and for the two inputs.
            EXPECT_EQ(bundle->GetGenericTokenMode(), 0);
            EXPECT_FALSE(bundle->IsAllInputTrackingLatest());
            EXPECT_FALSE(bundle->IsInputTracking(0));
            EXPECT_FALSE(bundle->IsInputTracking(1));
        }
        delete axis;
        // Its own bundle goes back to the repository; a lent one stays with the lender.
        if (!c.mExpectLent)
            EXPECT_EQ(mRepository->FindBundle(id), nullptr);
        EXPECT_TRUE(lent.mLog.isEmpty());
    }
    // lent ends with this test while mOwner lives on in the fixture.
    mOwner.mBundleSource = nullptr;
}

TEST_F(LinearAxisBundleTest, BundleDeletedUnderTheAxisIsForgotten)
{
    ZLinearAxis* axis = MakeAxis(false, -10.5, 10.5);
    ASSERT_NE(axis->GetBundle(), nullptr);
    // Deletes the bundle while the axis still refers to it. From then on the axis must report no
    // bundle and kind 0 and must drop measurement notices instead of using the old pointer.
    mRepository->DeleteBundle(axis->GetBundle());
    ZDataRepository::DestroyInstance();
    EXPECT_EQ(axis->GetBundle(), nullptr);
    EXPECT_EQ(axis->GetMeasurementKind(), 0);
    mCustomer.mKinds.clear();
    axis->NotifyCustomers(ZLinearAxis::MeasurementChanged, true);
    EXPECT_TRUE(mCustomer.mKinds.isEmpty());
    // Created again so that TearDown finds an instance to destroy.
    ZDataRepository::CreateInstance();
}

// A vertical axis uses input 1 of its bundle, so input 0 must stay empty. Suspension holds back
// the notice but not the binding.
TEST_F(LinearAxisBundleTest, SetMeasurementBindsTheAxisInputAndTellsCustomersOnceTheyListen)
{
    auto* measurement = new TestDataMeasurement(1007);
    mRepository->AddDataSource(measurement);
    measurement->Add(1, 1);
    ZDataToken token;
    token.SetEUID(measurement->GetEUID());
    token.SetDataSourceType(1007);

    ZLinearAxis* axis = MakeAxis(false, 0, 10);
    axis->SetNotificationsSuspended(true);
    axis->SetMeasurement(token);
    EXPECT_TRUE(axis->GetBundle()->HasInputDataSource(1));
    EXPECT_FALSE(axis->GetBundle()->HasInputDataSource(0));
    EXPECT_TRUE(mCustomer.mKinds.isEmpty());

    axis->SetNotificationsSuspended(false);
    // The same token is set a second time and still raises one notice, since the earlier call told
    // nobody.
    axis->SetMeasurement(token);
    EXPECT_EQ(mCustomer.mKinds, QVector<int> { ZLinearAxis::MeasurementChanged });
    EXPECT_EQ(mCustomer.mToken.GetEUID(), measurement->GetEUID());
}

// The owner records the requests; the axis itself changes nothing but tells its customers first.
// Without owner a measurement request is shown at once and the axis requests go nowhere.
TEST_F(LinearAxisBundleTest, MeasurementAndAxisRequestsGoToTheOwner)
{
    // Each call registers a new measurement and returns a token for it, which gives the test two
    // that differ in id.
    const auto registered = [this] {
        auto* measurement = new TestDataMeasurement(1007);
        mRepository->AddDataSource(measurement);
        measurement->Add(1, 1);
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        return token;
    };
    const ZDataToken shown = registered();
    ZDataToken wanted = registered();
    ZLinearAxis* axis = MakeAxis(false, 0, 10);
    axis->SetMeasurement(shown);

    struct Case
    {
        const char* mName;
        std::function<void(ZLinearAxis*, ZDataToken&)> mCall;
        QStringList mCalls;
        QVector<int> mKinds;
        bool mNamesAxis;
    };
    ZDataToken previous = shown;
    // A request first warns the customers and then goes to the owner. A reversal does neither, and
    // adding or removing an axis skips the warning. The last column says whether the owner is
    // given the axis itself.
    const Case cases[] = {
        { "change", [](ZLinearAxis* a, ZDataToken& t) { a->RequestMeasurementChange(t); }, { "change" },
            { ZLinearAxis::MeasurementAboutToChange }, true },
        { "replace",
            [&](ZLinearAxis* a, ZDataToken& t) { a->SlotReplaceMeasurement(nullptr, t, previous, false); },
            { "replace" }, { ZLinearAxis::MeasurementAboutToChange }, true },
        { "reversal",
            [&](ZLinearAxis* a, ZDataToken& t) { a->SlotReplaceMeasurement(nullptr, t, previous, true); }, {},
            {}, false },
        { "add axis", [](ZLinearAxis* a, ZDataToken&) { a->SlotAddAxis(); }, { "add axis" }, {}, false },
        { "remove axis", [](ZLinearAxis* a, ZDataToken&) { a->SlotRemoveAxis(); }, { "remove axis" }, {},
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mOwner.mCalls.clear();
        mOwner.mLastAxis = nullptr;
        mCustomer.mKinds.clear();
        c.mCall(axis, wanted);
        EXPECT_EQ(mOwner.mCalls, c.mCalls);
        EXPECT_EQ(mCustomer.mKinds, c.mKinds);
        EXPECT_EQ(mOwner.mLastAxis == axis, c.mNamesAxis);
        EXPECT_EQ(axis->GetInputToken().GetEUID(), shown.GetEUID()) << "the owner decides";
    }
    // These tokens are left from the replace case, since the cases after it pass no measurement on
    // to the owner.
    EXPECT_EQ(mOwner.mLastNewToken.GetEUID(), wanted.GetEUID());
    EXPECT_EQ(mOwner.mLastOldToken.GetEUID(), shown.GetEUID());

    axis->SetOwner(nullptr);
    mCustomer.mKinds.clear();
    axis->SlotAddAxis();
    axis->SlotRemoveAxis();
    axis->RequestMeasurementChange(wanted);
    // With no owner to decide, the axis shows the wanted measurement itself, so the customers hear
    // the warning and then the change.
    EXPECT_EQ(axis->GetInputToken().GetEUID(), wanted.GetEUID());
    EXPECT_EQ(mCustomer.mKinds,
        QVector<int>({ ZLinearAxis::MeasurementAboutToChange, ZLinearAxis::MeasurementChanged }));
    // The log was last cleared before the remove axis case, so it still holds that single entry.
    EXPECT_EQ(mOwner.mCalls, QStringList({ "remove axis" })) << "nothing more reached the old owner";
}

TEST_F(LinearAxisTest, MeasurementNoticesNeedABundle)
{
    // No repository here: the axis has no bundle, so it has no measurement to speak of.
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    ASSERT_EQ(axis->GetBundle(), nullptr);
    for (int kind :
        { ZLinearAxis::MeasurementAboutToChange, ZLinearAxis::MeasurementChanged, ZLinearAxis::UnitChanged })
        axis->NotifyCustomers(kind, true);
    EXPECT_TRUE(mCustomer.mKinds.isEmpty());
    EXPECT_EQ(axis->GetMeasurementKind(), 0);
    // Without a bundle the setting has nowhere to go, and the call must simply return.
    axis->ForwardToBundle(ZAdapterSetting(ZAdapterSetting::ActionAdd, 7));
}

TEST_F(LinearAxisTest, LentBundleAnswersForTheAxisInput)
{
    LentAxisBundle lent;
    mOwner.mBundleSource = &lent;
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    // The axis keeps the bundle it was given at construction, so the owner can stop offering it at
    // once.
    mOwner.mBundleSource = nullptr;
    ASSERT_EQ(axis->GetBundle(), &lent);

    EXPECT_EQ(axis->GetMeasurementKind(), 41);
    axis->ForwardToBundle(ZAdapterSetting(ZAdapterSetting::ActionAdd, 7));
    // A horizontal axis speaks for input 0. The log is compared before any notice is sent, as a
    // notice may ask for the unit again.
    EXPECT_EQ(lent.mLog, (QStringList { "unit 0", "adapter 0 rank 7" }));

    axis->NotifyCustomers(ZLinearAxis::MeasurementAboutToChange, true);
    EXPECT_EQ(mCustomer.mToken.GetDataSourceType(), 1234);
    // Emptied so that the next notice has to deliver the token anew rather than leave the old one
    // standing.
    mCustomer.mToken = ZDataToken();
    axis->NotifyCustomers(ZLinearAxis::MeasurementChanged, true);
    EXPECT_EQ(mCustomer.mToken.GetDataSourceType(), 1234);
    axis->NotifyCustomers(ZLinearAxis::UnitChanged, true);
    // The unit notice carries two units, the earlier one and the present one: 0, as no change was
    // made before, and 41 from the bundle.
    EXPECT_EQ(mCustomer.mUnits, (QVector<int> { 0, 41 }));
    EXPECT_EQ(mCustomer.mKinds, (QVector<int> { 8, 9, 10 }));
}

TEST_F(LinearAxisTest, LoadingTakesTheBundleAndItsClockTime)
{
    LentAxisBundle lent;
    // The bundle writes this tag into the axis's own XML element, which shows that the bundle is
    // saved as part of the axis.
    lent.mTag = "saved";
    mOwner.mBundleSource = &lent;
    ZLinearAxis* axis = MakeAxis(true, 0, 10);
    QDomDocument document;
    QDomElement root = document.createElement("Root");
    document.appendChild(root);
    axis->Save(root);
    EXPECT_EQ(root.firstChildElement("ZLinearAxis").attribute("LentBundle"), "saved");

    // The input now shows clock time: loading takes the flag and tells the measurement first.
    lent.mTag.clear();
    lent.mClockTime = true;
    // The axis must not show clock time yet, or the check after loading would prove nothing.
    ASSERT_FALSE(axis->IsClockTime());
    axis->Load(root);
    mOwner.mBundleSource = nullptr;
    EXPECT_EQ(lent.mTag, "saved");
    EXPECT_TRUE(axis->IsClockTime());
    ASSERT_FALSE(mCustomer.mKinds.isEmpty());
    // Kind 9, the measurement change, has to come before any other notice of the load, with the
    // token of input 0.
    EXPECT_EQ(mCustomer.mKinds.first(), 9);
    EXPECT_EQ(mCustomer.mToken.GetDataSourceType(), 1234);
}

TEST_F(LinearAxisBundleTest, OwnBundleTravelsInsideTheSavedAxis)
{
    ZLinearAxis* saved = MakeAxis(false, -10.5, 10.5);
    ZData::IDataBundle* bundle = saved->GetBundle();
    ASSERT_NE(bundle, nullptr);
    // A new bundle starts at 0, so 2 is recognizable after loading.
    bundle->SetGenericTokenMode(2);
    // A vertical axis speaks for input 1.
    saved->ForwardToBundle(ZAdapterSetting(ZAdapterSetting::ActionAdd, ZDataAdapter::TypeOffset, 2.0));
    ZAdapterSetting setting;
    // The adapter must be found on input 1 and not on input 0, which shows that the axis chose the
    // input and did not address both.
    EXPECT_TRUE(bundle->GetInputAdapter(1, ZDataAdapter::TypeOffset, setting));
    EXPECT_FALSE(bundle->GetInputAdapter(0, ZDataAdapter::TypeOffset, setting));
    EXPECT_EQ(saved->GetMeasurementKind(), bundle->GetInputUnit(1));
    QDomDocument document;
    QDomElement root = document.createElement("Root");
    document.appendChild(root);
    saved->Save(root);

    ZLinearAxis* loaded = MakeAxis(false, -10.5, 10.5);
    // Each axis has a bundle of its own, so whatever the second one shows after loading was
    // carried by the XML and not by a shared object.
    ASSERT_NE(loaded->GetBundle(), saved->GetBundle());
    loaded->Load(root);
    EXPECT_EQ(loaded->GetBundle()->GetGenericTokenMode(), 2);
    EXPECT_TRUE(loaded->GetBundle()->GetInputAdapter(1, ZDataAdapter::TypeOffset, setting));
    EXPECT_FALSE(loaded->IsClockTime());
    EXPECT_TRUE(mCustomer.mKinds.contains(9));

    QDomDocument again;
    QDomElement root2 = again.createElement("Root");
    again.appendChild(root2);
    // A second save must give the same element, which covers bundle contents that are not checked
    // one by one.
    loaded->Save(root2);
    QString difference;
    EXPECT_TRUE(SameElement(root, root2, &difference)) << difference.toStdString();
}
