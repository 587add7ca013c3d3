/*
 * Checks the coordinate tool from its text helpers up to its behaviour on a plot area with two
 * runs. The helper tests call static functions directly. The tool tests mostly get a tool bound to
 * a data row from MakeToolAt, add the second point with ShowDelta, and then write public members
 * or raise the events of bundles, sources and axes by hand to reach a given state. A recurring
 * device is to put the text "stale" into a box or to move an anchor to (1, 1), so that a refresh
 * shows by replacing it. The undo stack, the experiment control and the string table are shared by
 * the process, so what a test changes there has to be put back where later tests depend on it.
 */
#include "tests/CrossPlatform/graphtools/CoordinateToolManagerFixture.h"

#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyOffsetInputDataAdapter.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/support/calculator/CalculatorLanguage.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The left-to-right and right-to-left marks of Unicode. They are invisible in text, so the tests
// spell them by name.
const QChar Lrm(0x200E);
const QChar Rlm(0x200F);

class CoordinateTextHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadDeltaTexts(); }
    void TearDown() override
    {
        // LoadStrings is static and its table outlives the fixture. Loading from a buffer with no
        // content keeps the texts of SetUp from lasting into later tests.
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }
};

TEST_F(CoordinateTextHelpersTest, ErrorValuesTakeTheOneOrTwoErrorTemplate)
{
    // The expected texts are built with the same formatter that is passed in, so the cases test
    // the choice of the template and not the number of decimals.
    ZNumberFormatter format;
    const QString half = format.FormatValue(0.5);
    const QString quarter = format.FormatValue(0.25);
    const QString none = format.FormatValue(qQNaN());
    struct Case
    {
        double first;
        double second;
        QString text;
    };
    // Equal errors share one "±", different ones are written as a plus and a minus part. NaN is
    // not equal to itself, so two NaN errors take the second form although they look alike.
    const Case cases[] = {
        { 0.5, 0.5, QStringLiteral("6 ± ") + half },
        { 0.5, 0.25, QStringLiteral("6 (+") + half + QStringLiteral(" −") + quarter + QLatin1Char(')') },
        { qQNaN(), qQNaN(), QStringLiteral("6 (+") + none + QStringLiteral(" −") + none + QLatin1Char(')') },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            VNCoordinateToolManager::FormatValueWithErrors(QStringLiteral("6"), c.first, c.second, format),
            c.text);
}

TEST_F(CoordinateTextHelpersTest, DirectionMarksOnlyForRightToLeftWithWesternDigits)
{
    // The two flags stand for right-to-left text and Western digits. Each is tried alone first,
    // and the plain text has to come out both times.
    const QString pattern = QStringLiteral("%1%2, %3%4");
    const QString a = QStringLiteral("2.50");
    const QString b = QStringLiteral(" s");
    const QString c = QStringLiteral("6.00");
    const QString d = QStringLiteral(" m");
    EXPECT_EQ(VNCoordinateToolManager::FormatTemplate4(true, false, pattern, a, b, c, d),
        QStringLiteral("2.50 s, 6.00 m"));
    EXPECT_EQ(VNCoordinateToolManager::FormatTemplate4(false, true, pattern, a, b, c, d),
        QStringLiteral("2.50 s, 6.00 m"));
    // One right-to-left mark leads the whole text. After that each number is preceded by a
    // left-to-right mark and each unit by a right-to-left one, while the comma from the pattern
    // gets none.
    EXPECT_EQ(VNCoordinateToolManager::FormatTemplate4(true, true, pattern, a, b, c, d),
        QString(Rlm) + Lrm + a + Rlm + b + QStringLiteral(", ") + Lrm + c + Rlm + d);
}

TEST_F(CoordinateTextHelpersTest, PlaceholdersInNamesStayAsWritten)
{
    // Names can contain text that looks like a placeholder. With chained arg calls, the values
    // "%3", "1" and "%1" would end as "%1|1|%1", because the last call also fills the "%3" that
    // the first one inserted. All values have to be filled in at once.
    EXPECT_EQ(VNCoordinateToolManager::FormatPointText(QStringLiteral("6.00"), QStringLiteral("Depth %2")),
        QStringLiteral("6.00 Depth %2"));
    EXPECT_EQ(VNCoordinateToolManager::FormatPointText3(
                  QStringLiteral("%3"), QStringLiteral("1"), QStringLiteral("%1")),
        QStringLiteral("%3|1|%1"));
}

TEST_F(CoordinateTextHelpersTest, ADifferenceNeverReadsAsADate)
{
    ZNumberFormatter time;
    time.SetOutputFormatMode(ZNumberFormatter::DateTimeSecondsMode);
    ZNumberFormatter plain = time;
    plain.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    const double day = 86400.0 * 3;
    // Makes sure that the two modes really differ for three days, 259200 seconds. If they did not,
    // the comparison after it would pass without proving anything.
    EXPECT_NE(ZNumberFormatter(time).FormatValue(day), plain.FormatValue(day));
    EXPECT_EQ(VNCoordinateToolManager::FormatDifference(time, day), plain.FormatValue(day));
}

TEST_F(CoordinateTextHelpersTest, NearestCornerTiesGoToTheEarlierCorner)
{
    const QRectF rect(0, 0, 10, 10);
    struct Case
    {
        QPointF point;
        QPointF corner;
    };
    // The point (12, 5) is 2 across and 5 up or down from both right corners, so the distances are
    // equal and the top one wins. Ties resolve this way when corners are tried from the top left,
    // then top right, and a later corner replaces an earlier one only if it is strictly nearer.
    const Case cases[] = {
        { QPointF(5, -3), QPointF(0, 0) }, // top-left and top-right tie
        { QPointF(12, 5), QPointF(10, 0) }, // top-right and bottom-right tie
        { QPointF(5, 5), QPointF(0, 0) }, // all four tie
        { QPointF(9, 11), QPointF(10, 10) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VNCoordinateToolManager::NearestCorner(rect, c.point), c.corner)
            << c.point.x() << "," << c.point.y();
}

TEST(CoordinateTextDirectionTest, AShippedRightToLeftLanguageMarksTheReadout)
{
    CalculatorLanguage::Conventions rightToLeft;
    rightToLeft.mAbbreviation = QStringLiteral("rtl");
    rightToLeft.mRightToLeft = true;
    {
        // The language applies as long as this object lives, so the inner block ends the
        // right-to-left language before the English one is set up. Both conditions asserted next
        // are needed for any marks to appear.
        CalculatorLanguage language(rightToLeft);
        ASSERT_TRUE(ZLocaleSettings::IsRightToLeft());
        ASSERT_TRUE(ZLocaleSettings::UsesWesternDigits());
        EXPECT_EQ(VNCoordinateToolManager::FormatPointText(QStringLiteral("6.00"), QStringLiteral("m")),
            Rlm
                + ZResourceManager::GetString(11277).arg(
                    Lrm + QStringLiteral("6.00"), Rlm + QStringLiteral("m")));
        EXPECT_TRUE(VNCoordinateToolManager::FormatDeltaPairText(QStringLiteral("5"), QStringLiteral("53"))
                        .startsWith(Rlm));
    }
    // The counterpart to the block above: the same call under a left-to-right language must
    // contain neither mark, not merely lack one at the start.
    CalculatorLanguage english(CalculatorLanguage::Conventions {});
    const QString plain
        = VNCoordinateToolManager::FormatPointText(QStringLiteral("6.00"), QStringLiteral("m"));
    EXPECT_FALSE(plain.contains(Lrm) || plain.contains(Rlm)) << plain.toStdString();
}

TEST_F(CoordinateToolManagerTest, KindTwoLandsOnTheNearestDataPoint)
{
    VNCoordinateToolManager* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->objectName(), QStringLiteral("VNSmartToolDelta"));
    // Checked before waiting: the tool owns the aggregator as soon as it is made, while its search
    // is still to deliver a point.
    EXPECT_EQ(mPlotArea->GetRenderSetAggregator()->GetOwner(), tool);
    ASSERT_TRUE(WaitPlaced(tool));
    ASSERT_NE(tool->mPrimaryBundle, nullptr);
    // On a row of one of the runs: run A's y = 2x + 1 at x = row / 10, or run B's y = x² at x = row.
    const bool onA = tool->mPrimaryBundle == mRunA->GetBundle();
    const double x = onA ? tool->mPrimaryIndex * 0.1 : tool->mPrimaryIndex;
    EXPECT_NEAR(tool->mPrimaryX, x, 1e-9);
    EXPECT_NEAR(tool->mPrimaryY, onA ? 2 * x + 1 : x * x, 1e-9);
    const QPointF anchor = tool->GetCoordAnnotation()->GetAnchorValue();
    EXPECT_NEAR(anchor.x(), tool->mPrimaryX, 1e-9);
    EXPECT_NEAR(anchor.y(), tool->mPrimaryY, 1e-9);
    EXPECT_FALSE(TextOf(tool->GetCoordAnnotation()).isEmpty());
}

TEST_F(CoordinateToolManagerTest, EachToolStartsOneDiagonalStepFurther)
{
    // Large enough that neither start position is limited by the parent. The height of the data
    // area is asserted below, because the two positions hold only if it has the room.
    mPlotArea->setGeometry(QRectF(0, 0, 1000, 900));
    // Rebuilt tools start no search, so their anchors stay where they were placed.
    ZGraphTool* first = mToolOwner->CreateToolOnPlotArea(2, mPlotArea, QVariant());
    ZGraphTool* second = mToolOwner->CreateToolOnPlotArea(2, mPlotArea, QVariant());
    auto* a = qobject_cast<VNCoordinateToolManager*>(first);
    auto* b = qobject_cast<VNCoordinateToolManager*>(second);
    ASSERT_TRUE(a && b);
    ASSERT_GT(mPlotArea->GetDataArea()->size().height(), 650);
    // The offset from the corner is 10 and the step 200, which gives 210 for the first tool and
    // 410 for the second.
    EXPECT_EQ(a->GetCoordAnnotation()->GetAnchor()->pos(), QPointF(210, 210));
    EXPECT_EQ(b->GetCoordAnnotation()->GetAnchor()->pos() - a->GetCoordAnnotation()->GetAnchor()->pos(),
        QPointF(200, 200));
    // Gives a search that was started by mistake the chance to finish. Without this the point
    // would be unbound simply because no event had run yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(a->mPrimaryAssociatedWithData);

    // A parent not larger than the step keeps the box 10 pixels in from the corner.
    mPlotArea->setGeometry(QRectF(0, 0, 180, 180));
    auto* small
        = qobject_cast<VNCoordinateToolManager*>(mToolOwner->CreateToolOnPlotArea(2, mPlotArea, QVariant()));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->GetCoordAnnotation()->GetAnchor()->pos(), QPointF(10, 10));
}

TEST_F(CoordinateToolManagerTest, OnRow25ItReadsTheRowAndTheUnit)
{
    auto* length = new TestDataMeasurement(1007);
    length->SetDefaultUnit(1280);
    mRepository->AddDataSource(length);
    ZDataToken token;
    token.SetEUID(length->GetEUID());
    token.SetDataSourceType(1007);
    // The unit in the readout comes by way of the vertical axis, so the axis is given the
    // measurement with unit 1280 before the tool is made.
    mAxis->SetMeasurement(token);

    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->mPrimaryBundle, mRunA->GetBundle());
    // Row 25 of run A lies at x = 25 / 10 = 2.5 and y = 2 * 2.5 + 1 = 6, exactly the position
    // asked for.
    ASSERT_EQ(tool->mPrimaryIndex, 25);
    tool->SetShowYAxisValue(true);
    const QString unit = ZHWResourceInfo::Instance().GetUnitName(1280);
    EXPECT_EQ(TextOf(tool->GetCoordAnnotation()),
        QStringLiteral("2.50, 6.00") + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit));

    QStringList updates;
    // Collects the name of every property reported as changed. The comparison with a list of one
    // name then fails on a missing report as well as on a repeated or additional one.
    QObject::connect(tool, &VNCoordinateToolManager::UpdateProperty,
        [&updates](QObject*, const char* name, bool) { updates << QLatin1String(name); });
    tool->setProperty("ShowXAxisValue", false);
    EXPECT_EQ(updates, QStringList({ QStringLiteral("ShowXAxisValue") }));
    EXPECT_EQ(unit, QStringLiteral("m"));
    EXPECT_EQ(TextOf(tool->GetCoordAnnotation()), QStringLiteral("6.00 ") + unit);

    tool->SetShowYAxisErrorValue(true);
    // The error values are written directly, since the run supplies none that are known here. Two
    // equal values of 0.5 take the "±" form, and the argument 1 selects the y value.
    tool->mYErrorValues[0] = 0.5;
    tool->mYErrorValues[1] = 0.5;
    EXPECT_EQ(tool->GetXValueText(1), QStringLiteral("6.00 ± 0.50"));
}

TEST_F(CoordinateToolManagerTest, DeltaStylesReadTheDifferences)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    ASSERT_TRUE(tool->GetDeltaToolVisible());
    ASSERT_NE(tool->GetDeltaXAnnotation(), nullptr);
    ZAttachableAnnotation* coordinates = tool->GetCoordAnnotation();
    ZAttachableAnnotation* delta = tool->GetDeltaAnnotation();
    // Both points are put on one vertical axis, so that the difference of their y values is taken
    // on a common scale.
    delta->SetAnchorVerticalAxis(coordinates->GetAnchorVerticalAxis(), false);
    coordinates->SetAnchorValue(QPointF(0, 0), true, false);
    delta->SetAnchorValue(QPointF(3, 4), true, false);
    // SetAnchorValue has moved the point to a place of the test's choosing. The flag is set by
    // hand because the texts are spread over the boxes differently for a point that is off the
    // data.
    tool->mDeltaAssociatedWithData = true;

    tool->setProperty("DeltaToolStyle", QVariant::fromValue(ZListType(4, {})));
    ASSERT_EQ(tool->GetDeltaToolStyle(), 4);
    // The points (0, 0) and (3, 4) are 5 apart, and the line between them rises at atan(4 / 3) =
    // 53.13 degrees. Style 4 shows both, parted by a bar.
    const QString angle = tool->GetYAxisFormat().FormatValue(53.13010235415598);
    EXPECT_EQ(angle, QStringLiteral("53.13"));
    EXPECT_EQ(TextOf(delta), QStringLiteral("5.00|") + angle);

    // A time difference is a plain number in every style, also under a date-and-time x format.
    ZNumberFormatter time = tool->GetXAxisFormatterAdapter()->GetFormatter();
    time.SetOutputFormatMode(ZNumberFormatter::DateTimeSecondsMode);
    tool->GetXAxisFormatterAdapter()->SetFormatter(time);
    ASSERT_TRUE(tool->GetOverrideXAxisNumberFormatter());
    ZNumberFormatter plain = time;
    plain.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    const QString dx = plain.FormatValue(3);
    // The part counts from 0 between the bars of the text: style 1 has the x difference in its
    // third part, style 2 in its second.
    const struct
    {
        int style;
        int part;
    } cases[] = { { 1, 2 }, { 2, 1 } };
    for (const auto& c : cases) {
        tool->setProperty("DeltaToolStyle", QVariant::fromValue(ZListType(c.style, {})));
        EXPECT_EQ(TextOf(delta).section(QLatin1Char('|'), c.part, c.part), dx) << c.style;
    }
    // Off the data the labels take over and the Δy label goes.
    tool->mDeltaAssociatedWithData = false;
    // Writing the member triggers nothing by itself, so the texts are refreshed explicitly before
    // they are read.
    tool->RefreshTexts();
    EXPECT_EQ(TextOf(tool->GetDeltaXAnnotation()).section(QLatin1Char('|'), 1, 1), dx);
    EXPECT_TRUE(tool->GetAnnotationsHidden().mDeltaY);
}

TEST_F(CoordinateToolManagerTest, MoveButtonsFollowTheRowAndNoDeltaButtonsWhileHidden)
{
    VNCoordinateToolManager* tool = MakeToolAt(0, 1);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->mPrimaryIndex, 0);
    ZFloatingButtonContainer* buttons = tool->GetFloatingButtons();
    // Emptied first, so that the count of four covers the buttons of this one call.
    buttons->Clear();
    tool->CreateFloatingButtons(buttons);
    ASSERT_EQ(buttons->GetButtons().size(), 4);
    ASSERT_NE(tool->GetMoveLeftButton(), nullptr);
    EXPECT_FALSE(tool->GetMoveLeftButton()->isEnabled());
    EXPECT_TRUE(tool->GetMoveRightButton()->isEnabled());

    // Stepping right leaves the first row.
    emit tool->GetMoveRightButton()->SignalVisualControlElementClicked();
    EXPECT_EQ(tool->mPrimaryIndex, 1);
    // Row 1 is x = 0.1, so y = 2 * 0.1 + 1 = 1.2.
    EXPECT_NEAR(tool->GetCoordAnnotation()->GetAnchorValue().y(), 1.2, 1e-9);
    EXPECT_TRUE(tool->GetMoveLeftButton()->isEnabled());
    buttons->Clear();
    // Clearing the container takes the buttons away, and the tool must then report null and not
    // keep the pointer to a button that is gone.
    EXPECT_EQ(tool->GetMoveLeftButton(), nullptr);

    // Set directly, which saves 99 clicks from row 1. From row 100 there is a row to the left but
    // none to the right.
    tool->mPrimaryIndex = 100;
    EXPECT_TRUE(tool->CanMoveLeft());
    EXPECT_FALSE(tool->CanMoveRight());
    // A point that is not bound to data has no row to step from, whatever index it still holds.
    tool->mPrimaryAssociatedWithData = false;
    EXPECT_FALSE(tool->CanMoveLeft());
    EXPECT_FALSE(tool->CanMoveRight());

    tool->CreateFloatingButtonsForDeltaToolAnnotation(buttons);
    EXPECT_FALSE(buttons->HasButtons());
    ASSERT_TRUE(ShowDelta(tool));
    buttons->Clear();
    tool->CreateFloatingButtonsForDeltaToolAnnotation(buttons);
    EXPECT_EQ(buttons->GetButtons().size(), 3);
}

TEST_F(CoordinateToolManagerTest, OnAHistogramThereAreNoErrorAdaptersAndCountsHaveNoDecimals)
{
    // The histogram axis is in place before the tool is made, and the linear axis further down
    // before the second tool, so each tool is created under the kind of axis it is tested for.
    auto* bins = new VNHistogramAxis(mPlotArea, mPlotArea, mPlotArea, nullptr);
    mPlotArea->SetIndependentAxis(bins);
    VNCoordinateToolManager* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->IsHistogram());
    EXPECT_EQ(tool->GetXAxisErrorFormatterAdapter(), nullptr);
    EXPECT_EQ(tool->GetYAxisErrorFormatterAdapter(), nullptr);
    const ZNumberFormatter counts = tool->GetYAxisFormatterAdapter()->GetFormatter();
    EXPECT_EQ(counts.GetOutputFormatMode(), ZNumberFormatter::FixedDecimalsMode);
    EXPECT_EQ(counts.GetFixedDecimals(), 0);

    // On a histogram an appended sample re-anchors both points, not only a modified or deleted one.
    auto* bundle = mRunA->GetBundle();
    ASSERT_TRUE(ShowDelta(tool));
    // The second argument chooses the point: true for the coordinates point, false for the delta
    // point. The rows set below give y = 2 * 2.5 + 1 = 6 for row 25 and y = 2 * 4 + 1 = 9 for row
    // 40.
    tool->SetPointBundle(bundle, true);
    tool->SetPointBundle(bundle, false);
    tool->mPrimaryIndex = 25;
    tool->mPrimaryAssociatedWithData = true;
    tool->mDeltaIndex = 40;
    tool->mDeltaAssociatedWithData = true;
    // Both anchors are moved off their rows, so the expected heights can only come from the event
    // reading the rows again.
    tool->GetCoordAnnotation()->SetAnchorValue(QPointF(1, 1), true, false);
    tool->GetDeltaAnnotation()->SetAnchorValue(QPointF(1, 1), true, false);
    ZData::ZBundleDataChangedEventArgs appended(0, 100, 100, ZData::ChangeAppended, 0, 0, false);
    bundle->BundleDataChanged.Raise(*bundle, appended);
    EXPECT_NEAR(tool->GetCoordAnnotation()->GetAnchorValue().y(), 6.0, 1e-9);
    EXPECT_NEAR(tool->GetDeltaAnnotation()->GetAnchorValue().y(), 9.0, 1e-9);

    VNCoordinateToolManager* graph = nullptr;
    mPlotArea->SetIndependentAxis(new ZLinearAxis(mPlotArea, mPlotArea, mPlotArea, true, true));
    graph = MakeTool();
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(graph->IsHistogram());
    EXPECT_NE(graph->GetXAxisErrorFormatterAdapter(), nullptr);
}

TEST_F(CoordinateToolManagerTest, ADeletedAndDestroyedToolIsNoCustomerOfAnyAxis)
{
    // Adds a vertical axis that the tool's own point does not use. The tool has to register there
    // too, which makes at least three axes with the horizontal one and mAxis.
    mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    EXPECT_GE(tool->GetRegisteredAxes().size(), 3);
    // Takes the same path as a delete by the user: the tool leaves the owner's list and its axes,
    // and an undo entry is made. The object itself stays alive, so the test frees it below.
    emit tool->NotifyDeleteDeltaTool();
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Delete Coordinates Tool"))) << UndoText().toStdString();
    EXPECT_FALSE(mToolOwner->GetTools().contains(tool));
    EXPECT_TRUE(tool->GetRegisteredAxes().isEmpty());
    delete tool;
    // Every axis tells its customers; a freed one would be called here.
    mAxis->SetRange(0, 30);
    mPlotArea->GetIndependentAxis()->SetRange(0, 20);
    for (ZLinearAxis* axis : mPlotArea->GetRightAxes())
        axis->SetRange(-1, 1);

    // Destroyed while shown: the destructor unregisters from every axis.
    VNCoordinateToolManager* shown = MakeToolAt(2.5, 6.0);
    ASSERT_NE(shown, nullptr);
    // This tool is still registered with its axes when it goes, unlike the one above, so the range
    // changes after it test the destructor alone.
    delete shown;
    mAxis->SetRange(0, 25);
    mPlotArea->GetIndependentAxis()->SetRange(0, 10);
}

TEST_F(CoordinateToolManagerTest, UndoingTheDeleteShowsTheToolListeningAgain)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    // Taken before the delete, so that the undo is measured against the full set of axes and not
    // merely against an empty one.
    const int registered = tool->GetRegisteredAxes().size();
    emit tool->NotifyDeleteDeltaTool();
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(mToolOwner->GetTools().contains(tool));
    EXPECT_EQ(tool->GetRegisteredAxes().size(), registered);
    // A range change of the point's own vertical axis leaves the texts; another axis refreshes them.
    tool->GetCoordAnnotation()->GetBox()->SetText(QStringLiteral("stale"), tool->GetFont());
    tool->AxisRangeChanged(mAxis);
    EXPECT_EQ(TextOf(tool->GetCoordAnnotation()), QStringLiteral("stale"));
    tool->AxisRangeChanged(mPlotArea->GetIndependentAxis());
    EXPECT_EQ(TextOf(tool->GetCoordAnnotation()), QStringLiteral("2.50, 6.00"));
}

TEST_F(CoordinateToolManagerTest, TheSnapStrengthSizesTheMarkerAndAReleaseSnapsOrFrees)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    // Without labels, so that none lies over the anchor pressed.
    tool->setProperty("DeltaToolStyle", QVariant::fromValue(ZListType(1, {})));
    ZSmartToolBox* anchor = tool->GetDeltaAnnotation()->GetAnchor();
    // Moves the anchor to a spot known to the test. The mouse helper works in scene coordinates,
    // so the centre of the box is mapped first, and the grabber check then proves that the press
    // hit this box and nothing above it.
    anchor->setPos(200, 150);
    const QPointF centre = anchor->mapToScene(anchor->rect().center());
    mMouse.Press(centre);
    ASSERT_EQ(mPlotArea->GetDataArea()->scene()->mouseGrabberItem(), anchor);

    ZData::ZFindNearestPointEventArgs point;
    point.mFound = true;
    point.mRow = 40;
    point.mPointX = 4.0;
    point.mPointY = 9.0;
    ZRenderSetAggregator* aggregator = mPlotArea->GetRenderSetAggregator();
    // The result of a search is handed in directly, which fixes the row at 40 and the distance at
    // 40. Size, line width and opacity of the marker follow from the snap strength for that
    // distance.
    tool->NearestPointFound(aggregator, mRunA, point, 40);
    ASSERT_TRUE(tool->IsDeltaMarkerShown());
    ZAttachableAnnotation* marker = tool->GetDeltaNearestMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetAnchor()->size(), QSizeF(28, 28));
    EXPECT_EQ(marker->GetLine()->mFocusedWidth, 5);
    EXPECT_EQ(marker->GetAnchor()->mFocusedAlpha, 104);
    // The marker's geometry is relative to the data area while DataSceneOf gives scene
    // coordinates, so the position of the area is subtracted.
    EXPECT_EQ(marker->GetAnchor()->geometry().center(),
        DataSceneOf(4.0, 9.0) - mPlotArea->GetDataArea()->scenePos());

    // Released on the marker: the delta point takes the row, its bundle, axis and colour.
    mMouse.Release(centre);
    EXPECT_FALSE(tool->IsDeltaMarkerShown());
    EXPECT_TRUE(tool->mDeltaAssociatedWithData);
    EXPECT_EQ(tool->mDeltaBundle, mRunA->GetBundle());
    EXPECT_EQ(tool->mDeltaIndex, 40);
    EXPECT_EQ(tool->mDeltaAxis, mRunA->GetDependentAxis());
    EXPECT_EQ(tool->GetDeltaAnnotation()->GetAnchorValue(), QPointF(4.0, 9.0));

    // At the snap distance or beyond the marker goes and the released point is free.
    const QPointF snapped = anchor->mapToScene(anchor->rect().center());
    mMouse.Press(snapped);
    ASSERT_EQ(mPlotArea->GetDataArea()->scene()->mouseGrabberItem(), anchor);
    // A near point first brings the marker up, so that its absence after the distance of 100 shows
    // a removal and not a marker that was not there to begin with.
    tool->NearestPointFound(aggregator, mRunA, point, 30);
    ASSERT_TRUE(tool->IsDeltaMarkerShown());
    tool->NearestPointFound(aggregator, mRunA, point, 100);
    EXPECT_FALSE(tool->IsDeltaMarkerShown());
    mMouse.Release(snapped);
    EXPECT_FALSE(tool->mDeltaAssociatedWithData);

    struct Case
    {
        double distance;
        int snap;
        double strength;
    };
    // The strength falls evenly from 1 at no distance to 0 at the snap distance: 1 - 40 / 100 =
    // 0.6. Values beyond either end are clamped, and a snap distance of 0 or a NaN distance gives
    // 0. A snap distance of 5000 acts as 900, since 1 - 450 / 900 = 0.5, where the plain ratio
    // would give 0.91.
    const Case cases[] = {
        { 40, 100, 0.6 },
        { 0, 100, 1.0 },
        { 150, 100, 0.0 },
        { -5, 100, 1.0 },
        { 10, 0, 0.0 },
        { 450, 5000, 0.5 },
        { qQNaN(), 100, 0.0 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(VNCoordinateToolManager::SnapStrength(c.distance, c.snap), c.strength) << c.distance;
}

TEST_F(CoordinateToolManagerTest, TheShadedRectangleIsAtLeast15PixelsAndCentred)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    tool->mDeltaAssociatedWithData = true;
    ZSmartToolBox* first = tool->GetCoordAnnotation()->GetAnchor();
    ZSmartToolBox* second = tool->GetDeltaAnnotation()->GetAnchor();
    // The anchors are 3 pixels apart across and 100 down. The width has to grow to 15 around the
    // middle of the two centres, while the height is large enough to stay 100.
    first->setPos(100, 100);
    second->setPos(103, 200);
    tool->UpdateDeltaGeometry();
    const QRectF area = tool->GetFillRect();
    EXPECT_EQ(area.width(), 15);
    EXPECT_DOUBLE_EQ(
        area.center().x(), (first->geometry().center().x() + second->geometry().center().x()) / 2);
    EXPECT_EQ(area.height(), 100);

    // Drawn: the shade inside the rectangle, nothing beside it, the cross-hair above the point.
    QImage image(mPlotArea->GetDataArea()->size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        tool->paint(&painter, nullptr, nullptr);
    }
    const QPoint inside = area.center().toPoint();
    EXPECT_GT(qAlpha(image.pixel(inside)), 0);
    // The rectangle reaches 7.5 pixels to each side of its centre, so a point 20 pixels away lies
    // well outside.
    EXPECT_EQ(qAlpha(image.pixel(inside + QPoint(20, 0))), 0);
    ASSERT_TRUE(tool->IsCrossHairShown(0));
    // The dashed line above the anchor box: dark pixels on its column, none a column further.
    const int column = int(first->geometry().center().x());
    // Counts opaque black in the top 90 rows of one column, which ends above the anchor box at
    // 100. Untouched pixels do not count, as their alpha is 0.
    const auto darkPixels = [&image](int x) {
        int count = 0;
        for (int y = 0; y < 90; ++y)
            count += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
        return count;
    };
    // The centre can fall on the border between two pixels, so the line may be drawn in either
    // column and both are added. The line is dashed, hence a threshold far below 90.
    EXPECT_GT(darkPixels(column - 1) + darkPixels(column), 20);
    EXPECT_EQ(darkPixels(column + 3), 0);

    // A delta anchor inside the coordinates anchor leaves the rectangle as it was.
    second->setPos(100, 100);
    tool->UpdateDeltaGeometry();
    EXPECT_TRUE(tool->IsBoxAndAnchorOverlap());
    EXPECT_EQ(tool->GetFillRect(), area);
}

TEST_F(CoordinateToolManagerTest, EqualAnchorHeightsKeepTheDeltaYPositionFinite)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    ASSERT_NE(tool->GetDeltaYAnnotation(), nullptr);
    ZSmartToolBox* first = tool->GetCoordAnnotation()->GetAnchor();
    ZSmartToolBox* second = tool->GetDeltaAnnotation()->GetAnchor();
    // Both anchors have the same height, so a position relative to the distance between them would
    // divide by zero. The label has to fall back to the middle, 0.5, and stay at 150 despite the
    // drag of 40.
    first->setPos(100, 150);
    second->setPos(300, 150);
    tool->OnDeltaYLabelMoved(0, QPointF(0, 40));
    EXPECT_TRUE(std::isfinite(tool->GetDeltaYAnchorPos()));
    EXPECT_DOUBLE_EQ(tool->GetDeltaYAnchorPos(), 0.5);
    EXPECT_EQ(tool->GetDeltaYAnnotation()->GetAnchor()->pos().y(), 150);

    // Dragged above both points it stays at the upper one.
    second->setPos(300, 250);
    tool->OnDeltaYLabelMoved(0, QPointF(0, -500));
    EXPECT_DOUBLE_EQ(tool->GetDeltaYAnchorPos(), 0.0);
    tool->PlaceDeltaYLabel();
    EXPECT_EQ(tool->GetDeltaYAnnotation()->GetAnchor()->pos().y(), 150);
}

TEST_F(CoordinateToolManagerTest, BoundPointsFollowTheirRowsAndWaitWhileRecordingWaits)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    auto* bundle = mRunA->GetBundle();
    // The tool is already subscribed at this point, so the counts include its own handlers.
    // Subscribing twice more must leave them unchanged, or each event would be handled several
    // times.
    const int handlers = bundle->BundleDataChanged.HandlerCount();
    const int unitHandlers = bundle->InputUnitChanged.HandlerCount();
    const int setHandlers = bundle->InputDataSetChanged.HandlerCount();
    const int restoredHandlers = bundle->InputDataSetRestored.HandlerCount();
    tool->SubscribePrimaryBundle(true);
    tool->SubscribePrimaryBundle(true);
    EXPECT_EQ(bundle->BundleDataChanged.HandlerCount(), handlers);
    EXPECT_EQ(bundle->InputUnitChanged.HandlerCount(), unitHandlers);
    EXPECT_EQ(bundle->InputDataSetChanged.HandlerCount(), setHandlers);
    EXPECT_EQ(bundle->InputDataSetRestored.HandlerCount(), restoredHandlers);

    // The delta point bound to row 40 of the same run.
    ASSERT_TRUE(ShowDelta(tool));
    ZAttachableAnnotation* coordinates = tool->GetCoordAnnotation();
    ZAttachableAnnotation* delta = tool->GetDeltaAnnotation();
    tool->SetPointBundle(bundle, false);
    tool->mDeltaIndex = 40;
    tool->mDeltaAssociatedWithData = true;
    // The delta point subscribes on its own, even to a bundle that the coordinates point already
    // listens to. This adds exactly one handler.
    EXPECT_EQ(bundle->BundleDataChanged.HandlerCount(), handlers + 1);

    const auto raise = [bundle](int kind) {
        ZData::ZBundleDataChangedEventArgs args(0, 100, 100, kind, 0, 0, false);
        bundle->BundleDataChanged.Raise(*bundle, args);
    };
    coordinates->SetAnchorValue(QPointF(1, 1), true, false);
    delta->SetAnchorValue(QPointF(1, 1), true, false);
    // The two points react differently to deleted rows: the delta point goes back to its row, the
    // coordinates point stays until a modification is reported.
    raise(ZData::ChangeDeleted);
    EXPECT_EQ(coordinates->GetAnchorValue(), QPointF(1, 1));
    EXPECT_EQ(delta->GetAnchorValue(), QPointF(4, 9));
    raise(ZData::ChangeModified);
    EXPECT_EQ(coordinates->GetAnchorValue(), QPointF(2.5, 6.0));
    EXPECT_EQ(tool->GetValueStateColor(), QColor(Qt::black));

    // While the experiment waits to record, the point stays and its marker shows the row.
    ExperimentControls::IExperimentSettings* settings = ZExperimentControl::Instance()->GetActiveSettings();
    ASSERT_NE(settings, nullptr);
    // The settings belong to the shared experiment control, so the mode is remembered and put back
    // right after the event, ahead of any check that could end the test.
    const int mode = settings->GetRecordingMode();
    settings->SetRecordingMode(4);
    coordinates->SetAnchorValue(QPointF(1, 1), true, false);
    raise(ZData::ChangeModified);
    settings->SetRecordingMode(mode);
    // Putting the mode back does not release the point. It keeps its old place and the grey colour
    // until the state change raised further down.
    EXPECT_EQ(coordinates->GetAnchorValue(), QPointF(1, 1));
    EXPECT_EQ(tool->GetValueStateColor(), QColor(Qt::lightGray));
    ASSERT_NE(tool->GetCoordNearestMarker(), nullptr);
    EXPECT_EQ(tool->GetCoordNearestMarker()->GetAnchorValue(), QPointF(2.5, 6.0));

    // Once the experiment moves on, the waiting point takes its row's value and the marker goes.
    ExperimentControls::ZExperimentControlEventArgs started(ZNumberedObjectID(), 4, 1, 4, mode, false);
    ZExperimentControl::Instance()->StateChanged.Raise(*ZExperimentControl::Instance(), started);
    EXPECT_EQ(coordinates->GetAnchorValue(), QPointF(2.5, 6.0));
    EXPECT_EQ(tool->GetCoordNearestMarker(), nullptr);
    EXPECT_EQ(tool->GetValueStateColor(), QColor(Qt::black));
}

TEST_F(CoordinateToolManagerTest, AUserHiddenDeltaYLabelStaysHiddenAcrossHideAndShow)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    ASSERT_NE(tool->GetDeltaYAnnotation(), nullptr);
    tool->HideDeltaYLabel();
    // Records which annotations are hidden on their own account. SetShown takes this record, so
    // that showing the tool again can leave those hidden.
    const VNCoordinateToolManager::AnnotationsHidden hidden = tool->GetAnnotationsHidden();
    EXPECT_TRUE(hidden.mDeltaY);
    EXPECT_FALSE(hidden.mCoordinates);

    tool->SetShown(false, hidden);
    EXPECT_FALSE(tool->GetCoordAnnotation()->mShown);
    EXPECT_FALSE(tool->GetDeltaAnnotation()->mShown);
    EXPECT_FALSE(tool->GetCoordAnnotation()->GetAnchor()->isVisible());
    EXPECT_TRUE(tool->GetRegisteredAxes().isEmpty());
    EXPECT_FALSE(tool->IsSubscribedToData());

    // Everything that hiding undid has to return, including the axes and the data subscription.
    // The Δy label is the exception, because the record marks it as hidden.
    tool->SetShown(true, hidden);
    EXPECT_TRUE(tool->GetCoordAnnotation()->mShown);
    EXPECT_TRUE(tool->GetDeltaAnnotation()->mShown);
    EXPECT_TRUE(tool->GetCoordAnnotation()->GetAnchor()->isVisible());
    EXPECT_FALSE(tool->GetDeltaYAnnotation()->mShown);
    EXPECT_FALSE(tool->GetRegisteredAxes().isEmpty());
    EXPECT_TRUE(tool->IsSubscribedToData());
}

TEST_F(CoordinateToolManagerTest, DeletingTheMeasurementHidesTheToolAndItsUndoShowsIt)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->mPrimaryBundle, mRunA->GetBundle());
    // Kept as a copy from before the delete, since the same data set has to be named again to
    // undelete it.
    const ZDataToken token = tool->GetDataToken();
    auto* measurement = dynamic_cast<ZDataMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
    ASSERT_NE(measurement, nullptr);

    // The test does not call the tool here. Hiding and showing have to come from the tool
    // listening to its measurement, and it must go on listening while it is hidden, or the
    // undelete would not reach it.
    measurement->DeleteDataSet(token.GetDataSetID(), true);
    EXPECT_FALSE(tool->GetCoordAnnotation()->mShown);
    EXPECT_TRUE(tool->GetRegisteredAxes().isEmpty());

    measurement->UndeleteDataSet(token.GetDataSetID());
    EXPECT_TRUE(tool->GetCoordAnnotation()->mShown);
    EXPECT_FALSE(tool->GetRegisteredAxes().isEmpty());
    // Listening again: a range change of the independent axis rebuilds the texts.
    tool->GetCoordAnnotation()->GetBox()->SetText(QStringLiteral("stale"), tool->GetFont());
    mPlotArea->GetIndependentAxis()->SetRange(0, 20);
    EXPECT_EQ(TextOf(tool->GetCoordAnnotation()), QStringLiteral("2.50, 6.00"));
}

TEST_F(CoordinateToolManagerTest, TheFirstShowingOfTheDeltaToolLandsItOnceOnData)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->mDeltaAssociatedWithData);
    ASSERT_TRUE(ShowDelta(tool));
    // ShowDelta returns once the delta tool is visible. The search that binds its point may still
    // be running, so it gets its own wait.
    const QDeadlineTimer deadline(2000);
    while (!tool->mDeltaAssociatedWithData && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(tool->mDeltaAssociatedWithData);
    ASSERT_NE(tool->mDeltaBundle, nullptr);
    const bool onA = tool->mDeltaBundle == mRunA->GetBundle();
    const double x = onA ? tool->mDeltaIndex * 0.1 : tool->mDeltaIndex;
    const QPointF value = tool->GetDeltaAnnotation()->GetAnchorValue();
    EXPECT_NEAR(value.x(), x, 1e-9);
    EXPECT_NEAR(value.y(), onA ? 2 * x + 1 : x * x, 1e-9);

    // Shown again later, the point stays where the user left it.
    tool->SlotShowHideDeltaTool(false);
    // Clearing the flag stands for a point the user has left off the data. A second search started
    // by showing the tool again would set it once the events have run.
    tool->mDeltaAssociatedWithData = false;
    tool->SlotShowHideDeltaTool(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tool->mDeltaAssociatedWithData);
}

TEST_F(CoordinateToolManagerTest, FocusOfAnyAnnotationFocusesTheWholeTool)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    QGraphicsScene* scene = tool->scene();
    ASSERT_NE(scene, nullptr);
    // A graphics scene hands focus to its items only while it is active. No window has activated
    // it here, so the event is sent by hand.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(scene, &activate);
    ZSmartToolBox* box = tool->GetCoordAnnotation()->GetBox();
    // Qt ignores setFocus on an item without this flag.
    box->setFlag(QGraphicsItem::ItemIsFocusable);
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_TRUE(tool->mFocused);
    EXPECT_EQ(tool->GetFocusedBox(), box);
    EXPECT_TRUE(tool->GetCoordAnnotation()->GetLine()->mFocused);
    box->clearFocus();
    EXPECT_FALSE(tool->mFocused);
    EXPECT_FALSE(tool->GetCoordAnnotation()->GetAnchor()->mFocused);
}

TEST_F(CoordinateToolManagerTest, StylesTwoAndThreeJoinThePointsAndOnlyStyleZeroShowsTheLabels)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    tool->mDeltaAssociatedWithData = true;
    // Without the filled area, black pixels between the points can only come from lines.
    tool->SetFillAreaProperty(false);
    tool->SetDrawBoundingLines(true);
    ZSmartToolBox* first = tool->GetCoordAnnotation()->GetAnchor();
    ZSmartToolBox* second = tool->GetDeltaAnnotation()->GetAnchor();
    first->setPos(100, 100);
    second->setPos(200, 180);
    const QPointF c1 = first->geometry().center();
    const QPointF c2 = second->geometry().center();

    // Black pixels on the diagonal between the points, away from the cross-hair and the boxes.
    const auto joiningPixels = [&]() {
        // A new image for each call, so that nothing drawn for the previous style is counted.
        QImage image(mPlotArea->GetDataArea()->size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        tool->paint(&painter, nullptr, nullptr);
        painter.end();
        int count = 0;
        // Takes about 50 samples on the middle half of the diagonal and looks one pixel to either
        // side of each, as rounding can put the line in a neighbouring column. The callers ask for
        // more than 10 hits, which leaves room for gaps in a dashed line.
        for (double t = 0.25; t <= 0.75; t += 0.01) {
            const QPoint at = (c1 + (c2 - c1) * t).toPoint();
            bool black = false;
            for (int dx = -1; dx <= 1; ++dx)
                black = black || image.pixel(at + QPoint(dx, 0)) == qRgb(0, 0, 0);
            count += black ? 1 : 0;
        }
        return count;
    };
    for (int style = 0; style < 5; ++style) {
        ZListType list = tool->GetDeltaToolStyleList();
        list.SetIndex(style);
        tool->SetDeltaToolStyleProperty(list);
        // The anchors are put back after each change of style, because the samples are taken
        // between the centres c1 and c2 measured before the loop.
        first->setPos(100, 100);
        second->setPos(200, 180);
        tool->UpdateDeltaGeometry();
        const bool joined = style == 2 || style == 3;
        EXPECT_EQ(joiningPixels() > 10, joined) << "style " << style;
        ASSERT_NE(tool->GetDeltaXAnnotation(), nullptr);
        EXPECT_EQ(tool->GetDeltaXAnnotation()->mShown, style == 0) << "style " << style;
        EXPECT_EQ(tool->GetDeltaYAnnotation()->mShown, style == 0) << "style " << style;
    }

    // Hiding the delta tool hides both labels whatever the style.
    tool->SlotShowHideDeltaTool(false);
    EXPECT_FALSE(tool->GetDeltaXAnnotation()->mShown);
    EXPECT_FALSE(tool->GetDeltaYAnnotation()->mShown);
}

TEST_F(CoordinateToolManagerTest, AMoveReplayedByUndoSearchesNothingAndKeepsTheActiveSide)
{
    VNCoordinateToolManager* tool = MakeToolAt(0, 1);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->mPrimaryIndex, 0);
    tool->CreateFloatingButtons(tool->GetFloatingButtons());
    ASSERT_NE(tool->GetMoveLeftButton(), nullptr);
    // Puts the button into a state that is wrong for row 0. If it is disabled at the end, the drag
    // has really updated it.
    tool->GetMoveLeftButton()->setEnabled(true);
    tool->mPrimaryActive = false;
    ZSmartToolBox* anchor = tool->GetCoordAnnotation()->GetAnchor();
    // A move replayed by undo must not make its side the active one, while the same move by the
    // mouse does. Raising the event directly lets both kinds run with an identical offset.
    anchor->DraggedBy.Raise(ZSmartToolBox::UndoRedoDrag, QPointF(1, 0));
    EXPECT_FALSE(tool->mPrimaryActive);
    anchor->DraggedBy.Raise(ZSmartToolBox::MouseDrag, QPointF(1, 0));
    EXPECT_TRUE(tool->mPrimaryActive);
    // Still on row 0 after the move: there is nothing to the left.
    EXPECT_FALSE(tool->GetMoveLeftButton()->isEnabled());
}

TEST_F(CoordinateToolManagerTest, TheDataSourcesFormatChangesReachTheTextsOnceAndStopWhenHidden)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ZData::IDataSource* source = mRepository->GetDataSource(tool->GetDataToken().GetEUID());
    ASSERT_NE(source, nullptr);
    // These counts already include the tool's handlers. Connecting again and rebinding have to
    // replace them and not add to them.
    const int handlers = source->NumberFormatterChanged.HandlerCount();
    const int unitHandlers = source->DefaultUnitChanged.HandlerCount();
    tool->ConnectDataSourceEvents();
    tool->RebindData();
    EXPECT_EQ(source->NumberFormatterChanged.HandlerCount(), handlers);
    EXPECT_EQ(source->DefaultUnitChanged.HandlerCount(), unitHandlers);

    ZNumberFormatter format;
    ZData::ZNumberFormatterChangedEventArgs args(format, format);
    tool->GetCoordAnnotation()->GetBox()->SetText(QStringLiteral("stale"), tool->GetFont());
    source->NumberFormatterChanged.Raise(*source, args);
    EXPECT_EQ(TextOf(tool->GetCoordAnnotation()), QStringLiteral("2.50, 6.00"));

    tool->SetShown(false, tool->GetAnnotationsHidden());
    // Exactly one handler goes when the tool is hidden and returns when it is shown, so repeated
    // hiding and showing cannot pile up subscriptions.
    EXPECT_EQ(source->NumberFormatterChanged.HandlerCount(), handlers - 1);
    tool->SetShown(true, VNCoordinateToolManager::AnnotationsHidden());
    EXPECT_EQ(source->NumberFormatterChanged.HandlerCount(), handlers);
}

TEST_F(CoordinateToolManagerTest, TheVisibleFlagHidesThePartsAndLeavesThePointsAxes)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->mPrimaryAxis, mAxis);
    tool->SetToolVisible(false);
    EXPECT_FALSE(tool->GetCoordAnnotation()->GetAnchor()->isVisible());
    EXPECT_FALSE(tool->GetRegisteredAxes().contains(QPointer<ZLinearAxis>(mAxis)));
    tool->SetToolVisible(true);
    EXPECT_TRUE(tool->GetCoordAnnotation()->GetAnchor()->isVisible());
    // The point must still know its axis after being hidden, since it has to register with the
    // same one again and keep its value.
    EXPECT_TRUE(tool->GetRegisteredAxes().contains(QPointer<ZLinearAxis>(mAxis)));
    EXPECT_EQ(tool->GetCoordAnnotation()->GetAnchorValue(), QPointF(2.5, 6.0));
}

TEST_F(CoordinateToolManagerTest, AnOverriddenFormatGoesToTheBundleAndTheReadout)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ZData::IDataBundle2D* bundle = tool->mPrimaryBundle;
    ASSERT_NE(bundle, nullptr);
    // Index 0 is the x format and index 1 the y format. The x format is kept from before the
    // change to show that the override leaves it alone.
    const ZNumberFormatter before = bundle->GetInputNumberFormatter(0);

    // A change of the y format switches its override on and hands only that format to the bundle.
    ZNumberFormatter oneDecimal = tool->GetYAxisFormatterAdapter()->GetFormatter();
    oneDecimal.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    oneDecimal.SetFixedDecimals(1);
    tool->GetYAxisFormatterAdapter()->SetFormatter(oneDecimal);
    EXPECT_TRUE(tool->GetOverrideYAxisNumberFormatter());
    EXPECT_FALSE(tool->GetOverrideXAxisNumberFormatter());
    EXPECT_EQ(bundle->GetInputNumberFormatter(1).GetFixedDecimals(), 1);
    EXPECT_EQ(bundle->GetInputNumberFormatter(1).GetOutputFormatMode(), ZNumberFormatter::FixedDecimalsMode);
    EXPECT_EQ(bundle->GetInputNumberFormatter(0).GetOutputFormatMode(), before.GetOutputFormatMode());
    // One decimal for y turns 6.00 into 6.0, while x keeps its two.
    EXPECT_EQ(TextOf(tool->GetCoordAnnotation()), QStringLiteral("2.50, 6.0"));
}

TEST_F(CoordinateToolManagerTest, ARefreshLaysOutABoxAgainWhenItsSizeOrFontNoLongerFitsItsText)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ZSmartToolBox* box = tool->GetCoordAnnotation()->GetBox();
    const QSizeF laidOut = box->size();
    ASSERT_FALSE(laidOut.isEmpty());

    // The same text: a box that something else resized takes the size of its text again.
    box->resize(laidOut.width() + 100, laidOut.height() + 40);
    tool->RefreshTexts();
    EXPECT_EQ(box->size(), laidOut);

    // A larger font lays the same text out larger.
    QFont large = tool->GetFont();
    // Again the text stays the same and the font alone changes. Doubling the point size makes the
    // expected growth clear enough to test without an exact width.
    large.setPointSizeF(large.pointSizeF() * 2);
    tool->SetFont(large);
    EXPECT_EQ(TextOf(tool->GetCoordAnnotation()), QStringLiteral("2.50, 6.00"));
    EXPECT_GT(box->size().width(), laidOut.width());
}

} // namespace
