/*
 * Shows or hides the counter panel as counters come and go at the hub, and hands saving, loading
 * and resetting on to the panel widget. The constructor builds the frame before it listens to the
 * hub, since the hub handlers switch the label and the panel that the frame creates. Both handlers
 * end in ShowWidget, which makes exactly one of the two visible.
 */
#include "CrossPlatform/sensortools/GeigerCounterTool.h"

#include "CrossPlatform/sensortools/GeigerCounterWidget.h"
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
constexpr int GmToolTitleText = 13607;
constexpr int GmToolDisabledText = 13608;
} // namespace

GeigerCounterTool::GeigerCounterTool(QWidget* parent)
    : WorkbookPageTool(parent)
{
    setObjectName(QStringLiteral("GeigerCounterTool"));
    InitializeFrame();
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &GeigerCounterTool::OnSensorAdded));
        hub->OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &GeigerCounterTool::OnSensorRemoved));
    }
}

GeigerCounterTool::~GeigerCounterTool()
{
    // The object and method pairs match those of the constructor, so the hub keeps no delegate to
    // a destroyed tool.
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnSensorAdded.RemoveHandler(ZTwoArgDelegate(this, &GeigerCounterTool::OnSensorAdded));
        hub->OnSensorRemoved.RemoveHandler(ZTwoArgDelegate(this, &GeigerCounterTool::OnSensorRemoved));
    }
}

void GeigerCounterTool::InitializeFrame()
{
    // The constructor has already run this; without the test a second call would add another label
    // and panel to the layout.
    if (mWidget)
        return;
    WorkbookPageTool::InitializeFrame();
    mTitleLabel->setText(ZResourceManager::GetString(GmToolTitleText));
    mDisabledLabel = new QLabel(ZResourceManager::GetString(GmToolDisabledText), this);
    mDisabledLabel->setObjectName(QStringLiteral("DisabledToolLabel"));
    mLayout->addWidget(mDisabledLabel);
    mWidget = new GeigerCounterWidget(this);
    mWidget->setContentsMargins(0, 0, 0, 0);
    mWidget->hide();
    mWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mLayout->addWidget(mWidget);
    // The expanding spacer takes the spare height, so the label or panel stays at the top.
    mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
    setLayout(mLayout);
    // A counter the hub knew before the tool was made shows the panel at once.
    OrvikHardware* hub = OrvikHardware::Instance();
    ShowWidget(hub && hub->FindSensorById(GeigerCounterWidget::CounterSensorId));
}

void GeigerCounterTool::ResetTool()
{
    // Only the settings go; the panel stays shown or hidden as it was.
    ClearSettings();
}

void GeigerCounterTool::ClearSettings()
{
    mWidget->ClearSettings();
}

void GeigerCounterTool::OnWorkspaceCreated()
{
    mWidget->ResetForWorkspace();
    // The panel now waits for the next OnSensorAdded of a counter, whatever the hub knows at this
    // moment.
    ShowWidget(false);
}

void GeigerCounterTool::Save(QDomElement& element)
{
    QDomElement counter = element.ownerDocument().createElement(QStringLiteral("GMCounter"));
    mWidget->Save(counter);
    element.appendChild(counter);
}

void GeigerCounterTool::Load(QDomElement& element)
{
    const QDomElement counter = element.firstChildElement(QStringLiteral("GMCounter"));
    // Without the section the present settings stay as they are.
    if (!counter.isNull())
        mWidget->Load(counter);
}

void GeigerCounterTool::ShowWidget(bool shown)
{
    mDisabledLabel->setVisible(!shown);
    mWidget->setVisible(shown);
}

void GeigerCounterTool::OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    if (arguments.mSensor && arguments.mSensor->GetSensorID() == GeigerCounterWidget::CounterSensorId)
        ShowWidget(true);
}

void GeigerCounterTool::OnSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments)
{
    // With two counters known, removing one still finds the other, so the panel is hidden only
    // when none is left.
    if (arguments.mSensor && arguments.mSensor->GetSensorID() == GeigerCounterWidget::CounterSensorId
        && !hub.FindSensorById(GeigerCounterWidget::CounterSensorId))
        ShowWidget(false);
}
