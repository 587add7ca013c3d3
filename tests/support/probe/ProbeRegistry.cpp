/*
 * Keeps the names in a function-local static, built on the first call, so static initialisers can
 * register in any order.
 */
#include "tests/support/probe/ProbeRegistry.h"

std::vector<std::string>& ProbeRegistry()
{
    static std::vector<std::string> names;
    return names;
}
