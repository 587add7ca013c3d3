#pragma once
#include <string>
#include <vector>

// Names registered by static initialisers of linked libraries.
std::vector<std::string>& ProbeRegistry();
