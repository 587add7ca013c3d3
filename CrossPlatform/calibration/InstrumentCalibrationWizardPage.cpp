/*
 * Gives the instrument calibration pages their common menus and takes the instrument into and out
 * of recording as the wizard moves. Entering the introduction page from a lower page id starts
 * recording, and leaving a recording page for a lower id ends it, so moves within the recording
 * part change nothing here. What must survive between the two, such as the raw-values setting
 * found on entry, is kept in the helper, since a different page usually handles the leaving.
 */
#include "CrossPlatform/calibration/InstrumentCalibrationWizardPage.h"

#include "CrossPlatform/calibration/CalibrateMaterialsTesterDisplayWithToolButtons.h"
#include "CrossPlatform/calibration/CalibrateStressStrainApparatusDisplayWithToolButtons.h"
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/calibration/InstrumentCalibrationCurveFitPage.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QVariant>

namespace {

constexpr const char* InstrumentIndexProperty = "instCalID";

// Menus and buttons read "&" as a shortcut mark; a calibration name shows as written.
QString Literal(QString text)
{
    // "A&B" becomes "A&&B", which Qt draws as "A&B" instead of underlining the B.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

InstrumentCalibrationWizardPage::InstrumentCalibrationWizardPage(
    ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper)
    : CalibrationWizardPage(wizard, helper)
    , mPageId(pageId)
    , mFamily(InstrumentCalibrationFamily::Of(pageId))
{
    setObjectName(QStringLiteral("CalibrationPage%1").arg(pageId));
}

void InstrumentCalibrationWizardPage::OnPolynomialCalibrationChanged(
    Korvel::PolynomialCalibrationChangedEventArgs&)
{
}

InstrumentCalibrationWizardPage::Listing InstrumentCalibrationWizardPage::ListCalibrations() const
{
    // Without a helper the listing stays empty with a slot count of 0, so loops over it do
    // nothing.
    Listing listing;
    if (mHelper)
        mHelper->GetCalibrationList(false, true, listing.mSlotCount, listing.mNames, listing.mIndices);
    return listing;
}

QAction* InstrumentCalibrationWizardPage::AddCalibrationAction(
    QMenu* menu, const QString& name, int32_t index)
{
    QAction* action = menu->addAction(Literal(name));
    // The index travels as a dynamic property, so a click can be resolved without relying on the
    // entry's text or position.
    action->setProperty(InstrumentIndexProperty, index);
    return action;
}

bool InstrumentCalibrationWizardPage::CalibrationIndexOf(const QAction* action, int32_t& index)
{
    // A null action or a missing property gives an invalid variant; index is then left as the
    // caller set it.
    const QVariant value = action ? action->property(InstrumentIndexProperty) : QVariant();
    bool ok = false;
    const int found = value.toInt(&ok);
    if (!value.isValid() || !ok)
        return false;
    index = found;
    return true;
}

void InstrumentCalibrationWizardPage::ShowName(QPushButton* button, const QString& name)
{
    if (button)
        button->setText(Literal(name));
}

ICurveFitEditor* InstrumentCalibrationWizardPage::GetCurveFitEditor() const
{
    ZNonModalWizard* wizard = GetWizard();
    // The cast gives null when the wizard has no such page or a page of another type under that
    // id.
    auto* page = qobject_cast<InstrumentCalibrationCurveFitPage*>(
        wizard ? wizard->Page(mFamily.mCurveFitPage) : nullptr);
    return page ? page->GetCurveFitEditor() : nullptr;
}

CalibrateInstrumentDisplayWithToolButtons* InstrumentCalibrationWizardPage::FindFamilyDisplay() const
{
    PageToolManager* manager = PageToolManager::Instance();
    CalibrationDisplayContainer* container = manager ? manager->FindCalibrationDisplayContainer() : nullptr;
    if (!container)
        return nullptr;
    // The search goes by object name as well as type, so a display of the other family is not
    // returned.
    return container->GetInnerFrame()->findChild<CalibrateInstrumentDisplayWithToolButtons*>(
        QString::fromLatin1(mFamily.mDisplayName));
}

void InstrumentCalibrationWizardPage::OnEnterPage(int prevPageId)
{
    if (mPageId == mFamily.mIntroductionPage && prevPageId < mFamily.mIntroductionPage)
        EnterRecordingPart();
}

void InstrumentCalibrationWizardPage::OnLeavePage(int nextPageId)
{
    // Going on to a page of the recording part keeps the display and the raw values.
    if (nextPageId >= mFamily.mIntroductionPage)
        return;
    if (mFamily.IsRecordingPart(mPageId))
        LeaveRecordingPart();
    // An apparatus that a finish added becomes the one the experiment settings show.
    const bool added = mFamily.mStressStrain && mHelper && !mHelper->mNewApparatusUuid.isNull();
    // A finish can come from the commit page, or from the main options page when that one commits.
    // Leaving other pages keeps the identifier for later.
    const bool finishedHere
        = mPageId == mFamily.mCommitPage || (mPageId == mFamily.mMainOptionsPage && IsCommitPage());
    if (added && finishedHere) {
        if (PageToolManager* manager = PageToolManager::Instance())
            manager->SelectSettingsSensor(mHelper->mNewApparatusUuid);
        // Cleared so that a later leave does not select the same apparatus again.
        mHelper->mNewApparatusUuid = QUuid();
    }
}

void InstrumentCalibrationWizardPage::EnterRecordingPart()
{
    if (!mHelper)
        return;
    PageToolManager* manager = PageToolManager::Instance();
    if (CalibrationTool* tool = manager ? manager->GetCalibrationTool() : nullptr)
        tool->SetInstrumentCalibrationActive(true);
    // Saved on the first entry only. If recording is still marked as running, the instrument
    // already uses raw values because of this method, and saving again would lose the user's own
    // setting.
    if (!mHelper->mRecordingInstrument)
        mHelper->mRawValuesBeforeRecording = mHelper->UsesRawValues();
    mHelper->mRecordingInstrument = true;
    mHelper->mInstrumentCommitted = false;
    mHelper->SetUseRawValues();

    CalibrationDisplayContainer* container = manager ? manager->GetCalibrationDisplayContainer() : nullptr;
    if (!container)
        return;
    // A display left from a pass of the other family would show the wrong instrument and units.
    CalibrateInstrumentDisplayWithToolButtons* display = container->GetInstrumentDisplay();
    if (display && display->objectName() != QLatin1String(mFamily.mDisplayName)) {
        // After this, display is null and the block below builds one for the current family.
        container->RemoveInstrumentDisplay();
        display = nullptr;
    }
    if (!display) {
        QWidget* frame = container->GetInnerFrame();
        // The display works with the editor of the curve-fit page; it is null if that page is not
        // found.
        ICurveFitEditor* editor = GetCurveFitEditor();
        if (mFamily.mStressStrain)
            display = new CalibrateStressStrainApparatusDisplayWithToolButtons(
                frame, Qt::AlignBottom, mHelper, editor, container->GetIdentifier());
        else
            display = new CalibrateMaterialsTesterDisplayWithToolButtons(
                frame, Qt::AlignBottom, mHelper, editor, container->GetIdentifier());
        container->DockDisplay(display);
    } else if (mFamily.mStressStrain) {
        // A display that reaches this branch is of the same family, so it is kept and tied to the
        // current helper.
        CalibrateStressStrainApparatusDisplayWithToolButtons::Rebind(display, mHelper);
    }
    // The manager cannot be null here, because the container was obtained through it.
    manager->ShowCalibrationTool(true);

    // A materials tester is a single sensor, while an apparatus is shown through its two
    // constituents; if either is unknown, the container's sensors are not set here.
    if (!mFamily.mStressStrain) {
        container->SetCalibrationSensor(mHelper->mInstrumentUuid, true, true);
        return;
    }
    QUuid first;
    QUuid second;
    if (mHelper->GetConstituents(first, second) && !first.isNull() && !second.isNull()) {
        container->SetCalibrationSensors({ first, second }, true, true);
        manager->RefreshActiveControlBar();
    }
}

void InstrumentCalibrationWizardPage::LeaveRecordingPart()
{
    PageToolManager* manager = PageToolManager::Instance();
    if (CalibrationDisplayContainer* container
        = manager ? manager->FindCalibrationDisplayContainer() : nullptr) {
        // Deleted, not kept: the next pass may be the other family's.
        container->RemoveInstrumentDisplay();
        // The container itself is hidden, not deleted, so the next pass can dock a new display in
        // it.
        container->hide();
        manager->ShowCalibrationTool(false);
    }
    if (CalibrationTool* tool = manager ? manager->GetCalibrationTool() : nullptr)
        tool->SetInstrumentCalibrationActive(false);
    // Without a recording in progress there is no saved raw-values state to give back, so the
    // instrument is left alone.
    if (!mHelper || !mHelper->mRecordingInstrument)
        return;
    // A new calibration is the active one; without one the instrument is as it was before.
    if (mHelper->mInstrumentCommitted || !mHelper->mRawValuesBeforeRecording)
        mHelper->ClearUseRawValues();
    else
        mHelper->SetUseRawValues();
    // Resetting both flags lets the next entry save the raw-values state afresh and start as not
    // committed.
    mHelper->mRecordingInstrument = false;
    mHelper->mInstrumentCommitted = false;
}
