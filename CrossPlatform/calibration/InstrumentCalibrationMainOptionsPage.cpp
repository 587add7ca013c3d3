/*
 * Lets the user pick what to do about an instrument's calibration and either leads on to another
 * page or carries the choice out when the wizard finishes. FillMenus() rebuilds the name menus
 * from ListCalibrations() and settles mChosenLocal and mChosenSlot, which the menu slots update
 * and OnWizardFinished() passes to the CalibrationHelper. A listing holds the slot calibrations
 * first, at positions below mSlotCount, and the local ones after them; the code for both menus
 * relies on that order. The slot widgets stay null for the stress-strain apparatus, so code that
 * uses them tests for null first.
 */
#include "CrossPlatform/calibration/InstrumentCalibrationMainOptionsPage.h"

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

constexpr int MainOptionsTitleText = 12751;
constexpr int MainOptionsAnewText = 12752;
constexpr int MainOptionsUseLocalText = 12753;
constexpr int MainOptionsUseSlotText = 12754;
constexpr int MainOptionsIgnoreText = 12755;
constexpr int MainOptionsManageText = 12756;

} // namespace

InstrumentCalibrationMainOptionsPage::InstrumentCalibrationMainOptionsPage(
    ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper)
    : InstrumentCalibrationWizardPage(wizard, pageId, helper)
    , mLocalMenu(new QMenu)
{
    SetTitleText(ZResourceManager::GetString(MainOptionsTitleText));
    QFrame* frame = CreateItemListFrame(this);
    auto* layout = new QVBoxLayout(frame);
    mGroup = new QButtonGroup(frame);
    // Each radio button joins both the group, which keeps the choices exclusive, and the layout,
    // so the order of the calls below is the order on screen.
    const auto radio = [this, frame, layout](int text) {
        auto* button = new QRadioButton(ZResourceManager::GetString(text), frame);
        mGroup->addButton(button);
        layout->addWidget(button);
        return button;
    };
    mAnew = radio(MainOptionsAnewText);
    mUseLocal = radio(MainOptionsUseLocalText);
    mLocalButton = new QPushButton(frame);
    // QPushButton::setMenu() does not take ownership, and the menus are created without a parent,
    // so the destructor deletes them.
    mLocalButton->setMenu(mLocalMenu);
    layout->addWidget(mLocalButton);
    if (!GetFamily().mStressStrain) {
        mUseSlot = radio(MainOptionsUseSlotText);
        mSlotMenu = new QMenu;
        mSlotButton = new QPushButton(frame);
        mSlotButton->setMenu(mSlotMenu);
        layout->addWidget(mSlotButton);
        connect(mSlotMenu, &QMenu::triggered, this,
            &InstrumentCalibrationMainOptionsPage::SlotSensorCalibrationNameMenuTriggered);
    }
    mIgnore = radio(MainOptionsIgnoreText);
    mManage = radio(MainOptionsManageText);
    mAnew->setChecked(true);
    connect(mGroup, &QButtonGroup::idClicked, this, &InstrumentCalibrationMainOptionsPage::SlotButtonClicked);
    connect(mLocalMenu, &QMenu::aboutToShow, this,
        &InstrumentCalibrationMainOptionsPage::SlotOnShowLocalCalibrationNameMenu);
    connect(mLocalMenu, &QMenu::triggered, this,
        &InstrumentCalibrationMainOptionsPage::SlotLocalCalibrationNameMenuTriggered);
    SetContentWidget(frame);
}

InstrumentCalibrationMainOptionsPage::~InstrumentCalibrationMainOptionsPage()
{
    delete mLocalMenu;
    // Null for the stress-strain apparatus, where delete does nothing.
    delete mSlotMenu;
}

// Forgets earlier picks, so the next FillMenus() falls back to the active local calibration and
// the first slot.
void InstrumentCalibrationMainOptionsPage::InitializePage()
{
    mChosenLocal = -1;
    mChosenSlot = -1;
    mAnew->setChecked(true);
}

void InstrumentCalibrationMainOptionsPage::OnEnterPage(int prevPageId)
{
    InstrumentCalibrationWizardPage::OnEnterPage(prevPageId);
    FillMenus(mChosenLocal, mChosenSlot);
    // With raw values in use the page opens on the ignore choice. This must follow FillMenus(),
    // which would otherwise write a name on the local button again.
    if (mHelper && mHelper->UsesRawValues()) {
        mIgnore->setChecked(true);
        mLocalButton->setText(QString());
    }
    // The group's idClicked reports clicks, not setChecked() calls, so a selection changed by code
    // has to be announced here.
    emit commitChanged();
}

// True for the choices that OnWizardFinished() carries out; for the other two, NextId() names a
// following page instead.
bool InstrumentCalibrationMainOptionsPage::IsCommitPage() const
{
    return mUseLocal->isChecked() || (mUseSlot && mUseSlot->isChecked()) || mIgnore->isChecked();
}

int InstrumentCalibrationMainOptionsPage::NextId() const
{
    if (mAnew->isChecked())
        return GetFamily().mIntroductionPage;
    if (mManage->isChecked())
        return GetFamily().mOptionsPage;
    return -1;
}

bool InstrumentCalibrationMainOptionsPage::OnWizardFinished()
{
    if (!mHelper)
        return false;
    if (mUseLocal->isChecked())
        return mHelper->ChooseInstrumentCalibration(mChosenLocal);
    if (mUseSlot && mUseSlot->isChecked())
        return mHelper->ImportInstrumentCalibration(mChosenSlot);
    if (mIgnore->isChecked())
        return mHelper->IgnoreInstrumentCalibration();
    return false;
}

// Passing the current picks as wishes keeps the user's selection through the refresh, as long as
// those calibrations are still listed.
void InstrumentCalibrationMainOptionsPage::OnPolynomialCalibrationChanged(
    Korvel::PolynomialCalibrationChangedEventArgs&)
{
    FillMenus(mChosenLocal, mChosenSlot);
}

void InstrumentCalibrationMainOptionsPage::SlotButtonClicked(int)
{
    emit commitChanged();
}

// Triggering a checkable action toggles it, so picking the active entry would also clear its mark;
// the mark is put back each time the menu is about to open. The menu's default action records
// which entry is active.
void InstrumentCalibrationMainOptionsPage::SlotOnShowLocalCalibrationNameMenu()
{
    // Only the active entry is checkable; a trigger elsewhere unchecks it.
    if (QAction* active = mLocalMenu->defaultAction())
        active->setChecked(true);
}

void InstrumentCalibrationMainOptionsPage::SlotLocalCalibrationNameMenuTriggered(QAction* action)
{
    int32_t index = -1;
    if (CalibrationIndexOf(action, index)) {
        const Listing listing = ListCalibrations();
        const int at = listing.mIndices.indexOf(index);
        // The list is read afresh, so the calibration may have gone since the menu was filled.
        // indexOf() then gives -1, which fails this test just as a slot position does, and the
        // earlier pick stays.
        if (at >= listing.mSlotCount) {
            mChosenLocal = index;
            ShowName(mLocalButton, listing.mNames.at(at));
        }
    }
    // Picking a name also selects the matching radio button, so the user need not click both.
    mUseLocal->setChecked(true);
    emit commitChanged();
}

void InstrumentCalibrationMainOptionsPage::SlotSensorCalibrationNameMenuTriggered(QAction* action)
{
    if (!mUseSlot)
        return;
    int32_t index = -1;
    if (CalibrationIndexOf(action, index)) {
        const Listing listing = ListCalibrations();
        const int at = listing.mIndices.indexOf(index);
        // The mirror of the local test: slot calibrations sit below mSlotCount, and -1 means the
        // index is no longer listed.
        if (at >= 0 && at < listing.mSlotCount) {
            mChosenSlot = index;
            ShowName(mSlotButton, listing.mNames.at(at));
        }
    }
    mUseSlot->setChecked(true);
    emit commitChanged();
}

// Rebuilds the menus and picks the entry to show in each. A wish that is no longer listed, or -1
// for none, falls back to a default, so the chosen indices may differ from the wishes afterwards.
void InstrumentCalibrationMainOptionsPage::FillMenus(int32_t wishedLocal, int32_t wishedSlot)
{
    const int32_t active = mHelper ? mHelper->GetActiveInstrumentCalibration() : -1;
    mLocalMenu->clear();
    // Reset so that the menu has a default action only if the loop below finds the active
    // calibration among the local ones.
    mLocalMenu->setDefaultAction(nullptr);
    if (mSlotMenu)
        mSlotMenu->clear();
    const Listing listing = ListCalibrations();
    const int total = listing.mNames.size();

    if (mSlotMenu) {
        int shown = -1;
        for (int i = 0; i < listing.mSlotCount; ++i) {
            AddCalibrationAction(mSlotMenu, listing.mNames.at(i), listing.mIndices.at(i));
            if (listing.mIndices.at(i) == wishedSlot)
                shown = i;
        }
        if (listing.mSlotCount > 0) {
            // No wished slot was found, so the first one is shown.
            if (shown < 0)
                shown = 0;
            ShowName(mSlotButton, listing.mNames.at(shown));
            mChosenSlot = listing.mIndices.at(shown);
        }
    }

    int wished = -1;
    int activeAt = -1;
    for (int i = listing.mSlotCount; i < total; ++i) {
        QAction* action = AddCalibrationAction(mLocalMenu, listing.mNames.at(i), listing.mIndices.at(i));
        if (listing.mIndices.at(i) == active) {
            action->setCheckable(true);
            action->setChecked(true);
            mLocalMenu->setDefaultAction(action);
            activeAt = i;
        }
        if (listing.mIndices.at(i) == wishedLocal)
            wished = i;
    }
    const bool anyLocal = total > listing.mSlotCount;
    if (anyLocal) {
        // The wish comes first, then the active calibration, then the first local one. With
        // indices {40, 41, 7, 9}, mSlotCount 2 and active 9, no wish shows position 3 and chooses
        // 9, a wish for 7 shows position 2, and with neither listed position 2 is the default.
        const int shown = wished >= 0 ? wished : activeAt >= 0 ? activeAt : listing.mSlotCount;
        mChosenLocal = listing.mIndices.at(shown);
        ShowName(mLocalButton, listing.mNames.at(shown));
    } else {
        mLocalButton->setText(QString());
    }
    // Without local calibrations there is nothing to use or manage, so both choices are disabled
    // along with the button.
    mLocalButton->setEnabled(anyLocal);
    mUseLocal->setEnabled(anyLocal);
    mManage->setEnabled(anyLocal);
}
