#pragma once

class ZLinearAxis;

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

    // Scroll modes of the axes while data arrive: 0 off, 1 a seventh of the span as margin, 2 five
    // pixels, 3 none, 4 page jumps, 5 keep the span. Any other value gives 3, and 6 also keeps the
    // independent axis's span. The caller stores the value.
    virtual void SetAutoScalingBehaviorWhenDataPointChanges(int value) = 0;
    // The scroll mode into the chosen axes; what they have in common (false when they differ, or for
    // an invalid choice).
    virtual void SetAxisAutoScalingBehavior(int choice, int scrollMode) = 0;
    virtual bool GetAxisAutoScalingBehaviorWhenDataPointChanges(int choice, int& mode) const = 0;
    // 0 none, 1 scales locked, 2 origins locked, 4 grid lines aligned; the dependent axes re-linked.
    virtual void SetAxisSynchronizationMode(int mode) = 0;
    // The independent axis follows another (of a plot area stacked with this one).
    virtual void SynchronizeIndependentAxisWith(ZLinearAxis* other, int mode) = 0;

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
