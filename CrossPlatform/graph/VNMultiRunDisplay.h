#pragma once
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"

#include <QList>

class VNPlotArea;

// The run and trial choices of a display that shows several runs. Main thread only.
class VNMultiRunDisplay
{
public:
    VNMultiRunDisplay();
    virtual ~VNMultiRunDisplay() = default;

    virtual QList<VNPlotArea*> RunPlotAreas() const = 0;
    // Colour strategies: 0, 1 or 2; others are ignored.
    virtual void SetColorStrategy(int index);

    bool GetAddsNewDataSets() const { return mAddsNewDataSets; }
    void SetAddsNewDataSets(bool adds) { mAddsNewDataSets = adds; }
    const ZCheckListWithStateType& GetAvailableDataSets() const { return mAvailableDataSets; }
    void SetAvailableDataSets(const ZCheckListWithStateType& list) { mAvailableDataSets = list; }
    const ZCheckListWithStateType& GetTrials() const { return mTrials; }
    ZListType& ColorStrategyList() { return mColorStrategies; }
    const ZListType& ColorStrategyList() const { return mColorStrategies; }

protected:
    ZCheckListWithStateType mAvailableDataSets;
    ZCheckListWithStateType mTrials;
    ZListType mColorStrategies;
    bool mAddsNewDataSets = false;
    bool mTrialMode = false;
};
