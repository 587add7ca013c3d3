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
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QUuid>
#include <cstdint>

namespace ZData {
// The face of every data-source kind that listeners subscribe to: it owns the change events, which
// the kind raises from its ZDataSource hooks, each only while it has subscribers and with this face as
// sender. The kinds add the rest of the operations. Main thread only.
class IDataSource : public ISavable
{
public:
    ~IDataSource() override = default;

    virtual ZDataToken GetDataToken() const = 0;
    virtual int32_t GetSourceType() const = 0;
    virtual QUuid GetEUID() const = 0;
    virtual int32_t GetGenericType() const = 0;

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
