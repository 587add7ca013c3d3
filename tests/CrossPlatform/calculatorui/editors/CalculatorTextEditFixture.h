/*
 * Prepares a live formula editor for tests that type, select, point and click. SetUp builds the
 * data, the calculator and an active window; a test then calls MakeEditor before Show, the cursor
 * helpers or the pointer helpers, since these use mEditor unchecked. Enter works beside the editor
 * and stores a calculation directly through the parser.
 */
#pragma once
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>

#include <memory>

// A formula editor in a shown window over a repository with "Voltage" in volts and its runs "Run 1" and
// "Run 2", the calculation manager and the undo stack. Pointer positions come from the editor's caret
// rectangles in a fixed font, so they follow the text, not pixels.
class CalculatorTextEditTest : public CalculatorUiTest
{
protected:
    void SetUp() override
    {
        CalculatorUiTest::SetUp();
        // The undo stack is one shared instance, so any left by an earlier test is dropped before
        // a new one is made.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mVoltage = Register(1000, QStringLiteral("Voltage"));
        mVoltage->SetGenericTypeAndUnit(4, 0x0400, true, 0);
        mRun1 = mVoltage->Add(1);
        mRun1->SetNameDirect(QStringLiteral("Run 1"));
        mRun2 = mVoltage->Add(2);
        mRun2->SetNameDirect(QStringLiteral("Run 2"));
        StartCalculator();
        mWindow = std::make_unique<QWidget>();
        mWindow->setFocusPolicy(Qt::StrongFocus);
        mWindow->resize(420, 120);
        mWindow->show();
        mWindow->activateWindow();
        // Keyboard focus needs an active window. If it isn't active within 2000 ms, the test fails
        // here and not later in some focus check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow.get(), 2000));
    }
    void TearDown() override
    {
        // The window owns the editor as its child and deletes it in reset, so the pointer is
        // cleared first and never deleted here.
        mEditor = nullptr;
        mWindow.reset();
        // The layout direction belongs to the whole application, and a test that turned it would
        // otherwise affect the next one.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        ZUndoStack::DestroyInstance();
        CalculatorUiTest::TearDown();
    }

    CalculatorTextEdit* MakeEditor(bool commitsEdits = false, bool measurementMenuFirst = true)
    {
        // Each call replaces the editor, so pointers from an earlier call are no longer valid.
        // Deleting null on the first call does nothing.
        delete mEditor;
        mEditor = new CalculatorTextEdit(mWindow.get(), true, measurementMenuFirst, commitsEdits);
        mEditor->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        mEditor->setGeometry(0, 0, 400, 60);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        mEditor->show();
        return mEditor;
    }

    // A plain text with the cursor at pos (or selecting from anchor to pos).
    void Show(const QString& text, int pos, int anchor = -1)
    {
        mEditor->setPlainText(text);
        SetCursor(pos, anchor);
    }
    void SetCursor(int pos, int anchor = -1)
    {
        // textCursor returns a copy, so the change takes effect only with setTextCursor.
        // SetCursor(2, 5) puts the anchor at 5 and the caret at 2, selecting characters 2 to 4
        // backwards.
        QTextCursor cursor = mEditor->textCursor();
        cursor.setPosition(anchor >= 0 ? anchor : pos);
        cursor.setPosition(pos, anchor >= 0 ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        mEditor->setTextCursor(cursor);
    }
    int Position() const { return mEditor->textCursor().position(); }
    int Anchor() const { return mEditor->textCursor().anchor(); }
    QString Text() const { return mEditor->toPlainText(); }

    // The middle of the character at pos, in viewport coordinates.
    QPoint OverCharacter(int pos) const
    {
        // Averages the carets on both sides: at x 10 and 18 the point is 14, whichever side is
        // left. A character must follow pos on the same line. These cursors are separate, so the
        // editor's own doesn't move.
        QTextCursor before(mEditor->document());
        before.setPosition(pos);
        QTextCursor after(mEditor->document());
        after.setPosition(pos + 1);
        const QRect left = mEditor->cursorRect(before);
        const QRect right = mEditor->cursorRect(after);
        return QPoint((left.x() + right.x()) / 2, left.center().y());
    }
    void MoveOver(int pos, Qt::MouseButtons buttons = Qt::NoButton)
    {
        const QPoint at = OverCharacter(pos);
        // A move has no button that caused it; buttons tells which are held, so a drag passes
        // Qt::LeftButton. The event goes to the viewport, where a scroll area takes its mouse
        // input.
        QMouseEvent move(QEvent::MouseMove, at, mEditor->viewport()->mapToGlobal(at), Qt::NoButton, buttons,
            Qt::NoModifier);
        QApplication::sendEvent(mEditor->viewport(), &move);
    }
    void ClickOver(int pos)
    {
        QTest::mouseClick(mEditor->viewport(), Qt::LeftButton, {}, OverCharacter(pos));
    }

    ZCalcScopeContainer& Scope() { return *mManager->GetScope(1); }
    ZCalcParserLib::ICalculationExpressionAccess* Enter(const QString& text)
    {
        const int line = Scope().EnsureLine(-1, true);
        // The parser's result, not the requested line, decides where the expression is read. A
        // negative result gives null, and the parser is reset in either case before the next text.
        const int placed = mManager->GetParser()->ParseAndStore(text, 1, line, false, QUuid(), nullptr);
        mManager->GetParser()->ResetParse();
        return placed >= 0 ? Scope().GetExpressionAccess(placed) : nullptr;
    }

    std::unique_ptr<QWidget> mWindow;
    CalculatorTextEdit* mEditor = nullptr;
    TestDataMeasurement* mVoltage = nullptr;
    ZDataSet* mRun1 = nullptr;
    ZDataSet* mRun2 = nullptr;
};
