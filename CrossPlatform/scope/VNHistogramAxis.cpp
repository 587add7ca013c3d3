#include "CrossPlatform/scope/VNHistogramAxis.h"

#include "framework/core/format/ZNumberFormatter.h"

void VNHistogramAxis::SetBins(double firstEdge, double width)
{
    mFirstEdge = firstEdge;
    mBinWidth = width;
}

QString VNHistogramAxis::GetBinLabelText(int row) const
{
    if (row < 0)
        return QString();
    ZNumberFormatter formatter;
    const double lower = mFirstEdge + row * mBinWidth;
    return formatter.FormatValue(lower) + QStringLiteral(" \u2013 ")
        + formatter.FormatValue(lower + mBinWidth);
}

double VNHistogramAxis::BinPitch() const
{
    const double width = size().width() * mScale;
    return mSlotCount > 0 ? width / mSlotCount : width;
}

QRectF VNHistogramAxis::GetBinRect(int slot) const
{
    const double pitch = BinPitch();
    return QRectF(mOffset + slot * pitch, 0.0, pitch, size().height());
}
