/*
 * Turns the position of a graph marker into label text and keeps the number formats it is written
 * with. UpdateReadoutText is the centre: with associated data it builds the text from
 * FormatCoordinate, otherwise from FreeReadout, which reads the axes under the marker, and
 * SetReadoutText then puts the result in the label. Both paths take their formats from
 * EffectiveFormatter, where a two-dimensional bundle comes before the tool's own settings.
 * Histogram data takes a separate path, with bin labels for x and counts or percentages for y.
 * Saving writes the formats in effect, and loading puts them into the tool's own members and
 * refreshes the text.
 */
#include "CrossPlatform/graphtools/VNCoordinatesTool.h"

#include "CrossPlatform/graphtools/HistogramBinTotal.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomDocument>
#include <QDomElement>
#include <QtDebug>

#include <cmath>
#include <limits>

// Writing and reading share these names, so changing one makes settings saved under the old name
// go unread.
const char* const VNCoordinatesTool::ElementName = "CoordinatesTool";
const char* const VNCoordinatesTool::XFormatterKey = "CoordinatesToolNumberFormatterXAxis";
const char* const VNCoordinatesTool::YFormatterKey = "CoordinatesToolNumberFormatterYAxis";
const char* const VNCoordinatesTool::XErrorFormatterKey = "CoordinatesToolNumberFormatterXAxisError";
const char* const VNCoordinatesTool::YErrorFormatterKey = "CoordinatesToolNumberFormatterYAxisError";

namespace {

// Starting format for x and y; the two error formats keep the defaults of ZNumberFormatter.
ZNumberFormatter SignificantFiguresFormatter()
{
    ZNumberFormatter formatter;
    formatter.SetOutputFormatMode(2);
    formatter.SetSNLowerExponent(-4);
    formatter.SetSNUpperExponent(4);
    return formatter;
}

// The formatter is taken by value, so formatting cannot alter the caller's one.
QString FormatWith(ZNumberFormatter formatter, double value)
{
    return formatter.FormatValue(value);
}

QString AxisLabelOf(ZLinearAxis* axis)
{
    return axis ? axis->GetAxisLabel() : QString();
}

// A unit after its number, with the space that separates them; nothing for no unit.
QString UnitAfterNumber(const QString& unit)
{
    return unit.isEmpty() ? QString() : QLatin1Char(' ') + unit;
}

} // namespace

VNCoordinatesTool::VNCoordinatesTool(QGraphicsWidget* parent, ZPlotArea* plotArea,
    ZGraphVisualLayerer* layering, const QFont& font, int slotIndex)
    : ZCoordinatesTool(parent, plotArea, layering, slotIndex)
    , mXFormatter(SignificantFiguresFormatter())
    , mYFormatter(SignificantFiguresFormatter())
    , mHistogramValueFormatNames({ ZResourceManager::GetString(11362), ZResourceManager::GetString(11364) })
{
    // The font comes before the first read-out, because SetReadoutText hands GetFont() to the
    // label.
    SetFont(font);
    if (ZAttachableAnnotation* annotation = GetAnnotation())
        annotation->setObjectName(ZResourceManager::GetString(11358));
    UpdateReadoutText();
}

void VNCoordinatesTool::WriteSettings(QDomNode& parent)
{
    // New elements have to be created by the document they will join, so a parent that is not
    // itself the document is asked for its owner.
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(QLatin1String(ElementName));
    ZCoordinatesTool::WriteSettings(element);
    const char* const keys[] = { XFormatterKey, YFormatterKey, XErrorFormatterKey, YErrorFormatterKey };
    // The position in keys is the kind given to EffectiveFormatter, so the order matters. A format
    // that comes from the bundle or an adapter is saved too, and loading later makes it the tool's
    // own.
    for (int kind = 0; kind < 4; ++kind)
        XmlWriteNumberFormatter(element, QLatin1String(keys[kind]), EffectiveFormatter(kind));
    parent.appendChild(element);
}

void VNCoordinatesTool::ReadSettings(const QDomNode& node)
{
    const QDomElement element = node.toElement();
    if (!element.isNull()) {
        ZCoordinatesTool::ReadSettings(element);
        const char* const keys[] = { XFormatterKey, YFormatterKey, XErrorFormatterKey, YErrorFormatterKey };
        // Must stay in the same order as keys, or a format would be read into the wrong member.
        ZNumberFormatter* const members[]
            = { &mXFormatter, &mYFormatter, &mXErrorFormatter, &mYErrorFormatter };
        for (int kind = 0; kind < 4; ++kind) {
            const QString key = QLatin1String(keys[kind]);
            // A missing format is no error: the member keeps its value and no warning is logged.
            if (element.firstChildElement(key).isNull())
                continue;
            // A malformed format keeps the default rather than a half-read one.
            ZNumberFormatter read(*members[kind]);
            if (XmlReadNumberFormatter(element, key, read))
                *members[kind] = read;
            else
                qWarning().noquote() << "VNCoordinatesTool:" << key << "is malformed; the format stays";
        }
    }
    UpdateReadoutText();
    if (ZAttachableAnnotation* annotation = GetAnnotation())
        annotation->MoveBy(0, QPointF());
}

void VNCoordinatesTool::CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    // On a histogram the two error adapters become null here and the test below drops them.
    const bool histogram = IsOnHistogramPlotArea();
    for (PropertyNumberFormatterAdapter* adapter : { mXFormatterAdapter, mYFormatterAdapter,
             histogram ? nullptr : mXErrorFormatterAdapter, histogram ? nullptr : mYErrorFormatterAdapter }) {
        if (adapter)
            objects.append({ adapter, true });
    }
    // The tool itself comes last, after its format adapters.
    objects.append({ this, true });
}

void VNCoordinatesTool::SetReadoutText(const QString& text)
{
    // Each line break starts a new label line. An empty text still gives one empty line, which
    // clears the old read-out.
    if (ZSmartToolBox* label = GetLabel())
        label->SetTextLines(text.split(QLatin1Char('\n')).toVector(), GetFont());
}

// Kinds 0 to 2 take the first that exists: the bundle's format, the override adapter's, then the
// member.
ZNumberFormatter VNCoordinatesTool::EffectiveFormatter(int kind) const
{
    // Null both without a bundle and for one that is not two-dimensional, so either case goes on
    // to the tool's own formats.
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(GetAssociatedBundle());
    switch (kind) {
    case 0:
        if (bundle)
            return bundle->GetInputNumberFormatter(0);
        return mXFormatterAdapter ? mXFormatterAdapter->GetFormatter() : mXFormatter;
    case 1:
        if (bundle)
            return bundle->GetInputNumberFormatter(1);
        return mYFormatterAdapter ? mYFormatterAdapter->GetFormatter() : mYFormatter;
    case 2:
        if (bundle)
            return bundle->GetInputErrorNumberFormatter(0, 0);
        return mXErrorFormatterAdapter ? mXErrorFormatterAdapter->GetFormatter() : mXErrorFormatter;
    default:
        if (bundle)
            return bundle->GetInputSourceNumberFormatter(1);
        return mYErrorFormatter;
    }
}

bool VNCoordinatesTool::IsOnHistogramPlotArea() const
{
    ZPlotArea* plotArea = GetPlotArea();
    // qobject_cast accepts null, so a plot area without a horizontal axis gives false.
    return plotArea && qobject_cast<VNHistogramAxis*>(plotArea->GetIndependentAxis());
}

// The bundle must be a histogram bundle, since the cast is not checked here; FormatCoordinate
// tests it before calling.
QString VNCoordinatesTool::HistogramCountText(ZData::IDataBundle* bundle)
{
    auto* histogram = dynamic_cast<ZData::IDataBundleHistogram*>(bundle);
    ZDataValue x;
    ZDataValue count;
    histogram->GetBinCountAtIndex(GetIndexPoint(), x, count);
    // A bin without a count becomes NaN instead of passing for a real zero.
    double value = count.IsSet() ? count.GetValue() : std::numeric_limits<double>::quiet_NaN();
    ZNumberFormatter formatter = EffectiveFormatter(1);
    if (mHistogramVerticalValueFormat != 1)
        return FormatWith(formatter, value);
    const double total = HistogramBinTotal(GetPlotArea(), GetIndexPoint());
    // A count of 25 in a total of 200 gives 25 / 200 * 100 = 12.5. The test keeps a total of zero
    // from being divided by.
    if (total != 0)
        value = value / total * 100.0;
    return ZResourceManager::GetString(11274).arg(FormatWith(formatter, value));
}

QString VNCoordinatesTool::FormatCoordinate(int axis)
{
    ZData::IDataBundle* bundle = GetAssociatedBundle();
    const bool histogramBundle = dynamic_cast<ZData::IDataBundleHistogram*>(bundle) != nullptr;
    QString value;
    if (axis == 0 && histogramBundle) {
        ZPlotArea* plotArea = GetPlotArea();
        auto* histogramAxis
            = plotArea ? qobject_cast<VNHistogramAxis*>(plotArea->GetIndependentAxis()) : nullptr;
        value = histogramAxis ? histogramAxis->GetBinLabelText(GetIndexPoint()) : QString();
    } else if (axis == 1 && histogramBundle) {
        // Histogram data on a plot area without a histogram axis has no bin to count, so y is
        // empty.
        value = IsOnHistogramPlotArea() ? HistogramCountText(bundle) : QString();
    } else {
        const QPointF point = GetDataPoint();
        value = FormatWith(EffectiveFormatter(axis), axis == 0 ? point.x() : point.y());
    }
    if (!(axis == 0 ? mShowXAxisErrorValue : mShowYAxisErrorValue))
        return value;
    const double* rows = GetRowValues();
    // The rows hold two values per axis: x uses 0 and 1, y uses 2 and 3.
    const double first = rows[axis * 2];
    const double second = rows[axis * 2 + 1];
    ZNumberFormatter errorFormatter = EffectiveFormatter(axis + 2);
    const QString firstText = FormatWith(errorFormatter, first);
    // Equal values are written once, such as 0.5 and 0.5; 0.5 and 0.7 take the pattern with two
    // places. The values are compared before rounding, so two different ones may still print
    // alike.
    if (first == second)
        return ZResourceManager::GetString(9102).arg(value, firstText);
    return ZResourceManager::GetString(9103).arg(value, firstText, FormatWith(errorFormatter, second));
}

QString VNCoordinatesTool::FreeReadout() const
{
    ZPlotArea* plotArea = GetPlotArea();
    const ZSmartToolBox* marker = GetMarker();
    if (!plotArea || !marker)
        return QString();
    const QRectF box = marker->geometry();
    const QPointF centre((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2);
    // The marker's geometry is in its parent's coordinates, so the centre is mapped from the
    // parent and not from the marker.
    const QPointF position = plotArea->mapFromItem(marker->parentItem(), centre);
    const QVector<ZPlotArea::AxisReadout> readouts = plotArea->GetAxisReadouts(position);
    // The horizontal axis is expected as the last read-out; in any other order x and y could not
    // be told apart, and the text stays empty.
    if (readouts.isEmpty() || readouts.last().mAxis != plotArea->GetIndependentAxis())
        return QString();
    const ZPlotArea::AxisReadout& x = readouts.last();
    const QString xText = FormatWith(EffectiveFormatter(0), x.mValue);
    const QString xUnit = ZHWResourceInfo::Instance().GetUnitName(x.mKind);
    const QString pattern = ZResourceManager::GetString(11276);
    QStringList lines;
    // Stops before the last entry, which is x. Three read-outs give two lines, both with the same
    // x; a lone x gives no line.
    for (int index = 0; index + 1 < readouts.size(); ++index) {
        const ZPlotArea::AxisReadout& y = readouts.at(index);
        lines << pattern.arg(xText, UnitAfterNumber(xUnit), FormatWith(EffectiveFormatter(1), y.mValue),
            UnitAfterNumber(ZHWResourceInfo::Instance().GetUnitName(y.mKind)));
    }
    return lines.join(QLatin1Char('\n'));
}

void VNCoordinatesTool::UpdateReadoutText()
{
    // Without data there are no bundle values to format, so the axes under the marker supply the
    // text.
    if (!IsAssociatedWithData()) {
        SetReadoutText(FreeReadout());
        return;
    }
    ZPlotArea* plotArea = GetPlotArea();
    const QString horizontalLabel = AxisLabelOf(plotArea ? plotArea->GetIndependentAxis() : nullptr);
    const QString verticalLabel = AxisLabelOf(GetVerticalAxis());
    // This pattern has its own space between number and label, so the labels go in bare, while the
    // two-value pattern gets them through UnitAfterNumber. With both values switched off the text
    // stays empty.
    const QString single = GetReadoutFormat();
    QString text;
    if (mShowXAxisValue && mShowYAxisValue)
        text = ZResourceManager::GetString(11276).arg(FormatCoordinate(0), UnitAfterNumber(horizontalLabel),
            FormatCoordinate(1), UnitAfterNumber(verticalLabel));
    else if (mShowXAxisValue)
        text = single.arg(FormatCoordinate(0), horizontalLabel);
    else if (mShowYAxisValue)
        text = single.arg(FormatCoordinate(1), verticalLabel);
    SetReadoutText(text);
}
