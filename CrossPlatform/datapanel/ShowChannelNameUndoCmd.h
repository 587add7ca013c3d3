#pragma once
#include <QPointer>
#include <QUndoCommand>

class ExperimentDataTreeWidget;

// Shows or hides the channel names of a data page, with the page's signals blocked.
// Undo applies the opposite of the value. A page that went is left alone.
class ShowChannelNameUndoCmd : public QUndoCommand
{
public:
    static constexpr int TextId = 10524;

    ShowChannelNameUndoCmd(ExperimentDataTreeWidget* page, bool show);

    void redo() override;
    void undo() override;

private:
    void Apply(bool show);

    QPointer<ExperimentDataTreeWidget> mPage;
    bool mShow;
};
