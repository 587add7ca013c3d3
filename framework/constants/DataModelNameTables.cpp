/*
 * Turns the data model's integer codes into fixed names through six constant string lists. Each
 * lookup function pairs one list with the shared NameForCode helper, so an entry's position is its
 * code and nothing else links the two. The lists are built during static initialisation, so a
 * global in another source file must not read them from its own initialiser.
 */
#include "framework/constants/DataModelNameTables.h"

#include "framework/constants/NameTables.h"

namespace DataModelNameTables {
// Codes 0 to 14 have names and 15 to 17 are blank. A name inserted in the middle would shift all
// the later codes.
const QStringList DataErrorNames = {
    QStringLiteral("NoError"),
    QStringLiteral("UnitializedStorage"),
    QStringLiteral("InvalidIndex"),
    QStringLiteral("DataIsReadOnly"),
    QStringLiteral("StorageBufferError"),
    QStringLiteral("ValueNotFound"),
    QStringLiteral("InputIndexInvalid"),
    QStringLiteral("InputValueOutOfRange"),
    QStringLiteral("NoDataConnection"),
    QStringLiteral("FileSystemError"),
    QStringLiteral("InvalidOperation"),
    QStringLiteral("UndefinedResult"),
    QStringLiteral("InvalidValue"),
    QStringLiteral("StorageBufferOverflow"),
    QStringLiteral("TransactionIDNotFound"),
    QString(),
    QString(),
    QString(),
};

// INVERSE_NTH is 4 and USER is 16; the blank at 18 completes the 19 entries.
const QStringList CurveFitTypeNames = {
    QStringLiteral("POLYNOMIAL"),
    QStringLiteral("POWER"),
    QStringLiteral("INVERSE"),
    QStringLiteral("INVERSE_SQUARE"),
    QStringLiteral("INVERSE_NTH"),
    QStringLiteral("EXPONENTIAL"),
    QStringLiteral("EXPONENTIAL_BASE_10"),
    QStringLiteral("EXPONENTIAL_NATURAL"),
    QStringLiteral("INVERSE_EXPONENTIAL"),
    QStringLiteral("LOG"),
    QStringLiteral("LOG_BASE_10"),
    QStringLiteral("LOG_NATURAL"),
    QStringLiteral("SINE"),
    QStringLiteral("GAUSSIAN"),
    QStringLiteral("GAUSSIAN_NORMALIZED"),
    QStringLiteral("SINE_DAMPED"),
    QStringLiteral("USER"),
    QStringLiteral("COSINE_SQUARED"),
    QString(),
};

// CurveFitComplete is 10, while 11 and 12 are blank, so an empty name does not by itself mean that
// a code is outside the list.
const QStringList DataChangeReasonNames = {
    QStringLiteral("Undefined"),
    QStringLiteral("MeasurementDataChanged"),
    QStringLiteral("UnitChanged"),
    QStringLiteral("AlignmentModeChanged"),
    QStringLiteral("InputAddedRemoved"),
    QStringLiteral("InputChangedDataConnection"),
    QStringLiteral("AdapterChanged"),
    QStringLiteral("FrameModeChanged"),
    QStringLiteral("UserRequested"),
    QStringLiteral("BundleOpened"),
    QStringLiteral("CurveFitComplete"),
    QString(),
    QString(),
};

// There are no blanks here: 0 is Undefined and 8 is FrameComplete.
const QStringList DataChangeTypeNames = {
    QStringLiteral("Undefined"),
    QStringLiteral("Appended"),
    QStringLiteral("Inserted"),
    QStringLiteral("Modified"),
    QStringLiteral("Deleted"),
    QStringLiteral("Attribute_Selection"),
    QStringLiteral("Attribute_Exclusion"),
    QStringLiteral("Attribute_Preview"),
    QStringLiteral("FrameComplete"),
};

// Zero is a real mode here, Off, whereas zero in the alignment list is Undefined.
const QStringList FrameModeNames
    = { QStringLiteral("Off"), QStringLiteral("CompleteFrame"), QStringLiteral("AsDataIsAvailable") };

const QStringList AlignmentModeNames = { QStringLiteral("Undefined"), QStringLiteral("Index"),
    QStringLiteral("Time_Interleaved"), QStringLiteral("Time_Interpolated") };

// Code 5 gives "ValueNotFound"; code 16 lands on a blank entry, so callers have to allow for empty
// text.
QString DataErrorName(int code)
{
    return NameForCode(DataErrorNames, code);
}
QString CurveFitTypeName(int code)
{
    return NameForCode(CurveFitTypeNames, code);
}
QString DataChangeReasonName(int code)
{
    return NameForCode(DataChangeReasonNames, code);
}
QString DataChangeTypeName(int code)
{
    return NameForCode(DataChangeTypeNames, code);
}
QString FrameModeName(int code)
{
    return NameForCode(FrameModeNames, code);
}
QString AlignmentModeName(int code)
{
    return NameForCode(AlignmentModeNames, code);
}
}
