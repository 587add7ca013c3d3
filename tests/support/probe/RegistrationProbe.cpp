// Nothing refers to this file: it reaches a program only if linking keeps every object of a library.
#include "tests/support/probe/ProbeRegistry.h"

namespace {
const bool registered = [] {
    ProbeRegistry().push_back("RegistrationProbe");
    return true;
}();
}
