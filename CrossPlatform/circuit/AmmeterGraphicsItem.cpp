/*
 * Shows the current that the circuit diagram reports for this meter, either as one number or
 * played back sample by sample. UpdateFromSimulation asks the diagram for both forms: a series
 * goes into the inherited members and starts the playback, which slottimeout steps through, while
 * a single value is displayed at once.
 */
#include "CrossPlatform/circuit/AmmeterGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "framework/core/language/ZResourceManager.h"

#include <cmath>

AmmeterGraphicsItem::AmmeterGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : DisplayGraphicsItem(AmpereUnit, 0.0, symbolPath, parent)
{
    setObjectName(QStringLiteral("AmmeterGraphicsItem"));
    mQuantity = CurrentQuantity;
    mMeterUnit = AmpereUnit;
    mSymbolIconPath = ZResourceManager::GetImagePath(QStringLiteral("ToolSymbolDisplayAmmeter.svg"));
}

AmmeterGraphicsItem::~AmmeterGraphicsItem()
{
    mPlaybackTimer.Stop();
}

void AmmeterGraphicsItem::Setup()
{
    // The base goes first, because mSymbol has to exist when the two ammeter drawings are put into
    // it.
    DisplayGraphicsItem::Setup();
    mSymbol->SetSymbols(ZResourceManager::GetImagePath(QStringLiteral("CircuitsAmmeterHorizontal.svg")),
        ZResourceManager::GetImagePath(QStringLiteral("CircuitsAmmeterVertical.svg")));
    mSymbol->UpdateOrientation();
}

int AmmeterGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemAmmeterType;
}

void AmmeterGraphicsItem::UpdateFromSimulation(int startIndex)
{
    if (!mDiagram)
        return;
    double current = mAmmeterValue;
    QVector<double> series;
    QVector<double> second;
    mAmmeterHasSeries = mDiagram->GetAnimationData(this, current, series, second);
    if (mAmmeterHasSeries) {
        mCurrentSeries = series;
        mCurrentSeries2 = second;
        mPlaybackIndex = startIndex;
        StartPlaybackTimer(mCurrentSeries, mCurrentSeries2);
        return;
    }
    // The sign stays in mAmmeterValue and is dropped on the display: -0.25 is stored as it is and
    // shown as 0.25.
    mAmmeterValue = current;
    SetComponentValue(std::abs(mAmmeterValue), mMeterUnit);
}

void AmmeterGraphicsItem::StartPlaybackTimer(QVector<double>, QVector<double>)
{
    // Both vectors are already in the members, so only the flag is passed on.
    StartPlayback(mAmmeterHasSeries);
}

void AmmeterGraphicsItem::slottimeout()
{
    // The direction of the current is for the flows to show: the meter reads its size.
    StepThrough(mCurrentSeries, mAmmeterValue, true);
}

void AmmeterGraphicsItem::SlotMeasurementPickerButtonTriggered()
{
    ShowMeasurementMenu();
}
