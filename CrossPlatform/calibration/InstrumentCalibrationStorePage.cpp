/*
 * Lets the user pick a slot from a drop-down button and has the helper copy the working
 * calibration into it when the wizard finishes. Filling the menu also settles the choice, so a
 * slot is chosen as soon as the page is entered and the list has one. Later clicks and change
 * events work on that same chosen index, which the finish hands over.
 */
#include "CrossPlatform/calibration/InstrumentCalibrationStorePage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/events/PolynomialCalibrationChangedEventArgs.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int StoreTitleText = 12767;
constexpr int StoreExplanationText = 12768;
constexpr int StoreCopiedIntoSlot = 5;

} // namespace

InstrumentCalibrationStorePage::InstrumentCalibrationStorePage(
    ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper)
    : InstrumentCalibrationWizardPage(wizard, pageId, helper)
    , mSlotMenu(new QMenu)
{
    SetTitleText(ZResourceManager::GetString(StoreTitleText));
    auto* frame = new QFrame(this);
    auto* layout = new QVBoxLayout(frame);
    auto* label = new QLabel(ZResourceManager::GetString(StoreExplanationText), frame);
    label->setWordWrap(true);
    mSlotButton = new QPushButton(frame);
    mSlotButton->setMenu(mSlotMenu);
    layout->addWidget(label);
    layout->addWidget(mSlotButton);
    connect(
        mSlotMenu, &QMenu::triggered, this, &InstrumentCalibrationStorePage::OnCalibrationNameMenuTriggered);
    SetContentWidget(frame);
}

InstrumentCalibrationStorePage::~InstrumentCalibrationStorePage()
{
    // QPushButton::setMenu does not take ownership and the menu was made without a parent, so
    // nothing else deletes it.
    delete mSlotMenu;
}

void InstrumentCalibrationStorePage::InitializePage()
{
    // With -1 no listed index matches, and the next FillMenu falls back to the first slot.
    mChosenSlot = -1;
}

void InstrumentCalibrationStorePage::OnEnterPage(int prevPageId)
{
    InstrumentCalibrationWizardPage::OnEnterPage(prevPageId);
    FillMenu();
}

bool InstrumentCalibrationStorePage::IsComplete() const
{
    // A calibration that already sits in a slot is not local, so it cannot be the source of the
    // copy.
    return mHelper && mHelper->mWorkingCalibrationId != -1
        && mHelper->IsLocalCalibration(mHelper->mWorkingCalibrationId);
}

bool InstrumentCalibrationStorePage::OnWizardFinished()
{
    if (!mHelper)
        return false;
    return mHelper->StoreInstrumentCalibration(mHelper->mWorkingCalibrationId, mChosenSlot);
}

void InstrumentCalibrationStorePage::OnPolynomialCalibrationChanged(
    Korvel::PolynomialCalibrationChangedEventArgs& arguments)
{
    // Other changes keep the menu as it is, but completeness is announced again after each of
    // them.
    if (arguments.mChange == StoreCopiedIntoSlot)
        FillMenu();
    emit completeChanged();
}

void InstrumentCalibrationStorePage::OnCalibrationNameMenuTriggered(QAction* action)
{
    int32_t index = -1;
    if (!CalibrationIndexOf(action, index))
        return;
    // The list is read again because it may have changed since the menu was filled. Slots come
    // first, so with four of them an entry found at position 4 is refused.
    const Listing listing = ListCalibrations();
    const int at = listing.mIndices.indexOf(index);
    if (at >= 0 && at < listing.mSlotCount) {
        mChosenSlot = index;
        ShowName(mSlotButton, listing.mNames.at(at));
    }
}

void InstrumentCalibrationStorePage::FillMenu()
{
    mSlotMenu->clear();
    const Listing listing = ListCalibrations();
    int shown = -1;
    for (int i = 0; i < listing.mSlotCount; ++i) {
        AddCalibrationAction(mSlotMenu, listing.mNames.at(i), listing.mIndices.at(i));
        if (listing.mIndices.at(i) == mChosenSlot)
            shown = i;
    }
    if (listing.mSlotCount == 0)
        return;
    // shown is a position, not a calibration index. With indices 0 to 3 and slot 2 chosen, the
    // loop ends with 2 and the choice stays; with -1 chosen, it falls to position 0.
    if (shown < 0)
        shown = 0;
    mChosenSlot = listing.mIndices.at(shown);
    ShowName(mSlotButton, listing.mNames.at(shown));
}
