#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizardPage.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"

ZNonModalWizardPage::ZNonModalWizardPage(ZNonModalWizard* wizard)
    : QFrame(wizard)
    , mWizard(wizard)
{
    connect(this, &ZNonModalWizardPage::completeChanged, this, &ZNonModalWizardPage::OnCompleteChanged);
    connect(this, &ZNonModalWizardPage::commitChanged, this, &ZNonModalWizardPage::OnCommitChanged);
}

int ZNonModalWizardPage::NextId() const
{
    if (!mWizard)
        return -1;
    const int own = mWizard->PageId(this);
    if (own == -1)
        return -1;
    const QList<int> ids = mWizard->PageIds();
    const int at = ids.indexOf(own);
    return at + 1 < ids.size() ? ids.at(at + 1) : -1;
}

bool ZNonModalWizardPage::IsCurrent() const
{
    return mWizard && mWizard->CurrentPage() == this;
}

void ZNonModalWizardPage::OnCompleteChanged()
{
    if (IsCurrent())
        mWizard->UpdateNextEnabled();
}

void ZNonModalWizardPage::OnCommitChanged()
{
    if (IsCurrent())
        mWizard->UpdateNextButton();
}
