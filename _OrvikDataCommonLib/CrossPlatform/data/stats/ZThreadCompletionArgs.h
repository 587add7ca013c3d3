#pragma once

// Base of every result that a worker thread hands to its completion callback.
// A plain value: each hop to another thread copies it.
class ZThreadCompletionArgs
{
public:
    ZThreadCompletionArgs() = default;
    ZThreadCompletionArgs(const ZThreadCompletionArgs&) = default;
    ZThreadCompletionArgs& operator=(const ZThreadCompletionArgs&) = default;
    virtual ~ZThreadCompletionArgs() = default;
};
