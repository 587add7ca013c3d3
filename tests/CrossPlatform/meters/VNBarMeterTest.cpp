/*
 * Drives bar meters through picks, signals, named properties, and wheel and drag events delivered
 * straight to the items of a scene. A typical test changes a meter, then checks its columns or
 * axes and how far the undo index has moved, so a refused action shows up as a distance of zero.
 * The first measurement picked decides which others the meter takes, so the order of the picks
 * matters. The events are built by hand and handled before sendEvent returns, which lets results
 * be read on the next line.
 */
#include "tests/CrossPlatform/meters/BarMeterFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/meters/VNBarMeterDataSelectorProxy.h"
#include "CrossPlatform/meters/VNBarMeterRenderer.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeterRenderer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QDomDocument>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMimeData>
#include <QSignalSpy>

namespace {
// A wheel event over the meter at a point of its own coordinates.
bool SendWheel(QGraphicsScene& scene, VNBarMeter* meter, int delta, const QPointF& at = QPointF(200, 120))
{
    // sendEvent hands the event to the meter itself, whatever else lies under the point. The scene
    // position is mapped from the local one because a test may have moved the meter with setPos. A
    // new QEvent counts as accepted, so the flag is cleared first; otherwise the result would be
    // true even when nobody handled the event.
    QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
    event.setDelta(delta);
    event.setOrientation(Qt::Vertical);
    event.setPos(at);
    event.setScenePos(meter->mapToScene(at));
    event.setAccepted(false);
    scene.sendEvent(meter, &event);
    return event.isAccepted();
}

} // namespace

TEST_F(BarMeterTest, ANewMeterHasOneFreeColumnAndIsMadeByClassName)
{
    VNBarMeter* meter = NewMeter();
    EXPECT_EQ(meter->GetColumnCount(), 1);
    EXPECT_TRUE(meter->GetAutoScale());
    EXPECT_FALSE(meter->GetShowDigitalReadout());
    EXPECT_EQ(meter->GetConnectedBarIndex(), -1);
    EXPECT_EQ(meter->GetGenMeasTypeConstraint(), -1);
    EXPECT_EQ(meter->GetUnitTypeConstraint(), -1);
    // The index counts from 0, so a new meter shows the third of its five statistics.
    EXPECT_EQ(meter->GetStatistics().GetIndex(), 2);
    EXPECT_EQ(meter->GetStatistics().GetNames().size(), 5);
    EXPECT_FALSE(meter->GetStatistics().mState);
    const VNBarMeterDataSelectorProxy* proxy = meter->GetSelectorProxy();
    EXPECT_FALSE(proxy->GetShowMeasurementSymbol());
    EXPECT_TRUE(proxy->GetShowUnits());
    EXPECT_TRUE(proxy->GetShowChannelIDName());
    EXPECT_EQ(proxy->GetShowName(), 2);
    EXPECT_NE(dynamic_cast<IEmbeddableContent*>(meter), nullptr);
    QList<QPair<QObject*, bool>> objects;
    meter->GetPropertyObjects(objects);
    // The order counts here: the meter itself comes first, its selector adapter second.
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects.at(0).first, meter);
    EXPECT_EQ(objects.at(1).first, static_cast<QObject*>(meter->GetSelectorAdapter()));

    // Registration has to come before Create, which looks the class up by its name. The test takes
    // ownership of the object it gets back.
    RegisterDisplays();
    std::unique_ptr<QObject> made(NamedCreatorRegistry::Instance().Create(DisplayClassNames::BarMeterClass));
    EXPECT_NE(qobject_cast<VNBarMeter*>(made.get()), nullptr);
}

TEST_F(BarMeterTest, TheFirstMeasurementConnectsItsColumnAndConstrainsTheOthers)
{
    VNBarMeter* meter = NewMeter();
    ZSensorMeasurement* temperature = AddTemperature();
    // The spy records only what is emitted after it is connected, so it has to exist before the
    // pick.
    QSignalSpy properties(meter, &VNBarMeter::UpdateProperties);
    Pick(meter, 0, temperature);
    EXPECT_EQ(meter->GetConnectedBarIndex(), 0);
    EXPECT_EQ(meter->GetGenMeasTypeConstraint(), TemperatureType);
    EXPECT_EQ(meter->GetUnitTypeConstraint(), temperature->GetDataToken().GetUnitType());
    EXPECT_EQ(ColumnSource(meter, 0), temperature->GetEUID());
    EXPECT_FALSE(properties.isEmpty());
    // One pick is one undo step, although it sets the column's source, the connected column and
    // both constraints.
    EXPECT_EQ(Undo().ActiveIndex(), 1);

    emit meter->SignalInsertColumn();
    ASSERT_EQ(meter->GetColumnCount(), 2);
    EXPECT_EQ(meter->GetSelectedColumnIndex(), 1) << "the new column is selected";
    // The pressure fails the measurement type that the first pick fixed. The second temperature
    // passes, as its value plays no part in the constraint.
    ZSensorMeasurement* pressure = AddPressure();
    ZSensorMeasurement* second = AddTemperature(30.0);
    EXPECT_FALSE(meter->AcceptsToken(pressure->GetDataToken()));
    EXPECT_TRUE(meter->AcceptsToken(second->GetDataToken()));
    // Read after the insert, so that only the pick below could move the index.
    const int before = Undo().ActiveIndex();
    Pick(meter, 1, pressure);
    EXPECT_EQ(Undo().ActiveIndex(), before) << "a pressure is refused next to a temperature";
    EXPECT_TRUE(ColumnSource(meter, 1).isNull());
    Pick(meter, 1, second);
    EXPECT_EQ(ColumnSource(meter, 1), second->GetEUID());
    EXPECT_EQ(meter->GetConnectedBarIndex(), 0) << "the connected column stays";

    // A pressure dropped on the second column is refused as well.
    QMimeData data;
    pressure->GetDataToken().WriteToMimeData(data);
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    enter.setMimeData(&data);
    // Cleared first, since a new event counts as accepted and the check below would fail without
    // any handler having agreed.
    enter.setAccepted(false);
    mScene.sendEvent(meter->GetBarColumn(1), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(BarMeterTest, TheAxisSelectorNamesTheMeasurementAndItsUnitAsThePanelSetsIt)
{
    VNBarMeter* meter = NewMeter();
    // Both axes have a selector from the start, but only the one of the active axis is shown, and
    // only once a column has data.
    ZDataSelectorGraphicsItem* vertical = meter->GetVerticalAxis()->GetDataSelector();
    ZDataSelectorGraphicsItem* horizontal = meter->GetHorizontalAxis()->GetDataSelector();
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_FALSE(vertical->isVisible()) << "no column has data yet";

    Pick(meter, 0, AddTemperature());
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_TRUE(vertical->GetText().contains(QStringLiteral("Temperature")))
        << vertical->GetText().toStdString();
    EXPECT_TRUE(vertical->GetText().contains(QStringLiteral("°C"))) << vertical->GetText().toStdString();

    // The panel's unit switch reaches the axis selector.
    meter->GetSelectorProxy()->SetShowUnits(false);
    EXPECT_FALSE(vertical->GetText().contains(QStringLiteral("°C"))) << vertical->GetText().toStdString();
    EXPECT_TRUE(vertical->GetText().contains(QStringLiteral("Temperature")))
        << vertical->GetText().toStdString();
    // Switched back on, because the checks below look for the unit again.
    meter->GetSelectorProxy()->SetShowUnits(true);

    // In horizontal layout the horizontal axis names the bars.
    meter->SetUseHorizontalLayout(true);
    EXPECT_TRUE(horizontal->isVisible());
    EXPECT_FALSE(vertical->isVisible());
    EXPECT_TRUE(horizontal->GetText().contains(QStringLiteral("°C"))) << horizontal->GetText().toStdString();

    // A meter read from its saved element names its bars as well.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Root"));
    document.appendChild(root);
    meter->Save(root);
    VNBarMeter* loaded = NewMeter();
    // No pick is made on this meter, so the layout, the visible selector and its text all have to
    // come out of Load.
    loaded->Load(root);
    ZDataSelectorGraphicsItem* shown = loaded->GetHorizontalAxis()->GetDataSelector();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(loaded->GetVerticalAxis()->GetDataSelector()->isVisible());
    EXPECT_TRUE(shown->GetText().contains(QStringLiteral("Temperature"))) << shown->GetText().toStdString();
    EXPECT_TRUE(shown->GetText().contains(QStringLiteral("°C"))) << shown->GetText().toStdString();
}

TEST_F(BarMeterTest, MetadataNamesEachPropertyAndEnablesRemovalAndClearingOnlyWhenTheyApply)
{
    VNBarMeter* meter = NewMeter();
    struct Case
    {
        const char* mProperty;
        const char* mIcon;
        const char* mEnabled; // "" when not set
    };
    // A fresh meter has a single column without data, which is why RemoveColumn and
    // ClearMeasurements start out disabled.
    const Case cases[] = {
        { "AutoScale", "BarMeter_LiveScale.ico", "true" },
        { "ScaleToFit", "BarMeter_ScaleToFit.ico", "true" },
        { "InsertColumn", "BarMeter_AddBar.ico", "true" },
        { "RemoveColumn", "BarMeter_RemoveBar.ico", "false" },
        { "ShowDigitalReadout", "display_Digits.ico", "true" },
        { "Statistics", "general_Statistics.ico", "" },
        { "UseHorizontalLayout", "BarMeter_ToggleLayout.ico", "true" },
        { "ClearMeasurements", "BarMeter_ResetBars.ico", "false" },
    };
    for (const Case& c : cases) {
        QDomDocument document;
        // Parsing the text first also proves that it is well-formed XML, which a plain search for
        // substrings would not.
        ASSERT_TRUE(document.setContent(meter->GetMetaData(QString::fromLatin1(c.mProperty)))) << c.mProperty;
        const QString xml = document.toString();
        EXPECT_TRUE(xml.contains(QString::fromLatin1(c.mIcon))) << c.mProperty;
        // An empty expectation is a check of its own: the element must then be absent, not merely
        // false.
        if (*c.mEnabled)
            EXPECT_TRUE(
                xml.contains(QStringLiteral("<enabled>%1</enabled>").arg(QString::fromLatin1(c.mEnabled))))
                << c.mProperty << " " << xml.toStdString();
        else
            EXPECT_FALSE(xml.contains(QStringLiteral("<enabled>"))) << c.mProperty;
    }
    EXPECT_FALSE(meter->GetMetaData(QStringLiteral("Unknown")).contains(QStringLiteral(".ico")));

    Pick(meter, 0, AddTemperature());
    // The second column makes removal possible, and the measurement in column 0 makes clearing
    // possible.
    emit meter->SignalInsertColumn();
    EXPECT_TRUE(meter->GetMetaData(QStringLiteral("RemoveColumn")).contains(QStringLiteral("<enabled>true")));
    EXPECT_TRUE(
        meter->GetMetaData(QStringLiteral("ClearMeasurements")).contains(QStringLiteral("<enabled>true")));
}

TEST_F(BarMeterTest, WheelStepsOfOneMeterMergeAndAnotherMetersStepStaysApart)
{
    VNBarMeter* first = NewMeter();
    VNBarMeter* second = NewMeter();
    // Moved down so that the two meters don't lie on top of each other in the scene.
    second->setPos(0, 400);
    for (VNBarMeter* meter : { first, second })
        ASSERT_TRUE(meter->GetActiveAxis()->SetRange(0.0, 100.0));
    const int start = Undo().ActiveIndex();

    EXPECT_FALSE(SendWheel(mScene, first, 0)) << "a zero delta does nothing";
    EXPECT_EQ(Undo().ActiveIndex(), start);
    EXPECT_EQ(first->GetActiveAxis()->GetMaximum(), 100.0);

    // Three notches take the width from 100 to about 133.1, which is 1.1 cubed. They merge into
    // one undo entry because they follow each other on the same meter.
    for (int step = 0; step < 3; ++step)
        SendWheel(mScene, first, 120);
    const double zoomedMinimum = first->GetActiveAxis()->GetMinimum();
    const double zoomedMaximum = first->GetActiveAxis()->GetMaximum();
    EXPECT_GT(zoomedMaximum - zoomedMinimum, 100.0) << "a positive delta widens the range by 1.1 a step";
    EXPECT_EQ(Undo().ActiveIndex(), start + 1) << "three steps on one meter, one entry";
    // A negative delta narrows the range. This entry lies on top of the stack, so it is the first
    // to be undone below.
    SendWheel(mScene, second, -120);
    EXPECT_EQ(Undo().ActiveIndex(), start + 2) << "a step on another meter is an entry of its own";
    EXPECT_LT(second->GetActiveAxis()->GetMaximum() - second->GetActiveAxis()->GetMinimum(), 100.0);

    Undo().Undo();
    EXPECT_EQ(second->GetActiveAxis()->GetMinimum(), 0.0);
    EXPECT_EQ(second->GetActiveAxis()->GetMaximum(), 100.0);
    EXPECT_EQ(first->GetActiveAxis()->GetMinimum(), zoomedMinimum) << "undoing B leaves A zoomed";
    EXPECT_EQ(first->GetActiveAxis()->GetMaximum(), zoomedMaximum);
    // The merged entry goes back to the range before the first of the three notches, not to the
    // one before the last.
    Undo().Undo();
    EXPECT_EQ(first->GetActiveAxis()->GetMinimum(), 0.0);
    EXPECT_EQ(first->GetActiveAxis()->GetMaximum(), 100.0);
    Undo().Redo();
    EXPECT_EQ(first->GetActiveAxis()->GetMaximum(), zoomedMaximum);
}

TEST_F(BarMeterTest, TouchpadDeltasAddUpToOneStepInTheirOwnDirection)
{
    VNBarMeter* meter = NewMeter();
    ASSERT_TRUE(meter->GetActiveAxis()->SetRange(0.0, 100.0));
    const int start = Undo().ActiveIndex();
    for (int event = 0; event < 5; ++event)
        SendWheel(mScene, meter, 7);
    EXPECT_EQ(Undo().ActiveIndex(), start) << "35 of 120 is no step yet";
    EXPECT_EQ(meter->GetActiveAxis()->GetMaximum(), 100.0);
    // Thirteen more events bring the sum to 18 times 7, or 126, past the 120 of one notch; after
    // the 17th it is still 119. The deltas have to be added up, since a step for each event would
    // widen the range 18 times.
    for (int event = 0; event < 13; ++event)
        SendWheel(mScene, meter, 7);
    EXPECT_EQ(Undo().ActiveIndex(), start + 1);
    const double span = meter->GetActiveAxis()->GetMaximum() - meter->GetActiveAxis()->GetMinimum();
    // Neither 1.1 nor the resulting ends need be exact in binary, so the width is compared with a
    // tolerance of a few units in the last place.
    EXPECT_DOUBLE_EQ(span, 110.0) << "small positive deltas zoom as a positive notch does";
}

TEST_F(BarMeterTest, TheLayoutSwitchKeepsTheAxisSettingsBothWays)
{
    VNBarMeter* meter = NewMeter();
    Pick(meter, 0, AddTemperature());
    ZLinearAxis* vertical = meter->GetVerticalAxis();
    // A range and a lock that a fresh axis doesn't have, so that finding them on the other axis
    // shows they were carried over.
    ASSERT_TRUE(vertical->SetRange(-20.0, 80.0));
    vertical->SetTranslationLocked(true);

    // Set by name through the property system, which has to reach the same switch as the direct
    // call. The direct call reports whether it changed the layout, so repeating it gives false.
    meter->setProperty("UseHorizontalLayout", true);
    EXPECT_TRUE(meter->IsHorizontal());
    EXPECT_FALSE(meter->SetHorizontalLayout(true)) << "already horizontal";
    ZLinearAxis* horizontal = meter->GetHorizontalAxis();
    EXPECT_EQ(meter->GetActiveAxis(), horizontal);
    EXPECT_TRUE(horizontal->isVisible());
    EXPECT_FALSE(vertical->isVisible());
    EXPECT_EQ(horizontal->GetMinimum(), -20.0);
    EXPECT_EQ(horizontal->GetMaximum(), 80.0);
    EXPECT_TRUE(horizontal->IsTranslationLocked());
    // The bar area must follow the switch, or the bars would be measured against the axis that is
    // now hidden.
    EXPECT_EQ(meter->GetBarArea()->GetAxis(), horizontal);
    // The bars run along the horizontal axis: a bar area as wide as the axis.
    EXPECT_EQ(meter->GetBarArea()->geometry().left(), horizontal->geometry().left());
    EXPECT_EQ(meter->GetBarArea()->size().width(), horizontal->size().width());

    // The lock that came over from the vertical axis does not refuse a direct SetRange, even
    // though the minimum moves from -20 to 5. It holds the minimum when the meter fits or widens
    // the range itself.
    ASSERT_TRUE(horizontal->SetRange(5.0, 15.0));
    meter->setProperty("UseHorizontalLayout", false);
    EXPECT_EQ(meter->GetActiveAxis(), vertical);
    // The vertical axis was left at -20 to 80, so 5 and 15 show that the switch copies the range
    // on the way back too.
    EXPECT_EQ(vertical->GetMinimum(), 5.0);
    EXPECT_EQ(vertical->GetMaximum(), 15.0);
    EXPECT_EQ(meter->GetBarArea()->GetAxis(), vertical);
}

TEST_F(BarMeterTest, DraggingAColumnReordersThroughOneUndoStep)
{
    VNBarMeter* meter = NewMeter();
    ZSensorMeasurement* a = AddTemperature(10.0);
    ZSensorMeasurement* b = AddTemperature(20.0);
    Pick(meter, 0, a);
    emit meter->SignalInsertColumn();
    Pick(meter, 1, b);
    ASSERT_EQ(ColumnSource(meter, 1), b->GetEUID());

    // One payload serves both drops. It names column 0, which still holds the first measurement
    // after the first drop because nothing has moved.
    std::unique_ptr<QMimeData> payload(meter->GetBarColumn(0)->CreateDragMimeData());
    auto drop = [&](VNBarMeterColumn* target, const QMimeData* mime, bool afterCentre) {
        // A quarter of the width lies before the target's centre and three quarters lie past it;
        // that side decides where the dragged column goes. The move event comes first, as in a
        // drag with the mouse, and the drop follows at the same point.
        const QPointF at(afterCentre ? target->size().width() * 0.75 : target->size().width() * 0.25, 10);
        QGraphicsSceneDragDropEvent move(QEvent::GraphicsSceneDragMove);
        move.setMimeData(mime);
        move.setPos(at);
        mScene.sendEvent(target, &move);
        QGraphicsSceneDragDropEvent dropped(QEvent::GraphicsSceneDrop);
        dropped.setMimeData(mime);
        dropped.setPos(at);
        mScene.sendEvent(target, &dropped);
    };
    const int start = Undo().ActiveIndex();
    drop(meter->GetBarColumn(1), payload.get(), false);
    EXPECT_EQ(Undo().ActiveIndex(), start) << "before its right neighbour a column stays where it is";
    EXPECT_EQ(meter->GetDropSide(), 0) << "the drop takes the indicator away";

    // Column 0 placed behind column 1 turns the order a, b into b, a.
    drop(meter->GetBarColumn(1), payload.get(), true);
    EXPECT_EQ(Undo().ActiveIndex(), start + 1);
    EXPECT_EQ(ColumnSource(meter, 0), b->GetEUID());
    EXPECT_EQ(ColumnSource(meter, 1), a->GetEUID());
    // A column reports its place after the move, not the one it was created with.
    EXPECT_EQ(meter->GetBarColumn(1)->GetColumnIndex(), 1);
    Undo().Undo();
    EXPECT_EQ(ColumnSource(meter, 0), a->GetEUID());
    EXPECT_EQ(ColumnSource(meter, 1), b->GetEUID());
    Undo().Redo();
    EXPECT_EQ(ColumnSource(meter, 0), b->GetEUID());
}

TEST_F(BarMeterTest, ColumnPayloadsOfAnotherMeterOrOutOfRangeAreRefused)
{
    VNBarMeter* meter = NewMeter();
    VNBarMeter* other = NewMeter();
    other->setPos(0, 400);
    Pick(meter, 0, AddTemperature());
    // Two inserts make three columns, 0 to 2, so 3 is the first index out of range.
    emit meter->SignalInsertColumn();
    emit meter->SignalInsertColumn();
    emit other->SignalInsertColumn();
    // Index 1 exists in the target meter too, so a check of the range alone would let this payload
    // through; it has to be refused for the meter it came from.
    std::unique_ptr<QMimeData> foreign(other->GetBarColumn(1)->CreateDragMimeData());
    std::unique_ptr<QMimeData> own(meter->GetBarColumn(0)->CreateDragMimeData());
    // Starts from a payload the meter wrote itself and overwrites its first four bytes, because
    // ReadWrite opens the stream at position 0 and keeps the array's content. The bytes behind the
    // index stay as they were, so the cases differ in the index alone. The caller owns the
    // returned object.
    auto withIndex = [&](qint32 index) {
        QByteArray bytes = own->data(DisplayMimeFormats::BarMeterColumnFormat);
        QDataStream stream(&bytes, QIODevice::ReadWrite);
        stream << index;
        auto* mime = new QMimeData;
        mime->setData(DisplayMimeFormats::BarMeterColumnFormat, bytes);
        return mime;
    };
    struct Case
    {
        const char* mWhat;
        std::unique_ptr<QMimeData> mMime;
        // Whether the payload can be read, which also decides whether the drop makes an undo step.
        bool mRead;
    };
    Case cases[] = {
        { "own column 0", std::unique_ptr<QMimeData>(withIndex(0)), true },
        { "another meter's column", std::move(foreign), false },
        { "index past the columns", std::unique_ptr<QMimeData>(withIndex(3)), false },
        { "negative index", std::unique_ptr<QMimeData>(withIndex(-1)), false },
        { "short payload", std::make_unique<QMimeData>(), false },
    };
    // Two bytes are too few for a 32-bit index, so the read has to fail before an index is used.
    cases[4].mMime->setData(DisplayMimeFormats::BarMeterColumnFormat, QByteArray(2, '\0'));
    LogCapture log;
    for (const Case& c : cases) {
        int index = -1;
        EXPECT_EQ(meter->GetBarColumn(2)->ReadDraggedIndex(c.mMime.get(), index), c.mRead) << c.mWhat;
        const int start = Undo().ActiveIndex();
        QGraphicsSceneDragDropEvent dropped(QEvent::GraphicsSceneDrop);
        dropped.setMimeData(c.mMime.get());
        dropped.setPos(QPointF(meter->GetBarColumn(2)->size().width() - 1, 5));
        // No move event is sent here, so the drop side is set by hand. Column 0 dropped behind
        // column 2 changes the order and makes one step, while the refused payloads leave the undo
        // stack alone.
        meter->GetBarColumn(2)->SetDropHighlight(VNBarMeterColumn::DropAfter);
        mScene.sendEvent(meter->GetBarColumn(2), &dropped);
        EXPECT_EQ(Undo().ActiveIndex() - start, c.mRead ? 1 : 0) << c.mWhat;
        // Puts the columns back in order, so that the next case starts from the same meter.
        if (c.mRead)
            Undo().Undo();
    }
    // One capture spans all the cases, so the message has to turn up at least once, not for each
    // refusal.
    EXPECT_TRUE(log.Contains(QStringLiteral("no column of this bar meter")));
}
