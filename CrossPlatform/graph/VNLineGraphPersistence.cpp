/*
 * Writes a line graph's settings, curve-fit choices, plot areas and tools into one XML element,
 * and rebuilds the graph from such an element. Loading follows a fixed order: graph-wide flags,
 * then plot areas, then tools, then the way of following and the tick lists, which are applied to
 * the plot areas just opened. While this runs mOpening is true; once it is false again the
 * properties are refreshed. Curve fits are stored by type number and translated to list positions
 * on reading, with a second path for the form that stored positions.
 */
#include "CrossPlatform/graph/VNLineGraph.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>
#include <QtDebug>

namespace {

// Saving and loading share these keys, so changing a string makes that setting unreadable in files
// already saved.
const QString GraphElement = QStringLiteral("VNLineGraph");
const QString MirroredKey = QStringLiteral("LineGraphShowMirroredIndependentAxes");
const QString AreaUnderCurveKey = QStringLiteral("LineGraphShowAreaUnderCurve");
const QString AddDataSetsKey = QStringLiteral("LineGraphAddDataSets");
const QString MovementKey = QStringLiteral("LineGraphAllowAxisAndPlotAreaMovement");
const QString AutoScaleFromZeroKey = QStringLiteral("LineGraphAutoScaleFromZero");
const QString ScalingBehaviorKey = QStringLiteral("LineGraphAutoScalingBehavior");
const QString StatisticsKey = QStringLiteral("LineGraphStatisticsSelections");
const QString FitTypesKey = QStringLiteral("LineGraphSavedCurveFitTypeNotMenuIndex");
const QString FitSelectionsKey = QStringLiteral("LineGraphCurveFitSelections");
const QString FitStateKey = QStringLiteral("LineGraphCurveFitState");
const QString FitCheckedKey = QStringLiteral("LineGraphCurveFitChecked");
const QString FitTypeKey = QStringLiteral("LineGraphCurveFitType");
const QString UserFitKey = QStringLiteral("LineGraphMostRecentUserDefinedCurveFitExpression");
const QString PlotAreaKey = QStringLiteral("LineGraphPlotAreaElement");

// A received file may name any number of plot areas; beyond this many a graph is of no use.
constexpr int MostPlotAreasFromFile = 20;

// The list's mIndex has no place in the result, which is why the readers set it to -1 after taking
// over a stored list.
CheckedNameList ToNameList(const ZCheckListWithStateType& list)
{
    CheckedNameList names;
    names.mNames = list.mNames;
    for (auto check = list.mChecks.cbegin(); check != list.mChecks.cend(); ++check)
        names.mChecked[check.key()] = check.value();
    names.mEnabled = list.mState;
    return names;
}

// A flag missing from the file reads as 0 and so comes out false; any other number than 0 is true.
bool IntFlag(const QDomElement& element, const QString& key)
{
    return XmlIntAttributeOr(element, key, 0) != 0;
}

} // namespace

// QDomElement is a handle to a shared node, so when the caller's element already has the graph's
// name, everything below is written straight into it.
void VNLineGraph::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    // The workbook item names the element after the graph; anywhere else the graph makes its own.
    QDomElement graph = element.tagName() == GraphElement ? element : document.createElement(GraphElement);
    // Nothing has been written yet, so leaving here keeps the caller's element as it was.
    if (graph.isNull()) {
        qWarning() << "VNLineGraph: no element to save into";
        return;
    }
    graph.setAttribute(MirroredKey, mShowMirroredAxes ? 1 : 0);
    graph.setAttribute(AreaUnderCurveKey, mAreaUnderCurve ? 1 : 0);
    graph.setAttribute(AddDataSetsKey, GetAddsNewDataSets() ? 1 : 0);
    // Load does not read this value back; it switches move mode off instead.
    graph.setAttribute(MovementKey, GetDragState());
    XmlWriteCheckedNameList(graph, AutoScaleFromZeroKey, ToNameList(mAutoScaleOptions));
    XmlWriteFlaggedIntElement(
        graph, ScalingBehaviorKey, mAutoScalingBehaviors.mState, mAutoScalingBehaviors.GetIndex());
    XmlWriteCheckedNameList(graph, StatisticsKey, ToNameList(mStatisticsList));
    // Marks the fits below as stored by type. The reader tests only that the attribute is present,
    // not its value; without it the fits would be read in the older form, as list positions.
    graph.setAttribute(FitTypesKey, 1);

    QDomElement fits = document.createElement(FitSelectionsKey);
    XmlWriteBoolAttribute(fits, FitStateKey, mCurveFitList.mState);
    // Only ticked fits get an element, so an unticked fit is simply absent from the file.
    for (int index = 0; index < mCurveFitList.mNames.size(); ++index) {
        if (!mCurveFitList.mChecks.value(index, false))
            continue;
        QDomElement checked = document.createElement(FitCheckedKey);
        // The type number stays valid when the list is reordered. If position 4 maps to type 9,
        // then 9 is written, and CurveFitMenuIndex(9) finds whatever position holds that type on
        // opening.
        checked.setAttribute(FitTypeKey, mCurveFitIndexMap.value(index, 0));
        fits.appendChild(checked);
    }
    graph.appendChild(fits);
    graph.setAttribute(UserFitKey, RecentUserFitExpression());
    // The order of these elements is the order of the plot areas: Load numbers them from 0 as it
    // meets them.
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        QDomElement own = document.createElement(PlotAreaKey);
        plotArea->Save(own);
        graph.appendChild(own);
    }
    // The tool owner takes a list of base-class pointers, and a QList of derived pointers does not
    // convert to one, so the pointers are copied over.
    const QList<ZPlotArea*> plotAreas(mPlotAreas.cbegin(), mPlotAreas.cend());
    VNSmartToolOwner::Save(graph, plotAreas);
    // The comparison asks whether both handles refer to the same node, not whether the contents
    // match. Only an element made here still needs a parent.
    if (graph != element)
        element.appendChild(graph);
}

// Accepts either the graph's own element or a parent holding it as a direct child.
void VNLineGraph::Load(QDomElement& element)
{
    const QDomElement graph
        = element.tagName() == GraphElement ? element : element.firstChildElement(GraphElement);
    // No member has changed up to here, so a missing graph element leaves the graph as it is.
    if (graph.isNull()) {
        qInfo() << "VNLineGraph: no graph element to open";
        return;
    }
    const int kindBefore = mPlottedDataKind;
    // The runs the file shows come back while it opens: the graph keeps the ranges it was saved with.
    mOpening = true;
    ApplyMirroredAxes(IntFlag(graph, MirroredKey));
    mAreaUnderCurve = IntFlag(graph, AreaUnderCurveKey);
    SetAddNewDataSets(IntFlag(graph, AddDataSetsKey));
    // A graph opens ready for work, whatever the file says about moving axes.
    SetMoveMode(false);

    CheckedNameList names;
    if (XmlReadCheckedNameList(graph, AutoScaleFromZeroKey, names)) {
        mAutoScaleOptions.mNames = names.mNames;
        mAutoScaleOptions.mChecks.clear();
        for (auto check = names.mChecked.cbegin(); check != names.mChecked.cend(); ++check)
            mAutoScaleOptions.mChecks[check.key()] = check.value();
        mAutoScaleOptions.mState = names.mEnabled;
        mAutoScaleOptions.mIndex = -1;
    }
    // The state just read is overridden: this list's own state is off after opening, as in
    // ApplyAutoScaleFromZeroOption. Entry 0 exists from here on and agrees with
    // mAutoScaleFromZero. Without a stored list, the graph keeps the choice it had.
    mAutoScaleOptions.mState = false;
    mAutoScaleOptions.mChecks[0] = mAutoScaleOptions.mChecks.value(0, false);
    mAutoScaleFromZero = mAutoScaleOptions.mChecks.value(0);
    // This still applies the graph's current way of following. The file's choice is read after the
    // plot areas are loaded.
    mAutoScalingEnabled = mAutoScalingBehaviors.mState;
    SetAutoScalingBehavior(mAutoScalingBehaviors.GetIndex());
    ApplyMirroredAxes(IntFlag(graph, MirroredKey));

    // Becomes true as soon as one plot area carries fits of its own; the graph's list is then not
    // pushed onto any of them.
    bool perPlotAreaFits = false;
    int index = 0;
    for (QDomElement own = graph.firstChildElement(PlotAreaKey); !own.isNull();
         own = own.nextSiblingElement(PlotAreaKey), ++index) {
        // The index starts at 0, so elements 0 to 19 are opened and the 21st, index 20, ends the
        // loop.
        if (index >= MostPlotAreasFromFile) {
            qWarning() << "VNLineGraph: the file holds more than" << MostPlotAreasFromFile
                       << "plot areas; the rest are not opened";
            break;
        }
        // The first saved plot area goes into the one the graph already has; creating another
        // would leave one more than the file holds.
        VNPlotArea* plotArea
            = index == 0 && !mPlotAreas.isEmpty() ? mPlotAreas.first() : CreatePlotArea(index, true);
        if (!plotArea)
            break;
        plotArea->Load(own);
        const QDomElement saved = own.firstChildElement(QStringLiteral("ZPlotArea"));
        if (saved.hasAttribute(QStringLiteral("ZPASavedCurveFitTypeNotMenuIndex"))
            || !saved.firstChildElement(QStringLiteral("ZPACurveFitSelections")).isNull())
            perPlotAreaFits = true;
    }

    // The tools are opened with the full list of plot areas, so this has to come after the loop
    // above.
    OpenTools(graph, QList<ZPlotArea*>(mPlotAreas.cbegin(), mPlotAreas.cend()));

    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers())
                renderer->ShowSelectedStatisticsChanged();
        }
    }

    // The way of following the file chose is the one the graph then follows, in every plot area and in
    // those added later, as the list shows it; the scroll modes a plot area saved give way to it, its
    // saved values stay.
    bool enabled = mAutoScalingBehaviors.mState;
    int behavior = mAutoScalingBehaviors.GetIndex();
    if (XmlReadFlaggedIntElement(graph, ScalingBehaviorKey, enabled, behavior)) {
        mAutoScalingBehaviors.mState = enabled;
        mAutoScalingBehaviors.SetIndex(behavior);
    }
    // Assigned directly, because SetAutoScalingBehavior would overwrite the scaling values each
    // plot area has just loaded.
    mAutoScalingEnabled = mAutoScalingBehaviors.mState;
    mAutoScalingBehavior = mAutoScalingBehaviors.GetIndex();
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        ApplyFollowingScrollModes(*plotArea);

    ReadStatisticsSelections(graph);
    ReadCurveFitSelections(graph);

    // Needs mCurveFitList as ReadCurveFitSelections has just filled it, so the two steps cannot
    // change places.
    if (!perPlotAreaFits) {
        for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
            plotArea->SetCurveFitSelections(mCurveFitList);
            plotArea->SetShowCurveFits(mCurveFitList.mState);
        }
    }
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        plotArea->RefreshRenderersAfterOpen();

    // The expression is shared by all graphs, so a file without one leaves the current text alone.
    const QString expression = graph.attribute(UserFitKey);
    if (!expression.isEmpty())
        SetRecentUserFitExpression(expression);

    mOpening = false;
    // A follow action noted while opening is dropped; carried out later, it could move the ranges
    // the file has just restored.
    mFollowPending = FollowAction::None;
    UpdatePlottedDataKind();
    if (mPlottedDataKind != kindBefore)
        UpdateProperties(true);
    UpdateProperties(true);
}

// Ticks are matched by position. Only the number of names is compared, not the names themselves.
void VNLineGraph::ReadStatisticsSelections(const QDomElement& graph)
{
    CheckedNameList stored;
    const bool present = XmlReadCheckedNameList(graph, StatisticsKey, stored);
    const int count = mStatisticsList.mNames.size();
    if (present && stored.mNames.size() == count) {
        mStatisticsList.mChecks.clear();
        for (auto check = stored.mChecked.cbegin(); check != stored.mChecked.cend(); ++check) {
            // The stored positions come from the file and may lie outside the list even when the
            // number of names agrees.
            if (check.key() >= 0 && check.key() < count)
                mStatisticsList.mChecks[check.key()] = check.value();
        }
        mStatisticsList.mState = stored.mEnabled;
        mStatisticsList.mIndex = -1;
        return;
    }
    // Another length: keep only the stored checks of entries this list has, and leave the rest off.
    mStatisticsList.mChecks.clear();
    // A missing list comes here too. With six entries and a stored list of four that ticks only
    // entry 1, entry 1 ends up on and the others off. mState keeps its value.
    for (int entry = 0; entry < count; ++entry) {
        if (stored.mChecked.contains(entry)) {
            mStatisticsList.mChecks[entry] = stored.mChecked.value(entry);
        } else {
            mStatisticsList.mChecks[entry] = false;
            qDebug() << "VNLineGraph::Open"
                     << "initialize: " + mStatisticsList.mNames.at(entry);
        }
    }
}

// Reads two forms: ticked fits by type number when the marker attribute is present, otherwise an
// older list of ticks by position.
void VNLineGraph::ReadCurveFitSelections(const QDomElement& graph)
{
    if (graph.hasAttribute(FitTypesKey)) {
        const QDomElement fits = graph.firstChildElement(FitSelectionsKey);
        if (fits.isNull())
            return;
        if (fits.hasAttribute(FitStateKey)) {
            const QString state = fits.attribute(FitStateKey);
            // Both spellings of true are accepted; any other text turns the state off.
            mCurveFitList.mState = state == QLatin1String("TRUE") || state == QLatin1String("1");
        }
        for (QDomElement checked = fits.firstChildElement(FitCheckedKey); !checked.isNull();
             checked = checked.nextSiblingElement(FitCheckedKey)) {
            bool ok = false;
            const int type = XmlIntAttributeOr(checked, FitTypeKey, -1, &ok);
            const int entry = ok ? CurveFitMenuIndex(type) : -1;
            // One unknown or unreadable type costs only that fit; the remaining ones are still
            // read.
            if (entry < 0) {
                qInfo() << "VNLineGraph: skipped an unknown curve-fit type" << checked.attribute(FitTypeKey);
                continue;
            }
            SetCurveFitEntry(entry, true);
        }
        return;
    }
    CheckedNameList older;
    if (!XmlReadCheckedNameList(graph, FitSelectionsKey, older))
        return;
    mCurveFitList.mState = older.mEnabled;
    for (auto check = older.mChecked.cbegin(); check != older.mChecked.cend(); ++check) {
        // Older positions are translated before use: a tick stored at 7 goes to entry 8. Unticked
        // entries and positions outside the old list give -1 and are skipped.
        const int entry = check.value() ? MapOldCurveFitIndex(check.key()) : -1;
        if (entry >= 0)
            SetCurveFitEntry(entry, true);
    }
}
