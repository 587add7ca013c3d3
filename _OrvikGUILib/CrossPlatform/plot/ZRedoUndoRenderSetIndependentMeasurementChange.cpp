#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetIndependentMeasurementChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"

#include <QLocale>

ZRedoUndoRenderSetIndependentMeasurementChange::ZRedoUndoRenderSetIndependentMeasurementChange(
    ZRenderSet* renderSet, const ZDataToken& newToken, const ZDataToken& oldToken, const QString& newName)
    : ZRedoUndoRenderSetMeasurementChange(renderSet, newToken, oldToken, newName)
    , mIndependentToken(oldToken)
{
    if (!renderSet)
        return;
    // A data-parameter measurement hands each renderer its own token: the first shown one says
    // what the renderers really read.
    if (IsDataParameterSourceType(oldToken.GetDataSourceType()) && renderSet->GetShownRendererCount() != 0) {
        const QVector<ZTwoDimensionDataRendererInputDefinition> shown
            = renderSet->GetVisibleInputDefinitions();
        if (!shown.isEmpty())
            mIndependentToken = shown.first().GetXToken();
    }
    const QString oldText = renderSet->GetIndependentSourceName();
    const int shown = renderSet->GetRenderers().size();
    setText(shown > 0 ? renderSet->GetChangeIndependentAxisShowingText().arg(
                oldText, QLocale().toString(shown), newName)
                      : renderSet->GetChangeIndependentAxisText().arg(oldText, newName));
}

void ZRedoUndoRenderSetIndependentMeasurementChange::redo()
{
    RebindRuns(GetNewToken());
}

void ZRedoUndoRenderSetIndependentMeasurementChange::undo()
{
    RebindRuns(mIndependentToken);
}

void ZRedoUndoRenderSetIndependentMeasurementChange::RebindRuns(const ZDataToken& token)
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!renderSet)
        return;
    // Every run's bundle takes the new horizontal input: a fit running over the old one is of no use.
    renderSet->BeginInputChange(false);
    renderSet->SetIndependentToken(token, false);
    renderSet->EndInputChange(false);
}
