#include "CrossPlatform/outputs/SetOutputParameterValueCommand.h"

#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "framework/core/language/ZResourceManager.h"

#include <iterator>

namespace {
constexpr int GeneratorParameterText = 16060;
// The row labels by parameter kind 0 to 14.
constexpr int ParameterNameTexts[] = { 16005, 16006, 16007, 16008, 16009, 16010, 16011, 16012, 16013, 16014,
    16015, 16017, 16016, 16072, 13520 };
} // namespace

SetOutputParameterValueCommand::SetOutputParameterValueCommand(
    SignalGeneratorWidget* panel, int commandId, int kind, double oldValue, double newValue)
    : SignalGeneratorCommand(panel)
    , mCommandId(commandId)
    , mKind(kind)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
    UpdateText();
}

int SetOutputParameterValueCommand::IdForInputType(int inputType)
{
    return inputType >= 0 && inputType <= 3 ? TypedId + inputType : ConstraintId;
}

QString SetOutputParameterValueCommand::ParameterName(int kind)
{
    if (kind < 0 || kind >= int(std::size(ParameterNameTexts)))
        return QString::number(kind);
    return ZResourceManager::GetString(ParameterNameTexts[kind]);
}

void SetOutputParameterValueCommand::UpdateText()
{
    setText(ZResourceManager::GetString(GeneratorParameterText)
                .arg(ParameterName(mKind), QString::number(mNewValue, 'g')));
}

void SetOutputParameterValueCommand::redo()
{
    const bool first = TakeFirstRedo();
    if (!mPanel)
        return;
    mPanel->ApplyOutputParameter(mKind, mNewValue, !first, true);
    mPanel->AddUserChange();
}

void SetOutputParameterValueCommand::undo()
{
    if (!mPanel)
        return;
    mPanel->ApplyOutputParameter(mKind, mOldValue, true, true);
    mPanel->RemoveUserChange();
}

bool SetOutputParameterValueCommand::mergeWith(const QUndoCommand* other)
{
    if (mCommandId != ArrowKeyId && mCommandId != WheelId && mCommandId != SpinnerId)
        return false;
    const auto* newer = dynamic_cast<const SetOutputParameterValueCommand*>(other);
    if (!newer || newer->mKind != mKind || newer->mPanel != mPanel || !mPanel)
        return false;
    mNewValue = newer->mNewValue;
    // The merged command's redo counted a change that is part of this one.
    mPanel->RemoveUserChange();
    UpdateText();
    return true;
}
