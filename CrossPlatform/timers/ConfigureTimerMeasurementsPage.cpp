/*
 * Rebuilds a column of check boxes from the model each time the page is initialised and hands
 * their marks back as one list in the same order. Toggling a box does this at once for an existing
 * timer, and moving on to the constants page does it for either kind.
 */
#include "CrossPlatform/timers/ConfigureTimerMeasurementsPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSourceAwareCheckBox.h"
#include "framework/core/language/ZResourceManager.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr int MeasurementsPrompt = 17008;

} // namespace

ConfigureTimerMeasurementsPage::ConfigureTimerMeasurementsPage(
    TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(MeasurementsPrompt));
    mFrame = new QFrame(this);
    mFrame->setObjectName(QStringLiteral("WizardItemListFrame"));
    new QVBoxLayout(mFrame);
    SetContentWidget(mFrame);
}

void ConfigureTimerMeasurementsPage::InitializePage()
{
    // Deleting a widget also takes it out of its layout and parent, so the frame's layout needs no
    // clearing of its own.
    qDeleteAll(mMeasurementBoxes);
    mMeasurementBoxes.clear();
    QStringList names;
    QList<QUuid> sourceIds;
    QVector<bool> visibility;
    GetHelper()->GetMeasurementNames(names, sourceIds, visibility);
    for (int index = 0; index < names.size(); ++index) {
        // The lists may be shorter than the names: a missing mark means unchecked, and a missing
        // id gives a box without a data source.
        const bool checked = visibility.value(index, false);
        auto* box = index < sourceIds.size()
            ? new ZDataSourceAwareCheckBox(sourceIds[index], names[index], checked, mFrame)
            : new ZDataSourceAwareCheckBox(names[index], checked, mFrame);
        // Connected after the box has its first mark, so that filling the page does not send a
        // half-built list to the model.
        connect(
            box, &QCheckBox::stateChanged, this, &ConfigureTimerMeasurementsPage::OnMeasurementStateChanged);
        mFrame->layout()->addWidget(box);
        mMeasurementBoxes.append(box);
    }
}

bool ConfigureTimerMeasurementsPage::IsComplete() const
{
    return GetHelper()->IsSelectedTimerValid();
}

int ConfigureTimerMeasurementsPage::NextId() const
{
    return TimerSetupWizard::ConstantsPage;
}

void ConfigureTimerMeasurementsPage::OnMeasurementStateChanged(int)
{
    if (!GetHelper()->IsEditingExistingTimer())
        return;
    ApplyMeasurementStates();
    emit completeChanged();
}

void ConfigureTimerMeasurementsPage::OnLeavePage(int nextPageId)
{
    // Leaving for another page, such as going back, hands nothing over here.
    if (nextPageId == TimerSetupWizard::ConstantsPage)
        ApplyMeasurementStates();
}

void ConfigureTimerMeasurementsPage::ApplyMeasurementStates()
{
    // Position alone ties a mark to its measurement: three boxes with the second checked give
    // false, true, false.
    QVector<bool> visibility;
    for (ZDataSourceAwareCheckBox* box : qAsConst(mMeasurementBoxes))
        visibility.append(box->isChecked());
    GetHelper()->SetMeasurementVisibility(visibility);
}
