#pragma once
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

#include <cstdint>

namespace Korvel {
class ICalibrationInfo;
class IDataStreamProvider;
class IMeasurement;
class ISensor;

// What the rest of the program reads and sets on one measured quantity of a hardware sensor: its
// identity and texts, units, ranges and number format, constants and ranges the user can set, its
// colour and trigger support, and the stream face through which its samples are published. Every
// answer is of the current state. Main thread.
class IMeasurementInfo
{
public:
    virtual QString GetName() = 0;
    virtual QString GetShortName() = 0;
    virtual QString GetSymbol() = 0;
    // Empty without a sensor.
    virtual QString GetChannelName() = 0;
    virtual QString GetDescription() = 0;
    // The user's custom name when there is one.
    virtual QString GetDisplayName() = 0;
    virtual bool HasChannelQualifier() = 0;
    // Within its sensor's datasheet.
    virtual int32_t GetID() = 0;
    // A catalog generic measurement; 1000 is a custom type named by the measurement.
    virtual int32_t GetMeasType() = 0;
    virtual QString GetMeasTypeName() = 0;
    virtual QUuid GetEUID() = 0;
    virtual IDataStreamProvider* GetDataStreamProvider() = 0;
    virtual void SetName(const QString& name) = 0;
    virtual ISensor* GetSensor() = 0;
    // Catalog unit ids; 32768 is a custom unit, -1 none.
    virtual int32_t GetUnitType() = 0;
    virtual int32_t GetIndUnitType() = 0;
    virtual int32_t GetDefaultUnit() = 0;
    virtual bool GetUnitList(QVector<int32_t>& units) = 0;
    virtual bool IsVisible() = 0;
    virtual bool IsActive() = 0;
    virtual int32_t GetIndependentKind() = 0;
    // One value per sample row at the rows' pace.
    virtual bool MacroIsPeriodic() = 0;
    // Seconds; 0 when the measurement has no period of its own.
    virtual double GetDefaultSamplePeriod() = 0;
    // The values carry the sample clock's times.
    virtual bool MacroIsOnSampleClock() = 0;
    virtual double GetDefaultPeriodHundredth() = 0;
    virtual double GetMinimum() = 0;
    virtual double GetMaximum() = 0;
    virtual double GetTypicalMin() = 0;
    virtual double GetTypicalMax() = 0;
    virtual double GetTolerance() = 0;
    virtual double GetPrecision() = 0;
    virtual double GetAccuracy() = 0;
    virtual int32_t GetOutputFormatMode() = 0;
    virtual void SetConstantValue(double value) = 0;
    virtual double GetConstantValue() = 0;
    virtual double GetDatasheetConstantValue() = 0;
    virtual int32_t GetConstType() = 0;
    virtual void ResetConstantToDatasheet() = 0;
    // True when there is at least one range value.
    virtual bool GetRangeValues(QStringList& names, QVector<double>& values, bool& hasCustom) = 0;
    virtual bool IsRange() = 0;
    virtual bool CanEditSpacing() = 0;
    virtual bool SetAveragingCount(int32_t count) = 0;
    virtual void SetSuppressed(bool suppressed) = 0;
    virtual bool IsNotSuppressed() = 0;
    virtual bool IsInternal() = 0;
    virtual bool IsISE() = 0;
    virtual bool IsDefaultMeas() = 0;
    virtual bool IsPreferredMeas() = 0;
    virtual bool HasPreferredColor() = 0;
    // A 32-bit RGB value; -1 is none.
    virtual int32_t GetPreferredColor() = 0;
    virtual double GetZeroOffset() = 0;
    virtual bool SetZeroOffset(double offset) = 0;
    virtual int32_t GetInputClass() = 0;
    virtual double GetCurrentValue() = 0;
    // What may be read of its calibration.
    virtual ICalibrationInfo* GetCalibrationInfo() = 0;
    virtual IMeasurement* GetFirstInputMeasurement() = 0;
    // Whether the sensor's period is fast for a trigger; fastest tells a very fast one.
    virtual bool CheckFastRate(bool& fastest) = 0;
    virtual bool SupportsTrigger() = 0;
    virtual ~IMeasurementInfo() = default;
};
} // namespace Korvel
