#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZPlotArea;

// A change of what a plot area does when a new run arrives. It carries no text: the caller pushes it
// inside a macro. Once the plot area is gone the command does nothing.
class ZUndoRedoBehaviorWhenNewDataSetAdded : public QUndoCommand
{
public:
    ZUndoRedoBehaviorWhenNewDataSetAdded(ZPlotArea* plotArea, int newValue, int oldValue);

    void redo() override;
    void undo() override;

private:
    QPointer<ZPlotArea> mPlotArea;
    int mNewValue;
    int mOldValue;
};
