#pragma once
#include "framework/core/xml/CheckedNames.h"

// Checked names with one enabled flag for the whole list (the statistics choices of displays).
// A value type; no thread affinity.
class CheckedNameList : public CheckedNames
{
public:
    bool operator==(const CheckedNameList& other) const;
    bool operator!=(const CheckedNameList& other) const { return !(*this == other); }

    bool mEnabled = false;
};
