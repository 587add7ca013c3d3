/*
 * Turns the numeric codes of the data model into names and sorts codes into families by number.
 * Codes that run densely from zero go through one bounds-checked table lookup, which answers an
 * unknown code with a null string; the sparse group and source type codes use a switch and answer
 * with a fixed text instead. The predicates are plain tests on the number, some built on one
 * another. No call changes any state, so they may come in any order.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

namespace {
// The 64-bit index takes the signed codes and the unsigned error codes without changing their
// value: 0xFFFFFFFF arrives as 4294967295 and fails the upper bound, while -1 fails the lower one.
QString TableEntry(const char* const* table, int size, int64_t index)
{
    if (index < 0 || index >= size)
        return QString();
    return QString::fromLatin1(table[index]);
}
} // namespace

namespace ZData {
QString DataGroupName(int32_t group)
{
    // Entry 0 only fills the place, so that a group number is its own index. The test below starts
    // at 1, so group 0 falls to the switch and gives "InvalidDataGroupEnum".
    static const char* const kNames[] = { nullptr, "Run", "UserEnteredData", "Model", "ImmediateCalculation",
        "ExperimentalConstants", "CurveFitGroup", "NaturalIndependent", "FFTSnapshot", "ScopeSnapshot",
        "MixedDataCalculation", "HistogramSnapshot" };
    if (group >= 1 && group <= 11)
        return QString::fromLatin1(kNames[group]);
    switch (group) {
    case 1792:
        return QStringLiteral("ExplanatoryVideo");
    case 1793:
        return QStringLiteral("VideoSnapshot");
    case 2048:
        return QStringLiteral("Trial");
    case 2049:
        return QStringLiteral("RunControlParameter");
    case 4094:
        return QStringLiteral("Other");
    case 4095:
        return QStringLiteral("None");
    case 4096:
        return QStringLiteral("UserDefined");
    default:
        return QStringLiteral("InvalidDataGroupEnum");
    }
}

QString DataSourceTypeName(int32_t type)
{
    switch (type) {
    case 100:
        return QStringLiteral("SingleValue");
    case 101:
        return QStringLiteral("ImmediateCalculation");
    case 200:
        return QStringLiteral("VideoData");
    case 201:
        return QStringLiteral("AudioData");
    case 202:
        return QStringLiteral("SnapshotData");
    case 1000:
        return QStringLiteral("SensorMeasurement");
    case 1001:
        return QStringLiteral("UserEnteredData");
    case 1002:
        return QStringLiteral("TimeMeasurment");
    case 1003:
        return QStringLiteral("ClockTimerMeasurement");
    case 1004:
        return QStringLiteral("DataTimer");
    case 1005:
        return QStringLiteral("ModelRange");
    case 1006:
        return QStringLiteral("IndexMeasurement");
    case 1007:
        return QStringLiteral("DataCalculation");
    default:
        return QStringLiteral("Unrecognized Type");
    }
}

QString DataErrorName(uint32_t code)
{
    // A name's position is its code, so the order must follow DataErrorCode: entry 5 has to stay
    // "ValueNotFound" to match ValueNotFound = 5.
    static const char* const kNames[] = { "NoError", "UnitializedStorage", "InvalidIndex", "DataIsReadOnly",
        "StorageBufferError", "ValueNotFound", "InputIndexInvalid", "InputValueOutOfRange",
        "NoDataConnection", "FileSystemError", "InvalidOperation", "UndefinedResult", "InvalidValue",
        "StorageBufferOverflow", "TransactionIDNotFound", "", "", "" };
    return TableEntry(kNames, int(sizeof(kNames) / sizeof(kNames[0])), int64_t(code));
}

QString ChangeTypeName(int32_t type)
{
    // Positions follow ChangeType: 3 gives "Modified", and 9, one past the end, gives a null
    // string.
    static const char* const kNames[] = { "Undefined", "Appended", "Inserted", "Modified", "Deleted",
        "Attribute_Selection", "Attribute_Exclusion", "Attribute_Preview", "FrameComplete" };
    return TableEntry(kNames, int(sizeof(kNames) / sizeof(kNames[0])), type);
}

QString DataChangeReasonName(int32_t reason)
{
    static const char* const kNames[] = { "Undefined", "MeasurementDataChanged", "UnitChanged",
        "AlignmentModeChanged", "InputAddedRemoved", "InputChangedDataConnection", "AdapterChanged",
        "FrameModeChanged", "UserRequested", "BundleOpened", "CurveFitComplete", "", "" };
    return TableEntry(kNames, int(sizeof(kNames) / sizeof(kNames[0])), reason);
}

QString AlignmentModeName(int32_t mode)
{
    static const char* const kNames[] = { "Undefined", "Index", "Time_Interleaved", "Time_Interpolated" };
    return TableEntry(kNames, int(sizeof(kNames) / sizeof(kNames[0])), mode);
}

QString FrameModeName(int32_t mode)
{
    // Mode 0 is a mode with its own name here, not "Undefined" as in the alignment table.
    static const char* const kNames[] = { "Off", "CompleteFrame", "AsDataIsAvailable" };
    return TableEntry(kNames, int(sizeof(kNames) / sizeof(kNames[0])), mode);
}
} // namespace ZData

bool IsSingleValueSourceType(int32_t type)
{
    return type == 100 || type == 101;
}
bool IsMediaSourceType(int32_t type)
{
    return type >= 200 && type <= 202;
}
bool IsMeasurementSourceType(int32_t type)
{
    return type >= 1000 && type <= 1017;
}
bool IsMeasurementOrMediaSourceType(int32_t type)
{
    // Audio data, 201, is left out, so this is narrower than the media and measurement tests
    // joined.
    return type == 200 || type == 202 || IsMeasurementSourceType(type);
}
bool IsSensorMeasurementSourceType(int32_t type)
{
    return type == 1000;
}
bool IsTimeMeasurementSourceType(int32_t type)
{
    return type == 1002;
}
bool IsIndependentSourceType(int32_t type)
{
    return type == 1002 || type == 1006 || type == 1008 || type == 1012;
}
bool IsCalculatedSourceType(int32_t type)
{
    // 101 passes through the formula test, so a calculated type need not be a measurement type.
    return type == 1005 || IsFormulaSourceType(type);
}
bool IsFormulaSourceType(int32_t type)
{
    return type == 101 || type == 1007 || type == 1016 || type == 1017;
}
bool IsDataParameterSourceType(int32_t type)
{
    return type >= 1014 && type <= 1017;
}
bool IsSourceType1014Or1015(int32_t type)
{
    return type == 1014 || type == 1015;
}
bool IsSourceType1016Or1017(int32_t type)
{
    return type == 1016 || type == 1017;
}
bool IsSourceType1014Or1016(int32_t type)
{
    return type == 1014 || type == 1016;
}
bool IsSourceType1015Or1017(int32_t type)
{
    return type == 1015 || type == 1017;
}
bool IsSnapshotDataGroup(int32_t group)
{
    // Group 10, a mixed calculation, sits between the snapshot groups, so a range test would not
    // do.
    return group == 8 || group == 9 || group == 11;
}
bool IsSnapshotDataGroupExtended(int32_t group)
{
    return IsSnapshotDataGroup(group) || group == 12;
}
bool IsUserDefinedUnitCode(int32_t unitCode)
{
    // Looks at bits 8 to 15 only, so a 16-bit code passes whether or not it was sign-extended:
    // 0x8001 and -32767 (0xFFFF8001) both give 0x80.
    return ((unitCode >> 8) & 0xFF) == 0x80;
}
bool IsReservedNegativeCode(int16_t unitCode)
{
    // -32768 to -32513 are the 16-bit patterns 0x8000 to 0x80FF, the same ones that
    // IsUserDefinedUnitCode picks out.
    return unitCode < -32512;
}
bool IsAttributeChangeType(int32_t changeType)
{
    return changeType >= 5 && changeType <= 7;
}
bool IsCode1Or14Or15(int32_t code)
{
    return code == 1 || code == 14 || code == 15;
}
bool IsTimeAlignmentMode(int32_t mode)
{
    return mode == 2 || mode == 3;
}
bool IsWirelessSensorModel(int32_t model)
{
    // This is 0x400 to 0x4FF, which also covers the models 1029, 1057 and 1064 tested below; 2086
    // lies outside.
    return model >= 1024 && model <= 1279;
}
bool IsWirelessDeviceModel(int32_t model)
{
    return model == 24 || model == 29 || IsWirelessSensorModel(model);
}
bool IsWirelessDeviceModelExcept1024And1057(int32_t model)
{
    return IsWirelessDeviceModel(model) && model != 1024 && model != 1057;
}
bool IsInterfaceModel1029Or1057(int32_t model)
{
    return model == 1029 || model == 1057;
}
bool IsInterfaceModel1064(int32_t model)
{
    return model == 1064;
}
bool IsInterfaceModel2086(int32_t model)
{
    return model == 2086;
}
