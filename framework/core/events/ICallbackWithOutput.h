#pragma once

// A callback that receives its argument when it is invoked (a worker's result record). Clone
// gives a new copy owned by the caller.
template <typename A> class ICallbackWithOutput
{
public:
    ICallbackWithOutput() = default;
    ICallbackWithOutput(const ICallbackWithOutput&) = delete;
    ICallbackWithOutput& operator=(const ICallbackWithOutput&) = delete;
    virtual ~ICallbackWithOutput() = default;

    virtual void Invoke(A result) = 0;
    virtual ICallbackWithOutput* Clone() const = 0;
};
