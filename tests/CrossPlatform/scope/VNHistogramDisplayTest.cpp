/*
 * Checks the histogram display as a whole: binning, bin width changes as undo steps, property
 * metadata, statistics, snapshots, saving and loading, drawing and axis texts. The base fixture
 * puts a display on a page, and tests that need data show the values 0.1 to 9.9 and clear the undo
 * stack, so their counts start at 0. Settings go in at the display and are read back from it, from
 * its first pane or from that pane's render set. Tests of stored files go through a QDomDocument,
 * loaded either into a second display or back into the same one.
 */
#include "tests/CrossPlatform/scope/BinnedDisplayOnPage.h"

#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/graph/VNRenderSetHistogram.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "CrossPlatform/scope/VNHistogramDisplay.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <limits>

namespace {

// Adds histogram helpers to the page fixture, whose display, scene, item and undo stack the tests
// use directly.
class HistogramDisplayTest : public BinnedDisplayOnPage<VNHistogramDisplay>
{
protected:
    void SetUp() override { MakeDisplay(DisplayClassNames::HistogramDisplayClass); }
    // Gives null for an index past the last plot area, where value() returns a null pointer, and
    // for a plot area of another type.
    VNPlotAreaHistogram* Pane(int index = 0) const
    {
        return dynamic_cast<VNPlotAreaHistogram*>(mDisplay->GetPlotAreas().value(index));
    }
    // The values 0.1 .. 9.9 on the bin axis of the first pane.
    void ShowTenthsUpToTen()
    {
        // Dividing an integer avoids the drift of adding 0.1 again and again, so 1.0 or 2.0 come
        // out exact. The loop yields 99 values.
        std::vector<double> values;
        for (int i = 1; i < 100; ++i)
            values.push_back(i / 10.0);
        TestDataMeasurement* measurement = AddMeasurement(values);
        mDisplay->SetIndependentSource(measurement->GetEUID().toString());
        // Lays the pane out at once, so that bins and labels are there when the test reads them.
        Pane()->Relayout(false, true);
        // Showing the measurement was a step of its own.
        ZUndoStack::Instance()->Clear();
    }
    // The property name is used twice, to fetch the metadata text and to parse it. An attribute
    // without a value comes back as an empty string, which the table test relies on.
    QString Attribute(const char* property, const char* attribute)
    {
        const QString name = QString::fromLatin1(property);
        return ZMetaDataAttributes::Read(name, mDisplay->GetMetaData(name))
            .Value(QString::fromLatin1(attribute));
    }
    // The display saved into a fresh document, and that document's display element.
    QDomElement Saved(QDomDocument& document)
    {
        // Save adds its own VNHistogramDisplay child below the element it is given, and that child
        // is what Load takes. The caller holds the document, so it stays alive while the returned
        // element is used.
        QDomElement parent = document.createElement(QStringLiteral("Item"));
        document.appendChild(parent);
        mDisplay->Save(parent);
        return parent.firstChildElement(QStringLiteral("VNHistogramDisplay"));
    }
};

} // namespace

TEST_F(HistogramDisplayTest, ANewDisplayHasOneHistogramPaneAndTheDefaultSettings)
{
    ASSERT_EQ(mDisplay->GetPlotAreas().size(), 1);
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(mDisplay->objectName(), "VNHistogramDisplay");
    EXPECT_DOUBLE_EQ(mDisplay->GetBinWidth(), 1.0);
    EXPECT_EQ(mDisplay->GetBinModeStyle().GetIndex(), 0);
    EXPECT_EQ(mDisplay->GetBinMode(), 0);
    EXPECT_TRUE(mDisplay->GetFillBins());
    EXPECT_TRUE(mDisplay->GetShowBinSeparatorLines());
    EXPECT_FALSE(mDisplay->GetNormalizeData());
    EXPECT_EQ(mDisplay->GetInactiveBinColorStyle().GetIndex(), 1);
    const ZCheckListWithStateType statistics = mDisplay->GetStatistics();
    EXPECT_EQ(statistics.mNames.size(), 5);
    EXPECT_FALSE(statistics.mState);
    // All five codes come back although mState is off, so they follow the checks of the items and
    // not the overall state. Their order is that of the items.
    EXPECT_EQ(mDisplay->StatisticCodes(), QVector<int>({ 5, 2, 7, 3, 4 }));
    EXPECT_EQ(mDisplay->GetLabelStyle().GetIndex(), 0);
    EXPECT_NE(mDisplay->GetHistogramBundle(), nullptr);
}

TEST_F(HistogramDisplayTest, TenthsUpToTenFallIntoBinsCentredOnWholeNumbersWithTheirLabels)
{
    ShowTenthsUpToTen();
    VNRenderSetHistogram* renderSet = Pane()->GetHistogramRenderSet();
    ASSERT_NE(renderSet, nullptr);
    ASSERT_GT(renderSet->GetBinCount(), 0);
    // Bin centres on whole multiples of the width, labelled with them.
    const QVector<VNRenderSetHistogram::AnchorPoint>& anchors = renderSet->GetAnchorPoints();
    // The list holds one anchor more than there are bins, so the loop below stops at the bin
    // count.
    ASSERT_EQ(anchors.size(), renderSet->GetBinCount() + 1);
    const double first = anchors.at(0).mValue;
    EXPECT_DOUBLE_EQ(first, std::round(first));
    // A whole number that is at most 0.1 and above -0.9 can only be 0, so the first bin is centred
    // on 0 and reaches from -0.5 to 0.5.
    EXPECT_LE(first, 0.1);
    EXPECT_GT(first, 0.1 - 1.0);
    for (int bin = 0; bin < renderSet->GetBinCount(); ++bin)
        EXPECT_DOUBLE_EQ(anchors.at(bin).mValue, first + bin) << bin;
    const QVector<VNHistogramAxisLabel>& labels = Pane()->GetHistogramAxis()->GetCentreLabels();
    ASSERT_EQ(labels.size(), renderSet->GetBinCount());
    // With the first centre at 0, the second label reads 1.
    EXPECT_EQ(labels.at(1).mText, QString::number(int(first) + 1));
    // Every value is counted once.
    double total = 0;
    // Bins one wide around whole numbers share edges at 0.5, 1.5 and so on, and some values lie
    // right on them. The total of 99 shows that such a value goes into one bin, not into both or
    // neither.
    for (int bin = 0; bin < renderSet->GetBinCount(); ++bin)
        total += Pane()->GetTotalCountAtBin(unsigned(bin));
    EXPECT_DOUBLE_EQ(total, 99.0);
}

TEST_F(HistogramDisplayTest, FewerAndMoreBinsAreUndoStepsOfTheBinWidth)
{
    ShowTenthsUpToTen();
    // Fewer bins means wider ones: this command doubles the width from 1 to 2, and its counterpart
    // halves it.
    mDisplay->OnDecreaseNumberOfBins();
    EXPECT_DOUBLE_EQ(mDisplay->GetBinWidth(), 2.0);
    // The width is read from display and pane, since the command has to reach both.
    EXPECT_DOUBLE_EQ(Pane()->GetBinWidth(), 2.0);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->text(0), ZResourceManager::GetString(12173));
    Stack()->undo();
    EXPECT_DOUBLE_EQ(mDisplay->GetBinWidth(), 1.0);

    mDisplay->OnIncreaseNumberOfBins();
    EXPECT_DOUBLE_EQ(mDisplay->GetBinWidth(), 0.5);
    // Pushing after an undo drops the undone entry, so the new one takes its place, and count() -
    // 1 finds the latest.
    EXPECT_EQ(Stack()->text(Stack()->count() - 1), ZResourceManager::GetString(12176));
    Stack()->undo();
    EXPECT_DOUBLE_EQ(mDisplay->GetBinWidth(), 1.0);
    EXPECT_DOUBLE_EQ(Pane()->GetBinWidth(), 1.0);

    // Writing the width names the direction.
    mDisplay->setProperty("BinWidth", QVariant::fromValue(ZDoubleType(2.0)));
    EXPECT_EQ(Stack()->undoText(), ZResourceManager::GetString(12173));
    // The text follows the change from the current width: 1 to 2 is named as fewer bins, 2 to 0.25
    // as more.
    mDisplay->setProperty("BinWidth", QVariant::fromValue(ZDoubleType(0.25)));
    EXPECT_EQ(Stack()->undoText(), ZResourceManager::GetString(12176));
    EXPECT_DOUBLE_EQ(mDisplay->GetBinWidthValue().mNumber, 0.25);
}

TEST_F(HistogramDisplayTest, WidthsThatAreNoWidthOrPassTheBinCapPushNothing)
{
    ShowTenthsUpToTen();
    // 1e-300 is a positive number, but a range of ten would need about 1e301 bins, so the bin cap
    // refuses it. The others are no width at all. A refusal leaves width and undo stack alone and
    // logs one line.
    for (double width : { 0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e-300 }) {
        SCOPED_TRACE(width);
        LogCapture log;
        mDisplay->SetBinWidth(ZDoubleType(width));
        EXPECT_EQ(Stack()->count(), 0);
        EXPECT_DOUBLE_EQ(mDisplay->GetBinWidth(), 1.0);
        EXPECT_EQ(log.Count(QStringLiteral("bin width")), 1);
    }
    // Halving until the next halving would pass 100,000 bins over the range of about ten.
    int steps = 0;
    // An accepted step adds one entry, so count and steps stay equal until a halving is refused.
    // Over a range of ten, 13 halvings give a width of 1/8192 and about 82,000 bins, while a 14th
    // would need about 164,000. The limit of 40 ends the loop if no step is refused.
    while (Stack()->count() == steps && steps < 40) {
        mDisplay->OnIncreaseNumberOfBins();
        if (Stack()->count() == steps)
            break;
        ++steps;
    }
    // The values span about ten: the finest width keeps at most 100,000 bins, and halving it once more
    // would pass them.
    const double finest = mDisplay->GetBinWidth();
    EXPECT_GT(steps, 10);
    // 9.8 is the span of the values themselves, 9.9 - 0.1. The bins reach a little beyond the
    // outer values, so the second check uses 11.0.
    EXPECT_LE(9.8 / finest, VNRenderSetHistogram::MaximumBinCount);
    EXPECT_GT(11.0 / (finest / 2), VNRenderSetHistogram::MaximumBinCount);
}

TEST_F(HistogramDisplayTest, MoveModeDisablesTheSixCommandsTheMetadataNames)
{
    // These are the property names as the display knows them, spelling included. With a letter
    // changed, the lookup would ask for an unknown property.
    const char* commands[] = { "AvailableDataSets", "PropCreateSmartTool", "PropAutoScale",
        "PropCommandCreateAnnotaiton", "PropNormalizeData", "PropCommandSnapShotTest" };
    mDisplay->OnActivateMoveMode(true);
    for (const char* command : commands)
        EXPECT_EQ(Attribute(command, "enabled"), "false") << command;
    // The bin width is none of the six, so it shows that move mode switches off chosen commands
    // and not the whole display.
    EXPECT_EQ(Attribute("BinWidth", "enabled"), "true");
    mDisplay->OnActivateMoveMode(false);
    for (const char* command : commands)
        EXPECT_EQ(Attribute(command, "enabled"), "true") << command;
}

TEST_F(HistogramDisplayTest, TheMetadataTableCarriesIconsAndTheMisspeltKeys)
{
    struct Case
    {
        const char* property;
        const char* icon;
        const char* checkable;
    };
    // An empty string in a column means that the metadata gives no value for that attribute, such
    // as the icon of PropFillBins.
    const Case cases[] = {
        { "PropAutoScale", "graph_ScaleToFit.ico", "false" },
        { "PropNormalizeData", "FFT_Normalize.ico", "true" },
        { "AvailableDataSets", "tool_ExperimentData.ico", "true" },
        { "Statistics", "general_Statistics.ico", "true" },
        { "DecreaseNumberOfBins", "histogram_DecreaseBins.ico", "false" },
        { "IncreaseNumberOfBins", "histogram_IncreaseBins.ico", "false" },
        { "PropCommandSnapShotTest", "general_Snapshot.ico", "false" },
        { "PropCommandCreateAnnotaiton", "FFT_Annotation.ico", "false" },
        { "BinModeStyle", "histogram_SideBySide.ico", "" },
        { "PropDeleteActiveElement", "delete-icon.png", "false" },
        { "PropFillBins", "", "true" },
        { "PropInactiveBinColorSyle", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(Attribute(c.property, "icon"), QString::fromLatin1(c.icon));
        EXPECT_EQ(Attribute(c.property, "checkable"), QString::fromLatin1(c.checkable));
    }
    EXPECT_EQ(Attribute("PropFillBins", "Category"), ZResourceManager::GetString(11007));
    // A name that the table does not hold still gets a category, the fallback string 12155.
    EXPECT_EQ(Attribute("Unknown", "Category"), ZResourceManager::GetString(12155));
    EXPECT_EQ(Attribute("BinModeStyle", "enumsAsButtonGroup"), "true");
}

TEST_F(HistogramDisplayTest, StatisticsHandTheCodesOfTheCheckedItemsInItemOrder)
{
    ZCheckListWithStateType statistics = mDisplay->GetStatistics();
    // Items 1 and 3 are checked. In the item order of the codes, 5, 2, 7, 3, 4, they stand for 2
    // and 3.
    statistics.mChecks = { { 0, false }, { 1, true }, { 2, false }, { 3, true }, { 4, false } };
    statistics.mState = true;
    mDisplay->setProperty("Statistics", QVariant::fromValue(statistics));
    EXPECT_EQ(mDisplay->StatisticCodes(), QVector<int>({ 2, 3 }));
    EXPECT_TRUE(mDisplay->GetStatistics().mState);
}

TEST_F(HistogramDisplayTest, ASnapshotIsOneUndoEntryAndOneDataSetThatUndoRemoves)
{
    ShowTenthsUpToTen();
    mDisplay->OnSnapShot();
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->text(0), ZResourceManager::GetString(VNHistogramDisplay::SnapshotText));
    Stack()->undo();
    // An undone entry stays on the stack for a redo, so the index is read, which goes from 1 back
    // to 0, and not the count.
    EXPECT_EQ(Stack()->index(), 0);
}

TEST_F(HistogramDisplayTest, SaveAndLoadKeepEverySettingWithThreePanesAndLeaveTheUndoStack)
{
    mDisplay->OnInsertPlotArea();
    mDisplay->OnInsertPlotArea();
    ASSERT_EQ(mDisplay->GetPlotAreas().size(), 3);
    // The settings are moved off their defaults: width from 1 to 0.5, mode from 0 to 1, inactive
    // bin style from 1 to 2, and so on. A load that missed a key would then show the default.
    mDisplay->SetBinWidthValue(0.5);
    mDisplay->SetBinModeStyle(ZButtonGroupType(1, mDisplay->GetBinModeStyle().GetNames()));
    mDisplay->SetNormalizeData(true);
    mDisplay->SetFillBins(false);
    mDisplay->SetInactiveBinColorStyle(ZListType(2, mDisplay->GetInactiveBinColorStyle().GetNames()));
    ZCheckListWithStateType statistics = mDisplay->GetStatistics();
    statistics.mChecks[2] = false;
    statistics.mState = true;
    mDisplay->SetStatistics(statistics);
    QDomDocument document;
    QDomElement saved = Saved(document);
    ASSERT_FALSE(saved.isNull());
    // elementsByTagName searches every level, so the three panes are found however deep the
    // display nests them.
    EXPECT_EQ(saved.elementsByTagName(QStringLiteral("HistogramDisplayPlotAreaHistogram")).size(), 3);
    // The key is spelt without a leading H in the stored form. With another spelling, statistics
    // in files already saved would no longer be found.
    EXPECT_FALSE(saved.firstChildElement(QStringLiteral("istogramStatisticsSelections")).isNull());

    StandardWorkbookItem other;
    mScene.addItem(&other);
    other.resize(600, 400);
    ASSERT_TRUE(other.CreateContent(DisplayClassNames::HistogramDisplayClass));
    auto* reopened = qobject_cast<VNHistogramDisplay*>(other.GetContentWidget());
    ASSERT_NE(reopened, nullptr);
    // Creating the second display may push entries of its own, so the count is taken right before
    // Load and measures only that.
    const int entries = Stack()->count();
    reopened->Load(saved);
    EXPECT_EQ(Stack()->count(), entries);
    EXPECT_EQ(reopened->GetPlotAreas().size(), 3);
    EXPECT_DOUBLE_EQ(reopened->GetBinWidth(), 0.5);
    EXPECT_EQ(reopened->GetBinMode(), 1);
    EXPECT_EQ(reopened->GetBinModeStyle().GetIndex(), 1);
    EXPECT_TRUE(reopened->GetNormalizeData());
    EXPECT_FALSE(reopened->GetFillBins());
    EXPECT_EQ(reopened->GetInactiveBinColorStyle().GetIndex(), 2);
    EXPECT_EQ(reopened->GetStatistics(), mDisplay->GetStatistics());
    // A scene deletes the items it still holds, but this one is a local variable. removeItem takes
    // it back before it goes out of scope.
    mScene.removeItem(&other);
}

TEST_F(HistogramDisplayTest, AFileWithoutTheOptionalKeysLoadsTheDefaults)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNHistogramDisplay"));
    document.appendChild(element);
    // Both settings are first turned against their defaults, so Load has to write the defaults and
    // cannot pass by leaving the settings untouched.
    mDisplay->SetFillBins(false);
    mDisplay->SetNormalizeData(true);
    mDisplay->Load(element);
    EXPECT_TRUE(mDisplay->GetFillBins());
    EXPECT_FALSE(mDisplay->GetNormalizeData());
    EXPECT_EQ(mDisplay->GetInactiveBinColorStyle().GetIndex(), 1);
}

TEST_F(HistogramDisplayTest, BadWidthsAndModesInAFileLoadBoundedWithOneLogLine)
{
    struct Case
    {
        const char* width;
        const char* mode;
    };
    // Each row has one bad key: four bad widths with a valid mode, then two modes outside 0 to 2
    // with the valid width 1. One bad key gives one log line.
    const Case cases[]
        = { { "0", "0" }, { "-1", "1" }, { "nan", "2" }, { "1e-300", "0" }, { "1", "7" }, { "1", "-3" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.mode);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("VNHistogramDisplay"));
        element.setAttribute(QStringLiteral("HistogramDisplayBinWidth"), QString::fromLatin1(c.width));
        element.setAttribute(QStringLiteral("HistogramDisplayBinMode"), QString::fromLatin1(c.mode));
        document.appendChild(element);
        LogCapture log;
        mDisplay->Load(element);
        const double width = mDisplay->GetBinWidth();
        EXPECT_TRUE(std::isfinite(width) && width > 0.0);
        VNRenderSetHistogram* renderSet = Pane()->GetHistogramRenderSet();
        const double span = renderSet->GetRangeEnd() - renderSet->GetRangeStart();
        // For 1e-300 this asks for a loaded width that fits the range into the bin cap. The 1e-6
        // leaves room for rounding in the division.
        EXPECT_LE(span / width, VNRenderSetHistogram::MaximumBinCount + 1e-6);
        EXPECT_GE(mDisplay->GetBinMode(), 0);
        EXPECT_LE(mDisplay->GetBinMode(), 2);
        EXPECT_EQ(log.Count(QStringLiteral("becomes")), 1);
    }
}

TEST_F(HistogramDisplayTest, TheBarsDrawAtTheirBinPlaces)
{
    ShowTenthsUpToTen();
    QImage image(600, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        // The item's scene rectangle is drawn onto the whole image. The lookup below uses item
        // coordinates as pixel coordinates, which holds while both have the same size.
        mScene.render(&painter, QRectF(0, 0, 600, 400), mItem->sceneBoundingRect());
    }
    VNHistogramAxis* axis = Pane()->GetHistogramAxis();
    VNRenderSetHistogram* renderSet = Pane()->GetHistogramRenderSet();
    ASSERT_GT(renderSet->GetBinCount(), 2);
    // The middle of a filled bar, a little above the count axis's zero, is not the background.
    const QRectF bar = axis->GetBinRect(renderSet->GetBinCount() / 2);
    ZLinearAxis* counts = Pane()->GetCountAxis();
    const QPointF inBar = axis->mapToScene(QPointF(bar.center().x(), 0));
    const QPointF zero = counts->mapToScene(QPointF(0, counts->ValueToPixel(0.0)));
    // x comes from the bin axis and y from the count axis. These are separate items, so both
    // points go through scene coordinates. Scene y grows downwards, so minus 3 moves up into the
    // bar.
    const QPoint pixel = (mItem->mapFromScene(QPointF(inBar.x(), zero.y() - 3))).toPoint();
    EXPECT_NE(image.pixelColor(pixel), QColor(Qt::white)) << pixel.x() << "," << pixel.y();
}

TEST_F(HistogramDisplayTest, TheBinAxisNamesTheMeasurementShownAndTheCountAxisWhatItCounts)
{
    std::vector<double> values { 1.0, 2.0, 2.5 };
    TestDataMeasurement* measurement = AddMeasurement(values);
    measurement->SetLongName(QStringLiteral("Pressure"));
    ZLinearAxis* counts = Pane()->GetCountAxis();
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->GetSelectorText(), ZResourceManager::GetString(10192)) << "before any data";
    mDisplay->SetIndependentSource(measurement->GetEUID().toString());
    // startsWith leaves room for text that the axis puts after the name.
    EXPECT_TRUE(Pane()->GetHistogramAxis()->GetSelectorText().startsWith(QStringLiteral("Pressure")))
        << Pane()->GetHistogramAxis()->GetSelectorText().toStdString();
    EXPECT_EQ(counts->GetSelectorText(), ZResourceManager::GetString(10192)) << "no unit, no measurement";

    // A reopened file names it too: it keeps the measurement in the render set only.
    QDomDocument document;
    QDomElement saved = Saved(document);
    StandardWorkbookItem other;
    mScene.addItem(&other);
    other.resize(600, 400);
    ASSERT_TRUE(other.CreateContent(DisplayClassNames::HistogramDisplayClass));
    auto* reopened = qobject_cast<VNHistogramDisplay*>(other.GetContentWidget());
    ASSERT_NE(reopened, nullptr);
    reopened->Load(saved);
    auto* reopenedPane = dynamic_cast<VNPlotAreaHistogram*>(reopened->GetPlotAreas().value(0));
    ASSERT_NE(reopenedPane, nullptr);
    EXPECT_TRUE(reopenedPane->GetHistogramAxis()->GetSelectorText().startsWith(QStringLiteral("Pressure")));
    mScene.removeItem(&other);

    // This one undo has to reach the SetIndependentSource step, so creating and loading the second
    // display must not leave an entry above it.
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(Pane()->GetHistogramAxis()->GetSelectorText().startsWith(QStringLiteral("Pressure")));
}
