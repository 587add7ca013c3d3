#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceTypeChangingArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZErrorChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZMeasurementShowUnitsArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNamingConventionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZShowMeasurementSymbolArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZVisibilityChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitChoice.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <cstdint>

namespace ZData {
// The face of every data-source kind that displays, bundles, calculations and the repository see: its
// operations, and the change events, which the kind raises from its ZDataSource hooks, each only while
// it has subscribers and with this face as sender. ZDataSourceFace forwards the operations to
// ZDataSource. Main thread only.
class IDataSource : public ISavable
{
public:
    ~IDataSource() override = default;

    virtual ZDataToken GetDataToken() const = 0;
    virtual int32_t GetSourceType() const = 0;
    // 3 for the index measurement, 1 for the other measurements.
    virtual int32_t GetSourceCategory() const = 0;
    // 1 numbers, 2 texts.
    virtual int32_t GetDataValueType() const = 0;
    virtual QUuid GetEUID() const = 0;
    virtual int32_t GetGenericType() const = 0;
    // User-entered, snapshot and configurable measurements.
    virtual bool IsSpecialSource() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsHidden() const = 0;
    // Returns the visible flag.
    virtual bool SetHidden(bool hidden) = 0;
    virtual bool IsValid() const = 0;
    virtual bool IsPhotogateTimerSensor(bool& flag) const = 0;
    virtual int32_t GetDataGroup() const = 0;
    virtual QString GetCustomGenericTypeString() const = 0;
    virtual void SetCustomGenericTypeString(const QString& text) = 0;
    virtual QString GetDisplayLabel(int32_t kind, int32_t flags) const = 0;
    virtual QString GetGenericTypeName() const = 0;
    virtual QString GetMeasurementName() const = 0;
    virtual QString GetLongName() const = 0;
    virtual QString GetDisplayLongName() const = 0;
    virtual void SetLongName(const QString& name) = 0;
    virtual QString GetShortName() const = 0;
    virtual QString GetDisplayShortName() const = 0;
    virtual void SetShortName(const QString& name) = 0;
    virtual QString GetSymbolName() const = 0;
    virtual QString GetDisplaySymbolName() const = 0;
    virtual void SetSymbolName(const QString& name) = 0;
    virtual void SetShowMeasurementSymbol(bool show) = 0;
    virtual bool GetShowMeasurementSymbol() const = 0;
    virtual QString GetChannelIDName() const = 0;
    virtual bool GetShowChannelIDName() const = 0;
    virtual void SetShowChannelIDName(bool show) = 0;
    virtual int32_t GetNamingConvention() const = 0;
    virtual void SetNamingConvention(int32_t convention) = 0;
    virtual void SetShowUnits(bool show) = 0;
    virtual bool GetShowUnits() const = 0;
    virtual QString GetUnitName() const = 0;
    virtual int32_t GetBaseUnit() const = 0;
    virtual int32_t GetDefaultUnit() const = 0;
    virtual void SetDefaultUnit(int32_t unit) = 0;
    virtual bool CanChangeCustomUnit() const = 0;
    virtual void SetCustomUnitString(const QString& text, int32_t value) = 0;
    // Fills the list with the units the source can be shown in.
    virtual void SetUnitList(QList<ZUnitChoice>& units) const = 0;
    virtual bool CanChangeGenericType(int32_t type) const = 0;
    virtual bool CanChangeUnit() const = 0;
    virtual void SetGenericTypeAndUnit(int32_t type, int32_t unit, bool alsoDefault, int32_t value) = 0;
    virtual void SetGenericType(int32_t type, const QString& unitText, int32_t value) = 0;
    virtual void SetNumberFormatter(const ZNumberFormatter& format) = 0;
    virtual ZNumberFormatter GetNumberFormatter() const = 0;
    virtual int32_t IncrementUseCount() = 0;
    virtual int32_t DecrementUseCount() = 0;
    virtual int32_t GetUseCount() const = 0;
    virtual bool IsPlainQueryA() const = 0;
    virtual bool IsPlainQueryB() const = 0;
    virtual bool IsPlainQueryC() const = 0;
    // Whether the repository starts, resumes and stops the source with a collection.
    virtual bool TakesPartInCollection() const = 0;
    // Formula-driven kinds, which follow their inputs instead of collecting.
    virtual bool IsCollectionExempt() const = 0;
    // The smallest step between values.
    virtual double GetResolution() const = 0;
    virtual double GetDefaultAccuracy() const = 0;
    virtual void SetDefaultAccuracy(double accuracy) = 0;
    virtual double GetDefaultMinimumDisplayValue() const = 0;
    virtual void SetDefaultMinimumDisplayValue(double value) = 0;
    virtual double GetDefaultMaximumDisplayValue() const = 0;
    virtual void SetDefaultMaximumDisplayValue(double value) = 0;
    // False while the display range is a placeholder nobody chose.
    virtual bool HasOwnDisplayRange() const { return true; }
    virtual void InitDefaults() = 0;
    virtual int32_t GetAccuracyType() const = 0;
    virtual void SetAccuracyType(int32_t type) = 0;
    virtual void SetMinAccuracy(double accuracy, int32_t kind) = 0;
    virtual void SetMaxAccuracy(double accuracy, int32_t kind) = 0;
    virtual double GetMinAccuracy(int32_t kind) const = 0;
    virtual double GetMaxAccuracy(int32_t kind) const = 0;
    virtual ZDataToken GetMinAccuracySource() const = 0;
    virtual void SetMinAccuracySource(const ZDataToken& token) = 0;
    virtual ZDataToken GetMaxAccuracySource() const = 0;
    virtual void SetMaxAccuracySource(const ZDataToken& token) = 0;
    virtual void RaiseErrorChanged() = 0;
    // The EUID of the source that replaced this one, and of the one this source replaced.
    virtual QUuid GetReplacedById() const = 0;
    virtual QUuid GetReplacesId() const = 0;
    virtual void SetReplacedById(const QUuid& id) = 0;
    virtual void SetReplacesId(const QUuid& id) = 0;
    // Whether a bundle aligning on time takes this source's rows as its time base.
    virtual bool IsTimeReference() const { return false; }
    virtual bool GetUsePreferredColor() const = 0;
    virtual void SetUsePreferredColor(bool use) = 0;
    virtual int32_t GetPreferredColor() const = 0;
    virtual void SetPreferredColor(int32_t color) = 0;
    virtual void NotifyPreferredColorChanged(const QUuid& dataSetId, int32_t color) = 0;

    ZEvent<IDataSource&, ZDataSourceTypeChangingArgs&> TypeChanging;
    ZEvent<IDataSource&, ZNameChangedEventArgs&> NameChanged;
    ZEvent<IDataSource&, ZNullTypelist> DisplayTextChanged;
    ZEvent<IDataSource&, ZVisibilityChangedEventArgs&> VisibilityChanged;
    ZEvent<IDataSource&, ZDataSourceDeletedEventArgs&> Deleted;
    ZEvent<IDataSource&, ZDataSourceUndeletedEventArgs&> Undeleted;
    ZEvent<IDataSource&, ZUnitChangedEventArgs&> BaseUnitChanged;
    ZEvent<IDataSource&, ZUnitChangedEventArgs&> DefaultUnitChanged;
    ZEvent<IDataSource&, ZNumberFormatterChangedEventArgs&> NumberFormatterChanged;
    ZEvent<IDataSource&, ZNamingConventionEventArgs&> NamingConventionChanged;
    ZEvent<IDataSource&, ZMeasurementShowUnitsArgs&> ShowUnitsChanged;
    ZEvent<IDataSource&, ZShowMeasurementSymbolArgs&> ShowSymbolChanged;
    ZEvent<IDataSource&, ZErrorChangedEventArgs&> ErrorChanged;
};
} // namespace ZData
