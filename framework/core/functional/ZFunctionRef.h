#pragma once

#include <memory>
#include <type_traits>
#include <utility>

// A callable handed down a call and used only during it: what a const std::function& parameter does,
// without the allocation that std::function makes for a lambda capturing more than two references.
// It refers to the callable it was made from, so it is a parameter type only, never stored.
template <typename Signature> class ZFunctionRef;

template <typename Result, typename... Args> class ZFunctionRef<Result(Args...)>
{
public:
    template <typename Callable,
        typename = std::enable_if_t<!std::is_same<std::decay_t<Callable>, ZFunctionRef>::value>>
    ZFunctionRef(Callable&& callable) noexcept
        : mCallable(const_cast<void*>(static_cast<const void*>(std::addressof(callable))))
        , mCall(&Call<std::remove_reference_t<Callable>>)
    {
    }

    Result operator()(Args... args) const { return mCall(mCallable, std::forward<Args>(args)...); }

private:
    template <typename Callable> static Result Call(void* callable, Args... args)
    {
        return (*static_cast<Callable*>(callable))(std::forward<Args>(args)...);
    }

    void* mCallable;
    Result (*mCall)(void*, Args...);
};
