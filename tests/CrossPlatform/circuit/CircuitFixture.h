/*
 * Gives circuit tests a diagram in a scene, and helpers that create components by kind and read
 * the undo history. The suite loads texts and units once, while each test gets a new undo stack
 * and diagram. Kinds are registered before the diagram exists, so CreateComponent finds them.
 * Derived fixtures run this SetUp first and this TearDown last.
 */
#pragma once
#include "CrossPlatform/circuit/CircuitComponentLabelItem.h"
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/support/circuit/TestCircuitDiagram.h"
#include "tests/support/circuit/TestComponentKinds.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace VNCircuitLibrary;

// A diagram in a scene with the stand-ins of the component kinds, the English texts, the catalog's
// units, the undo stack recording and the test clock.
class CircuitTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        UseEnglishNumberTexts();
        SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
        ZUnitGroups::Load();
    }
    static void TearDownTestSuite()
    {
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }

    void SetUp() override
    {
        ZUndoStack::Initialize(true);
        RegisterTestComponentKinds();
        mDiagram = new TestCircuitDiagram;
        mScene.addItem(mDiagram);
    }
    void TearDown() override
    {
        // Clears the commands while the diagram they act on still exists. Deleting the diagram
        // also takes it out of mScene, which outlives TearDown and would otherwise delete it
        // again.
        ZUndoStack::Instance()->Clear();
        delete mDiagram;
        ZUndoStack::DestroyInstance();
    }

    template <class Item = CircuitGraphicsItem> Item* Create(int kind, const QPointF& at)
    {
        // Null when the kind yields another class than Item.
        return dynamic_cast<Item*>(mDiagram->CreateComponent(kind, at));
    }
    EditableComponentGraphicsItem* Editable(int kind, const QPointF& at)
    {
        return Create<EditableComponentGraphicsItem>(kind, at);
    }
    static QUndoStack* UndoStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // -1 tells a stack that wasn't found from an empty one, which counts 0.
    static int UndoCount() { return UndoStack() ? UndoStack()->count() : -1; }

    TestClock mClock;
    QGraphicsScene mScene;
    TestCircuitDiagram* mDiagram = nullptr;
};
