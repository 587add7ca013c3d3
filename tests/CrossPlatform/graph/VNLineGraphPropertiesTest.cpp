/*
 * Drives a line graph through Qt's meta-object system, the way a generic property panel would:
 * values go in by name with setProperty, come back with property, and UpdateProperty signals are
 * recorded in between. The fixture supplies the graph on a page, and tests grow plot areas, add
 * measurements and runs, then call UpdatePropertyStates before reading the enabled flags. Several
 * tests walk a table of cases on one graph, so the state left by one case is the starting point of
 * the next. Metadata records are compared as text with a golden file, and indexes into check lists
 * are tied to the plot area fields behind them.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QBuffer>
#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>

#include <functional>

namespace {

// Adds access by property name and signal recording to the page fixture. The graph and the helpers
// that grow plot areas or add measurements and runs are not defined here; they come with the
// included header.
class LineGraphProperties : public LineGraphOnPage
{
protected:
    // Strings are loaded through a static call, so they are not tied to the life of this fixture.
    // Tests below switch the program language, which is why the teardown loads from an empty
    // buffer before the base class takes its page down.
    void TearDown() override
    {
        QBuffer empty;
        // A QBuffer can't be read until it is opened, even when it holds nothing.
        empty.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(empty);
        LineGraphOnPage::TearDown();
    }
    // An undeclared name gives an invalid QVariant instead of a failure, so a misspelt name shows
    // up only in what the caller checks afterwards.
    QVariant Read(const char* name) const { return mGraph->property(name); }
    // A value that can't be converted to T comes back as a default-constructed T. A wrong type
    // therefore looks like an empty list or a zero, not like an error.
    template <typename T> T ReadAs(const char* name) const { return Read(name).value<T>(); }
    // The names of the UpdateProperty signals seen while the action ran.
    QStringList UpdatedWhile(const std::function<void()>& action)
    {
        QStringList names;
        // With no context object the lambda runs directly inside the emission, so the names arrive
        // in the order the signals were sent and repeats are kept. Signals sent after the action
        // returns are not recorded.
        auto connection = QObject::connect(mGraph, &VNLineGraph::UpdateProperty,
            [&names](QObject*, const char* name, bool) { names << QString::fromLatin1(name); });
        action();
        // The lambda holds a reference to the local list. Left connected, it would write to a
        // destroyed object at the next emission.
        QObject::disconnect(connection);
        return names;
    }
};

// Builds a check list with placeholder names. The count sets only the number of names, and the
// checks are a sparse map: an index that is absent reads as false through value(). Nothing ties
// the two together, so callers can build lists of a length the graph does not expect.
ZCheckListWithStateType CheckList(int count, QMap<int, bool> checks, bool state)
{
    ZCheckListWithStateType list;
    for (int index = 0; index < count; ++index)
        list.mNames << QStringLiteral("entry %1").arg(index);
    list.mChecks = checks;
    list.mState = state;
    return list;
}

// The order is part of the expectation, so adding, removing or moving a signal or slot means
// updating the list. Qt's moc groups methods as signals, then slots, then invokables, and gives an
// extra entry to each shortened form of a method with default arguments.
TEST_F(LineGraphProperties, TheMetaObjectListsTheSignalsSlotsAndPropertiesInOrder)
{
    const QMetaObject* meta = mGraph->metaObject();
    QStringList methods;
    // Starting at methodOffset leaves out the methods inherited from the base classes.
    for (int index = meta->methodOffset(); index < meta->methodCount(); ++index)
        methods << QString::fromLatin1(meta->method(index).name());
    EXPECT_EQ(methods,
        QStringList({ "NotifyInsertVerticalAxis", "NotifyInsertPlotArea", "NotifyDeleteActiveElement",
            "NotifyCreateSmartTool", "NotifyCreateSlopeTool", "NotifyCreateSelection",
            "NotifyCreateAnnotation", "NotifyCreateVerticalHandTool", "NotifyCreateHorizontalHandTool",
            "NotifyDisplayMeasurementChanged", "ReinitializePropertyUI", "UpdateProperty", "UpdateProperties",
            "OnAutoScale", "OnInsertVerticalAxis", "OnInsertPlotArea", "OnRemoveVerticalAxis",
            "OnRemovePlotArea", "OnDeleteActiveElement", "OnCreateSmartTool", "OnCreateSlopeTool",
            "OnCreateSelection", "OnCreateAnnotation", "OnCreateVerticalHandTool",
            "OnCreateHorizontalHandTool", "UpdateAppearance", "SmoothingSliderMoved", "GetMetaData" }));
    // Offset 11 is the twelfth name in the list above, UpdateProperty. Qt stores signatures
    // normalised, hence no spaces after the commas.
    EXPECT_EQ(meta->method(meta->methodOffset() + 11).methodSignature(),
        QByteArray("UpdateProperty(QObject*,const char*,bool)"));

    struct Expected
    {
        const char* name;
        const char* type;
        const char* notify; // a command: read only, triggered through this signal
    };
    // Listed in declaration order, because the loop below pairs entries by position and not by
    // name.
    const Expected expected[] = { { "PropAutoScale", "ZCheckListWithStateType", nullptr },
        { "AutoScalingBehaviors", "ZListWithStateType", nullptr },
        { "AvailableDataSets", "ZCheckListWithStateType", nullptr },
        { "TrialFilterChecklist", "ZCheckListWithStateType", nullptr },
        { "PropCreateSelection", "ZCommand", "NotifyCreateSelection" },
        { "Statistics", "ZCheckListWithStateType", nullptr }, { "PropShowAreaUnderCurve", "bool", nullptr },
        { "CurveFits", "ZCheckListWithStateType", nullptr }, { "PropCreateSmartTool", "ZListType", nullptr },
        { "PropCreateSlopeTool", "ZCommand", "NotifyCreateSlopeTool" },
        { "PropCommandCreateAnnotation", "ZCommand", "NotifyCreateAnnotation" },
        { "SmoothingSlider", "ZIntRangeWithStateType", nullptr },
        { "PropCreatePredictionTool", "ZListType", nullptr },
        { "DataExclusionOperations", "ZListType", nullptr },
        { "DataDeletionOperations", "ZListType", nullptr },
        { "PropInsertVerticalAxis", "ZCommand", "NotifyInsertVerticalAxis" },
        { "PropInsertXSynchronizedGraphArea", "ZCommand", "NotifyInsertPlotArea" },
        { "PropDeleteActiveElement", "ZCommand", "NotifyDeleteActiveElement" },
        { "PropActivateMoveMode", "bool", nullptr }, { "PropShowMirroredAxes", "bool", nullptr },
        { "PropColorStrategy", "ZListType", nullptr } };
    // Stops the test when the counts differ, since the loop would then pair entries with the wrong
    // properties or run past the last one.
    ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), int(std::size(expected)));
    for (int index = 0; index < int(std::size(expected)); ++index) {
        const QMetaProperty property = meta->property(meta->propertyOffset() + index);
        const Expected& e = expected[index];
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(property.name(), e.name);
        EXPECT_STREQ(property.typeName(), e.type);
        EXPECT_TRUE(mGraph->property(e.name).isValid());
        // A null notify in the table stands for a writable property. A command must have no write
        // accessor, and its signal is then compared by name.
        EXPECT_EQ(property.isWritable(), e.notify == nullptr);
        if (e.notify)
            EXPECT_EQ(property.notifySignal().name(), QByteArray(e.notify));
    }
}

// A command can't be written. It is run by emitting its notify signal, which the graph has
// connected to the matching slot; the result shows in the plot area count, which goes from two to
// three.
TEST_F(LineGraphProperties, CommandPropertiesRunTheirSlotThroughTheNotifySignal)
{
    GrowTo(2);
    // setProperty returns false because the property has no write accessor.
    EXPECT_FALSE(mGraph->setProperty("PropInsertXSynchronizedGraphArea", QVariant::fromValue(ZCommand())));
    const QMetaProperty insert = mGraph->metaObject()->property(
        mGraph->metaObject()->indexOfProperty("PropInsertXSynchronizedGraphArea"));
    // Invoking a signal through its QMetaMethod emits it. The direct call matters because the next
    // line checks the effect at once.
    insert.notifySignal().invoke(mGraph, Qt::DirectConnection);
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 3);
    // The horizontal hand tool's slot exists and does nothing.
    EXPECT_TRUE(QMetaObject::invokeMethod(mGraph, "OnCreateHorizontalHandTool", Qt::DirectConnection));
    EXPECT_TRUE(mGraph->GetTools().isEmpty());
}

// Each case writes a value, checks what reads back and compares the exact sequence of
// UpdateProperty names. An empty sequence means the setter must stay silent. The cases share one
// graph and run in table order, which is why move mode is switched on and then off at the end.
TEST_F(LineGraphProperties, EachWritableValueReadsBackAsTheGraphStoresIt)
{
    // The check lists must have the graph's own length to be accepted, so the sizes are taken from
    // the graph and not written as numbers.
    const int statistics = mGraph->GetStatisticsList().mNames.size();
    const int fits = mGraph->GetCurveFitList().mNames.size();
    struct Case
    {
        const char* name;
        QVariant written;
        // Receives the value read back after the write, not the one written.
        std::function<void(const QVariant&)> check;
        QStringList updates;
    };
    const Case cases[] = {
        { "PropAutoScale", QVariant::fromValue(CheckList(1, { { 0, true } }, true)),
            [&](const QVariant& value) {
                // The state goes in as true and reads back as false; only the check of entry 0 is
                // kept, and it lands in the auto scale from zero setting.
                const auto list = value.value<ZCheckListWithStateType>();
                EXPECT_TRUE(list.mChecks.value(0));
                EXPECT_FALSE(list.mState);
                EXPECT_TRUE(mGraph->GetAutoScaleFromZero());
            },
            {} },
        { "AutoScalingBehaviors", QVariant::fromValue(ZListWithStateType(1, {}, true)),
            [&](const QVariant& value) {
                // The list index is translated before it reaches the plot area: index 1 is stored
                // there as 6.
                EXPECT_EQ(value.value<ZListWithStateType>().GetIndex(), 1);
                EXPECT_TRUE(value.value<ZListWithStateType>().mState);
                EXPECT_EQ(PlotArea(0)->mAutoScalingBehaviorWhenDataPointChanges, 6);
            },
            {} },
        { "Statistics", QVariant::fromValue(CheckList(statistics, { { 1, true } }, true)),
            [&](const QVariant& value) {
                EXPECT_TRUE(value.value<ZCheckListWithStateType>().mChecks.value(1));
                EXPECT_TRUE(value.value<ZCheckListWithStateType>().mState);
            },
            { "Statistics" } },
        { "CurveFits", QVariant::fromValue(CheckList(fits, { { 3, true } }, false)),
            [&](const QVariant& value) {
                // A checked entry and the list's overall state are independent: fit 3 stays
                // checked while the state reads false. Entry 4 guards against neighbours being
                // checked too.
                const auto list = value.value<ZCheckListWithStateType>();
                EXPECT_TRUE(list.mChecks.value(3));
                EXPECT_FALSE(list.mChecks.value(4));
                EXPECT_FALSE(list.mState);
            },
            { "CurveFits" } },
        { "PropShowAreaUnderCurve", true, [](const QVariant& value) { EXPECT_TRUE(value.toBool()); }, {} },
        { "SmoothingSlider", QVariant::fromValue(ZIntRangeWithStateType(7, 51, 11, true)),
            [](const QVariant& value) {
                // 11 is odd and lies between 7 and 51, so it is stored unchanged.
                EXPECT_EQ(value.value<ZIntRangeWithStateType>().mValue, 11);
                EXPECT_TRUE(value.value<ZIntRangeWithStateType>().mState);
            },
            // The amount, then the switch it turned on.
            { "SmoothingSlider", "SmoothingSlider" } },
        // Menus start their action and read back as menus again.
        { "PropCreateSmartTool", QVariant::fromValue(ZListType(0, {})),
            [](const QVariant& value) { EXPECT_EQ(value.value<ZListType>().GetIndex(), -1); },
            { "PropCreateSmartTool" } },
        { "PropCreatePredictionTool", QVariant::fromValue(ZListType(1, {})),
            [](const QVariant& value) { EXPECT_EQ(value.value<ZListType>().GetIndex(), -1); },
            { "PropCreatePredictionTool" } },
        { "DataExclusionOperations", QVariant::fromValue(ZListType(2, {})),
            [](const QVariant& value) { EXPECT_EQ(value.value<ZListType>().GetIndex(), -1); },
            { "DataExclusionOperations" } },
        { "DataDeletionOperations", QVariant::fromValue(ZListType(0, {})),
            [](const QVariant& value) { EXPECT_EQ(value.value<ZListType>().GetIndex(), -1); },
            { "DataDeletionOperations" } },
        { "PropColorStrategy", QVariant::fromValue(ZListType(2, {})),
            [](const QVariant& value) { EXPECT_EQ(value.value<ZListType>().GetIndex(), 2); },
            { "PropColorStrategy" } },
        { "PropShowMirroredAxes", true, [](const QVariant& value) { EXPECT_TRUE(value.toBool()); }, {} },
        { "PropActivateMoveMode", true, [](const QVariant& value) { EXPECT_TRUE(value.toBool()); }, {} },
        { "PropActivateMoveMode", false, [](const QVariant& value) { EXPECT_FALSE(value.toBool()); }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool written = false;
        // The write's own result is carried out of the lambda by reference, so the write and its
        // signals are observed in one pass.
        const QStringList updates = UpdatedWhile([&] { written = mGraph->setProperty(c.name, c.written); });
        EXPECT_TRUE(written);
        c.check(Read(c.name));
        // Order and repeats count here: the smoothing case fails if its name is sent once instead
        // of twice.
        EXPECT_EQ(updates, c.updates);
    }
    // The fit chosen in the CurveFits case is held by the plot area and must survive the later
    // cases in the table.
    EXPECT_EQ(PlotArea(0)->GetCurveFitSelections().mChecks.value(3), true);
}

// Covers check lists of the wrong length and menu or colour indexes outside their range. These
// writes must send no UpdateProperty signal and leave the stored lists alone, while a smoothing
// value is adjusted instead of refused.
TEST_F(LineGraphProperties, ValuesOfTheWrongShapeAreRefusedOrClamped)
{
    // Copies taken before the table runs; they are compared once after it, so a change made by any
    // of the cases shows up there.
    const ZCheckListWithStateType statistics = mGraph->GetStatisticsList();
    const ZCheckListWithStateType fits = mGraph->GetCurveFitList();
    const ZListType colours = mGraph->ColorStrategyListValue();
    struct Case
    {
        const char* name;
        QVariant written;
    };
    const Case cases[] = {
        { "Statistics", QVariant::fromValue(CheckList(3, { { 2, true } }, true)) },
        { "Statistics", QVariant::fromValue(CheckList(400, { { 399, true } }, true)) },
        { "CurveFits", QVariant::fromValue(CheckList(30, { { 29, true } }, true)) },
        { "CurveFits", QVariant::fromValue(CheckList(0, {}, false)) },
        { "AvailableDataSets", QVariant::fromValue(CheckList(9, { { 8, true } }, true)) },
        { "TrialFilterChecklist", QVariant::fromValue(CheckList(2, {}, true)) },
        { "PropColorStrategy", QVariant::fromValue(ZListType(9, {})) },
        { "PropColorStrategy", QVariant::fromValue(ZListType(-4, {})) },
        { "PropCreateSmartTool", QVariant::fromValue(ZListType(99, {})) },
        { "DataExclusionOperations", QVariant::fromValue(ZListType(5, {})) },
        { "DataDeletionOperations", QVariant::fromValue(ZListType(-7, {})) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result of setProperty is not used: it tells that the value was handed to the setter,
        // not that the setter accepted it. Silence is the sign of refusal checked here.
        EXPECT_TRUE(UpdatedWhile([&] { mGraph->setProperty(c.name, c.written); }).isEmpty());
    }
    EXPECT_EQ(mGraph->GetStatisticsList(), statistics);
    EXPECT_EQ(mGraph->GetCurveFitList(), fits);
    EXPECT_EQ(mGraph->ColorStrategyListValue(), colours);
    EXPECT_TRUE(mGraph->GetTools().isEmpty());

    // The smoothing span stays odd and inside the slider whatever is written.
    for (int value : { -30, 0, 52, 1000, 8 }) {
        SCOPED_TRACE(value);
        mGraph->setProperty(
            "SmoothingSlider", QVariant::fromValue(ZIntRangeWithStateType(7, 51, value, true)));
        const int stored = mGraph->GetSmoothingSlider().mValue;
        // In C++ the remainder of a negative odd number is -1, so this also rejects a negative
        // span such as -29.
        EXPECT_EQ(stored % 2, 1);
        // Only the upper end is checked here; the next test covers the lower one, where 4 is
        // stored as 7.
        EXPECT_LE(stored, 51);
    }
}

// Even values go up to the next odd one and the result is held to the range: 8 becomes 9, 50
// becomes 51, and 52 would become 53 but is held at 51. An odd value in range, such as 21, passes
// unchanged.
TEST_F(LineGraphProperties, TheSmoothingSliderPassesOddSpansWithinItsMaximum)
{
    struct Case
    {
        int written;
        int position;
    };
    // The span applied is also held to the slider's range: 5 is below its minimum.
    const Case cases[] = { { 4, 7 }, { 8, 9 }, { 50, 51 }, { 52, 51 }, { 21, 21 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        mGraph->SetSmoothingSlider(ZIntRangeWithStateType(7, 51, c.written, true));
        EXPECT_EQ(mGraph->GetSmoothingSlider().mValue, c.position);
    }
    // Moving the slider while smoothing is off turns smoothing on.
    mGraph->SetSmoothingSlider(ZIntRangeWithStateType(7, 51, 21, false));
    // The last case left 21 in place, so the write above changes only the switch and must be able
    // to turn smoothing off. The next step depends on that.
    ASSERT_FALSE(mGraph->GetSmoothingSlider().mState);
    // 31 differs from the stored 21, so it counts as a move of the slider and turns smoothing on
    // even though the written state is false.
    mGraph->SetSmoothingSlider(ZIntRangeWithStateType(7, 51, 31, false));
    EXPECT_TRUE(mGraph->GetSmoothingSlider().mState);
    EXPECT_EQ(mGraph->GetSmoothingSlider().mValue, 31);
}

// One write on the graph must reach all its plot areas, not just the active one.
TEST_F(LineGraphProperties, ScalingBehavioursReachEveryPlotAreaAndTheSwitchOffStopsThem)
{
    GrowTo(3);
    mGraph->setProperty("AutoScalingBehaviors", QVariant::fromValue(ZListWithStateType(0, {}, true)));
    // Index 0 is stored as 3 for newly added data sets in each of the three plot areas.
    for (VNPlotArea* plotArea : mGraph->GetPlotAreas())
        EXPECT_EQ(plotArea->mAutoScalingBehaviorWhenNewDataSetAdded, 3);
    // With the state off the index must not matter, so 7 is tried beside 0, 1 and 2. Both
    // behaviours drop to 0 in each plot area.
    for (int index : { 0, 1, 2, 7 }) {
        SCOPED_TRACE(index);
        mGraph->setProperty(
            "AutoScalingBehaviors", QVariant::fromValue(ZListWithStateType(index, {}, false)));
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas()) {
            EXPECT_EQ(plotArea->mAutoScalingBehaviorWhenDataPointChanges, 0);
            EXPECT_EQ(plotArea->mAutoScalingBehaviorWhenNewDataSetAdded, 0);
        }
    }
}

// With the property off, a single plot area keeps its horizontal axis. With two, the area at index
// 0 loses its axis and the last one keeps it; turning the property on brings it back.
TEST_F(LineGraphProperties, MirroredAxesHideTheUpperHorizontalAxesButNeverTheOnlyOne)
{
    mGraph->setProperty("PropShowMirroredAxes", false);
    EXPECT_TRUE(PlotArea(0)->GetIndependentAxis()->isVisible());
    GrowTo(2);
    // Written again with the same value, now that there are two plot areas to apply it to.
    mGraph->setProperty("PropShowMirroredAxes", false);
    EXPECT_FALSE(PlotArea(0)->GetIndependentAxis()->isVisible());
    EXPECT_TRUE(PlotArea(1)->GetIndependentAxis()->isVisible());
    mGraph->setProperty("PropShowMirroredAxes", true);
    EXPECT_TRUE(PlotArea(0)->GetIndependentAxis()->isVisible());
}

// Entering move mode must clear the flags listed here while its own stays set. Only some of them
// are checked after leaving, since the others depend on what the graph holds.
TEST_F(LineGraphProperties, MoveModeLeavesOnlyItselfEnabledUntilItIsLeft)
{
    const QList<VNLineGraph::EnabledFlag> others = { VNLineGraph::PropAutoScale,
        VNLineGraph::PropInsertVerticalAxis, VNLineGraph::PropInsertXSynchronizedGraphArea,
        VNLineGraph::AvailableDataSets, VNLineGraph::CurveFits, VNLineGraph::PropCreateSlopeTool,
        VNLineGraph::AutoScalingBehaviors, VNLineGraph::PropShowMirroredAxes,
        VNLineGraph::PropCommandCreateAnnotation, VNLineGraph::DataExclusionOperations,
        VNLineGraph::DataDeletionOperations, VNLineGraph::Statistics };
    mGraph->setProperty("PropActivateMoveMode", true);
    EXPECT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::PropActivateMoveMode));
    // The flag is streamed into the message because the loop reports the same source line for each
    // one.
    for (VNLineGraph::EnabledFlag flag : others)
        EXPECT_FALSE(mGraph->IsEnabledFlag(flag)) << flag;
    mGraph->setProperty("PropActivateMoveMode", false);
    // The state update decides the entries that depend on the data.
    for (VNLineGraph::EnabledFlag flag : { VNLineGraph::PropAutoScale, VNLineGraph::PropInsertVerticalAxis,
             VNLineGraph::CurveFits, VNLineGraph::PropCommandCreateAnnotation, VNLineGraph::Statistics })
        EXPECT_TRUE(mGraph->IsEnabledFlag(flag)) << flag;
}

TEST_F(LineGraphProperties, TheRecordsOfEveryEntryMatchTheGoldenFile)
{
    // The records contain display names, so the language has to be chosen before they are built.
    UseProgramLanguage(QStringLiteral("enu"));
    // The order must match the lines of the golden file, as the records are joined and compared as
    // one text. The two hand tool entries are not declared properties, yet GetMetaData answers for
    // them as well.
    const char* names[] = { "PropAutoScale", "PropInsertVerticalAxis", "PropInsertXSynchronizedGraphArea",
        "PropDeleteActiveElement", "PropActivateMoveMode", "AvailableDataSets", "TrialFilterChecklist",
        "PropCreateSelection", "Statistics", "PropShowAreaUnderCurve", "PropCreateSmartTool",
        "PropCreatePredictionTool", "PropCreateSlopeTool", "CurveFits", "SmoothingSlider",
        "AutoScalingBehaviors", "PropShowMirroredAxes", "PropColorStrategy", "PropCommandCreateAnnotation",
        "PropCommandCreateVerticalHandTool", "PropCommandCreateHorizontalHandTool", "DataExclusionOperations",
        "DataDeletionOperations" };
    // The state of an empty graph on a page.
    mGraph->UpdatePropertyStates(0);
    QStringList records;
    for (const char* name : names) {
        QString record;
        // Called by name through the meta-object system, so this also proves that GetMetaData
        // stays invokable with a QString argument and a QString result.
        EXPECT_TRUE(QMetaObject::invokeMethod(mGraph, "GetMetaData", Qt::DirectConnection,
            Q_RETURN_ARG(QString, record), Q_ARG(QString, name)));
        records << record;
    }
    // The source directory comes from the environment. If it is not set, the path starts at /tests
    // and the open check below ends the test.
    QFile golden(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
        + QStringLiteral("/tests/CrossPlatform/graph/fixtures/line-graph-metadata.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    // Both sides are trimmed, so a newline at the end of the file makes no difference.
    EXPECT_EQ(records.join(QLatin1Char('\n')).trimmed().toStdString(),
        QString::fromUtf8(golden.readAll()).trimmed().toStdString());

    const QString slider = mGraph->GetMetaData(QStringLiteral("SmoothingSlider"));
    EXPECT_TRUE(slider.contains(QStringLiteral("<minWidgetWidth>177</minWidgetWidth>")))
        << slider.toStdString();
    // The minimum and maximum widths are equal, which pins the slider to one width.
    EXPECT_TRUE(slider.contains(QStringLiteral("<maxWidgetWidth>177</maxWidgetWidth>")));
    EXPECT_TRUE(slider.contains(QStringLiteral("<displayName>Smoothing</displayName>")));
    EXPECT_TRUE(slider.contains(QStringLiteral("<showSliderValue>true</showSliderValue>")));
    // The trial filter is never offered here; the colour choice always is, whatever the flags say.
    mGraph->SetPropActivateMoveMode(true);
    EXPECT_TRUE(mGraph->GetMetaData(QStringLiteral("TrialFilterChecklist"))
                    .contains(QStringLiteral("<enabled>false</enabled>")));
    EXPECT_TRUE(mGraph->GetMetaData(QStringLiteral("PropColorStrategy"))
                    .contains(QStringLiteral("<enabled>true</enabled>")));
    // Unlike the two entries above, this one follows its flag: move mode has cleared it, so the
    // record reads disabled.
    EXPECT_TRUE(mGraph->GetMetaData(QStringLiteral("PropAutoScale"))
                    .contains(QStringLiteral("<enabled>false</enabled>")));
    // An unknown name still yields a record, but one without a display name or an enabled field,
    // so a caller can't tell from an empty string that the name was wrong.
    const QString unknown = mGraph->GetMetaData(QStringLiteral("NoSuchEntry"));
    EXPECT_TRUE(unknown.contains(QStringLiteral("<toolBarSeparatorBefore>false</toolBarSeparatorBefore>")));
    EXPECT_FALSE(unknown.contains(QStringLiteral("displayName")));
    EXPECT_FALSE(unknown.contains(QStringLiteral("enabled")));
}

// Selection, statistics and smoothing are offered for a single series and withdrawn when a second
// run of the same sensor joins the plot area. The flags are read after an explicit
// UpdatePropertyStates call at each stage.
TEST_F(LineGraphProperties, OneSeriesOffersItsAnalysisAndASecondTakesItAway)
{
    TestDataMeasurement* sensor = AddMeasurement(1000);
    ZTwoDimensionDataRender* first = AddRun(PlotArea(0), sensor, 1);
    first->mShowMaximumStatistic = true;
    mGraph->UpdatePropertyStates(10);
    for (auto flag : { VNLineGraph::PropCreateSelection, VNLineGraph::Statistics, VNLineGraph::CurveFits,
             VNLineGraph::SmoothingSlider })
        EXPECT_TRUE(mGraph->IsEnabledFlag(flag)) << flag;
    // Entry 1 of the statistics list mirrors the maximum setting of the series.
    EXPECT_TRUE(mGraph->GetStatisticsList().mChecks.value(1));

    AddRun(PlotArea(0), sensor, 2);
    mGraph->UpdatePropertyStates(10);
    // CurveFits is left out of this second check, so the test says nothing about it for two
    // series.
    for (auto flag :
        { VNLineGraph::PropCreateSelection, VNLineGraph::Statistics, VNLineGraph::SmoothingSlider })
        EXPECT_FALSE(mGraph->IsEnabledFlag(flag)) << flag;

    // An empty plot area still offers its statistics, read from its own settings.
    GrowTo(2);
    // With no series to ask, the setting is made on the plot area's own properties; it appears as
    // entry 4 of the list.
    PlotArea(1)->GetBasicProperties()->mShowCountStatistic = true;
    // The flags and the statistics list describe the active plot area, so the empty one is made
    // active before the update.
    mGraph->SetActivePlotArea(PlotArea(1));
    mGraph->UpdatePropertyStates(10);
    EXPECT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::Statistics));
    EXPECT_FALSE(mGraph->IsEnabledFlag(VNLineGraph::PropCreateSelection));
    EXPECT_TRUE(mGraph->GetStatisticsList().mChecks.value(4));
}

// While interaction is suspended an update request must not be counted. Ending the suspension
// brings the states up to date by itself, which is why no further update call is made before the
// last check.
TEST_F(LineGraphProperties, StatesStayWhileInteractionIsSuspended)
{
    const int before = mGraph->GetStateUpdateCount();
    mGraph->SetInteractionSuspended(true);
    mGraph->UpdatePropertyStates(10);
    EXPECT_EQ(mGraph->GetStateUpdateCount(), before);
    mGraph->SetInteractionSuspended(false);
    EXPECT_GT(mGraph->GetStateUpdateCount(), before);
}

// The kind depends on the mix and the number of series, not on their order: a lone data parameter
// gives 3, a data parameter with any second series in the table gives 4 whichever comes first, and
// a lone sensor gives 2. Types 1014 to 1016 are the data parameters here and 1000 is the sensor.
TEST_F(LineGraphProperties, ThePlottedKindTellsDataParametersFromMeasurements)
{
    struct Case
    {
        const char* label;
        std::vector<int> types;
        int kind;
    };
    const Case cases[] = { { "two data parameters", { 1014, 1015 }, 4 },
        { "one data parameter", { 1014 }, 3 }, { "data parameter then sensor", { 1014, 1000 }, 4 },
        { "sensor then data parameter", { 1000, 1016 }, 4 }, { "sensor", { 1000 }, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh graph each time: the page's own is not reused.
        VNLineGraph graph;
        // Gives each series of a case its own run number, starting again at 1 for the next graph.
        int number = 1;
        for (int type : c.types) {
            TestDataMeasurement* measurement = AddMeasurement(type);
            AddRun(graph.GetPlotAreas().first(), measurement, number++);
        }
        graph.UpdatePlottedDataKind();
        EXPECT_EQ(graph.GetPlottedDataKind(), c.kind);
    }
}

// The vertical axis keeps one sensor throughout, and only the horizontal measurement changes. The
// tool is offered only in the case that puts a second sensor there.
TEST_F(LineGraphProperties, ThePredictionToolNeedsASensorAgainstAnotherMeasurement)
{
    struct Case
    {
        const char* label;
        int horizontalType;
        bool enabled;
    };
    const Case cases[] = { { "time", 1002, false }, { "model range", 1005, false }, { "index", 1006, false },
        { "sensor", 1000, true } };
    // Axis 1 is the vertical one and axis 0 the horizontal one in the calls below.
    TestDataMeasurement* vertical = AddMeasurement(1000);
    PlotArea(0)->SetAxisMeasurement(1, vertical->GetDataToken());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Even in the sensor case this is a separate measurement, so the two axes share a type but
        // not a data token.
        TestDataMeasurement* horizontal = AddMeasurement(c.horizontalType);
        PlotArea(0)->SetAxisMeasurement(0, horizontal->GetDataToken());
        mGraph->UpdatePropertyStates(10);
        EXPECT_EQ(mGraph->IsEnabledFlag(VNLineGraph::PropCreatePredictionTool), c.enabled);
    }
}

// Old positions shift by a growing offset: none up to 6, one at 7, two at 8 and three from 18, so
// 18 becomes 21 and 20 becomes 23. Values outside 0 to 20 give -1, including very large ones.
TEST_F(LineGraphProperties, OlderCurveFitIndexesMapOntoTheCurrentList)
{
    struct Case
    {
        int old;
        int current;
    };
    const Case cases[] = { { 0, 0 }, { 6, 6 }, { 7, 8 }, { 8, 10 }, { 17, 19 }, { 18, 21 }, { 20, 23 },
        { 21, -1 }, { -1, -1 }, { 1 << 30, -1 } };
    for (const Case& c : cases)
        EXPECT_EQ(VNLineGraph::MapOldCurveFitIndex(c.old), c.current) << c.old;
    // CurveFitMenuIndex starts from a different numbering than the old list: 16 leads to 23 here,
    // while the old list reaches 23 from 20. Its range ends at 16, so 17 gives -1.
    EXPECT_EQ(mGraph->CurveFitMenuIndex(16), 23);
    EXPECT_EQ(mGraph->CurveFitMenuIndex(5), 8);
    EXPECT_EQ(mGraph->CurveFitMenuIndex(17), -1);
    EXPECT_EQ(mGraph->ConvertOldCurveFitMenuIndex(21), -1);
}

TEST_F(LineGraphProperties, TheCurveFitPropertyNamesTheHorizontalMeasurement)
{
    UseProgramLanguage(QStringLiteral("enu"));
    TestDataMeasurement* temperature = AddMeasurement(1000);
    temperature->SetMeasurementName(QStringLiteral("Temperature"));
    // Input 0 of the data bundle is the horizontal measurement. The name and the input are set
    // before the list is built, because the entries take the measurement's name into their text.
    mGraph->GetDataBundle()->SetInput(0, temperature->GetDataToken());
    mGraph->BuildCurveFitList();
    const auto fits = ReadAs<ZCheckListWithStateType>("CurveFits");
    // Stops the test on a wrong size, since at() requires an index inside the list. The 24 entries
    // agree with 23 being the highest position in the index test above.
    ASSERT_EQ(fits.mNames.size(), 24);
    EXPECT_TRUE(fits.mNames.at(0).contains(QStringLiteral("Temperature"))) << fits.mNames.at(0).toStdString();
    EXPECT_TRUE(fits.mNames.at(14).contains(QStringLiteral("Temperature")));
}

} // namespace
