// VNCoordinateToolManager: the value texts, the read-outs of both points and the delta styles.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graphtools/HistogramBinTotal.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QScopedValueRollback>

#include <cmath>
#include <limits>

namespace {

// Both marks are zero-width Unicode characters. They draw nothing and only steer the order in
// which mixed left-to-right and right-to-left text is laid out.
const QChar LeftToRightMark(0x200E);
const QChar RightToLeftMark(0x200F);
// This is 180 divided by pi. An atan2 result of 0.785398 times this gives 45 degrees.
constexpr double DegreesPerRadian = 57.29577951308232;

// One entry per template argument, in argument order. NoMark leaves the argument as it was passed.
enum Mark { NoMark, Ltr, Rtl };

// The locale comes in as two flags rather than being read here, so FormatTemplate4 can apply the
// same rule to values its caller supplies. Marks are used only when both flags are true; in every
// other case the filled template stays free of them.
bool UsesDirectionMarks(bool westernDigits, bool rightToLeft)
{
    return rightToLeft && westernDigits;
}

bool LocaleUsesDirectionMarks()
{
    return UsesDirectionMarks(ZLocaleSettings::UsesWesternDigits(), ZLocaleSettings::IsRightToLeft());
}

// Fills the template with one multi-argument call, so that an argument that looks like a placeholder
// stays as written; with marks, each argument gets its mark and the text a right-to-left mark.
QString FillTemplate(
    const QString& pattern, QStringList args, std::initializer_list<Mark> marks, bool useMarks)
{
    // args is a by-value copy, so prepending leaves the caller's strings alone. For arguments 5
    // and V with marks Ltr and Rtl, the pattern receives LRM+5 and RLM+V, and the whole result
    // then starts with one more RLM. An argument beyond the end of marks stays unmarked, and a
    // surplus mark is ignored.
    if (useMarks) {
        int index = 0;
        for (Mark mark : marks) {
            if (index < args.size() && mark != NoMark)
                args[index].prepend(mark == Ltr ? LeftToRightMark : RightToLeftMark);
            ++index;
        }
    }
    QString filled;
    // The number of strings in a multi-argument arg() call is fixed at compile time, hence one
    // case per count. The default branch reads args[4], so it needs five arguments; a new caller
    // with more needs its own case.
    switch (args.size()) {
    case 1:
        filled = pattern.arg(args[0]);
        break;
    case 2:
        filled = pattern.arg(args[0], args[1]);
        break;
    case 3:
        filled = pattern.arg(args[0], args[1], args[2]);
        break;
    case 4:
        filled = pattern.arg(args[0], args[1], args[2], args[3]);
        break;
    default:
        filled = pattern.arg(args[0], args[1], args[2], args[3], args[4]);
        break;
    }
    return useMarks ? RightToLeftMark + filled : filled;
}

QString UnitName(int unitCode)
{
    return ZHWResourceInfo::Instance().GetUnitName(unitCode);
}

QString AxisLabel(ZLinearAxis* axis)
{
    return axis ? axis->GetAxisLabel() : QString();
}

// A label or unit after its number, with the blank that separates them; nothing for none.
QString AfterNumber(const QString& text)
{
    // "V" becomes " V", while an empty text stays empty and so brings no stray blank into the
    // template.
    return text.isEmpty() ? QString() : QLatin1Char(' ') + text;
}

// The unit is that of the axis the anchor sits on, looked up by measurement kind. A missing
// annotation or axis gives an empty text.
QString VerticalUnitName(const ZAttachableAnnotation* annotation)
{
    ZLinearAxis* axis = annotation ? annotation->GetAnchorVerticalAxis() : nullptr;
    return axis ? UnitName(axis->GetMeasurementKind()) : QString();
}

QString IndependentAxisLabel(const ZAttachableAnnotation* annotation)
{
    return annotation ? AxisLabel(annotation->GetHorizontalAxis()) : QString();
}

// Reads the axis of the box, whereas VerticalUnitName reads the axis of the anchor. The two can be
// different axes, so the helpers are not interchangeable.
QString BoxVerticalAxisLabel(const ZAttachableAnnotation* annotation)
{
    return annotation ? AxisLabel(annotation->GetBoxVerticalAxis()) : QString();
}

QString InputName(ZData::IDataBundle2D* bundle, int input)
{
    // Inputs count from zero: asking for input 1 of a bundle with one input stops here, since 1 <=
    // 1, and gives an empty name.
    if (!bundle || bundle->GetNumberOfInputs() <= input)
        return QString();
    return bundle->GetInputName(input, 0, 0);
}

// Shaping text is most of a refresh, and most refreshes (every data change of a histogram) give the
// same texts again: a box that already shows these lines in this font, at the size they gave it, keeps
// its layout.
void ShowLines(ZSmartToolBox* box, const QVector<QString>& lines, const QFont& font)
{
    const QVector<ZTextElement*>& elements = box->GetTextElements();
    // The count is compared first because the loop below indexes both lists by the same index. The
    // loop ends at the first line that differs in text or font.
    bool same = elements.size() == lines.size() && box->size() == box->mSize;
    for (int index = 0; same && index < lines.size(); ++index)
        same = elements.at(index)->GetText() == lines.at(index) && elements.at(index)->font() == font;
    if (!same)
        box->SetTextLines(lines, font);
}

// An empty text is still passed on as one empty line, not as an empty list, so it replaces
// whatever the box showed before.
void ShowText(ZSmartToolBox* box, const QString& text, const QFont& font)
{
    ShowLines(box, QVector<QString> { text }, font);
}

} // namespace

// Template filling

QString VNCoordinateToolManager::FormatPointText(const QString& first, const QString& second)
{
    return FillTemplate(
        ZResourceManager::GetString(11277), { first, second }, { Ltr, Rtl }, LocaleUsesDirectionMarks());
}

QString VNCoordinateToolManager::FormatPointText3(
    const QString& first, const QString& second, const QString& third)
{
    // The first argument gets no mark; RefreshDeltaTexts passes an input name there, followed by
    // the number and its label.
    return FillTemplate(ZResourceManager::GetString(11275), { first, second, third }, { NoMark, Ltr, Rtl },
        LocaleUsesDirectionMarks());
}

QString VNCoordinateToolManager::FormatDeltaPairText(const QString& first, const QString& second)
{
    return FillTemplate(
        ZResourceManager::GetString(11281), { first, second }, { Ltr, Ltr }, LocaleUsesDirectionMarks());
}

QString VNCoordinateToolManager::FormatText3(int textId, const QString& a, const QString& b, const QString& c)
{
    return FillTemplate(
        ZResourceManager::GetString(textId), { a, b, c }, { Ltr, Rtl, Rtl }, LocaleUsesDirectionMarks());
}

QString VNCoordinateToolManager::FormatText4(
    int textId, const QString& a, const QString& b, const QString& c, const QString& d)
{
    return FormatTemplate4(ZLocaleSettings::UsesWesternDigits(), ZLocaleSettings::IsRightToLeft(),
        ZResourceManager::GetString(textId), a, b, c, d);
}

// Takes the pattern itself instead of a text id, so FreeReadoutLines can look it up once and fill
// it for each line. The marks expect the order number, label, number, label.
QString VNCoordinateToolManager::FormatTemplate4(bool westernDigits, bool rightToLeft, const QString& pattern,
    const QString& a, const QString& b, const QString& c, const QString& d)
{
    return FillTemplate(
        pattern, { a, b, c, d }, { Ltr, Rtl, Ltr, Rtl }, UsesDirectionMarks(westernDigits, rightToLeft));
}

QString VNCoordinateToolManager::FormatText5(
    int textId, const QString& a, const QString& b, const QString& c, const QString& d, const QString& e)
{
    return FillTemplate(ZResourceManager::GetString(textId), { a, b, c, d, e }, { Ltr, Ltr, Ltr, Rtl, Rtl },
        LocaleUsesDirectionMarks());
}

QString VNCoordinateToolManager::FormatValueWithErrors(
    const QString& value, double first, double second, ZNumberFormatter errorFormat)
{
    // Equal errors are written once: 0.2 and 0.2 fill template 9102 with the value and a single
    // error, while 0.1 and 0.3 fill 9103 with both.
    const QString firstText = errorFormat.FormatValue(first);
    // Not a number is never equal, so it takes the two-error template.
    if (first == second)
        return ZResourceManager::GetString(9102).arg(value, firstText);
    return ZResourceManager::GetString(9103).arg(value, firstText, errorFormat.FormatValue(second));
}

QString VNCoordinateToolManager::FormatDifference(ZNumberFormatter format, double value)
{
    const int mode = format.GetOutputFormatMode();
    // A difference of 90 seconds is a duration, and a date-time mode would print it as a moment in
    // time. Other modes are kept. format is a by-value copy, so the caller's formatter keeps its
    // mode.
    if (mode == ZNumberFormatter::DateTimeSecondsMode || mode == ZNumberFormatter::DateTimeMillisecondsMode)
        format.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    return format.FormatValue(value);
}

// Value texts

QString VNCoordinateToolManager::GetXValueText(int axis)
{
    return ValueText(mPrimaryBundle, mPrimaryIndex, mPrimaryX, mPrimaryY, axis);
}

QString VNCoordinateToolManager::GetDeltaValueText(int axis)
{
    return ValueText(mDeltaBundle, mDeltaIndex, mDeltaX, mDeltaY, axis);
}

// The bundle must be a histogram bundle, because the cast result is used without a test. ValueText
// makes the same cast and calls this only when it succeeds.
QString VNCoordinateToolManager::HistogramCountText(ZData::IDataBundle2D* bundle, int row)
{
    auto* histogram = dynamic_cast<ZData::IDataBundleHistogram*>(bundle);
    ZDataValue x;
    ZDataValue count;
    histogram->GetBinCountAtIndex(row, x, count);
    // A bin without a count becomes not-a-number, which passes through the percentage arithmetic
    // below and reaches the formatter as such, instead of looking like a real zero.
    const double counted = count.IsSet() ? count.GetValue() : std::numeric_limits<double>::quiet_NaN();
    const ZNumberFormatter format = GetYAxisFormat();
    if (mHistogramVerticalValueFormat.GetIndex() != 1)
        return ZNumberFormatter(format).FormatValue(counted);
    const double total = HistogramBinTotal(mPlotAreaGuard, row);
    // A count of 25 in a total of 200 shows as 12.5. With a total of zero there is no share to
    // compute, so the count itself goes into the template.
    const double shown = total != 0 ? counted / total * 100.0 : counted;
    return ZResourceManager::GetString(11274).arg(ZNumberFormatter(format).FormatValue(shown));
}

// Axis 1 is the vertical value and axis 0 the independent one. For histogram bundles the text
// comes from the row, as a count or a bin label, and x and y are not used; for other bundles x or
// y is formatted and the row is not used.
QString VNCoordinateToolManager::ValueText(
    ZData::IDataBundle2D* bundle, int row, double x, double y, int axis)
{
    const bool histogramBundle = dynamic_cast<ZData::IDataBundleHistogram*>(bundle) != nullptr;
    ZPlotArea* plotArea = mPlotAreaGuard;
    QString value;
    if (axis == 1) {
        if (histogramBundle)
            value = mIsHistogram ? HistogramCountText(bundle, row) : QString();
        else
            value = GetYAxisFormat().FormatValue(y);
    } else if (histogramBundle) {
        // Bin labels exist only on a histogram axis. With no plot area, or another kind of
        // independent axis, the value stays empty.
        auto* bins = plotArea ? qobject_cast<VNHistogramAxis*>(plotArea->GetIndependentAxis()) : nullptr;
        value = bins ? bins->GetBinLabelText(row) : QString();
    } else {
        value = GetXAxisFormat().FormatValue(x);
    }
    if (!(axis == 0 ? mShowXAxisErrorValue : mShowYAxisErrorValue))
        return value;
    const double* errors = axis == 0 ? mXErrorValues : mYErrorValues;
    return FormatValueWithErrors(
        value, errors[0], errors[1], axis == 0 ? GetXAxisErrorFormat() : GetYAxisErrorFormat());
}

// Read-outs

QStringList VNCoordinateToolManager::FreeReadoutLines(ZAttachableAnnotation* annotation) const
{
    ZPlotArea* plotArea = mPlotAreaGuard;
    const ZSmartToolBox* anchor = annotation->GetAnchor();
    if (!plotArea || !anchor || !anchor->parentItem())
        return {};
    // An item's geometry is expressed in its parent's coordinates, so the centre is mapped from
    // the parent item. Mapping from the anchor itself would add its position twice.
    const QPointF centre = plotArea->mapFromItem(anchor->parentItem(), anchor->geometry().center());
    const QVector<ZPlotArea::AxisReadout> readouts = plotArea->GetAxisReadouts(centre);
    // The code below takes the last read-out as x and all earlier ones as y values, so any other
    // arrangement gives no lines.
    if (readouts.isEmpty() || readouts.last().mAxis != plotArea->GetIndependentAxis())
        return {};
    // In a VNPlotArea the numbers are followed by axis labels, in other plot areas by unit names.
    const bool graph = qobject_cast<VNPlotArea*>(plotArea) != nullptr;
    const ZPlotArea::AxisReadout& x = readouts.last();
    const QString xText = GetXAxisFormat().FormatValue(x.mValue);
    const QString xName = graph ? AxisLabel(x.mAxis) : UnitName(x.mKind);
    const QString pattern = ZResourceManager::GetString(11276);
    QStringList lines;
    // One line for each vertical axis, all with the same x: three read-outs give two lines, and a
    // lone x read-out gives none.
    for (int index = 0; index + 1 < readouts.size(); ++index) {
        const ZPlotArea::AxisReadout& y = readouts.at(index);
        lines << FormatTemplate4(ZLocaleSettings::UsesWesternDigits(), ZLocaleSettings::IsRightToLeft(),
            pattern, xText, AfterNumber(xName), GetYAxisFormat().FormatValue(y.mValue),
            AfterNumber(graph ? AxisLabel(y.mAxis) : UnitName(y.mKind)));
    }
    return lines;
}

void VNCoordinateToolManager::RefreshPointText(ZAttachableAnnotation* annotation, bool onData, bool primary)
{
    if (!IsAnnotationActive(annotation))
        return;
    ZSmartToolBox* box = annotation->GetBox();
    // A point that is not on data has no bundle row to read, so its text comes from the anchor's
    // position on the plot and can span several lines.
    if (!onData) {
        ShowLines(box, FreeReadoutLines(annotation).toVector(), mFont);
        return;
    }
    const auto value = [&](int axis) { return primary ? GetXValueText(axis) : GetDeltaValueText(axis); };
    QString text;
    // With both values switched off, text stays empty and is still shown, which clears an earlier
    // read-out.
    if (mShowXAxisValue && mShowYAxisValue)
        text = FormatText4(11276, value(0), AfterNumber(IndependentAxisLabel(annotation)), value(1),
            AfterNumber(VerticalUnitName(annotation)));
    else if (mShowXAxisValue)
        text = FormatPointText(value(0), IndependentAxisLabel(annotation));
    else if (mShowYAxisValue)
        text = FormatPointText(value(1), VerticalUnitName(annotation));
    ShowText(box, text, mFont);
}

void VNCoordinateToolManager::RefreshTexts()
{
    // A call that arrives while texts are being set returns here, so setting a text cannot start a
    // nested refresh. The rollback resets the flag on every way out.
    if (mRefreshingText)
        return;
    const QScopedValueRollback<bool> guard(mRefreshingText, true);
    RefreshPointText(mCoordToolAnnotation, mPrimaryAssociatedWithData, true);
    RefreshPointText(mDeltaToolAnnotation, mDeltaAssociatedWithData, false);
    // RefreshDeltaTexts dereferences both annotations without testing them, so the conditions for
    // it are checked here.
    if (mDeltaToolVisible && IsAnnotationActive(mDeltaToolAnnotation) && mCoordToolAnnotation)
        RefreshDeltaTexts();
}

void VNCoordinateToolManager::RefreshDeltaTexts()
{
    const QPointF first = mCoordToolAnnotation->GetAnchorValue();
    const QPointF second = mDeltaToolAnnotation->GetAnchorValue();
    // Differences run from the primary point to the delta point: (2, 10) and (5, 4) give dx = 3
    // and dy = -6.
    const double dx = second.x() - first.x();
    const double dy = second.y() - first.y();
    int style = mDeltaToolStyle;
    bool deltaY = true;
    // Values on two different vertical axes cannot be subtracted meaningfully, and a delta point
    // off the data is treated alike: only the x difference is shown. The override is local, so
    // mDeltaToolStyle applies again once both conditions hold.
    if (mCoordToolAnnotation->GetAnchorVerticalAxis() != mDeltaToolAnnotation->GetAnchorVerticalAxis()
        || !mDeltaAssociatedWithData) {
        style = 0;
        deltaY = false;
    }
    // Runs before any text is written, with the style actually in force; the label annotations are
    // tested for null only after this call.
    UpdateDeltaLabels(style, deltaY);
    const ZNumberFormatter xFormat = GetXAxisFormat();
    const ZNumberFormatter yFormat = GetYAxisFormat();
    // Every difference reads as a plain number, never as a date.
    const QString dxText = FormatDifference(xFormat, dx);
    const QString dyText = FormatDifference(yFormat, dy);
    const QString verticalLabel = BoxVerticalAxisLabel(mDeltaToolAnnotation);
    const QString independentLabel = IndependentAxisLabel(mDeltaToolAnnotation);
    ZSmartToolBox* deltaBox = mDeltaToolAnnotation->GetBox();
    switch (style) {
    case 0:
        if (mDeltaXAnnotation)
            ShowText(mDeltaXAnnotation->GetBox(),
                FormatPointText3(InputName(mPrimaryBundle, 0), dxText, independentLabel), mFont);
        if (mDeltaYAnnotation) {
            if (deltaY)
                ShowText(mDeltaYAnnotation->GetBox(),
                    FormatPointText3(InputName(mPrimaryBundle, 1), dyText, verticalLabel), mFont);
            else
                HideDeltaYLabel();
        }
        break;
    case 1:
        ShowText(deltaBox, FormatText4(11278, dyText, verticalLabel, dxText, independentLabel), mFont);
        break;
    case 2:
        // Numbers come first and labels last, to match the three Ltr and two Rtl marks of
        // FormatText5. The slope is dy / dx, so 3 and -6 give -2; when dx is zero the quotient is
        // infinite or not a number and goes to the formatter that way.
        ShowText(deltaBox,
            FormatText5(
                11279, dyText, dxText, FormatDifference(yFormat, dy / dx), verticalLabel, independentLabel),
            mFont);
        break;
    case 3:
        ShowText(deltaBox,
            FormatText3(11280, FormatDifference(yFormat, dy / dx), verticalLabel, independentLabel), mFont);
        break;
    case 4:
        // Straight-line distance and direction: dx = 3 and dy = 4 give 5 and about 53.13 degrees.
        // atan2 keeps the quadrant and accepts dx = 0.
        ShowText(deltaBox,
            FormatDeltaPairText(FormatDifference(yFormat, std::sqrt(dx * dx + dy * dy)),
                FormatDifference(yFormat, std::atan2(dy, dx) * DegreesPerRadian)),
            mFont);
        break;
    default:
        break;
    }
}

// Geometry helpers

QRectF VNCoordinateToolManager::ParentRect() const
{
    // The rectangle is in the parent's own coordinates, so it starts at the origin. Without a
    // parent it is empty, and intersecting with it leaves nothing.
    const QGraphicsWidget* parent = mParentWidget;
    return parent ? QRectF(QPointF(0, 0), parent->size()) : QRectF();
}

QPointF VNCoordinateToolManager::NearestCorner(const QRectF& rect, const QPointF& point)
{
    const QPointF corners[4] = { rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight() };
    QPointF nearest = corners[0];
    double best = PointDistance(point, corners[0]);
    for (int index = 1; index < 4; ++index) {
        const double distance = PointDistance(point, corners[index]);
        // Only a strictly nearer corner wins, so ties go to the earlier one.
        if (distance < best) {
            best = distance;
            nearest = corners[index];
        }
    }
    return nearest;
}

void VNCoordinateToolManager::ComputeBoundingLines(const QPointF& first, const QPointF& second,
    const QRectF& firstRect, const QRectF& secondRect, QLineF& firstLine, QLineF& secondLine) const
{
    // Taking minima and absolute differences makes the rectangle independent of which point lies
    // further left or higher. Points (10, 40) and (50, 20) give a top-left of (11, 21) and a size
    // of 40 by 20.
    const QRectF between(QPointF(std::min(first.x(), second.x()) + 1, std::min(first.y(), second.y()) + 1),
        QSizeF(std::abs(second.x() - first.x()), std::abs(second.y() - first.y())));
    const QRectF visible = between.intersected(ParentRect());
    // Only the part of the second box inside the rectangle counts; both lines end at its corner
    // nearest to their start.
    const QRectF covered = secondRect.intersected(between);
    const auto inEither
        = [&](const QPointF& point) { return firstRect.contains(point) || secondRect.contains(point); };
    // The first line starts at the top left, or at the bottom left when either box covers the
    // top-left corner. The cover test uses the unclipped rectangle, the start point the part
    // visible in the parent.
    const QPointF firstStart = inEither(between.topLeft()) ? visible.bottomLeft() : visible.topLeft();
    firstLine = QLineF(firstStart, NearestCorner(covered, firstStart));
    // The same choice on the right side: bottom right by preference, top right when a box covers
    // it.
    const QPointF secondStart = inEither(between.bottomRight()) ? visible.topRight() : visible.bottomRight();
    secondLine = QLineF(secondStart, NearestCorner(covered, secondStart));
}

void VNCoordinateToolManager::OnCoordAnnotationMoved()
{
    if (mCoordToolAnnotation)
        mCoordToolAnnotation->MoveBy(0, QPointF());
    // The order matters: the label is placed last, after RefreshTexts has given it its current
    // text or hidden it.
    UpdateDeltaGeometry();
    RefreshTexts();
    PlaceDeltaYLabel();
}

void VNCoordinateToolManager::OnDeltaAnnotationMoved()
{
    if (mDeltaToolAnnotation)
        mDeltaToolAnnotation->MoveBy(0, QPointF());
    UpdateDeltaGeometry();
    RefreshTexts();
    PlaceDeltaYLabel();
}
