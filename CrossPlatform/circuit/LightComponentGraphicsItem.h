#pragma once
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "framework/core/timers/ZTimer.h"

#include <QVector>

// The base of the lamp and the LED: the current that a run gives them, and after a transient the
// series of currents they step through at the diagram's animation interval. Main thread only.
class LightComponentGraphicsItem : public EditableComponentGraphicsItem
{
    Q_OBJECT

public:
    LightComponentGraphicsItem(int unit, double value, const QString& symbolPath, QGraphicsItem* parent);
    ~LightComponentGraphicsItem() override;

    bool HasNarrowBody() const override { return true; }
    void ResetSimulationState() override;

    // Takes the item's results from the diagram; a transient is played from the index on.
    virtual void StartSimulationPlayback(int startIndex);
    // Runs only with a series and both terminals connected.
    virtual void StartPlaybackTimer(QVector<double> series, QVector<double> secondSeries);

    double GetCurrent() const { return mCurrent; }
    void SetCurrent(double current) { mCurrent = current; }
    int GetPlaybackIndex() const { return mPlaybackIndex; }
    bool HasSeries() const { return mHasSeries; }
    const QVector<double>& GetCurrentSeries() const { return mCurrentSeries; }
    bool IsPlaying() const { return mPlaybackTimer.IsActive(); }

public slots:
    // One playback step; the end of the series, or an index outside it, stops the playback.
    virtual void slottimeout();

protected:
    // No light is drawn while the diagram's animation is paused.
    bool IsLightShown() const;

    ZTimer mPlaybackTimer;
    double mCurrent = 0;
    int mPlaybackIndex = 0;
    bool mHasSeries = false;
    QVector<double> mCurrentSeries;
    QVector<double> mSecondSeries;

private:
    void OnPlaybackTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
};
