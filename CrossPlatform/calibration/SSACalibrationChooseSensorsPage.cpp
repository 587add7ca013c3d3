/*
 * Offers the candidate force and rotary motion sensors as two groups of check boxes and accepts
 * exactly one from each. InitializePage builds the tree, OnEnterPage resets the choice and may
 * settle it without the user, and OnCheckStateChanged rebuilds it from the boxes. The two chosen
 * lists are the shared state: they decide completeness and are what OnLeavePage passes to the
 * helper.
 */
#include "CrossPlatform/calibration/SSACalibrationChooseSensorsPage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZCheckBoxTreeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"

#include <QIcon>
#include <QTreeWidgetItem>

namespace {

constexpr int ChooseSensorsTitleText = 11883;
constexpr int ChooseSensorsTreeText = 12798;
constexpr int ChooseSensorsChooseMeasurementPage = 0;

} // namespace

SSACalibrationChooseSensorsPage::SSACalibrationChooseSensorsPage(
    ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper)
    : InstrumentCalibrationWizardPage(wizard, pageId, helper)
{
    SetTitleText(ZResourceManager::GetString(ChooseSensorsTitleText));
    mTree = new ZCheckBoxTreeWidget(this, ZResourceManager::GetString(ChooseSensorsTreeText));
    mTree->SetDescriptionVisible(false);
    // Several boxes may be checked at once, as one is needed in each group; IsComplete enforces
    // the one-per-group rule instead.
    mTree->SetExclusive(false);
    mTree->setObjectName(QStringLiteral("WizardItemListFrame"));
    mTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    connect(mTree, &ZCheckBoxTreeWidget::CheckStateChanged, this,
        &SSACalibrationChooseSensorsPage::OnCheckStateChanged);
    SetContentWidget(mTree);
}

void SSACalibrationChooseSensorsPage::InitializePage()
{
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    const QString forceTitle = catalog.TranslateSensorString(QStringLiteral("ForceSensor"));
    const QString rotaryTitle = catalog.TranslateSensorString(QStringLiteral("RotaryMotionSensor"));
    mTree->Clear();
    if (!mHelper)
        return;
    // For a new apparatus both stay null, so no real sensor matches and no box starts out checked.
    QUuid first;
    QUuid second;
    if (!mHelper->mInstrumentUuid.isNull())
        mHelper->GetConstituents(first, second);
    QVector<QUuid> firsts;
    QVector<QUuid> seconds;
    mHelper->GetConstituentCandidates(firsts, seconds);
    AddGroup(forceTitle, firsts, first);
    AddGroup(rotaryTitle, seconds, second);
}

void SSACalibrationChooseSensorsPage::AddGroup(
    const QString& title, const QVector<QUuid>& candidates, const QUuid& current)
{
    QTreeWidgetItem* top = mTree->AddTopLevelItem(title, false);
    if (!top)
        return;
    top->setExpanded(true);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    for (const QUuid& id : candidates) {
        Korvel::ISensor* sensor = hub ? hub->FindSensorByEuid(id) : nullptr;
        // A candidate that the hardware hub does not find gets no row; without a hub both groups
        // stay empty.
        if (!sensor)
            continue;
        const QIcon icon
            = sensor->GetIconPath().isEmpty() ? QIcon() : ZImageIcon::LoadPath(sensor->GetIconPath());
        // The box shows the name as written.
        const QString name = sensor->GetDisplayName().replace(QLatin1Char('&'), QLatin1String("&&"));
        const bool checked = id == current;
        QTreeWidgetItem* item
            = icon.isNull() ? mTree->AddItem(top, name, checked) : mTree->AddItem(top, name, checked, icon);
        // The identifier is stored as text and turned back into a QUuid when the checked rows are
        // read.
        if (item)
            item->setData(0, Qt::UserRole, id.toString());
    }
}

bool SSACalibrationChooseSensorsPage::IsComplete() const
{
    // Two force sensors and one rotary sensor give sizes 2 and 1, which is not complete.
    return mChosenFirst.size() == 1 && mChosenSecond.size() == 1;
}

void SSACalibrationChooseSensorsPage::OnEnterPage(int prevPageId)
{
    mChosenFirst.clear();
    mChosenSecond.clear();
    if (!mHelper)
        return;
    mHelper->ClearConstituents();
    // Only arrival from page 0 may skip this page. Someone stepping back from a later page must
    // stay here, or they would be sent forward again and could not change the sensors.
    if (prevPageId != ChooseSensorsChooseMeasurementPage)
        return;
    QVector<QUuid> firsts;
    QVector<QUuid> seconds;
    if (!mHelper->GetConstituentCandidates(firsts, seconds) || firsts.isEmpty() || seconds.isEmpty())
        return;
    if (!mHelper->mInstrumentUuid.isNull()) {
        QUuid first;
        QUuid second;
        // An existing apparatus keeps its pair if both sensors are still candidates; otherwise the
        // choice is treated like a new one.
        if (mHelper->GetConstituents(first, second) && firsts.contains(first) && seconds.contains(second)) {
            mChosenFirst.append(first);
            mChosenSecond.append(second);
            // The choice has to be filled in before moving on, because OnLeavePage hands over a
            // complete choice only.
            GetWizard()->next();
            return;
        }
    }
    // One candidate of each kind leaves nothing to decide. With two force sensors and one rotary
    // sensor the user has to choose.
    if (firsts.size() == 1 && seconds.size() == 1) {
        mTree->CheckAll();
        // Checking everything reported the choice already; it is exactly these two.
        mChosenFirst = { firsts.first() };
        mChosenSecond = { seconds.first() };
        GetWizard()->next();
    }
}

void SSACalibrationChooseSensorsPage::OnLeavePage(int nextPageId)
{
    // Going back hands nothing over: from page 16 to page 0, 0 is not above 16, so the helper gets
    // no constituents.
    if (nextPageId <= GetPageId() || !mHelper || !IsComplete())
        return;
    mHelper->SetConstituents(mChosenFirst.first(), mChosenSecond.first());
}

void SSACalibrationChooseSensorsPage::OnCheckStateChanged()
{
    // Taken before the lists are cleared, so the end of the method can tell whether completeness
    // really changed.
    const bool wasComplete = IsComplete();
    if (!mHelper)
        return;
    QVector<QUuid> firsts;
    QVector<QUuid> seconds;
    mHelper->GetConstituentCandidates(firsts, seconds);
    // Each change of the boxes drops the helper's probes, even one that ends on the same two
    // sensors.
    mHelper->ClearProbes();
    mChosenFirst.clear();
    mChosenSecond.clear();
    QList<QVariant> checked;
    mTree->GetCheckedData(checked);
    for (const QVariant& data : qAsConst(checked)) {
        const QUuid id(data.toString());
        // The group is found from the candidate lists, not from the row's parent; data that
        // matches no current candidate counts for neither.
        if (firsts.contains(id))
            mChosenFirst.append(id);
        else if (seconds.contains(id))
            mChosenSecond.append(id);
    }
    // Going from one to two checked force sensors with one rotary sensor emits the signal; a third
    // one does not, as the page was already incomplete.
    if (IsComplete() != wasComplete)
        emit completeChanged();
}
