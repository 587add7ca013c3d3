#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizardPage.h"

class QGridLayout;
class QLabel;

// A wizard page shown as a numbered step of a responsive wizard: a boxed step number, the prompt
// beside it and a content widget below the prompt. Main thread.
class ZResponsiveStepPage : public ZNonModalWizardPage
{
    Q_OBJECT

public:
    explicit ZResponsiveStepPage(ZNonModalWizard* wizard);

    void SetTitleText(const QString& text);
    // Deletes the content shown before.
    void SetContentWidget(QWidget* widget);
    QWidget* GetContentWidget() const { return mContent; }
    QLabel* GetStepIndicator() const { return mStepIndicator; }
    QLabel* GetPrompt() const { return mPrompt; }

    // Shows the step's number, counted from 1.
    void SetStepNumber(int index) override;

private:
    void BuildLayout();

    QGridLayout* mLayout = nullptr;
    QLabel* mStepIndicator = nullptr;
    QLabel* mPrompt = nullptr;
    QWidget* mContent = nullptr;
};
