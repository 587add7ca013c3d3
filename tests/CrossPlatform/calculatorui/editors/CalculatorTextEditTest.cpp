/*
 * Drives a formula editor through key, focus and pointer events and compares what it shows,
 * signals and stores with the calculation behind it. A typical test enters rows into the
 * calculator, makes an editor, binds a row with SetExpression and then moves the focus between the
 * editor and the window around it. Gaining the focus switches to the editing form, and losing it
 * to that window ends the edit. The flag given to MakeEditor decides whether an accepted edit goes
 * into the calculation and onto the main undo stack or is only signalled to the owner, so several
 * tests check the signals and the stack together.
 */
#include "tests/CrossPlatform/calculatorui/editors/CalculatorTextEditFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calculatorui/editors/ModelRangeDialog.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/tree/FormulaTextHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolTip>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using ZCalcParserLib::ICalculationExpressionAccess;

// Kept as a QColor for EveryCharacterIs; in the lists of ColouredFragments the same colour appears
// by its name, "#ff0000".
const QColor EditorRed(255, 0, 0);

// The text's fragments with their colours, so that two renderings of the same markup compare.
QStringList ColouredFragments(const QTextDocument& document)
{
    // An entry is the text, a bar and the colour name, so a red "x" gives "x|#ff0000". A colour
    // change at another place splits the text differently and makes the lists differ even when the
    // characters agree.
    QStringList fragments;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            fragments << it.fragment().text() + QLatin1Char('|')
                    + it.fragment().charFormat().foreground().color().name();
    }
    return fragments;
}

// Reads the first block only, which is enough for a formula on one line.
bool EveryCharacterIs(const QTextDocument& document, const QColor& colour)
{
    for (QTextBlock::iterator it = document.firstBlock().begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().foreground().color() != colour)
            return false;
    }
    // An empty document has no fragment that could fail the loop, so without this check it would
    // pass for any colour.
    return !document.isEmpty();
}

// The two marks, left-to-right and right-to-left, are invisible, so a failed text comparison would
// not show them; hence a check of their own.
bool HasDirectionMark(const QString& text)
{
    return text.contains(QChar(0x200E)) || text.contains(QChar(0x200F));
}

// The stack is found by its object name, and the callers use the result without a null check, so
// the name must match. They compare its count with fixed numbers, which needs a stack that is
// empty when a test starts.
QUndoStack* EditorMainStack()
{
    return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
}

} // namespace

TEST_F(CalculatorTextEditTest, AnInvalidExpressionIsRedWhileUnfocusedAndCarriesTheEnginesSpansWhileEditing)
{
    // The bracketed name is nothing this test has entered. The row is still created and returned,
    // only in an unusable state, so it can be bound like a valid one.
    ICalculationExpressionAccess* invalid = Enter(QStringLiteral("b = 2*[Nothing] + 1"));
    ASSERT_NE(invalid, nullptr);
    ASSERT_FALSE(IsUsableExpressionState(invalid->GetState()));
    MakeEditor(true);
    mEditor->SetExpression(invalid);
    // The first argument of GetText picks the form: false gives the plain text shown without the
    // focus, true the markup whose coloured spans appear while editing.
    EXPECT_EQ(Text(), invalid->GetText(false, false, false, true));
    EXPECT_TRUE(EveryCharacterIs(*mEditor->document(), EditorRed));
    EXPECT_FALSE(mEditor->IsModified());

    mEditor->setFocus();
    ASSERT_TRUE(mEditor->IsEditingForm());
    // The engine's markup goes through a document of its own, so both sides have passed Qt's HTML
    // import. Comparing markup strings would trip over what Qt adds when it writes HTML.
    QTextDocument engine;
    engine.setHtml(invalid->GetText(true, false, false, true));
    EXPECT_EQ(ColouredFragments(*mEditor->document()), ColouredFragments(engine));
    EXPECT_FALSE(EveryCharacterIs(*mEditor->document(), EditorRed)) << "only the failing part";
    EXPECT_TRUE(ColouredFragments(engine).join(' ').contains(QStringLiteral("#ff0000")));

    // What is typed next is black.
    QTest::keyClicks(mEditor, QStringLiteral("7"));
    // QTextCursor::charFormat describes the character before the cursor, so position 1 reads the
    // first character, where the 7 is expected.
    QTextCursor typed(mEditor->document());
    typed.setPosition(1);
    EXPECT_EQ(typed.charFormat().foreground().color(), QColor(Qt::black));

    // A valid expression is black in both forms.
    ICalculationExpressionAccess* valid = Enter(QStringLiteral("c = 2 + 3"));
    // Taking the focus away ends the editing form, so the colour check after the new binding reads
    // the text shown without focus.
    mWindow->setFocus();
    mEditor->SetExpression(valid);
    EXPECT_TRUE(EveryCharacterIs(*mEditor->document(), Qt::black));

    // With a valid row bound the tooltip stays empty at the same pointer position that brings up
    // "why" for the invalid row below.
    MoveOver(0);
    EXPECT_TRUE(QToolTip::text().isEmpty()) << "nothing to explain";

    // The pointer shows why the formula is invalid.
    mEditor->SetExpression(invalid);
    // The text is set by the test, so the check does not depend on how the engine words the error.
    mEditor->setToolTip(QStringLiteral("why"));
    MoveOver(0);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("why"));
    // The tooltip belongs to the application rather than the editor, so it is taken down before
    // the picture is made and other tests run.
    QToolTip::hideText();

    // For people to look at: the red formula, unfocused.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // Saving does not create folders; mkpath does, and it also succeeds when the folder is already
    // there.
    QDir().mkpath(folder);
    EXPECT_TRUE(mEditor->grab().save(folder + QStringLiteral("/calculator-text-edit-invalid.png")));
}

TEST_F(CalculatorTextEditTest, EscapeCancelsAndShowsTheDisplayTextAgain)
{
    ICalculationExpressionAccess* row = Enter(QStringLiteral("a = 2 + 3"));
    ASSERT_NE(row, nullptr);
    MakeEditor(true);
    // One-line mode is what makes Escape cancel and Return accept. With several lines neither of
    // these signals is sent, as a later test shows.
    mEditor->SetSingleLine(true, false);
    mEditor->SetExpression(row);
    mEditor->setFocus();
    ASSERT_TRUE(mEditor->IsEditingForm());
    QTest::keyClicks(mEditor, QStringLiteral("+9"));
    EXPECT_TRUE(mEditor->IsModified());
    // Both spies are attached after the typing, so their counts belong to the Escape key alone.
    QSignalSpy cancelled(mEditor, &CalculatorTextEdit::CalculationEditCancelled);
    QSignalSpy escape(mEditor, &ZTextEdit::EscapePressed);
    QTest::keyClick(mEditor, Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(escape.count(), 1) << "the key also goes on";
    EXPECT_FALSE(mEditor->IsEditingForm());
    EXPECT_EQ(Text(), row->GetText(false, false, false, true));
    EXPECT_FALSE(mEditor->IsModified());
    // The editor was made to commit, so an empty stack means that "+9" was dropped; with a
    // reporting editor the stack would prove nothing.
    EXPECT_EQ(EditorMainStack()->count(), 0) << "nothing committed";
}

TEST_F(CalculatorTextEditTest, ReturnAcceptsAndCommitsTheTextWithoutDirectionMarks)
{
    ICalculationExpressionAccess* row = Enter(QStringLiteral("a = 2 + 3"));
    ASSERT_NE(row, nullptr);
    // The row is looked up again by this id after the commit, so the checks do not rely on the old
    // pointer still being its expression.
    const QUuid id = row->GetDataSourceId();
    MakeEditor(true);
    mEditor->SetSingleLine(true, false);
    mEditor->SetExpression(row);
    // The right-to-left layout brings the mark into the text: the signal is expected to carry
    // 0x200F directly before "+1", while the stored formula must be free of it.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    mEditor->setFocus();
    // The cursor goes behind the last character so that "+1" extends the sum, turning "a = 2 + 3"
    // into a formula that ends in "3+1".
    SetCursor(Text().size());
    QTest::keyClicks(mEditor, QStringLiteral("+1"));
    QSignalSpy accepted(mEditor, &CalculatorTextEdit::CalculationEditAccepted);
    QSignalSpy enter(mEditor, &ZTextEdit::EnterPressed);
    QTest::keyClick(mEditor, Qt::Key_Return);
    // Stops the test when no signal came, because reading the first entry of an empty spy would be
    // out of range.
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_TRUE(accepted.at(0).at(0).toBool());
    const QString text = accepted.at(0).at(1).toString();
    EXPECT_TRUE(text.contains(QChar(0x200F) + QStringLiteral("+1"))) << text.toStdString();

    // One undo step, and the calculation holds the text without the mark.
    ASSERT_EQ(EditorMainStack()->count(), 1);
    ICalculationExpressionAccess* now = mManager->GetDataSourceExpression(id);
    ASSERT_NE(now, nullptr);
    QString stored = now->GetText(0);
    EXPECT_FALSE(HasDirectionMark(stored)) << stored.toStdString();
    // The engine's spacing is not under test, so the blanks go and only "a=2+3+1" is compared.
    stored.remove(QLatin1Char(' '));
    EXPECT_EQ(stored, QStringLiteral("a=2+3+1"));
    EXPECT_TRUE(IsUsableExpressionState(now->GetState()));
    EXPECT_FALSE(mEditor->IsEditingForm());
    EXPECT_FALSE(mEditor->IsModified());
}

// No call to SetSingleLine is made, so the editor keeps several lines. Return then reaches the
// owner through EnterPressed once, and the edit is neither accepted nor cancelled by the editor
// itself.
TEST_F(CalculatorTextEditTest, ReturnAndEscapeWithSeveralLinesAreOnlyReported)
{
    MakeEditor();
    mEditor->setFocus();
    QTest::keyClicks(mEditor, QStringLiteral("x"));
    QSignalSpy accepted(mEditor, &CalculatorTextEdit::CalculationEditAccepted);
    QSignalSpy cancelled(mEditor, &CalculatorTextEdit::CalculationEditCancelled);
    QSignalSpy enter(mEditor, &ZTextEdit::EnterPressed);
    QTest::keyClick(mEditor, Qt::Key_Return);
    QTest::keyClick(mEditor, Qt::Key_Escape);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(cancelled.count(), 0);
    EXPECT_EQ(Text(), QStringLiteral("x")) << "no line break typed";
}

TEST_F(CalculatorTextEditTest, ReturnCanLeaveTheEditorToItsParent)
{
    MakeEditor();
    mEditor->SetSingleLine(true, false);
    // Return now hands the focus to the parent window, so the edit ends through the signal for
    // lost focus.
    mEditor->SetEnterLeavesEditor(true);
    mEditor->setFocus();
    QTest::keyClicks(mEditor, QStringLiteral("5"));
    // A list instead of a single flag also counts the signals: exactly one entry, true, is
    // expected.
    QList<bool> byEnter;
    QObject::connect(mEditor, &CalculatorTextEdit::CalculationEditLostFocus,
        [this, &byEnter](bool modified, const QString& text) {
            // This has to be read inside the handler, because the flag holds only while Return is
            // being handled and is false again after the key.
            byEnter << mEditor->IsAcceptingByEnter();
            EXPECT_TRUE(modified);
            EXPECT_EQ(text, QStringLiteral("5"));
        });
    QTest::keyClick(mEditor, Qt::Key_Return);
    EXPECT_TRUE(mWindow->hasFocus());
    EXPECT_EQ(byEnter, QList<bool> { true });
    EXPECT_FALSE(mEditor->IsAcceptingByEnter());
}

TEST_F(CalculatorTextEditTest, LosingTheFocusReportsTheEditExceptToAPopup)
{
    ICalculationExpressionAccess* row = Enter(QStringLiteral("a = 2 + 3"));
    MakeEditor();
    mEditor->SetExpression(row);
    mEditor->setFocus();
    QTest::keyClicks(mEditor, QStringLiteral("4"));
    QSignalSpy lost(mEditor, &CalculatorTextEdit::CalculationEditLostFocus);
    // The event is sent by hand, so its reason is the only thing that tells the editor a popup
    // took the focus. The edit has to survive that, or opening a menu would end it.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(mEditor, &popup);
    EXPECT_EQ(lost.count(), 0);
    EXPECT_TRUE(mEditor->IsEditingForm());
    EXPECT_TRUE(mEditor->IsModified());

    mWindow->setFocus();
    ASSERT_EQ(lost.count(), 1);
    EXPECT_TRUE(lost.at(0).at(0).toBool());
    // The bound row "a = 2 + 3" has no 4, so finding one shows that the signal carries the typed
    // text and not the row's.
    EXPECT_TRUE(lost.at(0).at(1).toString().contains(QLatin1Char('4')));
    EXPECT_FALSE(mEditor->IsEditingForm());
    EXPECT_FALSE(mEditor->IsModified());
    EXPECT_EQ(EditorMainStack()->count(), 0) << "an editor that does not commit leaves it to its owner";
}

TEST_F(CalculatorTextEditTest, APendingTextIsShownInsteadOfEitherForm)
{
    ICalculationExpressionAccess* row = Enter(QStringLiteral("a = 2 + 3"));
    MakeEditor();
    mEditor->SetExpression(row);
    // The text holds characters that mean something in HTML. Shown as markup, "<b>" would vanish,
    // so the comparison also proves that it is treated as plain text.
    mEditor->SetPendingText(QStringLiteral("a = <b>&"));
    // Asks for the editing form, but a pending text wins: it stays visible and the editor does not
    // count as editing.
    mEditor->SetTextForm(true);
    EXPECT_EQ(Text(), QStringLiteral("a = <b>&")) << "as typed";
    EXPECT_FALSE(mEditor->IsEditingForm());
    mEditor->ClearPendingText();
    mEditor->SetTextForm(true);
    EXPECT_TRUE(mEditor->IsEditingForm());
    // Replaces only what is visible. The binding stays, so RefreshText can bring back the row's
    // editing form.
    mEditor->ShowText(QStringLiteral("x<y"));
    EXPECT_EQ(Text(), QStringLiteral("x<y"));
    mEditor->RefreshText();
    QTextDocument engine;
    engine.setHtml(row->GetText(true, false, false, true));
    EXPECT_EQ(Text(), engine.toPlainText());
}

TEST_F(CalculatorTextEditTest, TheBoundExpressionIsCountedAndFollowed)
{
    ICalculationExpressionAccess* row = Enter(QStringLiteral("a = 2 + 3"));
    ASSERT_NE(row, nullptr);
    // Taken as the baseline, since the row may have other users already; the checks look at the
    // change of one.
    const int users = row->GetUseCount();
    MakeEditor(true);
    mEditor->SetExpression(row);
    EXPECT_EQ(row->GetUseCount(), users + 1);
    mEditor->SetExpression(row);
    EXPECT_EQ(row->GetUseCount(), users + 1) << "the same expression again changes nothing";

    // A redefinition of the row reaches the editor.
    mManager->GetParser()->ParseAndStore(QStringLiteral("a = 7"), 1, 0, true, QUuid(), nullptr);
    mManager->GetParser()->ResetParse();
    // Neither SetExpression nor RefreshText was called after the redefinition, so the new text
    // must have come from the editor following the row.
    EXPECT_EQ(Text(), row->GetText(false, false, false, true));
    // Equality alone would also hold if both sides still had the old text; the 7 occurs only in
    // the new definition.
    EXPECT_TRUE(Text().contains(QLatin1Char('7'))) << Text().toStdString();

    mEditor->SetExpression(nullptr);
    EXPECT_EQ(row->GetUseCount(), users);
    EXPECT_TRUE(Text().isEmpty());
    // Bound once more so that the destructor has a use to give back.
    mEditor->SetExpression(row);
    delete mEditor;
    // The pointer belongs to the fixture and must not go on naming a deleted widget.
    mEditor = nullptr;
    EXPECT_EQ(row->GetUseCount(), users) << "destruction unbinds";
}

TEST_F(CalculatorTextEditTest, ARemovedExpressionIsLetGo)
{
    for (const bool commits : { true, false }) {
        SCOPED_TRACE(commits ? "committing" : "reporting");
        ICalculationExpressionAccess* row = Enter(QStringLiteral("a = 2 + 3"));
        // The second row keeps the calculation from becoming empty when the first one is removed.
        ASSERT_NE(Enter(QStringLiteral("b = 4")), nullptr);
        MakeEditor(commits);
        mEditor->SetExpression(row);
        const QString shown = Text();
        int scopeId = -1;
        ASSERT_TRUE(Scope().RemoveExpression(row->GetScopeIndex(scopeId), true, nullptr));
        // No event loop runs in the test, so anything the removal has queued is delivered here
        // before the editor is looked at.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(mEditor->GetExpression(), nullptr);
        // A committing editor follows the calculation; one that reports leaves its text to the owner.
        EXPECT_EQ(Text(), commits ? QString() : shown);
        // The editor goes before the calculator is started afresh, because the second pass enters
        // the same names again and makes an editor of the other kind.
        delete mEditor;
        mEditor = nullptr;
        StartCalculator();
    }
}

TEST_F(CalculatorTextEditTest, BindingToACalculationSourceWaitsForAnExpressionBeingRestored)
{
    ICalculationExpressionAccess* row = Enter(QStringLiteral("a = 2 + 3"));
    ASSERT_NE(row, nullptr);
    ZDataToken token;
    token.SetEUID(row->GetDataSourceId());
    MakeEditor();
    mEditor->BindCalculationSource(token);
    EXPECT_EQ(mEditor->GetExpression(), row);

    ZDataToken nothing;
    // A random id belongs to no source, so the bind leaves the editor without an expression.
    nothing.SetEUID(QUuid::createUuid());
    MakeEditor();
    mEditor->BindCalculationSource(nothing);
    EXPECT_EQ(mEditor->GetExpression(), nullptr);

    // Taken off its expression while an undo restores it: the editor waits for the expression.
    auto* source
        = dynamic_cast<ZData::ICommonCalculationSource*>(mRepository->FindDataSource(row->GetDataSourceId()));
    ASSERT_NE(source, nullptr);
    // Kept because the source is about to lose its expression and gets this same one back later.
    ZCalculationSupport::ICalculationExpression* expression = source->GetExpression();
    ASSERT_NE(expression, nullptr);
    source->SetRestoringExpression(1);
    source->SetExpression(nullptr, false, true);
    // The source now exists without an expression but is marked as restoring, so the editor stays
    // unbound and adds one handler to ExpressionSet.
    mEditor->BindCalculationSource(token);
    EXPECT_EQ(mEditor->GetExpression(), nullptr);
    EXPECT_EQ(source->ExpressionSet.HandlerCount(), 1);
    source->SetExpression(expression, false, true);
    source->SetRestoringExpression(0);
    // Once the expression is back the editor is bound to the row without a second bind call, and
    // its handler is gone.
    EXPECT_EQ(mEditor->GetExpression(), row);
    EXPECT_EQ(source->ExpressionSet.HandlerCount(), 0) << "the waiting ends";

    // An editor that goes while it waits leaves no handler behind.
    source->SetRestoringExpression(1);
    source->SetExpression(nullptr, false, true);
    MakeEditor();
    mEditor->BindCalculationSource(token);
    EXPECT_EQ(source->ExpressionSet.HandlerCount(), 1);
    // The destructor has to remove the handler; otherwise setting the expression below would call
    // into a deleted editor.
    delete mEditor;
    mEditor = nullptr;
    EXPECT_EQ(source->ExpressionSet.HandlerCount(), 0);
    source->SetExpression(expression, false, true);
    source->SetRestoringExpression(0);
}

TEST_F(CalculatorTextEditTest, ApplyingATextStoresItAndExplainsItsState)
{
    MakeEditor();
    QStringList names;
    // There is no expression to begin with, and the formula uses "zz", which nothing here defines.
    // The text is stored all the same: the result is not null, the unknown name comes back in the
    // list, and the tooltip gets an explanation.
    ZCalculationSupport::ICalculationExpression* result
        = mEditor->ApplyText(nullptr, QStringLiteral("d = 2*zz"), false, false, QUuid(), nullptr, names);
    ASSERT_NE(result, nullptr);
    ICalculationExpressionAccess* access = mManager->ToExpressionAccess(result);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(names, QStringList { QStringLiteral("zz") });
    EXPECT_FALSE(mEditor->toolTip().isEmpty());
}

TEST_F(CalculatorTextEditTest, SizeModesFollowOneOrSeveralLines)
{
    MakeEditor();
    // The second flag makes the single line wrap at the editor's own width, breaking inside words
    // if need be, with the height following the text. Without it the line does not wrap and the
    // height stays put.
    mEditor->SetSingleLine(true, true);
    EXPECT_EQ(mEditor->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_TRUE(mEditor->IsAutoHeight());
    EXPECT_EQ(mEditor->lineWrapColumnOrWidth(), mEditor->width());
    EXPECT_EQ(mEditor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    mEditor->SetSingleLine(true, false);
    EXPECT_EQ(mEditor->wordWrapMode(), QTextOption::NoWrap);
    EXPECT_FALSE(mEditor->IsAutoHeight());
    mEditor->SetSingleLine(false, false);
    EXPECT_EQ(mEditor->wordWrapMode(), QTextOption::WordWrap);
    EXPECT_EQ(mEditor->lineWrapColumnOrWidth(), 315);

    // The text's size widens the wrap and only ever makes the editor taller.
    const int width = mEditor->width();
    // The wrap takes the text's width, so 315 becomes 250. A text 20 high leaves the editor at 60,
    // one of 90 raises it to 90, and 20 again leaves it there.
    mEditor->OnTextSizeChanged(QSize(250, 20));
    EXPECT_EQ(mEditor->lineWrapColumnOrWidth(), 250);
    EXPECT_EQ(mEditor->height(), 60);
    mEditor->OnTextSizeChanged(QSize(250, 90));
    EXPECT_EQ(mEditor->height(), 90);
    EXPECT_EQ(mEditor->width(), width);
    mEditor->OnTextSizeChanged(QSize(250, 20));
    EXPECT_EQ(mEditor->height(), 90);
}

TEST_F(CalculatorTextEditTest, TheModelRangeIsRequestedThenRunByTheOwner)
{
    MakeEditor();
    mEditor->setFocus();
    // Only marks the request and gives up the focus. The dialog itself runs when the owner calls
    // RunModelRangeDialog.
    mEditor->SlotInvokeModelRangeDialog();
    EXPECT_TRUE(mEditor->IsModelRangePending());
    EXPECT_TRUE(mWindow->hasFocus()) << "the owner sees the focus leave";

    ScriptedAsker asker;
    // The script is found by the dialog's object name and has to be in place before the dialog
    // runs. It changes no field, so the inserted range is the default of 0 to 10 in 100 steps.
    asker.AnswerDialog(QStringLiteral("ModelRangeEditor"), [](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_TRUE(mEditor->RunModelRangeDialog());
    EXPECT_FALSE(mEditor->IsModelRangePending());
    EXPECT_TRUE(mEditor->IsModified());
    // A new name of the model ranges' name space, "=" and the dialog's range.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Model Range \\d+=\\{0 \\.\\. 10;100\\}$"))
                    .match(Text())
                    .hasMatch())
        << Text().toStdString();

    // Into a formula at the cursor; a dismissed dialog inserts nothing.
    Show(QStringLiteral("2*"), 2);
    asker.AnswerDialog(QStringLiteral("ModelRangeEditor"), [](QDialog&) { return int(QDialog::Rejected); });
    mEditor->SlotInvokeModelRangeDialog();
    // The result is true for a dismissed dialog as for an accepted one, so it does not tell
    // whether a text was inserted. The pending mark is cleared in both cases.
    EXPECT_TRUE(mEditor->RunModelRangeDialog());
    EXPECT_EQ(Text(), QStringLiteral("2*"));
    EXPECT_FALSE(mEditor->IsModelRangePending());
}
