/*
 * Builds the two forms of a cell's data reference, a bundle with an input or a fixed token, and
 * fetches the source token only when RefreshSourceToken is called.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellInfo.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

namespace ZTableSupport {
CellInfo::CellInfo(ZData::IDataBundle* bundle, int input)
    : source(bundle)
    , inputIndex(input)
{
}

CellInfo::CellInfo(const ZDataToken& dataToken, int ownerTag)
    : token(dataToken)
    , tag(ownerTag)
{
}

void CellInfo::RefreshSourceToken()
{
    ZData::IDataBundle* bundle = source ? source : alternateSource;
    // With neither bundle set, the last sourceToken stays.
    if (bundle)
        sourceToken = bundle->GetInputToken(inputIndex);
}
} // namespace ZTableSupport
