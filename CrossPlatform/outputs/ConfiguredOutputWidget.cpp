#include "CrossPlatform/outputs/ConfiguredOutputWidget.h"

#include "CrossPlatform/outputs/DigitalOutputVoltageWidget.h"
#include "CrossPlatform/outputs/DigitalOutputWidget.h"
#include "CrossPlatform/outputs/OutputResourceToolWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataSourceValueMonitor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IOutput.h"

#include <QDebug>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int DigitalRowToolTitleText = 16500;
constexpr int DigitalRowOwnerKind = 7;
constexpr int DigitalSwitchParameter = 0;
} // namespace

ConfiguredOutputWidget::ConfiguredOutputWidget(DigitalOutputWidget* panel, Korvel::IOutput* output)
    : mPanel(panel)
    , mOutput(output)
{
    setObjectName(QStringLiteral("ConfiguredOutputWidget"));
    mModeWidget = new ToolPaletteExpressionModeWidget(
        this, output, QStringLiteral("SGSwitchExp"), DigitalSwitchParameter, this, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->addWidget(mModeWidget);
    if (ZExperimentControl* control = ZExperimentControl::Instance()) {
        control->StateChanged.AddHandler(
            ZTwoArgDelegate(this, &ConfiguredOutputWidget::OnExperimentStateEvent));
        mSubscribed = true;
    }
}

ConfiguredOutputWidget::~ConfiguredOutputWidget()
{
    if (ZExperimentControl* control = ZExperimentControl::Instance(); control && mSubscribed)
        control->StateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ConfiguredOutputWidget::OnExperimentStateEvent));
}

double ConfiguredOutputWidget::PanelVoltage() const
{
    DigitalOutputVoltageWidget* voltage = mPanel ? mPanel->GetVoltageWidget() : nullptr;
    return voltage ? voltage->GetVoltage() : 0.0;
}

void ConfiguredOutputWidget::WriteLevel(double volts)
{
    if (mOutput && !mWritesSuppressed)
        mOutput->SetDCVoltage(volts);
}

void ConfiguredOutputWidget::ApplyExpressionState(bool on)
{
    WriteLevel(on ? PanelVoltage() : 0.0);
}

void ConfiguredOutputWidget::ApplyExpressionLevel(const ZDataValue& value, bool unsetIsLow)
{
    if (value.IsUnset() && unsetIsLow) {
        ApplyExpressionState(false);
        return;
    }
    if (!value.IsUsable()) {
        qWarning()
            << "ConfiguredOutputWidget : an expression value that is no number leaves the output as it is";
        return;
    }
    ApplyExpressionState(value.GetValue() != 0.0);
}

bool ConfiguredOutputWidget::HasValidExpression() const
{
    VNExpressionValueMonitor* monitor = mModeWidget ? mModeWidget->GetValueMonitor() : nullptr;
    return monitor && monitor->GetExpression();
}

QUuid ConfiguredOutputWidget::GetOwnerId(int& kind)
{
    kind = DigitalRowOwnerKind;
    return mOutput ? mOutput->GetEUID() : QUuid();
}

void ConfiguredOutputWidget::FocusFirstControl()
{
    if (mPanel)
        mPanel->setFocus(Qt::OtherFocusReason);
}

void ConfiguredOutputWidget::SetOutputMode(int mode, int, bool notify)
{
    const bool wasAutomatic = mAutomatic;
    mMode = mode;
    switch (mode) {
    case OffMode:
        WriteLevel(0.0);
        mAutomatic = false;
        break;
    case OnMode:
        WriteLevel(PanelVoltage());
        mAutomatic = false;
        break;
    case ExpressionMode: {
        VNExpressionValueMonitor* monitor = mModeWidget->GetValueMonitor();
        VNDataSourceValueMonitor* source = monitor ? monitor->GetSourceMonitor() : nullptr;
        // Without a value yet the output is low.
        ApplyExpressionLevel(source ? source->GetLastValue() : ZDataValue(), true);
        break;
    }
    case AutoOffMode:
        WriteLevel(0.0);
        mAutomatic = true;
        break;
    case AutoOnMode:
        WriteLevel(PanelVoltage());
        mAutomatic = true;
        break;
    default:
        WriteLevel(0.0);
        break;
    }
    if (mAutomatic != wasAutomatic && mOutput)
        mOutput->SetToolFlag(false);
    if (notify)
        mModeWidget->SetModeButtons(mode);
}

void ConfiguredOutputWidget::ApplyExpressionValue(int parameterId, const ZDataValue& value)
{
    if (parameterId != DigitalSwitchParameter)
        return;
    ApplyExpressionLevel(value, false);
}

void ConfiguredOutputWidget::SetExpressionId(int parameterId, const QUuid& id)
{
    if (parameterId == DigitalSwitchParameter)
        mExpressionSourceId = id;
}

void ConfiguredOutputWidget::SetExpressionIdAndUpdate(
    int parameterId, const QUuid& sourceId, ZExpressionChangedEventArgs&)
{
    SetExpressionId(parameterId, sourceId);
}

void ConfiguredOutputWidget::OnSwitchExpressionValue(
    ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs& args)
{
    // Unset, imaginary, NaN and flagged values change nothing.
    if (!args.mNewValue.IsUsable())
        return;
    const bool on = args.mNewValue.GetValue() != 0.0;
    ApplyExpressionState(on);
    mModeWidget->ShowOutputState(on);
}

void ConfiguredOutputWidget::OnExperimentStateEvent(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    OnExperimentStateChanged(args.OldState, args.NewState);
}

void ConfiguredOutputWidget::OnExperimentStateChanged(int oldState, int newState)
{
    const bool wasCollecting = IsCollectingState(oldState);
    const bool collecting = IsCollectingState(newState);
    if (collecting && !wasCollecting) {
        if (mOutput) {
            if (mMode == AutoOnMode) {
                WriteLevel(PanelVoltage());
            } else if (mMode == AutoOffMode && mAutomatic) {
                mMode = AutoOnMode;
                WriteLevel(PanelVoltage());
                mModeWidget->ShowOutputState(true);
            }
        }
        mModeWidget->setEnabled(false);
    } else if (!collecting && wasCollecting) {
        if (mOutput) {
            if (mMode == AutoOffMode) {
                WriteLevel(0.0);
            } else if (mMode == AutoOnMode && mAutomatic) {
                mMode = AutoOffMode;
                WriteLevel(0.0);
                mModeWidget->ShowOutputState(false);
            } else if (mMode == ExpressionMode && HasValidExpression()) {
                WriteLevel(0.0);
            }
        }
        mModeWidget->setEnabled(true);
    }
}

QString ConfiguredOutputWidget::GetToolTitle()
{
    return ZResourceManager::GetString(DigitalRowToolTitleText);
}
