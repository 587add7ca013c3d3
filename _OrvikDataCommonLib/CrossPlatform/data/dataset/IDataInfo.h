#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSymbolChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEvent.h"

#include <QUuid>

class QDateTime;

class ZDataSet;

namespace ZData {
class IDataMeasurement;
class IDataRead;
class IDataReadFilter;

// What a data set tells about itself: identity, name, symbol, spacing and state.
class IDataInfo
{
public:
    virtual ~IDataInfo() = default;
    virtual QUuid GetID() const = 0;
    virtual QString GetName() const = 0;
    virtual void SetStartTime(const QDateTime& time) = 0;
    virtual QDateTime GetStartTime() const = 0;
    virtual QDateTime GetStopTime() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsRunDataSet() const = 0;
    virtual bool IsSavable() const = 0;
    virtual IDataMeasurement* GetMeasurement() = 0;
    virtual IDataRead* GetDataRead() = 0;
    virtual IDataReadFilter* GetDataReadFilter() = 0;
    virtual ZDataToken GetToken() = 0;
    virtual bool MatchesToken(const ZDataToken& token) = 0;
    virtual uint32_t GetColor() = 0;
    virtual const ZDataSymbol& GetSymbol() = 0;
    // The property panel's writes: a run is renamed through its run parameters, a trial through its
    // trial parameter; each announces the change.
    virtual void SetName(const QString& name) = 0;
    virtual void SetSymbol(const ZDataSymbol& symbol) = 0;
    virtual int GetIndVarType() const = 0;
    virtual bool IsIndependentEvenlySpaced() = 0;
    virtual bool IsTimeSeries() = 0;
    virtual double GetIndependentInterval() = 0;
    virtual bool IsDependentIncreasing() = 0;
    virtual bool IsDependentEvenlySpaced() = 0;
    virtual double GetDependentInterval() = 0;
    virtual bool GetContainerFlag() const = 0;
    virtual double GetRecordedRate() const = 0;
    virtual bool IsCollecting() const = 0;
    virtual bool IsMonitoring() const = 0;
    virtual bool IsReplayActive() const = 0;
    virtual bool IsCollectingLive() const = 0;
    virtual int GetDataGroup() const = 0;
    virtual uint32_t GetDataGroupNumber() const = 0;
    // The kind of record: its data group (1 a run, 1536 a calibration run, 2048 a trial).
    virtual int GetInfoType() const { return GetDataGroup(); }
    virtual uint64_t GetFrameCount() const = 0;
    virtual bool HasData() = 0;
    // Whether some edit transaction is a deletion.
    virtual bool HasDeletions() const = 0;
    virtual bool HasExclusions() = 0;
    virtual bool HasExclusionsIn(uint32_t first, uint32_t last) = 0;
    virtual bool HasInclusionsIn(uint32_t first, uint32_t last) = 0;
    virtual bool HasTransactions() const = 0;
    // Whether some edit transaction is an offset.
    virtual bool HasOffsetTransactions() const = 0;
    virtual int GetRecordingMode() const = 0;
    virtual bool IndependentSupportsOffset() = 0;
    virtual bool DependentSupportsOffset() = 0;
    virtual double GetIndependentOffset() = 0;
    virtual double GetDependentOffset() = 0;
    virtual bool IsStandardDataSet() const = 0;
    virtual ZDataSet* GetAggregateDataSet() = 0;

    ZEvent<IDataInfo&, ZDataSetNameChangedEventArgs&> NameChanged;
    ZEvent<IDataInfo&, ZDataSymbolChangedEventArgs&> SymbolChanged;
};
} // namespace ZData
