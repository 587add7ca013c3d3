/*
 * Carries imported items through the program's real loading path: items are saved into an
 * in-memory document, a workbook is loaded from it, and the displays that come out are checked for
 * class, place and data. Setup brings up the singletons, records two short runs and stores a
 * picture, and the identifiers it notes are the ones the items refer to. Items, expected places
 * and loaded displays are matched by position, so the three orders have to agree. Teardown drops
 * the workbook before the singletons.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/AppendRows.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/import/items/DigitsItem.h"
#include "CrossPlatform/import/items/FFTItem.h"
#include "CrossPlatform/import/items/GraphItem.h"
#include "CrossPlatform/import/items/HistogramItem.h"
#include "CrossPlatform/import/items/MeterItem.h"
#include "CrossPlatform/import/items/Page.h"
#include "CrossPlatform/import/items/PictureItem.h"
#include "CrossPlatform/import/items/ScopeItem.h"
#include "CrossPlatform/import/items/TableItem.h"
#include "CrossPlatform/import/items/Workbook.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterCommon.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QDomDocument>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using VelmarinImportHelper::BundleInput;
using VelmarinImportHelper::DataBundle;
using VelmarinImportHelper::DigitsItem;
using VelmarinImportHelper::FFTItem;
using VelmarinImportHelper::FFTPlotArea;
using VelmarinImportHelper::GraphItem;
using VelmarinImportHelper::GraphPlotArea;
using VelmarinImportHelper::HistogramItem;
using VelmarinImportHelper::HistogramPlotArea;
using VelmarinImportHelper::MeterItem;
using VelmarinImportHelper::PictureItem;
using VelmarinImportHelper::ScopeItem;
using VelmarinImportHelper::ScopePlotArea;
using VelmarinImportHelper::TableItem;

// A workbook of one imported page over two recorded measurements, read back by the program's own
// workbook loader.
class ImportItemsLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        TemporaryStaging();
        RegisterDisplays();
        // Clears an undo stack that an earlier test may have left before a new one is initialised.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        PageToolManager::Create();
        ZDataRepository::CreateInstance();
        for (int i = 0; i < 2; ++i) {
            auto* measurement = new TestDataMeasurement(1007);
            ZDataRepository::Instance()->AddDataSource(measurement);
            ZDataSet* run = measurement->Add(1);
            ASSERT_NE(run, nullptr);
            // The value at row r is (i + 1) * sin(0.3 r) + 0.05 r, so the two measurements differ
            // in swing and share a drift: at row 5 the first gives about 1.25 and the second about
            // 2.24.
            AppendRows(
                *run, 40, 0.1, [i](uint32_t row) { return (i + 1) * std::sin(row * 0.3) + row * 0.05; });
            mMeasurements << measurement->GetEUID();
            mRuns << run->GetID();
        }
        // The picture item carries a bare file name, so the file has to lie in the content folder
        // for images under the same name the test gives the item.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 200));
        ASSERT_TRUE(
            picture.save(GetContentFolder(ContentImages).absoluteFilePath(QStringLiteral("import.png"))));
    }
    void TearDown() override
    {
        // The displays in the book were loaded while the repository and the tool manager were up,
        // so the book goes while those still exist. If the test never got as far as making it,
        // reset does nothing.
        mBook.reset();
        PageToolManager::Destroy();
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
    }

    // The measurement is a position in the lists, 0 or 1, and also picks the run recorded under
    // it. The identifiers have to be real ones here, because loaded displays are checked for the
    // source they name.
    BundleInput Input(int index, int measurement) const
    {
        BundleInput input;
        input.mIndex = index;
        input.mMeasurementId = mMeasurements[measurement];
        input.mDataSetId = mRuns[measurement];
        return input;
    }
    // A curve of the measurement over the master time's run.
    DataBundle Curve(int measurement) const
    {
        DataBundle bundle;
        BundleInput time = Input(0, measurement);
        // Just the measurement is swapped for the master time; the run stays that of the plotted
        // measurement, so both inputs refer to the same recording.
        time.mMeasurementId = ZDataRepository::Instance()->GetMasterTime()->GetEUID();
        bundle.AddInput(time);
        bundle.AddInput(Input(1, measurement));
        return bundle;
    }

    // Filled side by side in SetUp: entry i of both lists belongs to measurement i.
    QList<QUuid> mMeasurements;
    QList<QUuid> mRuns;
    std::unique_ptr<Workbook> mBook;
};

struct Placed
{
    const char* mClass;
    QRectF mBounds;
};

TEST_F(ImportItemsLoadTest, ThePageOfImportedItemsOpensAsWorkingDisplaysInTheirPlaces)
{
    // Inside the page's margins, where the loader keeps what it places.
    const Placed places[] = {
        { "VNDataDigits", QRectF(0.02, 0.02, 0.22, 0.2) },
        { "VNDataTable", QRectF(0.26, 0.02, 0.46, 0.3) },
        { "VNDataMeter", QRectF(0.74, 0.02, 0.24, 0.3) },
        { "VNLineGraph", QRectF(0.02, 0.34, 0.47, 0.31) },
        { "VNScope", QRectF(0.51, 0.34, 0.47, 0.31) },
        { "VNSpectralAnalyzer", QRectF(0.02, 0.67, 0.35, 0.31) },
        { "VNHistogramDisplay", QRectF(0.39, 0.67, 0.35, 0.31) },
        { "VNImageElement", QRectF(0.76, 0.67, 0.22, 0.31) },
    };
    DigitsItem digits;
    digits.AddInput(Input(0, 0));
    TableItem table;
    // Four inputs alternate over the two measurements; the loaded table should have a column for
    // each input, not for each measurement.
    table.AddInput(Input(0, 0));
    table.AddInput(Input(1, 1));
    table.AddInput(Input(2, 0));
    table.AddInput(Input(3, 1));
    MeterItem meter;
    meter.AddInput(Input(0, 1));
    GraphItem graph;
    GraphPlotArea graphArea(2);
    graphArea.SetIndependentRange(0, 4);
    graphArea.SetAxisRange(0, -2, 4);
    graphArea.SetAxisRange(1, -3, 5);
    graphArea.AddBundle(0, Curve(0));
    graphArea.AddBundle(1, Curve(1));
    graph.AddPlotArea(graphArea);
    ScopeItem scope;
    ScopePlotArea scopeArea(1);
    scopeArea.SetIndependentRange(0, 4);
    scopeArea.SetAxisRange(0, -3, 5);
    scopeArea.AddBundle(0, Curve(1));
    scope.AddPlotArea(scopeArea);
    FFTItem spectrum;
    FFTPlotArea spectrumArea(1);
    spectrumArea.SetIndependentRange(0, 5);
    spectrumArea.SetAxisRange(0, 0, 2);
    spectrumArea.AddBundle(0, Curve(0));
    spectrum.AddPlotArea(spectrumArea);
    HistogramItem histogram;
    HistogramPlotArea histogramArea(1);
    histogramArea.mColours = { QColor(200, 60, 40) };
    histogramArea.mBinWidth = 0.5;
    histogramArea.SetIndependentRange(-3, 5);
    histogramArea.SetAxisRange(0, 0, 10);
    histogramArea.AddBundle(0, Curve(1));
    histogram.AddPlotArea(histogramArea);
    PictureItem picture;
    picture.mFileName = QStringLiteral("import.png");
    VelmarinImportHelper::WorkbookItem* items[]
        = { &digits, &table, &meter, &graph, &scope, &spectrum, &histogram, &picture };

    // The nesting is built from the outside in: workspace, book, page, then the items, each saved
    // into the element made by the step before.
    QDomDocument document;
    QDomElement workspace = document.createElement(QStringLiteral("Workspace"));
    document.appendChild(workspace);
    QDomElement book = VelmarinImportHelper::Workbook::Save(workspace);
    VelmarinImportHelper::Page page(QStringLiteral("Imported"), 0, false);
    const QDomElement pageElement = page.Save(book);
    // The rectangle has to be set before saving, as the saved element holds the bounds at that
    // moment. The saving order is also the order in which the loaded items are looked up below.
    for (int i = 0; i < 8; ++i) {
        items[i]->SetRect(places[i].mBounds);
        items[i]->Save(pageElement);
    }

    mBook = std::make_unique<::Workbook>(nullptr, false);
    mBook->resize(1200, 900);
    mBook->Load(book);
    ASSERT_GE(mBook->count(), 1);
    // The imported page is taken to be the last one, whatever pages stand before it.
    WorkbookPage* loaded = mBook->GetPage(mBook->count() - 1);
    ASSERT_NE(loaded, nullptr);
    WorkbookPageContentScene* scene = loaded->GetPageContent()->GetScene();
    ASSERT_NE(scene, nullptr);
    // Ascending stacking order returns the items from the bottom up, which has to match the order
    // they were saved in for made[i] to belong to places[i].
    const QList<::WorkbookItem*> made = scene->GetItems(Qt::AscendingOrder);
    ASSERT_EQ(made.size(), 8);
    const QSizeF side = scene->sceneRect().size();
    ASSERT_GT(side.width(), 0.0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(places[i].mClass);
        ::WorkbookItem* item = made[i];
        ASSERT_NE(item->GetContentWidget(), nullptr);
        EXPECT_EQ(QString::fromLatin1(item->GetContentWidget()->metaObject()->className()),
            QString::fromLatin1(places[i].mClass));
        // Fractions become scene pixels by the page's size: on a scene 1000 wide, the table's x of
        // 0.26 and width of 0.46 are expected at 260 and 460.
        const QRectF expected(places[i].mBounds.x() * side.width(), places[i].mBounds.y() * side.height(),
            places[i].mBounds.width() * side.width(), places[i].mBounds.height() * side.height());
        // The loader snaps edges to its 5-pixel grid.
        const QRectF geometry = item->geometry();
        EXPECT_NEAR(geometry.x(), expected.x(), 5.0);
        EXPECT_NEAR(geometry.y(), expected.y(), 5.0);
        EXPECT_NEAR(geometry.width(), expected.width(), 5.0);
        EXPECT_NEAR(geometry.height(), expected.height(), 5.0);
    }
    // The digits and the meter show the measurement their one input names.
    for (int index : { 0, 2 }) {
        // Follows the display's input index through its bundle to the live source. The digits were
        // given measurement 0 and the meter measurement 1.
        auto* meter = dynamic_cast<ZMeterCommon*>(made[index]->GetContentWidget());
        ASSERT_NE(meter, nullptr);
        ASSERT_NE(meter->GetDataBundle(), nullptr);
        ZData::IDataSource* shown = meter->GetDataBundle()->GetInputDataSource(meter->GetInputIndex());
        ASSERT_NE(shown, nullptr) << index;
        EXPECT_EQ(shown->GetEUID(), mMeasurements[index == 0 ? 0 : 1]);
    }
    auto* loadedTable = qobject_cast<VNDataTable*>(made[1]->GetContentWidget());
    ASSERT_NE(loadedTable, nullptr);
    EXPECT_EQ(loadedTable->GetContentTable()->GetColumnCount(), 4);
    auto* loadedGraph = qobject_cast<VNLineGraph*>(made[3]->GetContentWidget());
    ASSERT_NE(loadedGraph, nullptr);
    ASSERT_EQ(loadedGraph->GetPlotAreas().size(), 1);
    QVector<ZLinearAxis*> axes;
    // Fills the list passed in; two axes are expected because the graph's plot area was made with
    // two.
    loadedGraph->GetPlotAreas().first()->GetDependentAxes(axes);
    EXPECT_EQ(axes.size(), 2);
}

} // namespace
