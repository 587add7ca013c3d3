/*
 * Shows one output as a row and keeps only its id and type after construction. The hardware
 * instance's activation events enable or grey the labels, and the button or a double click opens
 * the tool that ToolIndexOf finds for the type.
 */
#include "CrossPlatform/hardwaresetup/OutputWidget.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/measurements/IOutput.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

constexpr int CartFanOutputType = 7;
constexpr int CartMotorOutputType = 12;
constexpr int FanToolIndex = 8;
constexpr int MotorToolIndex = 12;

} // namespace

OutputWidget::OutputWidget(Korvel::IOutput* output, QWidget* parent)
    : SensorWidgetBase(parent)
    , mOutputEUID(output->GetEUID())
    , mOutputType(output->GetOutputID())
{
    // Without a hardware instance the row is still built, but its labels then keep the state set
    // at the end of this constructor.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnOutputActivated.AddHandler(ZTwoArgDelegate(this, &OutputWidget::OnActivated));
        hub->OnOutputDeactivated.AddHandler(ZTwoArgDelegate(this, &OutputWidget::OnDeactivated));
    }
    auto* layout = new QHBoxLayout;
    AddIconLabel(layout, ZHWResourceInfo::Instance().GetOutputIconPath(mOutputType),
        QStringLiteral("WirelessSensorIcon"));
    AddNameLabel(layout, output->GetName());
    AddSpacer(layout);
    connect(AddGoToButton(layout), &QToolButton::clicked, this, &OutputWidget::SlotGoToButtonPressed);
    setLayout(layout);
    // Sets the starting state; later changes arrive through the two handlers.
    SetLabelsEnabled(output->IsAvailable());
}

OutputWidget::~OutputWidget() = default;

int OutputWidget::ToolIndexOf(int outputType)
{
    // Output types and tool indexes are separate numberings: type 7 gives tool 8, while type 12
    // happens to give tool 12.
    switch (outputType) {
    case CartFanOutputType:
        return FanToolIndex;
    case CartMotorOutputType:
        return MotorToolIndex;
    default:
        return -1;
    }
}

void OutputWidget::SlotGoToButtonPressed()
{
    const int tool = ToolIndexOf(mOutputType);
    PageToolManager* tools = PageToolManager::Instance();
    // For a type without a tool the index is -1, and the click does nothing.
    if (tool >= 0 && tools)
        tools->OpenTool(tool, mOutputEUID, true, true);
}

void OutputWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    SlotGoToButtonPressed();
}

void OutputWidget::OnActivated(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    // The event names the output it concerns, which may belong to another row, so it is matched by
    // id.
    if (output.GetEUID() == mOutputEUID)
        SetLabelsEnabled(true);
}

void OutputWidget::OnDeactivated(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    if (output.GetEUID() == mOutputEUID)
        SetLabelsEnabled(false);
}
