/*
 * Maps values to pixels for a histogram's bars and handles the zoom, labels and saved state of
 * their axis. Bin count, gap, item width, mScale and mOffset give the pitch and start of the bar
 * row; the pane adds the bin width and lower bound, and the mapping in both directions rests on
 * these. A wheel step goes through an undo command that performs the zoom in its redo, while a
 * drag writes mScale and mOffset directly and hands its command over at the release.
 */
#include "CrossPlatform/scope/VNHistogramAxis.h"

#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/scope/UndoRedoHistogramAxisScaleTranslate.h"
#include "CrossPlatform/scope/UndoRedoHistogramAxisScaleWithCursorMove.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QCursor>
#include <QDomDocument>
#include <QDomElement>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QLoggingCategory>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(histogramAxisLog, "velmarin.scope.histogramaxis")

const QString HistogramAxesElement = QStringLiteral("HistogramAxes");
const QString LabelStyleKey = QStringLiteral("HistogramAxisLabelStyle");
const QString ScaleKey = QStringLiteral("HistogramAxisScale");
const QString PositionKey = QStringLiteral("HistogramAxisPosition");
// The position in this array is the style index that Save writes, so the order counts although the
// ids do not ascend: index 2 is 12216 and index 3 is 12215.
constexpr int LabelStyleNames[] = { 12213, 12214, 12216, 12215 };

} // namespace

VNHistogramAxis::VNHistogramAxis(QGraphicsItem* parent, IInterdependentSizeObjectContainer* sizeContainer,
    ILinearAxisOwner* owner, VNPlotArea* plotArea)
    : VNLinearAxis(parent, sizeContainer, owner, plotArea, true)
{
    connect(this, &VNHistogramAxis::SignalHistogramPropertiesTriggered, this,
        &VNHistogramAxis::SlotHistogramPropertiesTriggered);
    ZListType style;
    for (int id : LabelStyleNames)
        style.Append(ZResourceManager::GetString(id));
    style.SetIndex(0);
    style.SetFlags({});
    mLabelStyle = style;
    SetLabelStyle(style);
    ConfigureMeasurementSelector();
    // The axis's own bundle names the measurement only: it bins nothing.
    if (auto* histogram = dynamic_cast<ZData::IDataBundleHistogram*>(GetBundle()))
        histogram->SetDoNotBinData(true);
    update();
}

VNHistogramAxis::~VNHistogramAxis() = default;

void VNHistogramAxis::ConfigureMeasurementSelector()
{
    ZDataSelectorGraphicsItem* selector = GetDataSelector();
    if (!selector)
        return;
    selector->SetEditPermission(false);
    selector->SetShowName(ZData::NamingConventionID::LongName);
    // A histogram bundle names its measurement on input 0, the bin edges; its input 1 holds counts.
    const bool histogram = dynamic_cast<ZData::IDataBundleHistogram*>(GetBundle()) != nullptr;
    selector->SetData(histogram || !IsHorizontal() ? 0 : 1, GetBundle());
    selector->setCursor(Qt::PointingHandCursor);
    selector->ApplyOrientation(Qt::Horizontal, false);
    selector->show();
    // Neither added measurements nor quick calculations: the bins show one measurement as it is.
    selector->SetAddMeasurementSubmenuEnabled(false);
    if (auto* product = qobject_cast<VNDataSelector*>(selector))
        product->SetQuickCalcMode(0);
    // Unique connections let this method run again on the same selector without a slot being
    // called twice per signal.
    connect(selector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange, this,
        &VNHistogramAxis::SlotUserRequestHistogramMeasurementChange, Qt::UniqueConnection);
    connect(selector, &ZDataSelectorGraphicsItem::UserRequestUnitChange, this,
        &ZLinearAxis::SlotUserRequestUnitChange, Qt::UniqueConnection);
    connect(selector, &ZDataSelectorGraphicsItem::UserRequestAdapterChange, this,
        &ZLinearAxis::SlotUserRequestAdapterChange, Qt::UniqueConnection);
    connect(selector, &ZDataSelectorGraphicsItem::SizeChanged, this,
        &ZLinearAxis::SlotMeasurementSelectorSizeChanged, Qt::UniqueConnection);
    connect(selector, &ZDataSelectorGraphicsItem::ReplaceMeasurement, this,
        &ZLinearAxis::SlotReplaceMeasurement, Qt::UniqueConnection);
}

void VNHistogramAxis::NameMeasurement(const ZDataToken& token)
{
    ZData::IDataBundle* bundle = GetBundle();
    if (!bundle)
        return;
    ZDataToken measurement = token;
    // Clears the data set id in the copy, so the bundle's input names the measurement without
    // pointing at one data set; the caller's token stays as it was.
    measurement.SetDataSetID(QUuid());
    bundle->SetInput(0, measurement);
    // The inner bundle of a histogram tells the selector nothing: it is bound again to relabel.
    if (ZDataSelectorGraphicsItem* selector = GetDataSelector())
        selector->SetData(selector->GetInputIndex(), bundle);
}

void VNHistogramAxis::SetScaleValueState(const ZLinearScaleValues::Snapshot& snapshot)
{
    VNLinearAxis::SetScaleValueState(snapshot);
    // The saved range comes back as bins: the zoom and position that show it.
    if (mBinCount != 0)
        FitValueRange(snapshot.mMinimum, snapshot.mMaximum);
}

VNPlotAreaHistogram* VNHistogramAxis::GetHistogramPlotArea() const
{
    return dynamic_cast<VNPlotAreaHistogram*>(GetPlotArea());
}

void VNHistogramAxis::RefreshPlotArea()
{
    if (VNPlotAreaHistogram* pane = GetHistogramPlotArea())
        pane->Relayout(false, false);
}

// Styles 0, 2 and 3 read the centre list, while style 1 joins two neighbouring edges. Bin 4 then
// needs edge entries 4 and 5, and a row whose right edge is not in the list gives an empty text.
QString VNHistogramAxis::GetBinLabelText(int row) const
{
    if (row < 0)
        return QString();
    switch (GetLabelStyle()) {
    case 0:
    case 2:
    case 3:
        return row < mCentreLabels.size() ? mCentreLabels.at(row).mText : QString();
    case 1:
        if (row + 1 < mEdgeLabels.size())
            return ZResourceManager::GetString(RangeLabelText)
                .arg(mEdgeLabels.at(row).mText, mEdgeLabels.at(row + 1).mText);
        return QString();
    default:
        return QString();
    }
}

// At zoom 1 the pitches of all bins fill the width less two gaps: 404 pixels, a gap of 2 and 20
// bins give a bar of 18 and a pitch of 20. The zoom multiplies only the bar, so zoom 2 gives 38,
// not 40. Having no bins gives 1, which avoids a division by zero.
double VNHistogramAxis::BinPitch(double scale) const
{
    if (mBinCount == 0)
        return 1.0;
    const double bar = (size().width() - 2 * mBarGap) / mBinCount - mBarGap;
    return bar * scale + mBarGap;
}

// The pitch without its gap: an 18 pixel bar is 36 pixels wide at zoom 2.
double VNHistogramAxis::BarWidth() const
{
    if (mBinCount == 0)
        return mScale;
    return ((size().width() - 2 * mBarGap) / mBinCount - mBarGap) * mScale;
}

QRectF VNHistogramAxis::GetBinRect(int slot) const
{
    const double bar = mBinCount == 0 ? 1.0 : (size().width() - 2 * mBarGap) / mBinCount - mBarGap;
    const double pitch = bar * mScale + mBarGap;
    const double left = rect().left() + mOffset + slot * pitch;
    const double right = left + pitch - mBarGap;
    // Limits the value before the integer cast, since converting a double outside the qint64 range
    // is undefined; NaN and infinity become 0. Truncation runs toward zero, so 20.6 gives 20 and
    // -0.5 gives 0.
    const auto whole = [](double x) {
        return std::isfinite(x) ? double(qint64(std::trunc(std::max(-1e15, std::min(1e15, x))))) : 0.0;
    };
    return QRectF(QPointF(whole(left), 0.0), QPointF(whole(right), std::trunc(size().height())));
}

// A missing pane or a zero bin width is treated differently in each direction: the forward mapping
// gets 1 so that it can divide by it, the inverse gets 0, which PixelToValue answers with the
// value 0.
void VNHistogramAxis::MappingConstants(double& width, double& lower, bool forInverse) const
{
    VNPlotAreaHistogram* pane = GetHistogramPlotArea();
    if (!pane) {
        width = forInverse ? 0.0 : 1.0;
        lower = 0.0;
        return;
    }
    width = pane->GetBinWidth();
    if (width == 0.0 && !forInverse)
        width = 1.0;
    lower = pane->GetRangeStart();
}

double VNHistogramAxis::ValueToPixel(double value) const
{
    double width = 1.0;
    double lower = 0.0;
    MappingConstants(width, lower, false);
    // With pitch 20, gap 2, offset 0 and the item's left edge at 0, the edge one bin width above
    // the lower bound lands on 19, between the first bar's end at 18 and the next bar's start at
    // 20.
    return BinPitch() * (value - lower) / width + mOffset - mBarGap / 2;
}

double VNHistogramAxis::PixelToValue(double pixel) const
{
    double width = 0.0;
    double lower = 0.0;
    MappingConstants(width, lower, true);
    const double pitch = BinPitch();
    if (pitch == 0.0 || width == 0.0)
        return 0.0;
    return (pixel - mOffset + mBarGap / 2) / pitch * width + lower;
}

void VNHistogramAxis::GetVisibleValueRange(double& low, double& high) const
{
    low = PixelToValue(0.0);
    high = PixelToValue(size().width());
}

void VNHistogramAxis::FitValueRange(double lo, double hi)
{
    if (mBinCount == 0)
        return;
    // GetVisibleValueRange reads both members, so they are reset first and the earlier zoom has no
    // influence on the fit.
    mScale = 1.0;
    mOffset = 0.0;
    double atStart = 0.0;
    double atEnd = 0.0;
    GetVisibleValueRange(atStart, atEnd);
    // With 404 pixels, a gap of 2 and 20 bins of width 5 starting at 0, the full view runs from
    // 0.25 to 101.25; fitting 25 to 50 gives 101 / 25 = 4.04. An empty range gets zoom 1 instead
    // of a division by zero.
    mScale = hi == lo ? 1.0 : (atEnd - atStart) / (hi - lo);
    // A reversed range gives a negative zoom, and without a histogram pane the view spans 0 and
    // gives a zoom of 0; both end here.
    if (!std::isfinite(mScale) || mScale <= 0.0) {
        qCWarning(histogramAxisLog) << "no zoom fits" << lo << ".." << hi << "; the zoom stays 1";
        mScale = 1.0;
    }
    // mOffset is still 0 here, so subtracting the pixel of lo brings lo to pixel 0. The new mScale
    // has to be in place first, as the pitch depends on it.
    mOffset = -ValueToPixel(lo);
    NotifyCustomers(2, true);
    NotifyCustomers(0, true);
}

void VNHistogramAxis::ApplyResize(double oldWidth, double newWidth)
{
    if (newWidth == 0.0 || oldWidth == 0.0)
        return;
    // The bars widen with the item, so the offset takes the same ratio to keep about the same bins
    // in view: from 400 to 800 pixels, -50 becomes -100. A zero width would divide by zero or wipe
    // the offset.
    mOffset *= newWidth / oldWidth;
    NotifyCustomers(2, true);
    NotifyCustomers(0, true);
}

void VNHistogramAxis::SetLabelStyle(const ZListType& style)
{
    mLabelStyle = style;
    if (VNPlotAreaHistogram* pane = GetHistogramPlotArea())
        pane->SetLabelStyle(style.GetIndex());
    update();
}

void VNHistogramAxis::SetLabelStyleIndex(int index)
{
    ZListType style = mLabelStyle;
    style.SetIndex(index);
    SetLabelStyle(style);
}

QString VNHistogramAxis::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(0);
    if (propertyName == QLatin1String("LabelStyle")) {
        data.SetDisplayName(ZResourceManager::GetString(12218));
        data.SetToolTip(ZResourceManager::GetString(12219));
        data.SetWhatsThis(ZResourceManager::GetString(12220));
        data.SetFacing(1);
        data.SetEnabled(true);
        data.SetCategory(ZResourceManager::GetString(12221));
    } else if (propertyName == QLatin1String("HistogramProperties")) {
        data.SetDisplayName(ZResourceManager::GetString(11265));
        data.SetToolTip(ZResourceManager::GetString(11266));
        data.SetWhatsThis(ZResourceManager::GetString(11267));
        data.SetIcon(QStringLiteral("general_Options.ico"));
        data.SetMenuSeparatorBefore(true);
        data.SetFacing(4);
    }
    return data.ToXml();
}

void VNHistogramAxis::SlotHistogramPropertiesTriggered()
{
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowItemPropertyDialog(
            this, { qMakePair<QObject*, int>(this, 1) }, sceneBoundingRect(), QUuid());
}

void VNHistogramAxis::ReplaceMeasurement(const ZDataToken& token, const ZDataToken& oldToken)
{
    // Customers get code 8 before the measurement changes. With a histogram pane the request goes
    // to the pane and the axis sets nothing itself; only without one does it take the token
    // directly.
    NotifyCustomers(8, true);
    if (VNPlotAreaHistogram* pane = GetHistogramPlotArea()) {
        pane->RequestMeasurementChange(this, token, oldToken);
        return;
    }
    SetMeasurement(token);
}

void VNHistogramAxis::SlotUserRequestHistogramMeasurementChange(IDataSelector*, ZDataToken& dataToken)
{
    ReplaceMeasurement(dataToken, ZDataToken());
}

void VNHistogramAxis::SlotReplaceMeasurement(
    IDataSelector*, ZDataToken& dataToken, ZDataToken& oldDataToken, bool isReversal)
{
    if (isReversal)
        return;
    ReplaceMeasurement(dataToken, oldDataToken);
}

bool VNHistogramAxis::TranslateByPixels(double pixelDelta, bool notify)
{
    // A positive delta moves the bars right and lowers the visible values: 40 pixels at pitch 20
    // and bin width 5 take 10 off both ends. The range is updated even when notify is false.
    mOffset += pixelDelta;
    double low = 0.0;
    double high = 0.0;
    GetVisibleValueRange(low, high);
    SetRange(low, high);
    if (notify)
        NotifyCustomers(2, true);
    return true;
}

void VNHistogramAxis::ChangeUnit(int unit)
{
    ZData::IDataBundle* bundle = GetBundle();
    // Read before SetInputUnit below overwrites it, because this is the unit to convert from.
    // Without a bundle the last known unit serves.
    mUnit = bundle ? bundle->GetInputUnit(0) : mUnit;
    VNPlotAreaHistogram* pane = GetHistogramPlotArea();
    if (pane) {
        ZUnitConversion conversion;
        conversion.SetSourceUnit(mUnit);
        conversion.SetTargetUnit(unit);
        conversion.ComputeFactors();
        const auto convert = [&](double value) {
            ZDataValue converted = ZDataValue::MakeSet(value);
            conversion.Convert(converted);
            return converted.IsSet() ? converted.GetValue() : std::nan("");
        };
        // A width is a difference, so it converts without the shift of the unit's zero, while the
        // bounds convert as values: from Celsius to Fahrenheit a width of 10 becomes 18 but a
        // bound of 10 becomes 50.
        const double width = conversion.ConvertDifference(pane->GetBinWidth());
        const double lower = convert(pane->GetRangeStart());
        const double upper = convert(pane->GetRangeEnd());
        if (!pane->SetBinWidth(width, false))
            qCWarning(histogramAxisLog) << "the bin width in the new unit" << width << "was refused";
        pane->SetRangeStart(lower);
        pane->SetRangeEnd(upper);
    }
    if (bundle) {
        bundle->SetInputUnit(GetBundleInput(), unit);
        NotifyCustomers(10, true);
    }
    update();
}

void VNHistogramAxis::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    // An end bin's label centred on it may reach past the axis, as the axis lets it.
    painter->setClipRect(LabelReach());
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setFont(mLabelFont);
    const QFontMetricsF metrics(mLabelFont);
    const int style = GetLabelStyle();
    if (style == 0 || style == 2 || style == 3) {
        for (const VNHistogramAxisLabel& label : qAsConst(mCentreLabels)) {
            if (label.mShown)
                painter->drawText(QPointF(label.mAnchor.x() - metrics.horizontalAdvance(label.mText) / 2,
                                      label.mAnchor.y()),
                    label.mText);
        }
    }
    if (style == 1 || style == 2) {
        for (const VNHistogramAxisLabel& label : qAsConst(mEdgeLabels)) {
            // An edge text starts half its width and half a gap left of its anchor, the same half
            // gap ValueToPixel subtracts: anchor 100, text width 30 and gap 2 give 84.
            if (label.mShown)
                painter->drawText(
                    QPointF(label.mAnchor.x() - metrics.horizontalAdvance(label.mText) / 2 - mBarGap / 2,
                        label.mAnchor.y()),
                    label.mText);
        }
    }
    painter->restore();
}

void VNHistogramAxis::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    mPressPoint = event->pos();
    mOffsetAtPress = mOffset;
    mScaleAtPress = mScale;
    mValueAtPress = PixelToValue(mPressPoint.x());
    // Drops a command whose press saw no release; deleting null does nothing. The new one is made
    // before any move, since its constructor stores the current scale and offset for undo.
    delete mPendingDrag;
    mPendingDrag = new UndoRedoHistogramAxisScaleWithCursorMove(this, true);
    event->accept();
}

void VNHistogramAxis::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    DragTo(event->pos().x());
}

void VNHistogramAxis::DragTo(double x)
{
    VNPlotAreaHistogram* pane = GetHistogramPlotArea();
    const double lower = pane ? pane->GetRangeStart() : 0.0;
    const double upper = pane ? pane->GetRangeEnd() : 0.0;
    const double value = PixelToValue(x);
    // The cursor must be on the same side of the lower bound as the press. This also keeps
    // mValueAtPress different from lower, so the division below has no zero divisor.
    const bool sameSide
        = (mValueAtPress > lower && value > lower) || (mValueAtPress < lower && value < lower);
    if (!sameSide)
        return;
    const double width = size().width();
    const double before = BinPitch(mScale);
    if (before == 0.0 || width == 0.0)
        return;
    // Sizes the bar row so that the pressed value follows the cursor: with a range of 0 to 100,
    // offset 0 and a width of 400, the value 25 dragged to pixel 200 gives 4 * 0.5 = zoom 2.
    const double scale = (upper - lower) / std::fabs(mValueAtPress - lower) * std::fabs(x - mOffset) / width;
    const double after = BinPitch(scale);
    if (!std::isfinite(scale) || scale <= 0.0 || after == 0.0)
        return;
    // The zoom turns about the lower bound's pixel, or about pixel 0 when that bound is scrolled
    // off to the left: at offset -100, pitches 20 and 38 give -190. ValueToPixel reads mScale and
    // mOffset, so it runs before they change.
    const double edge = std::max(0.0, ValueToPixel(lower));
    mOffset = -after * ((edge - mOffset) / before - edge / after);
    mScale = scale;
    NotifyCustomers(2, true);
    RefreshPlotArea();
}

void VNHistogramAxis::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    // The exchange empties the member, so the command is passed on just once. SetNewState comes
    // before the push, as the values it stores are what a later redo restores.
    if (UndoRedoHistogramAxisScaleWithCursorMove* drag = std::exchange(mPendingDrag, nullptr)) {
        drag->SetNewState(mScale, mOffset);
        ZUndoStack::PushOrRun(drag);
    }
    if (ILinearAxisOwner* owner = GetOwner()) {
        if (owner->AllowsMeasurementSelector())
            ShowFloatingButtons();
    }
}

double VNHistogramAxis::WheelFactorForSpan(double span)
{
    // A span that is no 32-bit integer counts as negative: no extra steps.
    qint64 bits = 0;
    if (std::isfinite(span) && span > -2147483649.0 && span < 2147483648.0)
        bits = qint64(std::trunc(span));
    double factor = 1.1;
    // Each significant bit adds one step: a span of 100 has 7 bits, so the factor is 1.1 times
    // 1.001 to the 7th, about 1.108. A span below 1 leaves 1.1.
    while (bits > 0) {
        bits >>= 1;
        factor *= 1.001;
    }
    return factor;
}

bool VNHistogramAxis::WheelZoom(int delta, double x)
{
    if (delta == 0 || IsScalingLocked() || IsTranslationLocked() || IsManualScaleSettings())
        return false;
    const double span = PixelToValue(size().width() - 2 * mBarGap) - PixelToValue(0.0);
    const double step = WheelFactorForSpan(span);
    // The delta's sign decides: small deltas of fine wheels zoom as a notch does.
    const double factor = delta > 0 ? 1.0 / step : step;
    // The command's redo does the zoom about x; in relative mode it does not use the offset passed
    // here.
    auto* command = new UndoRedoHistogramAxisScaleTranslate(this, factor, true, mOffset, x);
    command->setText(GetTranslationText());
    ZUndoStack::PushOrRun(command);
    return true;
}

void VNHistogramAxis::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (WheelZoom(event->delta(), event->pos().x()))
        event->accept();
    else
        event->ignore();
}

void VNHistogramAxis::Save(QDomNode& parent) const
{
    VNLinearAxis::Save(parent);
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(HistogramAxesElement);
    XmlWriteIntAttribute(element, LabelStyleKey, GetLabelStyle());
    XmlWriteDoubleAttribute(element, ScaleKey, mScale);
    XmlWriteDoubleAttribute(element, PositionKey, mOffset);
    parent.appendChild(element);
}

void VNHistogramAxis::Load(const QDomNode& parent)
{
    // A missing element leaves style, zoom and position as they are; the base state is loaded
    // either way.
    const QDomElement element = parent.firstChildElement(HistogramAxesElement);
    if (!element.isNull()) {
        bool ok = false;
        const int style = XmlIntAttributeOr(element, LabelStyleKey, GetLabelStyle(), &ok);
        if (ok) {
            if (style < 0 || style > 3)
                qCWarning(histogramAxisLog) << "an unknown label style" << style << "becomes 0";
            SetLabelStyleIndex(style < 0 || style > 3 ? 0 : style);
        }
        const double scale = XmlDoubleAttributeOr(element, ScaleKey, mScale, &ok);
        if (ok) {
            // The zoom must be finite and positive, whereas the position is negative once the bars
            // are scrolled left, so the check on it below asks only for a finite number.
            if (std::isfinite(scale) && scale > 0.0) {
                mScale = scale;
            } else {
                qCWarning(histogramAxisLog) << "a loaded zoom of" << scale << "becomes 1";
                mScale = 1.0;
            }
            NotifyCustomers(0, true);
        }
        const double position = XmlDoubleAttributeOr(element, PositionKey, mOffset, &ok);
        if (ok) {
            if (std::isfinite(position)) {
                mOffset = position;
            } else {
                qCWarning(histogramAxisLog) << "a loaded position of" << position << "becomes 0";
                mOffset = 0.0;
            }
        }
    }
    VNLinearAxis::Load(parent);
}
