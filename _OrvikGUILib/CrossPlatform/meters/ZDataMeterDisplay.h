#pragma once
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterCommon.h"

class ZMeter;

// The analog meter bound to one bundle input: it keeps the needle, its colour, the statistics marks,
// the units and the range in step with the input, and with AutoScale on widens the range to the
// statistics. Without a source it shows -150..150. Main thread only.
class ZDataMeterDisplay : public ZMeterCommon
{
    Q_OBJECT

public:
    static constexpr double DefaultLow = -150.0;
    static constexpr double DefaultHigh = 150.0;
    // Flags of a value: drawn grey, and excluded from analysis (a dark grey needle).
    static constexpr uint32_t GreyValueFlag = 0x400;
    static constexpr uint32_t ExcludedValueFlag = 0x20000;
    // An automatic range never reaches past the largest single-precision value.
    static constexpr double LargestRangeBound = 3.4e38;

    explicit ZDataMeterDisplay(QGraphicsItem* parent = nullptr);
    ~ZDataMeterDisplay() override;

    ZMeter* GetMeter() const { return mMeter; }

    virtual void SetAutoScale(bool on);
    virtual bool GetAutoScale() const { return mAutoScale; }
    virtual void SetAngularData(bool on);
    virtual bool IsAngularData() const;

    void AutoScale();
    void CheckAutoScale();

protected:
    void Init() override;
    void RefreshValue() override;
    void OnInputDataSetChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args) override;
    void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args) override;
    void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args) override;
    void OnDataStats(ZData::IDataBundle& bundle, ZData::ZDataStatsEventArgs& args) override;
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args) override;
    void OnDataSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& args) override;

    ZMeter* mMeter = nullptr;
    bool mAutoScale = false;

private:
    // The middle of the shown range, or 0 when the range holds 0.
    double MiddleOfRange() const;
    void ShowNoValue(double value);
    void GetInputRange(double& low, double& high);
    // The minimum and maximum of the input's statistics, read afresh; false while either is not valid.
    bool ReadStatisticsRange(double& minimum, double& maximum);
};
