#include "CrossPlatform/graph/VNUndoRedoGraphDataOperation.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHash>
#include <QtDebug>

namespace {

bool IsDeletion(int operation)
{
    return operation == 2 || operation == 5;
}

int ApplyThroughTool(ZGraphSelectionTool& tool, int operation, bool forward)
{
    if (!forward)
        return IsDeletion(operation) ? tool.UndoDeletion() : tool.UndoExclusion();
    switch (operation) {
    case 1:
        return tool.ExcludeSelectedData();
    case 2:
        return tool.DeleteSelectedData();
    case 3:
        return tool.IncludeSelectedData();
    case 4:
        return tool.IncludeAllExcludedData();
    default:
        return tool.DeleteAllExcludedData();
    }
}

int ApplyToBundle(ZData::IDataBundle2D& bundle, int operation, bool forward)
{
    if (!forward)
        return IsDeletion(operation) ? bundle.UndoLastDeletion() : bundle.UndoLastExclusion();
    switch (operation) {
    case 1:
        return bundle.ExcludeSelectedData();
    case 2:
        return bundle.DeleteSelectedData();
    case 3:
        return bundle.IncludeSelectedData();
    case 4:
        return bundle.IncludeAllData();
    default:
        return bundle.DeleteExcludedData();
    }
}

} // namespace

VNUndoRedoGraphDataOperation::VNUndoRedoGraphDataOperation(VNLineGraph* graph, int operation)
    : QUndoCommand(OperationText(operation))
    , mGraph(graph)
    , mOperation(operation)
    , mPlotArea(graph ? graph->ActivePlotArea() : nullptr)
{
    if (!mPlotArea)
        return;
    ZPlotArea::InputDefinitionLists lists;
    mPlotArea->CollectRendererInputs(lists, false);
    for (const auto& list : qAsConst(lists)) {
        QVector<QUuid> ids;
        for (const ZTwoDimensionDataRendererInputDefinition& definition : list) {
            if (const ZTwoDimensionDataRender* renderer = definition.GetOwner())
                ids << renderer->GetUniqueId();
        }
        mRenderers << ids;
    }
}

QString VNUndoRedoGraphDataOperation::OperationText(int operation)
{
    switch (operation) {
    case 1:
        return ZResourceManager::GetString(11510);
    case 2:
        return ZResourceManager::GetString(11515);
    case 3:
        return ZResourceManager::GetString(11511);
    case 4:
        return ZResourceManager::GetString(11513);
    case 5:
        return ZResourceManager::GetString(11514);
    default:
        return QStringLiteral("Unrecognized Data Operation");
    }
}

void VNUndoRedoGraphDataOperation::undo()
{
    Run(false);
}

void VNUndoRedoGraphDataOperation::redo()
{
    Run(true);
}

void VNUndoRedoGraphDataOperation::Run(bool forward)
{
    if (!mGraph || !mPlotArea || mOperation < 1 || mOperation > 5)
        return;
    // The inputs as they are now: a renderer that went since is no longer among them.
    ZPlotArea::InputDefinitionLists lists;
    mPlotArea->CollectRendererInputs(lists, false);
    QHash<QUuid, ZTwoDimensionDataRendererInputDefinition> current;
    for (const auto& list : qAsConst(lists)) {
        for (const ZTwoDimensionDataRendererInputDefinition& definition : list) {
            if (definition.GetOwner() && !current.contains(definition.GetOwner()->GetUniqueId()))
                current.insert(definition.GetOwner()->GetUniqueId(), definition);
        }
    }
    // Exclusion changes go from the first tool to the last and are taken back from the last;
    // deletions the other way round.
    const bool firstToLast = IsDeletion(mOperation) != forward;
    for (const QVector<QUuid>& ids : qAsConst(mRenderers)) {
        for (const QUuid& id : ids) {
            const auto found = current.constFind(id);
            if (found == current.constEnd())
                continue;
            ZTwoDimensionDataRender* renderer = found->GetOwner();
            ITwoDimensionDataRendererOwner* owner = renderer->GetOwner();
            const QVector<ZGraphSelectionTool*> tools
                = owner ? owner->GetSelectionTools(renderer) : QVector<ZGraphSelectionTool*>();
            QVector<int> results;
            if (!tools.isEmpty()) {
                for (int step = 0; step < tools.size(); ++step) {
                    ZGraphSelectionTool* tool = tools.at(firstToLast ? step : tools.size() - 1 - step);
                    results << ApplyThroughTool(*tool, mOperation, forward);
                }
            } else if (ZData::IDataBundle2D* bundle = found->GetDataBundle()) {
                results << ApplyToBundle(*bundle, mOperation, forward);
            }
            for (int result : qAsConst(results)) {
                if (result != ZData::NoError)
                    qWarning() << "VNUndoRedoGraphDataOperation: operation" << mOperation
                               << (forward ? "failed with" : "could not be taken back:") << result;
            }
        }
    }
    // The operations' lists offer what the data now allow: Include once the selection is excluded.
    mGraph->UpdatePropertyStates(13);
}
