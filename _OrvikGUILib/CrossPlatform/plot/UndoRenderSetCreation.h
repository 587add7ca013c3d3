#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetDependentMeasurementChange.h"

#include <QPointer>

class ZPlotArea;

// Puts a new render set into its plot area and shows the token's data in it; undo takes the data and
// the render set out again. After an undo the command owns the render set and deletes it when it goes.
// Once the plot area or the render set is gone the command does nothing.
class UndoRenderSetCreation : public ZRedoUndoRenderSetDependentMeasurementChange
{
public:
    UndoRenderSetCreation(ZPlotArea* plotArea, const ZDataToken& token, ZRenderSet* renderSet);
    ~UndoRenderSetCreation() override;
    UndoRenderSetCreation(const UndoRenderSetCreation&) = delete;
    UndoRenderSetCreation& operator=(const UndoRenderSetCreation&) = delete;

    void redo() override;
    void undo() override;
    bool OwnsRenderSet() const { return mOwnsRenderSet; }

private:
    QPointer<ZPlotArea> mPlotArea;
    bool mOwnsRenderSet = false;
};
