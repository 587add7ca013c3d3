/*
 * Checks the tree and split property dialogs, from their layout to what closing them does to the
 * undo stack. A test hands a dialog its objects, then either runs it through Exec(), where a
 * ScriptedAsker plays the user inside the run, or works its widgets without running it.
 * EditCount() and ToggleShown() make the edits, and each adds one undo step. Exec() notes the
 * stack's index when it starts; a rejection goes back to that index, while OK leaves the steps in
 * place. The tests then compare the objects' values with the index of MainStack().
 */
#include "tests/CrossPlatform/properties/ui/controllers/ObjectControllerFixture.h"
#include "tests/support/properties/PanelObject.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/kit/QtTreePropertyBrowser.h"
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "CrossPlatform/properties/ui/browsers/ZTreePropertyBrowser.h"
#include "CrossPlatform/properties/ui/dialogs/ZButtonPropertySplitDialog.h"
#include "CrossPlatform/properties/ui/dialogs/ZTreePropertyDialog.h"
#include "CrossPlatform/properties/ui/editors/ZBoolEdit.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace {

using PropertyDialogs = ObjectControllerTest;

// The spin box of the number row of a split dialog.
ZSpinBox* CountEditor(ZButtonPropertySplitDialog& dialog)
{
    return dialog.GetSplitBrowser()->GetButtonBrowser()->findChild<ZSpinBox*>();
}

// A failed ASSERT leaves only this helper, and the calling test goes on. ASSERT also needs a void
// function, so the null check sits here rather than in the answer lambdas, which return a result.
void EditCount(ZButtonPropertySplitDialog& dialog, int value)
{
    ZSpinBox* spin = CountEditor(dialog);
    ASSERT_NE(spin, nullptr);
    spin->setValue(value);
    // setValue() does not emit this signal, so it is sent by hand, as happens when a user leaves
    // the field.
    emit spin->editingFinished();
}

void ToggleShown(ZButtonPropertySplitDialog& dialog)
{
    auto* edit = dialog.GetSplitBrowser()->GetButtonBrowser()->findChild<ZBoolEdit*>();
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->findChild<QCheckBox*>(), nullptr);
    edit->findChild<QCheckBox*>()->click();
}

TEST_F(PropertyDialogs, TheTreeDialogIsA360By430ToolWindowWithTheTreeAboveAnOkButton)
{
    PanelObject object;
    ZTreePropertyDialog dialog(QStringLiteral("Graph"));
    dialog.SetObjects({ ObjectEntry { &object, true } });
    EXPECT_EQ(dialog.objectName(), QStringLiteral("TreePropertyDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Graph"));
    // The window flags also carry hint bits, so the mask keeps just the window type for the
    // comparison.
    EXPECT_EQ(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(dialog.sizeHint(), QSize(360, 430));
    QSize invoked;
    // Calling by name succeeds only if sizeHint is known to the meta-object, which the direct call
    // above does not show.
    ASSERT_TRUE(QMetaObject::invokeMethod(&dialog, "sizeHint", Q_RETURN_ARG(QSize, invoked)));
    EXPECT_EQ(invoked, QSize(360, 430));
    auto* browser = qobject_cast<ZTreePropertyBrowser*>(dialog.GetBrowser());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(dialog.focusProxy(), browser);
    EXPECT_EQ(browser->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(dialog.layout()->objectName(), QStringLiteral("verticalLayout"));
    EXPECT_EQ(dialog.layout()->indexOf(browser), 0);
    EXPECT_EQ(dialog.layout()->indexOf(dialog.GetButtonBox()), 1);
    EXPECT_EQ(dialog.GetButtonBox()->objectName(), QStringLiteral("ZPropertyDialogButtonBox"));
    EXPECT_EQ(dialog.GetButtonBox()->standardButtons(), QDialogButtonBox::Ok);
    EXPECT_EQ(browser->GetObjects().size(), 1);
    EXPECT_EQ(dialog.GetUndoIndex(), -1);

    // Shown, it takes its size hint as far as the screen lets it (two thirds of its height).
    dialog.show();
    EXPECT_EQ(dialog.width(), 360);
    dialog.hide();

    // An empty list is kept while the browser keeps what it shows.
    dialog.SetObjects({});
    EXPECT_TRUE(dialog.GetObjects().isEmpty());
    EXPECT_EQ(browser->GetObjects().size(), 1);
}

TEST_F(PropertyDialogs, OkKeepsEveryChangeOnTheUndoStack)
{
    ScriptedAsker asker;
    PanelObject object;
    ZButtonPropertySplitDialog dialog(QString(), QStringLiteral("Intro"));
    dialog.SetObject(&object, true);
    asker.AnswerDialog(QStringLiteral("ButtonPropertySplitDialog"), [](QDialog& shown) {
        auto& split = static_cast<ZButtonPropertySplitDialog&>(shown);
        EditCount(split, 7);
        ToggleShown(split);
        split.GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        // Read after the click, so Exec() is answered with the result the button itself set.
        return split.result();
    });
    EXPECT_EQ(dialog.Exec(), QDialog::Accepted);
    // The stack was empty when the dialog ran, so 0 was noted. The two edits then moved the index
    // to 2, and OK left it there.
    EXPECT_EQ(dialog.GetUndoIndex(), 0);
    EXPECT_EQ(object.mCount, 7);
    EXPECT_FALSE(object.mShown);
    EXPECT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(MainStack()->index(), 2);
}

// Every way of rejecting goes back to the index the dialog noted when it ran, also Escape and the
// window's close button, which reach QDialog without the button box.
TEST_F(PropertyDialogs, EveryRejectionUndoesTheChangesMadeWhileTheDialogRan)
{
    // One way of rejecting: the name printed with a failure and the action that performs it on the
    // running dialog.
    struct Case
    {
        const char* mWhat;
        std::function<void(ZButtonPropertySplitDialog&)> mReject;
    };
    const Case cases[] = {
        { "Cancel",
            [](ZButtonPropertySplitDialog& d) {
                d.GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
            } },
        { "Escape", [](ZButtonPropertySplitDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); } },
        { "close button",
            [](ZButtonPropertySplitDialog& d) {
                // QDialog turns a close into a rejection only while it is visible, so it has to be
                // shown first.
                d.show();
                d.close();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Starts each round at index 0; otherwise the steps of the round before would shift the
        // numbers expected below.
        MainStack()->clear();
        ScriptedAsker asker;
        PanelObject object;
        // An older step that must survive. The dialog notes index 1, so a rejection that emptied
        // the whole stack would be caught by ending at 0.
        ZUndoStack::Instance()->Push(new QUndoCommand(QStringLiteral("before")));
        ZButtonPropertySplitDialog dialog(
            QString(), QString(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        dialog.SetObject(&object, true);
        asker.AnswerDialog(QStringLiteral("ButtonPropertySplitDialog"), [&c](QDialog& shown) {
            auto& split = static_cast<ZButtonPropertySplitDialog&>(shown);
            EditCount(split, 7);
            ToggleShown(split);
            // One step from before plus the two edits. The rejection that follows must go from 3
            // back to 1.
            EXPECT_EQ(MainStack()->index(), 3);
            c.mReject(split);
            return split.result();
        });
        EXPECT_EQ(dialog.Exec(), QDialog::Rejected);
        EXPECT_EQ(dialog.GetUndoIndex(), 1);
        EXPECT_EQ(MainStack()->index(), 1);
        EXPECT_EQ(object.mCount, 4);
        EXPECT_TRUE(object.mShown);
        // The editors show what the object holds again.
        EXPECT_EQ(CountEditor(dialog)->value(), 4);
    }
}

// Edits made while the dialog is not running have no noted index to return to. The Cancel click
// sets the result, but the 8 stays in the object and its step stays on the stack.
TEST_F(PropertyDialogs, WithoutANotedIndexARejectionOnlyRejects)
{
    PanelObject object;
    ZButtonPropertySplitDialog dialog(QString(), QString(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    dialog.SetObject(&object, true);
    EditCount(dialog, 8);
    dialog.GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(object.mCount, 8);
    EXPECT_EQ(MainStack()->index(), 1);

    // With recording off the stack has no index to note.
    ZUndoStack::Instance()->mRecordingEnabled = false;
    ScriptedAsker asker;
    asker.AnswerDialog(QStringLiteral("ButtonPropertySplitDialog"), [](QDialog& shown) {
        shown.reject();
        return shown.result();
    });
    // This run notes -1, so the rejection leaves the index at 1 and does not undo the edit made
    // before the run.
    dialog.Exec();
    EXPECT_EQ(dialog.GetUndoIndex(), -1);
    EXPECT_EQ(MainStack()->index(), 1);
}

TEST_F(PropertyDialogs, TheSplitDialogShowsItsIntroductionAndReturnNeverClosesIt)
{
    PanelObject object;
    ZButtonPropertySplitDialog dialog(QStringLiteral("Run"), QStringLiteral("<b>Pick</b> a colour"));
    dialog.SetObject(&object, true);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ButtonPropertySplitDialog"));
    ZButtonPropertySplitBrowser* browser = dialog.GetSplitBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(dialog.GetBrowser(), browser);
    EXPECT_EQ(dialog.focusProxy(), browser);
    // The tags are gone from the plain text, so the introduction is read as rich text and not
    // shown literally.
    EXPECT_EQ(browser->GetDescriptionBox()->toPlainText(), QStringLiteral("Pick a colour"));
    EXPECT_EQ(dialog.sizeHint(), QSize(browser->sizeHint().width(), 430));

    // The spies catch a dialog that was closed and shown again, which isVisible() alone would
    // miss.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // The line edit inside the spin box is where a user's key press would land.
    QLineEdit* line = CountEditor(dialog)->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // QDialog normally presses its default button on these keys. Each goes to the field and to the
    // dialog itself, four presses in all, and none may end the dialog.
    for (const int key : { int(Qt::Key_Return), int(Qt::Key_Enter) }) {
        QTest::keyClick(line, Qt::Key(key));
        QTest::keyClick(&dialog, Qt::Key(key));
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(finished.count(), 0);
    dialog.hide();
}

TEST_F(PropertyDialogs, APropertyValueIsTheFirstValidOneAmongTheObjectsInTheirOrder)
{
    QObject plain;
    PanelObject first;
    PanelObject second;
    second.mCount = 11;
    // QObject declares no such property, so this adds a dynamic one; the lookup has to find those
    // too.
    plain.setProperty("Extra", 5);
    // Braces are needed: with parentheses this line would declare a function.
    ZTreePropertyDialog dialog { QString() };
    dialog.SetObjects(
        { ObjectEntry { &plain, true }, ObjectEntry { &second, true }, ObjectEntry { &first, true } });
    // The plain object comes first but has no Count, so it is passed over. The next one answers
    // with 11, before the last one is asked.
    EXPECT_EQ(dialog.FindObjectPropertyValue("Count"), QVariant(11));
    EXPECT_EQ(dialog.FindObjectPropertyValue("Extra"), QVariant(5));
    EXPECT_FALSE(dialog.FindObjectPropertyValue("Nothing").isValid());
}

} // namespace
