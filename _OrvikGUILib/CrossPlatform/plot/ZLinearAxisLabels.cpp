#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLayoutCache.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The least room between two labels side by side, so that neighbouring numbers do not read as one.
constexpr double HorizontalLabelGap = 3.0;
// Enough table steps to go from any fit to a single division.
constexpr int WideningStepBudget = 12;
// How far past its ends an axis may draw: half of a long label, so that an end label is centred on its
// tick.
constexpr double LabelOverhang = 48.0;

bool KeepApart(const QRectF& a, const QRectF& b, bool horizontal)
{
    if (horizontal)
        return a.right() + HorizontalLabelGap <= b.left() || b.right() + HorizontalLabelGap <= a.left();
    return a.bottom() <= b.top() || b.bottom() <= a.top();
}

// Whether each text, taken every stride-th from the anchor, keeps clear of the next one taken.
bool EveryStrideApart(const QVector<QRectF>& texts, int anchor, int stride, bool horizontal)
{
    for (int i = anchor + stride; i < texts.size(); i += stride) {
        if (!KeepApart(texts.at(i - stride), texts.at(i), horizontal))
            return false;
    }
    return true;
}

} // namespace

QRectF ZLinearAxis::LabelReach() const
{
    const QRectF r = rect();
    const QGraphicsItem* parent = parentItem();
    if (!parent)
        return r;
    const QRectF room = mapRectFromParent(parent->boundingRect());
    if (IsHorizontal()) {
        const double left = std::fmin(r.left(), std::fmax(room.left(), r.left() - LabelOverhang));
        const double right = std::fmax(r.right(), std::fmin(room.right(), r.right() + LabelOverhang));
        return QRectF(left, r.top(), right - left, r.height());
    }
    const double top = std::fmin(r.top(), std::fmax(room.top(), r.top() - LabelOverhang));
    const double bottom = std::fmax(r.bottom(), std::fmin(room.bottom(), r.bottom() + LabelOverhang));
    return QRectF(r.left(), top, r.width(), bottom - top);
}

QRectF ZLinearAxis::boundingRect() const
{
    return LabelReach();
}

QPainterPath ZLinearAxis::shape() const
{
    QPainterPath path;
    path.addRect(LabelReach());
    return path;
}

bool ZLinearAxis::contains(const QPointF& point) const
{
    return rect().contains(point);
}

bool ZLinearAxis::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const
{
    // The view finds what a press reaches by this test: the room of the labels stays the neighbours'.
    QPainterPath own;
    own.addRect(rect());
    if (mode == Qt::IntersectsItemShape || mode == Qt::IntersectsItemBoundingRect)
        return path.intersects(own);
    return path.contains(own);
}

QVector<double> ZLinearAxis::LabelledMajorValues() const
{
    // The same walk as the ticks of paint, and the same test for being on the axis.
    const ZLinearScaleValues& values = GetScaleValues();
    const double first = values.GetFirstMajorDivisionValue();
    const double size = values.GetMajorDivisionSize();
    const int majorCount = std::min(int(ZLinearScaleValues::MaximumClockMajorDivisions) + 1,
        std::max(0, int(values.GetNumberOfMajorDivisions())));
    const double slack = size * 1e-9;
    QVector<double> result;
    if (!std::isfinite(first) || !std::isfinite(size) || size <= 0.0)
        return result;
    for (int i = 0; i <= majorCount; ++i) {
        const double value = first + i * size;
        if (value > GetMaximum() + slack)
            break;
        if (value >= GetMinimum() - slack)
            result.append(value);
    }
    return result;
}

QVector<ZLinearAxis::PlacedLabel> ZLinearAxis::PlaceLabels(
    const QVector<double>& values, double pixelsPerUnit)
{
    const bool horizontal = IsHorizontal();
    const QRectF r = rect();
    const QRectF geometry = mMapping.GetGeometry();
    const QFontMetricsF metrics(mScaleValueFont);
    const bool clockFirstFull = horizontal && IsClockTime();
    const double width
        = std::fmax(mLabelLayouts->HorizontalAdvance(mScaleValueFont, FormatLabel(GetMaximum(), true)),
            mLabelLayouts->HorizontalAdvance(mScaleValueFont, FormatLabel(GetMinimum(), false)));
    const double height = metrics.height();
    const double offset = mScaleValueGap
        + (mShowMajorDivisions ? mMajorTickLength : (mShowMinorDivisions ? mMinorTickLength : 0.0f));
    const double low = horizontal ? r.left() : r.top();
    const double high = horizontal ? r.right() : r.bottom();
    // Each label is centred on its tick, pushed in only where it would leave the room it may use.
    const QRectF reach = LabelReach();
    QVector<PlacedLabel> labels;
    labels.reserve(values.size());
    for (double value : values) {
        // As the mapping's ValueToPixel, at the pixel scale given.
        const double along = (value - GetMinimum()) * pixelsPerUnit;
        const double pixel = std::fmax(
            -FLT_MAX, std::fmin(FLT_MAX, horizontal ? geometry.left() + along : geometry.bottom() - along));
        if (pixel < low - 2.0 || pixel > high + 2.0)
            continue;
        PlacedLabel label;
        label.mValue = value;
        label.mText = FormatLabel(value, clockFirstFull && labels.isEmpty());
        const double textWidth = mLabelLayouts->HorizontalAdvance(mScaleValueFont, label.mText);
        if (horizontal) {
            const double left = std::clamp(pixel - textWidth / 2.0, reach.left() + 1.0,
                std::fmax(reach.left() + 1.0, reach.right() - 1.0 - textWidth));
            const double top = mMirrored ? r.bottom() - offset - height : r.top() + offset;
            label.mBox = QRectF(left, top, textWidth, height);
            label.mFlags = Qt::AlignHCenter | (mMirrored ? Qt::AlignBottom : Qt::AlignTop);
            label.mTextRect = label.mBox;
        } else {
            const double top = std::clamp(pixel - height / 2.0, reach.top() + 1.0,
                std::fmax(reach.top() + 1.0, reach.bottom() - 1.0 - height));
            const double right = mMirrored ? r.left() + offset + width : r.right() - offset;
            label.mBox = QRectF(right - width, top, width, height);
            label.mFlags = Qt::AlignRight | Qt::AlignVCenter;
            label.mTextRect = QRectF(right - textWidth, top, textWidth, height);
        }
        labels.append(label);
    }
    return labels;
}

QVector<int> ZLinearAxis::ChooseDrawnLabels(const QVector<PlacedLabel>& labels) const
{
    const int count = labels.size();
    const bool horizontal = IsHorizontal();
    const double size = GetScaleValues().GetMajorDivisionSize();
    const bool numeric = !IsClockTime() && std::isfinite(size) && size > 0.0;
    QVector<QRectF> texts;
    texts.reserve(count);
    for (const PlacedLabel& label : labels)
        texts.append(label.mTextRect);
    QVector<int> drawn;
    if (EveryStrideApart(texts, 0, 1, horizontal)) {
        for (int i = 0; i < count; ++i)
            drawn.append(i);
        return drawn;
    }
    for (int stride = 2; stride <= count; ++stride) {
        int anchor = 0;
        if (numeric) {
            // Labels at 0, 2 strides, ... rather than wherever the first label happens to be.
            for (int i = 0; i < std::min(stride, count); ++i) {
                const double units = std::round(labels.at(i).mValue / size);
                if (std::fabs(std::fmod(units, double(stride))) < 0.5) {
                    anchor = i;
                    break;
                }
            }
        }
        if (stride < count && !EveryStrideApart(texts, anchor, stride, horizontal))
            continue;
        for (int i = anchor; i < count; i += stride)
            drawn.append(i);
        return drawn;
    }
    return drawn;
}

void ZLinearAxis::WidenDivisionsUntilLabelsFit()
{
    ZLinearScaleValues& scale = GetScaleValues();
    // An axis not laid out yet has no room to judge.
    if ((IsHorizontal() ? size().width() : size().height()) <= 0.0)
        return;
    const double length = mMapping.GetAxisLength();
    // Labels this far apart keep clear even where an end label is pushed inside the axis by up to half
    // its width (both ends towards each other when only two show) and a middle label is a little wider
    // than the end ones, so that a live scroll does not place every label on each step.
    const double room = IsHorizontal()
        ? std::fmax(mLabelLayouts->HorizontalAdvance(mScaleValueFont, FormatLabel(GetMaximum(), false)),
            mLabelLayouts->HorizontalAdvance(mScaleValueFont, FormatLabel(GetMinimum(), false)))
        : QFontMetricsF(mScaleValueFont).height();
    const double size = scale.GetMajorDivisionSize();
    const double shown = std::floor(GetMaximum() / size) - std::ceil(GetMinimum() / size) + 1.0;
    const double spacing = size * length / scale.GetUnitRange();
    if (spacing >= (shown > 2.0 ? 1.7 * room + 10.0 : 2.3 * room + 16.0))
        return;
    const auto labelsAt = [&] {
        const double pixelsPerUnit = length / scale.GetUnitRange();
        if (!(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit))
            return QVector<PlacedLabel>();
        return PlaceLabels(LabelledMajorValues(), pixelsPerUnit);
    };
    const ZLinearScaleValues::Snapshot fitted = scale.GetSnapshot();
    QVector<PlacedLabel> labels = labelsAt();
    for (int step = 0; step < WideningStepBudget && labels.size() > 1; ++step) {
        if (ChooseDrawnLabels(labels).size() == labels.size())
            break;
        const ZLinearScaleValues::Snapshot before = scale.GetSnapshot();
        scale.NextTickSetting();
        UpdateLabelPrecision();
        labels = labelsAt();
        // A step that would leave the axis without a single label is not taken.
        if (labels.isEmpty() || !(scale.GetMajorDivisionSize() > before.mMajorSize)) {
            scale.SetSnapshot(before);
            UpdateLabelPrecision();
            break;
        }
    }
    mAfterWidening = scale.GetSnapshot();
    mWidened = !(fitted == mAfterWidening);
    if (mWidened)
        mBeforeWidening = fitted;
}

bool ZLinearAxis::RestoreUnwidenedDivisions()
{
    ZLinearScaleValues& scale = GetScaleValues();
    const bool restore = mWidened && scale.GetSnapshot() == mAfterWidening;
    mWidened = false;
    if (restore)
        scale.SetSnapshot(mBeforeWidening);
    return restore;
}
