/*
 * Proposes a free name for the timer, decides whether the wizard may finish and settles a name
 * clash at the end. Custom timers are checked against the names in the data repository, other
 * timers against the sensor names of the hardware hub. InitializePage fills the edit field,
 * IsComplete combines the name with the state of the constants and design pages, and ConfirmName
 * runs the name test again on the final text. Rename events from the hub refresh the wizard's
 * timer menu and, for the current timer, the field.
 */
#include "CrossPlatform/timers/SetTimerNamePage.h"

#include "CrossPlatform/timers/ConfigureTimerConstantsPage.h"
#include "CrossPlatform/timers/CustomTimerWidget.h"
#include "CrossPlatform/timers/DesignTimerPage.h"
#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>

namespace {

constexpr int NamePrompt = 17010;
constexpr int CustomNamePrompt = 17011;
constexpr int InitialNameText = 17027;
constexpr int CustomTimerBaseName = 17028;
constexpr int NumberedNameText = 17029;
constexpr int NameTakenTitle = 17031;
constexpr int SensorNameTakenText = 17032;
constexpr int CustomNameTakenText = 17033;
// The repository's kind of long names.
constexpr int LongNameKind = 2;
// Far beyond any real set-up; only stops a repository that answers "in use" to every name.
constexpr int MaxNameNumber = 100000;

} // namespace

SetTimerNamePage::SetTimerNamePage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
    , mWizard(wizard)
{
    SetTitleText(ZResourceManager::GetString(NamePrompt));
    mNameEdit = new ZLineEdit(this);
    mNameEdit->setObjectName(QStringLiteral("TimerNameEdit"));
    mNameEdit->setText(ZResourceManager::GetString(InitialNameText));
    mNameEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    SetContentWidget(mNameEdit);
    connect(mNameEdit, &ZLineEdit::textEdited, this, &SetTimerNamePage::OnTimerNameEdited);
    // Both handlers are added only if a hub is available; the destructor removes the same pair, so
    // that no rename reaches a destroyed page.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnSensorNameChanged.AddHandler(ZTwoArgDelegate(this, &SetTimerNamePage::OnSensorEvent));
        hub->OnMeasurementNameChanged.AddHandler(
            ZTwoArgDelegate(this, &SetTimerNamePage::OnMeasurementEvent));
    }
}

SetTimerNamePage::~SetTimerNamePage()
{
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnSensorNameChanged.RemoveHandler(ZTwoArgDelegate(this, &SetTimerNamePage::OnSensorEvent));
        hub->OnMeasurementNameChanged.RemoveHandler(
            ZTwoArgDelegate(this, &SetTimerNamePage::OnMeasurementEvent));
    }
}

QString SetTimerNamePage::GetTimerName() const
{
    return mNameEdit->text();
}

void SetTimerNamePage::SetTimerName(const QString& name)
{
    mNameEdit->setText(name);
}

bool SetTimerNamePage::IsNameChanged() const
{
    // An exact comparison: a change of case or an added blank counts as a new name.
    return mNameEdit->text() != GetHelper()->GetCurrentTimerName();
}

void SetTimerNamePage::InitializePage()
{
    TimerSetupHelper* helper = GetHelper();
    SetTitleText(ZResourceManager::GetString(helper->IsCustomTimerState() ? CustomNamePrompt : NamePrompt));
    // An opened timer shows its own name unnumbered. Testing that name for uniqueness would find
    // the timer itself and propose a needless number.
    if (!helper->IsNewTimer()) {
        mNameEdit->setText(helper->GetCurrentTimer().GetName());
    } else if (helper->IsCustomTimerState()) {
        SetUniqueCustomTimerName(ZResourceManager::GetString(CustomTimerBaseName));
    } else {
        QString base;
        // Uses the index picked earlier in the wizard, so a timer must be selected in the helper
        // by now. The catalog name is only a base: if a sensor already has it, a number is added.
        helper->GetValidTimerName(helper->GetSelectedTimerIndex(), base);
        SetUniqueSensorName(base);
    }
}

CustomTimerWidget* SetTimerNamePage::GetDesignEditor() const
{
    // The cast gives null both for a page that is absent and for one of another type, so callers
    // must test the result.
    auto* design = dynamic_cast<DesignTimerPage*>(mWizard->Page(TimerSetupWizard::DesignPage));
    return design ? design->GetEditor() : nullptr;
}

void SetTimerNamePage::OnEnterPage(int)
{
    if (GetHelper()->GetState() == TimerSetupState::NewCustom) {
        if (CustomTimerWidget* editor = GetDesignEditor())
            connect(editor, &CustomTimerWidget::timerValidityChanged, this,
                &SetTimerNamePage::completeChanged, Qt::UniqueConnection);
    }
    GetHelper()->mLoadCurrentTimer = false;
}

void SetTimerNamePage::OnLeavePage(int)
{
    if (GetHelper()->GetState() != TimerSetupState::NewCustom)
        return;
    // Ends the link made on entry, so edits on the design page no longer signal through this page.
    if (CustomTimerWidget* editor = GetDesignEditor())
        disconnect(
            editor, &CustomTimerWidget::timerValidityChanged, this, &SetTimerNamePage::completeChanged);
}

void SetTimerNamePage::OnTimerNameEdited(const QString&)
{
    emit completeChanged();
}

bool SetTimerNamePage::IsComplete() const
{
    // A name of blanks only counts as empty, though the text itself is not trimmed when it is
    // read.
    if (mNameEdit->text().trimmed().isEmpty())
        return false;
    TimerSetupHelper* helper = GetHelper();
    // A constant that does not read as a number never reaches the hardware, for a new timer or not.
    if (helper->IsPreconfiguredState()) {
        auto* constants
            = dynamic_cast<ConfigureTimerConstantsPage*>(mWizard->Page(TimerSetupWizard::ConstantsPage));
        // Tested before the checks below, so an unreadable constant blocks finishing even when
        // there are changes to save.
        if (constants && !constants->AreValuesReadable())
            return false;
    }
    // An opened preconfigured timer can be finished only if something differs, be it the name in
    // the field or another pending change.
    if (helper->IsEditingExistingTimer() && helper->IsPreconfiguredState())
        return helper->HasPendingChanges(mNameEdit->text());
    if (helper->GetState() == TimerSetupState::NewPreconfigured)
        return helper->IsSelectedTimerValid();
    // A sequence with a placeholder step, or without its devices, is never written, new or opened.
    auto* design = dynamic_cast<DesignTimerPage*>(mWizard->Page(TimerSetupWizard::DesignPage));
    // Without a design page there is nothing to object, and the name alone decides.
    if (helper->IsCustomTimerState())
        return !design || design->IsComplete();
    return true;
}

bool SetTimerNamePage::IsCustomTimerNameInUse(const QString& name)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // Without a repository no name counts as taken; the sensor test below treats an absent hub the
    // same way.
    return repository && repository->IsNameInUse(name, LongNameKind);
}

bool SetTimerNamePage::IsSensorNameInUse(const QString& name)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub && hub->IsSensorNameInUse(name);
}

void SetTimerNamePage::SetUniqueName(const QString& base, bool (*inUse)(const QString&))
{
    // Tries the bare base first, then numbers from 2. With "Cart" and "Cart 2" taken, the field
    // gets "Cart 3". The two-argument arg() fills both places in one pass, so a percent sign and
    // digit inside the base are not replaced.
    QString name = base;
    for (int number = 2; inUse(name) && number <= MaxNameNumber; ++number)
        name = ZResourceManager::GetString(NumberedNameText).arg(base, QString::number(number));
    mNameEdit->setText(name);
}

void SetTimerNamePage::SetUniqueCustomTimerName(const QString& base)
{
    // The name tests are static members, which lets them be passed as plain function pointers.
    SetUniqueName(base, &SetTimerNamePage::IsCustomTimerNameInUse);
}

void SetTimerNamePage::SetUniqueSensorName(const QString& base)
{
    SetUniqueName(base, &SetTimerNamePage::IsSensorNameInUse);
}

bool SetTimerNamePage::ConfirmName(QString& name)
{
    // The caller's string is filled in before the test, so it holds the typed text even when the
    // result is false.
    name = mNameEdit->text();
    const bool custom = GetHelper()->IsCustomTimerState();
    // Checked again here because the user may have typed another name, or a name may have been
    // taken since the proposal was made.
    if (!(custom ? IsCustomTimerNameInUse(name) : IsSensorNameInUse(name)))
        return true;
    ZAskRequest request;
    request.mId = QStringLiteral("TimerNameInUse");
    request.mKind = ZAskKind::Question;
    request.mTitle = ZResourceManager::GetString(NameTakenTitle);
    request.mText = ZResourceManager::GetString(custom ? CustomNameTakenText : SensorNameTakenText).arg(name);
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    request.mDefaultButton = ZAskButton::NoButton;
    request.mParent = this;
    // Anything but Yes, including a dialog closed without an answer, keeps the typed name and
    // returns false.
    if (IUserAsker::Instance().Ask(request).mButton != ZAskButton::Yes) {
        qDebug().noquote()
            << QStringLiteral("The timer name \"%1\" is taken and was kept; nothing is created").arg(name);
        return false;
    }
    if (custom)
        SetUniqueCustomTimerName(name);
    else
        SetUniqueSensorName(name);
    // Read back from the field, because the setters above write their result there and return
    // nothing.
    name = mNameEdit->text();
    return true;
}

void SetTimerNamePage::OnSensorEvent(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    Korvel::ISensor* sensor = args.mSensor;
    if (!sensor || !sensor->IsPhotogateTimer())
        return;
    // The wizard's menu is refreshed for a rename of any photogate timer, but the field changes
    // only for the current one, where the new name replaces what was typed.
    mWizard->FillTimerMenu(true);
    if (GetHelper()->IsCurrentTimerSensor(sensor))
        mNameEdit->setText(sensor->GetName());
}

void SetTimerNamePage::OnMeasurementEvent(Korvel::IKorvel&, Korvel::MeasurementEventArgs& args)
{
    Korvel::IMeasurement* measurement = args.mMeasurement;
    Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
    // Custom timers are measurements under one sensor with a fixed id, so their renames arrive as
    // measurement events; those of other sensors are ignored.
    if (!sensor || sensor->GetSensorID() != OrvikDigitalInterface::CustomTimerSensorId)
        return;
    mWizard->FillTimerMenu(true);
    if (GetHelper()->IsCurrentCustomTimerMeasurement(measurement))
        mNameEdit->setText(measurement->GetName());
}
