#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace {

ZDataToken RecordGraphRun(const std::vector<double>& values)
{
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    ZDataSet* run = measurement->Add(1);
    for (size_t index = 0; index < values.size(); ++index)
        run->AppendValue(ZDataValue::MakeSet(index * 0.1), ZDataValue::MakeSet(values[index]),
            ZDataSet::EditPolicy::Forced);
    return run->GetToken();
}

// Two recorded runs in their own colours, drawn without antialiasing into a fixed-size picture.
TEST(VNPlotAreaPictureTest, EachRunsColourLiesWhereItsSamplesMapThroughTheAxes)
{
    ZSettings().clear();
    TemporaryStaging();
    ZDataRepository::CreateInstance();
    RecordingPlotAreaOwner owner;
    QGraphicsScene scene;
    auto* pane = new VNPlotArea(nullptr, &owner, nullptr, true);
    scene.addItem(pane);
    pane->setGeometry(0, 0, 600, 400);
    ZRenderSet* renderSet = pane->GetRenderSet(0);
    ZLinearAxis* axis = pane->GetLeftAxes().first();
    axis->SetRange(0, 10);
    pane->GetIndependentAxis()->SetRange(0, 10);

    struct Run
    {
        std::vector<double> xs, ys;
        QColor colour;
        std::pair<double, double> sample;
    };
    const Run runs[] = {
        { { 1, 2, 5, 8 }, { 1, 3, 8, 2 }, QColor(200, 0, 100), { 5, 8 } },
        { { 1, 4, 6, 9 }, { 9, 6, 2, 5 }, QColor(0, 60, 220), { 6, 2 } },
    };
    for (const Run& r : runs) {
        auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
        ASSERT_NE(bundle, nullptr);
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, RecordGraphRun(r.xs));
        bundle->SetInput(1, RecordGraphRun(r.ys));
        auto* renderer = new ZTwoDimensionDataRender(pane->GetDataArea(), bundle, renderSet, nullptr,
            pane->GetIndependentAxis(), axis, pane, renderSet->GetRendererAggregator(), false, true);
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        properties.mBaseColor = r.colour;
        properties.mApplyMasterOpacity = false;
        properties.mAntialiasedDrawing = false;
        renderer->ResetDrawing();
    }

    QImage image(600, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    scene.render(&painter, QRectF(0, 0, 600, 400), QRectF(0, 0, 600, 400));
    painter.end();

    for (const Run& r : runs) {
        const auto [x, y] = r.sample;
        const QPoint pixel(
            int(pane->GetIndependentAxis()->mapToScene(pane->GetIndependentAxis()->ValueToPixel(x), 0).x()),
            int(axis->mapToScene(0, axis->ValueToPixel(y)).y()));
        SCOPED_TRACE(r.colour.name().toStdString());
        EXPECT_EQ(image.pixelColor(pixel), r.colour);
    }
    delete pane;
    ZDataRepository::DestroyInstance();
}

} // namespace
