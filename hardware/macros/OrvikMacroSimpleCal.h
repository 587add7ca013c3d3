#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

#include <array>

// "UserCal" and "FactoryCal": the line through two calibration points, (P0, P1) and (P2, P3) as (raw,
// calibrated). A factory calibration keeps its points on the sensor, which writes them into the
// params. Sensors that report a sample one row late set the delay: each value is calibrated a row
// later, at that row's time.
class OrvikMacroSimpleCal : public OrvikMeasurementMacro
{
public:
    OrvikMacroSimpleCal(bool sensorStored, bool delay);

    void Reset() override;
    void Compute() override;

    // From the datasheet's "CalFlags": only a list of exactly four integers sets them, the second
    // point flag A and the fourth point flag B.
    void SetPointFlags(const QString& calFlags);
    bool GetPointFlagA() const { return mPointFlagA; }
    bool GetPointFlagB() const { return mPointFlagB; }
    bool IsSensorStored() const { return mSensorStored; }
    bool HasDelay() const { return mDelay; }
    // The calibration line: calibrated = slope x raw + intercept.
    double GetSlope() const;
    double GetIntercept() const;
    // The points as (reading, standard) pairs; the factory points are the ones the datasheet gave.
    void GetPoint(int point, double& reading, double& standard) const;
    void SetPoint(int point, double reading, double standard);
    const std::array<double, 4>& GetFactoryPoints() const { return mFactoryPoints; }
    // The current points become the factory points.
    void KeepFactoryPoints();
    // The factory points become the current points.
    void RestoreFactoryPoints();

private:
    bool mPointFlagA = false;
    bool mPointFlagB = false;
    bool mDelay = false;
    bool mSensorStored = false;
    bool mHavePrevious = false;
    double mPreviousTime = 0.0;
    double mPreviousValue = 0.0;
    std::array<double, 4> mFactoryPoints {};
};
