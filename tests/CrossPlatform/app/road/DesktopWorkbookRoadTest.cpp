// A teacher opens an experiment of the older desktop program through File > Open: its pages come
// back with their titles and its displays at their old places, over the recorded data.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"

#include <QApplication>
#include <QGraphicsItem>

#include <algorithm>

namespace {

// The content classes of a page's items, left to right and top to bottom.
QStringList ItemClasses(WorkbookPage* page)
{
    // The scene lists items by stacking, so they are gathered first and sorted afterwards. A null
    // page or scene leaves the list empty, and the result with it.
    QList<WorkbookItem*> items;
    if (page && page->GetContentScene())
        for (QGraphicsItem* item : page->GetContentScene()->items())
            if (auto* workbookItem = dynamic_cast<WorkbookItem*>(item))
                items << workbookItem;
    // Compares the top edge first and the left edge only when the tops are exactly equal. Items at
    // (300,10), (10,10) and (10,200) come out as (10,10), (300,10), (10,200), but one at (10,11)
    // would follow the one at (300,10). Scene positions put all items in one coordinate system.
    std::sort(items.begin(), items.end(), [](WorkbookItem* a, WorkbookItem* b) {
        const QPointF p = a->scenePos();
        const QPointF q = b->scenePos();
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    });
    QStringList classes;
    for (WorkbookItem* item : items)
        classes << item->GetContentClassName();
    return classes;
}

// The recipe written into the folder as an older desktop file.
QString WriteRecipe(const QTemporaryDir& folder, const QString& recipe)
{
    // The recipe's name becomes the file's name: "workbook" gives workbook.kqd in the test's
    // folder.
    const QString path = folder.filePath(recipe + QStringLiteral(".kqd"));
    QFile file(path);
    // An empty path tells of failure, which is why each caller asserts that the path is not empty
    // before it opens the file.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The file closes when the function returns, so the caller gets the path of a fully written
    // file.
    file.write(ImportFixtureRecipes::Make(QStringLiteral("kqd"), recipe));
    return path;
}

TEST_F(RoadFixture, AnOlderDesktopWorkbookOpensWithItsPagesAndDisplays)
{
    Window()->resize(1280, 860);
    Window()->show();
    const QString path = WriteRecipe(mFolder, QStringLiteral("workbook"));
    ASSERT_FALSE(path.isEmpty());
    OpenByClicksInTheFileMenu(path);
    QApplication::processEvents();
    // The file names the digital interfaces: nobody is asked which interface to use.
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("chooseTargetInterfaceDialog")).isEmpty());
    // Fatal, because pages 0 to 2 are read by index below.
    ASSERT_EQ(Pages().count(), 3);
    WorkBookTabBar* tabs = Pages().GetTabBar();
    ASSERT_NE(tabs, nullptr);
    QStringList titles;
    for (int index = 0; index < tabs->count(); ++index)
        titles << tabs->tabText(index);
    EXPECT_EQ(
        titles, (QStringList { QStringLiteral("Page 1"), QStringLiteral("Page 2"), QStringLiteral("Solo") }));
    // The expected lists are in the reading order ItemClasses gives, so they check the layout as
    // well as the classes: the line graph must come after the three digits displays.
    EXPECT_EQ(ItemClasses(Pages().GetPage(0)),
        (QStringList { QStringLiteral("VNDataDigits"), QStringLiteral("VNDataDigits"),
            QStringLiteral("VNDataDigits"), QStringLiteral("VNLineGraph") }));
    EXPECT_EQ(ItemClasses(Pages().GetPage(1)),
        (QStringList { QStringLiteral("VNScope"), QStringLiteral("VNHistogramDisplay") }));
    EXPECT_EQ(ItemClasses(Pages().GetPage(2)), QStringList { QStringLiteral("VNDataTable") });
    EXPECT_NE(Pages().GetMasterPage(), nullptr);
    // The recorded sensor is there with its two runs.
    QList<ZData::IDataSource*> sources;
    // The list is filled through the reference. One source with the long name "y" is enough for
    // the search that follows.
    ZDataRepository::Instance()->ListDataSources(sources);
    const bool found = std::any_of(sources.begin(), sources.end(),
        [](ZData::IDataSource* source) { return source->GetLongName() == "y"; });
    EXPECT_TRUE(found);
}

// Adds nothing to its base. It gives the test that needs the page's picture and plot helpers a
// suite name of its own.
class DesktopWorkbookRoadTest : public RoadPageFixture
{
};

// Follows the colour through three places: the run's data info, the renderer's properties and the
// pixels of the page's picture. The first two are compared for each renderer, then a point on each
// run's line is looked up in the picture.
TEST_F(DesktopWorkbookRoadTest, TheOlderGraphDrawsEachRunInTheColourItsLegendShows)
{
    Window()->resize(1280, 860);
    Window()->show();
    const QString path = WriteRecipe(mFolder, QStringLiteral("workbook"));
    ASSERT_FALSE(path.isEmpty());
    OpenByClicksInTheFileMenu(path);
    QApplication::processEvents();
    ASSERT_GE(Pages().count(), 1);
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(0));
    VNLineGraph* graph = nullptr;
    // The loop does not stop at a match, so with several line graphs on the page the last one
    // listed would be taken.
    for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems())
        if (auto* found = qobject_cast<VNLineGraph*>(item->GetContentWidget()))
            graph = found;
    ASSERT_NE(graph, nullptr);
    // For an empty list, value(0) gives null, which the next check catches, where indexing would
    // be invalid.
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    const QList<ZTwoDimensionDataRender*> renderers = plotArea->GetRenderSet(0)->GetRenderers();
    ASSERT_EQ(renderers.size(), 2);
    QList<QRgb> runColours;
    for (ZTwoDimensionDataRender* renderer : renderers) {
        // Input 1 is the vertical quantity, the same index from which the measurement y is taken
        // further down. A renderer without a bundle gives null and ends the test at the next
        // check.
        ZData::IDataInfo* run = renderer->GetBundle() ? renderer->GetBundle()->GetInputDataInfo(1) : nullptr;
        ASSERT_NE(run, nullptr);
        // The legend's mark of the run takes the run's own colour.
        runColours << QColor::fromRgb(run->GetColor()).rgb();
        EXPECT_EQ(renderer->GetBasicProperties().GetRenderColor().rgb(), runColours.last());
    }
    // The fixed indexes 0 and 1 below, and the step to the other run, rest on there being exactly
    // two colours.
    ASSERT_EQ(runColours.size(), 2);
    // If both runs had one colour, the picture could not show which run a line belongs to.
    EXPECT_NE(runColours[0], runColours[1]);
    EXPECT_NE(runColours[0], QColor(Qt::black).rgb());

    // Halfway between two of each run's first samples, where the legend leaves the line in view, the
    // line shows in its run's colour and not in the other's.
    const QImage shown = PagePicture();
    auto* y = dynamic_cast<ZDataMeasurement*>(renderers.first()->GetBundle()->GetInputDataSource(1));
    ASSERT_NE(y, nullptr);
    // Both runs belong to the one measurement y, and the renderer's dependent data set id picks
    // the run to read.
    for (int each = 0; each < renderers.size(); ++each) {
        ZTwoDimensionDataRender* renderer = renderers[each];
        const RecordedRun run = RecordedRun::Read(*y, renderer->GetDependentDataSetId());
        // A point halfway needs two neighbouring samples.
        ASSERT_GE(run.mValues.size(), 2);
        QPoint at;
        // A null point, (0,0), stands for "not found yet", so the search ends at the first
        // midpoint clear of the legend.
        for (int row = 0; row + 1 < run.mValues.size() && at.isNull(); ++row) {
            RecordedRun middle;
            // The midpoint is built as a run of one sample, so that SamplePixels can place it with
            // row 0. Samples (0.0, 1.0) and (0.2, 3.0) give (0.1, 2.0), which lies on the straight
            // line joining them.
            middle.mTimes << (run.mTimes[row] + run.mTimes[row + 1]) / 2;
            middle.mValues << (run.mValues[row] + run.mValues[row + 1]) / 2;
            const QPoint candidate = SamplePixels(*plotArea, middle, { 0 }).first();
            if (!UnderTheLegend(*plotArea, candidate))
                at = candidate;
        }
        // Without this check the colour would be looked up at the picture's corner. The message
        // counts runs from 1.
        ASSERT_FALSE(at.isNull()) << "the legend stands over the whole of run " << each + 1;
        EXPECT_TRUE(TraceNear(shown, at, QColor::fromRgb(runColours[each])))
            << "line at " << at.x() << "," << at.y() << " is " << qPrintable(shown.pixelColor(at).name());
        // The other run's index is 1 - each: 0 gives 1, and 1 gives 0. This holds for two runs
        // only.
        EXPECT_FALSE(TraceNear(shown, at, QColor::fromRgb(runColours[1 - each])))
            << "line at " << at.x() << "," << at.y() << " is the other run's "
            << qPrintable(shown.pixelColor(at).name());
    }
}

// Reads the calculator's lines after the open and looks for two that belong together: the integral
// with y2 as its second argument, and the line that defines y2 as a time.
TEST_F(RoadFixture, AnOlderIntegralOverASensorIsCompletedWithItsTimeOnFileOpen)
{
    const QString path = WriteRecipe(mFolder, QStringLiteral("lab_calc"));
    ASSERT_FALSE(path.isEmpty());
    // The file holds no pages, which the open's message says.
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    OpenByClicksInTheFileMenu(path);
    QApplication::processEvents();
    ZCalcScopeContainer* scope = ZCalcManager::Instance()->GetScope(ZCalcScopeSet::CalculatorScope);
    ASSERT_NE(scope, nullptr);
    QStringList lines;
    // Empty lines are skipped before their expression is fetched. Spaces are taken out, so "y2 =
    // timeof(" and "y2=timeof(" match alike.
    for (int i = 0; i < scope->GetLineCount(); ++i)
        if (!scope->IsLineEmpty(i))
            lines << scope->GetLine(i)->GetText(0).remove(QLatin1Char(' '));
    // Looks for the text anywhere within a line, so whatever else the line holds does not matter.
    const auto contains = [&lines](const char* text) {
        return std::any_of(lines.begin(), lines.end(),
            [text](const QString& line) { return line.contains(QLatin1String(text)); });
    };
    // The older integral over y alone integrates over y's time.
    EXPECT_TRUE(contains("integral([y],y2)")) << qPrintable(lines.join('\n'));
    // The match ends at the open bracket and leaves the argument of timeof unchecked. On failure
    // all lines are printed.
    EXPECT_TRUE(contains("y2=timeof(")) << qPrintable(lines.join('\n'));
}

} // namespace
