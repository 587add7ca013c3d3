/*
 * Follows a mode parameter through user actions (new calculation, choice from the menu, text typed
 * into the edit) and checks the undo command each one pushes. Each test acts on a
 * RecordingModeWidget, looks at the top of the shared undo stack, and then undoes and redoes to
 * see that state, followed id and repository go back and forth together. Describe turns a command
 * into a short text so that tables of typed entries can be compared row by row. Questions to the
 * user are answered by a ScriptedAsker set up before the entry.
 */
#include "tests/CrossPlatform/outputs/ExpressionWidgetFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/outputs/ChooseAndModifyExpressionCommand.h"
#include "CrossPlatform/outputs/ChooseExpressionCommand.h"
#include "CrossPlatform/outputs/CreateNewExpressionCommand.h"
#include "CrossPlatform/outputs/ModifyAndRenameExpressionCommand.h"
#include "CrossPlatform/outputs/ModifyExpressionCommand.h"
#include "CrossPlatform/outputs/UseModeOrExpressionCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataMeasurement.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The command's kind and what it applies.
QString Describe(const QUndoCommand* command)
{
    // Null stands for an entry that pushed nothing, which the tables write as "none".
    if (!command)
        return QStringLiteral("none");
    // dynamic_cast also accepts a class derived from the one asked for, so the combined kinds are
    // tried before the plain ones. Put the other way round, a derived command would be reported as
    // its base.
    if (const auto* rename = dynamic_cast<const ModifyAndRenameExpressionCommand*>(command))
        return QStringLiteral("modify+rename ") + rename->GetNewName();
    // The text is compacted like the expected one: a new text "b2 = 7" is described as "modify
    // b2=7".
    if (const auto* modify = dynamic_cast<const ModifyExpressionCommand*>(command))
        return QStringLiteral("modify ") + StripDirectionMarks(modify->GetNewText()).remove(QLatin1Char(' '));
    if (dynamic_cast<const ChooseAndModifyExpressionCommand*>(command))
        return QStringLiteral("choose+modify");
    if (dynamic_cast<const ChooseExpressionCommand*>(command))
        return QStringLiteral("choose");
    if (dynamic_cast<const ZDataUndoRenameIDataMeasurement*>(command))
        return QStringLiteral("rename");
    // No table row expects this, so a command of an unforeseen kind shows up as a mismatch.
    return QStringLiteral("other");
}

// The parameter enters the expression state with a new calculation of its own namespace, one undo
// step; undo deletes it, redo brings it back under the same id.
TEST_F(ExpressionWidgetTest, NewCalculationInTheValueStateIsOneStepThatUndoesAndRedoes)
{
    RecordingModeWidget widget;
    widget.OnCreateNewExpression();
    ASSERT_EQ(MainStack()->count(), 1);
    const QUndoCommand* top = Top();
    ASSERT_NE(dynamic_cast<const UseModeOrExpressionCommand*>(top), nullptr);
    // No children means a single command and not a macro: entering the state and creating the
    // calculation are one step in one object.
    EXPECT_EQ(top->childCount(), 0);
    EXPECT_EQ(top->text(), QStringLiteral("Switch Between Value and Calculation"));

    EXPECT_TRUE(widget.IsExpressionState());
    // Kept for the redo, which has to bring back this id and not make a new one; anything that
    // refers to the calculation by id depends on that.
    const QUuid created = widget.FollowedId();
    ASSERT_FALSE(created.isNull());
    const QString name = LongName(created);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Switch "))) << qPrintable(name);
    // The name leads back to the same source, so the new calculation is registered in the
    // repository under it.
    EXPECT_EQ(mRepository->FindSourceByName(name, 2), Source(created));
    EXPECT_EQ(Source(created)->GetSourceType(), 1007);
    EXPECT_EQ(dynamic_cast<const UseModeOrExpressionCommand*>(top)->GetCreatedId(), created);
    // The widget is never shown, so isVisible() would be false for both controls. isVisibleTo()
    // tells whether they would appear if the widget did.
    EXPECT_TRUE(widget.GetCalculationEdit()->isVisibleTo(&widget));
    EXPECT_FALSE(widget.GetAutoCheckBox()->isVisibleTo(&widget));
    EXPECT_EQ(widget.mChanges, 1);

    // Undo has to reverse everything: state, source, followed expression, visible controls and the
    // change count.
    Undo();
    EXPECT_FALSE(widget.IsExpressionState());
    EXPECT_EQ(Source(created), nullptr);
    EXPECT_EQ(widget.Followed(), nullptr);
    EXPECT_TRUE(widget.GetAutoCheckBox()->isVisibleTo(&widget));
    EXPECT_EQ(widget.mChanges, 0);

    Redo();
    EXPECT_TRUE(widget.IsExpressionState());
    EXPECT_EQ(widget.FollowedId(), created);
    ASSERT_NE(Source(created), nullptr);
    EXPECT_EQ(LongName(created), name);
    EXPECT_EQ(widget.mChanges, 1);
}

// With an expression already followed, a new calculation from the value state is a macro of entering
// the state and creating; in the expression state the create command alone.
TEST_F(ExpressionWidgetTest, NewCalculationWithAnExpressionFollowedCreatesAnother)
{
    RecordingModeWidget widget;
    widget.OnCreateNewExpression();
    const QUuid first = widget.FollowedId();
    // Back to the value state with the first calculation still followed. This pushes no command,
    // as the count of 2 after the next creation shows.
    widget.SetExpressionState(false, false, false);

    widget.OnCreateNewExpression();
    ASSERT_EQ(MainStack()->count(), 2);
    const QUndoCommand* macro = Top();
    // Children are redone in order and undone in reverse, so the state is entered before the
    // calculation is made and left after it is deleted.
    ASSERT_EQ(macro->childCount(), 2);
    EXPECT_NE(dynamic_cast<const UseModeOrExpressionCommand*>(macro->child(0)), nullptr);
    EXPECT_NE(dynamic_cast<const CreateNewExpressionCommand*>(macro->child(1)), nullptr);
    EXPECT_EQ(macro->text(), QStringLiteral("New Calculation"));
    const QUuid second = widget.FollowedId();
    EXPECT_NE(second, first);
    EXPECT_TRUE(LongName(second).startsWith(QStringLiteral("Switch "))) << qPrintable(LongName(second));
    EXPECT_NE(LongName(second), LongName(first));
    EXPECT_TRUE(widget.IsExpressionState());

    // With a parameter name the command's text gains "for Output 1"; with the empty name before,
    // it was "New Calculation" alone.
    widget.mName = QStringLiteral("Output 1");
    widget.OnCreateNewExpression();
    ASSERT_EQ(MainStack()->count(), 3);
    EXPECT_NE(dynamic_cast<const CreateNewExpressionCommand*>(Top()), nullptr);
    EXPECT_EQ(Top()->text(), QStringLiteral("New Calculation for Output 1"));
    const QUuid third = widget.FollowedId();

    // The first undo goes from the third calculation to the second. The next one takes back the
    // whole macro: value state, first calculation followed, second deleted.
    Undo();
    EXPECT_EQ(widget.FollowedId(), second);
    EXPECT_EQ(Source(third), nullptr);
    Undo();
    EXPECT_FALSE(widget.IsExpressionState());
    EXPECT_EQ(widget.FollowedId(), first);
    EXPECT_EQ(Source(second), nullptr);
    // Two redos replay the macro and the single create. The third calculation returns under its
    // old id, so the commands kept the ids they made.
    Redo();
    Redo();
    EXPECT_EQ(widget.FollowedId(), third);
    EXPECT_NE(Source(second), nullptr);
    EXPECT_NE(Source(third), nullptr);
}

// The calculations menu lists the calculated sources that are not deleted, as the calculator shows
// them, each with its id; it is filled afresh at every opening and reads names as plain text.
TEST_F(ExpressionWidgetTest, CalculationsMenuListsCalculationsAtEveryOpening)
{
    // A source that is not calculated; it must not turn up among the menu entries.
    Register(1000, QStringLiteral("Voltage"));
    const QUuid a = Enter(QStringLiteral("a = 2"));
    RecordingModeWidget widget;
    QMenu* menu = widget.GetCalculationsMenu();
    ASSERT_NE(menu, nullptr);
    // Emits aboutToShow by name, which fills the menu without opening a window, and writes each
    // entry as compacted text, a bar and the id from its DSID property.
    const auto open = [menu] {
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << Compact(action->text()) + QLatin1Char('|') + action->property("DSID").toString();
        return entries;
    };
    EXPECT_EQ(open(), QStringList { QStringLiteral("a=2|") + a.toString() });

    widget.OnCreateNewExpression();
    const QUuid own = widget.FollowedId();
    ZData::IDataSource* named = Source(own);
    // In an action's text a single ampersand marks a shortcut letter and is not drawn. The name
    // must therefore reach the menu as "R&&D" to be read as "R&D".
    named->SetLongName(QStringLiteral("R&D"));
    const QStringList entries = open();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0), QStringLiteral("a=2|") + a.toString());
    EXPECT_TRUE(entries.at(1).startsWith(QStringLiteral("[R&&D]"))) << qPrintable(entries.at(1));
    EXPECT_TRUE(entries.at(1).endsWith(own.toString())) << qPrintable(entries.at(1));

    // The menu is not told of the deletion; the entry disappears because the next opening builds
    // the list again.
    ASSERT_TRUE(mRepository->DeleteDataSource(own, true));
    EXPECT_EQ(open(), QStringList { QStringLiteral("a=2|") + a.toString() });
}

// From the menu: in the value state one macro that chooses and enters the state; in the expression
// state the choose command alone.
TEST_F(ExpressionWidgetTest, ChoosingFromTheMenuIsOneUndoStep)
{
    const QUuid a = Enter(QStringLiteral("a = 2"));
    const QUuid b = Enter(QStringLiteral("b = 3"));
    RecordingModeWidget widget;
    QMenu* menu = widget.GetCalculationsMenu();
    // The actions exist only after this signal, so it has to come before the menu is read.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    ASSERT_EQ(menu->actions().size(), 2);

    menu->actions().at(0)->trigger();
    ASSERT_EQ(MainStack()->count(), 1);
    const QUndoCommand* macro = Top();
    // The choice comes first and the state after it, so the calculation is already followed when
    // the state is entered.
    ASSERT_EQ(macro->childCount(), 2);
    EXPECT_NE(dynamic_cast<const ChooseExpressionCommand*>(macro->child(0)), nullptr);
    EXPECT_NE(dynamic_cast<const UseModeOrExpressionCommand*>(macro->child(1)), nullptr);
    EXPECT_EQ(macro->text(), QStringLiteral("Choose Calculation"));
    EXPECT_TRUE(widget.IsExpressionState());
    EXPECT_EQ(widget.FollowedId(), a);
    EXPECT_EQ(Compact(widget.GetCalculationEdit()->GetTextEditPlainText()), QStringLiteral("a=2"));
    EXPECT_EQ(widget.mModes.last(), QStringLiteral("parameter 3/4"));

    // Filled again, and the action is fetched afterwards: those of the earlier opening need not
    // exist any more.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    menu->actions().at(1)->trigger();
    ASSERT_EQ(MainStack()->count(), 2);
    EXPECT_NE(dynamic_cast<const ChooseExpressionCommand*>(Top()), nullptr);
    EXPECT_EQ(Top()->childCount(), 0);
    EXPECT_EQ(widget.FollowedId(), b);

    // The first undo returns to a, still in the expression state; the second undoes the macro and
    // with it the state and the change count.
    Undo();
    EXPECT_EQ(widget.FollowedId(), a);
    Undo();
    EXPECT_FALSE(widget.IsExpressionState());
    EXPECT_EQ(widget.mChanges, 0);
    // An action without an id chooses nothing.
    QAction stray(QStringLiteral("stray"), nullptr);
    widget.SlotCalcChooserMenuTriggered(&stray);
    // index() is tested, not count(), because the two undone commands remain on the stack. A push
    // would have moved the index to 1.
    EXPECT_EQ(MainStack()->index(), 0);
}

// A formula that the calculator turns into another calculation: undo brings the old one back and
// deletes the new one, redo the reverse, the ids the same through every cycle.
TEST_F(ExpressionWidgetTest, AModifyThatMakesANewCalculationSwapsTheTwoUnderTheirIds)
{
    RecordingModeWidget widget;
    widget.OnCreateNewExpression();
    const QUuid old = widget.FollowedId();
    // Uses the calculation's own name, "Switch 1", the first number after the fixture's reset. The
    // entry still yields a calculation with a new id, which the test is about.
    widget.OnExpressionEntered(QStringLiteral("Switch 1 = 2*3"));
    ASSERT_EQ(MainStack()->count(), 2);
    const auto* modify = dynamic_cast<const ModifyExpressionCommand*>(Top());
    ASSERT_NE(modify, nullptr);
    const QUuid made = widget.FollowedId();
    // The command holds both ids; undo and redo swap between them.
    EXPECT_EQ(modify->GetOldId(), old);
    EXPECT_EQ(modify->GetNewId(), made);
    EXPECT_EQ(TextOf(widget.Followed()), QStringLiteral("Switch1=2*3"));
    ASSERT_NE(made, old);
    // Not left beside the new one under the same name.
    EXPECT_EQ(Source(old), nullptr);
    // The old calculation is deleted but still kept in the repository, so undo can bring it back
    // under its id.
    EXPECT_NE(mRepository->FindDeletedDataSource(old), nullptr);
    // Several cycles, since an id that changed on a redo might only do harm at the next undo.
    for (int cycle = 0; cycle < 3; ++cycle) {
        Undo();
        EXPECT_EQ(widget.FollowedId(), old) << cycle;
        EXPECT_NE(Source(old), nullptr) << cycle;
        if (made != old)
            EXPECT_EQ(Source(made), nullptr) << cycle;
        Redo();
        EXPECT_EQ(widget.FollowedId(), made) << cycle;
        EXPECT_NE(Source(made), nullptr) << cycle;
        if (made != old)
            EXPECT_EQ(Source(old), nullptr) << cycle;
        EXPECT_EQ(TextOf(widget.Followed()), QStringLiteral("Switch1=2*3")) << cycle;
    }
}

// Every classification of an entered text with the answers given: which command (or none) is
// pushed, with what it applies and its text; undoing it leaves the followed calculation as it was.
TEST_F(ExpressionWidgetTest, EnteredTextPushesTheCommandItsClassificationAsksFor)
{
    Register(1000, QStringLiteral("Voltage"));
    const QUuid b = Enter(QStringLiteral("b = 3"));
    RecordingModeWidget widget;
    // The parameter's name, which ends up in command texts such as "Edit Calculation of Switch".
    widget.mName = QStringLiteral("Switch");
    widget.OnCreateNewExpression();
    // Gives the calculation the definition that the rows are measured against: [Voltage]*2 under
    // the name Switch 1. The id is read afterwards because an entry can replace the calculation by
    // one with another id.
    widget.OnExpressionEntered(QStringLiteral("Switch 1 = [Voltage]*2"));
    const QUuid followed = widget.FollowedId();
    ASSERT_NE(Source(followed), nullptr);
    ASSERT_EQ(Source(followed)->GetSourceType(), 1007);
    const QString definition = TextOf(widget.Followed());
    // Follows nothing yet, so its entries lead to the questions for a new calculation. Its rows
    // also show that numbers are not reused after an undo: the first makes Calculation1, the next
    // Calculation2.
    RecordingModeWidget fresh;

    // A row is decided by name and formula together. "c = [Voltage]*2" keeps the formula and only
    // renames, "c = [Voltage]*5" changes both. "b = 7" meets a name in use, so the answer decides:
    // Yes chooses and modifies b, No modifies under the free name b2, Cancel pushes nothing.
    const struct
    {
        bool mFresh;
        const char* mText;
        // The id of the question the row expects; null when the text should go through without
        // one.
        const char* mAnswerId;
        ZAskButton::Enum mAnswer;
        const char* mCommand;
        // Null means the command's text is not compared in this row.
        const char* mCommandText;
    } rows[] = {
        { false, "Switch 1 = [Voltage]*3", nullptr, ZAskButton::NoButton, "modify \"Switch1\"=[Voltage]*3",
            "Edit Calculation of Switch" },
        { false, "= [Voltage]*4", nullptr, ZAskButton::NoButton, "modify \"Switch1\"=[Voltage]*4", nullptr },
        { false, "b", nullptr, ZAskButton::NoButton, "choose", "Choose Calculation for Switch" },
        { false, "Voltage", nullptr, ZAskButton::NoButton, "none", nullptr },
        { false, "c = [Voltage]*2", nullptr, ZAskButton::NoButton, "rename", "Rename Measurement" },
        { false, "c = [Voltage]*5", nullptr, ZAskButton::NoButton, "modify+rename c",
            "Edit Calculation of Switch" },
        { false, "Voltage = 5", "CalculationNameOfSensorKeep", ZAskButton::Ok, "modify \"Switch1\"=5",
            nullptr },
        { false, "Voltage = 5", "CalculationNameOfSensorKeep", ZAskButton::Cancel, "none", nullptr },
        { false, "b = 7", "CalculationNameTaken", ZAskButton::Yes, "choose+modify", nullptr },
        { false, "b = 7", "CalculationNameTaken", ZAskButton::No, "modify b2=7", nullptr },
        { false, "b = 7", "CalculationNameTaken", ZAskButton::Cancel, "none", nullptr },
        { false, "[x] = 5", "CalculationNameInvalidKeep", ZAskButton::Ok, "modify \"Switch1\"=5", nullptr },
        { false, "[x] = 5", "CalculationNameInvalidKeep", ZAskButton::Cancel, "none", nullptr },
        { true, "Voltage = 5", "CalculationNameOfSensorNew", ZAskButton::Ok, "modify Calculation1=5",
            "Edit Calculation" },
        { true, "[x] = 3", "CalculationNameInvalidNew", ZAskButton::Ok, "modify Calculation2=3", nullptr },
        { true, "[x] = 3", "CalculationNameInvalidNew", ZAskButton::Cancel, "none", nullptr },
    };
    for (const auto& row : rows) {
        // A new asker for each row, so no answer is left over for the next.
        ScriptedAsker asker;
        if (row.mAnswerId)
            asker.Answer(QString::fromLatin1(row.mAnswerId), row.mAnswer);
        RecordingModeWidget& target = row.mFresh ? fresh : widget;
        // The index is taken, not the count: an undone command stays on the stack until the next
        // push replaces it. With two applied and one undone, a push moves the index from 2 to 3
        // while the count stays 3.
        const int before = MainStack()->index();
        const QString text = row.mText ? QString::fromUtf8(row.mText) : widget.Followed()->GetText(0);
        target.OnExpressionEntered(text);
        const int pushed = MainStack()->index() - before;
        // One entry by the user must never need two undos.
        ASSERT_LE(pushed, 1) << qPrintable(text);
        const QUndoCommand* command = pushed ? Top() : nullptr;
        EXPECT_EQ(Describe(command), QString::fromUtf8(row.mCommand)) << qPrintable(text);
        if (command && row.mCommandText)
            EXPECT_EQ(command->text(), QString::fromUtf8(row.mCommandText)) << qPrintable(text);
        // Takes the row's command back, so every row starts from the same definition.
        if (command)
            Undo();
        // Checked on widget for the fresh rows too: what is entered in one parameter must not
        // touch another's calculation.
        EXPECT_EQ(widget.FollowedId(), followed) << qPrintable(text);
        EXPECT_EQ(TextOf(widget.Followed()), definition) << qPrintable(text);
    }
    // The rows that chose or modified b were all undone, so its name must be as it was entered.
    EXPECT_EQ(LongName(b), QStringLiteral("b"));
}

// Texts that are no formula, a lone "=", a reference alone: each is classified and handed to the
// calculator as text under the parameter's own name (%1), nothing else; the calculator's verdict shows.
TEST_F(ExpressionWidgetTest, BadEntriesReachTheCalculatorAsTextOnly)
{
    Register(1000, QStringLiteral("Voltage"));
    // %1 stands for the calculation's own name, which is known only once the row has created it.
    // An incomplete formula such as "2+" still counts as an edit: it is pushed as a modify and
    // stays as typed in the followed line.
    const struct
    {
        const char* mText;
        const char* mCommand;
        const char* mFollowedText;
    } rows[] = {
        // The new calculation's definition is empty as it is.
        { "", "none", "%1=" },
        { "=", "none", "%1=" },
        { "2+", "modify %1=2+", "%1=2+" },
        { "[Voltage]", "modify %1=[Voltage]", "%1=[Voltage]" },
        { "= 1/0", "modify %1=1/0", "%1=1/0" },
    };
    for (const auto& row : rows) {
        // Empties the history of the row before, whose widget is already destroyed.
        ZUndoStack::Instance()->Clear();
        RecordingModeWidget widget;
        widget.OnCreateNewExpression();
        ASSERT_NE(widget.Followed(), nullptr);
        // Compacted because the texts it is compared with have lost their spaces as well. It is
        // read before the entry, so a changed name would show as a difference.
        const QString own = Compact(widget.Followed()->GetName(true));
        // No answers are given, as none of these entries is expected to raise a question.
        ScriptedAsker asker;
        const int before = MainStack()->index();
        widget.OnExpressionEntered(QString::fromUtf8(row.mText));
        const int pushed = MainStack()->index() - before;
        ASSERT_LE(pushed, 1) << row.mText;
        EXPECT_EQ(Describe(pushed ? Top() : nullptr), QString::fromUtf8(row.mCommand).arg(own)) << row.mText;
        EXPECT_EQ(TextOf(widget.Followed()), QString::fromUtf8(row.mFollowedText).arg(own)) << row.mText;
        if (pushed)
            Undo();
        // The undo takes back the edit and not the creation before it, so a calculation is still
        // followed.
        EXPECT_NE(widget.Followed(), nullptr) << row.mText;
    }
}

} // namespace
