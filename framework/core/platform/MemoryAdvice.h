#pragma once
#include <cstddef>

// Tells the system that a large buffer about to be filled is best backed by huge pages, so that
// filling it takes a few page faults in place of one per 4 KiB. Only whole huge pages inside the
// buffer are advised; a system without them ignores the advice. Any thread.
void AdviseHugePages(void* data, size_t bytes);
