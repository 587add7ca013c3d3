#pragma once
#include <QFrame>

class QPushButton;

// The button row of the curve-fit editor: Reset, Try Fit (relabelled Stop while a fit runs) and
// Cancel. The panel enables, disables and relabels the buttons itself. Main thread only.
class CurveFitButtonWidget : public QFrame
{
    Q_OBJECT

public:
    explicit CurveFitButtonWidget(QWidget* parent);

    QPushButton* GetTryFitButton() const { return mTryFit; }
    QPushButton* GetResetButton() const { return mReset; }
    QPushButton* GetCancelButton() const { return mCancel; }

signals:
    void ResetButtonClicked();
    void TryFitButtonClicked();
    // Declared for the panel's connections; never emitted.
    void CancelFitButtonClicked();
    void CancelButtonClicked();

public slots:
    void SetUpdateFitButtonText(const QString& text);

private:
    QPushButton* mTryFit;
    QPushButton* mReset;
    QPushButton* mCancel;
};
