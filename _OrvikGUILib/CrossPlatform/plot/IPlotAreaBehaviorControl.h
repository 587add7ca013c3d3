#pragma once

// How the axes of a plot area behave: whether it lays itself out and what it does when data arrive.
// The values are data of this base; the setters are the plot area's to override.
class IPlotAreaBehaviorControl
{
public:
    virtual ~IPlotAreaBehaviorControl() = default;

    virtual void SetLaysOutItself(bool laysOutItself) { mLaysOutItself = laysOutItself; }
    virtual bool GetLaysOutItself() const { return mLaysOutItself; }
    // 0 adds no new runs, 1 shows the latest run only, 2 shows all runs.
    virtual void SetBehaviorWhenNewDataSetAdded(int behavior)
    {
        mBehaviorWhenNewDataSetAdded = behavior;
        BehaviorWhenNewDataSetAddedChanged();
    }
    virtual int GetBehaviorWhenNewDataSetAdded() const { return mBehaviorWhenNewDataSetAdded; }
    virtual void BehaviorWhenNewDataSetAddedChanged() { }

    // A stand-alone plot area lays itself out; a display that stacks plot areas does it for them.
    bool mLaysOutItself = true;
    int mAutoScalingBehaviorWhenDataPointChanges = 3;
    int mAutoScalingBehaviorWhenNewDataSetAdded = 1;
    int mBehaviorWhenNewDataSetAdded = 0;
    // Axes scroll along with arriving data only while this holds.
    bool mAxisAutoScrollEnabled = true;
};
