/*
 * Builds small handheld files, runs them through the importer and checks the workbook pages that
 * come out. The fixture's import step writes the bytes to disk, runs the hardware, repository and
 * workspace steps into a fresh XML document and leaves the importer alive, so that a test can look
 * up its sources afterwards. Some tests read the page XML; others decode a graph compartment again
 * and drive the graph reader by hand to see its axes and bundles. Page titles come from a
 * process-wide number book, which is why it is reset before each test. The last test spells its
 * records out as raw bytes instead of using the fixture builder.
 */
#include "tests/CrossPlatform/import/LabImportFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/HandheldFixture.h"
#include "tests/support/import/TypedRecords.h"

#include "CrossPlatform/import/handheld/HVXDataImport.h"
#include "CrossPlatform/import/handheld/HVXGraphImport.h"
#include "CrossPlatform/import/handheld/HVXRead.h"
#include "CrossPlatform/import/handheld/HVXTextImport.h"
#include "CrossPlatform/import/handheld/HVXToVelmarinImport.h"
#include "CrossPlatform/import/items/GraphItem.h"
#include "CrossPlatform/import/items/GraphPlotArea.h"
#include "CrossPlatform/import/records/RepositoryElements.h"
#include "CrossPlatform/pages/VNTextEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "framework/constants/ImportJournalConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QFile>
#include <QTextDocument>

#include <cmath>
#include <limits>

namespace {

// Looks at direct children only and keeps document order, which the page checks rely on. A null
// parent yields an empty list, so a missing element shows up as a wrong count rather than a crash.
QList<QDomElement> ChildElements(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        children.append(child);
    return children;
}

// The handheld's windows as the pages of the workspace section, over the importer's own data imports.
class HandheldWorkspaceTest : public LabImportTest
{
protected:
    void SetUp() override
    {
        LabImportTest::SetUp();
        // The catalog is a shared instance that outlives a single test, so it is loaded once and
        // its string maps are built right after. A failed load ends SetUp, and the test body then
        // does not run.
        if (!ZDatasheetCatalog::Instance().IsLoaded()) {
            ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
            ZHWResourceInfo::Instance().BuildStringMaps();
        }
        ZNumberedObjectID::ResetNumberBook();
    }

    // The importer after its hardware and repository steps, the workspace written into mWorkspace.
    HVXToVelmarinImport& Import(const HandheldFixture& fixture) { return Import(fixture.Bytes()); }
    // Each call replaces the importer and the document, so references and elements kept from an
    // earlier call must not be used afterwards. The path stays the same too: opening it write-only
    // truncates the former content.
    HVXToVelmarinImport& Import(const QByteArray& bytes)
    {
        const QString path = mFolder.filePath(QStringLiteral("pages.hvx"));
        QFile file(path);
        // An EXPECT, because the fatal ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the buffered bytes; the importer gets just the path and would otherwise
        // risk reading a short file.
        file.close();
        mImport = std::make_unique<HVXToVelmarinImport>(path);
        mDocumentXml = QDomDocument();
        QDomElement root = mDocumentXml.createElement(QStringLiteral("Experiment"));
        mDocumentXml.appendChild(root);
        QDomElement hardware = mDocumentXml.createElement(QStringLiteral("Hardware"));
        QDomElement repository = mDocumentXml.createElement(QStringLiteral("DataRepository"));
        mWorkspace = mDocumentXml.createElement(QStringLiteral("Workspace"));
        // QDomElement is a handle on a shared node. Appending it puts the node itself into the
        // tree, so what the importer later writes through mWorkspace is what Pages reads.
        for (QDomElement* element : { &hardware, &repository, &mWorkspace })
            root.appendChild(*element);
        // Hardware and repository come before the workspace, whose graphs and tables name their
        // data by source id, as in Source(11).
        mImport->ImportHardware(hardware);
        mImport->ImportDataRepository(repository);
        mImport->ImportWorkspace(mWorkspace);
        return *mImport;
    }
    // Follows Workspace, Workbook, WorkbookPage. Without a Workbook the list is empty, which
    // differs from a workbook with one blank page.
    QList<QDomElement> Pages() const
    {
        return ChildElements(
            mWorkspace.firstChildElement(QStringLiteral("Workbook")), QStringLiteral("WorkbookPage"));
    }
    // Page numbers start at 1, so the page at list index i is titled with i + 1.
    static QString PageTitle(int n) { return ZResourceManager::GetString(10168).arg(n); }

    // Needs an earlier Import, since mImport is null until then and again after a reset.
    HVXDataImport* Source(int32_t sourceId) const { return mImport->FindDataImport(sourceId); }

    std::unique_ptr<HVXToVelmarinImport> mImport;
    QDomDocument mDocumentXml;
    QDomElement mWorkspace;
};

// Temperature (id 11, runs 1 and 2) and the manual column (id 12, run 0).
HandheldFixture TwoSources()
{
    HandheldFixture file = HandheldFixture::TemperatureAndTimer();
    // Starts without graph windows, so the pages a test counts come from the windows it adds
    // itself.
    file.mGraphWindows = 0;
    return file;
}

TEST_F(HandheldWorkspaceTest, EachGraphTheTableAndEachNoteGetAPageOfTheirOwn)
{
    struct Case
    {
        const char* what;
        HandheldFixture file;
        // One entry for each expected page, in page order. An empty string stands for a page that
        // holds no item.
        QStringList displays;
        // How many numbers the import takes from the number book. This can be less than the number
        // of pages: the blank page of a file without windows takes none.
        int reserved;
    };
    HandheldFixture all = TwoSources();
    // A graph is written as its kind (1 against time, 0 x-y), its inputs as source id and run, its
    // axis count, and its axes as minimum and span.
    all.mGraphs = { { 1, { { 11, 1 } }, 0, {} }, { 1, { { 12, 0 } }, 0, {} } };
    all.mHasTable = true;
    all.mTableEntries = { { 11, 2 } };
    all.mNotes = QStringList { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") };
    HandheldFixture emptyNotesWindow = TwoSources();
    // A notes window that holds no notes must count like no window at all: one blank page and no
    // number taken.
    emptyNotesWindow.mHasNotesWindow = true;
    const QString graph = QStringLiteral("VNLineGraph");
    const QString note = QStringLiteral("VNTextEdit");
    const QList<Case> cases = {
        { "two graphs, a table and three notes", all,
            { graph, graph, QStringLiteral("VNDataTable"), note, note, note }, 6 },
        { "no windows", TwoSources(), { QString() }, 0 },
        { "only a notes window without notes", emptyNotesWindow, { QString() }, 0 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // SetUp resets the book just once for the whole test, but every case expects its titles to
        // start at 1 again.
        ZNumberedObjectID::ResetNumberBook();
        Import(each.file);
        const QList<QDomElement> pages = Pages();
        ASSERT_EQ(pages.size(), each.displays.size());
        for (int i = 0; i < pages.size(); ++i) {
            // Holds for the blank page as well: it is titled as page 1 although its number is not
            // taken from the book.
            EXPECT_EQ(pages[i].attribute(QStringLiteral("Name")), PageTitle(i + 1));
            const QList<QDomElement> items = ChildElements(pages[i], QStringLiteral("WorkbookItem"));
            if (each.displays[i].isEmpty()) {
                EXPECT_TRUE(items.isEmpty());
                continue;
            }
            ASSERT_EQ(items.size(), 1);
            EXPECT_EQ(items[0].attribute(QStringLiteral("GUID")), each.displays[i]);
        }
        // Asking for the next number shows how many were used: 7 after the six pages of the first
        // case, 1 after a blank page.
        EXPECT_EQ(ZNumberedObjectID::NextNumber(WorkbookPageNamespace), each.reserved + 1);
        mImport.reset();
    }
}

TEST_F(HandheldWorkspaceTest, TimeAndXyGraphsPlotTheirInputsAgainstTheRightAxes)
{
    HandheldFixture file = TwoSources();
    // A second temperature sensor, number 3, as source 13.
    file.mSensors.push_back({ 3, 1001, 0, 0.5 });
    // A copy, so source 13 keeps the runs of the first recorded measurement, and both its run 1
    // and its run 2 can be plotted below. Identifier, source id and name are then changed to set
    // it apart.
    HandheldFixture::Recorded second = file.mRecorded.front();
    second.mIdentifier = HandheldFixture::Identifier(3, 1);
    second.mSourceId = 13;
    second.mName = QStringLiteral("Temp 2");
    file.mRecorded.push_back(second);
    // Time graph: inputs 1 and 3 shown, of different measurements; x-y graph: A then B.
    file.mGraphs = { { 1, { { 11, 1 }, { 12, 0 }, { 13, 1 } }, 3, { { 5.0, 0.0 }, { -1.0, 2.0 } } },
        { 0, { { 11, 1 }, { 13, 2 } }, 0, {} } };
    HVXToVelmarinImport& import = Import(file);
    HVXDataImport* temperature = Source(11);
    HVXDataImport* manual = Source(12);
    HVXDataImport* other = Source(13);
    ASSERT_NE(temperature, nullptr);
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(other, nullptr);
    // A precondition for the two axes expected below: inputs of one and the same measurement would
    // not show that different measurements are kept apart.
    ASSERT_NE(other->GetMeasurementEuid(), temperature->GetMeasurementEuid());

    // The graph compartments as the workspace step reads them.
    HVXGraphWindowCompartment window;
    // The 6 is the id of the record in its parent and the 1 its occurrence, counted from 1. Below,
    // 2 and 1 pick the first graph of the window, 2 and 2 the second.
    ASSERT_TRUE(HVXRead::Child(import.GetRoot(), 6, 1, window));
    {
        HVXGraphCompartment compartment;
        ASSERT_TRUE(HVXRead::Child(window, 2, 1, compartment));
        HVXGraphImport graph(import);
        // The inputs are read first because the numbers given to AddPlotRecord count into them
        // from 1: here 1 is source 11 and 3 is source 13. Input 2, the manual column, is not added
        // and must not appear.
        graph.ReadInputs(compartment);
        graph.AddPlotRecord(compartment, 1);
        graph.AddPlotRecord(compartment, 3);
        QList<VelmarinImportHelper::GraphItem> items;
        graph.BuildItems(items);
        ASSERT_EQ(items.size(), 1);
        ASSERT_EQ(items[0].mPlotAreas.size(), 1);
        const VelmarinImportHelper::GraphPlotArea& area = items[0].mPlotAreas[0];
        // Both curves share one plot area and one time axis, but each measurement gets a vertical
        // axis of its own.
        ASSERT_EQ(area.GetAxisCount(), 2);
        // A span of 0 on the horizontal axis becomes 10.
        EXPECT_DOUBLE_EQ(area.mIndependentMinimum, 5.0);
        EXPECT_DOUBLE_EQ(area.mIndependentMaximum, 15.0);
        // The file gives a minimum of -1 and a span of 2, so the maximum is -1 + 2 = 1.
        EXPECT_DOUBLE_EQ(area.mAxes[0].mMinimum, -1.0);
        EXPECT_DOUBLE_EQ(area.mAxes[0].mMaximum, 1.0);
        ASSERT_EQ(area.mAxes[0].mBundles.size(), 1);
        ASSERT_EQ(area.mAxes[1].mBundles.size(), 1);
        const VelmarinImportHelper::DataBundle& first = area.mAxes[0].mBundles[0];
        const VelmarinImportHelper::DataBundle& third = area.mAxes[1].mBundles[0];
        ASSERT_EQ(first.mInputs.size(), 2);
        ASSERT_EQ(third.mInputs.size(), 2);
        // The horizontal input comes first in a bundle and the vertical one second; for a time
        // graph the first is the master time.
        EXPECT_EQ(first.mInputs[0].mMeasurementId, ImportHelper::MasterTimeEuid());
        EXPECT_EQ(first.mInputs[0].mConverterUnit, 256);
        EXPECT_EQ(first.mInputs[1].mMeasurementId, temperature->GetMeasurementEuid());
        EXPECT_EQ(first.mInputs[1].mDataSetId, temperature->GetRunEuid(1));
        EXPECT_EQ(third.mInputs[1].mMeasurementId, other->GetMeasurementEuid());
        EXPECT_EQ(third.mInputs[1].mDataSetId, other->GetRunEuid(1));
        // The graph names a fixed run, so the input must not move on to whatever data set is
        // newest.
        EXPECT_FALSE(first.mInputs[0].mTrackLatestDataSet);
    }
    {
        HVXGraphCompartment compartment;
        ASSERT_TRUE(HVXRead::Child(window, 2, 2, compartment));
        HVXGraphImport graph(import);
        graph.ReadInputs(compartment);
        // One record is enough for an x-y curve, as it takes up both inputs: A becomes the
        // vertical one and B the horizontal one.
        graph.AddPlotRecord(compartment, 1);
        EXPECT_FALSE(graph.IsTimeGraph());
        QList<VelmarinImportHelper::GraphItem> items;
        graph.BuildItems(items);
        ASSERT_EQ(items.size(), 1);
        ASSERT_EQ(items[0].mPlotAreas.size(), 1);
        ASSERT_EQ(items[0].mPlotAreas[0].GetAxisCount(), 1);
        ASSERT_EQ(items[0].mPlotAreas[0].mAxes[0].mBundles.size(), 1);
        const VelmarinImportHelper::DataBundle& curve = items[0].mPlotAreas[0].mAxes[0].mBundles[0];
        ASSERT_EQ(curve.mInputs.size(), 2);
        // B horizontally, A vertically, both for B's run.
        EXPECT_EQ(curve.mInputs[0].mMeasurementId, other->GetMeasurementEuid());
        EXPECT_EQ(curve.mInputs[1].mMeasurementId, temperature->GetMeasurementEuid());
        // The file lists A with run 1 and B with run 2. B's run decides for both, so A's own run 1
        // is not used and the two columns come from the same run.
        EXPECT_EQ(curve.mInputs[0].mDataSetId, other->GetRunEuid(2));
        EXPECT_EQ(curve.mInputs[1].mDataSetId, temperature->GetRunEuid(2));
        EXPECT_EQ(items[0].GetRect(), QRectF(0.1, 0.1, 0.8, 0.8));
    }
}

TEST_F(HandheldWorkspaceTest, AxisRangesThatAreNoNumbersOrReversedAreMendedAndAnInputRunOfZeroIsTheLatest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        std::pair<double, double> horizontal;
        std::pair<double, double> vertical;
        // Horizontal minimum and maximum, then vertical minimum and maximum. Reversed: 10 with
        // span -4 ends at 6, which is sorted to 6 and 10; 3 with span -3 becomes 0 and 3. If
        // either the minimum or the span is not finite, both ends become 0, so the valid span of 1
        // beside the NaN is dropped too.
        double expected[4];
    };
    const Case cases[] = {
        { "reversed", { 10.0, -4.0 }, { 3.0, -3.0 }, { 6.0, 10.0, 0.0, 3.0 } },
        { "no numbers", { nan, 1.0 }, { 0.0, infinity }, { 0.0, 0.0, 0.0, 0.0 } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        HandheldFixture file = TwoSources();
        file.mGraphs = { { 1, { { 11, 0 } }, 3, { each.horizontal, each.vertical } } };
        HVXToVelmarinImport& import = Import(file);
        HVXGraphWindowCompartment window;
        ASSERT_TRUE(HVXRead::Child(import.GetRoot(), 6, 1, window));
        HVXGraphCompartment compartment;
        ASSERT_TRUE(HVXRead::Child(window, 2, 1, compartment));
        HVXGraphImport graph(import);
        graph.ReadInputs(compartment);
        ASSERT_EQ(graph.GetInputs().size(), 1);
        // The file says run 0; source 11 has runs 1 and 2, so the latest is 2.
        EXPECT_EQ(graph.GetInputs()[0].mRunNumber, 2);
        graph.AddPlotRecord(compartment, 1);
        // The value call hands back a copy, which the const reference keeps alive to the end of
        // the loop body.
        const HVXGraphImport::PlotRecord& record = graph.GetPlotRecords().value(0);
        // NaN compares unequal to everything, itself included, so a NaN that slipped through would
        // fail here.
        EXPECT_EQ(record.mHorizontalMinimum, each.expected[0]);
        EXPECT_EQ(record.mHorizontalMaximum, each.expected[1]);
        EXPECT_EQ(record.mVerticalMinimum, each.expected[2]);
        EXPECT_EQ(record.mVerticalMaximum, each.expected[3]);
        mImport.reset();
    }
}

TEST_F(HandheldWorkspaceTest, NotesAreShownAsTheirTextsNeverAsMarkup)
{
    HandheldFixture file = TwoSources();
    // The first note covers the characters that must be escaped and a line feed, the second a
    // complete tag, the third text that must pass unchanged.
    file.mNotes = QStringList { QStringLiteral("a<b & c\nd"), QStringLiteral("<img src=x>"),
        QStringLiteral("plain") };
    Import(file);
    const QList<QDomElement> pages = Pages();
    ASSERT_EQ(pages.size(), 3);
    const QStringList expected = { QStringLiteral("a&lt;b &amp; c<br>d"), QStringLiteral("&lt;img src=x&gt;"),
        QStringLiteral("plain") };
    for (int i = 0; i < pages.size(); ++i) {
        const QDomElement item = pages[i].firstChildElement(QStringLiteral("WorkbookItem"));
        EXPECT_EQ(item.attribute(QStringLiteral("ShowFrame")), QStringLiteral("FALSE"));
        EXPECT_EQ(item.attribute(QStringLiteral("ToolBarPinned")), QStringLiteral("0"));
        const QDomElement text = item.firstChildElement(QStringLiteral("VNTextEdit"));
        EXPECT_EQ(text.attribute(QStringLiteral("HTML")), expected[i]);
        EXPECT_EQ(text.attribute(QStringLiteral("OuterMargin")), QStringLiteral("0"));

        // The text box the page loads shows the characters themselves.
        VNTextEdit box;
        QDomElement loaded = item;
        box.Load(loaded);
        // The box saves into a document of its own, so the text checked below is what the box
        // wrote and not the imported element.
        QDomDocument savedDocument;
        QDomElement saved = savedDocument.createElement(QStringLiteral("WorkbookItem"));
        savedDocument.appendChild(saved);
        box.Save(saved);
        QTextDocument shown;
        shown.setHtml(
            saved.firstChildElement(QStringLiteral("VNTextEdit")).attribute(QStringLiteral("HTML")));
        // QTextDocument holds a line break element as a line separator character; turning any that
        // remains into a line feed makes the text comparable with the note.
        const QString plain = shown.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
        EXPECT_EQ(plain, file.mNotes[i]);
        // toHtml escapes characters that are merely shown, so an image tag would appear here only
        // if the note had been parsed as one.
        EXPECT_FALSE(shown.toHtml().contains(QStringLiteral("<img")));
    }
}

TEST_F(HandheldWorkspaceTest, TheTableShowsItsEntriesAndColumnsAndHostileCountsAreClamped)
{
    HandheldFixture file = TwoSources();
    file.mHasTable = true;
    // No source has the id 99, so that entry must be dropped without disturbing the others. With
    // the column of source 12 two inputs remain, entries before columns.
    file.mTableEntries = { { 11, 2 }, { 99, 1 } };
    file.mTableColumns = { 12 };
    Import(file);
    const QList<QDomElement> pages = Pages();
    ASSERT_EQ(pages.size(), 1);
    const QDomElement table = pages[0]
                                  .firstChildElement(QStringLiteral("WorkbookItem"))
                                  .firstChildElement(QStringLiteral("VNDataTable"));
    const QList<QDomElement> inputs
        = ChildElements(table.firstChildElement(QStringLiteral("DataBundle")), QStringLiteral("BundleInput"));
    ASSERT_EQ(inputs.size(), 2);
    // The attributes are parsed back into QUuid, so the comparison does not depend on how the id
    // is spelled as text.
    EXPECT_EQ(QUuid(inputs[0].attribute(QStringLiteral("BundleMeasID"))), Source(11)->GetMeasurementEuid());
    EXPECT_EQ(QUuid(inputs[0].attribute(QStringLiteral("BundleDataSetID"))), Source(11)->GetRunEuid(2));
    EXPECT_EQ(QUuid(inputs[1].attribute(QStringLiteral("BundleMeasID"))), Source(12)->GetMeasurementEuid());
    mImport.reset();

    // Counts of 2^31 - 1 in a small file: pages, notes and graph inputs stop at their bounds.
    HandheldFixture hostile = TwoSources();
    hostile.mGraphWindows = 0x7FFFFFFF;
    hostile.mNotesWindows = 0x7FFFFFFF;
    hostile.mGraphs = { { 1, { { 11, 1 } }, 0, {} } };
    // Must exist before the import to catch its messages.
    LogCapture log;
    Import(hostile);
    // An upper bound rather than an exact count, since the test cares that the import ends within
    // its limit.
    EXPECT_LE(Pages().size(), HVXToVelmarinImport::MaximumPages);
    // At least two messages, as more than one count in this file is too large.
    EXPECT_GE(log.Count(QStringLiteral("only 256 are read")), 2);
}

TEST_F(HandheldWorkspaceTest, AGraphWhoseAxesShowNoneOfItsRunsValuesSaysSo)
{
    // The temperature's second run reads 22 degrees and more: axes of -5 to 5 show none of it,
    // axes of 0 to 40 all of it, and axes the scale chooses (none in the file) every value.
    const struct
    {
        const char* mWhat;
        // The count is 3 although two ranges follow, the horizontal and then the vertical one; 0
        // goes with an empty list.
        int32_t mAxisCount;
        std::vector<std::pair<double, double>> mAxes;
        // Whether the message is expected. In the first case the vertical axis is 5 with span -10,
        // thus -5 to 5, below all values of 22 and more; in the second it is 0 to 40.
        bool mTold;
    } cases[] = {
        { "axes beside the values", 3, { { 1.0, 0.0 }, { 5.0, -10.0 } }, true },
        { "axes around the values", 3, { { 0.0, 100.0 }, { 0.0, 40.0 } }, false },
        { "no axes in the file", 0, {}, false },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.mWhat);
        HandheldFixture file = TwoSources();
        file.mGraphWindows = 1;
        file.mGraphs = { { 1, { { 11, 2 } }, each.mAxisCount, each.mAxes } };
        Import(file);
        ASSERT_EQ(Pages().size(), 1);
        // No message at all counts as an empty text, which lets the cases that expect silence use
        // the same check.
        const QString message = mImport->HasImportMessage() ? mImport->GetImportMessage() : QString();
        // Compared with the flag, so the test also fails when the message appears without cause.
        // The text must name the page title first and the run second.
        EXPECT_EQ(message.contains(ZResourceManager::GetString(61686).arg(
                      ZResourceManager::GetString(10168).arg(1), QStringLiteral("Run 2"))),
            each.mTold)
            << message.toStdString();
        mImport.reset();
    }
}

TEST_F(HandheldWorkspaceTest, WindowsTypedFromTheRecordTablesReadEveryFieldByValue)
{
    using TypedRecords::Box;
    using TypedRecords::ChildRecord;
    using TypedRecords::Hex;
    // Records: data length N, type code, id (little-endian), then the data. Types: 0 bool, 2 int,
    // 6 int32, 7 double, 10 UTF-16 text with its NUL, 17 doubles.
    const QByteArray sensor = Box(Hex("04000000 0200 0000 01000000" // number 1
                                      "04000000 0200 0100 e9030000")); // sensor 1001
    // Read from the left, the first record is 4 bytes of data, type 2, id 0 and the value 1.
    // ChildRecord then nests the sensor's box under id 1.
    const QByteArray setup = Box(Hex("04000000 0200 0000 01000000") + ChildRecord(1, sensor));
    const QByteArray general = Box(Hex("04000000 0200 0000 0b000000")); // source 11
    // A point is one record of 16 bytes, type 0x11 = 17, holding x and y as doubles. Both points
    // carry the same id 0x0a = 10, so nothing but their order tells them apart.
    const QByteArray list = Box(Hex("04000000 0600 0100 01000000" // run 1
                                    "04000000 0600 0800 02000000" // two points
                                    "04000000 0200 0900 02000000" // mode 2
                                    "10000000 1100 0a00 0000000000000000 0000000000803540" // (0, 21.5)
                                    "10000000 1100 0a00 000000000000e03f 0000000000403640")); // (0.5, 22.25)
    const QByteArray measurement
        = Box(ChildRecord(0, general) + Hex("04000000 0200 0300 01000000") + ChildRecord(4, list));
    // Sensor and measurement number share one 32-bit value, 0x00010001, with 16 bits for each.
    const QByteArray data = Box(Hex("04000000 0200 0200 01000000" // one recorded measurement
                                    "04000000 0200 0300 01000100") // sensor 1, measurement 1
        + ChildRecord(4, measurement));
    const QByteArray input = Box(Hex("04000000 0200 0000 0b000000" // source 11
                                     "04000000 0200 0100 01000000")); // run 1
    const QByteArray horizontal = Box(Hex("08000000 0700 0100 0000000000000000" // from 0
                                          "08000000 0700 0200 0000000000001440")); // span 5
    // The span is smaller than the minimum on purpose of the check: 20 + 4 gives 24, while a
    // reader taking the second field as the maximum would end at 4.
    const QByteArray vertical = Box(Hex("08000000 0700 0100 0000000000003440" // from 20
                                        "08000000 0700 0200 0000000000001040")); // span 4
    // Both axes are children with id 10; the first is horizontal and the second vertical, so
    // swapping them swaps the ranges.
    const QByteArray graph = Box(Hex("04000000 0200 0100 01000000" // against time
                                     "04000000 0200 0700 01000000") // one input
        + ChildRecord(8, input) + Hex("04000000 0200 0900 03000000") // three axis compartments
        + ChildRecord(10, horizontal) + ChildRecord(10, vertical));
    const QByteArray graphs = Box(Hex("04000000 0200 0100 01000000") + ChildRecord(2, graph));
    // The bool of type 0 also occupies four data bytes here, as its length field says.
    const QByteArray column = Box(Hex("04000000 0200 0000 00000000" // shown
                                      "04000000 0000 0100 00000000" // not skipped
                                      "04000000 0200 0400 0b000000")); // source 11
    const QByteArray table = Box(Hex("04000000 0200 0300 01000000" // one entry
                                     "04000000 0200 0400 0b000000" // source 11
                                     "04000000 0200 0500 01000000" // run 1
                                     "04000000 0200 0600 01000000") // one column
        + ChildRecord(7, column));
    const QByteArray tables = Box(Hex("04000000 0200 0100 01000000") + ChildRecord(2, table));
    // The text is 6 bytes: two UTF-16 characters and the closing NUL, which must not reach the
    // page.
    const QByteArray notes = Box(Hex("04000000 0200 0100 01000000" // one note
                                     "06000000 0a00 0200 4800 6900 0000")); // "Hi"
    // The top-level ids must match those the import looks for; the graph windows, for one, are
    // fetched again below with id 6.
    HVXToVelmarinImport& import = Import(Box(ChildRecord(3, setup) + ChildRecord(4, data)
        + ChildRecord(6, graphs) + ChildRecord(7, tables) + ChildRecord(9, notes)));

    const QList<QDomElement> pages = Pages();
    ASSERT_EQ(pages.size(), 3);
    QStringList displays;
    for (const QDomElement& page : pages)
        displays << page.firstChildElement(QStringLiteral("WorkbookItem")).attribute(QStringLiteral("GUID"));
    // The extra parentheses keep the braced list one macro argument; the preprocessor would
    // otherwise split it at its commas.
    EXPECT_EQ(displays,
        (QStringList {
            QStringLiteral("VNLineGraph"), QStringLiteral("VNDataTable"), QStringLiteral("VNTextEdit") }));

    // The graph's input and its axes, each a minimum and a span.
    HVXGraphWindowCompartment window;
    ASSERT_TRUE(HVXRead::Child(import.GetRoot(), 6, 1, window));
    HVXGraphCompartment compartment;
    ASSERT_TRUE(HVXRead::Child(window, 2, 1, compartment));
    HVXGraphImport reader(import);
    reader.ReadInputs(compartment);
    ASSERT_EQ(reader.GetInputs().size(), 1);
    EXPECT_EQ(reader.GetInputs()[0].mRunNumber, 1);
    reader.AddPlotRecord(compartment, 1);
    const HVXGraphImport::PlotRecord& record = reader.GetPlotRecords().value(0);
    // Minimum plus span on both axes: 0 + 5 = 5 and 20 + 4 = 24.
    EXPECT_EQ(record.mHorizontalMinimum, 0.0);
    EXPECT_EQ(record.mHorizontalMaximum, 5.0);
    EXPECT_EQ(record.mVerticalMinimum, 20.0);
    EXPECT_EQ(record.mVerticalMaximum, 24.0);

    // The table's entry of run 1 and its column.
    const QList<QDomElement> inputs = ChildElements(pages[1]
                                                        .firstChildElement(QStringLiteral("WorkbookItem"))
                                                        .firstChildElement(QStringLiteral("VNDataTable"))
                                                        .firstChildElement(QStringLiteral("DataBundle")),
        QStringLiteral("BundleInput"));
    // The entry and the column both name source 11, and they stay two inputs instead of being
    // merged into one.
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(QUuid(inputs[0].attribute(QStringLiteral("BundleMeasID"))), Source(11)->GetMeasurementEuid());
    EXPECT_EQ(QUuid(inputs[0].attribute(QStringLiteral("BundleDataSetID"))), Source(11)->GetRunEuid(1));
    EXPECT_EQ(QUuid(inputs[1].attribute(QStringLiteral("BundleMeasID"))), Source(11)->GetMeasurementEuid());

    // The note.
    EXPECT_EQ(pages[2]
                  .firstChildElement(QStringLiteral("WorkbookItem"))
                  .firstChildElement(QStringLiteral("VNTextEdit"))
                  .attribute(QStringLiteral("HTML")),
        QStringLiteral("Hi"));
    mImport.reset();
}

} // namespace
