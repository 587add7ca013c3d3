#pragma once
#include "CrossPlatform/properties/ZCheckListWithStateType.h"

#include <QPointer>
#include <QUndoCommand>

class ZPlotArea;

// The ticks and state of a plot area's curve-fit menu, from the macro of a curve-fit request: redo
// takes the new ones, undo those from the command's construction. The plot area's render properties
// take the state along. Once the plot area is gone the command does nothing.
class ZRedoUndoPlotAreaCurveFitUpdate : public QUndoCommand
{
public:
    ZRedoUndoPlotAreaCurveFitUpdate(ZPlotArea* plotArea, const ZCheckListWithStateType& newSelections);

    void redo() override;
    void undo() override;

private:
    void Apply(const ZCheckListWithStateType& selections);

    QPointer<ZPlotArea> mPlotArea;
    ZCheckListWithStateType mOldSelections;
    ZCheckListWithStateType mNewSelections;
};
