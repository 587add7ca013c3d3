// Pointer moves across a data selector bound to a sensor measurement: each move finds the part under
// the pointer and the selector paints itself at once; against drawing the same text with
// QPainter::drawText alone.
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
#include <QPainter>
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

void DataSelectorHover_Baseline(benchmark::State& state)
{
    SelectorBench bench;
    const QString text = bench.mSelector->GetText();
    const QRectF rect = bench.mSelector->rect().adjusted(4, 4, -4, -4);
    for (auto _ : state) {
        QPainter painter(&bench.mImage);
        painter.setFont(bench.mSelector->font());
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

} // namespace

BENCHMARK(DataSelectorHover)->Unit(benchmark::kMicrosecond);
BENCHMARK(DataSelectorHover_Baseline)->Unit(benchmark::kMicrosecond);
