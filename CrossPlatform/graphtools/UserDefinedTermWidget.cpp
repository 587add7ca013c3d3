/*
 * Builds the expression row and turns each apply into an undo command. The text last known to be
 * applied is kept in mAppliedText, which supplies the command's old text. After the command has
 * run, that text is read back from the fit and not from the edit.
 */
#include "CrossPlatform/graphtools/UserDefinedTermWidget.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/graphtools/UserDefinedExpressionUndoCmd.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>

constexpr int UserDefinedTermWidget::LabelTextId;
constexpr int UserDefinedTermWidget::ApplyTextId;

namespace {

constexpr int ExpressionEditHeight = 20;

} // namespace

UserDefinedTermWidget::UserDefinedTermWidget(VNCurveFitEditor* panel, ICurveFitControls* fit)
    : QWidget(panel)
    , mPanel(panel)
    , mFit(fit)
    , mLabel(new QLabel(ZResourceManager::GetString(LabelTextId), this))
    , mEdit(new CalculatorTextEdit(this, false, false, false))
    , mApply(new QPushButton(ZResourceManager::GetString(ApplyTextId), this))
{
    mEdit->SetSingleLine(true, false);
    mEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mEdit->setMaximumHeight(ExpressionEditHeight);
    // Without a fit the row starts empty, and applying does nothing.
    ShowExpression(mFit ? mFit->GetExpression() : QString());
    connect(mEdit, &CalculatorTextEdit::EnterPressed, this, &UserDefinedTermWidget::SlotUpdateUserExpression);
    mApply->setObjectName(QStringLiteral("ApplyUserDefinedCurveFitButton"));
    // In a dialog an auto-default button is also clicked by Enter, which already applies through
    // the edit.
    mApply->setAutoDefault(false);
    // The panel re-reads the fit only after the expression was applied.
    connect(mApply, &QPushButton::clicked, this, &UserDefinedTermWidget::SlotUpdateUserExpression);
    // Qt calls directly connected slots in the order of connection, so this line has to stay below
    // the previous one.
    connect(mApply, &QPushButton::clicked, this, &UserDefinedTermWidget::EvaluateUserExpressionChanged);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mLabel);
    layout->addWidget(mEdit);
    layout->addWidget(mApply);
}

void UserDefinedTermWidget::ShowExpression(const QString& text)
{
    mAppliedText = text;
    mEdit->SetExpressionText(text, false);
    QTextCursor cursor = mEdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    mEdit->setTextCursor(cursor);
}

void UserDefinedTermWidget::SlotUpdateUserExpression()
{
    if (!mFit)
        return;
    const QString newText = mEdit->toPlainText();
    // Copied before the push, because mAppliedText is replaced below. With a*x applied and b*x
    // typed, the command gets b*x as new and a*x as old text.
    const QString oldText = mAppliedText;
    auto* command = new UserDefinedExpressionUndoCmd(mFit, mEdit, newText, oldText, mPanel);
    ZUndoStack::PushOrRun(command);
    // A refused text leaves no step and the fit its expression: undoing a later step gives that back.
    mAppliedText = mFit->GetExpression();
    if (mPanel)
        mPanel->setFocus(Qt::OtherFocusReason);
}
