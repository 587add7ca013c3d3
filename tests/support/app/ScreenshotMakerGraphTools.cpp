// The screenshot program's shots of graph tools on plot areas of their own: the coordinates, delta,
// tangent line, slope and span coordinates tools, a text annotation, a prediction sketch, fitted curves'
// boxes and the curve-fit editor.
#include "tests/support/app/ScreenshotMaker.h"

#include "tests/support/graphtools/ScriptedCurveFit.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/measurements/TestIndependentMeasurement.h"
#include "tests/support/plot/ConcretePlotArea.h"
#include "tests/support/ui/SceneMouse.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graphtools/CurveFitTermWidget.h"
#include "CrossPlatform/graphtools/InitialValueTextBox.h"
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "CrossPlatform/graphtools/VNCoordinatesTool.h"
#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "CrossPlatform/graphtools/VNSpanMultiPlotAreaCoordinatesTool.h"
#include "CrossPlatform/graphtools/VNTangentLineTool.h"
#include "CrossPlatform/graphtools/VNTextAnnotation.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QPalette>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace Screenshots {

namespace {
// A 640 by 400 plot area on the scene over the given x range, with a left axis over the y range.
ConcretePlotArea* AddShotPlotArea(
    QGraphicsScene& scene, std::pair<double, double> x, std::pair<double, double> y, ZLinearAxis*& axis)
{
    auto* plotArea = new ConcretePlotArea(nullptr, nullptr);
    scene.addItem(plotArea);
    plotArea->setGeometry(QRectF(0, 0, 640, 400));
    plotArea->GetIndependentAxis()->SetRange(x.first, x.second);
    axis = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    axis->SetRange(y.first, y.second);
    return plotArea;
}
} // namespace

// A coordinates tool dragged near a sample of a run: its translucent preview on the sample, the
// marker with its focused guides, the read-out label and its delete button.
void ShootCoordinatesDrag()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { 0, 10 }, { -1.5, 1.5 }, axis);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    for (int input = 0; input < 2; ++input) {
        auto* measurement = new TestDataMeasurement(1007);
        repository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row <= 40; ++row) {
            const double x = row * 0.25;
            run->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(input == 0 ? x : std::sin(x)),
                ZDataSet::EditPolicy::Forced);
        }
        bundle->SetInput(input, run->GetToken());
    }
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
        plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    auto* tool = new VNCoordinatesTool(plotArea->GetDataArea(), plotArea, nullptr, plotArea->font(), 3);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    tool->GetMarker()->setFocus();
    Settle();

    ZSmartToolBox* marker = tool->GetMarker();
    const QPointF sample = plotArea->GetDataArea()->mapToScene(
        QPointF(plotArea->GetIndependentAxis()->ValueToPixel(4.5), axis->ValueToPixel(std::sin(4.5))));
    SceneMouse mouse(scene);
    mouse.Press(marker->mapToScene(marker->rect().center()));
    mouse.Move(sample + QPointF(14, 9));
    const QDeadlineTimer deadline(2000);
    while (!tool->IsAssociatedWithData() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Settle();
    WriteScene(scene, QStringLiteral("coordinates-drag.png"));
    mouse.Release(sample + QPointF(14, 9));
    delete tool;
    delete plotArea;
}

// The coordinates and delta tool on a run of y = 2x + 1: the coordinates box with its leader line,
// cross-hair and floating buttons, then the delta point with the shaded rectangle between the two and the Δx
// and Δy labels.
void ShootDeltaTool()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { 0, 10 }, { 0, 25 }, axis);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    for (int input = 0; input < 2; ++input) {
        auto* measurement = new TestDataMeasurement(1007);
        // Named, so that the difference labels read as in a lab.
        measurement->SetCustomGenericTypeString(
            input == 0 ? QStringLiteral("Time") : QStringLiteral("Position"));
        measurement->SetGenericType(
            ZDataSource::CustomGenericType, input == 0 ? QStringLiteral("s") : QStringLiteral("m"), 0);
        repository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row <= 100; ++row) {
            const double x = row * 0.1;
            run->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(input == 0 ? x : 2 * x + 1),
                ZDataSet::EditPolicy::Forced);
        }
        bundle->SetInput(input, run->GetToken());
    }
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
        plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    auto* tool = new VNCoordinateToolManager(plotArea->GetDataArea(), plotArea, nullptr, Qt::green, 0, true);
    ZData::ZFindNearestPointEventArgs point;
    point.mPointX = 2.5;
    point.mPointY = 6.0;
    tool->PlaceOnPoint(point);
    QDeadlineTimer deadline(2000);
    while (!tool->mPrimaryAssociatedWithData && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // First the coordinates box alone with its floating buttons.
    tool->GetFloatingButtons()->ShowButtons();
    Settle();
    WriteScene(scene, QStringLiteral("coordinates-tool.png"));
    tool->GetFloatingButtons()->Clear();
    tool->SlotShowHideDeltaTool(true);
    deadline.setRemainingTime(2000);
    while (!tool->GetDeltaToolVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    tool->RefreshTexts();
    tool->UpdateDeltaGeometry();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    tool->GetCoordAnnotation()->GetBox()->setFocus();
    Settle();
    WriteScene(scene, QStringLiteral("delta-tool.png"));
    // Style 4: distance and angle in the delta box, no labels.
    ZListType distanceAndAngle = tool->GetDeltaToolStyleList();
    distanceAndAngle.SetIndex(4);
    tool->setProperty("DeltaToolStyle", QVariant::fromValue(distanceAndAngle));
    tool->UpdateDeltaGeometry();
    Settle();
    WriteScene(scene, QStringLiteral("delta-tool-style4.png"));
    delete tool;
    delete plotArea;
}

// A tangent line tool dragged onto a tanh run at x = -2: the tangent there, its parallel through the
// mirror point, the midline between them and its crossing with the run near the origin, with both boxes.
void ShootTangentLineTool()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { -3.5, 3.5 }, { -1.5, 1.5 }, axis);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    for (int input = 0; input < 2; ++input) {
        auto* measurement = new TestDataMeasurement(1007);
        repository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row <= 600; ++row) {
            const double x = -3 + row * 0.01;
            run->AppendValue(ZDataValue::MakeSet(row * 0.1),
                ZDataValue::MakeSet(input == 0 ? x : std::tanh(x)), ZDataSet::EditPolicy::Forced);
        }
        bundle->SetInput(input, run->GetToken());
    }
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
        plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    const auto waitFor = [](const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(3000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    waitFor([bundle] { return bundle->GetNumberOfRows() == 601; });
    auto* tool = new VNTangentLineTool(plotArea->GetDataArea(), plotArea, nullptr);
    ZSmartToolBox* anchor = tool->GetAnchorBox();
    const QPointF point = plotArea->GetDataArea()->mapToScene(
        QPointF(plotArea->GetIndependentAxis()->ValueToPixel(-2), axis->ValueToPixel(std::tanh(-2.0))));
    SceneMouse mouse(scene);
    mouse.Press(anchor->mapToScene(anchor->rect().center()));
    mouse.Move(point);
    waitFor([tool] { return tool->mAssociated && tool->mTangent.mRow == 100; });
    mouse.Release(point);
    Settle();
    WriteScene(scene, QStringLiteral("tangent-line-tool.png"));
    if (ZUndoStack* undo = ZUndoStack::Instance())
        undo->Clear();
    delete tool;
    delete plotArea;
}

// A text annotation pinned to the point (5, 25) of a parabola, with its leader line to the anchor on
// the point and its floating delete and step buttons.
void ShootTextAnnotation()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { -0.5, 10.5 }, { -5, 110 }, axis);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    for (int input = 0; input < 2; ++input) {
        auto* measurement = new TestDataMeasurement(1007);
        repository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row <= 10; ++row)
            run->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(input == 0 ? row : row * row),
                ZDataSet::EditPolicy::Forced);
        bundle->SetInput(input, run->GetToken());
    }
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
        plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    const auto waitFor = [](const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(3000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    waitFor([bundle] { return bundle->GetNumberOfRows() == 11; });
    auto* tool = new VNTextAnnotation(plotArea->GetDataArea(), plotArea, nullptr, 0, true);
    tool->SetHtml(QStringLiteral("<p>Here the speed is <b>10 m/s</b></p>"));
    ZSmartToolBox* anchor = tool->GetAnnotation()->GetAnchor();
    const QPointF point = plotArea->GetDataArea()->mapToScene(
        QPointF(plotArea->GetIndependentAxis()->ValueToPixel(5), axis->ValueToPixel(25)));
    SceneMouse mouse(scene);
    mouse.Press(anchor->mapToScene(anchor->rect().center()));
    mouse.Move(point);
    waitFor([tool] { return tool->GetPreview() && tool->mLastAnswer.mRow == 5; });
    mouse.Release(point);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    tool->ShowFloatingButtons();
    Settle();
    WriteScene(scene, QStringLiteral("text-annotation.png"));
    if (ZUndoStack* undo = ZUndoStack::Instance())
        undo->Clear();
    delete tool;
    delete plotArea;
}

// Coordinates across two stacked plot areas of a line graph: the line at x, its box and one value box
// per series, with the floating delete and step buttons.
void ShootSpanCoordinates()
{
    QGraphicsScene scene;
    auto* item = new StandardWorkbookItem;
    scene.addItem(item);
    item->resize(640, 600);
    if (!item->CreateContent(DisplayClassNames::LineGraphClass)) {
        delete item;
        return;
    }
    auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
    if (!graph) {
        delete item;
        return;
    }
    while (graph->GetPlotAreas().size() < 2)
        graph->CreatePlotArea(graph->GetPlotAreas().size(), true);
    ZDataRepository* repository = ZDataRepository::Instance();
    QList<ZPlotArea*> areas;
    int series = 0;
    for (VNPlotArea* plotArea : graph->GetPlotAreas()) {
        areas << plotArea;
        plotArea->GetIndependentAxis()->SetRange(0, 10);
        plotArea->GetRenderSet(0)->GetDependentAxis()->SetRange(0, 10);
        for (int k = 0; k < 2; ++k, ++series) {
            ZDataSet* runs[2] = {};
            for (int input = 0; input < 2; ++input) {
                auto* measurement = new TestDataMeasurement(1007);
                repository->AddDataSource(measurement);
                runs[input] = measurement->Add(1);
                for (int i = 1; i <= 9; ++i)
                    runs[input]->AppendValue(ZDataValue::MakeSet((i - 1) * 0.1),
                        ZDataValue::MakeSet(input == 0 ? i : 1 + 3 * k + 0.4 * i + 0.3 * series),
                        ZDataSet::EditPolicy::Forced);
            }
            auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
            bundle->LockInput(0);
            bundle->LockInput(1);
            bundle->SetAlignmentMode(1);
            bundle->SetInput(0, runs[0]->GetToken());
            bundle->SetInput(1, runs[1]->GetToken());
            ZRenderSet* renderSet = plotArea->GetRenderSet(0);
            new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
                plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
                renderSet->GetRendererAggregator(), false, true);
            bundle->CompleteAlignment(1000, false);
        }
    }
    graph->LayoutPlotAreas();
    Settle();
    graph->CreateMultiPlotAreaToolWithUndo(7, areas);
    Settle();
    if (auto* tool = qobject_cast<VNSpanMultiPlotAreaCoordinatesTool*>(
            graph->GetTools().isEmpty() ? nullptr : graph->GetTools().last())) {
        tool->GetFloatingButtons()->Clear();
        tool->GetFloatingButtons()->ShowButtons();
    }
    Settle();
    WriteScene(scene, QStringLiteral("span-coordinates-tool.png"));
    if (ZUndoStack* undo = ZUndoStack::Instance())
        undo->Clear();
    delete item;
}

// A slope tool dragged onto the parabola y = x² at x = 5 (metres over seconds): its line through the
// point at the slope there and the read-out "10.0 m/s".
void ShootSlopeTool()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { -0.5, 10.5 }, { -5, 110 }, axis);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    for (int input = 0; input < 2; ++input) {
        auto* measurement = new TestDataMeasurement(1007);
        repository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row <= 10; ++row)
            run->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(input == 0 ? row : row * row),
                ZDataSet::EditPolicy::Forced);
        bundle->SetInput(input, run->GetToken());
    }
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    auto* renderer = new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
        plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    // The axes show the run's measurements in metres (1280) and seconds (256).
    axis->GetBundle()->SetInput(1, bundle->GetInputToken(1));
    axis->GetBundle()->SetInputUnit(1, 1280);
    plotArea->GetIndependentAxis()->GetBundle()->SetInput(0, bundle->GetInputToken(0));
    plotArea->GetIndependentAxis()->GetBundle()->SetInputUnit(0, 256);
    Settle();

    auto* tool = new VNSlopeTool(plotArea->GetDataArea(), plotArea, nullptr, 0, false);
    const auto waitFor = [](const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(2000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    waitFor([tool] { return !tool->mPendingFirstPlacement; });
    ZSmartToolBox* anchor = tool->GetAnchorBox();
    const QPointF point = plotArea->GetDataArea()->mapToScene(
        QPointF(plotArea->GetIndependentAxis()->ValueToPixel(5), axis->ValueToPixel(25)));
    // An active scene, as in the program: the press focuses the tool, whose line is then drawn wider than
    // the run it lies on.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    SceneMouse mouse(scene);
    mouse.Press(anchor->mapToScene(anchor->rect().center()));
    mouse.Move(point + QPointF(2, 1));
    waitFor([tool, renderer] {
        return tool->mAssociatedWithData && tool->mRenderer == renderer && tool->mLastUsedIndex == 5;
    });
    mouse.Release(point + QPointF(2, 1));
    tool->SetSignificantFigures(3);
    Settle();
    WriteScene(scene, QStringLiteral("slope-tool.png"));
    // The drag's step refers to the tool.
    if (ZUndoStack* undo = ZUndoStack::Instance())
        undo->Clear();
    delete tool;
    delete plotArea;
}

// A free-hand prediction sketched on a graph of two runs (y = 2x + 1 and y = x²), drawn as a run of
// its own.
void ShootPredictionSketch()
{
    // The display side of the owner: its one plot area is the active one.
    class SketchOwner : public VNSmartToolOwner
    {
    public:
        using VNSmartToolOwner::VNSmartToolOwner;
        ZPlotArea* GetActivePlotArea() const override { return mActive; }
        ZPlotArea* mActive = nullptr;
    };
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { 0, 10 }, { 0, 25 }, axis);
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    const auto show = [&](int rows, double step, double (*y)(double)) {
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        for (int input = 0; input < 2; ++input) {
            auto* measurement = new TestDataMeasurement(1007);
            repository->AddDataSource(measurement);
            ZDataSet* run = measurement->Add(1);
            for (int row = 0; row < rows; ++row)
                run->AppendValue(ZDataValue::MakeSet(row),
                    ZDataValue::MakeSet(input == 0 ? row * step : y(row * step)),
                    ZDataSet::EditPolicy::Forced);
            bundle->SetInput(input, run->GetToken());
        }
        return new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
            plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    };
    show(101, 0.1, [](double x) { return 2 * x + 1; });
    show(11, 1.0, [](double x) { return x * x; });
    // Time across, a sensor's measurement up: the prediction becomes a run of that measurement.
    const auto tokenOf = [](ZData::IDataSource* source, int type) {
        ZDataToken token;
        token.SetEUID(source->GetEUID());
        token.SetDataSourceType(type);
        return token;
    };
    auto* time = new TestIndependentMeasurement(1002, ZData::IIndependentMeasurement::TimeKind);
    time->SetGenericTypeAndUnit(1, SamplingRate::Seconds, true, 0);
    repository->AddDataSource(time);
    auto* sensor = new TestDataMeasurement(1000);
    repository->AddDataSource(sensor);
    plotArea->GetIndependentAxis()->SetMeasurement(tokenOf(time, 1002));
    plotArea->GetIndependentAxis()->SetRange(0, 10);
    axis->SetMeasurement(tokenOf(sensor, 1000));
    axis->SetRange(0, 25);

    ZGraphVisualLayerer layerer;
    auto owner = std::make_unique<SketchOwner>(&layerer);
    owner->mActive = plotArea;
    owner->CreateToolWithUndo(10, plotArea, QVariant());
    SceneMouse mouse(scene);
    const auto at = [&](double x, double y) {
        return plotArea->GetDataArea()->mapToScene(
            QPointF(plotArea->GetIndependentAxis()->ValueToPixel(x), axis->ValueToPixel(y)));
    };
    mouse.Press(at(0.5, 3));
    for (int step = 1; step <= 40; ++step) {
        const double x = 0.5 + step * 0.225;
        mouse.Move(at(x, 3 + 18 * std::sqrt(x / 9.5) - 1.5 * std::sin(x)));
    }
    mouse.Release(at(9.5, 19.5));
    // The graph shows the prediction's run through a renderer of its bundle, which lets the bundle go
    // with it; the owner then finds it gone.
    const QList<ZData::IDataBundle2D*> bundles = owner->GetPredictionBundles();
    if (!bundles.isEmpty())
        new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundles.first(), renderSet, nullptr,
            plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    Settle();
    WriteScene(scene, QStringLiteral("prediction-sketch.png"));
    delete plotArea;
    owner.reset();
}

// A linear fit of a run (y = 2x + 1 with a little noise) beside its box, and a Gaussian fit of three
// points, too few for its four parameters, whose box shows the failure text in place of the rows.
void ShootCurveFitBoxes()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    const auto shoot = [&](int fitType, int rows, double step, const QString& name) {
        QGraphicsScene scene;
        scene.setBackgroundBrush(Qt::white);
        ZLinearAxis* axis = nullptr;
        auto* plotArea = AddShotPlotArea(scene, { 0, 10 }, { 0, 25 }, axis);
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        for (int input = 0; input < 2; ++input) {
            auto* measurement = new TestDataMeasurement(1007);
            repository->AddDataSource(measurement);
            ZDataSet* run = measurement->Add(1);
            for (int row = 0; row < rows; ++row) {
                const double x = row * step;
                // A fixed wobble stands in for noise, so that every picture is the same.
                const double y = 2 * x + 1 + 0.4 * std::sin(7.3 * row);
                run->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(input == 0 ? x : y),
                    ZDataSet::EditPolicy::Forced);
            }
            bundle->SetInput(input, run->GetToken());
        }
        ZRenderSet* renderSet = plotArea->GetRenderSets().first();
        auto* renderer = new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
            plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
        ZGraphVisualLayerer layerer;
        // As the measurement renderer makes and shows a fit.
        auto fit = std::make_unique<VNCurveFit>(plotArea->GetDataArea(), &layerer, bundle, renderer, plotArea,
            nullptr, nullptr, plotArea, axis, fitType, false);
        fit->SetReady(true);
        fit->SetActive(true);
        fit->SetCurveActive(true);
        fit->SetFitEnabled(true);
        fit->SetShown(true);
        fit->SetTextFonts(plotArea->font());
        fit->StartFit();
        const QDeadlineTimer deadline(5000);
        while ((fit->IsFitRunning() || !fit->AreResultsValid()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Settle();
        WriteScene(scene, name);
        fit.reset();
        delete plotArea;
    };
    shoot(CurveFitTypes::Linear, 41, 0.25, QStringLiteral("curve-fit-box.png"));
    // Type 15 is the Gaussian.
    shoot(15, 3, 4.0, QStringLiteral("curve-fit-box-failed.png"));
}

// The curve-fit editor panel on a scripted line in its states, on the dark ground of the tool area.
void ShootCurveFitEditor()
{
    ScriptedCurveFit fit(1);
    fit.ScriptLine();
    fit.mParameters[0].mInitial = 1.0;
    // The sentence the program shows for the scripted fit's status.
    fit.mStatusText = VNCurveFit::StatusText(fit.mStatus);
    VNCurveFitEditor panel;
    QPalette dark = panel.palette();
    dark.setColor(QPalette::Window, QColor(60, 64, 72));
    panel.setPalette(dark);
    panel.setAutoFillBackground(true);
    panel.resize(420, 330);
    panel.SetCurveFit(&fit);
    panel.show();
    Settle();
    Write(panel.grab(), QStringLiteral("curve-fit-editor-fitted.png"));
    panel.GetParameterRows()->GetInitialValueEdits().first()->setText(QStringLiteral("2.5"));
    Settle();
    Write(panel.grab(), QStringLiteral("curve-fit-editor-edited.png"));
    fit.mRunning = true;
    fit.Notify();
    Settle();
    Write(panel.grab(), QStringLiteral("curve-fit-editor-fitting.png"));
    // The spinner ends with the fit and shows its status; a refused expression then shows in red.
    fit.mRunning = false;
    Settle();
    panel.SetState(CurveFitEditorState::InvalidExpression);
    panel.ApplyState();
    panel.SetStatusText(QStringLiteral("The expression cannot be used."), QColor(255, 99, 71));
    Settle();
    Write(panel.grab(), QStringLiteral("curve-fit-editor-invalid-expression.png"));
    panel.SetCurveFit(nullptr);
}

} // namespace Screenshots
