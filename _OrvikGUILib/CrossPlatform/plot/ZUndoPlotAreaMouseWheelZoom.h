#pragma once
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class UndoLinearAxisChange;
class ZPlotArea;

// A wheel zoom of a plot area's axes about a point. The zoom happens when the command is made, so the
// first redo does nothing; following wheel turns merge into it, making one undo step. Once the plot
// area is gone the command does nothing; each axis change guards its own axis.
class ZUndoPlotAreaMouseWheelZoom : public QUndoCommand
{
public:
    static constexpr int Id = 82;

    // The position is in the plot area's coordinates.
    ZUndoPlotAreaMouseWheelZoom(ZPlotArea* plotArea, bool zoomDependent, bool zoomIndependent, double factor,
        const QPointF& position);
    ~ZUndoPlotAreaMouseWheelZoom() override;
    ZUndoPlotAreaMouseWheelZoom(const ZUndoPlotAreaMouseWheelZoom&) = delete;
    ZUndoPlotAreaMouseWheelZoom& operator=(const ZUndoPlotAreaMouseWheelZoom&) = delete;

    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

private:
    bool mUndone = false;
    bool mZoomDependent;
    bool mZoomIndependent;
    double mFactor;
    QPointF mPosition;
    QPointer<ZPlotArea> mPlotArea;
    QList<UndoLinearAxisChange*> mDependentChanges;
    UndoLinearAxisChange* mIndependentChange = nullptr;
};
