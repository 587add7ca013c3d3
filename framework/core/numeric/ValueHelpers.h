#pragma once
#include <QString>

// Small helpers shared across the program: initialisers of enumeration wrappers, the empty callback,
// and the reader that gives an empty text.
// Threading: pure functions; any thread.

// Stores value into an enumeration wrapper (anything constructible from an int) and returns it.
template <typename Wrapper> Wrapper& SetInt(Wrapper& wrapper, int value)
{
    wrapper = Wrapper(value);
    return wrapper;
}

// Marks an enumeration wrapper invalid until it is set.
template <typename Wrapper> Wrapper& SetIntInvalid(Wrapper& wrapper)
{
    return SetInt(wrapper, -1);
}

// The empty callback and default handler.
void DoNothing();

// Clears text and returns false: where a text would be read and none is wanted.
bool ReadEmptyText(QString& text);
