/*
 * Hands a user's expression text to a curve fit and its edit, then reports the result on the
 * panel. Both directions go through TakeText, which stores the calculator's verdict in mAccepted,
 * and then ShowOutcome, which reads it. The first redo also saves the fit beforehand so that a
 * refusal can be rolled back.
 */
#include "CrossPlatform/graphtools/UserDefinedExpressionUndoCmd.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "framework/core/language/ZResourceManager.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QTextCursor>
#include <QtDebug>

#include <utility>

constexpr int UserDefinedExpressionUndoCmd::TextId;

namespace {

const QColor RefusedExpressionColour(255, 99, 71);

} // namespace

UserDefinedExpressionUndoCmd::UserDefinedExpressionUndoCmd(ICurveFitControls* fit, CalculatorTextEdit* edit,
    const QString& newText, const QString& oldText, VNCurveFitEditor* panel)
    : mWatch(fit, [this] { setObsolete(true); })
    , mEdit(edit)
    , mNewText(newText)
    , mOldText(oldText)
    , mPanel(panel)
{
    setText(ZResourceManager::GetString(TextId));
}

void UserDefinedExpressionUndoCmd::redo()
{
    // Lowered at once, so a redo after an undo takes the short path without a snapshot.
    const bool first = std::exchange(mFirstRedo, false);
    ICurveFitControls* fit = mWatch.Get();
    if (!fit)
        return;
    if (!first) {
        Apply(mNewText);
        return;
    }
    // A refused text must not change the fit: what it held before comes back.
    QDomDocument document;
    QDomElement before = document.createElement(QStringLiteral("OldData"));
    fit->Save(before);
    const int state = TakeText(mNewText);
    if (!mAccepted) {
        qInfo().noquote() << "UserDefinedExpressionUndoCmd: the calculator refused the expression"
                          << mNewText;
        // The watch is asked again instead of reusing fit, which may have gone while the text was
        // applied.
        if (mWatch.Get())
            mWatch.Get()->Load(before);
        setObsolete(true);
    }
    // After the restore, which may have told the panel of a fit as before.
    ShowOutcome(state);
}

void UserDefinedExpressionUndoCmd::undo()
{
    if (mWatch.Get())
        Apply(mOldText);
}

void UserDefinedExpressionUndoCmd::Apply(const QString& text)
{
    ShowOutcome(TakeText(text));
}

int UserDefinedExpressionUndoCmd::TakeText(const QString& text)
{
    // Used without a null test: redo and undo check the watch before they come here.
    ICurveFitControls* fit = mWatch.Get();
    mAccepted = fit->SetUserExpression(text, true);
    // Read before redo can load the old data back, so the message still describes the refused
    // text.
    const int state = fit->GetUserExpressionState();
    if (mEdit) {
        mEdit->SetExpressionText(text, false);
        QTextCursor cursor = mEdit->textCursor();
        cursor.movePosition(QTextCursor::End);
        mEdit->setTextCursor(cursor);
    }
    return state;
}

// Must follow TakeText, since mAccepted chooses between fitting and the error display.
void UserDefinedExpressionUndoCmd::ShowOutcome(int state)
{
    if (!mPanel)
        return;
    mPanel->StartProgressSpinner();
    if (mAccepted) {
        mPanel->EnterFitting();
        return;
    }
    mPanel->SetStatusText(GetExpressionStateMessage(state), RefusedExpressionColour);
    mPanel->SetState(CurveFitEditorState::InvalidExpression);
    mPanel->ApplyState();
}
