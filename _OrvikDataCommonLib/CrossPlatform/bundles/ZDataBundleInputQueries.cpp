#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"

#include <algorithm>

// Per-input queries by index; a bad index answers InputIndexInvalid or the empty answer and does
// nothing else.

int ZDataBundle::GetInputLastValue(int index, ZDataValue& value)
{
    ZDataInput* input = GetInputAt(index);
    return input ? int(input->GetLastValue(value)) : int(ZData::InputIndexInvalid);
}

uint32_t ZDataBundle::GetLargestInputCount(bool validOnly)
{
    uint32_t largest = 0;
    for (ZDataInput* input : qAsConst(mInputs)) {
        uint32_t count = 0;
        uint32_t usable = 0;
        input->GetCounts(count, usable);
        largest = std::max(largest, validOnly ? usable : count);
    }
    return largest;
}

int ZDataBundle::IsInputRangeEmpty(int index, uint32_t first, uint32_t count, bool& empty)
{
    ZDataInput* input = GetInputAt(index);
    return input ? int(input->IsInputRangeEmpty(first, count, empty)) : int(ZData::InputIndexInvalid);
}

int ZDataBundle::CheckValueRange(int index, int first, int count, bool& blocked)
{
    blocked = true;
    if (!GetInputAt(index))
        return ZData::InputIndexInvalid;
    if (first < 0 || count <= 0)
        return ZData::InvalidIndex;
    return IsInputRangeEmpty(index, uint32_t(first), uint32_t(count), blocked);
}

int ZDataBundle::ClearInputRows(int index, uint32_t first, uint32_t last)
{
    ZDataInput* input = GetInputAt(index);
    return input ? int(input->ClearRange(first, last)) : int(ZData::InputIndexInvalid);
}

bool ZDataBundle::IsInputDirectlyEditable(int index)
{
    ZDataInput* input = GetInputAt(index);
    ZData::IDataInfo* dataSet = input ? input->GetDataInfo() : nullptr;
    if (!dataSet || dataSet->IsReadOnly())
        return false;
    for (const int32_t type :
        { ZDataAdapter::TypeQuickCalc, ZDataAdapter::TypeSmooth, ZDataAdapter::TypeOffset }) {
        if (input->FindInChain(type, true))
            return false;
    }
    return true;
}

ZDataToken ZDataBundle::GetTokenOfInput(ZDataInput& input)
{
    ZDataToken token = input.GetDataToken();
    ZData::IDataSource* source = input.GetDataSource();
    // Of the independent kinds only the time source has a shared one to stand for it.
    if (source && source->GetSourceType() == SourceTypeCodes::TimeMeasurement && mRepository) {
        ZDataToken shared;
        mRepository->GetMasterTimeToken(shared);
        if (!shared.GetEUID().isNull())
            token.SetEUID(shared.GetEUID());
    }
    return token;
}

ZDataToken ZDataBundle::GetInputTokenResolved(int index, bool)
{
    // Without recoverable listeners of its own the bundle has nothing deleted to resolve to.
    return GetInputToken(index);
}

double ZDataBundle::GetInputTimeOffset(int index)
{
    ZDataInput* input = GetInputAt(index);
    auto* offset = input ? dynamic_cast<ZAdapterOffset*>(input->FindInChain(ZDataAdapter::TypeOffset3, true))
                         : nullptr;
    return offset ? offset->GetOffset() : 0.0;
}

ZDataInput* ZDataBundle::FindInputByToken(ZDataToken& token)
{
    ZDataInput* input = FindInputForToken(token, true);
    if (!input)
        input = FindInputForToken(token, false);
    if (input)
        token.SetUnitType(input->GetUnit());
    return input;
}
