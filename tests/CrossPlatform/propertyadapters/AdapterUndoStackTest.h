#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QUndoStack>
#include <gtest/gtest.h>

// English texts and a fresh application undo stack for each test of an adapter that pushes commands.
class AdapterUndoStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEnglishNumberTexts();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override { ZUndoStack::DestroyInstance(); }
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
};

// The same with the real repository in a temporary staging folder, for adapters of data sources.
class AdapterRepositoryTest : public AdapterUndoStackTest
{
protected:
    void SetUp() override
    {
        AdapterUndoStackTest::SetUp();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
    }
    void TearDown() override
    {
        AdapterUndoStackTest::TearDown();
        ZDataRepository::DestroyInstance();
    }
};
