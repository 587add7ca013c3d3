/*
 * Follows an edit from the controller's item to the objects behind it, onto the undo stack and
 * back into the rows. Edit() stands for the user's change; the tests then read the objects
 * directly, count the commands and compare the rows, often again after Undo() and Redo(). One edit
 * makes at most one command however many objects share the item, and that command covers only the
 * objects whose value really changed. The tests also cover setters that refuse a value, writes
 * that bypass undo, and objects deleted while a command still refers to them.
 */
#include "tests/CrossPlatform/properties/ui/controllers/ObjectControllerFixture.h"

#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZMinMaxPropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"

#include <QColor>

namespace {

// Reads the colour from the object and not from the controller's item, so a write that never
// arrived can't be hidden by what the item shows.
QColor LineColourOf(const DemoObject& demo)
{
    return demo.property("LineColour").value<QColor>();
}

TEST_F(ObjectControllerTest, AnEditOfASharedItemWritesEveryObjectAsOneUndoStep)
{
    DemoObject red;
    DemoObject blue;
    blue.setProperty("LineColour", QColor(Qt::blue));
    TestObjectController controller;
    controller.SetObjects({ { &red, true }, { &blue, true } });
    ASSERT_TRUE(controller.Rows().contains("Appearance: Line colour = (values differ)"));

    ASSERT_TRUE(controller.Edit("Appearance: Line colour", QColor(Qt::green)));
    EXPECT_EQ(LineColourOf(red), QColor(Qt::green));
    EXPECT_EQ(LineColourOf(blue), QColor(Qt::green));
    EXPECT_EQ(CommandTexts(), QStringList({ "Change Line colour" }));
    EXPECT_TRUE(controller.Rows().contains("Appearance: Line colour = #00ff00"));

    Stack()->Undo();
    // The two objects held different colours before the edit, so undo has to give each its own old
    // value back and not one value to both.
    EXPECT_EQ(LineColourOf(red), QColor(Qt::red));
    EXPECT_EQ(LineColourOf(blue), QColor(Qt::blue));
    EXPECT_TRUE(controller.Rows().contains("Appearance: Line colour = (values differ)"));
    Stack()->Redo();
    EXPECT_EQ(LineColourOf(red), QColor(Qt::green));
    EXPECT_EQ(LineColourOf(blue), QColor(Qt::green));
    EXPECT_TRUE(controller.Rows().contains("Appearance: Line colour = #00ff00"));
    // Undo and redo write to the objects too, but those writes must not add commands of their own.
    EXPECT_EQ(CommandTexts().size(), 1);
}

TEST_F(ObjectControllerTest, ChoosingTheValueTheLastObjectHasWritesItToTheOthers)
{
    DemoObject red;
    DemoObject blue;
    blue.setProperty("LineColour", QColor(Qt::blue));
    TestObjectController controller;
    controller.SetObjects({ { &red, true }, { &blue, true } });
    // The item holds blue, the value of the object that came last.
    ASSERT_TRUE(controller.Edit("Appearance: Line colour", QColor(Qt::blue)));
    // The item held blue before and after the edit, so skipping a value that seems unchanged would
    // have left the first object red.
    EXPECT_EQ(LineColourOf(red), QColor(Qt::blue));
    EXPECT_EQ(CommandTexts().size(), 1);
    EXPECT_TRUE(controller.Rows().contains("Appearance: Line colour = #0000ff"));
    // Only the object that changed goes back.
    Stack()->Undo();
    EXPECT_EQ(LineColourOf(red), QColor(Qt::red));
    EXPECT_EQ(LineColourOf(blue), QColor(Qt::blue));
}

TEST_F(ObjectControllerTest, AnObjectThatRefusesAValueIsNotRecordedAndTheItemShowsWhatItHolds)
{
    struct Case
    {
        const char* mWhat;
        bool mFirstRefuses;
        bool mSecondRefuses;
        int mCommands;
        QString mRow;
    };
    // A command is recorded as soon as one object accepts the value. If only the last object
    // refuses, the first holds "Edited" and the last "Demo", so the row is marked; if both refuse,
    // both still hold "Demo" and there is nothing to undo.
    const Case cases[] = {
        { "one object refuses", true, false, 1, "General: Title = (values differ)" },
        { "both refuse", true, true, 0, "General: Title = Demo" },
        { "the last object refuses", false, true, 1, "General: Title = (values differ)" },
        { "neither refuses", false, false, 1, "General: Title = Edited" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        DemoObject first;
        DemoObject second;
        first.mRefuseTitles = c.mFirstRefuses;
        second.mRefuseTitles = c.mSecondRefuses;
        TestObjectController controller;
        controller.SetObjects({ { &first, true }, { &second, true } });
        // All cases of this test use the same stack, so the command of the case before has to go
        // or it would be counted here.
        Stack()->Clear();
        ASSERT_TRUE(controller.Edit("General: Title", QStringLiteral("Edited")));
        EXPECT_EQ(CommandTexts().size(), c.mCommands);
        EXPECT_TRUE(controller.Rows().contains(c.mRow)) << controller.Rows().join('\n').toStdString();
        // Undo touches only what changed.
        if (c.mCommands) {
            Stack()->Undo();
            EXPECT_EQ(first.GetTitle(), "Demo");
            EXPECT_EQ(second.GetTitle(), "Demo");
            EXPECT_TRUE(controller.Rows().contains("General: Title = Demo"));
        }
    }
}

TEST_F(ObjectControllerTest, ARefusedEditOfAnUnsharedItemShowsTheStoredValueAtOnce)
{
    // The menu view shows the level, whose setter refuses levels below 0.
    DemoObject demo;
    TestObjectController controller(4);
    controller.SetObject(&demo, true);
    ASSERT_TRUE(controller.Rows().contains("Level = 1"));
    ASSERT_TRUE(controller.Edit("Level", -3));
    EXPECT_EQ(demo.GetLevel(), 1);
    EXPECT_TRUE(controller.Rows().contains("Level = 1"));
    // The row's text and the manager's value are checked separately, because the refused -3 must
    // not stay behind in the item either.
    EXPECT_EQ(controller.ManagerOf(QMetaType::Int)->Value(controller.Item("Level")), QVariant(1));
}

TEST_F(ObjectControllerTest, SomeEditsAreWrittenWithoutAnUndoStep)
{
    struct Case
    {
        const char* mWhat;
        int mKind;
        bool mRecordUndo;
        const char* mPath;
        QVariant mValue;
        QVariantList mNotified;
    };
    // The first case has no undo because of the flag passed with the object. The other two are
    // shown with the flag set, so there the property itself must keep the command away.
    const Case cases[] = {
        { "an object entered without undo", 1, false, "General: Title", QStringLiteral("New"), { "New" } },
        { "a property whose metadata keeps undo for itself", 4, true, "Level", 7, { 7 } },
        { "a command", 2, true, "Reset", QVariant::fromValue(ZCommand()), { "reset" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        DemoObject demo;
        TestObjectController controller(c.mKind);
        controller.SetObject(&demo, c.mRecordUndo);
        ASSERT_TRUE(controller.Edit(c.mPath, c.mValue));
        // Exactly one notification shows that the value was written, and written once.
        EXPECT_EQ(demo.mNotified, c.mNotified);
        EXPECT_TRUE(CommandTexts().isEmpty());
    }
}

TEST_F(ObjectControllerTest, ASharedCommandIsNeverMarkedAndReachesEveryObjectOnce)
{
    DemoObject first;
    DemoObject second;
    TestObjectController controller(2);
    controller.SetObjects({ { &first, true }, { &second, true } });
    // A command has no value that could differ between objects, so its row is the same before and
    // after the edit and carries no mark.
    EXPECT_TRUE(controller.Rows().contains("Reset = "));
    ASSERT_TRUE(controller.Edit("Reset", QVariant::fromValue(ZCommand())));
    EXPECT_EQ(first.mNotified, QVariantList({ "reset" }));
    EXPECT_EQ(second.mNotified, QVariantList({ "reset" }));
    EXPECT_TRUE(controller.Rows().contains("Reset = "));
    EXPECT_TRUE(CommandTexts().isEmpty());
}

TEST_F(ObjectControllerTest, ObjectsDeletedAfterAnEditLeaveTheCommandToTheRestAndThenObsolete)
{
    // Created with new because the test deletes the objects itself while the controller and the
    // recorded command still refer to them.
    auto* first = new DemoObject;
    auto* second = new DemoObject;
    TestObjectController controller;
    controller.SetObjects({ { first, true }, { second, true } });
    ASSERT_TRUE(controller.Edit("Appearance: Line colour", QColor(Qt::green)));
    ASSERT_EQ(CommandTexts().size(), 1);

    // The view follows the object that is left.
    delete first;
    EXPECT_EQ(controller.GetObjects().size(), 1);
    EXPECT_FALSE(controller.HasSharedItems());
    EXPECT_TRUE(controller.Rows().contains("Appearance: Line colour = #00ff00"));
    // The command was recorded for two objects; with the first one gone, undo and redo must pass
    // over it and still reach the second.
    Stack()->Undo();
    EXPECT_EQ(LineColourOf(*second), QColor(Qt::red));
    EXPECT_TRUE(controller.Rows().contains("Appearance: Line colour = #ff0000"));
    Stack()->Redo();
    EXPECT_EQ(LineColourOf(*second), QColor(Qt::green));
    EXPECT_TRUE(controller.Rows().contains("Appearance: Line colour = #00ff00"));

    // With no object left, the command goes at its next undo.
    delete second;
    EXPECT_TRUE(controller.Rows().isEmpty());
    // Deleting the last object doesn't touch the stack: the command still counts as undoable until
    // someone tries it.
    EXPECT_TRUE(Stack()->CanUndo());
    // QUndoStack deletes a command that is obsolete once its undo has run, so neither a step nor a
    // redo is left.
    Stack()->Undo();
    EXPECT_TRUE(CommandTexts().isEmpty());
    EXPECT_FALSE(Stack()->CanRedo());
}

TEST_F(ObjectControllerTest, AnObjectShownTwiceLeavesTheViewWhole)
{
    auto* twice = new DemoObject;
    DemoObject other;
    TestObjectController controller;
    // The same object stands first and last, with different flags. Deleting it has to remove both
    // entries, or the view would keep a dangling pointer.
    controller.SetObjects({ { twice, true }, { &other, true }, { twice, false } });
    delete twice;
    // constFirst() needs a list that isn't empty, so a wrong size ends the test here.
    ASSERT_EQ(controller.GetObjects().size(), 1);
    EXPECT_EQ(controller.GetObjects().constFirst().object, &other);
    EXPECT_TRUE(controller.Rows().contains("General: Title = Demo"));
}

TEST_F(ObjectControllerTest, APartEditedInASubPropertyIsOneUndoStepOfTheWholeValue)
{
    DemoObject demo;
    // Set before the controller sees the object, so this write is the starting value and not an
    // edit.
    demo.setProperty("Limits", QVariant::fromValue(ZIntMinMaxType(20, 80)));
    TestObjectController controller;
    controller.SetObject(&demo, true);
    QtProperty* lower = controller.Item("Limits: Low");
    ASSERT_NE(lower, nullptr);
    // The cast is unchecked and relies on this value type being served by a
    // ZMinMaxPropertyManager.
    auto* limits
        = static_cast<ZMinMaxPropertyManager*>(controller.ManagerOf(ZIntMinMaxType::RegisterMetaType()));
    // Only the lower part is set, through the manager of the parts. The object gets a whole new
    // value, 20 to 80 becoming 5 to 80, and the command is named after "Limits" and not after
    // "Low".
    limits->GetIntPropertyManager()->SetValue(lower, 5);
    EXPECT_EQ(demo.property("Limits").value<ZIntMinMaxType>(), ZIntMinMaxType(5, 80));
    EXPECT_EQ(CommandTexts(), QStringList({ "Change Limits" }));
    Stack()->Undo();
    EXPECT_EQ(demo.property("Limits").value<ZIntMinMaxType>(), ZIntMinMaxType(20, 80));
    EXPECT_TRUE(controller.Rows().contains("Limits: Low = 20"));
}

} // namespace
