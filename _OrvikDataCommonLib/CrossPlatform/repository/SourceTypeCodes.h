#pragma once

#include <cstdint>

// The data-source type codes that the repository's rules test, and its groups of them.
namespace SourceTypeCodes {
constexpr int32_t ExperimentalConstant = 100;
constexpr int32_t ImmediateCalculation = 101;
constexpr int32_t VideoSource = 200;
constexpr int32_t VideoSnapshotSource = 202;
constexpr int32_t SensorMeasurement = 1000;
constexpr int32_t UserEnteredData = 1001;
constexpr int32_t TimeMeasurement = 1002;
constexpr int32_t ClockTimerMeasurement = 1003;
constexpr int32_t DataTimer = 1004;
constexpr int32_t ModelRange = 1005;
constexpr int32_t IndexMeasurement = 1006;
constexpr int32_t Calculation = 1007;
constexpr int32_t FrequencyMeasurement = 1008;
constexpr int32_t VideoAnalysisMeasurement = 1009;
constexpr int32_t SnapshotMeasurement = 1010;
constexpr int32_t ConfigurableMeasurement = 1011;
constexpr int32_t WavelengthMeasurement = 1012;
constexpr int32_t SenseAndControlMeasurement = 1013;
constexpr int32_t RunParameterMeasurement = 1014;
constexpr int32_t TrialParameterMeasurement = 1015;
constexpr int32_t DataParameterLast = 1017;
constexpr int32_t RunParameterCalculation = 1016;
constexpr int32_t TrialParameterCalculation = 1017;
constexpr int32_t CrossRunMeasurement = 1018;

// A source that owns data sets per run and data group.
constexpr bool IsDataMeasurement(int32_t type)
{
    return type >= SensorMeasurement && type <= DataParameterLast && type != IndexMeasurement
        && type != FrequencyMeasurement;
}

// A measurement in the sense of the repository's measurement lookups.
constexpr bool IsMeasurement(int32_t type)
{
    return (type >= SensorMeasurement && type <= ModelRange) || type == Calculation
        || (type > FrequencyMeasurement && type <= DataParameterLast);
}

constexpr bool IsCalculation(int32_t type)
{
    return type == Calculation || type == RunParameterCalculation || type == TrialParameterCalculation;
}

constexpr bool IsIndependent(int32_t type)
{
    return type == TimeMeasurement || type == IndexMeasurement || type == FrequencyMeasurement
        || type == WavelengthMeasurement;
}

constexpr bool IsVideo(int32_t type)
{
    return type == VideoSource || type == VideoSnapshotSource;
}

// A source whose runs hold data sets or videos.
constexpr bool IsDataSetSource(int32_t type)
{
    return IsVideo(type) || (type >= SensorMeasurement && type <= DataParameterLast);
}

constexpr bool IsSingleValue(int32_t type)
{
    return type == ExperimentalConstant || type == ImmediateCalculation;
}

// Sources the user may delete; constants only when the user made them.
constexpr bool IsDeletable(int32_t type)
{
    switch (type) {
    case UserEnteredData:
    case SenseAndControlMeasurement:
    case ImmediateCalculation:
    case Calculation:
    case ModelRange:
    case VideoSource:
    case VideoSnapshotSource:
    case VideoAnalysisMeasurement:
    case SnapshotMeasurement:
    case ConfigurableMeasurement:
    case RunParameterMeasurement:
    case TrialParameterMeasurement:
    case RunParameterCalculation:
    case TrialParameterCalculation:
        return true;
    default:
        return false;
    }
}
} // namespace SourceTypeCodes
