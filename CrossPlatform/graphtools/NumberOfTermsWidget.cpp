/*
 * Shows the term count and passes button clicks on as signals. The widget does not change the fit
 * itself: whoever handles a signal changes the terms and then calls Refresh, which reads count and
 * limits anew.
 */
#include "CrossPlatform/graphtools/NumberOfTermsWidget.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int TermsCountTextId = 18120;
constexpr int TermsAddTextId = 18123;
constexpr int TermsRemoveTextId = 18124;
constexpr int TermsTermButtonWidth = 40;

QPushButton* TermCountButton(int textId, QWidget* parent)
{
    auto* button = new QPushButton(ZResourceManager::GetString(textId), parent);
    // In a dialog, an auto-default button can be pressed by the Enter key, which would add or
    // remove a term while the user is typing elsewhere.
    button->setAutoDefault(false);
    button->setFixedWidth(TermsTermButtonWidth);
    return button;
}

} // namespace

NumberOfTermsWidget::NumberOfTermsWidget(ICurveFitControls* fit, QWidget* parent)
    : QFrame(parent)
    , mFit(fit)
    , mCount(new QLabel(this))
    , mAdd(TermCountButton(TermsAddTextId, this))
    , mRemove(TermCountButton(TermsRemoveTextId, this))
{
    // Signal connected to signal: a click is re-emitted without its checked argument.
    connect(mAdd, &QPushButton::clicked, this, &NumberOfTermsWidget::AddParamSignal);
    connect(mRemove, &QPushButton::clicked, this, &NumberOfTermsWidget::RemoveParamSignal);
    ShowCount();
    if (mFit) {
        const int count = TermCount();
        if (count <= mFit->GetMinimumTerms())
            mRemove->setEnabled(false);
        else if (count >= mFit->GetMaximumTerms())
            mAdd->setEnabled(false);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mCount);
    layout->addWidget(mAdd);
    layout->addWidget(mRemove);
    layout->addStretch();
}

int NumberOfTermsWidget::TermCount() const
{
    // The null check lives here, so ShowCount and Refresh can run without a fit and get 0.
    return mFit ? mFit->GetCountOfTerms() : 0;
}

void NumberOfTermsWidget::ShowCount()
{
    mCount->setText(
        ZResourceManager::GetString(TermsCountTextId)
            .replace(QLatin1String("%1"), ZNumberFormatter::IntegerToString(TermCount(), true, false)));
}

void NumberOfTermsWidget::Refresh(ICurveFitControls* fit)
{
    mFit = fit;
    ShowCount();
    const int count = TermCount();
    // Both buttons are set on each call, so one disabled at a limit comes back once the count
    // moves away from it. With limits 1 and 5, a count of 1 disables remove only, and 5 disables
    // add only. Without a fit both are enabled.
    mRemove->setEnabled(!mFit || count > mFit->GetMinimumTerms());
    mAdd->setEnabled(!mFit || count < mFit->GetMaximumTerms());
}
