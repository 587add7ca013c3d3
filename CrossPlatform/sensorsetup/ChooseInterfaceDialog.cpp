/*
 * Lets the user choose the interfaces of the set-up and turns the difference from the present
 * hardware into steps on the undo stack. The choice is between Tolvane, either detected
 * automatically or given as a count per model, and one of two Halvex interfaces. The constructor
 * fills the controls from the hub, the click slots keep the radio buttons, the auto-detect box and
 * the model list consistent, and SlotAccepted carries the choice out through AddInterface and
 * RemoveInterface. A change of family asks about saving first. When a question is cancelled the
 * dialog is rejected, and the methods that asked return false so that their callers stop.
 */
#include "CrossPlatform/sensorsetup/ChooseInterfaceDialog.h"

#include "CrossPlatform/hardwaresetup/HardwareUndoAddCommands.h"
#include "CrossPlatform/hardwaresetup/HardwareUndoRemoveCommands.h"
#include "CrossPlatform/propertyadapters/commands/RemoveCustomTimersUndoCmd.h"
#include "CrossPlatform/propertyadapters/commands/RemoveSensorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QIntValidator>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

constexpr int ChooseTitleText = 10735;
constexpr int ChooseGroupText = 10739;
constexpr int ChooseTolvaneText = 10732;
constexpr int ChooseAutodetectText = 11731;
constexpr int ChooseModelsText = 10740;
constexpr int ChooseRemoveMacroText = 10736;
constexpr int ChooseSaveTitleText = 10737;
constexpr int ChooseSwitchText = 12994;
constexpr int ChooseSaveText = 12995;
constexpr int ChooseModelFlagTitle = 10741;
constexpr int ChooseModelFlagText = 10742;
constexpr int ChooseFitTitle = 11865;
constexpr int ChooseFitHL450Text = 11866;
constexpr int ChooseFitHL300Text = 11867;

// Ids of the radio buttons in mButtonGroup, not interface types: 10 is the Tolvane button here,
// but the HL300's type below.
constexpr int TolvaneId = 10;
constexpr int HL450Id = 11;
constexpr int HL300Id = 12;
constexpr int ChooseHL450Type = 9;
constexpr int ChooseHL300Type = 10;
constexpr int ChooseComputerType = 14;
constexpr int ChooseAdapterType = 1;
constexpr int ChooseSensorLineType = 7;
// The index of type 13 in ModelTypes; it has to move with that entry.
constexpr int ChooseRQ940Row = 3;
// The largest entry of ModelTypes. FillFromHardware counts up to this value, so a model with a
// higher type would need it raised.
constexpr int HighestTypeFilled = 1024;

// The rows in the order acceptance brings them in line, as indexes of the form's rows.
constexpr int AcceptanceOrder[Ui::Dialog::ModelRows] = { 0, 1, 6, 2, 3, 11, 4, 5, 7, 8, 9, 10 };

// The interface factory marks the models that may carry data of their own.
bool HasModelFlag(Korvel::IInterface* iface)
{
    // Null becomes 0, which is not among the types tested.
    const int type = iface ? iface->GetType() : 0;
    return type == 9 || type == 13 || type == 22 || type == 1051 || type == 1073;
}

// True only across families; from one Halvex type to another it is false.
bool IsSwitchToHalvex(const OrvikHardware& hub, int type)
{
    return OrvikHardware::IsTolvaneInterfaceType(hub.GetCurrentInterfaceType())
        && OrvikHardware::IsHalvexInterfaceType(type);
}

bool IsSwitchToTolvane(const OrvikHardware& hub, int type)
{
    return OrvikHardware::IsHalvexInterfaceType(hub.GetCurrentInterfaceType())
        && OrvikHardware::IsTolvaneInterfaceType(type);
}

} // namespace

// The index is the row: the same number picks the type here, the box in mModelBoxes and the field
// in mModelFields. AcceptanceOrder and ChooseRQ940Row hold such indexes too, so a reordering must
// change them all.
const int ChooseInterfaceDialog::ModelTypes[ModelRows] = { 7, 8, 3, 13, 5, 6, 4, 16, 17, 1024, 21, 22 };

ChooseInterfaceDialog::ChooseInterfaceDialog(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Counts of a handful of interfaces: a sign, an exponent or more than three digits mean nothing here.
    mCountValidator = new QIntValidator(0, MaxCount, this);
    setWindowTitle(ZResourceManager::GetString(ChooseTitleText));
    mOrvikInterfacesGroupBox->setObjectName(QStringLiteral("OrvikInterfaceGroupBox"));
    mOrvikInterfacesGroupBox->setTitle(ZResourceManager::GetString(ChooseGroupText));
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    if (rightToLeft) {
        mOrvikInterfacesGroupBox->setStyleSheet(
            QStringLiteral("QDialog QGroupBox::title { subcontrol-origin: margin; left: 10px; color:white; "
                           "margin-top:-3px; }"));
    }
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    for (int row = 0; row < ModelRows; ++row)
        mModelBoxes[row]->setText(catalog.GetInterfaceName(ModelTypes[row]));

    mButtonGroup = new QButtonGroup(this);
    mButtonGroup->setExclusive(true);
    // idClicked comes from user clicks only, not from setChecked; FillFromHardware therefore calls
    // the slot itself.
    connect(mButtonGroup, &QButtonGroup::idClicked, this, &ChooseInterfaceDialog::buttonGroupClicked);
    // clicked is likewise silent when code changes the box, which is why SlotToogleIcon can set it
    // without being called back.
    connect(mAutoDetectCheckbox, &QCheckBox::clicked, this,
        &ChooseInterfaceDialog::SlotAutodetectCheckBoxClicked);

    mAutoDetectCheckbox->setChecked(true);
    mAutoDetectCheckbox->setText(ZResourceManager::GetString(ChooseAutodetectText));
    mHardwareSelectionFrame->hide();
    toolButton->setChecked(false);
    SetRowsEnabled(false);

    mTolvaneRadioButton->setText(ZResourceManager::GetString(ChooseTolvaneText));
    mHL450RadioButton->setText(catalog.GetInterfaceName(ChooseHL450Type));
    mHL300RadioButton->setText(catalog.GetInterfaceName(ChooseHL300Type));
    mButtonGroup->addButton(mTolvaneRadioButton, TolvaneId);
    mButtonGroup->addButton(mHL450RadioButton, HL450Id);
    mButtonGroup->addButton(mHL300RadioButton, HL300Id);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &ChooseInterfaceDialog::SlotAccepted);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ChooseInterfaceDialog::SlotRejected);

    toolButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolButton->setText(ZResourceManager::GetString(ChooseModelsText));
    toolButton->setChecked(false);
    // Connected after the button got its closed state, so the slot does not run during these first
    // settings.
    connect(toolButton, &QToolButton::toggled, this, &ChooseInterfaceDialog::SlotToogleIcon);
    toolButton->setIcon(
        ZImageIcon::Load(rightToLeft ? QStringLiteral("LeftArrow.ico") : QStringLiteral("RightArrow.ico")));

    for (int row = 0; row < ModelRows; ++row) {
        mModelFields[row]->setMaxLength(3);
        mModelFields[row]->setValidator(mCountValidator);
        connect(mModelBoxes[row], &QCheckBox::clicked, this, &ChooseInterfaceDialog::SlotCheckBoxClicked);
    }

    // Comes after the defaults and the connections, because it overrides the former for the
    // present hardware.
    FillFromHardware();
    setLayout(verticalLayout);
    // Ties the dialog's size to its layout, so that it grows and shrinks as the model list is
    // shown and hidden.
    verticalLayout->setSizeConstraint(QLayout::SetFixedSize);
}

ChooseInterfaceDialog::~ChooseInterfaceDialog() = default;

// Turns anything that is not a whole number from 0 to MaxCount into 0: " 2 " gives 2, while an
// empty field gives 0 and so means that no interface of that model is wanted.
int ChooseInterfaceDialog::ReadCount(const QString& text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok, 10);
    return ok && count >= 0 && count <= MaxCount ? count : 0;
}

// Gives -1 for a type without a row, such as 9 and 10, which have radio buttons instead.
int ChooseInterfaceDialog::RowOfType(int type) const
{
    for (int row = 0; row < ModelRows; ++row) {
        if (ModelTypes[row] == type)
            return row;
    }
    return -1;
}

void ChooseInterfaceDialog::SetRowsEnabled(bool enabled)
{
    for (int row = 0; row < ModelRows; ++row) {
        mModelBoxes[row]->setEnabled(enabled);
        mModelFields[row]->setEnabled(enabled);
    }
}

// Puts the present counts into the fields even while auto-detect is on and the rows are disabled.
// They are the starting point of the hand-made choice: accepting them unchanged adds and removes
// nothing.
void ChooseInterfaceDialog::FillFromHardware()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    const int current = hub->GetCurrentInterfaceType();
    for (int type = 0; type <= HighestTypeFilled; ++type) {
        const int count = hub->CountInterfacesOfType(type);
        const int row = RowOfType(type);
        if (count > 0 && row >= 0) {
            mModelFields[row]->setText(QString::number(count));
            mModelBoxes[row]->setChecked(true);
        }
        const bool halvex = type == ChooseHL450Type || type == ChooseHL300Type;
        // The current type counts too, so a chosen Halvex interface is checked even when the hub
        // holds none of that type.
        if (halvex && (count > 0 || current == type)) {
            QRadioButton* radio = type == ChooseHL450Type ? mHL450RadioButton : mHL300RadioButton;
            radio->setChecked(true);
            buttonGroupClicked(type == ChooseHL450Type ? HL450Id : HL300Id);
        }
    }
}

void ChooseInterfaceDialog::buttonGroupClicked(int id)
{
    for (QAbstractButton* button : mButtonGroup->buttons()) {
        if (mButtonGroup->id(button) != id)
            button->setChecked(false);
    }
    const bool tolvane = mTolvaneRadioButton->isChecked();
    toolButton->setEnabled(tolvane);
    mAutoDetectCheckbox->setEnabled(tolvane);
    // The order matters: this enables the rows for Tolvane as a whole, and the call below disables
    // them again when auto-detect is checked.
    SetRowsEnabled(tolvane);
    if (tolvane)
        SlotAutodetectCheckBoxClicked(mAutoDetectCheckbox->isChecked());
}

// Auto-detect and the hand-made model list exclude each other. When setChecked changes the tool
// button, its toggled signal runs SlotToogleIcon, which sets the arrow and repeats the same
// states; the round ends there, as that slot emits no click.
void ChooseInterfaceDialog::SlotAutodetectCheckBoxClicked(bool checked)
{
    const bool handMade = !checked;
    mHardwareSelectionFrame->setVisible(handMade);
    toolButton->setChecked(handMade);
    SetRowsEnabled(handMade);
}

void ChooseInterfaceDialog::SlotToogleIcon(bool open)
{
    if (open) {
        toolButton->setIcon(ZImageIcon::Load(QStringLiteral("DownArrow.ico")));
        mHardwareSelectionFrame->show();
        SetRowsEnabled(true);
        mAutoDetectCheckbox->setChecked(false);
        return;
    }
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    toolButton->setIcon(
        ZImageIcon::Load(rightToLeft ? QStringLiteral("LeftArrow.ico") : QStringLiteral("RightArrow.ico")));
    // Closing the list gives up the counts: with auto-detect checked, SlotAccepted takes the
    // branch that does not read the fields.
    mAutoDetectCheckbox->setChecked(true);
    mHardwareSelectionFrame->hide();
}

// SlotAccepted reads the fields and not the boxes, so a box acts only through its field.
// Unchecking empties it, which counts as 0; checking puts 1 into an empty field and rewrites any
// other text as the number ReadCount makes of it, so "05" becomes 5.
void ChooseInterfaceDialog::SlotCheckBoxClicked(bool checked)
{
    int row = -1;
    for (int i = 0; i < ModelRows; ++i) {
        if (sender() == mModelBoxes[i])
            row = i;
    }
    if (row < 0)
        return;
    QLineEdit* field = mModelFields[row];
    if (!checked)
        field->clear();
    else if (field->text().isEmpty())
        field->setText(QStringLiteral("1"));
    else
        field->setText(QString::number(ReadCount(field->text())));
}

void ChooseInterfaceDialog::SlotRejected()
{
    reject();
}

// True only for Ok; any other answer counts as a refusal, and the caller then rejects the dialog.
bool ChooseInterfaceDialog::Warn(int title, int text)
{
    ZAskRequest request;
    request.mId = QStringLiteral("ChooseInterfaceWarning");
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(title);
    request.mText = ZResourceManager::GetString(text);
    request.mButtons = ZAskButton::Ok | ZAskButton::Cancel;
    request.mParent = this;
    return IUserAsker::Instance().Ask(request).mButton == ZAskButton::Ok;
}

// True means go on: the user declined to save, or the save went through. On Cancel or a failed
// save the dialog has already been rejected when false is returned, so the caller must leave
// without accepting.
bool ChooseInterfaceDialog::AskToSave(bool switching)
{
    ZAskRequest request;
    request.mId = QStringLiteral("ChooseInterfaceSave");
    request.mKind = ZAskKind::Question;
    request.mTitle = ZResourceManager::GetString(ChooseSaveTitleText);
    request.mText = switching ? ZResourceManager::GetString(ChooseSwitchText) + QLatin1Char(' ')
            + ZResourceManager::GetString(ChooseSaveText)
                              : ZResourceManager::GetString(ChooseSaveText);
    request.mButtons = ZAskButton::Yes | ZAskButton::No | ZAskButton::Cancel;
    request.mParent = this;
    const ZAskButton::Enum answer = IUserAsker::Instance().Ask(request).mButton;
    if (answer == ZAskButton::No)
        return true;
    if (answer == ZAskButton::Yes) {
        bool saved = true;
        // A saver reports whether it succeeded. The signal has no result, so that way counts as
        // saved.
        if (mSaver)
            saved = mSaver();
        else
            emit SaveFile();
        // Switching deletes hardware that the unsaved experiment names: nothing changes unless saved.
        if (saved)
            return true;
        qWarning("ChooseInterfaceDialog : the experiment was not saved; the interfaces stay as they are");
    }
    reject();
    return false;
}

bool ChooseInterfaceDialog::AskToSaveAndAdd(int type, bool switching)
{
    if (!AskToSave(switching))
        return false;
    // The step clears the history itself when it changes the family.
    ZUndoStack::Instance()->Push(new HardwareUndoAddCommands(type));
    return true;
}

// False only when the user stopped at the save question and the dialog is already rejected. The
// question comes up only when the family changes while interfaces are present; otherwise the step
// is pushed at once. Without a hub there is nothing to do, which counts as success.
bool ChooseInterfaceDialog::AddInterface(int type)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return true;
    if ((IsSwitchToHalvex(*hub, type) || IsSwitchToTolvane(*hub, type)) && !hub->GetInterfaces().isEmpty())
        return AskToSaveAndAdd(type, true);
    ZUndoStack::Instance()->Push(new HardwareUndoAddCommands(type));
    return true;
}

// Takes away one interface of the type per call, so several of a type need as many calls. The
// macro joins the steps for timers, sensors and the interface into one entry of the undo history.
void ChooseInterfaceDialog::RemoveInterface(int type)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikInterface* iface = hub ? hub->FindInterfaceByType(type) : nullptr;
    if (!iface)
        return;
    ZUndoStack* stack = ZUndoStack::Instance();
    stack->BeginMacro(ZResourceManager::GetString(ChooseRemoveMacroText).arg(iface->GetName()));
    HardwareUndoRemoveCommands::SensorChannelMap kept;
    // A sensor or a timer can turn up on more than one channel; these two lists see to it that
    // each gets a single step.
    QVector<Korvel::ISensor*> seen;
    QVector<Korvel::ICustomTimer*> timers;
    for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
        // Timers go by their own steps, so that the undo brings them back with the interface.
        for (Korvel::ICustomTimer* timer : channel->GetCustomTimers()) {
            if (timers.contains(timer))
                continue;
            timers.append(timer);
            stack->Push(new RemoveCustomTimersUndoCmd(timer, channel, true));
        }
        OrvikSensor* sensor = channel->GetOrvikSensor();
        if (!sensor || seen.contains(sensor))
            continue;
        seen.append(sensor);
        // A sensor that cannot be removed gets no step of its own. It goes into the map with its
        // channels, which is handed to the interface's step.
        if (sensor->CanRemove())
            stack->Push(new RemoveSensorUndoCommand(sensor, channel, sensor->GetSensorID(), false));
        else
            kept.insert(sensor, hub->GetSensorChannels(sensor));
    }
    // Last, because the steps before it work on channels of this interface.
    stack->Push(new HardwareUndoRemoveCommands(iface, kept));
    stack->EndMacro();
}

// Takes one of three ways: auto-detect, counts per model, or a single Halvex interface. Wherever
// it returns without accepting, the dialog has been rejected before or stays open.
void ChooseInterfaceDialog::SlotAccepted()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub) {
        accept();
        return;
    }
    // The type and the list are taken before anything changes. The auto-detect branch still needs
    // the old type after it has set a new one on the hub, to decide whether the history must be
    // cleared.
    const int current = hub->GetCurrentInterfaceType();
    const QVector<Korvel::IInterface*> interfaces = hub->GetInterfaces();
    for (Korvel::IInterface* iface : interfaces) {
        if (HasModelFlag(iface))
            mModelFlagFound = true;
    }
    ZUndoStack* stack = ZUndoStack::Instance();

    if (mTolvaneRadioButton->isChecked() && mAutoDetectCheckbox->isChecked()) {
        // Asked before the first change, so a cancelled question leaves the hardware as it was.
        if (OrvikHardware::IsHalvexInterfaceType(current) && !AskToSave(true))
            return;
        if (!interfaces.isEmpty() && !OrvikHardware::IsTolvaneInterfaceType(current)) {
            hub->SetCurrentInterfaceType(ChooseSensorLineType);
            // Calls RemoveInterface once per interface and not once per type: two interfaces of
            // the same type lead to two calls, each removing one. Types 14 and 1 are left in
            // place.
            for (Korvel::IInterface* iface : hub->GetInterfaces()) {
                const int type = iface->GetType();
                if (type != ChooseComputerType && type != ChooseAdapterType)
                    RemoveInterface(type);
            }
            hub->DeleteDigitalInterface();
        }
        // Drops the removal steps just pushed along with the older ones, so leaving a Halvex
        // set-up this way cannot be undone.
        if (OrvikHardware::IsHalvexInterfaceType(current))
            stack->Clear();
        hub->ReleaseDevices();
        accept();
        return;
    }

    if (mTolvaneRadioButton->isChecked()) {
        // Warns when a marked interface is present but the choice includes no interface of type
        // 13.
        if (mModelFlagFound && ReadCount(mModelFields[ChooseRQ940Row]->text()) == 0
            && !Warn(ChooseModelFlagTitle, ChooseModelFlagText)) {
            reject();
            return;
        }
        for (int row : AcceptanceOrder) {
            const int type = ModelTypes[row];
            const int wanted = ReadCount(mModelFields[row]->text());
            // Counted once before the loops, of which at most one runs. With 1 present and 3
            // wanted, i goes from 1 to 2 and two are added; with 2 present and 0 wanted, two are
            // removed.
            const int have = hub->CountInterfacesOfType(type);
            for (int i = have; i < wanted; ++i) {
                if (!AddInterface(type))
                    return;
            }
            for (int i = wanted; i < have; ++i)
                RemoveInterface(type);
        }
        accept();
        return;
    }

    const int type = mHL450RadioButton->isChecked() ? ChooseHL450Type
        : mHL300RadioButton->isChecked()            ? ChooseHL300Type
                                                    : 0;
    // No radio button is checked, so there is nothing to change.
    if (type == 0) {
        accept();
        return;
    }
    // With no interfaces there is nothing to replace, so AddInterface pushes its step without the
    // save question.
    if (interfaces.isEmpty()) {
        if (AddInterface(type))
            accept();
        return;
    }
    // The chosen interface is already connected: accepting leaves the set-up and the undo history
    // alone.
    if (hub->IsHalvexInterfaceConnected(type)) {
        accept();
        return;
    }
    // Only the HL300 is tested here: type 9 is itself one of the types HasModelFlag marks, type 10
    // is not.
    if (type == ChooseHL300Type && mModelFlagFound && !Warn(ChooseModelFlagTitle, ChooseModelFlagText)) {
        reject();
        return;
    }
    // Matters only when coming from Tolvane, and lets the user go on with Ok even though the hub
    // says the set-up does not fit.
    if (OrvikHardware::IsTolvaneInterfaceType(current) && !hub->CanSwitchToHalvex(type)
        && !Warn(ChooseFitTitle, type == ChooseHL450Type ? ChooseFitHL450Text : ChooseFitHL300Text)) {
        reject();
        return;
    }
    // The save question comes here in every case. Between the two Halvex interfaces the flag is
    // false, so the question leaves out the sentence about switching.
    if (AskToSaveAndAdd(type, IsSwitchToHalvex(*hub, type)))
        accept();
}
