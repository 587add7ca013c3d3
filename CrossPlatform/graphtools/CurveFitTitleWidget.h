#pragma once
#include <QFrame>

class SelectableCurveFitLabel;
class ZToolButton;

// The first row of the curve-fit editor: the fit's title and the button that opens its properties.
// The panel sets the title's text directly. Main thread only.
class CurveFitTitleWidget : public QFrame
{
    Q_OBJECT

public:
    CurveFitTitleWidget(const QString& title, QWidget* panel);

    SelectableCurveFitLabel* GetTitleLabel() const { return mTitle; }
    ZToolButton* GetPropertiesButton() const { return mPropertiesButton; }

signals:
    void SignalCurveFitPropertiesBtnClicked();

private:
    SelectableCurveFitLabel* mTitle;
    ZToolButton* mPropertiesButton;
};
