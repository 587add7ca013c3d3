/*
 * Describes the commands and properties of the FFT display as XML metadata, and writes the
 * display's state to XML and reads it back. The metadata joins a constant table with the live
 * command flags, so the same property can be enabled at one call and disabled at the next. Save
 * and Load share one set of key strings and have to change together. Load works in a fixed order:
 * statistics and plot areas, then the normalization taken from them, the tools, the sampling mode
 * and the bin settings, with the layout last.
 */
#include "CrossPlatform/scope/VNSpectralAnalyzer.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoRecordingOff.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/numeric/CheckedNameList.h"
#include "framework/core/xml/XmlBoolAttributeOr.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QLoggingCategory>

#include <algorithm>
#include <iterator>

namespace {
Q_LOGGING_CATEGORY(spectrumFileLog, "velmarin.scope.spectrum.file")

const QString SpectrumElement = QStringLiteral("VNSpectralAnalyzer");
// Save writes under these names and Load looks them up again, so they are part of the file format:
// after a rename, Load finds nothing under the new name in files saved earlier.
const QString SpectrumPlotAreaKey = QStringLiteral("SpectralAnalyzerPlotAreaFFT");
const QString SpectrumStatisticsKey = QStringLiteral("SpectralAnalyzerStatisticsChecklist");
// Holds the automatic-sampling flag: "TRUE" stands for manual mode off.
const QString SpectrumManualModeKey = QStringLiteral("SpectralAnalyzerManualMode");
const QString SpectrumMaxSamplesKey = QStringLiteral("MaxPossibleNumSamples");
const QString SpectrumFillBinsKey = QStringLiteral("FFTFillBins");
const QString SpectrumInactiveBinKey = QStringLiteral("InactiveBinColorSyle");

constexpr int SpectrumUnset = -1;
constexpr int SpectrumEnabledAlways = -2;
// Enabled only with automatic sampling and the manual-mode command available.
constexpr int SpectrumEnabledBins = -3;

// One row of the metadata table. Rows are filled by position, so moving or inserting a field means
// reordering the rows as well. The text fields are resource string ids; a zero whatsThis, a null
// icon and a zero category mean that the row sets none.
struct SpectrumMetaEntry
{
    const char* name;
    int display, toolTip, whatsThis;
    int facing;
    const char* icon;
    int showDisplayName, checkable, splitButton, userUndo, separatorBefore, showIconText;
    // Either an index into mCommandFlags, which must be zero or more, or one of the negative codes
    // above.
    int enabled;
    int category;
};

// Names are compared exactly, spelling included, and the first match wins. Read across,
// PropFillBins has facing 1, no icon, a hidden display name, is checkable, has user-controlled
// undo off, leaves the enabled state alone and replaces the common category by string 11007.
const SpectrumMetaEntry SpectrumMetaEntries[] = {
    { "PropAutoScale", 11088, 11089, 11090, 2, "general_VertScaleToFit.ico", 0, 0, SpectrumUnset, 1,
        SpectrumUnset, SpectrumUnset, VNSpectralAnalyzer::AutoScaleFlag, 0 },
    { "PropCreateSmartTool", 11058, 11059, 11060, 2, "graph_SmartTool.ico", SpectrumUnset, 0, SpectrumUnset,
        1, SpectrumUnset, SpectrumUnset, VNSpectralAnalyzer::CreateSmartToolFlag, 0 },
    { "AvailableDataSets", 11667, 11668, 11669, 6, "tool_ExperimentData.ico", 0, 1, 0, 1, 1, SpectrumUnset,
        VNSpectralAnalyzer::AvailableDataSetsFlag, 0 },
    { "PropDeleteActiveElement", 11691, 11692, 11693, 2, "delete-icon.png", 0, 0, SpectrumUnset, 1,
        SpectrumUnset, SpectrumUnset, VNSpectralAnalyzer::DeleteActiveElementFlag, 0 },
    { "PropAddNewTrace", 11061, 11062, 11063, 2, "graph_AddAxis.ico", SpectrumUnset, 0, SpectrumUnset,
        SpectrumUnset, 1, SpectrumUnset, VNSpectralAnalyzer::AddNewTraceFlag, 0 },
    { "PropAddNewPlotArea", 11100, 11101, 11102, 2, "graph_AddPlot.ico", 0, 0, SpectrumUnset, 1,
        SpectrumUnset, SpectrumUnset, VNSpectralAnalyzer::AddNewPlotAreaFlag, 0 },
    { "PropNormalizeData", 11064, 11065, 11066, 2, "FFT_Normalize.ico", SpectrumUnset, 1, SpectrumUnset,
        SpectrumUnset, SpectrumUnset, SpectrumUnset, VNSpectralAnalyzer::NormalizeDataFlag, 0 },
    { "PropCreateSnapshots", 11067, 11068, 11069, 2, "general_Snapshot.ico", SpectrumUnset, 0, SpectrumUnset,
        SpectrumUnset, SpectrumUnset, SpectrumUnset, SpectrumUnset, 0 },
    { "PropCommandCreateAnnotaiton", 11070, 11071, 0, 2, "FFT_Annotation.ico", SpectrumUnset, 0,
        SpectrumUnset, SpectrumUnset, SpectrumUnset, SpectrumUnset, VNSpectralAnalyzer::CreateAnnotationFlag,
        0 },
    { "PropMaxPossibleNumberOfSamples", 11073, 11074, 11075, 1, "general_VisibilityMenu.ico", SpectrumUnset,
        0, SpectrumUnset, 1, SpectrumUnset, SpectrumUnset, SpectrumUnset, 0 },
    { "PropManualMode", 11076, 11077, 11078, 2, "FFT_ManualMode.ico", SpectrumUnset, 1, SpectrumUnset, 0,
        SpectrumUnset, 1, VNSpectralAnalyzer::ManualModeFlag, 0 },
    { "PropManModeIncreaseBins", 11079, 11080, 11081, 2, "FFT_IncreasePoints.ico", SpectrumUnset, 0,
        SpectrumUnset, SpectrumUnset, 1, SpectrumUnset, SpectrumEnabledBins, 0 },
    { "PropManModeDecreaseBins", 11082, 11083, 11084, 2, "FFT_DecreasePoints.ico", SpectrumUnset, 0,
        SpectrumUnset, SpectrumUnset, SpectrumUnset, SpectrumUnset, SpectrumEnabledBins, 0 },
    { "PropActivateMoveMode", 11085, 11086, 11087, 2, "graph_AllowAxesRearrange.ico", 0, 1, SpectrumUnset, 0,
        SpectrumUnset, SpectrumUnset, VNSpectralAnalyzer::ActivateMoveModeFlag, 0 },
    { "PropFillBins", 11134, 11135, 11136, 1, nullptr, 0, 1, SpectrumUnset, 0, SpectrumUnset, SpectrumUnset,
        SpectrumUnset, 11007 },
    { "PropInactiveBinColorSyle", 11137, 11138, 11139, 1, nullptr, 0, SpectrumUnset, SpectrumUnset, 0,
        SpectrumUnset, SpectrumUnset, SpectrumEnabledAlways, 11007 },
};

// Calls the given setter unless the value is unset: -1 leaves the metadata's own default, 0 passes
// false and 1 passes true.
void SetSpectrumFlag(ZPropertyMetaData& data, void (ZPropertyMetaData::*setter)(bool), int value)
{
    if (value != SpectrumUnset)
        (data.*setter)(value != 0);
}
} // namespace

QString VNSpectralAnalyzer::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    // Set before the lookup so that a name without a table row has a category too; a row with its
    // own category overwrites it below.
    data.SetCategory(ZResourceManager::GetString(11044));
    const auto entry = std::find_if(std::begin(SpectrumMetaEntries), std::end(SpectrumMetaEntries),
        [&](const SpectrumMetaEntry& e) { return propertyName == QLatin1String(e.name); });
    if (entry == std::end(SpectrumMetaEntries))
        return data.ToXml();
    data.SetDisplayName(ZResourceManager::GetString(entry->display));
    data.SetToolTip(ZResourceManager::GetString(entry->toolTip));
    if (entry->whatsThis != 0)
        data.SetWhatsThis(ZResourceManager::GetString(entry->whatsThis));
    data.SetFacing(entry->facing);
    if (entry->icon)
        data.SetIcon(QString::fromLatin1(entry->icon));
    SetSpectrumFlag(data, &ZPropertyMetaData::SetShowDisplayName, entry->showDisplayName);
    SetSpectrumFlag(data, &ZPropertyMetaData::SetCheckable, entry->checkable);
    SetSpectrumFlag(data, &ZPropertyMetaData::SetSplitButton, entry->splitButton);
    SetSpectrumFlag(data, &ZPropertyMetaData::SetUserControlledUndoCommand, entry->userUndo);
    SetSpectrumFlag(data, &ZPropertyMetaData::SetToolBarSeparatorBefore, entry->separatorBefore);
    SetSpectrumFlag(data, &ZPropertyMetaData::SetShowIconText, entry->showIconText);
    // The negative codes are tested before the value is used as an index. Cast to size_t, -2 would
    // become a huge number and read far outside mCommandFlags.
    if (entry->enabled == SpectrumEnabledAlways)
        data.SetEnabled(true);
    else if (entry->enabled == SpectrumEnabledBins)
        data.SetEnabled(mAutomaticSampling && mCommandFlags[ManualModeFlag]);
    else if (entry->enabled != SpectrumUnset)
        data.SetEnabled(mCommandFlags[size_t(entry->enabled)]);
    if (entry->category != 0)
        data.SetCategory(ZResourceManager::GetString(entry->category));
    return data.ToXml();
}

// Adds one child to the given element and attaches it only after everything is written into it, so
// the early return leaves the element as it was. Plot areas are written in list order, which
// matters because Load matches them by position.
void VNSpectralAnalyzer::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    QDomElement spectrum = document.createElement(SpectrumElement);
    if (spectrum.isNull()) {
        qCWarning(spectrumFileLog) << "no element to save the FFT display into";
        return;
    }
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        QDomElement own = document.createElement(SpectrumPlotAreaKey);
        plotArea->Save(own);
        spectrum.appendChild(own);
    }
    CheckedNameList statistics;
    statistics.mEnabled = mStatistics.mState;
    // The item number ties a name to its check mark. An item with no recorded check is written as
    // unchecked.
    for (int item = 0; item < mStatistics.mNames.size(); ++item) {
        statistics.mNames.append(mStatistics.mNames.at(item));
        statistics.mChecked[item] = mStatistics.mChecks.value(item, false);
    }
    XmlWriteCheckedNameList(spectrum, SpectrumStatisticsKey, statistics);
    XmlWriteBoolAttribute(spectrum, SpectrumManualModeKey, mAutomaticSampling);
    XmlWriteIntAttribute(spectrum, SpectrumMaxSamplesKey, mMaxPossibleNumberOfSamples);
    XmlWriteBoolAttribute(spectrum, SpectrumFillBinsKey, mFillBins);
    XmlWriteIntElement(spectrum, SpectrumInactiveBinKey, mInactiveBinColorStyle.GetIndex());
    // A QDomNode copy refers to the same underlying node, so what the tools append to toolParent
    // ends up inside spectrum.
    QDomNode toolParent = spectrum;
    ZSmartToolOwner::Save(toolParent, QList<ZPlotArea*>(mPlotAreas.cbegin(), mPlotAreas.cend()));
    element.appendChild(spectrum);
}

// When the file lacks them, the sample count, the statistics and the sampling flag keep their
// current values, while the fill-bins flag and the inactive-bin colouring get fixed fallbacks.
// Without a display element it returns before changing any of the display's state.
void VNSpectralAnalyzer::Load(QDomElement& element)
{
    // Opening is no step of the user's: the undo stack stays as it was.
    ZUndoRecordingOff off;
    // The workbook item's own element bears the display's name too and holds the saved one.
    QDomElement spectrum = element.firstChildElement(SpectrumElement);
    if (spectrum.isNull() && element.tagName() == SpectrumElement)
        spectrum = element;
    if (spectrum.isNull()) {
        qCInfo(spectrumFileLog) << "no FFT display element to open";
        return;
    }
    bool ok = false;
    const int samples = XmlIntAttributeOr(spectrum, SpectrumMaxSamplesKey, mMaxPossibleNumberOfSamples, &ok);
    if (ok)
        mMaxPossibleNumberOfSamples = ClampLoadedSampleCount(samples);
    // The list is replaced as a whole when the file has one, so old names and marks cannot mix
    // with the loaded ones.
    if (!spectrum.firstChildElement(SpectrumStatisticsKey).isNull()) {
        CheckedNameList statistics;
        XmlReadCheckedNameList(spectrum, SpectrumStatisticsKey, statistics);
        mStatistics.mNames.clear();
        mStatistics.mChecks.clear();
        for (int item = 0; item < statistics.mNames.size(); ++item) {
            mStatistics.mNames << statistics.mNames.at(item);
            mStatistics.mChecks[item] = statistics.mChecked.value(item, false);
        }
        mStatistics.mState = statistics.mEnabled;
    }
    mAutomaticSampling = XmlBoolAttributeOr(spectrum, SpectrumManualModeKey, mAutomaticSampling);

    int index = 0;
    // Saved areas are matched to existing ones by position. With one area present and three in the
    // file, index 0 loads into the present area and indexes 1 and 2 go to CreatePlotArea.
    for (QDomElement own = spectrum.firstChildElement(SpectrumPlotAreaKey); !own.isNull();
         own = own.nextSiblingElement(SpectrumPlotAreaKey), ++index) {
        // Limits how many areas a file can make the display create; those already read stay
        // loaded.
        if (index >= MostPlotAreasFromFile) {
            qCWarning(spectrumFileLog) << "the file holds more than" << MostPlotAreasFromFile
                                       << "plot areas; the rest are not opened";
            break;
        }
        VNPlotArea* plotArea = index < mPlotAreas.size() ? mPlotAreas.at(index) : CreatePlotArea(index, true);
        if (mPlotAreas.size() > 1)
            SetSeveralPlotAreasFlag(true);
        if (auto* fft = dynamic_cast<VNPlotAreaFFT*>(plotArea))
            fft->Load(own);
    }
    // No plot-area child was found, so the active area reads its settings from the display element
    // itself.
    if (index == 0) {
        if (VNPlotAreaFFT* fft = ActiveFFTPlotArea())
            fft->Load(spectrum);
    }
    // Save writes no normalization at the display's own level. The display takes it over from the
    // active area, so this has to follow the loading of the areas.
    if (VNPlotAreaFFT* fft = ActiveFFTPlotArea())
        mNormalize = fft->GetNormalization();
    OpenTools(spectrum);
    // Read a second time so that the file's value holds even if loading the areas or tools changed
    // the member. Without the attribute the member stays as it is at this point.
    mAutomaticSampling = XmlBoolAttributeOr(spectrum, SpectrumManualModeKey, mAutomaticSampling);
    SetManualMode(mAutomaticSampling);
    mFillBins = XmlBoolAttributeOr(spectrum, SpectrumFillBinsKey, false);
    // A failed read gives 1 without a warning, while a value outside -1 to 2 gives 1 with one: -1
    // is kept, 3 becomes 1.
    int inactive = 1;
    if (!XmlReadIntElement(spectrum, SpectrumInactiveBinKey, inactive))
        inactive = 1;
    if (inactive < -1 || inactive > 2) {
        qCWarning(spectrumFileLog) << "an unknown inactive-bin colouring" << inactive << "becomes 1";
        inactive = 1;
    }
    VNMultiRunDisplay::SetFillBins(mFillBins);
    ZListType style = mInactiveBinColorStyle;
    style.SetIndex(inactive);
    SetInactiveBinColorStyle(style);
    // The panes hear the opposite first and the saved value last.
    SetManualMode(mAutomaticSampling);
    LayoutPlotAreas();
}
