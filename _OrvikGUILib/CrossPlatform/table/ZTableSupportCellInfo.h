#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

namespace ZData {
class IDataBundle;
}

namespace ZTableSupport {
// The data reference of a cell, a column or a row: which bundle input it shows, or a token given
// directly, with an integer the table's owner keeps with it. A copyable value; GUI thread.
class CellInfo
{
public:
    CellInfo() = default;
    CellInfo(ZData::IDataBundle* bundle, int input);
    CellInfo(const ZDataToken& dataToken, int ownerTag);

    // Asks source (or alternateSource when source is null) for the token of inputIndex.
    void RefreshSourceToken();

    ZData::IDataBundle* source = nullptr;
    ZData::IDataBundle* alternateSource = nullptr;
    int inputIndex = -1;
    ZDataToken sourceToken;
    ZDataToken token;
    int tag = 0;
};
} // namespace ZTableSupport
