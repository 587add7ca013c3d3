#include "CrossPlatform/app/KeyboardStateSource.h"

#include <QGuiApplication>
#include <QKeyEvent>

KeyboardStateSource::KeyboardStateSource(QObject* application)
    : QObject(application)
{
    if (application)
        application->installEventFilter(this);
    Register(this);
}

KeyboardStateSource::~KeyboardStateSource()
{
    if (Current() == this)
        Register(nullptr);
}

bool KeyboardStateSource::IsShiftDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool KeyboardStateSource::IsControlDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool KeyboardStateSource::IsKeyDown(int key, bool keypad) const
{
    return mHeld.contains(qMakePair(key, keypad));
}

bool KeyboardStateSource::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            break;
        const QPair<int, bool> entry(key->key(), key->modifiers().testFlag(Qt::KeypadModifier));
        if (event->type() == QEvent::KeyPress)
            mHeld.insert(entry);
        else
            mHeld.remove(entry);
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Keys released in another window never reach this one.
        mHeld.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
