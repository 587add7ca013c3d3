#pragma once
#include <QPointer>
#include <QUndoCommand>

class ExperimentDataTreeWidget;

// Shows or hides the run names of a data page.
// Undo applies the opposite of the value. A page that went is left alone.
class ShowRunNameUndoCmd : public QUndoCommand
{
public:
    static constexpr int TextId = 10521;

    ShowRunNameUndoCmd(ExperimentDataTreeWidget* page, bool show);

    void redo() override;
    void undo() override;

private:
    void Apply(bool show);

    QPointer<ExperimentDataTreeWidget> mPage;
    bool mShow;
};
