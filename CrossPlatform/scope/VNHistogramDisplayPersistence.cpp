/*
 * Describes the histogram display's properties for the panel and tool bar, and carries its state
 * to and from XML. The descriptions come from a static table of resource numbers and flags,
 * combined on request with the display's current command flags. Save writes one display element
 * with attributes, one child per plot area, the statistics list and the smart tools. Load reads
 * the same keys back, restoring the plot areas first because the tools and the bin width check
 * come after them. Settings then pass through the display's own setters, and the width, the layout
 * and the property refresh follow at the end.
 */
#include "CrossPlatform/scope/VNHistogramDisplay.h"

#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/graph/VNRenderSetHistogram.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoRecordingOff.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/numeric/CheckedNameList.h"
#include "framework/core/xml/XmlBoolAttributeOr.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(histogramDisplayFileLog, "velmarin.scope.histogram.file")

const QString HistogramDisplayElement = QStringLiteral("VNHistogramDisplay");
const QString AddDataSetsKey = QStringLiteral("HistogramDisplayAddDataSets");
const QString PlotAreaKey = QStringLiteral("HistogramDisplayPlotAreaHistogram");
const QString BinWidthKey = QStringLiteral("HistogramDisplayBinWidth");
const QString BinModeKey = QStringLiteral("HistogramDisplayBinMode");
const QString NormalizeKey = QStringLiteral("HistogramDisplayNormalize");
const QString FillBinsKey = QStringLiteral("FFTFillBins");
const QString InactiveBinKey = QStringLiteral("InactiveBinColorSyle");
// Spelled so in every file: the leading letter is missing.
const QString StatisticsKey = QStringLiteral("istogramStatisticsSelections");

constexpr int Unset = -1;
// The enabled attribute: a command flag, always true, or not written.
constexpr int EnabledAlways = -2;

// Text fields hold resource string numbers, not text, so the strings are looked up at each
// request. Zero in whatsThis means there is none, and zero in category keeps the general category.
struct HistogramMetaEntry
{
    const char* name;
    int display, toolTip, whatsThis;
    int facing;
    const char* icon;
    // Each of these has three states: Unset writes nothing, 0 writes false and 1 writes true.
    int showDisplayName, checkable, splitButton, userUndo, separatorBefore;
    // Any value other than Unset and EnabledAlways is used as an index into mCommandFlags.
    int enabled;
    int category;
};

// One row per property of the panel and tool bar; Unset leaves an attribute out.
const HistogramMetaEntry HistogramMetaEntries[] = {
    { "PropAutoScale", 11088, 11089, 11090, 2, "graph_ScaleToFit.ico", 0, 0, Unset, 1, Unset,
        VNHistogramDisplay::AutoScaleFlag, 0 },
    { "PropNormalizeData", 12170, 12171, 12172, 2, "FFT_Normalize.ico", Unset, 1, Unset, Unset, Unset,
        VNHistogramDisplay::NormalizeDataFlag, 0 },
    { "AvailableDataSets", 11667, 11668, 11669, 6, "tool_ExperimentData.ico", 0, 1, 0, 1, 1,
        VNHistogramDisplay::AvailableDataSetsFlag, 0 },
    { "Statistics", 11115, 11116, 11117, 6, "general_Statistics.ico", 0, 1, 1, 1, Unset, Unset, 0 },
    { "PropCreateSmartTool", 11058, 11059, 11060, 2, "graph_SmartTool.ico", Unset, 0, Unset, 1, Unset,
        VNHistogramDisplay::CreateSmartToolFlag, 0 },
    { "DecreaseNumberOfBins", 12173, 12174, 12175, 2, "histogram_DecreaseBins.ico", Unset, 0, Unset, 1, 1,
        Unset, 0 },
    { "IncreaseNumberOfBins", 12176, 12177, 12178, 2, "histogram_IncreaseBins.ico", Unset, 0, Unset, 1, Unset,
        Unset, 0 },
    { "PropCommandSnapShotTest", 12179, 12180, 12181, 2, "general_Snapshot.ico", Unset, 0, Unset, Unset,
        Unset, VNHistogramDisplay::SnapShotFlag, 0 },
    { "PropCommandCreateAnnotaiton", 11070, 11072, 0, 2, "FFT_Annotation.ico", Unset, 0, Unset, Unset, Unset,
        VNHistogramDisplay::CreateAnnotationFlag, 0 },
    { "BinWidth", 12162, 12163, 12164, 1, "general_VisibilityMenu.ico", Unset, 0, Unset, Unset, Unset,
        EnabledAlways, 0 },
    { "BinModeStyle", 12165, 12166, 12166, 2, "histogram_SideBySide.ico", Unset, Unset, Unset, 0, 1,
        EnabledAlways, 0 },
    { "PropDeleteActiveElement", 11154, 12169, 0, 2, "delete-icon.png", 0, 0, Unset, 1, 1, Unset, 0 },
    { "ShowBinSeparatorLines", 12191, 12192, 12193, 1, nullptr, 0, Unset, Unset, 0, Unset, EnabledAlways, 0 },
    { "LabelStyle", 12218, 12219, 12220, 1, nullptr, Unset, Unset, Unset, Unset, Unset, EnabledAlways, 0 },
    { "PropFillBins", 11134, 11135, 11136, 1, nullptr, 0, 1, Unset, 0, Unset, Unset, 11007 },
    { "PropInactiveBinColorSyle", 11137, 11138, 11139, 1, nullptr, 0, Unset, Unset, 0, Unset, EnabledAlways,
        11007 },
};

// Takes the setter as a member pointer so that one test serves all the three-state columns. With
// Unset the setter is not called at all, which differs from 0, where it is called with false.
void SetFlag(ZPropertyMetaData& data, void (ZPropertyMetaData::*setter)(bool), int value)
{
    if (value != Unset)
        (data.*setter)(value != 0);
}

// The largest finite single-precision value, to eight significant digits.
constexpr double LargestSingle = 3.4028235e38;
} // namespace

QString VNHistogramDisplay::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    // The general category is set before the lookup, so even a property without a row has one.
    data.SetCategory(ZResourceManager::GetString(12155));
    const auto entry = std::find_if(std::begin(HistogramMetaEntries), std::end(HistogramMetaEntries),
        [&](const HistogramMetaEntry& e) { return propertyName == QLatin1String(e.name); });
    // A name that is not in the table is no error: the result then holds just the name and the
    // general category.
    if (entry == std::end(HistogramMetaEntries))
        return data.ToXml();
    data.SetDisplayName(ZResourceManager::GetString(entry->display));
    data.SetToolTip(ZResourceManager::GetString(entry->toolTip));
    if (entry->whatsThis != 0)
        data.SetWhatsThis(ZResourceManager::GetString(entry->whatsThis));
    data.SetFacing(entry->facing);
    if (entry->icon)
        data.SetIcon(QString::fromLatin1(entry->icon));
    SetFlag(data, &ZPropertyMetaData::SetShowDisplayName, entry->showDisplayName);
    SetFlag(data, &ZPropertyMetaData::SetCheckable, entry->checkable);
    SetFlag(data, &ZPropertyMetaData::SetSplitButton, entry->splitButton);
    SetFlag(data, &ZPropertyMetaData::SetUserControlledUndoCommand, entry->userUndo);
    SetFlag(data, &ZPropertyMetaData::SetToolBarSeparatorBefore, entry->separatorBefore);
    // EnabledAlways has to be tested before the index is used, because -2 converted to size_t
    // would lie far outside mCommandFlags. The flag is read now, so the XML shows the state at
    // this call and must be requested again after a flag changes.
    if (entry->enabled == EnabledAlways)
        data.SetEnabled(true);
    else if (entry->enabled != Unset)
        data.SetEnabled(mCommandFlags[size_t(entry->enabled)]);
    // Replaces the category set at the top: PropFillBins, for example, ends up under string 11007
    // instead of 12155.
    if (entry->category != 0)
        data.SetCategory(ZResourceManager::GetString(entry->category));
    if (propertyName == QLatin1String("BinWidth")) {
        data.SetDoubleRange(-LargestSingle, LargestSingle, 10, 10);
    } else if (propertyName == QLatin1String("BinModeStyle")) {
        // The icon order follows the bin mode numbers: 0 side by side, 1 overlay, 2 stacked. A
        // change of order here would put the wrong picture on a mode.
        data.SetEnumIcons({ QStringLiteral("histogram_SideBySide.ico"),
            QStringLiteral("histogram_Overlay.ico"), QStringLiteral("histogram_Stacked.ico") });
        data.SetEnumsAsButtonGroup(true);
    }
    return data.ToXml();
}

void VNHistogramDisplay::Save(QDomElement& element)
{
    // New nodes are made by the document that owns the target element, so that they belong to the
    // tree they are appended to.
    QDomDocument document = element.ownerDocument();
    QDomElement display = document.createElement(HistogramDisplayElement);
    if (display.isNull()) {
        qCWarning(histogramDisplayFileLog) << "no element to save the histogram display into";
        return;
    }
    XmlWriteIntAttribute(display, AddDataSetsKey, GetAddsNewDataSets() ? 1 : 0);
    // Plot areas are written in list order and carry no index of their own. Load pairs them with
    // the display's plot areas by position, so this order matters.
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        QDomElement own = document.createElement(PlotAreaKey);
        plotArea->Save(own);
        display.appendChild(own);
    }
    XmlWriteDoubleAttribute(display, BinWidthKey, GetBinWidth());
    XmlWriteIntAttribute(display, BinModeKey, mBinMode);
    XmlWriteBoolAttribute(display, NormalizeKey, mNormalize);
    XmlWriteBoolAttribute(display, FillBinsKey, mFillBins);
    XmlWriteIntElement(display, InactiveBinKey, mInactiveBinColorStyle.GetIndex());
    CheckedNameList statistics;
    statistics.mEnabled = mStatistics.mState;
    for (int item = 0; item < mStatistics.mNames.size(); ++item) {
        statistics.mNames.append(mStatistics.mNames.at(item));
        // An item with no entry in mChecks is saved as unchecked.
        statistics.mChecked[item] = mStatistics.mChecks.value(item, false);
    }
    XmlWriteCheckedNameList(display, StatisticsKey, statistics);
    // A QDomNode copy refers to the same underlying node, so what the tool owner writes through
    // toolParent ends up inside display.
    QDomNode toolParent = display;
    ZSmartToolOwner::Save(toolParent, QList<ZPlotArea*>(mPlotAreas.cbegin(), mPlotAreas.cend()));
    element.appendChild(display);
}

void VNHistogramDisplay::Load(QDomElement& element)
{
    // Opening is no step of the user's: the undo stack stays as it was.
    ZUndoRecordingOff off;
    // The workbook item's own element bears the display's name too and holds the saved one.
    QDomElement display = element.firstChildElement(HistogramDisplayElement);
    // Falls back to the element itself when it has no child of that name, so callers may pass
    // either the container or the saved element.
    if (display.isNull() && element.tagName() == HistogramDisplayElement)
        display = element;
    if (display.isNull()) {
        qCInfo(histogramDisplayFileLog) << "no histogram display element to open";
        return;
    }
    // Without a saved plot area the current setting stays. With one, a missing attribute counts as
    // 0 and turns the adding of data sets off.
    if (!display.firstChildElement(PlotAreaKey).isNull()) {
        const bool adds = XmlIntAttributeOr(display, AddDataSetsKey, 0) != 0;
        SetAddNewDataSets(adds);
    }
    int index = 0;
    for (QDomElement own = display.firstChildElement(PlotAreaKey); !own.isNull();
         own = own.nextSiblingElement(PlotAreaKey), ++index) {
        // Bounds how many plot areas a file can make the display create. The ones opened before
        // the limit are kept.
        if (index >= MostPlotAreasFromFile) {
            qCWarning(histogramDisplayFileLog) << "the file holds more than" << MostPlotAreasFromFile
                                               << "plot areas; the rest are not opened";
            break;
        }
        // Existing plot areas are reused before new ones are made: with one in the display and
        // three in the file, index 0 is reused and indexes 1 and 2 are created.
        VNPlotArea* plotArea = index < mPlotAreas.size() ? mPlotAreas.at(index) : CreatePlotArea(index, true);
        if (mPlotAreas.size() > 1)
            SetSeveralPlotAreasFlag(true);
        // A plot area of another type keeps its place in the count, but its saved element is not
        // read.
        if (auto* histogram = dynamic_cast<VNPlotAreaHistogram*>(plotArea))
            histogram->Load(own);
    }
    OpenTools(display);

    bool ok = false;
    const double width = XmlDoubleAttributeOr(display, BinWidthKey, mBinWidth, &ok);
    if (ok) {
        // The limits for the width come from the first histogram plot area, which has already
        // loaded its own state above. Reading the width before that loop would check it against
        // the old range.
        VNPlotAreaHistogram* first = FirstHistogramPlotArea();
        const double lower = first ? first->GetRangeStart() : VNPlotAreaHistogram::DefaultRangeStart;
        const double upper = first ? first->GetRangeEnd() : VNPlotAreaHistogram::DefaultRangeEnd;
        // A width that is no width, or too fine for the range, is clamped with a log line.
        mBinWidth = VNRenderSetHistogram::ClampLoadedBinWidth(width, lower, upper);
        // A width in the file counts as chosen by hand. If the attribute is missing, both the
        // width and the automatic setting stay as they were.
        SetBinWidthAutomatic(false);
    }
    int mode = XmlIntAttributeOr(display, BinModeKey, mBinMode, &ok);
    if (ok) {
        if (mode < 0 || mode > 2) {
            qCWarning(histogramDisplayFileLog) << "an unknown bin mode" << mode << "becomes side by side";
            mode = 0;
        }
        mBinMode = mode;
        mBinModeStyle.SetIndex(mode);
        ApplyBinMode();
    }
    SetNormalizeData(XmlBoolAttributeOr(display, NormalizeKey, false));
    mFillBins = XmlBoolAttributeOr(display, FillBinsKey, true);
    // A missing or unreadable element gives 1. The accepted range is -1 to 2, so a stored 5 is
    // logged and becomes 1, while -1 passes.
    int inactive = 1;
    if (!XmlReadIntElement(display, InactiveBinKey, inactive))
        inactive = 1;
    if (inactive < -1 || inactive > 2) {
        qCWarning(histogramDisplayFileLog) << "an unknown inactive-bin colouring" << inactive << "becomes 1";
        inactive = 1;
    }
    SetFillBins(mFillBins);
    // The change is made on a copy, so the setter receives the new value while the member still
    // holds the old one.
    ZListType style = mInactiveBinColorStyle;
    style.SetIndex(inactive);
    SetInactiveBinColorStyle(style);
    if (!display.firstChildElement(StatisticsKey).isNull()) {
        CheckedNameList statistics;
        XmlReadCheckedNameList(display, StatisticsKey, statistics);
        ZCheckListWithStateType list = mStatistics;
        // Names and checks are both replaced, not merged. If five checks were kept for a file with
        // three names, entries 3 and 4 would belong to no name.
        list.mNames.clear();
        list.mChecks.clear();
        for (int item = 0; item < statistics.mNames.size(); ++item) {
            list.mNames << statistics.mNames.at(item);
            list.mChecks[item] = statistics.mChecked.value(item, false);
        }
        list.mState = statistics.mEnabled;
        SetStatistics(list);
    }
    // Runs after the range, width, mode and fill settings are all in place, so the bins are not
    // built from a mixture of old and saved values.
    ApplyBinWidth();
    LayoutPlotAreas();
    emit UpdateProperties(true);
}
