#pragma once
#include "CrossPlatform/graphtools/CurveFitWatch.h"

#include <QPointer>
#include <QString>
#include <QUndoCommand>

class CalculatorTextEdit;
class ICurveFitControls;
class VNCurveFitEditor;

// A new expression of a user-defined fit as one undo step: the fit takes the text and, when the
// calculator accepts it, restarts; undo gives it the old text the same way. A text refused at the
// first redo leaves the fit as it was, shows the calculator's error in red and makes the command
// obsolete, so that the stack keeps no step for it. The fit is held weakly. Main thread only.
class UserDefinedExpressionUndoCmd : public QUndoCommand
{
public:
    static constexpr int TextId = 11868;

    UserDefinedExpressionUndoCmd(ICurveFitControls* fit, CalculatorTextEdit* edit, const QString& newText,
        const QString& oldText, VNCurveFitEditor* panel);

    void undo() override;
    void redo() override;

    // Whether the last text applied was accepted.
    bool WasAccepted() const { return mAccepted; }

private:
    void Apply(const QString& text);
    // The fit and the edit take the text; returns the fit's expression state.
    int TakeText(const QString& text);
    void ShowOutcome(int state);

    CurveFitWatch mWatch;
    QPointer<CalculatorTextEdit> mEdit;
    QString mNewText;
    QString mOldText;
    QPointer<VNCurveFitEditor> mPanel;
    bool mFirstRedo = true;
    bool mAccepted = false;
};
