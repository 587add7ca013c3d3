/*
 * Packs the two language parts into one number: primary 22 with sub 2 gives 2070.
 */
#include "framework/core/language/ZAvailableLanguageResource.h"

ZAvailableLanguageResource::~ZAvailableLanguageResource() = default;

int ZAvailableLanguageResource::GetLanguageId() const
{
    return ((mPrimaryLanguageId & 0x3FF) | ((mSubLanguageId & 0x3F) << 10)) & 0xFFFF;
}
