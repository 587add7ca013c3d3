// Pointer moves across a data selector bound to a sensor measurement: each move finds the part under
// the pointer and the selector paints itself at once, its hover frame and its text; against a
// rectangle test, the same frame and the same text, laid out once, drawn with QPainter.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/FakeSensorHardware.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/constants/LabelTemplates.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStaticText>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>

namespace {

constexpr int MoveSteps = 64;

struct SelectorBench
{
    SelectorBench()
    {
        TemporaryStaging();
        LabelTemplates::LabelTemplate = QStringLiteral("%1 (%2)");
        ZDataSelectorGraphicsItem::UnitBracketTemplate = QStringLiteral("(%1)");
        ZDataRepository::CreateInstance();
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1));
        hardware.mFacts.mName = QStringLiteral("Position");
        hardware.mFacts.mBaseUnit = 1280;
        hardware.mFacts.mDefaultUnit = 1280;
        auto* source = new ZSensorMeasurement(hardware.mFacts.mId);
        source->AttachHardwareMeasurement(hardware.Handle());
        ZDataRepository::Instance()->AddDataSource(source);
        mBundle = ZDataRepository::Instance()->CreateBundle1D(nullptr);
        mBundle->SetInput(0, source->GetDataToken());
        mSelector = new ZDataSelectorGraphicsItem(nullptr, 5);
        mScene.addItem(mSelector);
        mSelector->SetData(0, mBundle);
        const QSizeF hint = mSelector->effectiveSizeHint(Qt::PreferredSize);
        mSelector->setGeometry(QRectF(QPointF(0, 0), QSizeF(hint.width() + 40, hint.height())));
        mImage = QImage(mSelector->size().toSize(), QImage::Format_ARGB32_Premultiplied);
    }
    ~SelectorBench()
    {
        delete mSelector;
        ZDataRepository::Instance()->DeleteBundle(mBundle);
        ZDataRepository::DestroyInstance();
    }
    SelectorBench(const SelectorBench&) = delete;
    SelectorBench& operator=(const SelectorBench&) = delete;

    QPointF PointAt(int step) const
    {
        return QPointF(mSelector->size().width() * step / MoveSteps, mSelector->size().height() / 2);
    }

    // The application comes before the scene.
    QApplication& mApplication = BenchGuiApplication();
    FakeSensorHardware mHardware;
    QGraphicsScene mScene;
    ZData::IDataBundle* mBundle = nullptr;
    ZDataSelectorGraphicsItem* mSelector = nullptr;
    QImage mImage;
};

void DataSelectorHover(benchmark::State& state)
{
    SelectorBench bench;
    QStyleOptionGraphicsItem option;
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % MoveSteps;
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setScenePos(bench.mSelector->mapToScene(bench.PointAt(step)));
        QCoreApplication::sendEvent(&bench.mScene, &move);
        QPainter painter(&bench.mImage);
        bench.mSelector->paint(&painter, &option, nullptr);
    }
    benchmark::DoNotOptimize(bench.mSelector->GetActivePart());
}

// The pointer's part found by a rectangle test, the hover frame drawn as the selector draws it (a
// rounded box in a vertical gradient) and the text laid out once, as the selector keeps its layout.
// The text alone, laid out at every paint, left out the frame a person sees and did the layout the
// selector does not; their costs, paths against glyphs, move apart from one processor to another.
void DataSelectorHover_Baseline(benchmark::State& state)
{
    SelectorBench bench;
    QStaticText text(bench.mSelector->GetText());
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), bench.mSelector->font());
    const QRectF rect = bench.mSelector->rect().adjusted(4, 4, -4, -4);
    const QRectF frame = bench.mSelector->GetTextRect();
    QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
    gradient.setColorAt(0, QColor(255, 236, 179));
    gradient.setColorAt(1, QColor(255, 204, 102));
    int step = 0;
    int inside = 0;
    for (auto _ : state) {
        step = (step + 1) % MoveSteps;
        inside += frame.contains(bench.PointAt(step)) ? 1 : 0;
        QPainter painter(&bench.mImage);
        painter.setFont(bench.mSelector->font());
        painter.setPen(QPen(Qt::black));
        painter.setBrush(gradient);
        painter.drawRoundedRect(frame, 5, 5, Qt::AbsoluteSize);
        painter.drawStaticText(QPointF(rect.left(), rect.center().y() - text.size().height() / 2), text);
    }
    benchmark::DoNotOptimize(inside);
}

} // namespace

BENCHMARK(DataSelectorHover)->Unit(benchmark::kMicrosecond);
BENCHMARK(DataSelectorHover_Baseline)->Unit(benchmark::kMicrosecond);
