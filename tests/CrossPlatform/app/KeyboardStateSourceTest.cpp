#include "CrossPlatform/app/KeyboardStateSource.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include <gtest/gtest.h>

// Keys sent to any object pass the application's filter; a release, and leaving the program, end
// them.
TEST(KeyboardStateSource, FollowsKeysAcrossTheProgramUntilReleasedOrTheProgramIsLeft)
{
    QObject target;
    KeyboardStateSource source(QCoreApplication::instance());
    EXPECT_EQ(IModifierSource::Current(), &source);
    const auto send = [&target](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool repeat) {
        QKeyEvent event(type, key, modifiers, QString(), repeat);
        QCoreApplication::sendEvent(&target, &event);
    };
    send(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, false);
    send(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, false);
    EXPECT_TRUE(IModifierSource::IsKeyHeld(Qt::Key_K, false));
    EXPECT_TRUE(IModifierSource::IsKeyHeld(Qt::Key_Plus, true));
    EXPECT_FALSE(IModifierSource::IsKeyHeld(Qt::Key_Plus, false)) << "the keypad's key is its own";
    // An auto-repeated release is not the key's release.
    send(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, true);
    EXPECT_TRUE(source.IsKeyDown(Qt::Key_K, false));
    send(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, false);
    EXPECT_FALSE(source.IsKeyDown(Qt::Key_K, false));
    QEvent leave(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &leave);
    EXPECT_FALSE(source.IsKeyDown(Qt::Key_Plus, true));
}

TEST(KeyboardStateSource, LeavesNoSourceBehind)
{
    {
        KeyboardStateSource source(QCoreApplication::instance());
    }
    EXPECT_EQ(IModifierSource::Current(), nullptr);
    EXPECT_FALSE(IModifierSource::IsKeyHeld(Qt::Key_K, false));
}
