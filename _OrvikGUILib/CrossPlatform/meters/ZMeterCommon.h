#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitType.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QGraphicsWidget>

class IDataSelector;
class QGraphicsAnchorLayout;
class QMenu;
class ZDataSelectorGraphicsItem;
class ZDataToken;

namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls

namespace ZData {
class IDataBundle;
class ZBundleDataChangedEventArgs;
class IDataInfo;
class ZDataStatsEventArgs;
class ZDataSymbolChangedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
class ZInputDataSourceChangedEventArgs;
class ZInputDataSourceReplacedEventArgs;
class ZInputNumberFormatterChangedEventArgs;
class ZInputUnitChangedEventArgs;
} // namespace ZData

// The base of the displays that show one value on a page (meters, digits): one bundle from the
// repository, a header with a measurement selector and a run selector whose requests become changes of
// the bundle, and virtual handlers for the bundle's events and the experiment controller's state.
// While data are collected the value is refreshed every 100 ms instead of on each change. It paints
// nothing itself. Main thread only; the refresh timer runs on the program's time source.
class ZMeterCommon : public QGraphicsWidget, public ZData::IDataBundleOwner, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int RefreshIntervalMs = 100;

    explicit ZMeterCommon(QGraphicsItem* parent = nullptr);
    ~ZMeterCommon() override;

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    // A display mode of the concrete display.
    virtual void SetSelectorsHidden(bool) { }
    virtual bool AreSelectorsHidden() const { return false; }

    ZData::IDataBundle* GetDataBundle() const { return mBundle; }
    int GetInputIndex() const { return mInputIndex; }
    bool IsInitialised() const { return mInitialised != 0; }
    // The 100 ms refresh of a collection runs.
    bool IsRefreshing() const { return mRefreshTimer.IsActive(); }
    ZDataSelectorGraphicsItem* GetMeasurementSelector() const { return mMeasurementSelector; }
    ZDataSelectorGraphicsItem* GetRunSelector() const { return mRunSelector; }
    QGraphicsWidget* GetHeader() const { return mHeader; }
    QMenu* GetContextMenu() const { return mContextMenu; }

    // For the concrete displays; each does nothing, or answers false, while that selector is missing.
    void SetMeasurementSelectorVisible(bool visible);
    void SetRunSelectorVisible(bool visible);
    bool IsMeasurementSelectorVisible() const;
    bool IsRunSelectorVisible() const;
    // Both selectors' display flag: in the custom naming convention they show their custom names.
    void SetSelectorsDisplayFlag(bool flag);

public slots:
    virtual void SlotUserRequestMeasurementChange(IDataSelector* selector, ZDataToken& dataToken);
    virtual void SlotUserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unitID);
    virtual void SlotUserRequestRunChange(IDataSelector* selector, ZDataToken& dataToken);

protected:
    // Called first by the concrete display's own Init: the bundle, the subscriptions and the header.
    virtual void Init();
    // Reads the bundle again and shows the current value.
    virtual void RefreshValue() = 0;
    virtual void OnExperimentControlChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);
    virtual void Redraw() { update(); }
    virtual void OnInputDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs&) { }
    virtual void OnInputDataSourceChanged(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs&) { }
    virtual void OnInputDataSourceReplaced(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceReplacedEventArgs& args);
    virtual void OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs&) { }
    virtual void OnDataStats(ZData::IDataBundle&, ZData::ZDataStatsEventArgs&) { }
    virtual void OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&) { }
    // The symbol of the shown data set changed: its colour may be drawn.
    virtual void OnDataSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs&) { Redraw(); }
    virtual void OnInputNumberFormatterChanged(
        ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs&)
    {
    }
    // One selector item, a child of the display.
    virtual ZDataSelectorGraphicsItem* CreateDataSelector() = 0;
    // Whether a selector's request differs from the input's token in the aspects compared (16 the
    // measurement, 32 the run, 64 the unit); false without a bundle or a repository.
    bool DiffersFromInput(const ZDataToken& requested, int32_t aspects) const;
    // The input's token with another unit; an empty token without a bundle or a repository.
    ZDataToken InputTokenWithUnit(ZData::UnitType::Enum unit) const;
    // The appearance's display font on the display and both selectors; false without an appearance.
    bool ApplyDisplayFont();

    ZData::IDataBundle* mBundle = nullptr; // owned: released through the repository
    int mInputIndex = 0;
    int mInitialised = 0;
    QGraphicsWidget* mHeader = nullptr;
    ZDataSelectorGraphicsItem* mMeasurementSelector = nullptr;
    ZDataSelectorGraphicsItem* mRunSelector = nullptr;
    QGraphicsAnchorLayout* mHeaderLayout = nullptr;
    ZTimer mRefreshTimer;
    // Kept for the concrete displays.
    ZDataSummaryDefinition mSummaryDefinition;
    ZStatisticsRecord mStatisticsRecord;
    QMenu* mContextMenu = nullptr;

private:
    void OnRefreshTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    // A source that arrives while data are collected is refreshed on the timer from then on.
    void StartRefreshForNewSource(ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnInputDataSetDeleted(ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args);
    void StartRefresh();
    // The bundle's events but its data changes, which follow the collection.
    void SubscribeBundleEvents(bool subscribe);
    void SubscribeDataChanges();
    void UnsubscribeDataChanges();
    // Whether the repository still holds the bundle, so that it may be touched.
    bool BundleAlive() const;

    // The collection reported by the controller; the data-changed subscription while it is dropped.
    bool mCollecting = false;
    bool mDataChangesSubscribed = false;
};
