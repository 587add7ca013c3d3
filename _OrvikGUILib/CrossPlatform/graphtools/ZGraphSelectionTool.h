#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"

#include <QList>
#include <QPointer>

class ZLinearAxis;
class ZPlotArea;

// A tool that selects a range of the data on some axes. The first axis list names the axes it selects
// on; the second those it merely follows. Active from construction. Main thread only.
class ZGraphSelectionTool : public ZGraphTool
{
    Q_OBJECT

public:
    explicit ZGraphSelectionTool(QGraphicsObject* parent = nullptr, ZPlotArea* plotArea = nullptr);
    ~ZGraphSelectionTool() override;

    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    void GetAxisLists(QList<ZLinearAxis*>& selecting, QList<ZLinearAxis*>& following) const;
    void SetAxisLists(const QList<ZLinearAxis*>& selecting, const QList<ZLinearAxis*>& following);

    virtual bool HasSelection() const { return false; }
    // The horizontal extent of the selection; false without one.
    virtual bool GetHorizontalExtent(double& minimum, double& maximum) const;
    // Whether a range of the selection is bounded horizontally or vertically.
    virtual bool IsRangeLimited() const { return false; }
    // The pane the tool was made on; null once it is gone.
    ZPlotArea* GetPlotArea() const;
    void SetPlotArea(ZPlotArea* plotArea);
    // The lower and upper bounds of the selection in the units of its dependent axis; false without.
    virtual bool GetSelectionBounds(double& lower, double& upper) const;

private:
    QList<ZLinearAxis*> mSelectingAxes;
    QList<ZLinearAxis*> mFollowingAxes;
    QPointer<ZPlotArea> mPlotArea;
    bool mActive = true;
};
