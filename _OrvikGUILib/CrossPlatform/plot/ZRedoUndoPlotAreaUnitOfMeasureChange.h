#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include <QPointer>
#include <QString>
#include <QUndoCommand>

class ZPlotArea;

// A change of the unit of a plot area's independent data. Undo puts back the independent axis's
// scale values as they were, not a conversion back, so no rounding creeps in. Once the plot area is
// gone the command does nothing.
class ZRedoUndoPlotAreaUnitOfMeasureChange : public QUndoCommand
{
public:
    ZRedoUndoPlotAreaUnitOfMeasureChange(ZPlotArea* plotArea, int newUnit, const QString& newUnitName);

    void redo() override;
    void undo() override;

private:
    void Apply(int unit);

    QPointer<ZPlotArea> mPlotArea;
    int mOldUnit = 0;
    int mNewUnit;
    bool mHasScaleState = false;
    ZLinearScaleValues::Snapshot mOldScaleState;
};
