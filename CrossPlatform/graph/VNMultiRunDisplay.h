#pragma once
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAvailableDataSetListItem.h"

#include <QList>
#include <QMap>
#include <QVector>

class QUuid;
class VNPlotArea;
class ZDataToken;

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
    // The list's switch shows whether new data sets are added.
    void SetAddsNewDataSets(bool adds)
    {
        mAddsNewDataSets = adds;
        mAvailableDataSets.mState = adds;
    }

    // Lists the entry in order of data group kind, then group number, after a leading entry for all
    // of them; an entry already listed by its text only takes the check. A new entry clears the other
    // checks, whose places moved.
    void AddAvailableDataSetItem(const ZAvailableDataSetListItem& item, bool checked);
    void AddTrialItem(const ZAvailableDataSetListItem& item, bool checked);
    // Checks the entry of the same text; trials themselves (kind 2048) are never checked here.
    void CheckAvailableItem(const ZAvailableDataSetListItem& item);
    // The checked entries; false when the list is empty.
    bool CheckedAvailableDataSets(QList<ZAvailableDataSetListItem>& items) const;
    bool CheckedTrials(QList<ZAvailableDataSetListItem>& items) const;
    // A data set of the display was shown or hidden.
    virtual void DataSetVisibilityChanged(const QUuid& dataSet, bool shown)
    {
        (void)dataSet;
        (void)shown;
    }
    // Names, checks, switch and entries of the trial list, all gone.
    void ClearTrialList();
    // Lists every data set of a series measurement unchecked: trial data sets (1536) in trial mode
    // only, the others only outside it, never whole trials (2048).
    void AddDataSetsOfMeasurement(const ZDataToken& token);
    // Checks the entry of the data set the token names; a token without a data set changes nothing.
    void CheckTokenItems(const ZDataToken& token);
    bool IsTrialMode() const { return mTrialMode; }
    // The checks without the leading entry's.
    QMap<int, bool> CheckedMapWithoutAll() const;
    QMap<int, bool> TrialCheckedMapWithoutAll() const;
    const QList<ZAvailableDataSetListItem>& GetAvailableItems() const { return mAvailableItems; }
    // Every token of a data-parameter source (types 1014 to 1017) that a renderer of any plot area
    // draws, each once.
    void DataParameterTokens(QVector<ZDataToken>& tokens) const;
    // Appends the identifier of every hidden renderer that draws data-parameter data.
    void DataParameterRendererIds(QList<QUuid>& ids) const;
    // The undo text of a change of the behaviour for new data sets 0, 1 or 2; empty for others.
    static QString GetBehaviorText(int behavior);
    const ZCheckListWithStateType& GetAvailableDataSets() const { return mAvailableDataSets; }
    void SetAvailableDataSets(const ZCheckListWithStateType& list) { mAvailableDataSets = list; }
    const ZCheckListWithStateType& GetTrials() const { return mTrials; }
    ZListType& ColorStrategyList() { return mColorStrategies; }
    const ZListType& ColorStrategyList() const { return mColorStrategies; }

protected:
    // Entry 0 of each check list is the leading entry; entry n + 1 is item n.
    QList<ZAvailableDataSetListItem> mAvailableItems;
    QList<ZAvailableDataSetListItem> mTrialItems;
    ZCheckListWithStateType mAvailableDataSets;
    ZCheckListWithStateType mTrials;
    ZListType mColorStrategies;
    bool mAddsNewDataSets = false;
    bool mTrialMode = false;
};
