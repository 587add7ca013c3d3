/*
 * Checks the bin axis of a histogram pane: the mapping between values, bins and pixels, zooming by
 * wheel, command and drag, the label texts, and saving and loading. The fixture builds a live pane
 * in a scene and takes the axis from it, so the mapping reads the bin width and range start that a
 * test first sets on the pane and its render set. Tests that depend on geometry then call Place,
 * which pins width, offset and zoom and empties the undo stack. Drags go in as scene events, and
 * their outcome is read back from the axis and the shared ZUndoStack instance.
 */
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/graph/VNRenderSetHistogram.h"
#include "CrossPlatform/scope/UndoRedoHistogramAxisScaleTranslate.h"
#include "CrossPlatform/scope/UndoRedoHistogramAxisScaleWithCursorMove.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QCursor>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QUndoGroup>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The bin axis of a histogram pane in a scene, 440 pixels wide, with a recording undo stack.
class VNHistogramAxisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are cleared before the pane is built, so that values stored by an earlier
        // test cannot reach its defaults.
        ZSettings().clear();
        UseEnglishNumberTexts();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        // The undo stack is one shared instance. An earlier one is destroyed first, or its entries
        // could add to the counts checked here.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mPane = new VNPlotAreaHistogram(nullptr, &mDisplay);
        mScene.addItem(mPane);
        mPane->setGeometry(QRectF(0, 0, 500, 400));
        mAxis = mPane->GetHistogramAxis();
        ASSERT_NE(mAxis, nullptr);
        // Position and size are set after setGeometry, whose layout would otherwise have the last
        // word. The pixel numbers in the tests rest on the width of 440.
        mAxis->setPos(0, mAxis->pos().y());
        mAxis->resize(440, 80);
    }
    void TearDown() override
    {
        // removeItem hands ownership of the pane back, so the explicit delete is the only one. The
        // pane goes first, while the undo stack and the repository still exist.
        mScene.removeItem(mPane);
        delete mPane;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }
    // Looks for the QUndoGroup among the children of the ZUndoStack instance and takes its first
    // stack. Callers dereference the result directly, so a test needs an initialised ZUndoStack.
    static QUndoStack* Stack()
    {
        auto* group = ZUndoStack::Instance()->findChild<QUndoGroup*>();
        return group ? group->stacks().value(0) : nullptr;
    }
    // A press, optional moves and a release of the left button at item x positions.
    void Drag(double from, std::initializer_list<double> through)
    {
        Mouse(QEvent::GraphicsSceneMousePress, from, Qt::LeftButton);
        for (double x : through)
            Mouse(QEvent::GraphicsSceneMouseMove, x, Qt::LeftButton);
        // The release lands on the last move position, or on the press position when there were no
        // moves.
        Mouse(QEvent::GraphicsSceneMouseRelease, through.size() ? *(through.end() - 1) : from, Qt::NoButton);
    }
    // Sends one event straight to the axis, so no hit test decides who receives it. The same point
    // is given in item and in scene coordinates.
    void Mouse(QEvent::Type type, double x, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setPos(QPointF(x, 10));
        event.setScenePos(mAxis->mapToScene(QPointF(x, 10)));
        // Qt reports the button that caused an event in button() and those held down in buttons().
        // No button causes a move, so it carries NoButton here while buttons() still shows the
        // left one.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(buttons);
        mScene.sendEvent(mAxis, &event);
    }
    // The pane places its axis as it lays out; the test pins width and position.
    void Place(double width, double offset)
    {
        // Offset and zoom are set after the resize, so whatever the resize does to them is
        // overwritten. Clearing the stack last lets a test count from 0.
        mAxis->resize(width, 80);
        mAxis->SetOffset(offset);
        mAxis->SetScale(1.0);
        ZUndoStack::Instance()->Clear();
    }
    // Writes texts such as c3 and e20 straight into the label lists, so a result shows which list
    // and which index it came from.
    void SetLabels(int centre, int edges)
    {
        mAxis->GetCentreLabels().resize(centre);
        mAxis->GetEdgeLabels().resize(edges);
        for (int i = 0; i < centre; ++i)
            mAxis->GetCentreLabels()[i].mText = QStringLiteral("c%1").arg(i);
        for (int i = 0; i < edges; ++i)
            mAxis->GetEdgeLabels()[i].mText = QStringLiteral("e%1").arg(i);
    }

    RecordingPlotAreaOwner mDisplay;
    QGraphicsScene mScene;
    VNPlotAreaHistogram* mPane = nullptr;
    VNHistogramAxis* mAxis = nullptr;
};

} // namespace

TEST_F(VNHistogramAxisTest, ANewAxisHasTwentyBinsAGapOfTwoAndNoZoom)
{
    EXPECT_EQ(mAxis->GetSlotCount(), 20);
    EXPECT_DOUBLE_EQ(mAxis->GetBarGap(), 2.0);
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), 1.0);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), 0.0);
    const ZListType style = mAxis->property("LabelStyle").value<ZListType>();
    EXPECT_EQ(style.GetIndex(), 0);
    // The names stand in index order, not in the order of their string ids: index 2 is string
    // 12216 and index 3 is 12215. Save writes the index, so a new order would change what stored
    // files mean.
    EXPECT_EQ(style.GetNames(),
        QStringList({ ZResourceManager::GetString(12213), ZResourceManager::GetString(12214),
            ZResourceManager::GetString(12216), ZResourceManager::GetString(12215) }));
    EXPECT_DOUBLE_EQ(mAxis->GetRequiredThickness(), 80.0);
}

TEST_F(VNHistogramAxisTest, BinLabelTextsFollowTheLabelStyle)
{
    // Twenty bins have 21 edges, so bin 19 still finds its right edge, e20, at index 20.
    SetLabels(20, 21);
    struct Case
    {
        int style;
        int bin;
        QString text;
    };
    const QString range = ZResourceManager::GetString(12217);
    // Styles 0, 2 and 3 read the centre label of the bin. Style 1 joins the edge labels at bin and
    // bin + 1, so bin 19 gives e19 and e20. Bins -1 and 20 lie outside the twenty and style 7 is
    // past the last index, 3; these give an empty text.
    const Case cases[] = {
        { 0, 3, "c3" },
        { 0, 20, "" },
        { 0, -1, "" },
        { 2, 19, "c19" },
        { 3, 0, "c0" },
        { 1, 19, range.arg("e19", "e20") },
        { 1, 20, "" },
        { 7, 1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " bin " << c.bin);
        mAxis->SetLabelStyleIndex(c.style);
        EXPECT_EQ(mAxis->GetBinLabelText(c.bin), c.text);
    }
}

TEST_F(VNHistogramAxisTest, ValuesMapThroughTheBinsWithEdgesInTheGaps)
{
    // Width 0.5 from 10: the bar is 440 / 20 less the gaps, 19.8, at a pitch of 21.8.
    ASSERT_TRUE(mPane->SetBinWidth(0.5, false));
    mPane->GetHistogramRenderSet()->SetRangeStart(10.0);
    ASSERT_DOUBLE_EQ(mPane->GetRangeStart(), 10.0);
    Place(440, 0.0);
    EXPECT_NEAR(mAxis->BinPitch(), 21.8, 1e-12);
    // Twenty bars of 19.8 take 396 pixels, and the remaining 44 of the 440 are 22 gaps of 2.
    EXPECT_NEAR(mAxis->BarWidth(), 19.8, 1e-12);
    // 10.25 lies half a bin of 0.5 above 10, so it maps to 10.9 - 1 = 9.9, the middle of the first
    // bar. The 1 is half the gap: a bin edge falls in the middle of the gap before its bar, so
    // 10.0 itself maps to -1.
    EXPECT_NEAR(mAxis->ValueToPixel(10.25), 21.8 * 0.5 - 1, 1e-12);
    EXPECT_NEAR(mAxis->ValueToPixel(10.0), -1.0, 1e-12);
    EXPECT_NEAR(mAxis->PixelToValue(mAxis->ValueToPixel(13.7)), 13.7, 1e-12);
    // The bar of bin 2 on whole pixels: 43.6 .. 63.4.
    EXPECT_EQ(mAxis->GetBinRect(2).left(), 43.0);
    // The left side rounds 43.6 down to 43, not up to 44, and the right side gives 63, so the
    // rectangle is 20 pixels wide.
    EXPECT_EQ(mAxis->GetBinRect(2).right(), 63.0);

    // Zoomed and moved, the mapping keeps the bins.
    mAxis->SetScale(2.0);
    mAxis->SetOffset(-30.0);
    // A round trip is checked instead of a fixed pixel: 11.1 must come back whatever pitch the
    // zoom of 2 produces.
    EXPECT_NEAR(mAxis->PixelToValue(mAxis->ValueToPixel(11.1)), 11.1, 1e-12);

    // No bins: a pitch of 1 whatever the zoom.
    mAxis->SetSlotCount(0);
    // A pitch above zero keeps divisions by it defined when there are no slots.
    EXPECT_DOUBLE_EQ(mAxis->BinPitch(5.0), 1.0);
}

TEST_F(VNHistogramAxisTest, AnAxisOffAHistogramPaneMapsWithWidthOneAndReadsNoValues)
{
    // Without a pane the range starts at 0 and a bin is 1 wide, so value 1.0 lies one pitch along,
    // at 21.8 - 1 = 20.8. The way back has no range to read and gives 0 for pixel 100.
    VNHistogramAxis lone(nullptr, nullptr, nullptr, nullptr);
    lone.resize(440, 80);
    EXPECT_NEAR(lone.ValueToPixel(1.0), 21.8 - 1, 1e-12);
    EXPECT_DOUBLE_EQ(lone.PixelToValue(100.0), 0.0);
}

TEST_F(VNHistogramAxisTest, TheWheelStepFollowsTheSignOfTheDeltaAndIsOneUndoEntry)
{
    // A span of 100 gives a factor of about 1.1077. A negative, NaN or huge span falls back to the
    // plain 1.1; a NaN factor would otherwise spread into scale and offset.
    EXPECT_NEAR(VNHistogramAxis::WheelFactorForSpan(100.0), 1.1 * std::pow(1.001, 7), 1e-15);
    EXPECT_DOUBLE_EQ(VNHistogramAxis::WheelFactorForSpan(-5.0), 1.1);
    EXPECT_DOUBLE_EQ(VNHistogramAxis::WheelFactorForSpan(std::nan("")), 1.1);
    EXPECT_DOUBLE_EQ(VNHistogramAxis::WheelFactorForSpan(1e300), 1.1);

    Place(440, 0.0);
    // A zero delta does nothing.
    EXPECT_FALSE(mAxis->WheelZoom(0, 100));
    EXPECT_EQ(Stack()->count(), 0);

    // Fine wheels: +15 and -15 zoom in opposite directions, each by one step.
    ASSERT_TRUE(mAxis->WheelZoom(-15, 100));
    // A negative delta zooms in. The opposite delta applies the inverse factor, so -15 followed by
    // +15 returns to 1.0 up to rounding.
    const double in = mAxis->GetScale();
    EXPECT_GT(in, 1.0);
    ASSERT_TRUE(mAxis->WheelZoom(15, 100));
    EXPECT_NEAR(mAxis->GetScale(), 1.0, 1e-12);
    ASSERT_TRUE(mAxis->WheelZoom(15, 100));
    EXPECT_LT(mAxis->GetScale(), 1.0);
    // Three wheel steps give three entries, none merged, and the refused zero delta added nothing.
    EXPECT_EQ(Stack()->count(), 3);
    EXPECT_EQ(Stack()->text(0), mAxis->GetTranslationText());

    Stack()->undo();
    Stack()->undo();
    // After two undos only the first step still stands.
    EXPECT_NEAR(mAxis->GetScale(), in, 1e-12);
    Stack()->undo();
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), 1.0);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), 0.0);
}

TEST_F(VNHistogramAxisTest, ARelativeZoomKeepsTheValueUnderThePivot)
{
    ASSERT_TRUE(mPane->SetBinWidth(0.5, false));
    mPane->GetHistogramRenderSet()->SetRangeStart(10.0);
    Place(440, 0.0);
    // The bar row stretches about the pivot: the bins under it stay under it.
    const double pitch = mAxis->BinPitch(1.0);
    const double zoomed = mAxis->BinPitch(1.5);
    // true makes 1.5 a factor on the current scale, and 150 is the pivot in axis pixels. The
    // command is redone and undone by hand and not pushed, so it can live on the test's stack.
    UndoRedoHistogramAxisScaleTranslate zoom(mAxis, 1.5, true, mAxis->GetOffset(), 150);
    zoom.redo();
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), 1.5);
    // Pixel 150 lies 150 / 21.8, about 6.88 pitches, into the row. The new offset is 150 less that
    // many zoomed pitches, so the same 6.88 is under the pixel afterwards.
    EXPECT_NEAR(mAxis->GetOffset(), -zoomed * (150 / pitch - 150 / zoomed), 1e-9);
    EXPECT_NEAR((150 - mAxis->GetOffset()) / zoomed, 150 / pitch, 1e-12);
    zoom.undo();
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), 1.0);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), 0.0);

    // false sets scale and offset outright. The command is built at scale 1 and redone at scale 3,
    // and still lands on its own targets.
    UndoRedoHistogramAxisScaleTranslate reset(mAxis, 1.0, false, 2.0, 0);
    mAxis->SetScale(3.0);
    reset.redo();
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), 1.0);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), 2.0);
}

TEST_F(VNHistogramAxisTest, ADragStretchesTheBarsOnlyOnOneSideOfTheLowerBound)
{
    // With bins 1 wide and a range from 0, the lower bound maps to pixel -1 at zero offset. The
    // drags below are judged against that pixel.
    ASSERT_TRUE(mPane->SetBinWidth(1.0, false));
    mPane->GetHistogramRenderSet()->SetRangeStart(0.0);
    mPane->GetHistogramRenderSet()->SetRangeEnd(20.0);
    Place(440, 0.0);

    // A release after no movement is still one entry, whose first redo changes nothing.
    Drag(200, {});
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->text(0), mAxis->GetScalingText());
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), 1.0);
    // The release also clears the pending drag, so a later press does not meet an old one.
    EXPECT_EQ(mAxis->GetPendingDrag(), nullptr);

    // A drag whose cursor crosses the lower bound changes nothing.
    Drag(200, { -50 });
    // From pixel 200 to -50 the distance to the bound at -1 turns from 201 to -49. A ratio of the
    // two would be negative, which no scale can be.
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), 1.0);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), 0.0);

    Drag(200, { 300 });
    // The drag that changed nothing counts as well: it pushed the second of the three entries.
    ASSERT_EQ(Stack()->count(), 3);
    const double scale = mAxis->GetScale();
    const double offset = mAxis->GetOffset();
    EXPECT_GT(scale, 1.0);
    Stack()->undo();
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), 1.0);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), 0.0);
    Stack()->redo();
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), scale);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), offset);
}

TEST_F(VNHistogramAxisTest, ZoomPositionAndLabelStyleSurviveASaveAndBadValuesLoadAsDefaults)
{
    mAxis->SetScale(2.5);
    mAxis->SetOffset(-40);
    mAxis->SetLabelStyleIndex(3);
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Axis"));
    document.appendChild(parent);
    mAxis->Save(parent);
    const QDomElement saved = parent.firstChildElement(QStringLiteral("HistogramAxes"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.attribute(QStringLiteral("HistogramAxisLabelStyle")), "3");

    VNPlotAreaHistogram other(nullptr, &mDisplay);
    VNHistogramAxis* restored = other.GetHistogramAxis();
    // Loading into the axis of a second pane shows that the values come from the document and not
    // from the axis that wrote them.
    restored->Load(parent);
    EXPECT_DOUBLE_EQ(restored->GetScale(), 2.5);
    EXPECT_DOUBLE_EQ(restored->GetOffset(), -40.0);
    EXPECT_EQ(restored->GetLabelStyle(), 3);

    struct Case
    {
        const char* scale;
        const char* position;
        const char* style;
    };
    // The rows cover a zero, negative, NaN and infinite scale, a NaN and infinite position, and
    // styles outside 0 to 3, with 4 just past the end. Each row holds at least one bad value,
    // hence at least one log line.
    const Case cases[]
        = { { "0", "5", "9" }, { "-1", "nan", "-2" }, { "nan", "inf", "4" }, { "inf", "0", "100" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Load takes the parent and finds the HistogramAxes child itself, so the bad attributes go
        // one level down, where Save writes them.
        QDomElement bad = document.createElement(QStringLiteral("Bad"));
        QDomElement axes = document.createElement(QStringLiteral("HistogramAxes"));
        axes.setAttribute(QStringLiteral("HistogramAxisScale"), QString::fromLatin1(c.scale));
        axes.setAttribute(QStringLiteral("HistogramAxisPosition"), QString::fromLatin1(c.position));
        axes.setAttribute(QStringLiteral("HistogramAxisLabelStyle"), QString::fromLatin1(c.style));
        bad.appendChild(axes);
        LogCapture log;
        restored->Load(bad);
        EXPECT_TRUE(std::isfinite(restored->GetScale()) && restored->GetScale() > 0.0);
        EXPECT_TRUE(std::isfinite(restored->GetOffset()));
        EXPECT_GE(restored->GetLabelStyle(), 0);
        EXPECT_LE(restored->GetLabelStyle(), 3);
        EXPECT_GE(log.Lines().size(), 1);
    }
}

TEST_F(VNHistogramAxisTest, TheResizeRuleScalesThePositionWithTheWidth)
{
    mAxis->SetOffset(12.0);
    // The offset is in pixels, so it follows the width: 12 * 800 / 400 = 24.
    mAxis->ApplyResize(400, 800);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), 24.0);
    // A width of 0 on either side leaves the offset alone. From 0 there is no ratio, and scaling
    // to 0 would lose the offset for good.
    mAxis->ApplyResize(0, 800);
    mAxis->ApplyResize(800, 0);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), 24.0);
}

TEST_F(VNHistogramAxisTest, TheMetadataNamesTheLabelStyleAndThePropertiesCommand)
{
    const QString style = mAxis->GetMetaData(QStringLiteral("LabelStyle"));
    // The metadata holds this text escaped, so the plain string is escaped the same way before the
    // search.
    EXPECT_TRUE(style.contains(ZResourceManager::GetString(12218).toHtmlEscaped())) << style.toStdString();
    const QString command = mAxis->GetMetaData(QStringLiteral("HistogramProperties"));
    EXPECT_TRUE(command.contains(QStringLiteral("general_Options.ico"))) << command.toStdString();
}

TEST_F(VNHistogramAxisTest, TheSelectorShowsTheMeasurementWithoutEditsAndAsksThePaneForAChange)
{
    auto* selector = qobject_cast<VNDataSelector*>(mAxis->GetDataSelector());
    ASSERT_NE(selector, nullptr);
    // A pane made without the display's histogram bundle gives its axis a two-column bundle.
    EXPECT_EQ(selector->GetInputIndex(), 1);
    EXPECT_EQ(selector->GetDataBundle(), mAxis->GetBundle());
    EXPECT_FALSE(selector->GetEditPermission());
    EXPECT_EQ(selector->GetShowName(), int(ZData::NamingConventionID::LongName));
    EXPECT_EQ(selector->GetQuickCalcMode(), 0);
    EXPECT_EQ(selector->cursor().shape(), Qt::PointingHandCursor);

    // A measurement chosen in the selector is one measurement change of the pane, through the
    // histogram's own slot only.
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    ZDataSet* run = measurement->Add(1);
    run->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.5));
    ZDataToken token = run->GetToken();
    // The count is taken relative to what is already there, since this test does not clear the
    // stack.
    const int before = Stack()->count();
    emit selector->UserRequestMeasurementChange(selector, token);
    EXPECT_EQ(Stack()->count(), before + 1);
}

TEST_F(VNHistogramAxisTest, AnAxisChangeUndoFitsTheSavedRangeIntoTheBins)
{
    ASSERT_TRUE(mPane->SetBinWidth(0.5, false));
    mPane->GetHistogramRenderSet()->SetRangeStart(10.0);
    Place(440, 0.0);
    // The snapshot is edited and set back, as an undo of an axis change would do it. The range is
    // stored as given, and the bins are then zoomed and moved to show it.
    ZLinearScaleValues::Snapshot saved = mAxis->GetScaleValues().GetSnapshot();
    saved.mMinimum = 11.0;
    saved.mMaximum = 14.0;
    mAxis->SetScaleValueState(saved);
    EXPECT_DOUBLE_EQ(mAxis->GetMinimum(), 11.0);
    double low = 0.0;
    double high = 0.0;
    mAxis->GetVisibleValueRange(low, high);
    // At zoom 1 the twenty bins of 0.5 show 10 to 20. The saved range covers six of them and
    // starts two bins in, so the axis has to zoom and move.
    EXPECT_NEAR(low, 11.0, 1e-9);
    EXPECT_GT(mAxis->GetScale(), 1.0) << "three of the ten values shown fill the axis";
    const double scale = mAxis->GetScale();
    const double offset = mAxis->GetOffset();
    // Back at zoom 1, FitValueRange alone reaches the same zoom and offset, so both ways must keep
    // sharing one rule.
    Place(440, 0.0);
    mAxis->FitValueRange(11.0, 14.0);
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), scale);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), offset);

    // Without bins the stored range is all that changes.
    mAxis->SetSlotCount(0);
    // Zoom and offset get values of their own here, so that a fit, had one run, would show as a
    // change.
    mAxis->SetScale(3.0);
    mAxis->SetOffset(-7.0);
    mAxis->SetScaleValueState(saved);
    EXPECT_DOUBLE_EQ(mAxis->GetScale(), 3.0);
    EXPECT_DOUBLE_EQ(mAxis->GetOffset(), -7.0);
}
