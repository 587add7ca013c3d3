#pragma once

#include <QString>
#include <cstdint>

// Code tables of the data model and the predicates over them. Plain constants: usable from any thread.
namespace ZData {
// Result of every data read and edit; 0 is success.
enum DataErrorCode : uint32_t {
    NoError = 0,
    UninitializedStorage = 1, // named "UnitializedStorage" in the name tables, as stored and logged
    InvalidIndex = 2,
    DataIsReadOnly = 3,
    StorageBufferError = 4,
    ValueNotFound = 5,
    InputIndexInvalid = 6,
    InputValueOutOfRange = 7,
    NoDataConnection = 8,
    FileSystemError = 9,
    InvalidOperation = 10,
    UndefinedResult = 11,
    InvalidValue = 12,
    StorageBufferOverflow = 13,
    TransactionIDNotFound = 14
};

// The index that means "no index".
constexpr uint32_t NoIndex = 0xFFFFFFFFu;

// Attribute flags of values (bits above the state byte).
// A row of a reference cache that holds its value itself rather than a row of the referenced reader.
constexpr uint32_t AttributeLiteralRow = 0x100;
constexpr uint32_t AttributeReferenceRow = 0x200;
constexpr uint32_t AttributePreview = 0x400;
constexpr uint32_t AttributeNegativeRoot = 0x800;
constexpr uint32_t AttributeTrialReference = 0x1000;
constexpr uint32_t AttributeSelection = 0x10000;
constexpr uint32_t AttributeExclusion = 0x20000;
constexpr uint32_t AttributeUnusableMask = 0xF0000000u;
constexpr uint32_t AttributeStateMask = 0xFF;

enum ChangeType : int32_t {
    ChangeUndefined = 0,
    ChangeAppended = 1,
    ChangeInserted = 2,
    ChangeModified = 3,
    ChangeDeleted = 4,
    ChangeAttributeSelection = 5,
    ChangeAttributeExclusion = 6,
    ChangeAttributePreview = 7,
    ChangeFrameComplete = 8
};

QString DataGroupName(int32_t group);
QString DataSourceTypeName(int32_t type);
QString DataErrorName(uint32_t code);
QString ChangeTypeName(int32_t type);
QString DataChangeReasonName(int32_t reason);
QString AlignmentModeName(int32_t mode);
QString FrameModeName(int32_t mode);
} // namespace ZData

bool IsSingleValueSourceType(int32_t type);
bool IsMediaSourceType(int32_t type);
bool IsMeasurementSourceType(int32_t type);
bool IsMeasurementOrMediaSourceType(int32_t type);
bool IsSensorMeasurementSourceType(int32_t type);
bool IsTimeMeasurementSourceType(int32_t type);
bool IsIndependentSourceType(int32_t type);
bool IsCalculatedSourceType(int32_t type);
bool IsFormulaSourceType(int32_t type);
bool IsDataParameterSourceType(int32_t type);
// The data-parameter kinds: 1014 run and 1015 trial parameters as entered, 1016 and 1017 the same
// calculated. Each pair below is one of the two sides.
bool IsSourceType1014Or1015(int32_t type); // entered, not calculated
bool IsSourceType1016Or1017(int32_t type); // calculated
bool IsSourceType1014Or1016(int32_t type); // of runs
bool IsSourceType1015Or1017(int32_t type); // of trials
bool IsSnapshotDataGroup(int32_t group);
bool IsSnapshotDataGroupExtended(int32_t group);
bool IsUserDefinedUnitCode(int32_t unitCode);
// The unit codes below -32512 that stand for no unit of the catalog.
bool IsReservedNegativeCode(int16_t unitCode);
bool IsAttributeChangeType(int32_t changeType);
bool IsCode1Or14Or15(int32_t code);
bool IsTimeAlignmentMode(int32_t mode);
bool IsWirelessDeviceModel(int32_t model);
bool IsWirelessSensorModel(int32_t model);
bool IsWirelessDeviceModelExcept1024And1057(int32_t model);
bool IsInterfaceModel1029Or1057(int32_t model);
bool IsInterfaceModel1064(int32_t model);
bool IsInterfaceModel2086(int32_t model);
