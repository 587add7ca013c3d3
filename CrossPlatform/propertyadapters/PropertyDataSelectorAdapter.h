#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyAdapterUseCount.h"
#include "CrossPlatform/propertyadapters/RestoreDefaultsCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"

class IDataSelector;
class ZDataToken;

namespace ZData {
class IDataSource;
}

// The property-panel face of how a display labels its measurement: the naming convention, the
// measurement symbol and units, the run name and symbol, and a command that puts them back to the
// defaults in one undo step. The defaults are those of the measurement last picked in a selector the
// user had not customised, or the built-in ones. Selectors and source are not owned; the creator
// deletes the adapter. Main thread.
class PropertyDataSelectorAdapter : public PropertyAdapter
{
    Q_OBJECT
    Q_PROPERTY(ZListType ShowName READ GetShowName WRITE SetShowName)
    Q_PROPERTY(bool ShowMeasurementSymbol READ GetShowMeasurementSymbol WRITE SetShowMeasurementSymbol)
    Q_PROPERTY(bool ShowUnits READ GetShowUnits WRITE SetShowUnits)
    Q_PROPERTY(bool ShowRunName READ GetShowRunName WRITE SetShowRunName)
    Q_PROPERTY(bool ShowRunSymbol READ GetShowRunSymbol WRITE SetShowRunSymbol)
    Q_PROPERTY(ZCommand RestoreDefaults READ GetRestoreDefaults NOTIFY SignalRestoreDefaults)

public:
    // A display with a measurement selector and a separate run selector.
    PropertyDataSelectorAdapter(IDataSelector* runSelector, IDataSelector* selector);
    // A data source's label on the experiment data panel; with useCounting the first change marks the
    // source in use until the adapter goes.
    PropertyDataSelectorAdapter(IDataSelector* selector, ZData::IDataSource* source, bool useCounting);

    ZListType GetShowName() const { return mNamingConvention; }
    void SetShowName(const ZListType& convention);
    bool GetShowMeasurementSymbol() const;
    void SetShowMeasurementSymbol(bool show);
    bool GetShowUnits() const;
    void SetShowUnits(bool show);
    bool GetShowRunName() const;
    void SetShowRunName(bool show);
    bool GetShowRunSymbol() const;
    void SetShowRunSymbol(bool show);
    ZCommand GetRestoreDefaults() const { return ZCommand(); }

    void SetDefaultMeasurementOptions(bool measurementSymbol, bool units, int namingConvention);
    void SetDefaultRunOptions(bool runName, bool runSymbol);
    const RestoreDefaultsCommand::Options& GetDefaults() const { return mDefaults; }

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void UnitsVisibleSignal(ZData::IDataSource* source);
    void MeasurementSymbolVisible(ZData::IDataSource* source);
    void SignalRestoreDefaults();

public slots:
    void OnNamingConventionChanged(IDataSelector* selector, ZData::NamingConventionID::Enum namingConvention);
    void SlotRestoreDefaults();
    void SlotUserRequestMeasurementChange(IDataSelector* selector, ZDataToken& dataToken);

private:
    void Connect();
    // The use count, then the customised mark on the selector the row edits; that selector, or null.
    IDataSelector* BeginWrite(IDataSelector* edited);

    IDataSelector* mRunSelector = nullptr;
    IDataSelector* mSelector = nullptr;
    ZData::IDataSource* mSource = nullptr;
    ZListType mNamingConvention;
    RestoreDefaultsCommand::Options mDefaults;
    PropertyAdapterUseCount mUseCount;
};
