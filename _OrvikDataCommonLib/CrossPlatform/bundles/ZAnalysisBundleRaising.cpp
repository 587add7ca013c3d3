/*
 * Writes text or a value into one analysis column; a negative index is turned away first, because
 * the cast to unsigned would make it a huge row number.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZAnalysisBundleRaising.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"

int WriteAnalysisColumn(
    ZDataInput* column, int index, const QVariant& text, const ZDataValue* value, int further)
{
    if (!column)
        return ZData::InputIndexInvalid;
    if (index < 0)
        return ZData::InvalidIndex;
    const ZDataValue independent = ZDataValue::MakeSet(further);
    return int(value ? column->SetValueAt(uint32_t(index), independent, *value)
                     : column->SetVariantAt(uint32_t(index), independent, text));
}
