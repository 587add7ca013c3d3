#pragma once
#include <vector>

class SetupChannelInfo;

// The port entries of one interface block, in channel order; the block owns them.
using SetupChannelVector = std::vector<SetupChannelInfo*>;
