/*
 * Runs the creation of a timer as an undo step. The first redo asks the wizard's model for a
 * timer, opens it in the wizard and builds a deletion command for it; later undos and redos only
 * drive that deletion backwards and forwards. Whether the inverse exists therefore decides which
 * path a call takes. Sensors in the way have to be registered before the first redo, because it
 * hides or removes them just before the model creates the timer.
 */
#include "CrossPlatform/timers/CreateTimerCommand.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

namespace {

// Ids of translated strings; the first serves both as the command's undo text and as the title of
// the failure warning.
constexpr int CreateTimerText = 17049;
constexpr int TimerNotCreatedText = 17090;

} // namespace

CreateTimerCommand::CreateTimerCommand(ITimerSetupWizard* wizard, const QString& name)
    : QUndoCommand(ZResourceManager::GetString(CreateTimerText))
    , mWizard(wizard)
    , mName(name)
{
}

CreateTimerCommand::~CreateTimerCommand() = default;

void CreateTimerCommand::AddDisplacedSensor(const TimerRef& timer, bool hide)
{
    if (timer.sensor)
        mDisplaced.append(DisplacedSensor::Of(timer.sensor, hide));
}

void CreateTimerCommand::DisplaceAll() const
{
    for (const DisplacedSensor& sensor : mDisplaced)
        sensor.Displace();
}

void CreateTimerCommand::RestoreAll() const
{
    for (const DisplacedSensor& sensor : mDisplaced)
        sensor.Restore();
}

void CreateTimerCommand::ReportFailure(const char* why)
{
    qWarning().noquote() << QStringLiteral("\"%1\" made no timer: %2").arg(text(), QLatin1String(why));
    setObsolete(true);
    // Captures nothing of the command, so it can still run from the event loop once the command
    // has been deleted.
    const auto ask = [] {
        ZAskRequest request;
        request.mId = QStringLiteral("TimerNotCreated");
        request.mKind = ZAskKind::Warning;
        request.mTitle = ZResourceManager::GetString(CreateTimerText);
        request.mText = ZResourceManager::GetString(TimerNotCreatedText);
        request.mButtons = ZAskButton::Ok;
        IUserAsker::Instance().Ask(request);
    };
    // The stack deletes the obsolete command when this step returns; the warning goes out afterwards.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, ask, Qt::QueuedConnection);
    else
        ask();
}

void CreateTimerCommand::redo()
{
    // The timer was made earlier and then undone: the deletion's undo restores that same timer
    // instead of creating a second one.
    if (mInverse) {
        DisplaceAll();
        mInverse->undo();
        return;
    }
    TimerSetupHelper* model = mWizard.Model();
    if (!model) {
        ReportFailure("the timer set-up is gone");
        return;
    }
    // Nothing is displaced for a creation that cannot even be tried.
    if (!model->CanCreateTimer()) {
        ReportFailure("no inputs or steps to create it on");
        return;
    }
    DisplaceAll();
    TimerRef created;
    if (model->GetState() == TimerSetupState::NewPreconfigured)
        created = TimerRef::Of(model->CreatePreconfiguredTimer(mName));
    else if (model->GetState() == TimerSetupState::NewCustom)
        created = TimerRef::Of(model->CreateCustomTimer(mName));
    // Also reached when the model is in neither of the two creation states, since nothing was then
    // assigned.
    if (created.IsEmpty()) {
        RestoreAll();
        ReportFailure("the hardware refused it");
        return;
    }
    model->RefreshTimers(false);
    if (ITimerSetupWizard* wizard = mWizard.Get())
        wizard->EditTimer(created, true);
    // The deletion's constructor captures the model's current timer, so it is built only after the
    // wizard was told to edit the new one.
    mInverse = std::make_unique<DeleteTimerCommand>(mWizard.Get());
    if (created.customTimer) {
        QVector<Korvel::IInterfaceChannel*> channels;
        model->GetChosenChannels(channels);
        if (channels.isEmpty()) {
            // Without chosen inputs the event carries the distinct channels of the steps: steps on
            // A, B, A give A, B.
            for (const TimerInput& step : model->GetSequence()) {
                if (step.channel && !channels.contains(step.channel))
                    channels.append(step.channel);
            }
        }
        // Raised here for the first creation only; on later redos the inverse raises it while
        // restoring a custom timer.
        if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
            Korvel::CustomerTimerEventArgs arguments(created.customTimer, channels);
            hub->OnCustomTimerAdded.Raise(*hub, arguments);
        }
    }
}

void CreateTimerCommand::undo()
{
    // A creation that failed left no inverse, so there is nothing to take back.
    if (!mInverse)
        return;
    if (mDisplaced.isEmpty())
        mInverse->redo();
    else
        mInverse->RedoGivingBack(mDisplaced);
}
