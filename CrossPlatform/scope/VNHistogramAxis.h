#pragma once
#include "CrossPlatform/scope/VNHistogramAxisLabel.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QFont>
#include <QVector>

// Least form until the histogram display completes it (issue 186): the horizontal axis of a
// histogram, whose bins have equal widths from a first edge, the label of a bin's range, and the
// equal slots and label lists that the histogram render set lays out and writes. Main thread only.
class VNHistogramAxis : public ZLinearAxis
{
    Q_OBJECT

public:
    using ZLinearAxis::ZLinearAxis;

    void SetBins(double firstEdge, double width);
    // "lower – upper" of the bin at the row; empty for a negative row.
    virtual QString GetBinLabelText(int row) const;

    // The slots: slot i spans [offset + i · pitch, offset + (i + 1) · pitch) in the axis's own x,
    // with pitch = width · scale / slot count (the full width for no slots).
    void SetSlotCount(int count) { mSlotCount = count < 0 ? 0 : count; }
    int GetSlotCount() const { return mSlotCount; }
    virtual double BinPitch() const;
    virtual QRectF GetBinRect(int slot) const;
    double GetBarGap() const { return mBarGap; }
    void SetBarGap(double gap) { mBarGap = gap; }
    double GetOffset() const { return mOffset; }
    void SetOffset(double offset) { mOffset = offset; }
    double GetScale() const { return mScale; }
    void SetScale(double scale) { mScale = scale; }

    // 0 centre labels, 1 edge labels, 2 both, 3 ranges.
    int GetLabelStyle() const { return mLabelStyle; }
    void SetLabelStyle(int style) { mLabelStyle = style; }
    const QFont& GetLabelFont() const { return mLabelFont; }
    void SetLabelFont(const QFont& font) { mLabelFont = font; }
    QVector<VNHistogramAxisLabel>& GetCentreLabels() { return mCentreLabels; }
    QVector<VNHistogramAxisLabel>& GetEdgeLabels() { return mEdgeLabels; }

private:
    double mFirstEdge = 0.0;
    double mBinWidth = 1.0;
    int mSlotCount = 0;
    double mBarGap = 0.0;
    double mOffset = 0.0;
    double mScale = 1.0;
    int mLabelStyle = 0;
    QFont mLabelFont;
    QVector<VNHistogramAxisLabel> mCentreLabels;
    QVector<VNHistogramAxisLabel> mEdgeLabels;
};
