/*
 * Gives each controller test a new recording undo stack and the English texts, and cleans up
 * behind it. SetUp copies the shared PropertyTexts before anything is filled in, and TearDown
 * destroys the stack and writes the copy back, so the texts of one test don't reach the next. The
 * static helpers look at the stack that exists between these two calls.
 */
#pragma once
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/properties/DemoObject.h"
#include "tests/support/properties/RecordingPropertyBrowser.h"
#include "tests/support/properties/TestObjectController.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/PanelToolConstants.h"

#include <QUndoStack>
#include <gtest/gtest.h>

// The controller tests run against the real undo stack, recording, with the shipped English texts.
class ObjectControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZUndoStack::Initialize(true);
        for (int i = 0; i < PropertyTextCount; ++i)
            mSavedTexts[i] = PropertyTexts[i];
        UseEnglishNumberTexts();
        FillPropertyFrameworkTexts([](int id) { return ZResourceManager::GetString(id); });
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        for (int i = 0; i < PropertyTextCount; ++i)
            PropertyTexts[i] = mSavedTexts[i];
    }

    static ZUndoStack* Stack() { return ZUndoStack::Instance(); }
    static QUndoStack* MainStack()
    {
        return Stack()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // The texts of the commands on the main stack, oldest first.
    static QStringList CommandTexts()
    {
        QStringList texts;
        QUndoStack* stack = MainStack();
        // A null stack ends the loop before count() is called, and the list is then empty.
        for (int i = 0; stack && i < stack->count(); ++i)
            texts << stack->command(i)->text();
        return texts;
    }

    QString mSavedTexts[PropertyTextCount];
};
