#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMeasuringTool.h"

class ZArrowPrimitive;
class ZLinePrimitive;

// The distance between two handles in the calibration's units, drawn as a segment with arrowheads at
// both ends and read out just beyond the first handle, in line with the segment. Main thread.
class ZCaliperTool : public ZMeasuringTool
{
public:
    explicit ZCaliperTool(QGraphicsObject* overlay);

    // A horizontal segment of a quarter of the frame's smaller side about its centre.
    void SetInitialPosition() override;
    void Update() override;
    void UpdateAppearance() override;
    void SetToolTip(const QString& text) override;

    // The last measured length in the display unit; 100 before the first update.
    double GetLength() const { return mValue; }
    ZLinePrimitive* GetSegment() { return mSegment; }

    // Writes "Length" besides the shared keys; it is recomputed from the handles on load.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    static ZToolObject* Create(QGraphicsObject* overlay) { return new ZCaliperTool(overlay); }

protected:
    StoreKind GetStoreKind() const override { return { 14, 1280, 6 }; }
    QString& StoreName() const override;
    // A zero length is no distance worth a row.
    bool IsRecordable(double value) const override;

private:
    ZLinePrimitive* mSegment = nullptr;
    ZArrowPrimitive* mEndArrow = nullptr;
    ZArrowPrimitive* mStartArrow = nullptr;
};
