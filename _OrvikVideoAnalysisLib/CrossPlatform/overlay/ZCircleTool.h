#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMeasuringTool.h"
#include "framework/core/timers/ZTimer.h"

class ZCirclePrimitive;
class ZLinePrimitive;

// The circle through three handles with its radius in the calibration's units below a cross at the
// centre; for handles on one line, the two chords between them and no circle. Main thread.
class ZCircleTool : public ZMeasuringTool
{
public:
    explicit ZCircleTool(QGraphicsObject* overlay);
    ~ZCircleTool() override;

    void SetInitialPosition() override;
    void Update() override;
    void UpdateAppearance() override;
    void SetToolTip(const QString& text) override;

    // The last radius in the display unit; 0 without a circle.
    double GetRadius() const { return mValue; }
    ZCirclePrimitive* GetCircle() { return mCircle; }
    ZLinePrimitive* GetChord(int index) { return index == 0 ? mFirstChord : mSecondChord; }
    bool IsRefreshPending() const { return mRefresh.IsActive(); }

    // Refreshes once more shortly after a load, when the overlay's geometry has settled.
    void Load(QDomElement& element) override;

    static ZToolObject* Create(QGraphicsObject* overlay) { return new ZCircleTool(overlay); }

protected:
    StoreKind GetStoreKind() const override { return { 13, 1280, 6 }; }
    QString& StoreName() const override;

private:
    void OnRefresh(ZTimer& timer, ZTimerElapsedEventArgs& args);

    ZCirclePrimitive* mCircle = nullptr;
    ZLinePrimitive* mFirstChord = nullptr;
    ZLinePrimitive* mSecondChord = nullptr;
    ZLinePrimitive* mCross[2] = { nullptr, nullptr };
    ZTimer mRefresh { ZTimer::SingleShot };
};
