#pragma once
#include <QPointer>
#include <QUndoCommand>

class ExperimentDataTabWidget;

// A change of the experiment data view's page that the user clicked: redo shows the new page, undo the
// old one, neither through the tab widget's own change signal.
class ExperimentDataTabChangedUndoCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 11989;

    ExperimentDataTabChangedUndoCommand(ExperimentDataTabWidget* tabs, int oldIndex, int newIndex);

    void redo() override;
    void undo() override;

private:
    void Show(int index);

    QPointer<ExperimentDataTabWidget> mTabs;
    int mOldIndex;
    int mNewIndex;
};
