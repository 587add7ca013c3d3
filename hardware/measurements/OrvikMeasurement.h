#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/IMeasurement.h"

#include <memory>

class OrvikInterface;
class OrvikMacroSimpleCal;
class OrvikMeasurementMacro;
class OrvikPolynomialCalSet;
struct OrvikPolynomialCalRecord;
class OrvikSensor;
class OrvikTriggerState;
class QDomElement;

// One measured quantity of a hardware sensor. The sensor builds one per "Measurement" entry of its
// datasheet and owns it; the measurement owns its macro, which turns raw sample rows into (time,
// value) pairs and hands them back in blocks, and publishes each block as its new-data event. Beside
// the data path it answers what the rest of the program asks of a hardware quantity (identity, texts,
// units, ranges, number format, colour, constants, trigger support), carries out its calibrations
// (two-point, polynomial records kept in the sensor's calibration block, commands to the sensor) and
// saves its settings in its sensor's element. Main thread only (the hardware manager's data poll and
// the user interface).
class OrvikMeasurement : public Korvel::IMeasurement,
                         public Korvel::ICalibration,
                         public Korvel::IDataStreamProvider,
                         public ZEventHandlerHost
{
public:
    // Generic measurement id of a type named by the measurement itself; unit id of a custom unit.
    static constexpr int32_t CustomMeasType = 1000;
    static constexpr int32_t CustomUnit = 0x8000;
    enum ConstKind { NoConst, SpeedOfSound, Declination, RMSLinear, RMSResolution, TDSConst, Salinity };

    OrvikMeasurement();
    ~OrvikMeasurement() override;

    // Korvel::IMeasurementInfo, in its order.
    QString GetName() override { return mName; }
    QString GetShortName() override { return mShortName; }
    QString GetSymbol() override { return mSymbol; }
    QString GetChannelName() override;
    QString GetDescription() override { return mDescription; }
    QString GetDisplayName() override;
    bool HasChannelQualifier() override;
    int32_t GetID() override { return mID; }
    int32_t GetMeasType() override { return mMeasType; }
    QString GetMeasTypeName() override;
    QUuid GetEUID() override { return mEUID; }
    Korvel::IDataStreamProvider* GetDataStreamProvider() override { return this; }
    void SetName(const QString& name) override;
    Korvel::ISensor* GetSensor() override;
    int32_t GetUnitType() override { return mUnitType; }
    int32_t GetIndUnitType() override { return mIndUnitType; }
    int32_t GetDefaultUnit() override { return mDefaultUnit; }
    bool GetUnitList(QVector<int32_t>& units) override;
    bool IsVisible() override { return mVisible; }
    bool IsActive() override { return mActive; }
    int32_t GetIndependentKind() override;
    bool MacroIsPeriodic() override;
    double GetDefaultSamplePeriod() override;
    bool MacroIsOnSampleClock() override;
    double GetDefaultPeriodHundredth() override;
    double GetMinimum() override { return mMinimum; }
    double GetMaximum() override { return mMaximum; }
    double GetTypicalMin() override { return mTypicalMin; }
    double GetTypicalMax() override { return mTypicalMax; }
    double GetTolerance() override { return mTolerance; }
    double GetPrecision() override { return mPrecision; }
    double GetAccuracy() override { return mAccuracy; }
    int32_t GetOutputFormatMode() override { return mOutputFormatMode; }
    void SetConstantValue(double value) override;
    double GetConstantValue() override;
    double GetDatasheetConstantValue() override;
    int32_t GetConstType() override { return mConstType; }
    void ResetConstantToDatasheet() override;
    bool GetRangeValues(QStringList& names, QVector<double>& values, bool& hasCustom) override;
    bool IsRange() override { return mIsRange; }
    bool CanEditSpacing() override;
    bool SetAveragingCount(int32_t count) override;
    void SetSuppressed(bool suppressed) override { mSuppressed = suppressed; }
    bool IsNotSuppressed() override { return !mSuppressed; }
    bool IsInternal() override { return mInternal; }
    bool IsISE() override { return mIsISE; }
    bool IsDefaultMeas() override { return mIsDefaultMeas; }
    bool IsPreferredMeas() override { return mIsPreferredMeas; }
    bool HasPreferredColor() override { return mHasPreferredColor; }
    int32_t GetPreferredColor() override { return mPreferredColor; }
    double GetZeroOffset() override;
    bool SetZeroOffset(double offset) override;
    int32_t GetInputClass() override;
    double GetCurrentValue() override;
    Korvel::ICalibrationInfo* GetCalibrationInfo() override { return this; }
    Korvel::IMeasurement* GetFirstInputMeasurement() override;
    bool CheckFastRate(bool& fastest) override;
    bool SupportsTrigger() override { return mSupportsTrigger; }
    Korvel::ICalibration* GetCalibration() override { return this; }

    // Korvel::ICalibrationInfo, in its order (GetCurrentValue above).
    int32_t GetCalibrationKinds() override;
    int32_t GetTwoPointMode() override;
    bool GetCalibrationPoint1(double& reading, double& standard) override;
    bool GetCalibrationPoint2(double& reading, double& standard) override;
    bool GetFactoryCalibration(std::array<double, 4>& points) override;
    bool CanCalibrate() override;
    Korvel::IMeasurement* GetMeasurement() override { return this; }
    QString GetUnitName(bool ofFirstInput) override;
    int32_t GetActiveRecordId() override;
    bool IsCalibrationEnabled() override;
    bool UsesRawValues() override;
    int32_t GetSensorSlotIds(QVector<int32_t>& ids) override;
    int32_t GetUserRecordIds(QVector<int32_t>& ids) override;
    bool GetRecordName(int32_t id, QString& name) override;
    bool GetRecordCoefficients(int32_t id, QVector<double>& coefficients) override;
    bool GetRecordUnits(int32_t id, int32_t& independentUnit, int32_t& dependentUnit) override;
    bool GetRecordTime(int32_t id, QDateTime& time) override;
    // Korvel::ICalibration, in its order.
    bool SetCalibrationPoint1(double reading, double standard) override;
    bool SetCalibrationPoint2(double reading, double standard) override;
    bool RestoreFactoryCalibration() override;
    bool StoreCalibration() override;
    bool DeleteSensorCalibration() override;
    bool EnableCalibration() override;
    bool DisableCalibration() override;
    int32_t AddCalibrationRecord(const QString& name, const QVector<double>& coefficients,
        int32_t independentUnit, int32_t dependentUnit, const QDateTime& time, bool activate,
        int32_t id) override;
    bool ActivateCalibrationRecord(int32_t id) override;
    bool RenameCalibrationRecord(int32_t id, const QString& name) override;
    bool RemoveCalibrationRecord(int32_t id) override;
    bool CopyRecordToSensorSlot(int32_t id, int32_t slot) override;
    bool ClearSensorSlot(int32_t slot) override;
    void SetMeasType(int32_t type, const QString& name) override;
    void SetUnit(int32_t unit) override;
    void SetCustomUnit(const QString& name) override;
    bool HasSelectedInput() override;
    QString GetSelectedRangeName() override;
    Korvel::ICalibration* GetSelectedCalibration() override;

    // Fills sensor slots 0 to 3 of the polynomial calibrations from the sensor's calibration block; a
    // block without the calibration mark changes nothing and counts as read.
    bool ReadCalibrationFromSensor();
    // Writes sensor slots 0 to 3 into the sensor's calibration block.
    bool WriteCalibrationToSensor();

    bool SetRangeValueName(int index, const QString& name);
    bool IsHidden() const { return mHidden; }
    bool IsPhotogateSpacing() const { return mIsPhotogateSpacing; }

    const QString& GetCustomUnitName() const { return mCustomUnitName; }

    // Fills the fields from the datasheet entry and creates the macro; the sensor is set first.
    bool BuildFromDatasheet(const QDomElement& element);
    // A user-defined timer: a visible time in seconds with an empty custom timer as its macro.
    void BuildUserTimer(int32_t id, const QString& name);
    // Publishes one block of count (time, value) pairs; they stay the caller's.
    void NewData(const double* pairs, int32_t count);
    bool Save(QDomElement& element);
    bool Load(const QDomElement& element);

    void SetHasPreferredColor(bool has);
    void SetPreferredColor(int32_t colour);
    void SetPreferredColor(bool has, int32_t colour);
    // The digit count this measurement shows for a range index of the range measurement it follows.
    void UpdateDigitsForRange(OrvikMeasurement* rangeMeasurement, int index);
    int FindRangeIndex();
    void SetMacroEnabled(bool enabled);
    bool HasReceivedData() const { return mHasData; }
    void ClearReceivedData() { mHasData = false; }
    // Before a run: takes the hub's data suppression and forgets that data arrived.
    bool ResetReceivedData();

    OrvikSensor* GetOrvikSensor() const { return mSensor; }
    // The interface's answer whether it can trigger on this measurement itself (false without a
    // sensor or interface); mustUse, when given, whether it has to.
    bool SupportsHardwareTrigger(bool* mustUse);
    void SetSensor(OrvikSensor* sensor) { mSensor = sensor; }
    OrvikMeasurementMacro* GetMacro() const { return mMacro.get(); }
    // Takes the macro (a user-defined kind built without a datasheet entry).
    void SetMacro(std::unique_ptr<OrvikMeasurementMacro> macro);
    int32_t GetOrdinal() const { return mOrdinal; }
    void SetActive(bool active) { mActive = active; }
    void SetVisible(bool visible) { mVisible = visible; }
    void SetInternal(bool internal) { mInternal = internal; }
    void SetDefaultMeas(bool on) { mIsDefaultMeas = on; }
    void SetPreferredMeas(bool on) { mIsPreferredMeas = on; }
    bool IsOffsetZero() const { return mOffsetZero; }
    bool HasWarningLimits() const { return mHasWarningLimits; }
    int32_t GetCalibrationID() const { return mCalibrationID; }
    const QString& GetCustomName() const { return mCustomName; }
    bool IsYsiUserCalibration() const { return mYsiUserCalibration; }
    bool IsConstantUserCalibration() const { return mConstantUserCalibration; }

    // The process-wide suppression that makes every NewData publish nothing.
    static bool IsDataSuppressed();
    static void SetDataSuppressed(bool suppressed);

private:
    void BuildTexts(const QDomElement& element);
    void BuildRanges(const QDomElement& element);
    void BuildFlagsAndColour(const QDomElement& element);
    // The hub's trigger state, or the one this measurement's buffer was bound to.
    OrvikTriggerState* TriggerState() const;
    void RaisePreferredColor(bool oldHas, bool newHas, int32_t oldColour, int32_t newColour);
    OrvikPolynomialCalSet* CalibrationSet() const;
    OrvikPolynomialCalRecord* CalibrationRecord(int32_t id) const;
    OrvikMacroSimpleCal* TwoPointMacro() const;
    // The sensor's interface when it has one and a first channel, whose number goes to channel.
    OrvikInterface* SensorInterface(int& channel) const;
    // The sensor's interface belongs to the catalog's group of interfaces that keep sensor calibrations.
    bool IsOnCalibratingInterface() const;
    void RaiseCalibrationChanged(int32_t change, int32_t id, int32_t other);

    int32_t mID = 0;
    int32_t mMeasType = 0;
    int32_t mIndMeasType = 1;
    QUuid mEUID;
    QString mName;
    QString mShortName;
    QString mSymbol;
    QString mDescription;
    QString mCustomTypeName;
    QString mCustomName;
    QString mCustomUnitName;
    OrvikSensor* mSensor = nullptr;
    std::unique_ptr<OrvikMeasurementMacro> mMacro;
    int32_t mOrdinal = 0;
    bool mActive = true;
    bool mIsISE = false;
    bool mIsDefaultMeas = false;
    bool mIsPreferredMeas = false;
    bool mInternal = false;
    bool mVisible = false;
    bool mOffsetZero = false;
    bool mSuppressed = false;
    bool mHasData = false;
    bool mYsiUserCalibration = false;
    bool mConstantUserCalibration = false;
    bool mHidden = false;
    bool mIsPhotogateSpacing = false;
    bool mStoreValueOnSensor = false;
    bool mValidateCalInput = false;
    double mMinimum = -10.0;
    double mMaximum = 10.0;
    double mTypicalMin = -10.0;
    double mTypicalMax = 10.0;
    bool mIsRange = false;
    int32_t mConstType = NoConst;
    QStringList mRangeNames;
    QVector<double> mRangeValues;
    QVector<int32_t> mDigitCounts;
    int32_t mRangeSettingMeasurementId = -1;
    bool mHasCustom = false;
    int32_t mCalibrationID = 0;
    double mTolerance = 1e-6;
    double mAccuracy = 1.0;
    int32_t mPrecision = 2;
    int32_t mOutputFormatMode = 1;
    int32_t mUnitType = -1;
    int32_t mIndUnitType = -1;
    int32_t mDefaultUnit = -1;
    QVector<int32_t> mUnits;
    bool mHasPreferredColor = false;
    int32_t mPreferredColor = -1;
    bool mHasWarningLimits = false;
    double mWarningLimitMin = -1e+50;
    double mWarningLimitMax = 1e+50;
    bool mSupportsTrigger = false;
};
