#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetIndependentMeasurementChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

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
    if (IsDataParameterSourceType(oldToken.GetDataSourceType())) {
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            ZData::IDataBundle2D* bundle = renderer->GetBundle();
            if (bundle && renderer->GetBasicProperties().mShowRenderer) {
                mIndependentToken = bundle->GetInputToken(0);
                break;
            }
        }
    }
    const QString oldText = renderSet->GetIndependentSourceName();
    const int shown = renderSet->GetRenderers().size();
    setText(shown > 0 ? renderSet->GetChangeIndependentAxisShowingText().arg(
                oldText, QLocale().toString(shown), newName)
                      : renderSet->GetChangeIndependentAxisText().arg(oldText, newName));
}

void ZRedoUndoRenderSetIndependentMeasurementChange::redo()
{
    if (ZRenderSet* renderSet = GetRenderSet())
        renderSet->SetIndependentToken(GetNewToken(), false);
}

void ZRedoUndoRenderSetIndependentMeasurementChange::undo()
{
    if (ZRenderSet* renderSet = GetRenderSet())
        renderSet->SetIndependentToken(mIndependentToken, false);
}
