/*
 * Carries out the vector display's undo steps for the sign, the measurement and the scale. Each
 * command reads the old value from the panel when it is built and takes the new one as an
 * argument, so it must be created before the panel's setting changes. redo and undo write one of
 * the two values to the panel, then call Finish to count the step and send the settings.
 * Successive steps of one type on the same panel merge, keeping the first old value and the last
 * new one.
 */
#include "CrossPlatform/sensortools/VectorDisplayMeasurementChangedCommand.h"
#include "CrossPlatform/sensortools/VectorDisplayScaleChangedCommand.h"
#include "CrossPlatform/sensortools/VectorDisplaySignChangedCommand.h"
#include "CrossPlatform/sensortools/VectorDisplayWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace {
constexpr int VectorChangeTemplate = 10162;
constexpr int VectorToolNameText = 13510;
constexpr int VectorSignText = 36241;
constexpr int VectorMeasurementText = 13513;
constexpr int VectorScaleText = 13514;
} // namespace

VectorDisplayCommand::VectorDisplayCommand(VectorDisplayWidget* panel, int id)
    : mId(id)
    , mPanel(panel)
    , mOwnerId(panel ? panel->GetInterfaceID() : QUuid())
{
}

VectorDisplayCommand::~VectorDisplayCommand() = default;

// Steps stay separate unless a derived command overrides this.
bool VectorDisplayCommand::mergeWith(const QUndoCommand*)
{
    return false;
}

void VectorDisplayCommand::SetCommandText(const QString& property)
{
    // The inner text is filled by one call with both arguments, so a percent sign and digit inside
    // the tool's name is not taken for a second place to fill.
    setText(
        ZResourceManager::GetString(VectorChangeTemplate)
            .arg(QStringLiteral("%1: %2").arg(ZResourceManager::GetString(VectorToolNameText), property)));
}

// The interface id was stored when the command was built, so it can still be compared after the
// panel is gone.
bool VectorDisplayCommand::IsSamePanel(const VectorDisplayCommand& other) const
{
    return other.id() == id() && other.mOwnerId == mOwnerId && other.mPanel == mPanel;
}

// The panel must not be null; the callers test their guarded pointer first. A redo passes 1 and an
// undo passes -1.
void VectorDisplayCommand::Finish(VectorDisplayWidget* panel, int step)
{
    panel->AddChange(step);
    panel->SendSettings();
}

VectorDisplaySignChangedCommand::VectorDisplaySignChangedCommand(VectorDisplayWidget* panel, bool sign)
    : VectorDisplayCommand(panel, Id)
    , mOldSign(panel && panel->GetSign())
    , mNewSign(sign)
{
    SetCommandText(ZResourceManager::GetString(VectorSignText));
}

void VectorDisplaySignChangedCommand::Apply(bool sign, int step, bool setBox)
{
    VectorDisplayWidget* panel = mPanel.data();
    if (!panel)
        return;
    panel->SetSign(sign);
    if (setBox && panel->GetSignBox()) {
        // The box's own signal would push a new step.
        const QSignalBlocker blocker(panel->GetSignBox());
        panel->GetSignBox()->setChecked(sign);
    }
    Finish(panel, step);
}

void VectorDisplaySignChangedCommand::redo()
{
    // On the first redo the box is left alone, since only later ones have to bring it back in line
    // with the sign.
    Apply(mNewSign, 1, !mFirstRedo);
    mFirstRedo = false;
}

void VectorDisplaySignChangedCommand::undo()
{
    Apply(mOldSign, -1, true);
}

bool VectorDisplaySignChangedCommand::mergeWith(const QUndoCommand* other)
{
    const auto* sign = dynamic_cast<const VectorDisplaySignChangedCommand*>(other);
    if (!sign || !IsSamePanel(*sign))
        return false;
    // Only the new value is taken over. If this step went from off to on and the other from on to
    // off, the merged step goes from off to off, and undo still restores the first state.
    mNewSign = sign->mNewSign;
    return true;
}

VectorDisplayMeasurementChangedCommand::VectorDisplayMeasurementChangedCommand(
    VectorDisplayWidget* panel, int mode)
    : VectorDisplayCommand(panel, Id)
    , mOldMode(panel ? panel->GetMode() : 0)
    , mNewMode(mode)
{
    SetCommandText(ZResourceManager::GetString(VectorMeasurementText));
}

void VectorDisplayMeasurementChangedCommand::redo()
{
    if (VectorDisplayWidget* panel = mPanel.data()) {
        // The mode is applied before Finish, so that the settings sent are those of the new mode.
        panel->ApplyMeasurement(mNewMode);
        Finish(panel, 1);
    }
    mFirstRedo = false;
}

void VectorDisplayMeasurementChangedCommand::undo()
{
    if (VectorDisplayWidget* panel = mPanel.data()) {
        panel->ApplyMeasurement(mOldMode);
        Finish(panel, -1);
    }
}

bool VectorDisplayMeasurementChangedCommand::mergeWith(const QUndoCommand* other)
{
    const auto* measurement = dynamic_cast<const VectorDisplayMeasurementChangedCommand*>(other);
    if (!measurement || !IsSamePanel(*measurement))
        return false;
    mNewMode = measurement->mNewMode;
    return true;
}

VectorDisplayScaleChangedCommand::VectorDisplayScaleChangedCommand(VectorDisplayWidget* panel, double range)
    : VectorDisplayCommand(panel, Id)
    , mMode(panel ? panel->GetMode() : 0)
    , mOldRange(panel ? panel->GetRange(panel->GetMode()) : 0.0)
    , mNewRange(range)
{
    SetCommandText(ZResourceManager::GetString(VectorScaleText));
}

void VectorDisplayScaleChangedCommand::Apply(double range, int step)
{
    VectorDisplayWidget* panel = mPanel.data();
    if (!panel)
        return;
    // The button may be absent; the range is set and sent all the same.
    if (panel->GetScaleButton())
        panel->GetScaleButton()->setText(panel->FormatRangeText(range));
    panel->SetRange(panel->GetMode(), range);
    Finish(panel, step);
}

void VectorDisplayScaleChangedCommand::redo()
{
    Apply(mNewRange, 1);
    mFirstRedo = false;
}

void VectorDisplayScaleChangedCommand::undo()
{
    Apply(mOldRange, -1);
}

bool VectorDisplayScaleChangedCommand::mergeWith(const QUndoCommand* other)
{
    const auto* scale = dynamic_cast<const VectorDisplayScaleChangedCommand*>(other);
    // Ranges are kept per mode, so steps made in different modes stay separate.
    if (!scale || !IsSamePanel(*scale) || scale->mMode != mMode)
        return false;
    // Steps from 10 to 20 and from 20 to 50 become one from 10 to 50, and a single undo returns to
    // 10.
    mNewRange = scale->mNewRange;
    return true;
}
