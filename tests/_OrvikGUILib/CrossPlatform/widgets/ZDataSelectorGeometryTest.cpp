/*
 * Checks where the parts of a selector lie, what size it asks for and how it answers the pointer.
 * Most places and sizes are taken from the selector itself, since text widths change with the
 * font, and are then compared with each other. Moving the pointer sets the hot part, which in turn
 * decides the cursor and the highlight. The tests on painting and on the delayed height show a
 * window first, and deliver posted events at chosen moments to tell the state before from the
 * state after.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/WidgetSelectorFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZCursorNotifyEvent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDelayedResizeEvent.h"

#include <QImage>
#include <QMenu>
#include <QResizeEvent>
#include <QSignalSpy>

namespace {
// Counts the paint events of a widget, and keeps the cursors its window is told of.
class PaintAndCursorLog : public QObject
{
public:
    // Returning false lets every event go on to its receiver, so logging does not change how the
    // widgets behave. One log can watch several widgets and then adds up their paints.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++mPaints;
        // The cast relies on this check, as the event's type number is all that tells its class.
        if (event->type() == ZCursorNotifyEvent::RegisteredEventType)
            mCursors << static_cast<ZCursorNotifyEvent*>(event)->Cursor().shape();
        return false;
    }
    int mPaints = 0;
    QList<Qt::CursorShape> mCursors;
};
} // namespace

TEST_F(WidgetSelectorTest, TheHotPartIsThePartUnderThePointer)
{
    ZDataSelector* selector = BoundSelector(AddTemperature());
    ASSERT_EQ(selector->text(), "Temperature (°C)");
    const QRect name = selector->GetMeasurementRect();
    const QRect units = selector->GetUnitRect();
    ASSERT_FALSE(name.isEmpty());
    ASSERT_FALSE(units.isEmpty());
    // QRect::right() is the last column inside the rectangle, so + 1 means the units start right
    // after the name, with no gap and no overlap.
    EXPECT_EQ(units.left(), name.right() + 1);
    EXPECT_EQ(units.right(), selector->width() - 1);
    struct Row
    {
        const char* mCase;
        QPoint mAt;
        bool mUnitPart;
        int mExpected;
    };
    // The same two points are tried with the units on and off as a part, which shows that the
    // setting affects the units and leaves the name alone.
    const Row rows[] = {
        { "name", NameAt(selector), true, ZDataSelector::MeasurementPart },
        { "units", UnitsAt(selector), true, ZDataSelector::UnitPart },
        { "units that are no part", UnitsAt(selector), false, ZDataSelector::NoPart },
        { "name while the units are no part", NameAt(selector), false, ZDataSelector::MeasurementPart },
        { "outside", QPoint(-5, -5), true, ZDataSelector::NoPart },
    };
    for (const Row& row : rows) {
        selector->SetUnitSelectable(row.mUnitPart);
        MoveTo(selector, row.mAt);
        EXPECT_EQ(selector->GetHotPart(), row.mExpected) << row.mCase;
        // NoPart counts as zero here, so every real part expects the hand and no part the arrow.
        EXPECT_EQ(selector->cursor().shape(), row.mExpected ? Qt::PointingHandCursor : Qt::ArrowCursor)
            << row.mCase;
    }
}

TEST_F(WidgetSelectorTest, AnEmptyOrRunSelectorIsHotAllOver)
{
    ZDataSelector* empty = BoundSelector(nullptr);
    // Points near both edges and in the middle show that the whole area counts, not just the text.
    for (const QPoint& at : { QPoint(2, 2), empty->rect().center(), QPoint(empty->width() - 2, 2) }) {
        MoveTo(empty, at);
        EXPECT_EQ(empty->GetHotPart(), ZDataSelector::MeasurementPart) << at.x();
    }
    ZDataSelector* unbound = NewSelector();
    // The custom name gives the selector a text, so it is the lack of a bundle and not of a label
    // that keeps it cold.
    unbound->SetCustomName(QStringLiteral("Bath"));
    MoveTo(unbound, unbound->rect().center());
    EXPECT_EQ(unbound->GetHotPart(), ZDataSelector::NoPart) << "without a bundle nothing is hot";

    ZSensorMeasurement* temperature = AddTemperature();
    AddRunDataSet(*temperature, 1);
    ZDataSelector* runs = NewSelector();
    runs->SetDataSetSelectable(true);
    runs->SetDataBundle(0, NewBundle(temperature));
    ASSERT_EQ(runs->text(), "Run 1");
    MoveTo(runs, runs->rect().center());
    EXPECT_EQ(runs->GetHotPart(), ZDataSelector::DataSetPart);
}

TEST_F(WidgetSelectorTest, AVerticalSelectorReadsUpwardsWithItsUnitsAtTheTop)
{
    ZDataSelector* selector = BoundSelector(AddTemperature());
    const QSize horizontal = selector->sizeHint();
    selector->SetLayout(Qt::Vertical, false);
    // Turning swaps width and height: a hint of 120 by 20 becomes 20 by 120.
    EXPECT_EQ(selector->sizeHint(), horizontal.transposed());
    EXPECT_EQ(selector->size(), horizontal.transposed());
    const QRect name = selector->GetMeasurementRect();
    // Text that reads upwards starts at the bottom, so the name ends on the last row and the units
    // sit directly above it.
    EXPECT_EQ(name.bottom(), selector->height() - 1);
    EXPECT_EQ(selector->GetUnitRect().bottom(), name.top() - 1);
    MoveTo(selector, QPoint(selector->width() / 2, selector->height() - 6));
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::MeasurementPart);
    MoveTo(selector, QPoint(selector->width() / 2, 3));
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::UnitPart);

    QImage image(selector->size(), QImage::Format_ARGB32);
    // Nothing is compared; the call takes the vertical layout through its painting code once.
    selector->render(&image);
}

TEST_F(WidgetSelectorTest, SizeHintsMakeRoomForTheSymbolAndTheIcon)
{
    ZSensorMeasurement* temperature = AddTemperature();
    AddRunDataSet(*temperature, 1);
    ZDataSelector* symbol = NewSelector();
    symbol->SetDataSetSelectable(true);
    symbol->SetDataBundle(0, NewBundle(temperature));
    symbol->SetShowRunName(false);
    // With the name off, the width is the icon's plus 15 pixels, so an icon of 16 would give 31.
    EXPECT_EQ(symbol->sizeHint().width(), symbol->iconSize().width() + 7 + 8);
    symbol->SetShowRunSymbol(false);
    EXPECT_EQ(symbol->sizeHint(), QSize(0, 0)) << "neither name nor symbol";

    // A sensor without its hardware keeps room for the icon before its name.
    FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
    ZSensorMeasurement* unplugged = RegisterSensorOf(mHardware.AddMeasurement(&sensor));
    ZDataSelector* selector = BoundSelector(unplugged);
    // Hint and name are measured while the sensor is still connected, as the base for the
    // differences below.
    const QSize connected = selector->sizeHint();
    const QRect name = selector->GetMeasurementRect();
    sensor.mFacts.mConnected = false;
    // Changing the fact alone tells nobody; this call makes the selector look again and grow.
    unplugged->NotifyConnectionState();
    const int room = selector->iconSize().width() + ZDataSelector::IconGap;
    EXPECT_EQ(selector->sizeHint().width(), connected.width() + room);
    EXPECT_EQ(selector->width(), connected.width() + room);
    EXPECT_EQ(selector->GetMeasurementRect().left(), 4 + room);
    // With w as the connected width, the name's last column is 4 + room + (w - 4) - 1 = room + w -
    // 1.
    EXPECT_EQ(selector->GetMeasurementRect().width(), name.width() - 4);
    QImage image(selector->size(), QImage::Format_ARGB32);
    selector->render(&image);
}

TEST_F(WidgetSelectorTest, AMultiLineSelectorTakesItsTextsHeightAfterAResize)
{
    ShowWindow();
    ZDataSelector* selector = BoundSelector(AddTemperature());
    selector->SetLayout(Qt::Horizontal, true);
    selector->resize(200, selector->height());
    // Delivers just the delayed resize events of this selector, so the fit happens here without
    // running the whole event loop.
    QCoreApplication::sendPostedEvents(selector, ZDelayedResizeEvent::RegisteredEventType);
    selector->show();
    // The height that the text needs at a width of 200, used below to tell a fitted selector from
    // an unfitted one.
    const int fitted = selector->height();

    QSignalSpy resized(selector, &ZDataSelector::SizeChanged);
    selector->resize(200, fitted + 30);
    EXPECT_EQ(selector->height(), fitted + 30) << "fitted only once the resize is over";
    QCoreApplication::sendPostedEvents(selector, ZDelayedResizeEvent::RegisteredEventType);
    EXPECT_EQ(selector->height(), fitted);
    // The first signal is for the resize to fitted + 30, the second for the fit back. The size is
    // read from the second argument of the second one.
    ASSERT_EQ(resized.count(), 2);
    EXPECT_EQ(resized.at(1).at(1).toSize(), QSize(200, fitted));

    // The same size again: no event of its own, no fit.
    QResizeEvent same(selector->size(), selector->size());
    // Sent directly, because resize() with an unchanged size would send no event at all.
    QApplication::sendEvent(selector, &same);
    QCoreApplication::sendPostedEvents(selector, ZDelayedResizeEvent::RegisteredEventType);
    EXPECT_EQ(resized.count(), 2);
}

TEST_F(WidgetSelectorTest, AHeldButtonOrAnOpenMenuClearsTheHotPartWithoutAPaint)
{
    ShowWindow();
    ZDataSelector* selector = BoundSelector(AddTemperature());
    selector->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    // Paints still due from showing the window are worked off before the filters go in, so they
    // are not counted.
    QCoreApplication::processEvents();
    PaintAndCursorLog log;
    selector->installEventFilter(&log);
    // Cursor notices go to the window and paints to the selector, so the log has to watch both.
    mWindow->installEventFilter(&log);
    MoveTo(selector, NameAt(selector));
    ASSERT_EQ(selector->GetHotPart(), ZDataSelector::MeasurementPart);
    EXPECT_GE(log.mPaints, 1) << "a hot part is painted at once";
    EXPECT_EQ(log.mCursors, QList<Qt::CursorShape> { Qt::PointingHandCursor });

    const int painted = log.mPaints;
    // The move ends on the units, which would light up if the button were not held.
    MoveTo(selector, UnitsAt(selector), Qt::LeftButton);
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::NoPart);
    EXPECT_EQ(log.mPaints, painted);

    // The menu open: the pointer's moves change nothing lit, and leaving keeps the highlight.
    MoveTo(selector, NameAt(selector));
    selector->GetMenu()->addAction(QStringLiteral("Open"));
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    selector->GetMenu()->popup(selector->mapToGlobal(QPoint(0, selector->height())));
    ASSERT_TRUE(selector->GetMenu()->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(selector, &leave);
    // The highlight marks the part that the open menu belongs to, so leaving the selector must not
    // clear it yet.
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::MeasurementPart);
    const int paints = log.mPaints;
    MoveTo(selector, UnitsAt(selector));
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::NoPart);
    // The hot part is cleared but no paint follows, so the highlight on screen stays as it was.
    EXPECT_EQ(log.mPaints, paints);
    selector->GetMenu()->hide();
    // The name is lit again first; otherwise the hot part would already be empty and the leave
    // below would prove nothing.
    MoveTo(selector, NameAt(selector));
    QApplication::sendEvent(selector, &leave);
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::NoPart);
}
