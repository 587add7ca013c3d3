// The main window at 1244 x 875 with a workbook of ten pages of four test displays each. Snapshot takes
// the current page's content into the journal, as the Take Snapshot command does; the snapshot's PNG
// file is encoded on a worker, which the untimed emptying of the journal between rounds waits for. Its
// baseline does the plain picture work of a snapshot: it renders the same scene at its own size into an
// image, makes it a pixmap and scales that smoothly to the journal's thumbnail, as the journal's column
// shows it (Qt scales on its pooled threads while the calling thread waits, in both).
// PrintTenPages prints every page into a PDF file through the window's printer; its baseline renders
// the ten scenes into images at their own size (no aim: the PDF writer's encoding is work a picture
// does not do).
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/support/PrivateRuntimeFolder.h"
#include "tests/support/workbook/VNTestBox.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int BenchPages = 10;
constexpr int BenchDisplaysPerPage = 4;

// The window with its ten pages, made for each benchmark.
class SnapshotRig
{
public:
    SnapshotRig()
    {
        VNTestBox::Register();
        ZUndoStack::Initialize(true);
        // Snapshots write their pictures into the staging folder.
        MakeStagingFolder(mStagingBase.path());
        CreateStagingSubfolders();
        QFile::remove(MainWindow::InstanceLockPath());
        mWindow = std::make_unique<MainWindow>();
        mWindow->NewWorkspace(1);
        mWindow->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
        mWindow->show();
        Workbook* book = mWindow->GetWorkbook();
        while (book->count() < BenchPages)
            emit book->SignalAddPage();
        for (int i = 0; i < BenchPages; ++i) {
            book->setCurrentIndex(i);
            WorkbookPageContentScene* scene = book->GetPage(i)->GetPageContent()->EnsureScene();
            for (int d = 0; d < BenchDisplaysPerPage; ++d)
                scene->AddDisplay(VNTestBox::ClassName);
        }
        book->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }
    ~SnapshotRig()
    {
        mWindow.reset();
        ZUndoStack::DestroyInstance();
        RemoveStagingFolder();
    }
    SnapshotRig(const SnapshotRig&) = delete;
    SnapshotRig& operator=(const SnapshotRig&) = delete;
    MainWindow& Window() { return *mWindow; }
    WorkbookPageContentScene* Scene(int page) const
    {
        return mWindow->GetWorkbook()->GetPage(page)->GetPageContent()->GetScene();
    }

private:
    QTemporaryDir mStagingBase;
    std::unique_ptr<MainWindow> mWindow;
};

QImage RenderScene(QGraphicsScene& scene, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    scene.render(&painter, QRectF(QPointF(), size), scene.sceneRect(), Qt::KeepAspectRatio);
    return image;
}

void Snapshot(benchmark::State& state)
{
    SnapshotRig rig;
    MainWindow& window = rig.Window();
    VNJournal* journal = window.GetJournal();
    for (auto _ : state) {
        window.SlotSnapshotWorkbookPageContent();
        state.PauseTiming();
        ZUndoStack::Instance()->Clear();
        while (journal->GetSnapshotCount() > 0)
            journal->DestroySnapshot(journal->GetSnapshot(0));
        state.ResumeTiming();
    }
}
BENCHMARK(Snapshot)->Unit(benchmark::kMillisecond)->UseRealTime();

void Snapshot_Baseline(benchmark::State& state)
{
    SnapshotRig rig;
    WorkbookPageContentScene* scene = rig.Scene(0);
    const QSize size = scene->sceneRect().size().toSize();
    const int width = rig.Window().GetJournal()->GetThumbnailWidth();
    const QSize thumbnail(width, std::max(1, int(std::ceil(width * double(size.height()) / size.width()))));
    for (auto _ : state) {
        const QPixmap picture = QPixmap::fromImage(RenderScene(*scene, size));
        benchmark::DoNotOptimize(picture.scaled(thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}
BENCHMARK(Snapshot_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintTenPages(benchmark::State& state)
{
    SnapshotRig rig;
    MainWindow& window = rig.Window();
    QTemporaryDir folder;
    QPrinter* printer = window.GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(folder.filePath(QStringLiteral("pages.pdf")));
    printer->setPrintRange(QPrinter::AllPages);
    for (auto _ : state)
        window.PrintRequested(printer);
    state.counters["pages"] = BenchPages;
}
BENCHMARK(PrintTenPages)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintTenPages_Baseline(benchmark::State& state)
{
    SnapshotRig rig;
    for (auto _ : state)
        for (int page = 0; page < BenchPages; ++page) {
            WorkbookPageContentScene* scene = rig.Scene(page);
            benchmark::DoNotOptimize(RenderScene(*scene, scene->sceneRect().size().toSize()));
        }
}
BENCHMARK(PrintTenPages_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The application object lives in main: the print support it loads must not outlive it into the
// program's exit, where its clean-up would run after the plug-in's own.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> runtime
        = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") ? MakePrivateRuntimeFolder() : nullptr;
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
