/*
 * Notes the timer's EUID and present name when built, then sends either the new or the old name
 * through one routine that finds the timer again and writes to it. Building the command renames
 * nothing; the first redo does, which QUndoStack runs on push.
 */
#include "CrossPlatform/timers/ChangeCustomTimerNameCommand.h"

#include "CrossPlatform/timers/TimerIdentity.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>

namespace {

constexpr int RenameTimerText = 17053;

} // namespace

ChangeCustomTimerNameCommand::ChangeCustomTimerNameCommand(
    Korvel::ICustomTimer* timer, const QString& newName)
    : QUndoCommand(ZResourceManager::GetString(RenameTimerText))
    , mNewName(newName)
{
    Korvel::IMeasurement* measurement = timer ? timer->GetMeasurement() : nullptr;
    if (measurement) {
        mTimer = measurement->GetEUID();
        // Read here because the first redo overwrites the name that undo has to bring back.
        mOldName = measurement->GetName();
    }
}

void ChangeCustomTimerNameCommand::Apply(const QString& name)
{
    Korvel::ICustomTimer* timer = TimerIdentity::FindCustomTimer(mTimer);
    Korvel::IMeasurement* measurement = timer ? timer->GetMeasurement() : nullptr;
    if (!measurement) {
        qDebug().noquote()
            << QStringLiteral("\"%1\": the custom timer is gone; nothing is renamed").arg(text());
        return;
    }
    measurement->SetName(name);
    // The data source is looked up by the same EUID as the timer. Without a repository or a
    // source, the measurement alone is renamed.
    ZDataRepository* repository = ZDataRepository::Instance();
    if (ZData::IDataSource* source = repository ? repository->GetDataSource(mTimer) : nullptr)
        source->SetLongName(name);
}

void ChangeCustomTimerNameCommand::redo()
{
    Apply(mNewName);
}

void ChangeCustomTimerNameCommand::undo()
{
    Apply(mOldName);
}
