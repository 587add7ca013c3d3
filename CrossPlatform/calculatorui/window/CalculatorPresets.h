#pragma once
#include "CrossPlatform/calculatorui/window/CustomCalcInfo.h"

#include <QString>

#include <vector>

// The preset calculations of the button pad: the calculations each preset adds (its inputs and its
// result, chained from preset to preset through the names the pad remembers), their formulas and hints.
// Free functions over the repository, the calculation manager's tokens, the catalog's units and the
// selected language; no widgets. Main thread.

// A name the pad gave a preset's result or input, newest last.
struct CustomCalcName
{
    int mPresetType = CustomFunctionTypes::None;
    QString mName;
};
using CustomCalcNames = std::vector<CustomCalcName>;

// The text of the id, numbered on ("Name2", "Name3", ...) while a data source has that long name.
QString MakeUniqueNameFromText(int textId);
// The name remembered for the preset among the two newest entries (found), else a fresh one of the text.
QString FindRecentName(const CustomCalcNames& names, int presetType, int textId, bool& found);
void RememberName(CustomCalcNames& names, int presetType, const QString& name);
// "[" + the first sensor measurement of the generic type in the unit + "]" with the unit's name; both
// empty when there is none or it does not offer the unit.
QString FindSensorReference(int unitId, int genericType, QString& unitText);
// The name in double quotes when allowed and it holds a blank (and is not quoted already).
QString QuoteIfNeeded(const QString& name, bool allowed);
// The formula of preset 1, 2 or 3 over the names a and b.
QString BuildPresetFormula(int kind, const QString& a, const QString& b, bool allowed);
// The calculations of one press of the preset; empty for a type that is no preset.
CustomCalcInfoList BuildPresetCalculations(int presetType, CustomCalcNames& names);
// Rich text: what the preset does, with its formula.
QString BuildPresetHint(int presetType);
