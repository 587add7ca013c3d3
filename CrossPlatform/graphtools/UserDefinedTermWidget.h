#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

class CalculatorTextEdit;
class ICurveFitControls;
class QLabel;
class QPushButton;
class VNCurveFitEditor;

// The curve-fit editor's row of a user-defined fit: its expression in a one-line calculator edit and
// the button that applies it. Applying (the button or Enter) is one undo step; the button then also
// asks the panel to re-read the fit. Main thread only.
class UserDefinedTermWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LabelTextId = 18140;
    static constexpr int ApplyTextId = 18141;

    // The panel is the parent; the fit is not owned.
    UserDefinedTermWidget(VNCurveFitEditor* panel, ICurveFitControls* fit);

    ICurveFitControls* GetFit() const { return mFit; }
    CalculatorTextEdit* GetEdit() const { return mEdit; }
    QPushButton* GetApplyButton() const { return mApply; }
    // Shows the text as the applied expression, which undoing a later apply gives back.
    void ShowExpression(const QString& text);

signals:
    void EvaluateUserExpressionChanged();

public slots:
    void SlotUpdateUserExpression();

private:
    QPointer<VNCurveFitEditor> mPanel;
    ICurveFitControls* mFit;
    QLabel* mLabel;
    CalculatorTextEdit* mEdit;
    QPushButton* mApply;
    QString mAppliedText;
};
