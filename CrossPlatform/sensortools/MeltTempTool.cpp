/*
 * Switches the page tool between the heating panel and a label as the hub reports an apparatus
 * coming or going. Both are built once in InitializeFrame, and ShowWidget shows one and hides the
 * other. ActivateTool may be called on each appearance, since the panel installs its default
 * profile only while one is pending.
 */
#include "CrossPlatform/sensortools/MeltTempTool.h"

#include "CrossPlatform/sensortools/MeltTempWidget.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <QDomElement>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int MeltTempToolTitleText = 13592;
constexpr int MeltTempToolDisabledText = 13593;
} // namespace

MeltTempTool::MeltTempTool(QWidget* parent)
    : WorkbookPageTool(parent)
{
    setObjectName(QStringLiteral("MeltTempTool"));
    // Runs before the hub handlers are added, so mWidget and the label exist when the first event
    // comes. Inside a constructor the call reaches this class's own version.
    InitializeFrame();
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &MeltTempTool::OnApparatusAdded));
        hub->OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &MeltTempTool::OnApparatusRemoved));
    }
}

MeltTempTool::~MeltTempTool()
{
    // The hub is asked for again, as Instance may give null by now. Without the removal it would
    // keep delegates to a destroyed tool.
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnSensorAdded.RemoveHandler(ZTwoArgDelegate(this, &MeltTempTool::OnApparatusAdded));
        hub->OnSensorRemoved.RemoveHandler(ZTwoArgDelegate(this, &MeltTempTool::OnApparatusRemoved));
    }
}

void MeltTempTool::InitializeFrame()
{
    // mWidget doubles as the mark that the frame is built, so a second call adds nothing.
    if (mWidget)
        return;
    WorkbookPageTool::InitializeFrame();
    mTitleLabel->setText(ZResourceManager::GetString(MeltTempToolTitleText));
    mDisabledLabel = new QLabel(ZResourceManager::GetString(MeltTempToolDisabledText), this);
    mDisabledLabel->setObjectName(QStringLiteral("DisabledToolLabel"));
    mDisabledLabel->setWordWrap(true);
    mLayout->addWidget(mDisabledLabel);
    mWidget = new MeltTempWidget(this);
    mWidget->setContentsMargins(0, 0, 0, 0);
    mWidget->hide();
    mWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mLayout->addWidget(mWidget);
    mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
    setLayout(mLayout);
    // An apparatus the hub knew before the tool was made shows the panel at once.
    OrvikHardware* hub = OrvikHardware::Instance();
    ShowWidget(hub && hub->FindSensorById(MeltTempWidget::ApparatusSensorId));
}

void MeltTempTool::ResetCamera()
{
    mWidget->ResetCamera();
}

void MeltTempTool::OnWorkspaceCreated()
{
    // The reset empties the profile and marks the default one as pending again, so the next
    // activation of the visible panel installs it.
    mWidget->ResetWidget();
    ShowWidget(false);
}

void MeltTempTool::ActivateTool()
{
    mWidget->ActivateWidget();
}

void MeltTempTool::Save(QDomElement& element)
{
    // Made by the owner document of the given element, to which the node must belong; the panel
    // fills it before it is appended.
    QDomElement tool = element.ownerDocument().createElement(QStringLiteral("MeltTemp"));
    mWidget->SaveItem(tool);
    element.appendChild(tool);
}

void MeltTempTool::Load(QDomElement& element)
{
    const QDomElement tool = element.firstChildElement(QStringLiteral("MeltTemp"));
    // Without the section the panel keeps its present state.
    if (!tool.isNull())
        mWidget->LoadItem(tool);
}

void MeltTempTool::showEvent(QShowEvent* event)
{
    WorkbookPageTool::showEvent(event);
    // The panel may have been shown while the tool itself was not on screen.
    if (!mWidget->isHidden())
        ActivateTool();
}

void MeltTempTool::ShowWidget(bool shown)
{
    mDisabledLabel->setVisible(!shown);
    mWidget->setVisible(shown);
}

void MeltTempTool::OnApparatusAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    if (!arguments.mSensor || arguments.mSensor->GetSensorID() != MeltTempWidget::ApparatusSensorId)
        return;
    // The panel must be shown before it is activated: ActivateWidget does nothing while the panel
    // is not visible.
    ShowWidget(true);
    ActivateTool();
}

void MeltTempTool::OnApparatusRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments)
{
    // The hub is asked whether it still knows an apparatus, so with two of them the removal of one
    // leaves the panel shown.
    if (arguments.mSensor && arguments.mSensor->GetSensorID() == MeltTempWidget::ApparatusSensorId
        && !hub.FindSensorById(MeltTempWidget::ApparatusSensorId))
        ShowWidget(false);
}
