#pragma once

// The keyboard modifiers held down at this moment. The libraries below the user interface link no
// GUI, so the application registers the source that reads them; with none registered no key counts
// as held. Main thread.
class IModifierSource
{
public:
    virtual ~IModifierSource() = default;
    virtual bool IsShiftDown() const = 0;
    virtual bool IsControlDown() const = 0;

    // The registered source, or null.
    static IModifierSource* Current();
    // Registers the source (null withdraws it); the caller keeps ownership.
    static void Register(IModifierSource* source);
    // Both Shift and Ctrl are held down.
    static bool AreShiftAndControlDown();
};
