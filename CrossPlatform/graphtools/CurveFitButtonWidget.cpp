/*
 * Lays out three push buttons in a row and forwards their clicks as the widget's own signals, so a
 * listener need not know the buttons. The labels come from the string resources, and the Try Fit
 * label can be replaced at run time.
 */
#include "CrossPlatform/graphtools/CurveFitButtonWidget.h"

#include "framework/core/language/ZResourceManager.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr int ButtonsTryFitTextId = 18125;
constexpr int ButtonsCancelTextId = 18127;
constexpr int ButtonsResetTextId = 18129;

QPushButton* FitButton(int textId, QWidget* parent)
{
    auto* button = new QPushButton(ZResourceManager::GetString(textId), parent);
    // Keeps Enter, pressed in another field of a dialog, from clicking one of these buttons.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CurveFitButtonWidget::CurveFitButtonWidget(QWidget* parent)
    : QFrame(parent)
    , mTryFit(FitButton(ButtonsTryFitTextId, this))
    , mReset(FitButton(ButtonsResetTextId, this))
    , mCancel(FitButton(ButtonsCancelTextId, this))
{
    connect(mTryFit, &QPushButton::clicked, this, &CurveFitButtonWidget::TryFitButtonClicked);
    connect(mReset, &QPushButton::clicked, this, &CurveFitButtonWidget::ResetButtonClicked);
    connect(mCancel, &QPushButton::clicked, this, &CurveFitButtonWidget::CancelButtonClicked);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mReset);
    layout->addWidget(mTryFit);
    // The stretch takes up the spare width and pushes Cancel to the far end.
    layout->addStretch();
    layout->addWidget(mCancel);
}

void CurveFitButtonWidget::SetUpdateFitButtonText(const QString& text)
{
    mTryFit->setText(text);
}
