#pragma once
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadPrintOut.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"

#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/tables/VNDataLegendContent.h"
#include "CrossPlatform/tables/VNDataLegendIndexTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"

#include <QFile>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

// A class's thirty runs of the computer's sound input, as a teacher records them: 2 s each, renamed
// "Height 10" to "Height 300" in Experiment Data, saved. The runs are recorded once for the program: the
// first case that needs them records and saves them, every later one opens the saved file by the File
// menu.
class RoadClassFixture : public RoadGraphTools<RoadRunsFixture>
{
protected:
    static constexpr int ClassSize = 30;

    // "Height 10" for the first run.
    static QString HeightName(int run) { return QStringLiteral("Height %1").arg(10 * (run + 1)); }
    static QStringList HeightNames()
    {
        QStringList names;
        for (int run = 0; run < ClassSize; ++run)
            names << HeightName(run);
        return names;
    }

    // The class's experiment opened from its file by the File menu (recorded and saved first by the
    // program's first case). The sound's measurement and its runs as recorded are kept.
    void OpenTheClassRuns()
    {
        Window()->resize(1400, 900);
        Window()->show();
        const QString saved = ClassFile();
        if (!QFile::exists(saved)) {
            ASSERT_NO_FATAL_FAILURE(RecordTheClassRuns());
            SaveAsThroughTheFileMenu(saved);
            ASSERT_TRUE(QFile::exists(saved)) << "the class's runs were not saved";
            NewThroughTheFileMenu();
        }
        OpenThroughTheFileMenu(saved);
        mSound = MeasurementNamed(QStringLiteral("Sound Wave"));
        ASSERT_NE(mSound, nullptr) << "the class's file did not open";
        // The window takes keys and clicks again once the open's progress has gone.
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        ASSERT_EQ(runs.size(), ClassSize);
        mRuns.clear();
        for (ZData::IDataInfo* run : runs) {
            ASSERT_EQ(run->GetName(), HeightName(int(mRuns.size())));
            mRuns << RecordedRun::Read(*mSound, run->GetID());
        }
    }

    // A graph from the palette on the sound, which shows its newest run; the graph's item and plot area.
    void GraphOfTheSound(WorkbookItem*& item, VNPlotArea*& plotArea)
    {
        item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
        auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
        ASSERT_NE(graph, nullptr) << "the palette made no graph";
        plotArea = graph->GetPlotAreas().value(0);
        ASSERT_NE(plotArea, nullptr);
        ChooseInTheMenu(plotArea->GetLeftAxes().value(0)->GetDataSelector(), mSound->GetLongName());
    }
    // The same, every run shown by its data-set list's Select All.
    void GraphOfEveryRun(WorkbookItem*& item, VNPlotArea*& plotArea)
    {
        ASSERT_NO_FATAL_FAILURE(GraphOfTheSound(item, plotArea));
        // The list takes the runs of the measurement on a later turn.
        ASSERT_TRUE(SettleUntil([&] {
            auto* list
                = qobject_cast<QToolButton*>(ToolBarButton(*item, QStringLiteral("AvailableDataSets")));
            QMenu* entries = list && list->menu()
                ? list->menu()->findChild<QMenu*>(QStringLiteral("CheckListWithStateButtonMenu"))
                : nullptr;
            return entries && entries->actions().size() > ClassSize;
        })) << "the graph's data-set list lists not the class's runs";
        TickListEntry(*item, QStringLiteral("AvailableDataSets"), QStringLiteral("Select All"),
            [](const QAction& action) { return action.text() == QLatin1String("Select All"); });
        ASSERT_TRUE(SettleUntil([&] { return LegendRuns(*plotArea).size() == ClassSize; }))
            << qPrintable(LegendRuns(*plotArea).join(", "));
    }

    // The run's legend entry clicked where it shows: it comes to the front.
    void ClickTheLegendEntry(VNPlotArea& plotArea, const QString& run)
    {
        VNDataLegend* legend = plotArea.GetLegend();
        ASSERT_TRUE(legend && plotArea.IsLegendShown()) << "the graph shows no legend";
        const int row = int(LegendRuns(plotArea).indexOf(run));
        ASSERT_GE(row, 0) << "the legend lists no " << qPrintable(run);
        VNDataLegendContent* content = legend->GetContent();
        const QRectF cell = content->GetCellRect(ZTableSupport::Cell(row, 0));
        ASSERT_TRUE(content->rect().contains(cell.center())) << qPrintable(run) << " is scrolled out of view";
        const QPoint at = PageView()->mapFromScene(content->mapToScene(cell.center()));
        QTest::mouseClick(PageView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The number of stretches along the middle of the scroll bar, between its arrows, that stand out from
    // its track as a thumb does.
    static int ScrollThumbs(QScrollBar& bar)
    {
        const QImage picture = bar.grab().toImage();
        const int x = picture.width() / 2;
        const int top = bar.width() + 2;
        const int bottom = picture.height() - bar.width() - 2;
        int lightest = 0;
        for (int y = top; y < bottom; ++y)
            lightest = std::max(lightest, qGray(picture.pixel(x, y)));
        int stretches = 0;
        bool inside = false;
        for (int y = top; y < bottom; ++y) {
            const bool dark = qGray(picture.pixel(x, y)) < lightest - 15;
            stretches += dark && !inside ? 1 : 0;
            inside = dark;
        }
        return stretches;
    }
    // The names of the runs the legend lists, in its order.
    static QStringList LegendRuns(VNPlotArea& plotArea)
    {
        QStringList runs;
        VNDataLegend* legend = plotArea.GetLegend();
        for (int r = 0; legend && legend->GetIndexTable() && r < legend->GetRowCount(); ++r)
            runs << legend->GetIndexTable()->GetCellText(r, 0);
        return runs;
    }

private:
    // The tool's list is as long as its runs; the palette's scroll bar brings the run's row into view.
    static void ScrollTheToolTo(ExperimentDataSensors& page, ZData::IDataInfo* run)
    {
        const QRect row = RowPlace(page, run);
        for (QWidget* up = page.parentWidget(); up && !row.isEmpty(); up = up->parentWidget()) {
            if (auto* scroller = qobject_cast<QScrollArea*>(up); scroller && scroller->widget()) {
                const QPoint at = page.viewport()->mapTo(scroller->widget(), row.center());
                scroller->ensureVisible(at.x(), at.y(), 10, row.height());
            }
        }
        QCoreApplication::processEvents();
    }
    static QString ClassFile()
    {
        static QTemporaryDir folder;
        return folder.filePath(QStringLiteral("Class of thirty.vlm"));
    }
    void RecordTheClassRuns()
    {
        ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
        ASSERT_NO_FATAL_FAILURE(
            CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
        ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("2")));
        for (int run = 0; run < ClassSize; ++run) {
            ASSERT_TRUE(RoadSoundServer().SetToneLevel(0.1 + 0.03 * run))
                << qPrintable(RoadSoundServer().ErrorText());
            ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "run " << run + 1 << " went on past 2 s";
        }
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        ASSERT_EQ(runs.size(), ClassSize);
        ExperimentDataSensors* page = OpenExperimentData();
        ASSERT_NE(page, nullptr);
        for (int run = 0; run < ClassSize; ++run) {
            ScrollTheToolTo(*page, runs[run]);
            ASSERT_NO_FATAL_FAILURE(TypeRunName(*page, runs[run], HeightName(run)));
        }
        ASSERT_NO_FATAL_FAILURE(
            CloseThePageTool(ExperimentDataToolIndex, PageToolManager::Instance()->GetExperimentDataView()));
    }
};
