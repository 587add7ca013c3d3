#pragma once
#include "framework/core/platform/IModifierSource.h"

#include <QObject>
#include <QPair>
#include <QSet>

// The program's answer to which keys are held down: the modifiers as the window system reports them,
// and other keys as their presses and releases pass through the application. Registered while it
// lives. Main thread.
class KeyboardStateSource : public QObject, public IModifierSource
{
public:
    explicit KeyboardStateSource(QObject* application);
    ~KeyboardStateSource() override;

    bool IsShiftDown() const override;
    bool IsControlDown() const override;
    bool IsKeyDown(int key, bool keypad) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Key code and whether it came from the keypad.
    QSet<QPair<int, bool>> mHeld;
};
