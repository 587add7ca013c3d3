/*
 * Shows the voltage between the meter's two terminals after a simulation run. A single value is
 * displayed at once, while a longer series is kept in mSimulatedValues and played back step by
 * step through slottimeout.
 */
#include "CrossPlatform/circuit/VoltmeterGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "framework/core/language/ZResourceManager.h"

VoltmeterGraphicsItem::VoltmeterGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : DisplayGraphicsItem(VoltUnit, 0.0, symbolPath, parent)
{
    setObjectName(QStringLiteral("VoltmeterGraphicsItem"));
    mQuantity = VoltageQuantity;
    mMeterUnit = VoltUnit;
    mSymbolIconPath = ZResourceManager::GetImagePath(QStringLiteral("ToolSymbolDisplayVoltmeter.svg"));
}

VoltmeterGraphicsItem::~VoltmeterGraphicsItem()
{
    mPlaybackTimer.Stop();
}

void VoltmeterGraphicsItem::Setup()
{
    // The base set-up comes first: mSymbol is used right after it without a check, so it must
    // exist by then.
    DisplayGraphicsItem::Setup();
    mSymbol->SetSymbols(ZResourceManager::GetImagePath(QStringLiteral("CircuitsVoltmeterHorizontal.svg")),
        ZResourceManager::GetImagePath(QStringLiteral("CircuitsVoltmeterVertical.svg")));
    mSymbol->UpdateOrientation();
}

int VoltmeterGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemVoltmeterType;
}

void VoltmeterGraphicsItem::UpdateFromSimulation(int)
{
    if (!mDiagram || mTerminals.size() != 2)
        return;
    mSimulatedValues = mDiagram->GetVoltageSeriesBetween(this, GetFirstConnector(), GetSecondConnector());
    // An empty result leaves the last reading as it is.
    if (mSimulatedValues.isEmpty())
        return;
    if (mSimulatedValues.size() == 1) {
        mVoltmeterHasSeries = false;
        mVoltmeterValue = mSimulatedValues.first();
        SetComponentValue(mVoltmeterValue, mMeterUnit);
        return;
    }
    // Playback starts again from the first value. The index and the series flag are set before the
    // timer starts, because StartPlaybackTimer passes the flag on.
    mPlaybackIndex = 0;
    mVoltmeterHasSeries = true;
    StartPlaybackTimer(mSimulatedValues, {});
}

// Both arguments are ignored; the values played are those slottimeout reads from mSimulatedValues.
void VoltmeterGraphicsItem::StartPlaybackTimer(QVector<double>, QVector<double>)
{
    StartPlayback(mVoltmeterHasSeries);
}

void VoltmeterGraphicsItem::slottimeout()
{
    StepThrough(mSimulatedValues, mVoltmeterValue, false);
}

void VoltmeterGraphicsItem::SlotMeasurementPickerButtonTriggered()
{
    ShowMeasurementMenu();
}
