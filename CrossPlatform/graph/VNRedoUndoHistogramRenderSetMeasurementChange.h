#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetMeasurementChange.h"

class VNHistogramAxis;

// Replaces the measurement a histogram shows. The framework step moves the renderers between render
// set and step (the step owns those it holds and deletes them when it goes) and restores the count
// axis; this one also starts the histogram axis from offset 0 and scale 1 on the first redo and puts
// back the offset and scale of when it was made on undo. The histogram axis's own bundle names the
// measurement shown, for the axis's selector. Main thread only.
class VNRedoUndoHistogramRenderSetMeasurementChange : public ZRedoUndoRenderSetMeasurementChange
{
public:
    VNRedoUndoHistogramRenderSetMeasurementChange(
        ZRenderSet* renderSet, const ZDataToken& newToken, const ZDataToken& extraToken, const QString& name);

    void redo() override;
    void undo() override;

    const QString& GetName() const { return mName; }
    double GetAxisOffset() const { return mAxisOffset; }
    double GetAxisScale() const { return mAxisScale; }

private:
    VNHistogramAxis* HistogramAxis() const;
    void PlaceAxis(double offset, double scale) const;
    // The histogram axis's bundle holds the token: its selector names that measurement.
    void NameOnAxis(const ZDataToken& token) const;

    QString mName;
    double mAxisOffset = 0.0;
    double mAxisScale = 1.0;
    ZDataToken mAxisTokenBefore;
    bool mRedoneBefore = false;
};
