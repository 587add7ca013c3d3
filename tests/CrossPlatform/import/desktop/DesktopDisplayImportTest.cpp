/*
 * Builds small workbook files in memory, imports them and checks what becomes of digits, meter,
 * table, graph, scope, spectrum and histogram displays. ImportPage lays the displays on one page
 * and runs the import. The tests then look at the result from two sides: Items gives the XML
 * elements written for the page, while ReadDisplay gives the import object, whose BuildItems
 * result is compared before it is XML. Most files are written through KqdFile and
 * CompartmentWriter, but two tests spell the records out as bytes, so that an error shared by
 * writer and reader cannot cancel itself out.
 */
#include "tests/CrossPlatform/import/desktop/DesktopWorkspaceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/TypedRecords.h"

#include "CrossPlatform/import/desktop/KTDataImport.h"
#include "CrossPlatform/import/desktop/KTFFTImport.h"
#include "CrossPlatform/import/desktop/KTGraphImport.h"
#include "CrossPlatform/import/desktop/KTHistogramImport.h"
#include "CrossPlatform/import/desktop/KTScopeImport.h"
#include "CrossPlatform/import/desktop/KTTableImport.h"
#include "CrossPlatform/import/items/GraphItem.h"
#include "CrossPlatform/import/items/HistogramItem.h"
#include "CrossPlatform/import/items/ScopeItem.h"
#include "CrossPlatform/import/records/RepositoryElements.h"

namespace {

// The displays of one page of one workbook window (1000 x 1000) over the sensor "y" and the
// sources given.
class DesktopDisplayImportTest : public DesktopWorkspaceImportTest
{
protected:
    // Every display gets the same rectangle, 600 wide and 1000 high in a window of 1000 by 1000.
    // The expected rectangles are fractions of the window, so an undivided display comes out as
    // 0.6 by 1.0 at the origin. The sources given are added to the file next to the sensor "y".
    std::unique_ptr<Imported> ImportPage(
        const std::vector<KqdFile::Writes>& displays, const std::vector<KqdFile::Source>& sources = {})
    {
        KqdWindow window;
        window.mWidth = 1000;
        window.mHeight = 1000;
        KqdPage page;
        // Rectangles and displays are matched by position, so there must be one rectangle for each
        // display. That they overlap does not matter to these tests.
        page.mRectangles = std::vector<std::array<int32_t, 4>>(displays.size(), { 0, 0, 600, 1000 });
        page.mDisplays = displays;
        window.mPages = { page };
        return ImportAll(WithWindows(DataFile(sources), { window }));
    }
    // Looks at the first page only and at its direct children, in document order. The tests rely
    // on that order when they match items to displays by index.
    QList<QDomElement> Items(const Imported& imported) const
    {
        return Children(imported.Pages().first(), QStringLiteral("WorkbookItem"));
    }
    // Writes the split direction as record 2 and the layout as record 4, then one plot record for
    // each plot. The tests pass as many plots as the display has sources.
    static KqdFile::Writes GraphSettings(int32_t split, int32_t layout, int32_t plots)
    {
        // The numbers are captured by value because the returned function runs after this one has
        // ended and its parameters are gone.
        return [split, layout, plots](CompartmentWriter& settings) {
            settings.Int(2, split).Int(4, layout);
            for (int32_t p = 0; p < plots; ++p)
                KqdFile::Plot([p](CompartmentWriter& plot) {
                    // The upper x limit differs from plot to plot, which shows whose range was
                    // taken: with two overlaid runs, plot 0 ends at 10 and plot 1 at 11, and the
                    // graph must end at 11.
                    plot.Double(1052, 0.0).Double(1053, 10.0 + p).Double(1054, -1.0).Double(1055, 1.0);
                })(settings);
        };
    }
};

// A display with several sources is cut into one item for each: digits side by side, the meter one
// above the other because its record 104 is true. Of the width 0.6, three digits get 0.2 each,
// less a gap of 0.01, which leaves 0.19. The meters get a third of the height each, less the same
// gap.
TEST_F(DesktopDisplayImportTest, DigitsAndMetersSplitTheAreaOneItemPerSource)
{
    // Names a source that the file does not hold. Its item is still written and keeps its place in
    // the split, but its input has a null measurement id.
    const KqdFile::Shown gone { QStringLiteral("gone"), 1, 1 };
    const auto stacked = [](CompartmentWriter& settings) { settings.Bool(104, true); };
    const std::unique_ptr<Imported> imported
        = ImportPage({ KqdFile::DataDisplay(KqdFile::DigitsClass, { WorkspaceYRun1, WorkspaceYRun2, gone }),
            KqdFile::DataDisplay(KqdFile::MeterClass, { WorkspaceYRun1, WorkspaceYRun2, gone }, stacked, 0),
            KqdFile::DataDisplay(KqdFile::DigitsClass, { WorkspaceYRun1 }) });
    const QList<QDomElement> items = Items(*imported);
    // Three digits, three meters and the single digits of the last display. The size is asserted
    // because the loop below indexes the expected table with it.
    ASSERT_EQ(items.size(), 7);
    const struct
    {
        const char* mClass;
        QRectF mRect;
        // The two kinds number their runs differently: both digits have bundle index 0, while the
        // meter's second run has 1. The source that was not found has 0 in both.
        const char* mIndex;
        bool mMeasured;
    } expected[] = {
        { "VNDataDigits", QRectF(0.0, 0.0, 0.19, 1.0), "0", true },
        { "VNDataDigits", QRectF(0.2, 0.0, 0.19, 1.0), "0", true },
        { "VNDataDigits", QRectF(0.4, 0.0, 0.19, 1.0), "0", false },
        { "VNDataMeter", QRectF(0.0, 0.0, 0.6, 1.0 / 3 - 0.01), "0", true },
        { "VNDataMeter", QRectF(0.0, 1.0 / 3, 0.6, 1.0 / 3 - 0.01), "1", true },
        { "VNDataMeter", QRectF(0.0, 2.0 / 3, 0.6, 1.0 / 3 - 0.01), "0", false },
        // One source takes the whole area.
        { "VNDataDigits", QRectF(0.0, 0.0, 0.6, 1.0), "0", true },
    };
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].attribute(QStringLiteral("GUID")), QString::fromLatin1(expected[i].mClass)) << i;
        ExpectRect(ItemRect(items[i]), expected[i].mRect, expected[i].mClass);
        const QList<QDomElement> inputs = Descendants(items[i], QStringLiteral("BundleInput"));
        ASSERT_EQ(inputs.size(), 1) << i;
        EXPECT_EQ(inputs[0].attribute(QStringLiteral("BundleIndex")), QString::fromLatin1(expected[i].mIndex))
            << i;
        // A null measurement id is expected exactly where mMeasured is false, that is for the
        // source that is not in the file.
        EXPECT_EQ(QUuid(inputs[0].attribute(QStringLiteral("BundleMeasID"))).isNull(), !expected[i].mMeasured)
            << i;
    }
    // The meter's tool-bar flag was 0: hidden when locked; the digits' 1: shown.
    for (const int i : { 0, 3 }) {
        // Item 0 is the first of the digits and item 3 the first of the meters, so one item of
        // each flag value is looked at.
        bool hidden = false;
        EXPECT_TRUE(XmlReadBoolAttribute(items[i], QStringLiteral("ToolBarHiddenWhenLocked"), hidden));
        EXPECT_EQ(hidden, i == 3);
    }
}

// When a column record asks for the independent column of a source that shares it, the table
// begins with one common column, and that source adds only its remaining ones. Here this gives 1 +
// 1 + 2 = 4 inputs for two sources of two columns each.
TEST_F(DesktopDisplayImportTest, ATableStartsWithTheSharedIndependentColumnWhenItsSourceHasOne)
{
    KqdFile::Source shared = Source(QStringLiteral("#2"), { "Time", "z" }, { "s", "V" });
    // The header number makes "#2" share its "Time" column. The test expects that column once, at
    // the start of the table, and not again among the columns of "#2".
    shared.mHeaderNumber = 1;
    // One column record for each source, in the order of the sources: the first, with 1007 true,
    // goes with "#2" and asks for its independent column, the second goes with "y" and does not.
    const auto columns = [](CompartmentWriter& settings) {
        settings.Child(1000).Bool(1007, true).End().Child(1000).Bool(1007, false).End();
    };
    const std::unique_ptr<Imported> imported
        = ImportPage({ KqdFile::DataDisplay(
                           KqdFile::TableClass, { { QStringLiteral("#2"), 1, 1 }, WorkspaceYRun1 }, columns),
                         KqdFile::DataDisplay(KqdFile::TableClass, { WorkspaceYRun1 }) },
            { shared });
    const QList<QDomElement> items = Items(*imported);
    ASSERT_EQ(items.size(), 2);
    const QList<QDomElement> inputs = Descendants(items[0], QStringLiteral("BundleInput"));
    // The shared column, #2's second column (its first is the shared one), y's two columns.
    ASSERT_EQ(inputs.size(), 4);
    // The shared column belongs to no single measurement, so it is known by the fixed data set id
    // together with a null measurement id.
    EXPECT_EQ(QUuid(inputs[0].attribute(QStringLiteral("BundleDataSetID"))), KTTableImport::FixedDataSetId);
    EXPECT_TRUE(QUuid(inputs[0].attribute(QStringLiteral("BundleMeasID"))).isNull());
    // The bundle index counts through the whole table, from 0 to 3, and does not start again at
    // each source.
    for (int i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(inputs[i].attribute(QStringLiteral("BundleIndex")), QString::number(i));
    // The first column after the shared one already belongs to a real data set.
    EXPECT_FALSE(QUuid(inputs[1].attribute(QStringLiteral("BundleDataSetID"))).isNull());
    // A table without column records is written without inputs.
    EXPECT_TRUE(Descendants(items[1], QStringLiteral("BundleInput")).isEmpty());
}

// Two plots share an axis, share only the item, or are split into two items, depending on how well
// their measurements agree. Each case is checked twice, first on the structure from BuildItems and
// then on the rectangles of the written items.
TEST_F(DesktopDisplayImportTest, GraphPlotsJoinByTheirMeasurements)
{
    const KqdFile::Shown otherUnits { QStringLiteral("#2"), 1, 1 };
    const KqdFile::Shown otherX { QStringLiteral("#3"), 1, 1 };
    const KqdFile::Shown sameUnits { QStringLiteral("#4"), 1, 1 };
    // Each source differs from "y" in one respect: "#2" has the same time but volts, "#3" has a
    // position as its independent column, and "#4" has the same time and the same units but no
    // link to a sensor.
    const std::vector<KqdFile::Source> sources { Source(QStringLiteral("#2"), { "Time", "z" }, { "s", "V" }),
        Source(QStringLiteral("#3"), { "Position", "w" }, { "m", "m" }),
        Source(QStringLiteral("#4"), { "Time", "q" }, { "s", "m" }) };
    // The shape nests item, plot area and axis, with a bundle count at the bottom. { { { 1 }, { 1
    // } } } is one item with two plot areas of one axis each, whereas { { { 1 } }, { { 1 } } } is
    // two items with one plot area each.
    const struct
    {
        const char* mWhat;
        std::vector<KqdFile::Shown> mPlots;
        int32_t mLayout;
        int32_t mSplit;
        // Per item, per plot area, the bundles per axis.
        std::vector<std::vector<std::vector<int>>> mShape;
        // One rectangle for each item, so its length must equal that of mShape. Plot areas inside
        // an item have no rectangle of their own here.
        std::vector<QRectF> mRects;
    } cases[] = {
        { "two runs, overlaid", { WorkspaceYRun1, WorkspaceYRun2 }, 1, 0, { { { 2 } } },
            { QRectF(0.0, 0.0, 0.6, 1.0) } },
        { "two runs, apart", { WorkspaceYRun1, WorkspaceYRun2 }, 0, 0, { { { 1 }, { 1 } } },
            { QRectF(0.0, 0.0, 0.6, 1.0) } },
        { "same x, other units", { WorkspaceYRun1, otherUnits }, 1, 0, { { { 1 }, { 1 } } },
            { QRectF(0.0, 0.0, 0.6, 1.0) } },
        // #4 was not linked to a sensor: it converts otherwise, so no axis takes it.
        { "same x, same units, other conversion", { WorkspaceYRun1, sameUnits }, 2, 0, { { { 1 } } },
            { QRectF(0.0, 0.0, 0.6, 1.0) } },
        { "other x, side by side", { WorkspaceYRun1, otherX }, 1, 1, { { { 1 } }, { { 1 } } },
            { QRectF(0.0, 0.0, 0.29, 1.0), QRectF(0.3, 0.0, 0.29, 1.0) } },
        { "other x, stacked", { WorkspaceYRun1, otherX }, 1, 2, { { { 1 } }, { { 1 } } },
            { QRectF(0.0, 0.0, 0.6, 0.49), QRectF(0.0, 0.5, 0.6, 0.49) } },
        { "no source imported", { { QStringLiteral("gone"), 1, 1 } }, 1, 0, {}, {} },
    };
    for (const auto& each : cases) {
        const std::unique_ptr<Imported> imported
            = ImportPage({ KqdFile::DataDisplay(KqdFile::GraphClass, each.mPlots,
                             GraphSettings(each.mSplit, each.mLayout, int32_t(each.mPlots.size()))) },
                sources);
        // The display is read even when none of its sources was imported. In that case the graph
        // exists, but BuildItems returns an empty list.
        const std::unique_ptr<KTGraphImport> graph = ReadDisplay<KTGraphImport>(*imported);
        ASSERT_TRUE(graph) << each.mWhat;
        const auto items = graph->BuildItems();
        // The sizes are asserted at each level before the next one is indexed, since a shorter
        // result would otherwise be read past its end.
        ASSERT_EQ(items.size(), each.mShape.size()) << each.mWhat;
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& areas = items[i]->mPlotAreas;
            ASSERT_EQ(size_t(areas.size()), each.mShape[i].size()) << each.mWhat;
            for (int a = 0; a < areas.size(); ++a) {
                ASSERT_EQ(size_t(areas[a].GetAxisCount()), each.mShape[i][size_t(a)].size()) << each.mWhat;
                for (int k = 0; k < areas[a].GetAxisCount(); ++k)
                    EXPECT_EQ(areas[a].mAxes[k].mBundles.size(), each.mShape[i][size_t(a)][size_t(k)])
                        << each.mWhat;
            }
        }
        // The sensors' independent axis is the experiment's time, never no measurement.
        if (!items.empty())
            EXPECT_EQ(items[0]->mPlotAreas[0].mAxes[0].mBundles[0].mInputs[0].mMeasurementId,
                ImportHelper::MasterTimeEuid())
                << each.mWhat;
        // The last plot that sets the independent range wins.
        if (!items.empty() && each.mShape.size() == 1 && each.mShape[0].size() == 1
            && each.mShape[0][0][0] == int(each.mPlots.size()))
            EXPECT_EQ(items[0]->mPlotAreas[0].mIndependentMaximum, 10.0 + double(each.mPlots.size() - 1))
                << each.mWhat;
        // The written items must agree with the built ones. For the plots with different x, the
        // split halves the area: 0.6 becomes two widths of 0.3 less the gap of 0.01, so 0.29 at
        // 0.0 and at 0.3, and stacking halves the height to 0.49 in the same way.
        const QList<QDomElement> written = Items(*imported);
        ASSERT_EQ(size_t(written.size()), each.mRects.size()) << each.mWhat;
        for (int i = 0; i < written.size(); ++i)
            ExpectRect(ItemRect(written[i]), each.mRects[size_t(i)], each.mWhat);
    }
}

// Covers the four display classes that are read as a KTGraphImport. The ids in the bytes are those
// the other tests write as decimal numbers: 1c04 is 0x041c, or 1052, the lower x limit in
// GraphSettings, and f903 is 0x03f9, or 1017, the scale index of a scope channel.
TEST_F(DesktopDisplayImportTest, PlotSettingsTypedFromTheRecordTablesReadByValue)
{
    using TypedRecords::Box;
    using TypedRecords::ChildRecord;
    using TypedRecords::Hex;
    using Plots = std::vector<std::array<double, 4>>;
    // Records: data length N, type code, id (little-endian), then the data. Types: 0 bool, 2 int32,
    // 6 unsigned int32, 7 double, 10 UTF-16 text with its NUL. The display: its class identifier,
    // then source "#1" of kind 1, run 1, then its settings.
    const QByteArray source = Hex("06000000 0a00 0200 2300 3100 0000"
                                  "04000000 0200 0300 01000000"
                                  "04000000 0600 0400 01000000");
    // The class identifier has 38 characters and a NUL, which in UTF-16 makes 39 * 2 = 78 bytes,
    // hence the length 4e. The settings follow as child record 7, after the source.
    const auto display = [&source](const char* classHex, const QByteArray& settings) {
        return Box(Hex("4e000000 0a00 0100") + Hex(classHex) + source + ChildRecord(7, settings));
    };
    // mPlots lists, for each plot record, the lower and upper independent limit and then the lower
    // and upper dependent limit. mMore checks what lies outside the plots and is null where there
    // is nothing more to check.
    const struct
    {
        const char* mWhat;
        const char* mClass;
        QByteArray mSettings;
        Plots mPlots;
        std::function<void(const KTGraphImport&)> mMore;
    } cases[] = {
        { "graph: split, layout and the plot's two ranges",
            "7b003300310042003700420035003500 39002d0046004400330030002d003100 "
            "3100440030002d003800330035004200"
            "2d003000300036003000390037004400 460036004600330041007d000000",
            Box(Hex("04000000 0200 0200 01000000" // side by side
                    "04000000 0200 0400 02000000") // overlaid
                + ChildRecord(1000,
                    Box(Hex("08000000 0700 1c04 0000000000000000" // x from 0
                            "08000000 0700 1d04 0000000000002440" // to 10
                            "08000000 0700 1e04 000000000000f0bf" // y from -1
                            "08000000 0700 1f04 000000000000f03f")))), // to 1
            { { 0.0, 10.0, -1.0, 1.0 } },
            [](const KTGraphImport& graph) {
                EXPECT_EQ(graph.GetSplitDirection(), 1);
                EXPECT_EQ(graph.GetLayout(), 2);
            } },
        { "scope: time range, trigger and the channel's scale",
            "7b003900460035003000390036004400 39002d0033003000380032002d003100 "
            "3100440032002d003800330043003700"
            "2d003000300036003000390037004400 460036004600330041007d000000",
            Box(Hex("08000000 0700 1500 0000000000000000" // from 0
                    "08000000 0700 1600 7b14ae47e17a843f" // to 0.01 s
                    "08000000 0700 1700 000000000000e03f" // trigger at 0.5
                    "04000000 0000 1900 01000000" // trigger on
                    "04000000 0000 1c00 00000000") // not one shot
                + ChildRecord(1000, Box(Hex("04000000 0200 f903 09000000")))), // 1 V per division
            { { 0.0, 0.0, 0.0, 0.0 } },
            [](const KTGraphImport& graph) {
                // BuildItems has to be called on the scope type, where it returns a single item
                // instead of the graph's list. The cast to a reference throws if the class
                // identifier led to another type of import.
                const auto& scope = dynamic_cast<const KTScopeImport&>(graph);
                // Only the index is kept when the record is read. Turning 9 into a span is left to
                // BuildItems.
                EXPECT_EQ(scope.GetScaleIndexes(), std::vector<int32_t> { 9 });
                const auto item = scope.BuildItems();
                ASSERT_TRUE(item);
                EXPECT_EQ(item->mTriggerLevel, 0.5);
                EXPECT_TRUE(item->mTriggerEnabled);
                EXPECT_FALSE(item->mOneShotEnabled);
            } },
        { "spectrum: the plot's two ranges",
            "7b003700420031003400410034003500 31002d0035004300360039002d003100 "
            "3100440032002d003800330044004600"
            "2d003000300036003000390037004400 460036004600330041007d000000",
            Box(ChildRecord(1000,
                Box(Hex("08000000 0700 1900 0000000000000000" // frequency from 0
                        "08000000 0700 1a00 0000000000004940" // to 50
                        "08000000 0700 2100 0000000000000000" // amplitude from 0
                        "08000000 0700 2200 0000000000000040")))), // to 2
            { { 0.0, 50.0, 0.0, 2.0 } }, nullptr },
        { "histogram: the plot's ranges and its bins",
            "7b004300350030003200450036003500 31002d0031004200390045002d003100 "
            "3100440032002d003800330043003300"
            "2d003000300036003000390037004400 460036004600330041007d000000",
            Box(ChildRecord(1000,
                Box(Hex("08000000 0700 1304 0000000000000000" // values from 0
                        "08000000 0700 1404 0000000000002440" // to 10
                        "08000000 0700 1604 0000000000001440" // counts up to 5
                        "04000000 0000 ea03 01000000" // first bin mode
                        "04000000 0000 eb03 01000000" // second bin mode
                        "08000000 0700 2004 000000000000e03f")))), // bins of 0.5
            { { 0.0, 10.0, 0.0, 5.0 } },
            [](const KTGraphImport& graph) {
                const auto& histogram = dynamic_cast<const KTHistogramImport&>(graph);
                // A failed assertion leaves only this lambda. The loop that called it goes on with
                // the next case.
                ASSERT_EQ(histogram.GetBins().size(), 1u);
                EXPECT_TRUE(histogram.GetBins()[0].mFirstMode);
                EXPECT_TRUE(histogram.GetBins()[0].mSecondMode);
                EXPECT_EQ(histogram.GetBins()[0].mWidth, 0.5);
            } },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.mWhat);
        // Kept in a local variable because the function passed to ImportPage refers to it, and it
        // has to live until the file has been written.
        const QByteArray bytes = display(each.mClass, each.mSettings);
        const std::unique_ptr<Imported> imported = ImportPage(
            { [&bytes](CompartmentWriter& page) { page.Raw(10, Compartment::TypeChild, bytes); } });
        const std::unique_ptr<KTGraphImport> graph = ReadDisplay<KTGraphImport>(*imported);
        ASSERT_TRUE(graph);
        // One source record set must give exactly one source. Its name, kind and run are then
        // compared with the bytes of "source" above.
        ASSERT_EQ(graph->GetSources().size(), 1u);
        EXPECT_EQ(graph->GetSources()[0].mName, QStringLiteral("#1"));
        EXPECT_EQ(graph->GetSources()[0].mSourceId, 1);
        EXPECT_EQ(graph->GetSources()[0].mRun, 1u);
        Plots plots;
        for (const KTGraphImport::PlotRecord& plot : graph->GetPlots())
            plots.push_back({ plot.mIndependentMinimum, plot.mIndependentMaximum, plot.mDependentMinimum,
                plot.mDependentMaximum });
        // Limits without a record stay 0. The scope keeps its time range in the display and not in
        // the plot, so its four values are 0, and the histogram has no record for the lower count
        // limit, so its counts run from 0 to 5.
        EXPECT_EQ(plots, each.mPlots);
        if (each.mMore)
            each.mMore(*graph);
    }
}

// Meters and tables have no plots to compare, so this test goes by the written XML: the
// rectangles, the tool-bar attribute and the inputs of each item.
TEST_F(DesktopDisplayImportTest, MeterAndTableSettingsTypedFromTheRecordTablesReadByValue)
{
    using TypedRecords::Box;
    using TypedRecords::ChildRecord;
    using TypedRecords::Hex;
    // Records: data length N, type code, id (little-endian), then the data. Types: 0 bool, 2 int32,
    // 6 unsigned int32, 10 UTF-16 text with its NUL. Each display: its class identifier, the tool bar
    // shown when locked, two sources (name, kind, run), then its settings.
    const char* const meterClass = "7b004400300034004100300043004600 37002d0030003600330031002d003100"
                                   "3100440032002d003900320030003000 2d003000300036003000300038004300"
                                   "360030003800380031007d000000";
    const char* const tableClass = "7b003100440033004400320030003000 33002d0041004400350045002d003100"
                                   "3100440031002d003900310038004200 2d003000300036003000300038004300"
                                   "360030003800380031007d000000";
    // Unlike in the graph test, the sources are a parameter, since these displays have two. Ids 2,
    // 3 and 4 simply occur again for the second source, so the order of the records decides which
    // run belongs to which name. Record 5 with the value 1 must come out as "FALSE" for hiding the
    // tool bar.
    const auto display = [](const char* classHex, const char* sourcesHex, const QByteArray& settings) {
        return Box(Hex("4e000000 0a00 0100") + Hex(classHex) + Hex("04000000 0200 0500 01000000")
            + Hex(sourcesHex) + ChildRecord(7, settings));
    };
    const char* const twoRuns = "06000000 0a00 0200 2300 3100 0000" // "#1"
                                "04000000 0200 0300 01000000" // of kind 1
                                "04000000 0600 0400 01000000" // run 1
                                "06000000 0a00 0200 2300 3100 0000"
                                "04000000 0200 0300 01000000"
                                "04000000 0600 0400 02000000"; // run 2
    const char* const twoSources = "06000000 0a00 0200 2300 3100 0000" // "#1", run 1
                                   "04000000 0200 0300 01000000"
                                   "04000000 0600 0400 01000000"
                                   "06000000 0a00 0200 2300 3200 0000" // "#2", run 1
                                   "04000000 0200 0300 01000000"
                                   "04000000 0600 0400 01000000";
    // ef03 is 0x03ef, or 1007, the same flag that the table test above writes with Bool.
    const QByteArray column = Box(Hex("04000000 0000 ef03 00000000")); // not the independent column
    const QByteArray independent = Box(Hex("04000000 0000 ef03 01000000"));
    // The two meters differ only in record 6800, which is 0x0068, or 104. With 1 the height is
    // halved and with 0 the width, each time less the gap of 0.01.
    const struct
    {
        const char* mWhat;
        QByteArray mDisplay;
        std::vector<QRectF> mRects;
    } meters[] = {
        { "a stacked meter", display(meterClass, twoRuns, Box(Hex("04000000 0000 6800 01000000"))),
            { QRectF(0.0, 0.0, 0.6, 0.49), QRectF(0.0, 0.5, 0.6, 0.49) } },
        { "a meter side by side", display(meterClass, twoRuns, Box(Hex("04000000 0000 6800 00000000"))),
            { QRectF(0.0, 0.0, 0.29, 1.0), QRectF(0.3, 0.0, 0.29, 1.0) } },
    };
    for (const auto& each : meters) {
        SCOPED_TRACE(each.mWhat);
        const QByteArray& bytes = each.mDisplay;
        const std::unique_ptr<Imported> imported = ImportPage(
            { [&bytes](CompartmentWriter& page) { page.Raw(10, Compartment::TypeChild, bytes); } });
        const QList<QDomElement> items = Items(*imported);
        ASSERT_EQ(items.size(), 2);
        // Collects the data set ids of both items, to be compared after the loop.
        QList<QUuid> runs;
        for (int i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].attribute(QStringLiteral("GUID")), QStringLiteral("VNDataMeter"));
            ExpectRect(ItemRect(items[i]), each.mRects[size_t(i)], each.mWhat);
            EXPECT_EQ(items[i].attribute(QStringLiteral("ToolBarHiddenWhenLocked")), QStringLiteral("FALSE"));
            const QList<QDomElement> inputs = Descendants(items[i], QStringLiteral("BundleInput"));
            ASSERT_EQ(inputs.size(), 1);
            // The first run has index 0 and the second 1, although each stands alone in its own
            // item.
            EXPECT_EQ(inputs[0].attribute(QStringLiteral("BundleIndex")), QString::number(i));
            runs << QUuid(inputs[0].attribute(QStringLiteral("BundleDataSetID")));
        }
        // Both items come from "#1", so it is their different data set ids that show that each
        // took its own run.
        EXPECT_FALSE(runs[0].isNull());
        EXPECT_NE(runs[0], runs[1]);
    }

    // The second column shows the independent column of "#2", which shares it.
    KqdFile::Source shared = Source(QStringLiteral("#2"), { "Time", "z" }, { "s", "V" });
    shared.mHeaderNumber = 1;
    // The column records follow the order of the sources: the first, without the flag, belongs to
    // "#1", the second, with it, to "#2".
    const QByteArray table
        = display(tableClass, twoSources, Box(ChildRecord(1000, column) + ChildRecord(1000, independent)));
    // The source "#2" must be in the file as well, because the display bytes only name it.
    const std::unique_ptr<Imported> imported = ImportPage(
        { [&table](CompartmentWriter& page) { page.Raw(10, Compartment::TypeChild, table); } }, { shared });
    const QList<QDomElement> items = Items(*imported);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].attribute(QStringLiteral("GUID")), QStringLiteral("VNDataTable"));
    EXPECT_EQ(items[0].attribute(QStringLiteral("ToolBarHiddenWhenLocked")), QStringLiteral("FALSE"));
    const QList<QDomElement> inputs = Descendants(items[0], QStringLiteral("BundleInput"));
    // The shared column, both columns of "#1", then the one column of "#2" beyond the shared one.
    ASSERT_EQ(inputs.size(), 4);
    // The shared column comes first even though it was the second source that asked for it.
    EXPECT_EQ(QUuid(inputs[0].attribute(QStringLiteral("BundleDataSetID"))), KTTableImport::FixedDataSetId);
    EXPECT_TRUE(QUuid(inputs[0].attribute(QStringLiteral("BundleMeasID"))).isNull());
    for (int i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(inputs[i].attribute(QStringLiteral("BundleIndex")), QString::number(i));
    // The two columns of "#1" are its two axes.
    const QUuid first(inputs[1].attribute(QStringLiteral("BundleMeasID")));
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(first, QUuid(inputs[2].attribute(QStringLiteral("BundleMeasID"))));
}

// A channel's axis reaches five divisions to either side of zero, so index 9, at 1 V per division,
// gives -5 to 5. An index outside the scale table is held at its nearer end and logged: 14 gets
// the 25.0 of index 11, and -3 the 0.005 of index 0.
TEST_F(DesktopDisplayImportTest, TheScopeSpansFiveDivisionsOfItsScaleAndHoldsOddIndexes)
{
    const struct
    {
        int32_t mIndex;
        double mHalfSpan;
        bool mLogged;
    } cases[] = { { 0, 0.005, false }, { 9, 5.0, false }, { 11, 25.0, false }, { 14, 25.0, true },
        { -3, 0.005, true } };
    for (const auto& each : cases) {
        const int32_t index = each.mIndex;
        const auto settings = [index](CompartmentWriter& scope) {
            // The time range, the trigger level and the two switches belong to the whole scope and
            // are written once, ahead of the channels.
            scope.Double(21, -0.5).Double(22, 0.5).Double(23, 1.25).Bool(25, true).Bool(28, true);
            KqdFile::Plot([index](CompartmentWriter& plot) { plot.Int(1017, index); })(scope);
            // The second channel belongs to the source that is not in the file. Its index 0 is a
            // valid one, so a message about the scale index can only come from the first channel.
            KqdFile::Plot([](CompartmentWriter& plot) { plot.Int(1017, 0); })(scope);
        };
        // Has to exist before the import starts, or messages logged during it would be missed.
        LogCapture log;
        const std::unique_ptr<Imported> imported = ImportPage({ KqdFile::DataDisplay(
            KqdFile::ScopeClass, { WorkspaceYRun1, { QStringLiteral("gone"), 1, 1 } }, settings) });
        EXPECT_EQ(log.Contains(QStringLiteral("scale index")), each.mLogged) << index;
        const std::unique_ptr<KTScopeImport> scope = ReadDisplay<KTScopeImport>(*imported);
        ASSERT_TRUE(scope);
        const std::unique_ptr<VelmarinImportHelper::ScopeItem> item = scope->BuildItems();
        ASSERT_EQ(item->mPlotAreas.size(), 1);
        const VelmarinImportHelper::ScopePlotArea& area = item->mPlotAreas.first();
        // Both channels lie in one plot area and have an axis each, whether or not their source
        // was found.
        ASSERT_EQ(area.GetAxisCount(), 2);
        EXPECT_DOUBLE_EQ(area.mAxes[0].mMinimum, -each.mHalfSpan) << index;
        EXPECT_DOUBLE_EQ(area.mAxes[0].mMaximum, each.mHalfSpan) << index;
        EXPECT_EQ(area.mAxes[0].mBundles.size(), 1);
        // The channel whose source was not imported keeps an empty axis.
        EXPECT_TRUE(area.mAxes[1].mBundles.isEmpty());
        // Index 0 would give 0.005 here. The value 0.0 shows that the scale is not applied to a
        // channel without a source.
        EXPECT_EQ(area.mAxes[1].mMaximum, 0.0);
        EXPECT_EQ(area.mIndependentMinimum, -0.5);
        EXPECT_EQ(area.mIndependentMaximum, 0.5);
        EXPECT_EQ(item->mTriggerLevel, 1.25);
        EXPECT_TRUE(item->mTriggerEnabled);
        EXPECT_TRUE(item->mOneShotEnabled);
        // The scope is not split by source: two channels still make one written item.
        EXPECT_EQ(Items(*imported).size(), 1);
    }
}

// The first mode flag outweighs the second: true with either value gives mode 2, false and true
// give 1, and two false flags give 0. Width and mode come from plot 0, while the colours come from
// the runs, one for each.
TEST_F(DesktopDisplayImportTest, TheHistogramTakesItsBinsFromTheFirstPlotAndItsColoursFromTheRuns)
{
    const struct
    {
        bool mFirst;
        bool mSecond;
        int mMode;
    } cases[] = { { true, true, 2 }, { true, false, 2 }, { false, true, 1 }, { false, false, 0 } };
    for (const auto& each : cases) {
        const bool first = each.mFirst;
        const bool second = each.mSecond;
        const auto settings = [first, second](CompartmentWriter& histogram) {
            KqdFile::Plot([first, second](CompartmentWriter& plot) {
                // The limits 1.0 and 9.0 are for the values and 40.0 is for the counts. Only the
                // last of them is checked, as the upper end of the count axis.
                plot.Double(1043, 1.0).Double(1044, 9.0).Double(1046, 40.0);
                plot.Bool(1002, first).Bool(1003, second).Double(1056, 0.25);
            })(histogram);
            // A later plot's bins are not used.
            KqdFile::Plot([](CompartmentWriter& plot) {
                plot.Bool(1002, false).Bool(1003, false).Double(1056, 3.0);
            })(histogram);
        };
        const std::unique_ptr<Imported> imported = ImportPage(
            { KqdFile::DataDisplay(KqdFile::HistogramClass, { WorkspaceYRun1, WorkspaceYRun2 }, settings) });
        const std::unique_ptr<KTHistogramImport> histogram = ReadDisplay<KTHistogramImport>(*imported);
        ASSERT_TRUE(histogram);
        const auto item = histogram->BuildItems();
        const VelmarinImportHelper::HistogramPlotArea& area = item->mPlotAreas.first();
        EXPECT_EQ(area.GetBinMode(), each.mMode);
        EXPECT_EQ(area.mBinWidth, 0.25);
        // No record sets a lower limit for the counts, so the axis starts at 0.
        EXPECT_EQ(area.mAxes[0].mMinimum, 0.0);
        EXPECT_EQ(area.mAxes[0].mMaximum, 40.0);
        ASSERT_EQ(area.mColours.size(), 2);
        // Finds the import of the sensor "y" by kind and name, in order to compare the colour with
        // the one stored for its second run.
        const auto* y = imported->mImport->FindDataImport(1, QStringLiteral("#1"));
        ASSERT_NE(y, nullptr);
        ASSERT_EQ(y->GetValueSets().size(), 2u);
        // Both sides go through QColor's rgb, which gives an opaque value, so the comparison
        // covers red, green and blue but not the alpha of the stored number.
        EXPECT_EQ(area.mColours[1].rgb(), QColor::fromRgb(y->GetValueSets()[1].mColor).rgb());
        // Elements without the bin mode attribute are passed over, so the list holds one entry for
        // each element that really states a mode.
        QStringList modes;
        for (const QDomElement& bins :
            Descendants(Items(*imported).first(), QStringLiteral("BundleHistogramProperties")))
            if (bins.hasAttribute(QStringLiteral("BundleHistogramBinMode")))
                modes << bins.attribute(QStringLiteral("BundleHistogramBinMode"));
        // One renderer per axis, all with the first plot's bins.
        EXPECT_EQ(modes, (QStringList { QString::number(each.mMode), QString::number(each.mMode) }));
    }
}

} // namespace
