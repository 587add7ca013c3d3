#pragma once
#include <QList>
#include <QMetaType>
#include <QString>

// The preset calculations of the calculator's button pad.
namespace CustomFunctionTypes {
enum Enum : int { None = 0, CorrectedFlow = 1, OxygenUptake = 2, OxygenUptakePerMass = 3 };
}

// One ready-made calculation that a preset asks the calculator window to add. A plain value.
struct CustomCalcInfo
{
    // False: a calculation of that name that exists gets the new definition instead of a new row.
    bool mAlwaysInsert = true;
    // Handed unchanged to the window's insertion of the calculation.
    bool mInsertFlag = true;
    QString mName;
    // Empty: an empty calculation of that name, for the user to define.
    QString mExpression;
    // Used with the custom unit only.
    QString mUnitText;
    // A unit of the hardware catalog; 32768 a custom unit whose text is mUnitText.
    int mUnitId = 0;
    // The generic measurement type given with the unit (1000 with the custom unit).
    int mGenericType = 0;
};

using CustomCalcInfoList = QList<CustomCalcInfo>;

Q_DECLARE_METATYPE(CustomCalcInfoList)
