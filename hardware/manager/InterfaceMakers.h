#pragma once
#include <functional>

class OrvikInterface;

// Makers of interface objects registered for a type code; the interface factory asks them before
// its own classes, so an interface family built apart from the manager, or a test's scripted
// interface, stands in for a type. Main thread.
class InterfaceMakers
{
public:
    using Maker = std::function<OrvikInterface*(int type, int subtype)>;

    // An empty maker takes the type's registration back.
    static void Register(int type, Maker maker);
    static void Clear();
    // The registered maker's object for the type; null when none is registered (registered false)
    // or when the maker gives none.
    static OrvikInterface* Make(int type, int subtype, bool* registered);
};
