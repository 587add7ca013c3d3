#pragma once
#include <QFrame>
#include <QList>

class ICurveFitControls;
class QLabel;

// The curve-fit editor's results: one row per result statistic of the fit, its abbreviation and its
// value (elided, whole in the tool tip). The first result of a linear or weighted linear fit, the
// regression coefficient, takes the fit's formatter 2, every other result formatter 3. Main thread.
class FitResultsWidget : public QFrame
{
public:
    // Not owned; null shows no rows.
    FitResultsWidget(ICurveFitControls* fit, QWidget* parent);
    ~FitResultsWidget() override;

    const QList<QLabel*>& GetValueLabels() const { return mValues; }

private:
    ICurveFitControls* mFit;
    QList<QLabel*> mValues;
};
