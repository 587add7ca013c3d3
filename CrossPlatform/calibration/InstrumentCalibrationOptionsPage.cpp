/*
 * Lets the user choose a local calibration and then delete it, rename it or copy it. The choice is
 * kept in the helper's mWorkingCalibrationId, not in the page, so the rename page acts on the same
 * calibration. FillMenu() rebuilds the list and settles that id on entry and whenever calibrations
 * change; deletion happens in OnWizardFinished(), while the other actions lead to their own pages
 * through NextId().
 */
#include "CrossPlatform/calibration/InstrumentCalibrationOptionsPage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int OptionsTitleText = 12757;
constexpr int OptionsDeleteText = 12761;
constexpr int OptionsRenameText = 12762;
constexpr int OptionsCopyText = 12763;

} // namespace

InstrumentCalibrationOptionsPage::InstrumentCalibrationOptionsPage(
    ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper)
    : InstrumentCalibrationWizardPage(wizard, pageId, helper)
    , mMenu(new QMenu)
{
    SetTitleText(ZResourceManager::GetString(OptionsTitleText));
    auto* frame = new QFrame(this);
    auto* layout = new QVBoxLayout(frame);
    mButton = new QPushButton(frame);
    // The button does not own its menu, and the menu has no parent, so the destructor deletes it.
    mButton->setMenu(mMenu);
    layout->addWidget(mButton);
    QFrame* list = CreateItemListFrame(frame);
    auto* listLayout = new QVBoxLayout(list);
    auto* group = new QButtonGroup(list);
    const auto radio = [group, list, listLayout](int text) {
        auto* button = new QRadioButton(ZResourceManager::GetString(text), list);
        group->addButton(button);
        listLayout->addWidget(button);
        return button;
    };
    mDelete = radio(OptionsDeleteText);
    mRename = radio(OptionsRenameText);
    // The stress-strain family has no store page (its id is -1), so mCopy stays null there and is
    // tested before each use.
    if (!GetFamily().mStressStrain)
        mCopy = radio(OptionsCopyText);
    layout->addWidget(list);
    // Renaming is the preselected action, so deletion takes a deliberate click.
    mRename->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &InstrumentCalibrationOptionsPage::SlotButtonClicked);
    connect(
        mMenu, &QMenu::triggered, this, &InstrumentCalibrationOptionsPage::OnCalibrationNameMenuTriggered);
    SetContentWidget(frame);
}

InstrumentCalibrationOptionsPage::~InstrumentCalibrationOptionsPage()
{
    delete mMenu;
}

void InstrumentCalibrationOptionsPage::InitializePage()
{
    mRename->setChecked(true);
}

void InstrumentCalibrationOptionsPage::OnEnterPage(int prevPageId)
{
    InstrumentCalibrationWizardPage::OnEnterPage(prevPageId);
    FillMenu();
    // InitializePage() may have changed the selection through setChecked(), which does not raise
    // idClicked.
    emit commitChanged();
}

bool InstrumentCalibrationOptionsPage::IsCommitPage() const
{
    return mDelete->isChecked();
}

bool InstrumentCalibrationOptionsPage::IsComplete() const
{
    // An id of -1 means that no calibration is chosen, so none of the actions has anything to work
    // on.
    if (!mHelper || mHelper->mWorkingCalibrationId == -1)
        return false;
    // A calibration that already sits in a slot cannot be copied into one; deleting and renaming
    // are not held back by this test.
    return !(mCopy && mCopy->isChecked() && mHelper->IsSlotCalibration(mHelper->mWorkingCalibrationId));
}

int InstrumentCalibrationOptionsPage::NextId() const
{
    if (mRename->isChecked())
        return GetFamily().mRenamePage;
    if (mCopy && mCopy->isChecked())
        return GetFamily().mStorePage;
    // Deletion is carried out on this page, so no page follows.
    return -1;
}

bool InstrumentCalibrationOptionsPage::OnWizardFinished()
{
    // Only deletion is done here; finishing with another action selected reports failure and
    // changes nothing.
    if (!mHelper || !mDelete->isChecked())
        return false;
    return mHelper->DeleteInstrumentCalibration(mHelper->mWorkingCalibrationId);
}

void InstrumentCalibrationOptionsPage::OnPolynomialCalibrationChanged(
    Korvel::PolynomialCalibrationChangedEventArgs&)
{
    FillMenu();
}

void InstrumentCalibrationOptionsPage::SlotButtonClicked(int)
{
    emit commitChanged();
}

void InstrumentCalibrationOptionsPage::OnCalibrationNameMenuTriggered(QAction* action)
{
    int32_t index = -1;
    if (mHelper && CalibrationIndexOf(action, index)) {
        const Listing listing = ListCalibrations();
        const int at = listing.mIndices.indexOf(index);
        // If the calibration has gone since the menu was filled, indexOf() gives -1 and the
        // working calibration and the button's text stay as they were.
        if (at >= 0) {
            mHelper->mWorkingCalibrationId = index;
            ShowName(mButton, listing.mNames.at(at));
        }
    }
    emit completeChanged();
}

// Lists the local calibrations and makes sure the working id names one of them, or is -1 when
// there are none.
void InstrumentCalibrationOptionsPage::FillMenu()
{
    if (!mHelper)
        return;
    const int32_t active = mHelper->GetActiveInstrumentCalibration();
    // Read before the id is overwritten below, both to keep the user's choice and to tell whether
    // there was one.
    const int32_t previous = mHelper->mWorkingCalibrationId;
    mMenu->clear();
    const Listing listing = ListCalibrations();
    const int total = listing.mNames.size();
    // Slot calibrations come first in the listing, so a total no larger than mSlotCount means that
    // there are no local ones.
    if (total <= listing.mSlotCount) {
        mHelper->mWorkingCalibrationId = -1;
        mButton->setText(QString());
        if (active != -1)
            emit completeChanged();
        return;
    }
    int wished = -1;
    int activeAt = -1;
    for (int i = listing.mSlotCount; i < total; ++i) {
        QAction* action = AddCalibrationAction(mMenu, listing.mNames.at(i), listing.mIndices.at(i));
        if (listing.mIndices.at(i) == active) {
            action->setCheckable(true);
            action->setChecked(true);
            activeAt = i;
        }
        if (listing.mIndices.at(i) == previous)
            wished = i;
    }
    // The earlier choice wins, then the active calibration, then the first local one. After the
    // working calibration at index 7 is deleted, with 5 and 9 left and 9 active, 9 becomes the
    // working calibration.
    const int shown = wished >= 0 ? wished : activeAt >= 0 ? activeAt : listing.mSlotCount;
    mHelper->mWorkingCalibrationId = listing.mIndices.at(shown);
    ShowName(mButton, listing.mNames.at(shown));
    // Going from no working calibration to one can make the page complete, so the wizard must ask
    // again.
    if (previous == -1)
        emit completeChanged();
}
