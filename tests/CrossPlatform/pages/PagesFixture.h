#pragma once
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/support/ui/ProgramPictures.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <gtest/gtest.h>

// The shipped English texts (the registry builds its labels from them on first use), the pictures laid
// beside the programs and a fresh undo stack per case.
class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        UseProgramPictures();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override { ZUndoStack::DestroyInstance(); }
};
