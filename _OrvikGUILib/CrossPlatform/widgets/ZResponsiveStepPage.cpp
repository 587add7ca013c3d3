/*
 * Builds a two-column grid, with the step number and prompt in the first row and the content under
 * the prompt, and fills it through the setters. The grid and labels are made once in the
 * constructor; the content can be replaced at any time.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZResponsiveStepPage.h"

#include <QGridLayout>
#include <QLabel>

ZResponsiveStepPage::ZResponsiveStepPage(ZNonModalWizard* wizard)
    : ZNonModalWizardPage(wizard)
{
    BuildLayout();
}

void ZResponsiveStepPage::BuildLayout()
{
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
    mStepIndicator = new QLabel(this);
    mStepIndicator->setObjectName(QStringLiteral("ResponsiveStepIndicator"));
    mStepIndicator->setFrameStyle(QFrame::Box);
    mStepIndicator->setFixedSize(30, 30);
    mStepIndicator->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mStepIndicator->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mPrompt = new QLabel(this);
    mPrompt->setObjectName(QStringLiteral("ResponsiveStepPrompt"));
    mPrompt->setWordWrap(true);
    // Prompts name sensors and timers, which come from devices and files.
    mPrompt->setTextFormat(Qt::PlainText);
    mPrompt->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mLayout = new QGridLayout(this);
    mLayout->addWidget(mStepIndicator, 0, 0);
    mLayout->addWidget(mPrompt, 0, 1);
    mLayout->setSpacing(10);
    mLayout->setContentsMargins(0, 0, 0, 15);
}

void ZResponsiveStepPage::SetTitleText(const QString& text)
{
    mPrompt->setText(text);
}

void ZResponsiveStepPage::SetContentWidget(QWidget* widget)
{
    // Without this return, setting the same widget again would delete it and then use it.
    if (widget == mContent)
        return;
    // The page disposes of the old content itself; a null pointer here is harmless, and a null
    // argument just leaves the cell empty.
    delete mContent;
    mContent = widget;
    if (!mContent)
        return;
    mLayout->addWidget(mContent, 1, 1);
    // With its width hint ignored, the content takes the width of the column and does not widen
    // it.
    mContent->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ZResponsiveStepPage::SetStepNumber(int index)
{
    // Index 0 is shown as 1.
    mStepIndicator->setText(QString::number(index + 1));
}
