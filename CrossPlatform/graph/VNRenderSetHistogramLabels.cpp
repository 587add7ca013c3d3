/*
 * Turns the bins of a histogram into the labels of its axis. Relabel reads the bin edges from a
 * bundle into mAnchorPoints, then ApplyLabelStyle writes and thins the texts for the chosen style.
 * RefreshLabelTexts repeats that second half on the stored points, while ReanchorLabels collects
 * the points anew and moves the labels without touching their texts. mBinCount must be current
 * beforehand, because it sets how many bins are read.
 */
#include "CrossPlatform/graph/VNRenderSetHistogram.h"

#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QFontMetricsF>
#include <QSet>

#include <algorithm>

namespace {
// Bin edges are read in blocks of this many.
constexpr int LabelReadChunk = 10000;

ZNumberFormatter BinLabelFormatter(int decimals)
{
    ZNumberFormatter formatter;
    formatter.SetSNLowerExponent(-4);
    formatter.SetSNUpperExponent(4);
    formatter.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    formatter.SetFixedDecimals(std::max(0, decimals));
    return formatter;
}

// The list grows or shrinks at its end to the length, within the shared label cap.
void ResizeLabels(QVector<VNHistogramAxisLabel>& labels, int length)
{
    labels.resize(std::min(std::max(0, length), int(VNRenderSetHistogram::MaximumBinCount)));
}
}

// Appends to mAnchorPoints, so the caller clears it first. The bundle's x is taken as a bin's
// lower edge and the label value is the bin's middle: edge 4.0 with width 0.5 gives 4.25. A failed
// read ends the collection with the points gathered so far and no closing point.
void VNRenderSetHistogram::CollectAnchorPoints(ZData::IDataBundleHistogram* bundle, VNHistogramAxis* axis)
{
    const int bins = mBinCount;
    if (!axis || !bundle || bins <= 0)
        return;
    const double width = bundle->GetBinWidth();
    mAnchorPoints.reserve(bins + 1);
    double lastEdge = 0.0;
    for (int first = 0; first < bins; first += LabelReadChunk) {
        int count = std::min(LabelReadChunk, bins - first);
        QVector<ZDataValue> x;
        QVector<ZDataValue> y;
        if (bundle->GetRawDataRange2D(first, count, x, y) != ZData::NoError || count <= 0)
            return;
        for (int k = 0; k < count && k < x.size(); ++k) {
            const QRectF slot = axis->GetBinRect(first + k);
            lastEdge = x.at(k).GetValue();
            mAnchorPoints.append({ lastEdge + width / 2, QPointF(slot.left(), AnchorHeight),
                QPointF(slot.right(), AnchorHeight) });
        }
    }
    const QRectF after = axis->GetBinRect(bins);
    // One and a half widths past the last lower edge, so that WriteEdgeLabels, which takes off
    // half a width, gets the end of the last bin: 4.0 + 0.75 - 0.25 = 4.5 for a width of 0.5.
    mAnchorPoints.append({ lastEdge + 1.5 * width, QPointF(after.left(), AnchorHeight),
        QPointF(after.right(), AnchorHeight) });
}

// Reads single bins instead of blocks: for 1000 bins these are 0, 10, 980 and 999. With 20 bins or
// fewer nothing is added, as bins - 20 would not be a positive index.
void VNRenderSetHistogram::CollectSparseAnchorPoints(
    ZData::IDataBundleHistogram* bundle, VNHistogramAxis* axis)
{
    const int bins = mBinCount;
    if (!axis || !bundle || bins <= 0)
        return;
    const double width = bundle->GetBinWidth();
    auto add = [&](int bin) {
        ZDataValue x;
        ZDataValue y;
        if (bundle->GetRawDataAtIndex2D(bin, x, y) != ZData::NoError)
            return false;
        const QRectF slot = axis->GetBinRect(bin);
        mAnchorPoints.append({ x.GetValue() + width / 2, QPointF(slot.left(), AnchorHeight),
            QPointF(slot.right(), AnchorHeight) });
        return true;
    };
    ZDataValue x;
    ZDataValue y;
    if (bins <= 20 || bundle->GetRawDataAtIndex2D(0, x, y) != ZData::NoError)
        return;
    add(0);
    add(10);
    if (add(bins - 20))
        add(bins - 1);
}

// The last point gets no centre label, so there is one label fewer than points. With fewer than
// two points the labels stay as they were.
void VNRenderSetHistogram::SyncCentreLabels(VNHistogramAxis* axis)
{
    const int points = mAnchorPoints.size();
    if (points <= 1)
        return;
    QVector<VNHistogramAxisLabel>& labels = axis->GetCentreLabels();
    ResizeLabels(labels, points - 1);
    for (int i = 0; i < labels.size(); ++i) {
        const AnchorPoint& point = mAnchorPoints.at(i);
        labels[i].mAnchor = QPointF((point.mStart.x() + point.mEnd.x()) / 2, point.mStart.y());
    }
}

// Every point within the cap gets a label here, the closing one included, which marks the end of
// the last bin. Without points the list becomes empty.
void VNRenderSetHistogram::SyncEdgeLabels(VNHistogramAxis* axis)
{
    QVector<VNHistogramAxisLabel>& labels = axis->GetEdgeLabels();
    ResizeLabels(labels, mAnchorPoints.size());
    const double drop = axis->GetLabelStyle() == 2 ? EdgeLabelDrop : 0.0;
    for (int i = 0; i < labels.size(); ++i) {
        const AnchorPoint& point = mAnchorPoints.at(i);
        labels[i].mAnchor = QPointF(point.mStart.x(), point.mStart.y() + drop);
    }
}

void VNRenderSetHistogram::SetLabelText(VNHistogramAxisLabel& label, const QString& text, const QFont& font,
    const QFontMetricsF& metrics, double gap)
{
    // The text is measured again when it or the font has changed; the rectangle below is computed
    // on each call, because the anchor may have moved.
    if (!label.mMeasured || label.mText != text || label.mMeasuredFont != font) {
        label.mText = text;
        label.mTextBounds = metrics.boundingRect(text);
        label.mMeasuredFont = font;
        label.mMeasured = true;
    }
    // The gap shifts the rectangle to the left. Bounds from 0 to 30, an anchor at 100 and no gap
    // give 85 to 145.
    const QRectF bounds = label.mTextBounds;
    const double w = bounds.width();
    const double h = bounds.height();
    const double ax = label.mAnchor.x();
    const double ay = label.mAnchor.y();
    // Twice the text's size: the thinning keeps a label's width of room between shown labels.
    label.mRect = bounds.adjusted(ax - w / 2 - gap, ay - h / 2, ax + w / 2 - gap, ay + h / 2);
}

void VNRenderSetHistogram::WriteCentreLabels(VNHistogramAxis* axis)
{
    SyncCentreLabels(axis);
    ZNumberFormatter formatter = BinLabelFormatter(mLabelDecimals);
    QVector<VNHistogramAxisLabel>& labels = axis->GetCentreLabels();
    const QFont font = axis->GetLabelFont();
    const QFontMetricsF metrics(font);
    for (int i = 0; i + 1 < mAnchorPoints.size() && i < labels.size(); ++i)
        SetLabelText(labels[i], formatter.FormatValue(mAnchorPoints.at(i).mValue), font, metrics, 0.0);
}

// Half of mBinWidth is taken off a bin's middle to get its lower edge, so mBinWidth must agree
// with the bundle width the points were built with. For a width of 0.5, 4.25 becomes 4.00, with
// one decimal more than the centre labels use.
void VNRenderSetHistogram::WriteEdgeLabels(VNHistogramAxis* axis)
{
    SyncEdgeLabels(axis);
    ZNumberFormatter formatter = BinLabelFormatter(mLabelDecimals + 1);
    QVector<VNHistogramAxisLabel>& labels = axis->GetEdgeLabels();
    const QFont font = axis->GetLabelFont();
    const QFontMetricsF metrics(font);
    for (int i = 0; i < mAnchorPoints.size() && i < labels.size(); ++i)
        SetLabelText(labels[i], formatter.FormatValue(mAnchorPoints.at(i).mValue - mBinWidth / 2), font,
            metrics, axis->GetBarGap());
}

// Looks for the fewest decimals, 0 to 9, at which no two bins share a text: 1.1 to 1.2 and 1.2 to
// 1.3 look alike without decimals and differ with one. The ends are converted from pixels, so the
// points must match the axis's current scale. If duplicates remain at nine decimals, the old texts
// stay.
void VNRenderSetHistogram::WriteRangeLabels(VNHistogramAxis* axis)
{
    SyncCentreLabels(axis);
    const int points = mAnchorPoints.size();
    if (points <= 1)
        return;
    QVector<VNHistogramAxisLabel>& labels = axis->GetCentreLabels();
    for (int decimals = 0; decimals < 10; ++decimals) {
        ZNumberFormatter formatter = BinLabelFormatter(decimals);
        QStringList texts;
        for (int i = 0; i + 1 < points; ++i) {
            const QString low = formatter.FormatValue(axis->PixelToValue(mAnchorPoints.at(i).mStart.x()));
            const QString high = formatter.FormatValue(axis->PixelToValue(mAnchorPoints.at(i).mEnd.x()));
            texts.append(ZResourceManager::GetString(RangeLabelText).arg(low, high));
        }
        const QSet<QString> distinct(texts.cbegin(), texts.cend());
        if (distinct.size() + 1 != points)
            continue;
        const QFont font = axis->GetLabelFont();
        const QFontMetricsF metrics(font);
        for (int i = 0; i < texts.size() && i < labels.size(); ++i)
            SetLabelText(labels[i], texts.at(i), font, metrics, 0.0);
        return;
    }
}

// Raises the step until each tested label clears its neighbours one step away. With 30 labels 25
// pixels apart and rectangles 60 wide, steps 1 and 2 overlap (25 and 50 apart) and step 3 (75
// apart) is returned.
int VNRenderSetHistogram::ThinningStep(const QVector<VNHistogramAxisLabel>& labels, int passes, bool centre)
{
    const int count = labels.size();
    int step = 1;
    if (count <= 3)
        return step;
    auto rectangle = [&](int index) { return index < count ? labels.at(index).mRect : QRectF(); };
    for (int pass = 0; pass < passes; ++pass) {
        // Fewer than three labels would be left to compare, so the step is accepted untested: 10
        // labels get no further than step 4.
        if (count / step < 3)
            return step;
        bool overlap = false;
        for (int i = 0; i < count / step - 2 && !overlap; ++i) {
            const QRectF middle = rectangle((i + 1) * step);
            overlap = middle.intersects(rectangle(i * step)) || middle.intersects(rectangle((i + 2) * step));
        }
        if (!overlap)
            return step;
        ++step;
    }
    // Reached when every pass found an overlap. For 700 centre labels the step becomes 697, which
    // shows labels 0 and 697.
    if (centre && count > 100)
        step = count - 3;
    return step;
}

void VNRenderSetHistogram::ThinLabels(QVector<VNHistogramAxisLabel>& labels, int passes, bool centre)
{
    const int step = ThinningStep(labels, passes, centre);
    for (int j = 0; j < labels.size(); ++j)
        labels[j].mShown = j % step == 0;
}

void VNRenderSetHistogram::ApplyLabelStyle(VNHistogramAxis* axis)
{
    switch (mLabelStyle) {
    case 0:
        WriteCentreLabels(axis);
        if (!mManyBins)
            ThinLabels(axis->GetCentreLabels(), CentreThinningPasses, true);
        break;
    case 1:
        WriteEdgeLabels(axis);
        if (!mManyBins)
            ThinLabels(axis->GetEdgeLabels(), EdgeThinningPasses, false);
        break;
    case 2:
        WriteCentreLabels(axis);
        if (!mManyBins)
            WriteEdgeLabels(axis);
        // Runs with many bins too: four sparse points give three centre labels, for which the step
        // is 1, so all three are shown.
        ThinLabels(axis->GetCentreLabels(), CentreThinningPasses, true);
        if (!mManyBins)
            ThinLabels(axis->GetEdgeLabels(), EdgeThinningPasses, false);
        break;
    case 3:
        WriteRangeLabels(axis);
        if (!mManyBins)
            ThinLabels(axis->GetCentreLabels(), CentreThinningPasses, true);
        break;
    default:
        break;
    }
}

void VNRenderSetHistogram::Relabel()
{
    ZData::IDataBundleHistogram* bundle = GetFirstBundle();
    VNHistogramAxis* axis = GetHistogramAxis();
    if (!bundle || !axis)
        return;
    // The collectors append, so the old points go first, and mManyBins is set before
    // ApplyLabelStyle reads it. With 999 rows the bins are read in full, with 1000 sparsely.
    mAnchorPoints.clear();
    mManyBins = bundle->GetNumberOfRows() >= LabelThreshold;
    if (mManyBins)
        CollectSparseAnchorPoints(bundle, axis);
    else
        CollectAnchorPoints(bundle, axis);
    ApplyLabelStyle(axis);
    axis->update();
}

// Relies on the points of the last collection and asks for no repaint itself.
void VNRenderSetHistogram::RefreshLabelTexts(VNHistogramAxis* axis)
{
    if (axis)
        ApplyLabelStyle(axis);
}

// Label counts, texts and mRect stay as last written; the loops stop at the shorter of the two
// lists.
void VNRenderSetHistogram::ReanchorLabels()
{
    ZData::IDataBundleHistogram* bundle = GetFirstBundle();
    VNHistogramAxis* axis = GetHistogramAxis();
    if (!GetFirstRenderer() || !bundle || !axis)
        return;
    mAnchorPoints.clear();
    CollectAnchorPoints(bundle, axis);
    // Range texts (style 3) are held in the centre labels too, so they move here as well.
    if (mLabelStyle != 1) {
        QVector<VNHistogramAxisLabel>& labels = axis->GetCentreLabels();
        for (int i = 0; i < labels.size() && i < mAnchorPoints.size(); ++i) {
            const AnchorPoint& point = mAnchorPoints.at(i);
            labels[i].mAnchor = QPointF((point.mStart.x() + point.mEnd.x()) / 2, point.mStart.y());
        }
    }
    if (mLabelStyle == 1 || mLabelStyle == 2) {
        const double drop = axis->GetLabelStyle() == 2 ? EdgeLabelDrop : 0.0;
        QVector<VNHistogramAxisLabel>& labels = axis->GetEdgeLabels();
        for (int i = 0; i < labels.size() && i < mAnchorPoints.size(); ++i) {
            const AnchorPoint& point = mAnchorPoints.at(i);
            labels[i].mAnchor = QPointF(point.mStart.x(), point.mStart.y() + drop);
        }
    }
    axis->update();
}
