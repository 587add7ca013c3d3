#pragma once
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAvailableDataSetListItem.h"

#include <QList>
#include <QMap>
#include <QVector>

#include <memory>

class QUuid;
class VNPlotArea;
class ZDataToken;

// The run and trial choices of a display that shows several runs: the list of data sets the plot areas
// may draw and the list of trials the data-parameter measurements include, each a check list kept side
// by side with its entries (entry 0 of a non-empty list is the entry for all of them). A check is a view
// of the plot areas or of the aggregate data sets; the writes change those and the lists follow. The
// display reaches its plot areas only through RunPlotAreas and owns none of them. Main thread only.
class VNMultiRunDisplay
{
public:
    VNMultiRunDisplay();
    virtual ~VNMultiRunDisplay() = default;
    VNMultiRunDisplay(const VNMultiRunDisplay&) = delete;
    VNMultiRunDisplay& operator=(const VNMultiRunDisplay&) = delete;

    // Expires when the display goes; the undo steps of the lists hold it instead of trusting a pointer.
    std::weak_ptr<const int> LifetimeToken() const { return mLifetime; }

    // The display's plot areas in display order.
    virtual QList<VNPlotArea*> RunPlotAreas() const = 0;
    // What the display adds when a list or a data set's visibility changed; nothing in the base.
    virtual void AvailableDataSetsChanged() { }
    virtual void TrialSelectionChanged() { }
    virtual void DataSetVisibilityChanged(const QUuid& dataSet, bool shown)
    {
        (void)dataSet;
        (void)shown;
    }
    // Undo-text templates with one placeholder for the entry's name: runs (data group 1) and others.
    virtual QString GetHideDataSetText() const;
    virtual QString GetShowDataSetText() const;
    virtual QString GetHideOtherDataSetText() const;
    virtual QString GetShowOtherDataSetText() const;
    virtual QString GetMultiRunTextA() const;
    virtual QString GetMultiRunTextB() const;

    bool GetAddsNewDataSets() const { return mAddsNewDataSets; }
    // The flag and the list's switch, nothing else.
    void SetAddNewDataSets(bool adds)
    {
        mAddsNewDataSets = adds;
        mAvailableDataSets.mState = adds;
    }
    // The same without recording, and every plot area takes the matching behaviour for new data sets.
    void ApplyAddNewDataSets(bool adds);
    // Whether the switch for new data sets is on and no plot area keeps only the newest run in view
    // (a file may hold a switch that its plot areas do not follow).
    bool AddsNewDataSetsEverywhere() const;

    // The write of the data-set list: a click on the entry for all, the switch for new data sets, a
    // click on one entry (shown or hidden on every plot area as one undo step).
    void SetAvailableDataSets(const ZCheckListWithStateType& value);
    // Without recording: the list's switch goes on, and every entry that differs is shown or hidden.
    void SetAllDataSetsShown(bool shown);
    // Without recording: every check back to the snapshot (absent is false), each change applied.
    void RestoreDataSetChecks(const QMap<int, bool>& snapshot);
    // The write of the trial list: the filter button runs the trial filter dialog, a click on one entry
    // includes or excludes that trial, a click on the entry for all includes or excludes them all.
    void SetTrialFilterChecklist(const ZCheckListWithStateType& value);
    // The trial listed under that identifier (never the entry for all) is included in or excluded from
    // the aggregate data set of every data-parameter token; unchecking removes the check's key.
    void SetTrialShown(const QUuid& trialId, bool shown);
    // Every listed trial included, or every trial excluded; the checks follow from the rebuild.
    void SetAllTrialsShown(bool shown);
    void RestoreTrialChecks(const QMap<int, bool>& snapshot);
    // Every renderer of every plot area whose identifier is listed shows or hides.
    void SetRenderersShown(bool shown, const QVector<QUuid>& rendererIds);
    // The index picks the colour strategy of the plot areas for data sets that are not the newest:
    // 0 grey, 2 the base colour, anything else (-1 included) translucent.
    virtual void SetColorStrategy(const ZListType& value);
    // Filled or outlined bars and descenders on every plot area, the renderers drawn already included.
    void SetFillBins(bool fill);
    // Both lists anew from the plot areas: the data sets of every measurement drawn, checked where a
    // shown renderer draws them; the trial entries are emptied.
    void RebuildAvailableLists();
    // The entry for all becomes checked once every other entry is; it is never cleared here.
    static void UpdateAllEntryCheck(ZCheckListWithStateType& list);
    // The line graph's answer to a request to show a token: shown on every plot area as one undo step.
    void RequestConnectionToDataToken(const ZDataToken& token);

    // Lists the entry in order of data group, then group number, after the entry for all; an entry
    // already listed by its name only takes the check (when its index has one). A new entry clears the
    // checks, whose places moved.
    void AddAvailableDataSetItem(const ZAvailableDataSetListItem& item, bool checked);
    void AddTrialItem(const ZAvailableDataSetListItem& item, bool checked);
    // The checked entries; false when the list is empty.
    bool CheckedAvailableDataSets(QList<ZAvailableDataSetListItem>& items) const;
    bool CheckedTrials(QList<ZAvailableDataSetListItem>& items) const;
    // Names, checks, switch and entries of the trial list, all gone.
    void ClearTrialList();
    bool IsTrialMode() const { return mTrialMode; }
    // The checks without the entry for all's.
    QMap<int, bool> CheckedMapWithoutAll() const;
    QMap<int, bool> TrialCheckedMapWithoutAll() const;
    // Entry 0 is the entry for all.
    const QList<ZAvailableDataSetListItem>& GetAvailableItems() const { return mAvailableItems; }
    const QList<ZAvailableDataSetListItem>& GetTrialItems() const { return mTrialItems; }
    // Both tokens of every renderer input of a data-parameter source (types 1014 to 1017), in plot-area,
    // render-set and input order, the dependent before the independent; repeats stay.
    void DataParameterTokens(QVector<ZDataToken>& tokens) const;
    // The identifier of every hidden renderer that draws data-parameter data.
    QVector<QUuid> DataParameterRendererIds() const;
    // The undo text of a change of the behaviour for new data sets 0, 1 or 2; empty for others.
    static QString GetBehaviorText(int behavior);
    const ZCheckListWithStateType& GetAvailableDataSets() const { return mAvailableDataSets; }
    const ZCheckListWithStateType& GetTrials() const { return mTrials; }
    ZListType& ColorStrategyList() { return mColorStrategies; }
    const ZListType& ColorStrategyList() const { return mColorStrategies; }

protected:
    // Every plot area shows or hides the entry's data set, then the display hears of it once per plot
    // area. The entry is a copy: a plot area's notices may rebuild the lists meanwhile.
    void ShowEntryOnPlotAreas(ZAvailableDataSetListItem entry, bool shown, bool record);

    QList<ZAvailableDataSetListItem> mAvailableItems;
    QList<ZAvailableDataSetListItem> mTrialItems;
    ZCheckListWithStateType mAvailableDataSets;
    ZCheckListWithStateType mTrials;
    ZListType mColorStrategies;
    bool mAddsNewDataSets = false;
    bool mTrialMode = false;

private:
    std::shared_ptr<const int> mLifetime = std::make_shared<const int>(0);
};
