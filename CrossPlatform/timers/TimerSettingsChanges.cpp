#include "CrossPlatform/timers/TimerSettingsChanges.h"

#include "CrossPlatform/datapanel/DataSourceVisibilityChange.h"
#include "CrossPlatform/timers/TimerConstantChangeCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameISensor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"

namespace {

constexpr int SettingsMacroText = 17051;
constexpr int TimerSensorRenameText = 10086;

} // namespace

void TimerSettingsChanges::Apply(Korvel::ISensor* sensor) const
{
    if (!sensor || CountChanges() == 0)
        return;
    ZUndoStack* stack = ZUndoStack::Instance();
    const bool macro = stack && CountChanges() > 1;
    if (macro)
        stack->BeginMacro(ZResourceManager::GetString(SettingsMacroText));
    for (const Visibility& change : mVisibility)
        ZUndoStack::PushOrRun(new DataSourceVisibilityChange(change.source, change.visible));
    for (const Constant& change : mConstants)
        ZUndoStack::PushOrRun(new TimerConstantChangeCommand(sensor->GetEUID(), change.id, change.value));
    if (!mNewName.isEmpty())
        ZUndoStack::PushOrRun(
            new ZDataUndoRenameISensor(ZResourceManager::GetString(TimerSensorRenameText), mNewName, sensor));
    if (macro)
        stack->EndMacro();
}
