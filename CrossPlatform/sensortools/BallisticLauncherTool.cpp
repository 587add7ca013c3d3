/*
 * Builds a page tool holding one expand button and one panel per piece of hardware, for two
 * accessory kinds told apart by IsDropper. InitializeFrame lays out the labels, then asks for the
 * accessories; CreateAccessoryWidget adds a button with its panel and enters the button in
 * mControllers under the hardware's EUID. Locking, copying and toggling rely on that map. Save and
 * Load leave the settings themselves to the panels.
 */
#include "CrossPlatform/sensortools/BallisticLauncherTool.h"

#include "CrossPlatform/outputs/ExpandCollapseToolButtonControllerUndoCmd.h"
#include "CrossPlatform/sensortools/TriggerDropperWidget.h"
#include "CrossPlatform/workbook/PageToolSections.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"

#include <QDomElement>
#include <QLabel>
#include <QVBoxLayout>

BallisticLauncherTool::BallisticLauncherTool()
    : BallisticLauncherTool(LauncherKind)
{
}

// mAccessoryKind is set in the initializer list because IsDropper reads it for the object name and
// throughout InitializeFrame. Called from a constructor, the virtual InitializeFrame is this
// class's own, not a derived one.
BallisticLauncherTool::BallisticLauncherTool(int accessoryKind)
    : WorkbookPageAccessoryTool(nullptr)
    , mAccessoryKind(accessoryKind)
{
    setObjectName(
        IsDropper() ? QStringLiteral("TriggerDropperTool") : QStringLiteral("BallisticLauncherTool"));
    InitializeFrame();
}

BallisticLauncherTool::~BallisticLauncherTool()
{
    DetachEvents();
    // The panels keep a raw pointer to the tool and, as child widgets, are deleted after this
    // body, by the QWidget destructor. Clearing the pointer keeps a late SendTrigger from asking a
    // dead tool whether it is code controlled.
    for (ZToolButtonController* button : qAsConst(mControllers)) {
        if (auto* panel = qobject_cast<BallisticLauncherWidget*>(button->GetControlledWidget()))
            panel->ForgetTool();
    }
}

void BallisticLauncherTool::InitializeFrame()
{
    // A second call finds the layout made and changes nothing, so labels and accessories are not
    // added twice.
    if (mPanelLayout)
        return;
    WorkbookPageAccessoryTool::InitializeFrame();
    if (mTitleLabel)
        mTitleLabel->setText(ZResourceManager::GetString(IsDropper() ? 42430 : 13530));
    auto* frame = new QFrame(this);
    mPanelLayout = new QVBoxLayout(frame);
    mPanelLayout->setContentsMargins(0, 0, 0, 0);
    mNoAccessoryLabel = new QLabel(ZResourceManager::GetString(IsDropper() ? 13630 : 13552), frame);
    mNoAccessoryLabel->setObjectName(QStringLiteral("DisabledToolLabel"));
    mNoAccessoryLabel->setWordWrap(true);
    mPanelLayout->addWidget(mNoAccessoryLabel);
    CreateDisabledLabel(mPanelLayout);
    // The stretch must stay the last item, as CreateAccessoryWidget inserts in front of it by
    // counting. That method also uses mPanelLayout and mNoAccessoryLabel unchecked, so both have
    // to exist before accessories are added.
    mPanelLayout->addStretch();
    mLayout->addWidget(frame);
    setLayout(mLayout);
    AttachEvents();
    AddAccessoriesOfType(mAccessoryKind);
}

void BallisticLauncherTool::GetSectionTitle(QString& title, Korvel::IInterface* hardware)
{
    const QString key
        = IsDropper() ? QStringLiteral("KobriTriggerDropper") : QStringLiteral("KobriBallisticCart");
    QString name = ZHWResourceInfo::Instance().TranslateInterfaceString(key);
    // A key the catalog lacks comes back as itself: the title is then the bracketed cart name alone.
    if (name == key)
        name.clear();
    title = JoinValueAndUnit(name, hardware ? hardware->GetDeviceName() : QString(), true, false).trimmed();
}

void BallisticLauncherTool::CreateAccessoryWidget(Korvel::IInterface* hardware, const QString& title)
{
    if (!hardware)
        return;
    BallisticLauncherWidget* panel = IsDropper() ? new TriggerDropperWidget(this, hardware)
                                                 : new BallisticLauncherWidget(this, hardware);
    const bool ready = hardware->IsAccessoryConnected();
    auto* button = new ZToolButtonControllerWithIcon(panel, false, mPanelLayout->parentWidget());
    button->setObjectName(QStringLiteral("SGToolButtonController"));
    button->setText(title);
    button->SetToggleConnection(false);
    connect(button, &QAbstractButton::toggled, this, &BallisticLauncherTool::SlotButtonToggled);
    mNoAccessoryLabel->hide();
    // The count is taken before either insertion. With 3 items the stretch is at index 2: the
    // button goes in at 2 and pushes the stretch to 3, then the panel goes in at 3, directly below
    // its button, with the stretch last at 4.
    const int count = mPanelLayout->count();
    mPanelLayout->insertWidget(count - 1, button);
    mPanelLayout->insertWidget(count, panel);
    panel->setVisible(button->IsExpanded());
    button->show();
    PageToolSections::SetWarningIcon(!ready, button);
    // SlotButtonToggled ignores the button until this entry exists, so the set-up above records no
    // undo step. The size is 1 only for the first section, which is opened at once.
    mControllers.insert(hardware->GetEUID(), button);
    if (mControllers.size() == 1)
        ExpandSection(button);
}

void BallisticLauncherTool::OnRecordingModeChanged(
    ExperimentControls::IExperimentControl& sender, ExperimentControls::ZExperimentControlEventArgs& args)
{
    WorkbookPageAccessoryTool::OnRecordingModeChanged(sender, args);
    if (mControlState != Free)
        return;
    // Only a crossing between collecting and not collecting counts; a change from one collecting
    // mode to another leaves the locks alone.
    const bool was = IsCollectingMode(args.OldRecordingMode);
    const bool now = IsCollectingMode(args.NewRecordingMode);
    if (was != now)
        SetPanelsLocked(now);
}

void BallisticLauncherTool::SetPanelsLocked(bool locked)
{
    for (ZToolButtonController* button : qAsConst(mControllers)) {
        if (auto* panel = qobject_cast<BallisticLauncherWidget*>(button->GetControlledWidget()))
            panel->SetLocked(locked);
    }
}

BallisticLauncherWidget* BallisticLauncherTool::FindPanel(const QUuid& id)
{
    return qobject_cast<BallisticLauncherWidget*>(FindSection(id));
}

QString BallisticLauncherTool::ExpandUndoText() const
{
    return ZResourceManager::GetString(IsDropper() ? 13629 : 13531);
}

void BallisticLauncherTool::SlotButtonToggled(bool toggled)
{
    // sender() is null on a direct call, and key() gives a null id for a button outside the map;
    // both cases end here without effect.
    auto* button = qobject_cast<ZToolButtonController*>(sender());
    if (!button || mControllers.key(button).isNull())
        return;
    if (!mRecordUndo) {
        button->SetExpanded(toggled);
        if (QWidget* panel = button->GetControlledWidget())
            panel->setVisible(toggled);
        return;
    }
    ZUndoStack::PushOrRun(new ExpandCollapseToolButtonControllerUndoCmd(
        button->GetControlledWidget(), ExpandUndoText(), toggled));
    // Without a palette page the command finds no button: the panel follows the button itself.
    if (button->GetControlledWidget() && button->GetControlledWidget()->isVisible() != toggled) {
        // isVisible() is also false while an ancestor is hidden, so expanding a section on a
        // hidden page takes this path too.
        button->SetExpanded(toggled);
        button->GetControlledWidget()->setVisible(toggled);
    }
}

bool BallisticLauncherTool::OpenPanel(const QUuid& id, bool toggle)
{
    ZToolButtonController* button = GetToolButtonController(id);
    if (!button || button->IsExpanded())
        return false;
    if (toggle)
        button->toggle();
    else
        ExpandSection(button);
    return true;
}

void BallisticLauncherTool::CopySettingsFrom(BallisticLauncherTool& other)
{
    if (&other == this || other.mAccessoryKind != mAccessoryKind)
        return;
    // Panels are paired by EUID; a cart that only one of the tools has is skipped.
    for (auto it = mControllers.cbegin(); it != mControllers.cend(); ++it) {
        BallisticLauncherWidget* mine = FindPanel(it.key());
        BallisticLauncherWidget* theirs = other.FindPanel(it.key());
        if (mine && theirs)
            mine->CopySettings(*theirs);
    }
}

QString BallisticLauncherTool::ElementName() const
{
    return IsDropper() ? QStringLiteral("TriggerDropperTool") : QStringLiteral("BallisticLauncherTool");
}

QString BallisticLauncherTool::InstanceName() const
{
    return IsDropper() ? QStringLiteral("TriggerDropperInstance")
                       : QStringLiteral("BallisticLauncherInstance");
}

void BallisticLauncherTool::Save(QDomElement& element)
{
    SaveSections(
        element, ElementName(), InstanceName(), mPanelLayout, [](QWidget* section, QDomElement& instance) {
            auto* panel = qobject_cast<BallisticLauncherWidget*>(section);
            if (panel)
                panel->SaveSettings(instance);
            return panel != nullptr;
        });
}

void BallisticLauncherTool::Load(QDomElement& element)
{
    LoadSections(element, ElementName(), InstanceName(), [](QWidget* section, const QDomElement& instance) {
        auto* panel = qobject_cast<BallisticLauncherWidget*>(section);
        if (!panel)
            return false;
        panel->LoadSettings(instance);
        // A loaded trigger that is not off counts as a user change: saved mode 1 or 2 raises the
        // count by one, saved mode 0 leaves it.
        if (panel->GetTriggerMode() != 0)
            panel->AddChange(1);
        return true;
    });
}
