// ZDataBundle: the offset of the run behind an input, which shifts every value of the run without
// editing a stored one.
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QtDebug>

#include <cmath>

namespace {

// A calculation, an offset adapter or a smoothing in the chain: an offset of the run would not show
// as the same shift of the input's values.
bool ChainRefusesOffset(ZDataInput& input)
{
    for (int32_t type : { ZDataAdapter::TypeQuickCalc, ZDataAdapter::TypeOffset, ZDataAdapter::TypeSmooth }) {
        if (input.FindInChain(type, true))
            return true;
    }
    return false;
}

// An offset is a difference of values: between the run's unit and the unit the input shows it is
// scaled, never shifted. Without a unit converter in the chain both are the same.
double OffsetInUnit(ZDataInput* input, double offset, bool toShown)
{
    auto* converter = input
        ? dynamic_cast<ZUnitConverterAdapter*>(input->FindInChain(ZDataAdapter::TypeUnitConverter, true))
        : nullptr;
    if (!converter)
        return offset;
    const ZUnitConversion& shown = converter->GetConversion();
    if (toShown)
        return shown.ConvertDifference(offset);
    ZUnitConversion back;
    back.SetSourceUnit(shown.GetTargetUnit());
    back.SetTargetUnit(shown.GetSourceUnit());
    return back.ConvertDifference(offset);
}

} // namespace

bool ZDataBundle::CanOffsetInput(int input)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || ChainRefusesOffset(*found))
        return false;
    auto* run = dynamic_cast<ZDataSet*>(GetInputDataInfo(input));
    return run && run->DependentSupportsOffset();
}

double ZDataBundle::GetInputOffset(int input)
{
    auto* run = dynamic_cast<ZDataSet*>(GetInputDataInfo(input));
    return run ? OffsetInUnit(GetInputAt(input), run->GetDependentOffset(), true) : 0.0;
}

int ZDataBundle::OffsetInput(int input, double delta)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return int(ZData::InputIndexInvalid);
    if (ChainRefusesOffset(*found))
        return int(ZData::NoDataConnection);
    auto* run = dynamic_cast<ZDataSet*>(GetInputDataInfo(input));
    if (!run)
        return int(ZData::InvalidValue);
    const double offset = run->GetDependentOffset() + OffsetInUnit(found, delta, false);
    if (!std::isfinite(offset) || !run->DependentSupportsOffset()) {
        qWarning().noquote() << "ZDataBundle: the run of input" << input << "takes no offset" << offset;
        return int(ZData::InvalidOperation);
    }
    const uint32_t result = run->SetDependentOffset(offset, false);
    return result == ZData::NoError ? int(ZData::NoError) : int(ZData::InvalidOperation);
}
