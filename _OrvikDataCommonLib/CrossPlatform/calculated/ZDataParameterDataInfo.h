#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace ZData {
class IDataParameterControl;
class IDataParameterReferenceMeasurementAccess;
class ITrialInfo;
class ZDataParameterValueChangedEventArgs;
} // namespace ZData

// A run or a trial shown as an item of data by a data-parameter measurement: it stores no value, asks
// the parameter manager for its name and times and reads its one value through the measurement. Its
// symbol is made on first use and kept. Everything a record of data cannot have answers false, zero or
// null. Main thread only.
class ZDataParameterDataInfo : public ZData::IDataInfo
{
public:
    ZDataParameterDataInfo(
        ZData::IDataParameterReferenceMeasurementAccess* owner, const QUuid& id, int32_t number);
    ~ZDataParameterDataInfo() override;
    ZDataParameterDataInfo(const ZDataParameterDataInfo&) = delete;
    ZDataParameterDataInfo& operator=(const ZDataParameterDataInfo&) = delete;

    // Whether a parameter value the manager gave is one: valid, and not an empty text.
    static bool IsValue(const QVariant& value);

    int32_t GetNumber() const { return mNumber; }
    ZData::IDataParameterReferenceMeasurementAccess* GetOwner() const { return mOwner; }
    // The trial face of a trial record, null for a run record.
    virtual ZData::ITrialInfo* AsTrialInfo() { return nullptr; }
    // Sets the run's or trial's name parameter.
    void SetName(const QString& name) override = 0;
    void SetSymbol(const ZDataSymbol& symbol) override { SetDataSymbol(symbol); }
    // Nothing when equal to the present symbol; else copies it and announces the change.
    void SetDataSymbol(const ZDataSymbol& symbol);
    bool HasDataSymbol() const { return mSymbol != nullptr; }

    QUuid GetID() const override { return mId; }
    void SetStartTime(const QDateTime&) override { }
    QDateTime GetStartTime() const override;
    QDateTime GetStopTime() const override;
    bool IsReadOnly() const override { return false; }
    bool IsRunDataSet() const override { return true; }
    bool IsSavable() const override { return false; }
    ZData::IDataMeasurement* GetMeasurement() override;
    ZData::IDataReadFilter* GetDataReadFilter() override { return nullptr; }
    ZDataToken GetToken() override;
    bool MatchesToken(const ZDataToken& token) override;
    // -1 before the record has a symbol.
    uint32_t GetColor() override;
    const ZDataSymbol& GetSymbol() override;
    int GetIndVarType() const override { return 2; }
    bool IsIndependentEvenlySpaced() override { return false; }
    bool IsTimeSeries() override { return true; }
    double GetIndependentInterval() override { return 0.0; }
    bool IsDependentIncreasing() override { return false; }
    bool IsDependentEvenlySpaced() override { return false; }
    double GetDependentInterval() override { return 0.0; }
    bool GetContainerFlag() const override { return false; }
    double GetRecordedRate() const override { return 0.0; }
    bool IsCollecting() const override { return false; }
    bool IsMonitoring() const override { return false; }
    bool IsReplayActive() const override { return false; }
    bool IsCollectingLive() const override { return false; }
    uint32_t GetDataGroupNumber() const override { return uint32_t(mNumber); }
    uint64_t GetFrameCount() const override { return 0; }
    bool HasData() override { return true; }
    bool HasDeletions() const override { return false; }
    bool HasExclusions() override { return false; }
    bool HasExclusionsIn(uint32_t, uint32_t) override { return false; }
    bool HasInclusionsIn(uint32_t, uint32_t) override { return true; }
    bool HasTransactions() const override { return false; }
    bool HasOffsetTransactions() const override { return false; }
    int GetRecordingMode() const override { return 0; }
    bool IndependentSupportsOffset() override { return false; }
    bool DependentSupportsOffset() override { return false; }
    double GetIndependentOffset() override { return 0.0; }
    double GetDependentOffset() override { return 0.0; }
    bool IsStandardDataSet() const override { return false; }
    ZDataSet* GetAggregateDataSet() override { return nullptr; }

protected:
    static ZData::IDataParameterControl* Manager();
    // A built-in run parameter's value of this record's run as the manager stores it; invalid when none.
    QVariant RunValue(int parameter) const;
    virtual void RaiseSymbolChanged(const ZDataSymbol& symbol) = 0;
    // The row number of a name notice; the manager leaves it 0 unless a listener of every change asked.
    uint32_t NumberOf(const ZData::ZDataParameterValueChangedEventArgs& args) const;

    ZData::IDataParameterReferenceMeasurementAccess* mOwner;
    QUuid mId;
    int32_t mNumber;

private:
    std::unique_ptr<ZDataSymbol> mSymbol;
};
