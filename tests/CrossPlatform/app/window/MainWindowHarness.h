#pragma once
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QFile>

#include <memory>

// What a main window without the application object stands on: the shipped English texts, no instance
// lock of an earlier case, a fresh undo stack, the test clock and the scripted asker. Stop takes the
// window down first.
class MainWindowHarness
{
protected:
    void StartServices()
    {
        LoadEnglishTexts();
        QFile::remove(MainWindow::InstanceLockPath());
        ZUndoStack::Initialize(true);
        mClock = std::make_unique<TestClock>();
        mAsker = std::make_unique<ScriptedAsker>();
    }
    void Stop()
    {
        mWindow.reset();
        mAsker.reset();
        ZUndoStack::DestroyInstance();
        mClock.reset();
    }

    std::unique_ptr<TestClock> mClock;
    std::unique_ptr<ScriptedAsker> mAsker;
    std::unique_ptr<MainWindow> mWindow;
};
