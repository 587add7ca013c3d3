/*
 * Builds a two-column grid from the fit once, in the constructor. The fit is not read again
 * afterwards, so changed results need a new widget.
 */
#include "CrossPlatform/graphtools/FitResultsWidget.h"

#include "CrossPlatform/graphtools/SelectableCurveFitLabel.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int ResultsLinearFitType = 1;
constexpr int ResultsWeightedLinearFitType = 21;
constexpr int ResultsRegressionFormatter = 2;
constexpr int ResultsStatisticsFormatter = 3;
constexpr int ResultsRowSpacing = 10;

} // namespace

FitResultsWidget::FitResultsWidget(ICurveFitControls* fit, QWidget* parent)
    : QFrame(parent)
    , mFit(fit)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    grid->setSpacing(ResultsRowSpacing);
    layout->addLayout(grid);
    // The layouts are already in place here, so a null fit leaves a valid but empty frame.
    if (!mFit)
        return;
    const bool linear
        = mFit->GetFitType() == ResultsLinearFitType || mFit->GetFitType() == ResultsWeightedLinearFitType;
    for (int index = 0; index < mFit->GetCountOfResults(); ++index) {
        auto* name = new QLabel(mFit->GetResultAbbreviation(index), this);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(name, index, 0);
        auto* value = new SelectableCurveFitLabel(this);
        // With fit type 21, row 0 asks for formatter 2 and row 1 for formatter 3; with a fit type
        // other than 1 or 21, row 0 takes formatter 3 as well.
        ZNumberFormatter format = mFit->GetNumberFormatter(
            index == 0 && linear ? ResultsRegressionFormatter : ResultsStatisticsFormatter);
        SelectableCurveFitLabel::SetElidedValue(value, format.FormatValue(mFit->GetResultValue(index)));
        grid->addWidget(value, index, 1);
        // Appended in row order, so the label at position i shows result i.
        mValues.append(value);
    }
}

FitResultsWidget::~FitResultsWidget()
{
    // The labels are also children of this widget. Deleting one takes it out of the parent's child
    // list, so the base destructor does not delete it twice; the name labels are left to that
    // destructor.
    qDeleteAll(mValues);
}
