/*
 * Builds one collapsible section per cart, a button with a VectorDisplayWidget below it, and keeps
 * the sections in step with the hardware. The constructor runs InitializeFrame, which makes the
 * layout that CreateAccessoryWidget later inserts into. A click on a section button reaches
 * SlotButtonToggled, which either applies it directly or turns it into an undo step. Sensors that
 * turn up late come in through OnSensorAdded, which fills a panel's menu once the cart is
 * complete. Saving, loading and copying work panel by panel and send nothing to the displays.
 */
#include "CrossPlatform/sensortools/VectorDisplayTool.h"

#include "CrossPlatform/outputs/ExpandCollapseToolButtonControllerUndoCmd.h"
#include "CrossPlatform/sensortools/VectorDisplayWidget.h"
#include "CrossPlatform/workbook/PageToolSections.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <QDomElement>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {
// OnSensorAdded leaves a cart alone while it lists fewer sensors than this.
constexpr int VectorCartSensorCount = 4;
const char* const VectorTitleKey = "KobriCartVectorAccessory";
} // namespace

VectorDisplayTool::VectorDisplayTool()
    : WorkbookPageAccessoryTool(nullptr)
{
    setObjectName(QStringLiteral("VectorDisplayTool"));
    // Called from the constructor, so this class's own version runs.
    InitializeFrame();
}

VectorDisplayTool::~VectorDisplayTool()
{
    // Detaching comes first, so the hub holds no handler into a tool that is being torn down.
    DetachEvents();
    // The panels are child widgets and are deleted only after this body, by the base destructor;
    // until then they must not keep a pointer to the tool.
    for (ZToolButtonController* button : qAsConst(mControllers)) {
        if (auto* panel = qobject_cast<VectorDisplayWidget*>(button->GetControlledWidget()))
            panel->ForgetTool();
    }
}

void VectorDisplayTool::InitializeFrame()
{
    // The layout doubles as the mark that the frame is built, so a second call adds no second set
    // of widgets or handlers.
    if (mPanelLayout)
        return;
    WorkbookPageAccessoryTool::InitializeFrame();
    if (mTitleLabel)
        mTitleLabel->setText(ZResourceManager::GetString(13511));
    auto* frame = new QFrame(this);
    mPanelLayout = new QVBoxLayout(frame);
    mPanelLayout->setContentsMargins(0, 0, 0, 0);
    mNoAccessoryLabel = new QLabel(ZResourceManager::GetString(13551), frame);
    mNoAccessoryLabel->setObjectName(QStringLiteral("DisabledToolLabel"));
    mNoAccessoryLabel->setWordWrap(true);
    mPanelLayout->addWidget(mNoAccessoryLabel);
    CreateDisabledLabel(mPanelLayout);
    // The stretch has to stay the last item: CreateAccessoryWidget counts back from the end to
    // insert before it.
    mPanelLayout->addStretch();
    mLayout->addWidget(frame);
    setLayout(mLayout);
    AttachEvents();
    // Comes last because CreateAccessoryWidget uses both mPanelLayout and mNoAccessoryLabel
    // without a test.
    AddAccessoriesOfType(AccessoryKind);
}

void VectorDisplayTool::AttachEvents()
{
    WorkbookPageAccessoryTool::AttachEvents();
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &VectorDisplayTool::OnSensorAdded));
}

void VectorDisplayTool::DetachEvents()
{
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnSensorAdded.RemoveHandler(ZTwoArgDelegate(this, &VectorDisplayTool::OnSensorAdded));
    WorkbookPageAccessoryTool::DetachEvents();
}

void VectorDisplayTool::OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    Korvel::IInterface* hardware = args.mSensor ? args.mSensor->GetInterface() : nullptr;
    // With three sensors listed the call ends here; the fourth lets it go on to the panel.
    if (!hardware || hardware->GetSensors().size() < VectorCartSensorCount)
        return;
    VectorDisplayWidget* panel = FindPanel(hardware->GetEUID());
    if (!panel || !panel->GetMeasurementMenu())
        return;
    // Only an empty menu is filled, so a menu that already has entries keeps them.
    if (panel->GetMeasurementMenu()->isEmpty())
        panel->RebuildMeasurementMenu();
    // The button takes its text from the menu entries, so it can be set only after the menu is
    // filled.
    panel->Refresh();
}

void VectorDisplayTool::GetSectionTitle(QString& title, Korvel::IInterface* hardware)
{
    const QString key = QString::fromLatin1(VectorTitleKey);
    QString name = ZHWResourceInfo::Instance().TranslateInterfaceString(key);
    // A key the catalog lacks comes back as itself: the title is then the bracketed cart name alone.
    if (name == key)
        name.clear();
    title = JoinValueAndUnit(name, hardware ? hardware->GetDeviceName() : QString(), true, false).trimmed();
}

void VectorDisplayTool::CreateAccessoryWidget(Korvel::IInterface* hardware, const QString& title)
{
    if (!hardware)
        return;
    auto* panel = new VectorDisplayWidget(this, hardware);
    const bool ready = hardware->IsAccessoryConnected();
    auto* button = new ZToolButtonControllerWithIcon(panel, false, mPanelLayout->parentWidget());
    button->setObjectName(QStringLiteral("SGToolButtonController"));
    button->setText(title);
    button->SetToggleConnection(false);
    connect(button, &QAbstractButton::toggled, this, &VectorDisplayTool::SlotButtonToggled);
    mNoAccessoryLabel->hide();
    const int count = mPanelLayout->count();
    // The button takes the stretch's place and the panel follows it. With a count of 3 the stretch
    // is at 2: the button goes to 2, the panel to 3, and the stretch ends at 4.
    mPanelLayout->insertWidget(count - 1, button);
    mPanelLayout->insertWidget(count, panel);
    panel->setVisible(button->IsExpanded());
    button->show();
    PageToolSections::SetWarningIcon(!ready, button);
    // SlotButtonToggled ignores a button that is not in this map, so the entry must exist before
    // the first section is expanded.
    mControllers.insert(hardware->GetEUID(), button);
    if (mControllers.size() == 1)
        ExpandSection(button);
}

VectorDisplayWidget* VectorDisplayTool::FindPanel(const QUuid& id)
{
    return qobject_cast<VectorDisplayWidget*>(FindSection(id));
}

void VectorDisplayTool::SlotButtonToggled(bool toggled)
{
    auto* button = qobject_cast<ZToolButtonController*>(sender());
    // For a button that is not in the map, key() gives a null id.
    if (!button || mControllers.key(button).isNull())
        return;
    // With recording off the new state is applied at once and leaves no undo step.
    if (!mRecordUndo) {
        button->SetExpanded(toggled);
        return;
    }
    QWidget* panel = button->GetControlledWidget();
    ZUndoStack::PushOrRun(
        new ExpandCollapseToolButtonControllerUndoCmd(panel, ZResourceManager::GetString(13512), toggled));
    // Without a palette page the command finds no button: the panel follows the button itself.
    if (panel && panel->isVisible() != toggled) {
        button->SetExpanded(toggled);
        panel->setVisible(toggled);
    }
}

// Returns true only if the section exists and was collapsed. With toggle set, the change takes the
// same path as a click, through SlotButtonToggled, and can become an undo step.
bool VectorDisplayTool::OpenPanel(const QUuid& id, bool toggle)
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

// Pairs the panels by interface id; a cart that has a panel in only one of the two tools is
// skipped.
void VectorDisplayTool::CopySettingsFrom(VectorDisplayTool& other)
{
    if (&other == this)
        return;
    for (auto it = mControllers.cbegin(); it != mControllers.cend(); ++it) {
        VectorDisplayWidget* mine = FindPanel(it.key());
        VectorDisplayWidget* theirs = other.FindPanel(it.key());
        if (mine && theirs)
            mine->CopySettings(*theirs);
    }
}

void VectorDisplayTool::Save(QDomElement& element)
{
    SaveSections(element, QStringLiteral("VectorDisplayTool"), QStringLiteral("VectorDisplayInstance"),
        mPanelLayout, [](QWidget* section, QDomElement& instance) {
            auto* panel = qobject_cast<VectorDisplayWidget*>(section);
            if (panel)
                panel->SaveSettings(instance);
            // False marks a section that is not one of these panels and got no settings written.
            return panel != nullptr;
        });
}

void VectorDisplayTool::Load(QDomElement& element)
{
    LoadSections(element, QStringLiteral("VectorDisplayTool"), QStringLiteral("VectorDisplayInstance"),
        [](QWidget* section, const QDomElement& instance) {
            auto* panel = qobject_cast<VectorDisplayWidget*>(section);
            if (!panel)
                return false;
            panel->LoadSettings(instance);
            // Counts the load as a change, so HasUserChanges is true for the panel afterwards.
            panel->AddChange(1);
            return true;
        });
}
