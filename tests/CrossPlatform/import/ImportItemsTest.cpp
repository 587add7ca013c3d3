/*
 * Checks the XML that the kinds of import item write, one rule at a time, and the in-memory rules
 * behind it. Tests fill an item, save it through an ItemPage and read tags and attributes back out
 * of the returned element; some call bundle or plot area methods directly. Expected attribute
 * lists stand in alphabetical order, because the DOM keeps none, while child tags stand in
 * document order. Cases with odd bounds, units or indexes pin down what is clamped, left out or
 * ignored.
 */
#include "tests/CrossPlatform/import/ImportItemsXml.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/import/items/DigitsItem.h"
#include "CrossPlatform/import/items/FFTItem.h"
#include "CrossPlatform/import/items/GraphItem.h"
#include "CrossPlatform/import/items/HistogramItem.h"
#include "CrossPlatform/import/items/MeterItem.h"
#include "CrossPlatform/import/items/MovieItem.h"
#include "CrossPlatform/import/items/PictureItem.h"
#include "CrossPlatform/import/items/ScopeItem.h"
#include "CrossPlatform/import/items/TableItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using VelmarinImportHelper::BundleInput;
using VelmarinImportHelper::DataBundle;
using VelmarinImportHelper::DigitsItem;
using VelmarinImportHelper::FFTItem;
using VelmarinImportHelper::GraphItem;
using VelmarinImportHelper::GraphPlotArea;
using VelmarinImportHelper::HistogramItem;
using VelmarinImportHelper::HistogramPlotArea;
using VelmarinImportHelper::MeterItem;
using VelmarinImportHelper::MovieItem;
using VelmarinImportHelper::PictureItem;
using VelmarinImportHelper::PlotAreaAxis;
using VelmarinImportHelper::ScopeItem;
using VelmarinImportHelper::TableItem;

// The defaults are evaluated at each call, so inputs made without identifiers get fresh ones and
// do not match each other by accident.
BundleInput Input(
    int index, const QUuid& measurement = QUuid::createUuid(), const QUuid& run = QUuid::createUuid())
{
    BundleInput input;
    input.mIndex = index;
    input.mMeasurementId = measurement;
    input.mDataSetId = run;
    return input;
}

TEST(ImportItemsTest, ADigitsItemWritesTheFrameInOrderWithItsTickedButtonsAndItsContent)
{
    DigitsItem digits;
    digits.SetRect(QRectF(0.1, 0.25, 0.5, 0.125));
    const BundleInput input = Input(0);
    digits.AddInput(input);
    ItemPage page;
    const QDomElement item = page.Save(digits);

    // The frame attributes are those of the item itself; its content sits in a child named after
    // the same class as the GUID attribute.
    EXPECT_EQ(AttributeTexts(item),
        QStringList(
            { "GUID=VNDataDigits", "ShowFrame=TRUE", "ToolBarHiddenWhenLocked=TRUE", "ToolBarPinned=TRUE" }));
    EXPECT_EQ(ChildTags(item),
        QStringList(
            { "BackgroundColor", "FrameColor", "Position", "Size", "WorkbookToolBar", "VNDataDigits" }));
    EXPECT_EQ(AttributeTexts(item.firstChildElement("BackgroundColor")),
        QStringList({ "A=255", "B=255", "G=255", "R=255" }));
    EXPECT_EQ(AttributeTexts(item.firstChildElement("FrameColor")),
        QStringList({ "A=255", "B=192", "G=192", "R=192" }));
    EXPECT_EQ(AttributeTexts(item.firstChildElement("Position")), QStringList({ "X=0.1", "Y=0.25" }));
    EXPECT_EQ(AttributeTexts(item.firstChildElement("Size")), QStringList({ "Height=0.125", "Width=0.5" }));

    const QDomElement buttons = item.firstChildElement("WorkbookToolBar").firstChildElement();
    EXPECT_EQ(buttons.tagName(), QStringLiteral("VisibleButtons"));
    // NumberOfNames is the count of the CheckedItem entries below it, five for digits, and their
    // Index runs from 0 in the order of the buttons.
    EXPECT_EQ(AttributeTexts(buttons), QStringList({ "Enabled=0", "NumberOfNames=5" }));
    QStringList written;
    for (const QDomElement& button : Descendants(buttons, "CheckedItem"))
        written << AttributeTexts(button).join(' ');
    EXPECT_EQ(written,
        QStringList({ "Index=0 IsChecked=1 Name=IncreasePrecision",
            "Index=1 IsChecked=1 Name=DecreasePrecision", "Index=2 IsChecked=1 Name=DefaultPrecision",
            "Index=3 IsChecked=1 Name=Statistics", "Index=4 IsChecked=1 Name=Settings" }));

    const QDomElement content = item.firstChildElement("VNDataDigits");
    EXPECT_EQ(ChildTags(content), QStringList({ "Statistics", "FontColor", "DataBundle" }));
    EXPECT_EQ(
        AttributeTexts(content.firstChildElement("Statistics")), QStringList({ "Enabled=0", "Index=2" }));
    EXPECT_EQ(AttributeTexts(content.firstChildElement("FontColor")),
        QStringList({ "A=255", "B=0", "G=0", "R=0" }));
    const QDomElement bundle = content.firstChildElement("DataBundle");
    EXPECT_EQ(AttributeTexts(bundle),
        QStringList({ "BundleAlignmentMode=1", "BundleAllInputLocked=FALSE", "BundleBurstMode=0",
            "BundleGenericTokenMode=1" }));
    EXPECT_EQ(
        bundle.firstChildElement("BundleInput").attribute("BundleMeasID"), input.mMeasurementId.toString());
}

// The frame flags come from the display registry; a class it does not know gets an empty record's.
TEST(ImportItemsTest, FrameFlagsAndButtonsFollowTheKind)
{
    // mFlags holds ShowFrame, ToolBarPinned and ToolBarHiddenWhenLocked in that order, and
    // mButtons the number of tool bar buttons, where 0 also means that the tool bar element stays
    // empty.
    struct Case
    {
        std::function<std::unique_ptr<VelmarinImportHelper::WorkbookItem>()> mMake;
        const char* mFlags;
        int mButtons;
    };
    // The picture and the unknown class differ in the last flag: the picture's record turns hiding
    // off, whereas for a class without a record it comes out on.
    const Case cases[] = {
        { [] { return std::make_unique<DigitsItem>(); }, "TRUE TRUE TRUE", 5 },
        { [] { return std::make_unique<MeterItem>(); }, "TRUE TRUE TRUE", 6 },
        { [] { return std::make_unique<TableItem>(); }, "TRUE TRUE TRUE", 0 },
        { [] { return std::make_unique<GraphItem>(); }, "TRUE TRUE TRUE", 0 },
        { [] { return std::make_unique<FFTItem>(); }, "TRUE TRUE TRUE", 0 },
        { [] { return std::make_unique<HistogramItem>(); }, "TRUE TRUE TRUE", 0 },
        { [] { return std::make_unique<ScopeItem>(); }, "TRUE TRUE TRUE", 0 },
        { [] { return std::make_unique<MovieItem>(); }, "TRUE TRUE TRUE", 0 },
        { [] { return std::make_unique<PictureItem>(); }, "FALSE FALSE FALSE", 4 },
        { [] {
             return std::make_unique<VelmarinImportHelper::WorkbookItem>(QStringLiteral("VNNoSuchDisplay"));
         },
            "FALSE FALSE TRUE", 0 },
    };
    for (const Case& c : cases) {
        std::unique_ptr<VelmarinImportHelper::WorkbookItem> made = c.mMake();
        SCOPED_TRACE(made->GetContentClassName().toStdString());
        ItemPage page;
        const QDomElement item = page.Save(*made);
        EXPECT_EQ(QStringList({ item.attribute("ShowFrame"), item.attribute("ToolBarPinned"),
                                  item.attribute("ToolBarHiddenWhenLocked") })
                      .join(' '),
            QString::fromLatin1(c.mFlags));
        const QDomElement toolBar = item.firstChildElement("WorkbookToolBar");
        EXPECT_EQ(toolBar.hasChildNodes(), c.mButtons > 0);
        EXPECT_EQ(Descendants(toolBar, "CheckedItem").size(), c.mButtons);
        // The frame's content is the kind's own element, named by its class.
        const bool frameOnly = made->GetContentClassName() == QLatin1String("VNNoSuchDisplay");
        EXPECT_EQ(item.lastChildElement().tagName(),
            frameOnly ? QStringLiteral("WorkbookToolBar") : made->GetContentClassName());
    }
}

TEST(ImportItemsTest, AnImporterTurnsTheLockedToolBarOnAndRecordsButtonFlagsByIndex)
{
    DigitsItem digits;
    // The setter speaks of showing and the attribute of hiding, so true here is written as FALSE.
    digits.SetToolBarShownWhenLocked(true);
    digits.AddToolBarButton(QStringLiteral("Extra"), false);
    ItemPage page;
    const QDomElement item = page.Save(digits);
    EXPECT_EQ(item.attribute("ToolBarHiddenWhenLocked"), QStringLiteral("FALSE"));
    const QList<QDomElement> buttons = Descendants(item, "CheckedItem");
    // The five standard buttons come first, so the added one gets index 5; its false is written as
    // IsChecked=0.
    ASSERT_EQ(buttons.size(), 6);
    EXPECT_EQ(AttributeTexts(buttons.last()), QStringList({ "Index=5", "IsChecked=0", "Name=Extra" }));
}

// Bounds from a damaged file never leave the page nor vanish.
TEST(ImportItemsTest, BoundsAreHeldOnThePageWithAMinimumSide)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        QRectF mGiven;
        const char* mPosition;
        const char* mSize;
    };
    // The size is settled first, each side held between 0.01 and 1, and the corner is then held
    // between 0 and 1 minus the side. In the third case width 5 becomes 1 and height -1 becomes
    // 0.01, so x = -3 goes to 0 and y = 2 to 0.99. In the fourth, sides of 0.5 leave room up to
    // 0.5, which moves 0.9 and 0.95 back. NaN and infinity both count as 0 before this, which is
    // why an infinite height ends at 0.01 and not at 1.
    const Case cases[] = {
        { QRectF(0.5, 0.5, 0.25, 0.25), "X=0.5 Y=0.5", "Height=0.25 Width=0.25" },
        { QRectF(0, 0, 0, 0), "X=0 Y=0", "Height=0.01 Width=0.01" },
        { QRectF(-3, 2, 5, -1), "X=0 Y=0.99", "Height=0.01 Width=1" },
        { QRectF(0.9, 0.95, 0.5, 0.5), "X=0.5 Y=0.5", "Height=0.5 Width=0.5" },
        { QRectF(nan, inf, nan, inf), "X=0 Y=0", "Height=0.01 Width=0.01" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mGiven.x() << " " << c.mGiven.y() << " " << c.mGiven.width());
        GraphItem graph;
        graph.SetRect(c.mGiven);
        ItemPage page;
        const QDomElement item = page.Save(graph);
        EXPECT_EQ(
            AttributeTexts(item.firstChildElement("Position")).join(' '), QString::fromLatin1(c.mPosition));
        EXPECT_EQ(AttributeTexts(item.firstChildElement("Size")).join(' '), QString::fromLatin1(c.mSize));
    }
}

TEST(ImportItemsTest, ATableWritesOneColumnPerInputSharingTheWidthAndItsBundleInAlignmentTwo)
{
    TableItem table;
    // Index 3 is added before index 2, which shows that columns keep the order of adding and are
    // not sorted by index. Each of the four takes 1 / 4 = 0.25 of the width.
    for (int index : { 0, 1, 3, 2 })
        table.AddInput(Input(index));
    ItemPage page;
    const QDomElement content = page.Save(table).firstChildElement("VNDataTable");
    EXPECT_EQ(ChildTags(content), QStringList({ "Content", "Header", "StatisticsFooter", "DataBundle" }));
    EXPECT_EQ(AttributeTexts(content), QStringList({ "IndexColumnVisible=FALSE" }));
    QStringList columns;
    for (const QDomElement& column : Descendants(content.firstChildElement("Content"), "Column"))
        columns << AttributeTexts(column).join(' ');
    EXPECT_EQ(columns,
        QStringList({ "DataInputIndex=0 UserSized=0 Width=0.25", "DataInputIndex=1 UserSized=0 Width=0.25",
            "DataInputIndex=3 UserSized=0 Width=0.25", "DataInputIndex=2 UserSized=0 Width=0.25" }));
    EXPECT_FALSE(content.firstChildElement("Header").hasChildNodes());
    const QDomElement bundle = content.firstChildElement("DataBundle");
    // A table aligns its bundle in mode 2, where the other bundles checked here use mode 1.
    EXPECT_EQ(bundle.attribute("BundleAlignmentMode"), QStringLiteral("2"));
    EXPECT_EQ(ChildTags(bundle), QStringList({ "BundleInput", "BundleInput", "BundleInput", "BundleInput" }));

    TableItem empty;
    // The page is used again: Save returns the element of the item just saved, so the first table
    // does not get in the way. With no input there is neither a column nor a BundleInput.
    const QDomElement none = page.Save(empty).firstChildElement("VNDataTable");
    EXPECT_TRUE(none.firstChildElement("Content").firstChildElement().isNull());
    EXPECT_TRUE(none.firstChildElement("DataBundle").firstChildElement().isNull());
}

TEST(ImportItemsTest, AnInputWritesItsConverterOnlyWhenBothUnitsAreSet)
{
    struct Case
    {
        int mBase;
        int mUnit;
        const char* mAdapter;
    };
    // -1 means that a unit is not set, while 0 is a unit like any other, so the pair 0 and 0 still
    // gets its adapter. One unit without the other is treated as none.
    const Case cases[] = {
        { -1, -1, "" },
        { 5, -1, "" },
        { -1, 7, "" },
        { 5, 7, "ConverterBaseUnit=5 ConverterConverterUnit=7 DataAdapterRank=50 DataAdapterType=1003" },
        { 0, 0, "ConverterBaseUnit=0 ConverterConverterUnit=0 DataAdapterRank=50 DataAdapterType=1003" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mBase << " " << c.mUnit);
        BundleInput input;
        input.mConverterBaseUnit = c.mBase;
        input.mConverterUnit = c.mUnit;
        ItemPage page;
        input.Save(page.mPage);
        const QDomElement written = page.mPage.firstChildElement("BundleInput");
        // When no adapter is written the lookup gives a null element, whose missing attributes
        // join to the empty text of the first three cases.
        EXPECT_EQ(AttributeTexts(written.firstChildElement("DataAdapter")).join(' '),
            QString::fromLatin1(c.mAdapter));
        EXPECT_LE(written.childNodes().count(), 1);
    }
    // The defaults: index 0, null identifiers in braces, following the latest run.
    ItemPage page;
    BundleInput().Save(page.mPage);
    EXPECT_EQ(AttributeTexts(page.mPage.firstChildElement()),
        QStringList({ "BundleDataSetID={00000000-0000-0000-0000-000000000000}", "BundleIndex=0",
            "BundleMeasID={00000000-0000-0000-0000-000000000000}", "InputTrackLatestDataSet=TRUE" }));
}

TEST(ImportItemsTest, BundleWritersCarryTheirFixedSettingsAndTheHistogramOnlyItsDependentInput)
{
    // The burst mode and the lock set here are expected back from all three writers below, beside
    // the settings that each writer fixes itself.
    DataBundle bundle;
    bundle.mBurstMode = 1;
    bundle.mAllInputsLocked = true;
    const BundleInput independent = Input(0);
    const BundleInput dependent = Input(1);
    bundle.AddInput(independent);
    bundle.AddInput(dependent);
    ItemPage page;

    bundle.SaveElement(page.mPage);
    const QDomElement plain = page.mPage.firstChildElement("DataBundle");
    EXPECT_EQ(plain.attribute("BundleBurstMode"), QStringLiteral("1"));
    EXPECT_EQ(plain.attribute("BundleAllInputLocked"), QStringLiteral("TRUE"));
    EXPECT_EQ(ChildTags(plain), QStringList({ "BundleInput", "BundleInput" }));

    bundle.SaveFFTProperties(page.mPage);
    const QDomElement spectrum = page.mPage.firstChildElement("BundleFFTProperties");
    EXPECT_EQ(AttributeTexts(spectrum),
        QStringList({ "BundleAlignmentMode=1", "BundleAllInputLocked=TRUE", "BundleBurstMode=1",
            "BundleFFTBuffPosSize=0", "BundleFFTCurrentSampleRequired=16", "BundleFFTIdealSampleRequired=512",
            "BundleFFTIndependentAxisUnitType=7936", "BundleFFTLastBuffPos=1024",
            "BundleFFTMaximumSampleSize=2048", "BundleFFTMaximumXAxis=10", "BundleFFTMinimumXAxis=0",
            "BundleFFTNormalization=0", "BundleFFTSamplingFrequency=10", "BundleGenericTokenMode=1" }));
    EXPECT_EQ(ChildTags(spectrum), QStringList({ "BundleInput", "BundleInput" }));

    QDomElement histogram = page.Content("BundleHistogramProperties");
    // Unlike the two writers above, this one adds to an element that the caller has made.
    bundle.SaveHistogramProperties(histogram);
    EXPECT_EQ(AttributeTexts(histogram),
        QStringList({ "BundleAlignmentMode=1", "BundleAllInputLocked=TRUE", "BundleBurstMode=1",
            "BundleGenericTokenMode=1", "BundleHistogramFixedMinBinValue=TRUE",
            "BundleHistogramMaximumBinValue=10", "BundleHistogramMinimumBinValue=0",
            "BundleHistogramNormalization=FALSE" }));
    const QList<QDomElement> inputs = Descendants(histogram, "BundleInput");
    ASSERT_EQ(inputs.size(), 1);
    // Of the pair, the independent input is dropped and the dependent one is renumbered from 1 to
    // 0, so that the lone input written starts the count; its measurement and run stay as they
    // were.
    EXPECT_EQ(inputs[0].attribute("BundleIndex"), QStringLiteral("0"));
    EXPECT_EQ(inputs[0].attribute("BundleMeasID"), dependent.mMeasurementId.toString());
    EXPECT_EQ(inputs[0].attribute("BundleDataSetID"), dependent.mDataSetId.toString());
    // The renumbering is done on the bundle itself and lasts after the save, which is why the
    // histogram writer comes last here: an earlier place would change the indexes that the other
    // writers put out.
    EXPECT_EQ(bundle.mInputs[1].mIndex, 0);

    // A bundle that is not a pair has no dependent input to pick, so no input is written, but the
    // bundle's settings still are.
    for (int count : { 0, 1, 3 }) {
        DataBundle other;
        for (int i = 0; i < count; ++i)
            other.AddInput(Input(i));
        QDomElement element = page.Content("BundleHistogramProperties");
        other.SaveHistogramProperties(element);
        EXPECT_TRUE(element.firstChildElement().isNull()) << count;
        EXPECT_EQ(element.attribute("BundleAlignmentMode"), QStringLiteral("1")) << count;
    }
}

TEST(ImportItemsTest, MeterScopePictureAndMovieWriteTheirFixedSettings)
{
    ItemPage page;
    MeterItem meter;
    const QDomElement meterContent = page.Save(meter).firstChildElement("VNDataMeter");
    EXPECT_EQ(ChildTags(meterContent),
        QStringList({ "ZLinearAxisScaleValueController", "Statistics", "FontColor", "DataBundle" }));
    EXPECT_EQ(AttributeTexts(meterContent),
        QStringList({ "AutoScale=TRUE", "DataAngular=FALSE", "MeterStyle=2", "ShowScaleValues=TRUE",
            "ShowUnits=TRUE", "TicksEndOnEndPoints=TRUE" }));
    const QDomElement scale = meterContent.firstChildElement("ZLinearAxisScaleValueController");
    EXPECT_EQ(scale.attribute("ZLASVCMinimumUnitValue"), QStringLiteral("0"));
    EXPECT_EQ(scale.attribute("ZLASVCMaximumUnitValue"), QStringLiteral("1"));

    ScopeItem scope;
    EXPECT_EQ(scope.mTriggerLevel, 0.0);
    EXPECT_FALSE(scope.mTriggerEnabled);
    EXPECT_FALSE(scope.mOneShotEnabled);
    // One-shot is switched on with the trigger itself left off, which shows that the two flags are
    // written independently.
    scope.mTriggerLevel = 2.5;
    scope.mOneShotEnabled = true;
    const QDomElement scopeContent = page.Save(scope).firstChildElement("VNScope");
    EXPECT_EQ(AttributeTexts(scopeContent),
        QStringList({ "ScopeDisplayAutoModeEnabled=TRUE", "ScopeDisplayMoveModeEnabled=FALSE" }));
    EXPECT_EQ(AttributeTexts(scopeContent.firstChildElement("ScopeDisplayTriggerElement")),
        QStringList({ "ScopeDisplayTriggerEnabled=FALSE", "ScopeDisplayTriggerLevel=2.5",
            "ScopeDisplayTriggerOneShotEnabled=TRUE", "ScopeDisplayTriggerPointsPerTrace=0",
            "ScopeDisplayTriggerType=2" }));
    // NaN is written as 0, so the saved level is a plain number.
    scope.mTriggerLevel = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(page.Save(scope)
                  .firstChildElement("VNScope")
                  .firstChildElement("ScopeDisplayTriggerElement")
                  .attribute("ScopeDisplayTriggerLevel"),
        QStringLiteral("0"));

    PictureItem picture;
    // The item holds the bare file name; saving puts the images folder in front and leaves the
    // space in the name as it is. A movie does the same with the videos folder, and with no name
    // set just the folder is written.
    picture.mFileName = QStringLiteral("photo 1.png");
    const QDomElement pictureContent = page.Save(picture).firstChildElement("VNImageElement");
    EXPECT_EQ(
        AttributeTexts(pictureContent), QStringList({ "FileName=images/photo 1.png", "UseColorMask=0" }));
    EXPECT_EQ(ChildTags(pictureContent), QStringList({ "ScaleOption", "ColorMask" }));
    EXPECT_EQ(AttributeTexts(pictureContent.firstChildElement("ScaleOption")), QStringList({ "Index=0" }));

    MovieItem movie;
    const QDomElement movieContent = page.Save(movie).firstChildElement("VNVideoPlayer");
    EXPECT_EQ(
        AttributeTexts(movieContent), QStringList({ "CurrentPage=1", "DisplayMode=0", "PlayOnActivate=0" }));
    EXPECT_EQ(AttributeTexts(movieContent.firstChildElement("VideoPlayer")),
        QStringList({ "FileName=videos/", "IsMuted=FALSE", "PlaybackRate=1", "Volume=256" }));
    movie.mFileName = QStringLiteral("fall 2.avi");
    EXPECT_EQ(page.Save(movie)
                  .firstChildElement("VNVideoPlayer")
                  .firstChildElement("VideoPlayer")
                  .attribute("FileName"),
        QStringLiteral("videos/fall 2.avi"));
}

TEST(ImportItemsTest, AHistogramItemKeepsTheBinSettingsOfItsLastPlotArea)
{
    struct Case
    {
        bool mFirst;
        bool mSecond;
        const char* mMode;
    };
    // The first flag outranks the second: it gives mode 2 whether or not the second is set, the
    // second alone gives 1, and neither gives 0.
    const Case cases[]
        = { { true, true, "2" }, { true, false, "2" }, { false, true, "1" }, { false, false, "0" } };
    for (const Case& c : cases) {
        HistogramItem histogram;
        HistogramPlotArea first(1);
        // The first area's settings would show if they were kept: mode 2 and a width of 7 in place
        // of 0.5. In the last case, where the second area sets no flag, mode 0 proves that the
        // flags are replaced and not combined.
        first.mFirstBinModeFlag = true;
        first.mBinWidth = 7.0;
        HistogramPlotArea second(1);
        second.mFirstBinModeFlag = c.mFirst;
        second.mSecondBinModeFlag = c.mSecond;
        second.mBinWidth = 0.5;
        histogram.AddPlotArea(first);
        histogram.AddPlotArea(second);
        ItemPage page;
        const QDomElement content = page.Save(histogram).firstChildElement("VNHistogramDisplay");
        EXPECT_EQ(content.attribute("HistogramDisplayBinMode"), QString::fromLatin1(c.mMode));
        EXPECT_EQ(content.attribute("HistogramDisplayBinWidth"), QStringLiteral("0.5"));
        // Both areas are still written; it is just the bin settings that a later area overrides.
        EXPECT_EQ(ChildTags(content, "HistogramDisplayPlotAreaHistogram").size(), 2);
    }
    HistogramPlotArea fresh(0);
    EXPECT_EQ(fresh.GetBinMode(), 0);
    EXPECT_EQ(fresh.mBinWidth, 1.0);
}

TEST(ImportItemsTest, AGraphItemReplacesOnlyAPlotAreaThatExists)
{
    GraphItem graph;
    graph.AddPlotArea(GraphPlotArea(1));
    // Index 0 exists, and its one-axis area becomes a three-axis one. Index 1 equals the count, so
    // it is one past the end and is neither filled nor appended, and -1 is ignored as well; five
    // axes would give away a wrong replacement.
    graph.SetPlotArea(0, GraphPlotArea(3));
    graph.SetPlotArea(1, GraphPlotArea(5));
    graph.SetPlotArea(-1, GraphPlotArea(5));
    ASSERT_EQ(graph.mPlotAreas.size(), 1);
    EXPECT_EQ(graph.mPlotAreas[0].GetAxisCount(), 3);
    ItemPage page;
    const QDomElement content = page.Save(graph).firstChildElement("VNLineGraph");
    EXPECT_EQ(AttributeTexts(content),
        QStringList({ "LineGraphAddDataSets=0", "LineGraphAllowAxisAndPlotAreaMovement=0",
            "LineGraphShowAreaUnderCurve=0", "LineGraphShowMirroredIndependentAxes=0" }));
    EXPECT_EQ(
        ChildTags(content), QStringList({ "LineGraphAutoScalingBehavior", "LineGraphPlotAreaElement" }));
    EXPECT_EQ(AttributeTexts(content.firstChildElement()), QStringList({ "Enabled=1", "Index=0" }));
}

TEST(ImportItemsTest, AGraphPlotAreaSharesOnlyBetweenPairsAndWithTheFirstCurveOfAnExistingAxis)
{
    const QUuid time = QUuid::createUuid();
    const QUuid force = QUuid::createUuid();
    // Builds a two-input curve whose converter sits on the dependent input. Both runs are freshly
    // made at each call, so when two of these pairs are found to share something, the run has
    // played no part.
    auto pair = [](const QUuid& independent, const QUuid& dependent, int base, int unit) {
        DataBundle bundle;
        bundle.AddInput(Input(0, independent));
        BundleInput second = Input(1, dependent);
        second.mConverterBaseUnit = base;
        second.mConverterUnit = unit;
        bundle.AddInput(second);
        return bundle;
    };
    GraphPlotArea empty(0);
    EXPECT_EQ(empty.GetAxisCount(), 0);
    // No axes here, and axes without curves further down: in both there is no first curve to
    // compare with, so nothing is shared.
    EXPECT_FALSE(empty.SharesIndependentMeasurement(pair(time, force, -1, -1)));

    GraphPlotArea area(2);
    ASSERT_EQ(area.GetAxisCount(), 2);
    EXPECT_EQ(area.mAxes[1].mMinimum, 0.0);
    EXPECT_EQ(area.mAxes[1].mMaximum, 0.0);
    EXPECT_FALSE(area.SharesIndependentMeasurement(pair(time, force, -1, -1)));
    area.AddBundle(0, pair(time, force, 5, 7));
    // With two axes, 2 is one past the end and -1 lies before the start; both curves are dropped,
    // and no axis is created for them.
    area.AddBundle(2, pair(time, force, 5, 7));
    area.AddBundle(-1, pair(time, force, 5, 7));
    EXPECT_EQ(area.mAxes[0].mBundles.size(), 1);
    EXPECT_TRUE(area.mAxes[1].mBundles.isEmpty());

    // The independent measurement is compared on its own: a different dependent one does not
    // matter, and matching dependents do not help.
    EXPECT_TRUE(area.SharesIndependentMeasurement(pair(time, QUuid::createUuid(), -1, -1)));
    EXPECT_FALSE(area.SharesIndependentMeasurement(pair(QUuid::createUuid(), force, 5, 7)));
    // Measurement and conversion are separate questions. The same force without a converter still
    // shares the measurement, and an unrelated measurement in units 5 and 7 still shares the
    // conversion, while 5 with -1 does not because both units have to agree.
    EXPECT_TRUE(area.SharesDependentMeasurement(0, pair(QUuid::createUuid(), force, -1, -1)));
    EXPECT_FALSE(area.SharesDependentMeasurement(0, pair(time, QUuid::createUuid(), 5, 7)));
    EXPECT_TRUE(area.SharesDependentConversion(0, pair(QUuid::createUuid(), QUuid::createUuid(), 5, 7)));
    EXPECT_FALSE(area.SharesDependentConversion(0, pair(time, force, 5, -1)));
    // Axis 1 exists but has no curve, and 2 and -1 do not exist; all three answer no.
    for (int axis : { 1, 2, -1 }) {
        EXPECT_FALSE(area.SharesDependentMeasurement(axis, pair(time, force, 5, 7))) << axis;
        EXPECT_FALSE(area.SharesDependentConversion(axis, pair(time, force, 5, 7))) << axis;
    }
    // One input shares nothing, even with matching measurements.
    DataBundle single;
    single.AddInput(Input(0, time));
    EXPECT_FALSE(area.SharesIndependentMeasurement(single));
    // Three inputs are no pair either, although the first two match the curve on axis 0.
    DataBundle triple = pair(time, force, 5, 7);
    triple.AddInput(Input(2));
    EXPECT_FALSE(area.SharesDependentMeasurement(0, triple));
    area.AddAxis();
    EXPECT_EQ(area.GetAxisCount(), 3);
}

} // namespace
