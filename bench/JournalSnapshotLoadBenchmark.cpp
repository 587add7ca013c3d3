// Construction makes a journal snapshot of a 1920 x 1080 page picture and waits for its PNG file in the
// staging folder, which a worker writes; its baseline saves the same picture with QImage::save (aim: at
// most 1.5 times).
// Load reads a Journal element of 200 snapshots whose 640 x 360 pictures lie in the staging folder and
// makes their thumbnails; its baseline reads the same 200 files into pixmaps. Resize lays a column of
// 200 thumbnails out at a new width; its baseline scales the 200 pictures once to that width with
// QPixmap::scaled (aim: at most 1.5 times).
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int SnapshotCount = 200;
const QSize PagePicture(1920, 1080);
const QSize ColumnPicture(640, 360);

// Something like a page: white, a grid, a curve and a filled band.
QImage PagePictureOf(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(220, 220, 220));
    for (int x = 0; x < size.width(); x += 40)
        painter.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 40)
        painter.drawLine(0, y, size.width(), y);
    painter.setPen(QPen(Qt::blue, 3));
    QPolygonF curve;
    for (int x = 0; x < size.width(); x += 4)
        curve << QPointF(x, size.height() / 2 + size.height() / 3 * std::sin(x / 90.0));
    painter.drawPolyline(curve);
    painter.fillRect(QRect(size.width() / 10, size.height() / 10, size.width() / 5, size.height() / 8),
        QColor(255, 200, 0, 160));
    return image;
}

// The staging folder of the run.
class Staging
{
public:
    Staging()
    {
        BenchGuiApplication();
        MakeStagingFolder(mBase.path());
        CreateStagingSubfolders();
    }
    ~Staging() { RemoveStagingFolder(); }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

private:
    QTemporaryDir mBase;
};

void Construction(benchmark::State& state)
{
    Staging staging;
    const QPixmap picture = QPixmap::fromImage(PagePictureOf(PagePicture));
    for (auto _ : state) {
        auto snapshot = std::make_unique<VNJournalSnapshot>(
            picture, QStringLiteral("Page"), QDateTime::currentDateTime());
        // The whole write, though the snapshot's constructor leaves the encoding to its worker.
        benchmark::DoNotOptimize(snapshot->WaitForPictureFile());
        state.PauseTiming();
        QFile::remove(snapshot->mPicturePath);
        snapshot.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Construction)->Unit(benchmark::kMillisecond)->UseRealTime();

void Construction_Baseline(benchmark::State& state)
{
    Staging staging;
    // The very pixels the snapshot holds.
    const QImage picture = QPixmap::fromImage(PagePictureOf(PagePicture)).toImage();
    const QString path = GetContentFolder(ContentImages).absoluteFilePath(QStringLiteral("plain.png"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(picture.save(path));
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(Construction_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// A saved journal of 200 snapshots, with its picture files in the staging folder.
QDomElement SavedJournal(QDomDocument& document)
{
    VNJournal journal(nullptr, nullptr);
    const QImage picture = PagePictureOf(ColumnPicture);
    for (int i = 0; i < SnapshotCount; ++i)
        journal.InsertSnapshot(new VNJournalSnapshot(QPixmap::fromImage(picture),
                                   QStringLiteral("Page %1").arg(i), QDateTime::currentDateTime()),
            i, false);
    QDomElement element = document.createElement(QStringLiteral("Journal"));
    document.appendChild(element);
    journal.Save(element);
    return element;
}

void Load(benchmark::State& state)
{
    Staging staging;
    QDomDocument document;
    QDomElement element = SavedJournal(document);
    for (auto _ : state) {
        auto journal = std::make_unique<VNJournal>(nullptr, nullptr);
        journal->Load(element);
        benchmark::DoNotOptimize(journal->GetSnapshotCount());
        state.PauseTiming();
        journal.reset();
        state.ResumeTiming();
    }
    state.counters["snapshots"] = SnapshotCount;
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond)->UseRealTime();

void Load_Baseline(benchmark::State& state)
{
    Staging staging;
    QDomDocument document;
    const QDomElement element = SavedJournal(document);
    QStringList paths;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        paths << AbsoluteFilePath(
            child.firstChildElement(QStringLiteral("SnapshotImage")).attribute(QStringLiteral("FileName")));
    for (auto _ : state) {
        std::vector<QPixmap> pictures;
        pictures.reserve(paths.size());
        for (const QString& path : qAsConst(paths))
            pictures.push_back(QPixmap::fromImage(QImageReader(path).read()));
        benchmark::DoNotOptimize(pictures.data());
    }
}
BENCHMARK(Load_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two widths in turn, so that every resize scales.
int NextWidth(int round)
{
    return round % 2 ? 245 : 246;
}

void Resize(benchmark::State& state)
{
    BenchGuiApplication();
    const QPixmap picture = QPixmap::fromImage(PagePictureOf(PagePicture));
    std::vector<std::unique_ptr<VNJournalSnapshot>> snapshots;
    auto* layout = new QVBoxLayout;
    layout->addStretch();
    VNJournalThumbnailFrame frame(nullptr, layout, nullptr);
    for (int i = 0; i < SnapshotCount; ++i) {
        snapshots.push_back(std::make_unique<VNJournalSnapshot>());
        snapshots.back()->mPicture = picture;
        frame.InsertThumbnail(i, new VNJournalThumbnail(snapshots.back().get(), 100, &frame));
    }
    int round = 0;
    for (auto _ : state) {
        const int width = NextWidth(round++);
        for (int i = 0; i < SnapshotCount; ++i)
            frame.GetThumbnail(i)->SetThumbnailWidth(width);
        layout->activate();
    }
    state.counters["thumbnails"] = SnapshotCount;
}
BENCHMARK(Resize)->Unit(benchmark::kMillisecond)->UseRealTime();

void Resize_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    const QPixmap picture = QPixmap::fromImage(PagePictureOf(PagePicture));
    int round = 0;
    for (auto _ : state) {
        const int width = NextWidth(round++);
        const int height = int(std::ceil(width / (double(picture.width()) / picture.height())));
        for (int i = 0; i < SnapshotCount; ++i)
            benchmark::DoNotOptimize(
                picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}
BENCHMARK(Resize_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
