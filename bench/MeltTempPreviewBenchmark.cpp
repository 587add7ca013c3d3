// The melting-temperature tool's preview of a 50-step heating profile, drawn afresh as after every
// change of the list. The baseline paints the same 50 segments, the axis, the eight grid lines and
// the three labels with QPainter into a 400 by 400 pixmap.
#include "CrossPlatform/sensortools/MeltTempWidget.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both benchmarks go through one lazily made widget, whose first use also sets up the process, so
// either can run alone or first. The step count sizes both the profile text and the baseline's
// segment loop, which keeps the two comparable.
constexpr int StepCount = 50;

// Cycles through three kinds of entry by i % 3, with some numbers growing with i: the text begins
// "5:100;1:600;0:600,152;" and ends with "1:600;" for i = 49.
QString FiftySteps()
{
    QString profile;
    for (int i = 0; i < StepCount; ++i) {
        switch (i % 3) {
        case 0:
            profile += QStringLiteral("5:%1;").arg(100 + i);
            break;
        case 1:
            profile += QStringLiteral("1:600;");
            break;
        default:
            profile += QStringLiteral("0:600,%1;").arg(150 + i);
            break;
        }
    }
    return profile;
}

MeltTempWidget& Widget()
{
    // The initialiser runs once, on the first call. The application must exist before the widget
    // is constructed, and the message handler installed here stays in place afterwards.
    static std::unique_ptr<MeltTempWidget> widget = [] {
        BenchGuiApplication();
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        SetResourceDir(QDir(QStringLiteral(VELMARIN_BENCH_RESOURCE_DIR)));
        ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu"));
        auto made = std::make_unique<MeltTempWidget>();
        made->ShowProfileText(FiftySteps());
        return made;
    }();
    return *widget;
}

void BM_MeltTempPreview(benchmark::State& state)
{
    MeltTempWidget& widget = Widget();
    for (auto _ : state)
        widget.DrawProfileGraph();
}
BENCHMARK(BM_MeltTempPreview)->Unit(benchmark::kMicrosecond);

void BM_MeltTempPreview_Baseline(benchmark::State& state)
{
    // Called only for its set-up: QPixmap and text drawing need the GUI application.
    Widget();
    for (auto _ : state) {
        QPixmap picture(400, 400);
        QPainter painter(&picture);
        // A new pixmap's contents are undefined, so the background is filled first.
        painter.fillRect(0, 0, 400, 400, Qt::white);
        painter.setPen(Qt::darkGray);
        painter.drawLine(50, 0, 50, 350);
        for (int degrees = 0; degrees <= 350; degrees += 50)
            painter.drawLine(50, 350 - degrees, 400, 350 - degrees);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(0, 380), QStringLiteral("0 C"));
        painter.drawText(QPoint(0, 30), QStringLiteral("350 C"));
        painter.drawText(QPoint(350, 385), QStringLiteral("180 min"));
        painter.setPen(Qt::red);
        // Each segment starts where the last ended; the final one, i = 49, runs from x = 393 to
        // 400, the right edge. The height offset peaks at 250, so % 300 never wraps here.
        for (int i = 0; i < StepCount; ++i)
            painter.drawLine(50 + i * 7, 350 - (i * 5) % 300, 57 + i * 7, 350 - (i * 5 + 5) % 300);
        painter.end();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_MeltTempPreview_Baseline)->Unit(benchmark::kMicrosecond);

} // namespace
