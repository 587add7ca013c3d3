/*
 * Carries the parts that the undo commands of a condition widget share: the output use, the
 * command text and the rule that the first redo skips RedoTarget. The widget is watched through a
 * QPointer, so undo and redo do nothing once it is destroyed.
 */
#include "CrossPlatform/outputs/StartStopConditionWidgetCommand.h"

#include "CrossPlatform/outputs/IConditionWidgetOwner.h"
#include "CrossPlatform/outputs/OutputUse.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int StartCommandText = 13135;
constexpr int StopCommandText = 13136;
} // namespace

StartStopConditionWidgetCommand::StartStopConditionWidgetCommand(
    StartStopConditionWidget* widget, int commandId)
    : mCommandId(commandId)
    , mWidget(widget)
{
    IConditionWidgetOwner* owner = widget ? widget->GetOwner() : nullptr;
    if (owner)
        AcquireOutputUse(mOutputId, owner->GetOutput());
    const QString name = owner ? owner->GetOwnerName() : QString();
    // A null widget gets the start text, and without an owner the name put into it is empty.
    const int text = widget && !widget->IsStart() ? StopCommandText : StartCommandText;
    setText(ZResourceManager::GetString(text).arg(name, 0, QLatin1Char(' ')));
}

StartStopConditionWidgetCommand::~StartStopConditionWidgetCommand()
{
    ReleaseOutputUse(mOutputId);
}

void StartStopConditionWidgetCommand::redo()
{
    if (mWidget) {
        if (!mFirstRedo)
            RedoTarget(*mWidget);
        AfterRedo(*mWidget);
    }
    mFirstRedo = false;
}

void StartStopConditionWidgetCommand::undo()
{
    if (mWidget)
        UndoTarget(*mWidget);
}
