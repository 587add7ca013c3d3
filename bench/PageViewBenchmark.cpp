// A page's picture at 1920 x 1080 with four test displays through the page view, which hides the
// selection and tool bars and the sheet's border around the drawing, against QGraphicsScene::render of
// the same scene into the same image. Opening a workbook of 10 pages with 4 displays each while the
// progress dialog runs its bar on the real time source, against the same open with no workspace
// registered: "progress_share" is the part of the open that the progress display takes.
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/platform/ProgressSteps.h"
#include "tests/support/ui/TrackingWorkspace.h"
#include "tests/support/workbook/VNTestBox.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int BenchPages = 10;
constexpr int BenchDisplaysPerPage = 4;
const QSize PictureSize(1920, 1080);

// The undo stack, the page tool manager and the test display while it lives.
class WorkbookBenchRig
{
public:
    WorkbookBenchRig()
    {
        BenchGuiApplication();
        VNTestBox::Register();
        ZUndoStack::Initialize(true);
        PageToolManager::Create();
    }
    ~WorkbookBenchRig()
    {
        PageToolManager::Destroy();
        ZUndoStack::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
    }
    WorkbookBenchRig(const WorkbookBenchRig&) = delete;
    WorkbookBenchRig& operator=(const WorkbookBenchRig&) = delete;
};

// A shown workbook whose first page holds four test displays.
class FourDisplayPage
{
public:
    FourDisplayPage()
        : mBook(nullptr, true)
    {
        mBook.resize(1200, 900);
        mBook.show();
        mView = mBook.GetPage(0)->GetPageContent();
        for (int i = 0; i < BenchDisplaysPerPage; ++i)
            mView->GetScene()->AddDisplay(VNTestBox::ClassName);
    }
    WorkbookPageContentView& View() { return *mView; }

private:
    Workbook mBook;
    WorkbookPageContentView* mView = nullptr;
};

void RenderPage(benchmark::State& state)
{
    WorkbookBenchRig rig;
    FourDisplayPage page;
    for (auto _ : state)
        benchmark::DoNotOptimize(page.View().RenderPage(PictureSize));
}
BENCHMARK(RenderPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void RenderPage_Baseline(benchmark::State& state)
{
    WorkbookBenchRig rig;
    FourDisplayPage page;
    WorkbookPageContentScene* scene = page.View().GetScene();
    for (auto _ : state) {
        QImage image(PictureSize, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(
            QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        scene->render(&painter, QRectF(QPointF(), PictureSize), scene->sceneRect(), Qt::KeepAspectRatio);
        painter.end();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(RenderPage_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// The saved form of 10 pages of 4 displays each, made by the workbook itself.
QDomDocument TenPageWorkbook()
{
    QDomDocument document;
    Workbook book(nullptr, true);
    book.resize(1200, 900);
    book.show();
    while (book.count() < BenchPages)
        QMetaObject::invokeMethod(&book, "SlotAddNewPage");
    for (int i = 0; i < BenchPages; ++i) {
        book.setCurrentIndex(i);
        for (int d = 0; d < BenchDisplaysPerPage; ++d)
            book.GetPage(i)->GetContentScene()->AddDisplay(VNTestBox::ClassName);
    }
    QDomElement element = document.createElement(QStringLiteral("Workbook"));
    document.appendChild(element);
    book.Save(element);
    return document;
}

double OpenWorkbookMs(QDomElement element, IWorkspace* workspace)
{
    QElapsedTimer timer;
    timer.start();
    if (workspace)
        workspace->ShowProgress(true, QString(), QString());
    {
        Workbook book(nullptr, false);
        book.resize(1200, 900);
        book.Load(element);
    }
    if (workspace)
        workspace->HideProgress();
    const double ms = timer.nsecsElapsed() / 1e6;
    ZUndoStack::Instance()->Clear();
    ZNumberedObjectID::ResetNumberBook();
    return ms;
}

void OpenWorkbook(benchmark::State& state)
{
    WorkbookBenchRig rig;
    QDomDocument document = TenPageWorkbook();
    // The open without workspace, for the progress display's share.
    double bare = 0;
    for (int i = 0; i < 3; ++i)
        bare += OpenWorkbookMs(document.documentElement(), nullptr);
    bare /= 3;
    TrackingWorkspace workspace;
    double shown = 0;
    int runs = 0;
    for (auto _ : state) {
        shown += OpenWorkbookMs(document.documentElement(), &workspace);
        ++runs;
    }
    shown /= runs;
    state.counters["bare_ms"] = bare;
    state.counters["progress_share"] = shown > 0 ? 1.0 - bare / shown : 0.0;
}
BENCHMARK(OpenWorkbook)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenWorkbook_Baseline(benchmark::State& state)
{
    WorkbookBenchRig rig;
    QDomDocument document = TenPageWorkbook();
    for (auto _ : state)
        OpenWorkbookMs(document.documentElement(), nullptr);
}
BENCHMARK(OpenWorkbook_Baseline)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
