/*
 * Fixture template for tests of a display that lives in a workbook item. A test calls MakeDisplay
 * first, which resets the shared settings, repository, number book and undo stack before it
 * creates the content; the other helpers then work on those singletons. TearDown removes the item
 * before the singletons.
 */
#pragma once
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QGraphicsScene>
#include <QUndoGroup>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <vector>

// A display made by its class name inside a workbook item on a scene, with a recording undo stack, and
// measurements whose runs the test fills.
template <class Display> class BinnedDisplayOnPage : public ::testing::Test
{
protected:
    // The ASSERT checks return from this method only, so after a failure the calling test goes on
    // with mDisplay still null.
    void MakeDisplay(const QString& className)
    {
        ZSettings().clear();
        UseEnglishNumberTexts();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZNumberedObjectID::ResetNumberBook();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mItem = new StandardWorkbookItem;
        mScene.addItem(mItem);
        mItem->resize(600, 400);
        ASSERT_TRUE(mItem->CreateContent(className));
        mDisplay = qobject_cast<Display*>(mItem->GetContentWidget());
        ASSERT_NE(mDisplay, nullptr);
    }
    void TearDown() override
    {
        // Deleting the item also takes it out of mScene, so the scene does not delete it a second
        // time. If MakeDisplay never ran, the pointer is null and the delete does nothing.
        delete mItem;
        mItem = nullptr;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }
    static QUndoStack* Stack()
    {
        auto* group = ZUndoStack::Instance()->findChild<QUndoGroup*>();
        // value(0) yields null for a group without stacks, so callers get null both then and when
        // no group is found.
        return group ? group->stacks().value(0) : nullptr;
    }
    // A measurement with one run of the values, a tenth of a second apart.
    TestDataMeasurement* AddMeasurement(const std::vector<double>& values, int type = 1007)
    {
        auto* measurement = new TestDataMeasurement(type);
        ZDataRepository::Instance()->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        // Three values get the times 0, 0.1 and 0.2; an empty vector leaves the run without rows.
        for (size_t i = 0; i < values.size(); ++i)
            run->AppendValue(ZDataValue::MakeSet(0.1 * double(i)), ZDataValue::MakeSet(values[i]));
        return measurement;
    }

    QGraphicsScene mScene;
    StandardWorkbookItem* mItem = nullptr;
    Display* mDisplay = nullptr;
};
