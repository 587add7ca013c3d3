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

    // A pane reduced to its data: nothing here, the product pane strips its look.
    virtual void SetMinimalAppearance(bool /*minimalAxes*/) { }

    // Which axes a behaviour request is for. Setters take all three; getters answer for one side.
    enum AffectedAxisChoice { BothAxes = 0, DependentAxes = 1, IndependentAxisOnly = 2 };
    virtual void SetTranslationLocked(bool locked, int choice) = 0;
    virtual bool IsTranslationLocked(int choice) const = 0;
    virtual void SetScalingLocked(bool locked, int choice) = 0;
    virtual bool IsScalingLocked(int choice) const = 0;
    virtual void SetHasLowerLimit(bool has, int choice) = 0;
    virtual bool HasLowerLimit(int choice) const = 0;
    virtual void SetLowerLimit(double limit, int choice) = 0;
    virtual double GetLowerLimit(int choice) const = 0;
    virtual void SetHasUpperLimit(bool has, int choice) = 0;
    virtual bool HasUpperLimit(int choice) const = 0;
    virtual void SetUpperLimit(double limit, int choice) = 0;
    virtual double GetUpperLimit(int choice) const = 0;

    // A stand-alone plot area lays itself out; a display that stacks plot areas does it for them.
    bool mLaysOutItself = true;
    int mAutoScalingBehaviorWhenDataPointChanges = 3;
    int mAutoScalingBehaviorWhenNewDataSetAdded = 1;
    int mBehaviorWhenNewDataSetAdded = 0;
    // Axes scroll along with arriving data only while this holds.
    bool mAxisAutoScrollEnabled = true;
    // Set at construction; a display that stacks plot areas clears it whenever one comes or goes.
    bool mPlotAreaFlag = true;
};
