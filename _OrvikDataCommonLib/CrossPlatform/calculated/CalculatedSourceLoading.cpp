/*
 * Makes empty data source objects from the type number of a saved entry. Two tables pair a source
 * type with a function that constructs the class for it, and each lookup function scans its own
 * table and calls the function of the first matching row. Nothing here keeps the new object, so it
 * passes to the caller.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculatedSourceLoading.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZConfigurableMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZImmediateCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSenseAndControlMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZVideoAnalysisMeasurement.h"

#include <QUuid>

namespace {
struct CalculatedSourceLoader
{
    int32_t mSourceType;
    ZDataSource* (*mMake)();
};

// The lambdas capture nothing and so convert to plain function pointers. Their return type is
// spelled out because a function returning a pointer to the derived class would not convert to the
// type of mMake. Types 1016 and 1017 make the same class and differ in the flag: 1017 gives a null
// QUuid and false.
const CalculatedSourceLoader CalculatedSourceLoaders[] = {
    { ZCalculationMeasurement::SourceType, []() -> ZDataSource* { return new ZCalculationMeasurement(); } },
    { 1016, []() -> ZDataSource* { return new ZDataParameterCalculationMeasurement(QUuid(), true); } },
    { 1017, []() -> ZDataSource* { return new ZDataParameterCalculationMeasurement(QUuid(), false); } },
    { ZImmediateCalculation::SourceType, []() -> ZDataSource* { return new ZImmediateCalculation(); } },
    { ZModelRangeMeasurement::SourceType, []() -> ZDataSource* { return new ZModelRangeMeasurement(); } },
    { ZSnapshotMeasurement::SourceType, []() -> ZDataSource* { return new ZSnapshotMeasurement(); } },
};
} // namespace

ZDataSource* MakeCalculatedSourceForLoading(int32_t sourceType)
{
    for (const CalculatedSourceLoader& loader : CalculatedSourceLoaders) {
        if (loader.mSourceType == sourceType)
            return loader.mMake();
    }
    return nullptr;
}

namespace {
// A row type of its own, because these functions return ZDataMeasurement*, which spares the caller
// a cast down from ZDataSource.
struct WrittenSourceLoader
{
    int32_t mSourceType;
    ZDataMeasurement* (*mMake)();
};

const WrittenSourceLoader WrittenSourceLoaders[] = {
    { ZUserEnteredDataMeasurement::SourceType,
        []() -> ZDataMeasurement* { return new ZUserEnteredDataMeasurement(); } },
    { ZConfigurableMeasurement::SourceType,
        []() -> ZDataMeasurement* { return new ZConfigurableMeasurement(); } },
    { ZVideoAnalysisMeasurement::SourceType,
        []() -> ZDataMeasurement* { return new ZVideoAnalysisMeasurement(); } },
    { ZSenseAndControlMeasurement::SourceType,
        []() -> ZDataMeasurement* { return new ZSenseAndControlMeasurement(); } },
};
} // namespace

ZDataMeasurement* MakeWrittenSourceForLoading(int32_t sourceType)
{
    for (const WrittenSourceLoader& loader : WrittenSourceLoaders) {
        if (loader.mSourceType == sourceType)
            return loader.mMake();
    }
    // The other table is not tried, so a type listed only there also ends here.
    return nullptr;
}
