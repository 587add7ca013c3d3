#pragma once
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <functional>

// A line graph made by its class name in a workbook item on a page's scene, as the palette makes one,
// showing one recorded run of a sensor against its time (added as the graph adds a chosen run), with a
// selection box made by the graph's Select command. Statistics, a linear fit and the area are turned on
// through the graph's own properties, so that the box's selection reaches them as on a page.
class SelectionGraphBench
{
public:
    static constexpr int DeliveryRows = 1000;
    // points rows of value(row) at one row per period (seconds); a fixed rate keeps the run's times on
    // the sampling interval, as a sensor's recording keeps them.
    SelectionGraphBench(int points, const std::function<double(int)>& value, double period = 1e-3,
        bool withBox = true, bool fixedRate = false)
    {
        mItem = new StandardWorkbookItem;
        mScene.addItem(mItem);
        mItem->resize(1100, 700);
        // Shown in an active view, as on the page: a pressed box takes the focus and shows its handles.
        mView.setScene(&mScene);
        mView.resize(1140, 740);
        mView.show();
        mView.activateWindow();
        QApplication::setActiveWindow(&mView);
        mItem->CreateContent(DisplayClassNames::LineGraphClass);
        mGraph = qobject_cast<VNLineGraph*>(mItem->GetContentWidget());
        // The page hands its identifier to the graph: the scope of the graph's selections.
        mGraph->SetPageId(QUuid::createUuid());
        mPlotArea = mGraph->GetPlotAreas().first();
        mPlotArea->SetShowLegend(false);
        auto* measurement = new TestDataMeasurement(1007);
        measurement->mFixedPeriod = fixedRate ? period : 0.0;
        ZDataRepository::Instance()->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        // In deliveries of a poll's rows, as a recording appends them.
        QVector<ZDataValue> times;
        QVector<ZDataValue> values;
        for (int row = 0; row < points;) {
            times.clear();
            values.clear();
            for (const int end = std::min(points, row + DeliveryRows); row < end; ++row) {
                times.append(ZDataValue::MakeSet(row * period));
                values.append(ZDataValue::MakeSet(value(row)));
            }
            run->AppendValues(times, values, ZDataSet::EditPolicy::Forced);
        }
        mRows = points;
        // A new graph's horizontal axis is the time the runs were recorded on.
        mPlotArea->SetIndependentMeasurement(ZDataRepository::Instance()->GetMasterTimeToken());
        ZRenderSet* renderSet = mPlotArea->GetRenderSet(0);
        renderSet->AddInput(run->GetToken(), true, false);
        mRenderer = renderSet->GetRenderers().isEmpty() ? nullptr : renderSet->GetRenderers().last();
        mBundle = mRenderer ? mRenderer->GetBundle() : nullptr;
        Settle([this] { return mBundle && mBundle->GetNumberOfRows() >= mRows; }, 20000);
        mGraph->LayoutPlotAreas();
        mPlotArea->GetIndependentAxis()->SetRange(0, points * period);
        double low = value(0);
        double high = low;
        for (int row = 0; row < points; ++row) {
            low = std::min(low, value(row));
            high = std::max(high, value(row));
        }
        renderSet->GetDependentAxis()->SetRange(low - 0.05 * (high - low), high + 0.05 * (high - low));
        if (withBox)
            Select();
        Settle([] { return false; }, 50);
    }
    // The graph's Select command, as its tool-bar button gives it.
    void Select()
    {
        mGraph->CreateToolWithUndo(9, mPlotArea, QVariant());
        for (ZGraphTool* tool : mGraph->GetTools()) {
            if (auto* selection = qobject_cast<ZGraphSelectionTool*>(tool))
                mTool = selection;
        }
    }
    ~SelectionGraphBench()
    {
        mView.setScene(nullptr);
        delete mItem;
    }
    SelectionGraphBench(const SelectionGraphBench&) = delete;
    SelectionGraphBench& operator=(const SelectionGraphBench&) = delete;

    // False when the graph did not come up as a page shows it.
    bool IsMade() const { return mRenderer && mBundle && mTool && Box(); }
    ZSmartToolBox* Box() const
    {
        return mTool && mTool->GetAnnotation() ? mTool->GetAnnotation()->GetBox() : nullptr;
    }

    // The five statistics on the box's selection, by the graph's Statistics list.
    void ShowStatistics()
    {
        ZCheckListWithStateType list = mGraph->GetStatisticsList();
        for (int kind = 0; kind <= 4; ++kind)
            list.mChecks[kind] = true;
        list.mState = true;
        list.mIndex = 0;
        mGraph->SetStatisticsProperty(list);
    }
    // The linear fit ticked in the graph's list of fits.
    void ShowLinearFit()
    {
        ZCheckListWithStateType list = mGraph->GetCurveFitList();
        int linear = 0;
        while (linear < list.mNames.size() && !list.mNames.at(linear).startsWith(QStringLiteral("Linear")))
            ++linear;
        list.mChecks[linear] = true;
        list.mIndex = linear;
        mGraph->SetCurveFitsProperty(list);
    }
    void ShowArea() { mGraph->SetPropShowAreaUnderCurve(true); }

    // The box set over the times from and to and the values low to high, its selection following
    // (set-up by calls).
    void PlaceBox(double from, double to, double low, double high)
    {
        ZLinearAxis* horizontal = mPlotArea->GetIndependentAxis();
        ZLinearAxis* vertical = mPlotArea->GetRenderSet(0)->GetDependentAxis();
        mTool->SetSelectionRect(QRectF(QPointF(horizontal->ValueToPixel(from), vertical->ValueToPixel(high)),
            QPointF(horizontal->ValueToPixel(to), vertical->ValueToPixel(low))));
        mTool->UpdateSelectionFromBox();
    }
    // The scene point where the axes put a time and a value.
    QPointF ScenePointOf(double x, double y) const
    {
        ZLinearAxis* horizontal = mPlotArea->GetIndependentAxis();
        ZLinearAxis* vertical = mPlotArea->GetRenderSet(0)->GetDependentAxis();
        return QPointF(horizontal->mapToScene(horizontal->ValueToPixel(x), 0).x(),
            vertical->mapToScene(0, vertical->ValueToPixel(y)).y());
    }
    // The statistic of the dependent column the bundle holds for the selection, NaN while there is none.
    double Statistic(int kind) const
    {
        const QList<ZPhysicalQuantity> list = mBundle->GetInputStatistics(1).mStatistics;
        return kind < list.size() ? list[kind].GetRealValue() : std::nan("");
    }
    // The first parameter of the renderer's last fit, NaN while there is none; the start value until
    // the fit's result is in.
    double FitSlope() const
    {
        const QList<ZCurveFitDisplayItem*>& fits = mRenderer->GetCurveFitItems();
        return fits.isEmpty() ? std::nan("") : fits.last()->GetParameterResult(0);
    }
    // Whether the renderer's last fit has its result of the rows it fits now.
    bool FitIsIn() const
    {
        const QList<ZCurveFitDisplayItem*>& fits = mRenderer->GetCurveFitItems();
        if (fits.isEmpty())
            return false;
        ZCurveFitDisplayItem* fit = fits.last();
        return fit->AreResultsValid() && !fit->IsFitRunning() && fit->IsFitSuccessful();
    }

    // Hands out posted events and timers until done holds or the bound passed; whether it holds. It
    // sleeps while no event comes, so that the main thread's processor time is its own work.
    static bool Settle(const std::function<bool()>& done, int boundMs)
    {
        const QDeadlineTimer deadline(boundMs);
        QTimer wake;
        wake.start(10);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents();
        }
        return done();
    }

    // Before the scene: the application and the program's singletons.
    const bool mEnvironment = Environment();
    QGraphicsScene mScene;
    QGraphicsView mView;
    StandardWorkbookItem* mItem = nullptr;
    VNLineGraph* mGraph = nullptr;
    VNPlotArea* mPlotArea = nullptr;
    ZTwoDimensionDataRender* mRenderer = nullptr;
    ZData::IDataBundle2D* mBundle = nullptr;
    ZGraphSelectionTool* mTool = nullptr;
    int mRows = 0;

    // The program's singletons, made once and left to the process's end.
    static bool Environment()
    {
        static const bool made = [] {
            BenchGuiApplication();
            // The main thread's queue brings the workers' statistics and fits home.
            static WinThreadWithMessageQueue queue;
            queue.Attach(QThread::currentThread());
            // The shown texts: the area's and the statistics' read-outs are made from them.
            QFile texts(QStringLiteral(VELMARIN_BENCH_SOURCE_DIR "/resources/Strings/Velmarin_enu.txt"));
            if (!texts.open(QIODevice::ReadOnly) || !ZResourceManager::LoadStrings(texts))
                qWarning() << "SelectionGraphBench: the shipped texts could not be read from"
                           << texts.fileName();
            TemporaryStaging();
            RegisterDisplays();
            ZDataRepository::CreateInstance();
            ZUndoStack::Initialize(true);
            return true;
        }();
        return made;
    }
};
