#pragma once
#include <QFrame>

class ICurveFitControls;
class QLabel;
class QPushButton;

// The curve-fit editor's row of a fit with a variable number of terms: the count and the buttons
// that add and remove a term, each disabled at its limit. Main thread only.
class NumberOfTermsWidget : public QFrame
{
    Q_OBJECT

public:
    // Not owned; null shows a count of 0.
    NumberOfTermsWidget(ICurveFitControls* fit, QWidget* parent);

    // Takes the fit and shows its count and limits again.
    void Refresh(ICurveFitControls* fit);

    QLabel* GetCountLabel() const { return mCount; }
    QPushButton* GetAddButton() const { return mAdd; }
    QPushButton* GetRemoveButton() const { return mRemove; }

signals:
    void AddParamSignal();
    void RemoveParamSignal();

private:
    int TermCount() const;
    void ShowCount();

    ICurveFitControls* mFit;
    QLabel* mCount;
    QPushButton* mAdd;
    QPushButton* mRemove;
};
