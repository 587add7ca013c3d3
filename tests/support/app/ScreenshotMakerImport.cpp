// A page as an import of an older experiment leaves it: digits, a table, a meter, a graph, a scope, a
// spectrum, a histogram and a picture of the sample's voltage, written by the import's display records
// and opened by the page's own loader.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/import/items/DigitsItem.h"
#include "CrossPlatform/import/items/FFTItem.h"
#include "CrossPlatform/import/items/GraphItem.h"
#include "CrossPlatform/import/items/HistogramItem.h"
#include "CrossPlatform/import/items/MeterItem.h"
#include "CrossPlatform/import/items/PictureItem.h"
#include "CrossPlatform/import/items/ScopeItem.h"
#include "CrossPlatform/import/items/TableItem.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

namespace Screenshots {

namespace {

using namespace VelmarinImportHelper;

// Builds import display records in memory, saves them as children of one page element and lets a
// newly added workbook page load that element. The records refer to data by id: each input pairs a
// measurement with a run, and its index gives its place among the inputs. Time and voltage of the
// same run make up the curve that the graph, scope, spectrum and histogram share. The picture file
// has to be on disk and the new page current before the load.
BundleInput ImportedInput(int index, const QUuid& measurement, const QUuid& run)
{
    BundleInput input;
    input.mIndex = index;
    input.mMeasurementId = measurement;
    input.mDataSetId = run;
    return input;
}

} // namespace

void ShootImportedPage(MainWindow& window, ::Workbook& workbook, ZData::IDataSource& voltage)
{
    // A source that is no measurement gives a null run id here; the inputs are then built with
    // that id and nothing stops the shot.
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&voltage);
    const QUuid run = measurement ? measurement->GetLastOwnDataSetId() : QUuid();
    const QUuid time = ZDataRepository::Instance()->GetMasterTime()->GetEUID();
    const QUuid volts = voltage.GetEUID();
    // Input 0 is the time and input 1 the voltage; the table below follows the same order.
    DataBundle curve;
    curve.AddInput(ImportedInput(0, time, run));
    curve.AddInput(ImportedInput(1, volts, run));

    DigitsItem digits;
    digits.AddInput(ImportedInput(0, volts, run));
    // The rectangles are laid out in a square from 0 to 1 with gaps of 0.02. In the top row the
    // digits end at 0.02 + 0.22 = 0.24, the table runs from 0.26 to 0.72 and the meter from 0.74
    // to 0.98. The rows span 0.02 to 0.32, 0.34 to 0.65 and 0.67 to 0.98.
    digits.SetRect(QRectF(0.02, 0.02, 0.22, 0.3));
    TableItem table;
    table.AddInput(ImportedInput(0, time, run));
    table.AddInput(ImportedInput(1, volts, run));
    table.SetRect(QRectF(0.26, 0.02, 0.46, 0.3));
    MeterItem meter;
    meter.AddInput(ImportedInput(0, volts, run));
    meter.SetRect(QRectF(0.74, 0.02, 0.24, 0.3));
    GraphItem graph;
    GraphPlotArea graphArea(1);
    graphArea.AddBundle(0, curve);
    graph.AddPlotArea(graphArea);
    graph.SetRect(QRectF(0.02, 0.34, 0.47, 0.31));
    ScopeItem scope;
    ScopePlotArea scopeArea(1);
    scopeArea.AddBundle(0, curve);
    scope.AddPlotArea(scopeArea);
    scope.SetRect(QRectF(0.51, 0.34, 0.47, 0.31));
    FFTItem spectrum;
    FFTPlotArea spectrumArea(1);
    spectrumArea.AddBundle(0, curve);
    spectrum.AddPlotArea(spectrumArea);
    spectrum.SetRect(QRectF(0.02, 0.67, 0.35, 0.31));
    HistogramItem histogram;
    HistogramPlotArea histogramArea(1);
    histogramArea.mColours = { QColor(200, 60, 40) };
    histogramArea.mBinWidth = 0.1;
    histogramArea.AddBundle(0, curve);
    histogram.AddPlotArea(histogramArea);
    histogram.SetRect(QRectF(0.39, 0.67, 0.35, 0.31));
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(230, 240, 250));
    QPainter painter(&image);
    painter.setBrush(QColor(40, 120, 200));
    painter.drawEllipse(30, 20, 100, 80);
    painter.end();
    // Saved before the page loads, since the picture record holds the bare file name and not the
    // image.
    image.save(GetContentFolder(ContentImages).absoluteFilePath(QStringLiteral("imported.png")));
    PictureItem picture;
    picture.mFileName = QStringLiteral("imported.png");
    picture.SetRect(QRectF(0.76, 0.67, 0.22, 0.31));

    QDomDocument document;
    QDomElement page = document.createElement(QStringLiteral("WorkbookPage"));
    document.appendChild(page);
    // The list's type is spelled out because the addresses are of different item classes, from
    // which the loop could not deduce a common one.
    for (VelmarinImportHelper::WorkbookItem* item :
        std::initializer_list<VelmarinImportHelper::WorkbookItem*> {
            &digits, &table, &meter, &graph, &scope, &spectrum, &histogram, &picture })
        item->Save(page);

    // The slot is called by name through Qt's meta-object system, so renaming it would fail at run
    // time and not when compiling.
    QMetaObject::invokeMethod(&workbook, "SlotAddNewPage");
    // The new page is taken to be the last one; with three pages, index 2 is made current.
    workbook.setCurrentIndex(workbook.count() - 1);
    Settle();
    WorkbookPage* shown = workbook.GetPage(workbook.currentIndex());
    WorkbookPageContentScene* scene = shown ? shown->GetContentScene() : nullptr;
    if (!scene) {
        std::fprintf(stderr, "screenshots: no page for the imported displays\n");
        return;
    }
    // The loader gets the element the items were saved into, with no XML text written or parsed
    // between.
    scene->Load(page);
    // The page now has eight displays to build and draw, so it is given three times the usual
    // settling time.
    Settle(3 * SettleMs);
    Write(window.grab(), QStringLiteral("imported-displays.png"));
}

} // namespace Screenshots
