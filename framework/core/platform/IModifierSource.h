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
    // A key (Qt's key code) held down, on the numeric keypad when keypad is set; none by default.
    virtual bool IsKeyDown(int key, bool keypad) const
    {
        (void)key;
        (void)keypad;
        return false;
    }

    // The registered source, or null.
    static IModifierSource* Current();
    // Registers the source (null withdraws it); the caller keeps ownership.
    static void Register(IModifierSource* source);
    // Both Shift and Ctrl are held down.
    static bool AreShiftAndControlDown();
    // The key is held down, as the registered source tells; false without one.
    static bool IsKeyHeld(int key, bool keypad);
};
