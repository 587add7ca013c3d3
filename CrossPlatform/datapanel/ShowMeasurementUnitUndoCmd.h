#pragma once
#include <QPointer>
#include <QUndoCommand>

class ExperimentDataTreeWidget;

// Shows or hides the measurement units of a data page; the page's signals stay
// blocked meanwhile, so that open editors hear of it once, from the page widget.
// Undo applies the opposite of the value. A page that went is left alone.
class ShowMeasurementUnitUndoCmd : public QUndoCommand
{
public:
    static constexpr int TextId = 10523;

    ShowMeasurementUnitUndoCmd(ExperimentDataTreeWidget* page, bool show);

    void redo() override;
    void undo() override;

private:
    void Apply(bool show);

    QPointer<ExperimentDataTreeWidget> mPage;
    bool mShow;
};
