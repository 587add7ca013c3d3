/*
 * Shows and keeps the trigger of one launcher: a mode, and a separate value for distance and for
 * time. Edits by the user enter through the slots, which wrap them in undo commands; loading and
 * copying write the fields directly and call Refresh. SendTrigger hands the current mode and value
 * to the interface, while Refresh only updates the controls, so a change of the fields reaches the
 * hardware only when something also calls SendTrigger. A panel made without an interface has no
 * controls, which is why several methods test for them.
 */
#include "CrossPlatform/sensortools/BallisticLauncherWidget.h"

#include "CrossPlatform/sensortools/BallisticLauncherTool.h"
#include "CrossPlatform/sensortools/BallisticLauncherTriggerTypeCommand.h"
#include "CrossPlatform/sensortools/BallisticLauncherTriggerValueCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"

#include <QDebug>
#include <QDomElement>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int LauncherDistanceUnit = 1281;
constexpr int LauncherTimeUnit = 256;

QString LauncherAddressText(const void* address)
{
    return QString::number(quintptr(address), 16);
}

// A saved double as the edit could have taken it: within the range, a non-finite one the default.
double LoadedTriggerValue(
    const QDomElement& element, const QString& name, double low, double high, double fallback)
{
    bool ok = false;
    const double value = element.attribute(name).toDouble(&ok);
    // This test has to come before the one on ok: a missing attribute reads as an empty string,
    // which also fails to parse, and would otherwise give a warning and the fallback. Missing
    // gives 0, which lies in the range of both callers.
    if (!element.hasAttribute(name))
        return 0.0;
    if (!ok || !std::isfinite(value)) {
        qWarning() << "BallisticLauncherWidget: the saved" << name << "is no number, the default is used";
        return fallback;
    }
    // With the time range 0 to 60, a saved 75 is reported and becomes 60, and a saved -5 becomes
    // 0.
    if (value < low || value > high)
        qWarning() << "BallisticLauncherWidget: the saved" << name << value << "is pulled into" << low
                   << high;
    return std::clamp(value, low, high);
}
} // namespace

BallisticLauncherWidget::BallisticLauncherWidget(BallisticLauncherTool* tool, Korvel::IInterface* hardware)
    : VNFrame(nullptr)
    , mInterface(hardware)
    , mTool(tool)
{
    qDebug().noquote() << ">>   Inside BallisticLauncherWidget constructor for "
            + LauncherAddressText(hardware) + ", widget 0x" + LauncherAddressText(this) + " and tool = 0x"
            + LauncherAddressText(tool);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setFrameShape(QFrame::StyledPanel);
    // Without an interface the control pointers stay null and nothing is sent.
    if (!mInterface)
        return;
    BuildControls();
    // A new panel sends its initial trigger at once: mode 1 with distance 0.
    SendTrigger();
}

BallisticLauncherWidget::~BallisticLauncherWidget() = default;

void BallisticLauncherWidget::BuildControls()
{
    auto* inner = new QFrame(this);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    mTypeMenu = new QMenu(this);
    // The order of the two entries matters: Refresh ticks them by index, the first for mode 1 and
    // the second for mode 2, while the slot reads the mode from the action's data.
    AddMenuActionWithData(mTypeMenu, ZResourceManager::GetString(13533), 1);
    AddMenuActionWithData(mTypeMenu, ZResourceManager::GetString(13534), 2);
    for (QAction* action : mTypeMenu->actions())
        action->setCheckable(true);
    connect(mTypeMenu, &QMenu::triggered, this, &BallisticLauncherWidget::SlotOnTriggerTypeTriggered);

    CreateToolPaletteLabel(inner, grid, 0, 0, ZResourceManager::GetString(13532), nullptr);
    mTypeButton = CreateToolPaletteToolButton(inner, grid, 0, 1, mTypeMenu, nullptr);
    mTypeButton->setIconSize(QSize(16, 16));
    CreateToolPaletteLabel(inner, grid, 1, 0, ZResourceManager::GetString(13535), nullptr);
    mValueEdit = CreateToolPaletteNumberEdit(
        inner, grid, 1, 1, 5, SLOT(SlotOnTriggerValueEdited(const QString&)), "TriggerValueEdit");
    mValueEdit->SetKind(ZNumberEdit::RealKind);
    mValueEdit->mClampToRange = false;
    mValueEdit->SetRange(-DistanceLimit, DistanceLimit);
    mValueEdit->SetValue(mDistance);
    mUnitLabel = CreateToolPaletteLabel(inner, grid, 1, 6, QString(), "TriggerUnitLabel");
    mFireButton
        = CreateToolPalettePushButton(inner, grid, 2, 1, ZResourceManager::GetString(13536), QString());
    connect(mFireButton, &QPushButton::clicked, this, &BallisticLauncherWidget::SlotOnTriggerASAP);
    // Refresh tests only mTypeMenu and then uses the type button, the value edit and the unit
    // label, so it may run only after all of them are made.
    Refresh();

    outer->addWidget(inner);
    outer->addSpacing(5);
    auto* hint = new QLabel(ZResourceManager::GetString(13151), this);
    hint->setWordWrap(true);
    outer->addWidget(hint);
}

QString BallisticLauncherWidget::ModeText(int mode) const
{
    return ZResourceManager::GetString(mode == 1 ? 13533 : mode == 2 ? 13534 : 10376);
}

QString BallisticLauncherWidget::UnitText(int mode) const
{
    if (mode == 1)
        return ZHWResourceInfo::Instance().GetUnitName(LauncherDistanceUnit);
    if (mode == 2)
        return ZHWResourceInfo::Instance().GetUnitName(LauncherTimeUnit);
    return ZResourceManager::GetString(10376);
}

QString BallisticLauncherWidget::ValueText() const
{
    // Mode 0 gives 0 whatever the stored values are; both are kept for a later switch.
    const double value = mTriggerMode == 1 ? mDistance : mTriggerMode == 2 ? mTime : 0.0;
    return ZNumberFormatter::FormatDouble(value, true, 2, true, false);
}

void BallisticLauncherWidget::Refresh()
{
    if (!mTypeMenu)
        return;
    const QList<QAction*> actions = mTypeMenu->actions();
    // Mode 0 has no entry of its own and ticks the first one, as mode 1 does.
    for (int index = 0; index < actions.size(); ++index)
        actions.at(index)->setChecked(index == (mTriggerMode == 2 ? 1 : 0));
    mTypeButton->setText(ModeText(mTriggerMode));
    // The range follows the mode before the text is set, since the two modes allow different
    // values. Mode 0 leaves the last range in place.
    if (mTriggerMode == 1)
        mValueEdit->SetRange(-DistanceLimit, DistanceLimit);
    else if (mTriggerMode == 2)
        mValueEdit->SetRange(0.0, TimeLimit);
    // The edit shows the time in mode 0 as well: it is what a later switch to time starts from.
    mValueEdit->setText(
        ZNumberFormatter::FormatDouble(mTriggerMode == 1 ? mDistance : mTime, true, 2, true, false));
    mUnitLabel->setText(UnitText(mTriggerMode));
}

void BallisticLauncherWidget::ApplyTriggerType(int mode)
{
    // The mode is stored before the controls are tested, so a panel without controls still takes
    // it. Each mode has its own value: after distance 12, a switch to time shows mTime, and
    // switching back shows 12 again.
    mTriggerMode = mode;
    if (!mTypeButton)
        return;
    mTypeButton->setText(ModeText(mode));
    if (mode == 1) {
        mValueEdit->SetRange(-DistanceLimit, DistanceLimit);
        mValueEdit->SetValue(mDistance);
    } else if (mode == 2) {
        mValueEdit->SetRange(0.0, TimeLimit);
        mValueEdit->SetValue(mTime);
    }
    mValueEdit->setText(ValueText());
    mUnitLabel->setText(UnitText(mode));
}

void BallisticLauncherWidget::SendTrigger()
{
    // While the tool is code controlled the panel must not overwrite the trigger in the interface.
    // Once ForgetTool has cleared mTool, only the interface is tested.
    if (!mInterface || (mTool && mTool->IsCodeControlled()))
        return;
    // Mode 1 goes out with the distance, modes 0 and 2 with the time: mode 2 and a time of 1.5
    // send (2, 1.5).
    mInterface->SetAccessoryUnitMode(mTriggerMode, mTriggerMode == 1 ? mDistance : mTime);
}

void BallisticLauncherWidget::SetLocked(bool locked)
{
    // Only the mode and the value are locked; the fire button stays usable while data is
    // collected.
    if (mTypeButton)
        mTypeButton->setEnabled(!locked);
    if (mValueEdit)
        mValueEdit->setEnabled(!locked);
}

void BallisticLauncherWidget::CopySettings(const BallisticLauncherWidget& other)
{
    // The change count is not copied, so HasUserChanges of this panel stays as it was.
    mTriggerMode = other.mTriggerMode;
    mDistance = other.mDistance;
    mTime = other.mTime;
    Refresh();
}

QUuid BallisticLauncherWidget::GetOwnerId(int& kind)
{
    kind = GetOwnerKind();
    return GetInterfaceID();
}

QUuid BallisticLauncherWidget::GetInterfaceID() const
{
    return mInterface ? mInterface->GetEUID() : QUuid();
}

void BallisticLauncherWidget::SetInterface(Korvel::IInterface* hardware, bool apply)
{
    Q_UNUSED(apply)
    mInterface = hardware;
    // A replacement interface does not know the panel's trigger yet, so it is sent right away,
    // whatever apply says. With null, SendTrigger does nothing.
    SendTrigger();
}

void BallisticLauncherWidget::OnActivateToolWidget()
{
    qDebug().noquote() << ">>   Inside OnActivateToolWidget() for widget 0x" + LauncherAddressText(this);
    SendTrigger();
}

void BallisticLauncherWidget::OnDeActivateToolWidget()
{
    qDebug().noquote() << ">>   Inside OnDeActivateToolWidget() for widget 0x" + LauncherAddressText(this);
}

void BallisticLauncherWidget::OnControlStateChanged(int oldState, int newState)
{
    // State 1 switches the trigger off in the interface only; mTriggerMode and the values stay, so
    // state 0 can send them again. The switch-off goes straight to the interface, past the
    // code-control test that SendTrigger makes. Other states change nothing.
    Q_UNUSED(oldState)
    if (newState == 1 && mInterface)
        mInterface->SetAccessoryUnitMode(0, 0.0);
    else if (newState == 0)
        SendTrigger();
}

void BallisticLauncherWidget::SaveSettings(QDomElement& element)
{
    const QString prefix = AttributePrefix();
    // Both values are written whatever the mode is, so the one not in use also survives a reload.
    element.setAttribute(prefix + QStringLiteral("Mode"), mTriggerMode);
    element.setAttribute(prefix + QStringLiteral("Distance"), mDistance);
    element.setAttribute(prefix + QStringLiteral("Time"), mTime);
}

void BallisticLauncherWidget::LoadSettings(const QDomElement& element)
{
    const QString prefix = AttributePrefix();
    bool ok = false;
    const int mode = element.attribute(prefix + QStringLiteral("Mode")).toInt(&ok);
    if (ok && (mode < 0 || mode > 2))
        qWarning() << "BallisticLauncherWidget: the saved trigger mode" << mode
                   << "is unknown, the trigger is off";
    // A missing or unreadable mode turns the trigger off silently, while a number such as 3 does
    // so with the warning above.
    mTriggerMode = ok && mode >= 0 && mode <= 2 ? mode : 0;
    mDistance = LoadedTriggerValue(
        element, prefix + QStringLiteral("Distance"), -DistanceLimit, DistanceLimit, 0.0);
    mTime = LoadedTriggerValue(element, prefix + QStringLiteral("Time"), 0.0, TimeLimit, 1.0);
    Refresh();
}

void BallisticLauncherWidget::SlotOnTriggerTypeTriggered(QAction* action)
{
    if (!action)
        return;
    const int mode = action->data().toInt();
    mTypeButton->setText(action->text());
    // Choosing the current mode again ends here, so no empty step lands on the undo stack.
    if (mode == mTriggerMode)
        return;
    ZUndoStack::PushOrRun(new BallisticLauncherTriggerTypeCommand(this, mode));
}

void BallisticLauncherWidget::SlotOnTriggerValueEdited(const QString& text)
{
    bool error = false;
    const double value = ZNumberFormatter::ParseNumberText(text, &error);
    if (error || !std::isfinite(value)) {
        // Text that is no finite number is replaced by the stored value and makes no undo step.
        mValueEdit->setText(ValueText());
        return;
    }
    ZUndoStack::PushOrRun(new BallisticLauncherTriggerValueCommand(this, value));
}

void BallisticLauncherWidget::SlotOnTriggerASAP()
{
    // Firing acts on the hardware at once; it is no undo step and does not ask whether the tool is
    // code controlled.
    if (mInterface)
        mInterface->FireCartAccessory();
}
