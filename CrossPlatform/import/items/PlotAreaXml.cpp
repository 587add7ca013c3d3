/*
 * Builds the element tree of one plot area from its axes, curves and ranges. Save writes the
 * wrapper and the plot settings, then the data area, the independent axis and the render sets;
 * each render set writes its dependent axis and then a renderer for each qualifying curve. The
 * kind is passed down through these steps and picks the values and parts at each one. The methods
 * keep no state of their own, but writing a renderer changes modes in the caller's bundle, so
 * steps that read those modes must run earlier.
 */
#include "CrossPlatform/import/items/PlotAreaXml.h"

#include "CrossPlatform/import/items/HistogramPlotArea.h"
#include "CrossPlatform/import/items/PlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QColor>
#include <QDomDocument>

#include <cmath>

namespace VelmarinImportHelper {

namespace {

struct RenderProperty
{
    const char* mName;
    int mValue;
};

// The render properties in written order; "ZTDDRBPActive" is the kind's.
constexpr RenderProperty RenderPropertiesBeforeActive[]
    = { { "ZTDDRBPLineStyle", 1 }, { "ZTDDRBPShowRenderer", 1 } };
constexpr RenderProperty RenderPropertiesAfterActive[] = { { "ZTDDRBPColorChoiceStrategy", 2 },
    { "ZTDDRBPShowConnectingLines", 1 }, { "ZTDDRBPConnectingLineStyle", 0 },
    { "ZTDDRBPLineThicknessSetting", 1 }, { "ZTDDRBPUseSolidLine", 1 }, { "ZTDDRBPShowDataPoints", 1 },
    { "ZTDDRBPDataPointSize", 4 }, { "ZTDDRBPShowDataSymbol", 1 }, { "ZTDDRBPApplyMasterOpacity", 0 },
    { "ZTDDRBPMasterOpacity", 25 }, { "ZTDDRBPAntialiasedDrawing", 0 },
    { "ZTDDRBPShowSelectedStatistics", 0 }, { "ZTDDRBPShowMinimumStatistic", 0 },
    { "ZTDDRBPShowMaximumStatistic", 0 }, { "ZTDDRBPShowMeanStatistic", 0 },
    { "ZTDDRBPShowStandardDeviationStatistic", 0 }, { "ZTDDRBPShowStandardDeviationStatisticGradient", 0 },
    { "ZTDDRBPShowModeStatistic", 0 }, { "ZTDDRBPShowMedianStatistic", 0 }, { "ZTDDRBPStatisticsOpacity", 1 },
    { "ZTDDRBPSmoothingPointCount", 0 }, { "ZTDDRBPIndependentOffset", 0 }, { "ZTDDRBPDependentOffset", 0 },
    { "ZTDDRBPShowUncertainty", 0 }, { "ZTDDRBPShowIndependentUncertainty", 0 },
    { "ZTDDRBPShowDependentUncertainty", 0 }, { "ZTDDRBPShowAreaUnderCurve", 0 },
    { "ZTDDRBPDataPointAppearance", 0 } };

// What the spectrum and histogram renderers draw instead: bars without symbols, active.
constexpr RenderProperty BarRendererProperties[] = { { "ZTDDRBPLineStyle", 3 },
    { "ZTDDRBPConnectingLineStyle", 4 }, { "ZTDDRBPShowDataSymbol", 0 }, { "ZTDDRBPActive", 1 } };

// Writes the half-open range from first up to, but not including, last, so a whole table is passed
// as its begin and end.
void WriteRenderPropertyList(QDomElement& element, const RenderProperty* first, const RenderProperty* last)
{
    for (const RenderProperty* property = first; property != last; ++property)
        XmlWriteIntAttribute(element, QString::fromLatin1(property->mName), property->mValue);
}

// The returned handle refers to the node already in the tree, so callers can append first and fill
// the element afterwards.
QDomElement AppendElement(QDomElement& parent, const QString& name)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    parent.appendChild(child);
    return child;
}

// Gives "ZRenderSet: 3" for number 3.
QString RenderSetName(int number)
{
    return QStringLiteral("%1: %2").arg(QStringLiteral("ZRenderSet")).arg(number);
}

} // namespace

// Writes the shared defaults, with the active flag between the two tables to keep the written
// order. A caller that has its own base colour passes withoutBaseColour and writes the colour
// element itself, so that the black default is not written as well.
void PlotAreaXml::WriteRenderProperties(QDomElement& element, bool active, bool withoutBaseColour)
{
    WriteRenderPropertyList(
        element, std::begin(RenderPropertiesBeforeActive), std::end(RenderPropertiesBeforeActive));
    XmlWriteIntAttribute(element, QStringLiteral("ZTDDRBPActive"), active ? 1 : 0);
    WriteRenderPropertyList(
        element, std::begin(RenderPropertiesAfterActive), std::end(RenderPropertiesAfterActive));
    if (!withoutBaseColour)
        WriteColorElement(element, QStringLiteral("ZTDDRBPBaseColor"), QColor(0, 0, 0, 255));
}

void PlotAreaXml::WriteLinearAxisProperties(QDomElement& axis)
{
    XmlWriteIntAttribute(axis, QStringLiteral("ZLAShowMajorDivisions"), 1);
    XmlWriteIntAttribute(axis, QStringLiteral("ZLAShowMinorDivisions"), 1);
    XmlWriteIntAttribute(axis, QStringLiteral("ZLAScalingLocked"), 0);
    XmlWriteBoolAttribute(axis, QStringLiteral("ZLAShowScaleValues"), true);
    XmlWriteBoolAttribute(axis, QStringLiteral("ZLATranslationLocked"), false);
    XmlWriteBoolAttribute(axis, QStringLiteral("ZLAShowCustomName"), false);
    WriteColorElement(axis, QStringLiteral("ZLAMajorGridColor"), QColor(192, 192, 192, 255));
    WriteColorElement(axis, QStringLiteral("ZLAMinorGridColor"), QColor(240, 240, 240, 255));
    WriteColorElement(axis, QStringLiteral("ZLAScaleValueColor"), QColor(0, 0, 0, 255));
}

void PlotAreaXml::WriteAxisScale(QDomElement& axis, double minimum, double maximum)
{
    ZLinearScaleValues scale;
    // A NaN or infinite end never reaches SetRange; the scale then stays as constructed. One bad
    // end is enough to drop both, since half a range gives no scale.
    if (std::isfinite(minimum) && std::isfinite(maximum))
        scale.SetRange(minimum, maximum);
    // The divisions are fitted after the range is set, because they depend on it.
    scale.FitDivisions(10.0);
    QDomNode parent = axis;
    scale.Save(parent);
}

// Tells whether a curve gets a renderer. The size is tested first, so the two index accesses are
// only reached when both inputs exist. Inputs after the second play no part: a bundle with three
// inputs qualifies on its first two.
bool PlotAreaXml::Qualifies(const DataBundle& bundle)
{
    return bundle.mInputs.size() >= 2 && !bundle.mInputs[0].mDataSetId.isNull()
        && !bundle.mInputs[1].mDataSetId.isNull();
}

// Builds a fresh bundle for the axis instead of saving a curve's own, so the curve stays
// unchanged. The order of the two inputs matters, as first and second take those places in the
// bundle. The spectrum properties need both withSpectrum and the FFT kind; the independent axis
// asks for them and the dependent axes do not.
void PlotAreaXml::WriteAxisBundle(QDomElement& axis, int alignmentMode, const BundleInput& first,
    const BundleInput& second, Kind kind, bool withSpectrum)
{
    DataBundle bundle;
    bundle.mAlignmentMode = alignmentMode;
    bundle.AddInput(first);
    bundle.AddInput(second);
    bundle.Save(axis);
    if (withSpectrum && kind == FFT)
        bundle.SaveFFTProperties(axis);
}

void PlotAreaXml::WriteDataArea(QDomElement& plot, Kind kind)
{
    QDomElement area = AppendElement(plot, QStringLiteral("ZDataAreaAppearanceSettings"));
    // The histogram switches off the data area's major and minor divisions; the other kinds show
    // both.
    const int divisions = kind == Histogram ? 0 : 1;
    XmlWriteIntAttribute(area, QStringLiteral("ZDAASShowMajorDivisions"), divisions);
    XmlWriteIntAttribute(area, QStringLiteral("ZDAASShowMinorDivisions"), divisions);
    XmlWriteIntAttribute(area, QStringLiteral("ZDAASUseOpacity"), 1);
    XmlWriteIntAttribute(area, QStringLiteral("ZDAASShowBorder"), 0);
    const bool green = kind == Histogram;
    WriteColorElement(area, QStringLiteral("ZDAASMajorGridColor"),
        green ? QColor(192, 255, 192, 192) : QColor(192, 192, 192, 166));
    WriteColorElement(area, QStringLiteral("ZDAASMinorGridColor"),
        green ? QColor(192, 255, 192, 192) : QColor(240, 240, 240, 166));
    WriteColorElement(
        area, QStringLiteral("ZDAASOriginColor"), green ? QColor(130, 255, 75, 0) : QColor(0, 0, 0, 166));
    WriteColorElement(area, QStringLiteral("ZDAASBorderColor"),
        green ? QColor(0, 255, 124, 252) : QColor(200, 200, 200, 255));
}

// Writes the axis shared by the curves of the plot area. Its first input is modelled on the first
// curve of axis 0, and its range is the plot area's independent range.
void PlotAreaXml::WriteIndependentAxis(QDomElement& plot, Kind kind, PlotArea& area)
{
    QDomElement axis = AppendElement(plot, QStringLiteral("ZLinearAxis"));
    WriteLinearAxisProperties(axis);
    // Only axis 0 is looked at: if it has no curves but axis 1 does, the pointer is still null and
    // the axis gets the default input. The pointer leads into the area's own list, so the list
    // must not change while it is in use.
    const DataBundle* firstCurve
        = area.HasAxis(0) && !area.mAxes[0].mBundles.isEmpty() ? &area.mAxes[0].mBundles.first() : nullptr;
    // A curve without inputs gives the axis the default input, as no curve does.
    BundleInput first;
    if (firstCurve && !firstCurve->mInputs.isEmpty()) {
        first = firstCurve->mInputs.first();
        // The axis keeps the rest of the curve's first input but names no run; the null identifier
        // clears the one that was copied.
        first.mDataSetId = QUuid();
    }
    // The dependent side is left at its defaults here, marked as the second input by index 1.
    BundleInput second;
    second.mIndex = 1;
    WriteAxisBundle(axis, 1, first, second, kind, true);
    WriteAxisScale(axis, area.mIndependentMinimum, area.mIndependentMaximum);
    if (kind == Histogram && firstCurve) {
        // A copy is saved, which leaves the curve in the plot area as it was.
        DataBundle copy = *firstCurve;
        copy.SaveHistogramProperties(AppendElement(axis, QStringLiteral("BundleHistogramProperties")));
    }
}

// Writes one curve as a renderer: its drawing properties first, then its bundle in the form the
// kind needs. The bundle is taken by reference and keeps the modes set here. A histogram record
// may be null, in which case colour, bin width and bin mode fall back to black, 1 and 0.
void PlotAreaXml::WriteRenderer(
    QDomElement& renderSet, Kind kind, DataBundle& bundle, int axis, HistogramPlotArea* histogram)
{
    QDomElement renderer = AppendElement(renderSet, QStringLiteral("ZRSIndividualRenederer"));
    QDomElement properties
        = AppendElement(renderer, QStringLiteral("ZTwoDimensionDataRenderBasicProperties"));
    // A loaded renderer draws in its written colour, not its run's: a curve's known colour goes in.
    const bool runColour = kind == Graph && bundle.mColour.isValid();
    // The default black is held back just where a colour of the curve's own follows: for a
    // histogram, and for a graph curve with a valid colour. A graph curve without one, and the
    // spectrum, keep the black.
    WriteRenderProperties(properties, kind == Graph, kind == Histogram || runColour);
    if (kind == Histogram)
        WriteColorElement(properties, QStringLiteral("ZTDDRBPBaseColor"),
            histogram ? histogram->GetAxisColour(axis) : QColor(0, 0, 0, 255));
    else if (runColour)
        WriteColorElement(properties, QStringLiteral("ZTDDRBPBaseColor"), bundle.mColour);
    // This must follow the shared properties: a DOM element holds one attribute per name, so the
    // later value replaces the earlier one. The active flag, for example, goes from 0 to 1 and the
    // line style from 1 to 3.
    if (kind == FFT || kind == Histogram)
        WriteRenderPropertyList(
            properties, std::begin(BarRendererProperties), std::end(BarRendererProperties));
    // Both modes are set before any of the saves below, so that the saved bundle carries them.
    bundle.mAlignmentMode = 3;
    bundle.mGenericTokenMode = 3;
    if (kind == FFT) {
        bundle.SaveFFTProperties(renderer);
    } else if (kind == Histogram) {
        QDomElement bins = AppendElement(renderer, QStringLiteral("BundleHistogramProperties"));
        bundle.SaveHistogramProperties(bins);
        // Width and mode come from the same getters that supply the display's own attributes, so a
        // plot area's renderers agree with what it writes there.
        XmlWriteDoubleAttribute(bins, QStringLiteral("BundleHistogramBinWidth"),
            histogram ? histogram->GetWrittenBinWidth() : 1.0);
        XmlWriteIntAttribute(
            bins, QStringLiteral("BundleHistogramBinMode"), histogram ? histogram->GetBinMode() : 0);
    } else {
        bundle.Save(renderer);
    }
}

// Writes one render set: its default properties, the dependent axis it uses, and its renderers.
// The axis must exist, since mAxes is indexed without a test; the loop in Save keeps to that.
void PlotAreaXml::WriteRenderSet(
    QDomElement& plot, Kind kind, PlotArea& area, int axis, HistogramPlotArea* histogram)
{
    // Instance numbers start at 1: axis 0 becomes render set 1 and axis 2 becomes render set 3.
    // The histogram has a single set, which is number 1.
    const int number = kind == Histogram ? 1 : axis + 1;
    QDomElement holder = AppendElement(plot, QStringLiteral("ZPlotAreaRenderSet"));
    QDomElement renderSet = AppendElement(holder, QStringLiteral("ZRenderSet"));
    XmlWriteIntAttribute(renderSet, QStringLiteral("ShowUnits"), 1);
    XmlWriteIntAttribute(renderSet, QStringLiteral("ZRSInstanceIdentifier"), number);

    QDomElement properties
        = AppendElement(renderSet, QStringLiteral("ZTwoDimensionDataRenderBasicProperties"));
    // The graph's render sets carry no usage name; in the other kinds it repeats the instance
    // number, as in "ZRenderSet: 1".
    if (kind != Graph)
        properties.setAttribute(QStringLiteral("ZTDDRBPUsageName"), RenderSetName(number));
    WriteRenderProperties(properties, kind == Graph, kind == Histogram);
    if (kind == Histogram)
        WriteColorElement(properties, QStringLiteral("ZTDDRBPBaseColor"), QColor(0, 0, 0, 255));

    QDomElement usage = AppendElement(renderSet, QStringLiteral("ZAxisUsage"));
    XmlWriteIntAttribute(usage, QStringLiteral("ZAUIndex"), axis);
    XmlWriteIntAttribute(usage, QStringLiteral("ZAUAxisRole"), 1);

    QDomElement dependent = AppendElement(renderSet, QStringLiteral("ZLinearAxis"));
    WriteLinearAxisProperties(dependent);
    const PlotAreaAxis& own = area.mAxes[axis];
    const DataBundle* firstCurve = own.mBundles.isEmpty() ? nullptr : &own.mBundles.first();
    BundleInput second;
    // The dependent axis follows the last input of its first curve, where the independent axis
    // follows the first. The run identifier is kept here. Without a curve or without inputs, the
    // default input stands in.
    if (firstCurve && !firstCurve->mInputs.isEmpty())
        second = firstCurve->mInputs.last();
    // A graph axis takes over the alignment mode of its first curve, or 1 without a curve; the
    // other kinds use 1. This has to come before the renderers below, which set the mode of the
    // same curve to 3.
    WriteAxisBundle(dependent, kind == Graph && firstCurve ? firstCurve->mAlignmentMode : 1, BundleInput(),
        second, kind, false);
    // The range is that of this axis alone. A histogram comes here for axis 0 only, so the ranges
    // of its further axes are not written.
    WriteAxisScale(dependent, own.mMinimum, own.mMaximum);

    // A scope's render set ends with its axis; its curves get no renderers and their modes stay
    // unchanged.
    if (kind == Scope)
        return;
    // The histogram draws the curves of every axis in its one render set.
    const int firstAxis = kind == Histogram ? 0 : axis;
    // With three axes a histogram runs from 0 to 2, while a graph's set for axis 1 runs from 1 to
    // 1. The curve's own axis index is passed on, so each histogram curve still finds its own
    // colour.
    const int lastAxis = kind == Histogram ? area.GetAxisCount() - 1 : axis;
    for (int curveAxis = firstAxis; curveAxis <= lastAxis; ++curveAxis) {
        // Taken by reference, so the modes that WriteRenderer sets stay in the plot area.
        for (DataBundle& bundle : area.mAxes[curveAxis].mBundles) {
            if (Qualifies(bundle))
                WriteRenderer(renderSet, kind, bundle, curveAxis, histogram);
        }
    }
}

// Entry point for each kind. The area is not const because its curves are changed on the way;
// histogram is used for the Histogram kind and may stay null for the others.
void PlotAreaXml::Save(QDomElement& content, Kind kind, PlotArea& area, HistogramPlotArea* histogram)
{
    // Indexed by Kind, so the names must stay in the order of the enum: Graph is 0 and Scope is 3.
    static const QString WrapperNames[] = { QStringLiteral("LineGraphPlotAreaElement"),
        QStringLiteral("SpectralAnalyzerPlotAreaFFT"), QStringLiteral("HistogramDisplayPlotAreaHistogram"),
        QStringLiteral("ScopeDisplayPlotAreaElement") };
    QDomElement wrapper = AppendElement(content, WrapperNames[kind]);
    if (kind == FFT) {
        XmlWriteIntAttribute(wrapper, QStringLiteral("SpectralAnalyzerNormalization"), 0);
        XmlWriteBoolAttribute(wrapper, QStringLiteral("SpectralAnalyzerManualMode"), false);
    }
    const int axisCount = area.GetAxisCount();
    QDomElement plot = AppendElement(wrapper, QStringLiteral("ZPlotArea"));
    XmlWriteIntAttribute(plot, QStringLiteral("ZPARightSideDependentAxisCount"), 0);
    // The histogram reports one dependent axis however many the area holds, because its curves
    // share one render set; five axes still give 1 here.
    XmlWriteIntAttribute(
        plot, QStringLiteral("ZPALeftSideDependentAxisCount"), kind == Histogram ? 1 : axisCount);
    XmlWriteIntAttribute(
        plot, QStringLiteral("ZPAAutoScalingBehaviorWhenDataPointChanges"), kind == Histogram ? 0 : 3);
    XmlWriteIntAttribute(
        plot, QStringLiteral("ZPAAutoScalingBehaviorWhenNewDataSetAdded"), kind == Graph ? 3 : 1);
    XmlWriteIntAttribute(plot, QStringLiteral("ZPABehaviorWhenNewDataSetAdded"), 1);
    XmlWriteIntAttribute(plot, QStringLiteral("ShowUnits"), 1);
    XmlWriteIntAttribute(plot, QStringLiteral("ShowMeasurementSymbol"), 0);
    XmlWriteIntAttribute(plot, QStringLiteral("NamingConvention"), 2);
    plot.setAttribute(QStringLiteral("CustomName"), ZResourceManager::GetString(11490));

    WriteDataArea(plot, kind);
    WriteIndependentAxis(plot, kind, area);
    if (kind == Histogram) {
        QDomElement axes = AppendElement(plot, QStringLiteral("HistogramAxes"));
        XmlWriteIntAttribute(axes, QStringLiteral("HistogramAxisLabelStyle"), 0);
        XmlWriteDoubleAttribute(axes, QStringLiteral("HistogramAxisScale"), 1.0);
        XmlWriteDoubleAttribute(axes, QStringLiteral("HistogramAxisPosition"), 0.0);
    }
    // A histogram without axes gets no render set, since WriteRenderSet would index axis 0. With
    // one or more axes it gets exactly one; the other kinds get one per axis.
    const int renderSets = kind == Histogram ? (axisCount > 0 ? 1 : 0) : axisCount;
    for (int axis = 0; axis < renderSets; ++axis)
        WriteRenderSet(plot, kind, area, axis, histogram);
}

} // namespace VelmarinImportHelper
