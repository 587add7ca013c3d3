#pragma once

#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/ConcretePlotArea.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QThread>

// What the plot-area benchmarks stand on: a repository in a private staging folder, the main thread's
// queue through which bundles and finders answer as in the program, and a 1000 x 600 plot area in a
// scene with a recording owner.
struct PlotAreaBench
{
    PlotAreaBench()
    {
        // Qt makes its registry of graphics widgets' styles when the first graphics widget goes and
        // removes it at exit in the reverse order of making: made after a fixture kept to the program's
        // end, it is gone when that fixture deletes its widgets. One widget gone here makes it first.
        delete new QGraphicsWidget;
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mPlotArea = new ConcretePlotArea(nullptr, &mOwner);
        mScene.addItem(mPlotArea);
        mPlotArea->setGeometry(QRectF(0, 0, 1000, 600));
    }
    ~PlotAreaBench()
    {
        delete mPlotArea;
        ZDataRepository::DestroyInstance();
    }
    PlotAreaBench(const PlotAreaBench&) = delete;
    PlotAreaBench& operator=(const PlotAreaBench&) = delete;

    // A recorded run of a new measurement: value(index) at index, for count rows.
    template <typename Value> ZDataToken Record(int count, Value value)
    {
        auto* measurement = new TestDataMeasurement(1007);
        mRepository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int index = 0; index < count; ++index)
            run->AppendValue(
                ZDataValue::MakeSet(index), ZDataValue::MakeSet(value(index)), ZDataSet::EditPolicy::Forced);
        return run->GetToken();
    }

    // The application comes before the scene.
    QApplication& mApplication = BenchGuiApplication();
    WinThreadWithMessageQueue mMainQueue;
    ZDataRepository* mRepository = nullptr;
    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    ConcretePlotArea* mPlotArea = nullptr;
};
