/*
 * Turns a kind number into a graph tool. CreateTool serves the one kind that spans several plot
 * areas, and CreateToolOnPlotArea switches over those that sit on a single one. Both return null
 * when the kind or the plot area does not fit, so callers must check the result. The factory keeps
 * the layerer and the owner as plain pointers, and neither method adds the new tool to the owner.
 */
#include "CrossPlatform/graphtools/VNGraphToolFactory.h"

#include "CrossPlatform/graphtools/VNContinuousPredictionTool.h"
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "CrossPlatform/graphtools/VNCoordinatesTool.h"
#include "CrossPlatform/graphtools/VNGraphSingleRunSelectionTool.h"
#include "CrossPlatform/graphtools/VNPointPredictionDrawingTool.h"
#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "CrossPlatform/graphtools/VNSpanMultiPlotAreaCoordinatesTool.h"
#include "CrossPlatform/graphtools/VNTangentLineTool.h"
#include "CrossPlatform/graphtools/VNTextAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "framework/core/language/ZResourceManager.h"

#include <QFont>
#include <QtDebug>

VNGraphToolFactory::VNGraphToolFactory(ZGraphVisualLayerer* layerer, ZSmartToolOwner* owner)
    : mLayerer(layerer)
    , mOwner(owner)
{
}

ZGraphTool* VNGraphToolFactory::CreateTool(int kind, const QList<ZPlotArea*>& plotAreas)
{
    // Only the first plot area is tested for null; it also supplies the parent widget.
    if (kind != VNSpanMultiPlotAreaCoordinatesTool::ToolKind || plotAreas.isEmpty() || !plotAreas.first())
        return nullptr;
    auto* tool
        = new VNSpanMultiPlotAreaCoordinatesTool(plotAreas.first()->parentWidget(), plotAreas, mLayerer);
    tool->PlaceNewTool();
    return tool;
}

ZGraphTool* VNGraphToolFactory::CreateToolOnPlotArea(int kind, ZPlotArea* plotArea, const QVariant& argument)
{
    // A null plot area and one without a data area end the same way, before any tool is made.
    ZDataArea* dataArea = plotArea ? plotArea->GetDataArea() : nullptr;
    if (!dataArea)
        return nullptr;
    // Read before the tool exists, so the new tool is not counted: with three tools owned it
    // receives 3. Without an owner it is 0.
    const int count = mOwner ? mOwner->GetToolCount() : 0;
    switch (kind) {
    case 0:
        return new ZAnnotationToolBase(
            dataArea, plotArea, QSizeF(100, 100), QPointF(100, 200), QPointF(200, 100), nullptr);
    case 1:
        // A restored annotation finds its point in its element, not by a search.
        return new VNTextAnnotation(dataArea, plotArea, mLayerer, count, true);
    case 2:
        return new VNCoordinateToolManager(dataArea, plotArea, mLayerer, Qt::green, count, true);
    case 3:
        // A tool made without its create command is a restored one: no search for a first point.
        return new VNSlopeTool(dataArea, plotArea, mLayerer, count, true);
    case 8:
        // A variant that holds no font yields a default QFont.
        return new VNCoordinatesTool(dataArea, plotArea, mLayerer, argument.value<QFont>(), count);
    case 9:
        // The null id means that no selection scope is passed on.
        return new VNGraphSingleRunSelectionTool(dataArea, QUuid(), plotArea, mLayerer, count);
    case 10:
        return new VNContinuousPredictionTool(dataArea, plotArea, ZResourceManager::GetString(12817));
    case 11: {
        auto* tool = new VNPointPredictionDrawingTool(dataArea, plotArea, ZResourceManager::GetString(12817));
        // Text 5019 is also what the tool's GetPromptText puts into its sentence, so the two must
        // stay the same.
        tool->CreatePrompt(ZResourceManager::GetString(5019), QString());
        return tool;
    }
    case 13:
        return new VNTangentLineTool(dataArea, plotArea, mLayerer);
    default:
        return nullptr;
    }
}
