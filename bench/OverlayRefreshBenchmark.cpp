// The movie's analysis overlay stepping through 300 frames while the property tool bar shows its
// property adapter: each frame rebuilds the tool bar's point-deletion button, and the frame's tracking
// report asks three times for a refresh of the whole bar, which the controller makes once. The
// baseline builds and replaces one tool-bar button with the same icon and text per frame. Aim: at
// most twice it.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/ZVideoOverlayPropertyAdapter.h"
#include "CrossPlatform/properties/ui/ZPropertyToolBar.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {
constexpr int Frames = 300;
constexpr int RefreshRequestsPerFrame = 3;

void QuietMessages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// As the program has them: without its texts every label is looked up as a missing one.
void LoadShippedTexts()
{
    QFile file(QStringLiteral(VELMARIN_BENCH_SOURCE_DIR "/resources/Strings/Velmarin_enu.txt"));
    if (!file.open(QIODevice::ReadOnly) || !ZResourceManager::LoadStrings(file))
        qWarning() << "OverlayRefreshBenchmark: the shipped texts could not be read from" << file.fileName();
}

void OverlayRefresh(benchmark::State& state)
{
    BenchGuiApplication();
    LoadShippedTexts();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietMessages);
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    IVideoOverlayApplicationServicesProvider* installed = InstallVideoAnalysisServices(services);
    QGraphicsScene scene;
    auto* player = new QGraphicsWidget();
    scene.addItem(player);
    IVideoOverlay* overlay = CreateVideoOverlay(player, nullptr, 0);
    OrvikVideo::VideoInfo info;
    info.mFrameSize = QSize(640, 480);
    info.mNumberOfFrames = Frames;
    info.mFramesPerSecond = 30.0;
    info.mStopFrameTime = (Frames - 1) / 30.0;
    overlay->SetVideoInfo(info);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    {
        ZVideoOverlayPropertyAdapter adapter;
        adapter.SetVideoOverlay(overlay);
        ZPropertyToolBar bar(QPoint(), false, nullptr);
        bar.SetObject(&adapter, true);
        IOverlayAutotrackingTool* tool = overlay->GetAutotrackingTool();
        int index = 0;
        for (auto _ : state) {
            OrvikVideo::OverlayFrame frame;
            frame.mTime = (index++ % Frames) / 30.0;
            overlay->SetCurrentFrame(frame);
            for (int request = 0; tool && request < RefreshRequestsPerFrame; ++request) {
                ZAutoTrackingToolEventArgs tracked(1, frame.mTime);
                tool->Tracking.Raise(tool, tracked);
            }
            QCoreApplication::sendPostedEvents();
        }
        adapter.SetVideoOverlay(nullptr);
    }
    DeleteVideoOverlay(overlay);
    InstallVideoAnalysisServices(installed);
    VNVideoAnalysisApplicationServices::DestroyInstance();
    qInstallMessageHandler(previous);
}
BENCHMARK(OverlayRefresh)->Iterations(Frames)->Unit(benchmark::kMicrosecond);

void OverlayRefresh_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QToolBar bar;
    const QIcon icon(QStringLiteral("videoAnalysis_DeleteCurrentPoint.ico"));
    QAction* shown = nullptr;
    for (auto _ : state) {
        auto* button = new QToolButton();
        button->setIcon(icon);
        button->setText(QStringLiteral("Delete Point"));
        QAction* added = bar.addWidget(button);
        if (shown) {
            bar.removeAction(shown);
            delete shown;
        }
        shown = added;
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(OverlayRefresh_Baseline)->Iterations(Frames)->Unit(benchmark::kMicrosecond);
} // namespace
