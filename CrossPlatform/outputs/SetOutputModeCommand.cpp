#include "CrossPlatform/outputs/SetOutputModeCommand.h"

#include "CrossPlatform/outputs/IOutputModeOwner.h"
#include "CrossPlatform/outputs/OutputUse.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

namespace {
constexpr int SetModeWithNameText = 13142;
constexpr int SetModeAutoText = 13143;
constexpr int SetModeWithoutNameText = 16064;
constexpr int SetModeOnLabel = 16001;
constexpr int SetModeOffLabel = 16002;
constexpr int SetModeAutoLabel = 16003;

bool SetModeTogglesAutoOnly(int previousMode, int newMode)
{
    return (newMode == 0 && previousMode == 5) || (newMode == 5 && previousMode == 0)
        || (newMode == 1 && previousMode == 6) || (newMode == 6 && previousMode == 1);
}
} // namespace

SetOutputModeCommand::SetOutputModeCommand(
    IOutputModeOwner* owner, int previousMode, int newMode, int change, bool namesAllowed)
    : mOwnerObject(dynamic_cast<QObject*>(owner))
    , mOwner(owner)
    , mPreviousMode(previousMode)
    , mNewMode(newMode)
    , mChange(change)
{
    if (owner && !mOwnerObject)
        qWarning().noquote() << "A mode command's owner is no object to follow: the command does nothing";
    const QString name = owner ? owner->GetModeName() : QString();
    if (SetModeTogglesAutoOnly(previousMode, newMode)) {
        setText(ZResourceManager::GetString(SetModeAutoText).arg(name));
    } else {
        const int labelText = ModeLabelText(newMode);
        const QString label = labelText ? ZResourceManager::GetString(labelText) : QString::number(newMode);
        setText(namesAllowed ? ZResourceManager::GetString(SetModeWithNameText).arg(name, label)
                             : ZResourceManager::GetString(SetModeWithoutNameText).arg(label));
    }
    const QUuid outputId = owner ? owner->GetOutputId() : QUuid();
    if (!outputId.isNull())
        AcquireOutputUse(mOutputId, FindOutputById(outputId));
}

SetOutputModeCommand::~SetOutputModeCommand()
{
    ReleaseOutputUse(mOutputId);
}

IOutputModeOwner* SetOutputModeCommand::Owner() const
{
    return mOwnerObject ? mOwner : nullptr;
}

int SetOutputModeCommand::InverseChange(int change)
{
    switch (change) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 2:
        return 3;
    case 3:
        return 2;
    case 4:
        return 5;
    case 5:
        return 4;
    case 6:
        return 6;
    default:
        return -1;
    }
}

int SetOutputModeCommand::ModeLabelText(int mode)
{
    switch (mode) {
    case 0:
    case 5:
        return SetModeOffLabel;
    case 1:
    case 6:
        return SetModeOnLabel;
    case 2:
        return SetModeAutoLabel;
    default:
        return 0;
    }
}

void SetOutputModeCommand::redo()
{
    IOutputModeOwner* owner = Owner();
    if (!owner)
        return;
    owner->ApplyMode(mNewMode, mChange);
    owner->AddUserChange();
}

void SetOutputModeCommand::undo()
{
    IOutputModeOwner* owner = Owner();
    if (!owner)
        return;
    owner->ApplyMode(mPreviousMode, InverseChange(mChange));
    owner->RemoveUserChange();
}
