/*
 * Holds the current by which a light is painted, either one value or a series that a timer steps
 * through. StartSimulationPlayback fetches the result from the diagram, each tick takes the next
 * sample and repaints, and ResetSimulationState stops the timer and empties the series.
 */
#include "CrossPlatform/circuit/LightComponentGraphicsItem.h"

#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <algorithm>

LightComponentGraphicsItem::LightComponentGraphicsItem(
    int unit, double value, const QString& symbolPath, QGraphicsItem* parent)
    : EditableComponentGraphicsItem(unit, value, symbolPath, parent)
{
    mPlaybackTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &LightComponentGraphicsItem::OnPlaybackTimer));
    mSymbol = new ComponentImageSymbol(this);
    mSymbol->SetSymbol(symbolPath);
}

LightComponentGraphicsItem::~LightComponentGraphicsItem()
{
    mPlaybackTimer.Stop();
    // The handler is bound to this object, so it must be gone before the object is.
    mPlaybackTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &LightComponentGraphicsItem::OnPlaybackTimer));
}

void LightComponentGraphicsItem::OnPlaybackTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    slottimeout();
}

void LightComponentGraphicsItem::ResetSimulationState()
{
    mPlaybackTimer.Stop();
    mCurrent = 0;
    mSimulatedValues.clear();
    mCurrentSeries.clear();
    mSecondSeries.clear();
    update();
}

void LightComponentGraphicsItem::StartSimulationPlayback(int startIndex)
{
    if (mDiagram) {
        double current = mCurrent;
        QVector<double> values;
        QVector<double> times;
        // True selects the series; otherwise current holds the steady value.
        mHasSeries = mDiagram->GetAnimationData(this, current, values, times);
        if (mHasSeries) {
            mCurrentSeries = values;
            mSecondSeries = times;
            mPlaybackIndex = startIndex;
            StartPlaybackTimer(mCurrentSeries, mSecondSeries);
        } else {
            mCurrent = current;
        }
    }
    update();
}

void LightComponentGraphicsItem::StartPlaybackTimer(QVector<double>, QVector<double>)
{
    mPlaybackTimer.Stop();
    if (!mHasSeries || !mDiagram || mDiagram->GetConnectorsOf(this).size() != 2)
        return;
    // An interval below 1 is raised to 1.
    mPlaybackTimer.SetInterval(std::max(1, mDiagram->GetAnimationInterval()));
    mPlaybackTimer.Start();
}

void LightComponentGraphicsItem::slottimeout()
{
    // With three samples from index 0, ticks one to three show them and the fourth stops the
    // timer. The last sample stays as the current.
    if (mPlaybackIndex >= 0 && mPlaybackIndex < mCurrentSeries.size())
        mCurrent = mCurrentSeries.at(mPlaybackIndex++);
    else
        mPlaybackTimer.Stop();
    update();
}

bool LightComponentGraphicsItem::IsLightShown() const
{
    // Without a diagram nothing can pause the light, so it shows.
    return !mDiagram || !mDiagram->IsAnimationPaused();
}
