#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/xml/ISavable.h"

// The data source and run that a selection set applies to. The owner of a set saves the key beside
// the set's selections. A plain value.
class ZSelectionSetKey : public ISavable
{
public:
    ZSelectionSetKey() = default;
    explicit ZSelectionSetKey(const ZDataToken& token)
        : mDataToken(token)
    {
    }
    ZSelectionSetKey(const ZSelectionSetKey&) = default;
    ZSelectionSetKey& operator=(const ZSelectionSetKey&) = default;
    ~ZSelectionSetKey() override = default;

    // The token's byte form as Base64 text, under the saved selection's token key.
    void Save(QDomElement& element) override;
    // Without the attribute the token is the empty one.
    void Load(QDomElement& element) override;

    ZDataToken mDataToken;
};
