#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetDependentMeasurementChange.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include <QLocale>

ZRedoUndoRenderSetDependentMeasurementChange::ZRedoUndoRenderSetDependentMeasurementChange(
    ZRenderSet* renderSet, const ZDataToken& newToken, const ZDataToken& requestToken, const QString& newName,
    bool replace)
    : ZRedoUndoRenderSetMeasurementChange(renderSet, newToken, requestToken, newName, replace)
{
    if (!renderSet)
        return;
    const QString oldText = renderSet->GetDependentAxisSelectorText();
    const int shown = renderSet->GetRenderers().size();
    // One pass, so that a name holding a placeholder is not filled in again.
    setText(shown > 0
            ? renderSet->GetChangeDependentAxisShowingText().arg(oldText, QLocale().toString(shown), newName)
            : renderSet->GetChangeDependentAxisText().arg(oldText, newName));
}
