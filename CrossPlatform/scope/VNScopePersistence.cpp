/*
 * Describes the scope's properties to the UI and writes and reads the scope as XML. The metadata
 * comes from one constant table, searched by property name, with the current enabled flag mixed
 * in. Saving writes the two modes, the trigger, the plot areas and the tools into one scope
 * element. Loading goes in an order that matters: plot areas first, since tools and the trigger's
 * level axis depend on them, then the trigger settings, and the UI is told last.
 */
#include "CrossPlatform/scope/VNScope.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/scope/VNScopeTriggerControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QtDebug>

#include <algorithm>
#include <iterator>

namespace {

// These names are the saved format, shared by Save and Load. Changing one means that scopes saved
// before no longer give back that part.
const QString ScopeElement = QStringLiteral("VNScope");
const QString AutoModeKey = QStringLiteral("ScopeDisplayAutoModeEnabled");
const QString MoveModeKey = QStringLiteral("ScopeDisplayMoveModeEnabled");
const QString TriggerElementKey = QStringLiteral("ScopeDisplayTriggerElement");
const QString PlotAreaElementKey = QStringLiteral("ScopeDisplayPlotAreaElement");
// A file may not grow the scope without bound.
constexpr int MostScopePlotAreasFromFile = 16;

// One row per property. The numbers for texts are resource identifiers, looked up at each call of
// GetMetaData rather than stored as strings.
struct ScopeEntry
{
    const char* name;
    int separatorBefore;
    int display, toolTip, whatsThis;
    int facing;
    int showDisplayName; // -1: not set
    const char* icon;
    int checkable;
    // -1: not set, as for userUndo. Other values are passed on as a bool, so 0 is an explicit no
    // and differs from leaving the setting alone.
    int splitButton;
    int stateDisplayName; // 0: not set
    int userUndo;
    // Links the row to its element in mCommandFlags; a wrong flag here would show another
    // command's enabled state.
    VNScope::CommandFlag flag;
};

// The name has to equal the Q_PROPERTY name exactly, since the search compares whole strings with
// case. The order of rows does not matter to the search.
const ScopeEntry ScopeEntries[] = {
    { "PropAutoScale", 0, 11649, 11650, 11651, 2, 0, "graph_ScaleToFit.ico", 0, -1, 0, 1,
        VNScope::AutoScaleFlag },
    { "PropSmartTool", 0, 11652, 11653, 11654, 2, -1, "graph_SmartTool.ico", 0, -1, 0, -1,
        VNScope::SmartToolFlag },
    { "PropTriggerSettings", 0, 11655, 11657, 11658, 6, 0, "scope_Trigger.ico", 1, 1, 11656, 0,
        VNScope::TriggerSettingsFlag },
    { "PropOneShotTrace", 0, 11659, 11660, 11661, 2, -1, "scope_SingleTrace.ico", 1, -1, 0, -1,
        VNScope::OneShotTraceFlag },
    { "PropTransferTraceData", 0, 11662, 11663, 11664, 2, -1, "general_Snapshot.ico", 0, -1, 0, -1,
        VNScope::TransferTraceDataFlag },
    { "AvailableDataSets", 1, 11667, 11668, 11669, 6, 0, "tool_ExperimentData.ico", 1, 0, 0, 1,
        VNScope::AvailableDataSetsFlag },
    { "PropIncrementTraceOffset", 0, 11670, 11671, 11672, 2, -1, "scope_IncreaseOffset.ico", 0, -1, 0, -1,
        VNScope::IncrementTraceOffsetFlag },
    { "PropZeroTraceOffset", 0, 11676, 11677, 11678, 2, -1, "scope_RemoveOffset.ico", 0, -1, 0, -1,
        VNScope::ZeroTraceOffsetFlag },
    { "PropDecrementTraceOffset", 0, 11673, 11674, 11675, 2, -1, "scope_DecreaseOffset.ico", 0, -1, 0, -1,
        VNScope::DecrementTraceOffsetFlag },
    { "PropIncrementDataPointCount", 1, 11679, 11680, 11681, 2, -1, "scope_IncreasePoints.ico", 0, -1, 0, -1,
        VNScope::IncrementDataPointCountFlag },
    { "PropDecrementDataPointCount", 0, 11682, 11683, 11684, 2, -1, "scope_DecreasePoints.ico", 0, -1, 0, -1,
        VNScope::DecrementDataPointCountFlag },
    { "PropAddNewTrace", 1, 11685, 11686, 11687, 2, -1, "graph_AddAxis.ico", 0, -1, 0, -1,
        VNScope::AddNewTraceFlag },
    { "PropDeleteActiveElement", 0, 11691, 11692, 11693, 2, 0, "delete-icon.png", 0, -1, 0, 1,
        VNScope::DeleteActiveElementFlag },
    { "PropActivateMoveMode", 0, 11688, 11689, 11690, 2, 0, "graph_AllowAxesRearrange.ico", 1, -1, 0, 0,
        VNScope::ActivateMoveModeFlag },
    { "PropAutomaticMode", 0, 11646, 11647, 11648, 2, 0, "scope_AutoMode.ico", 1, -1, 0, 0,
        VNScope::AutomaticModeFlag },
};

} // namespace

QString VNScope::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetToolBarSeparatorBefore(false);
    const auto entry = std::find_if(std::begin(ScopeEntries), std::end(ScopeEntries),
        [&](const ScopeEntry& e) { return propertyName == QLatin1String(e.name); });
    // An unknown name is no error: the result then holds just the name and the cleared separator.
    if (entry == std::end(ScopeEntries))
        return data.ToXml();
    data.SetToolBarSeparatorBefore(entry->separatorBefore != 0);
    data.SetDisplayName(ZResourceManager::GetString(entry->display));
    data.SetToolTip(ZResourceManager::GetString(entry->toolTip));
    data.SetWhatsThis(ZResourceManager::GetString(entry->whatsThis));
    data.SetFacing(entry->facing);
    // Example: PropSmartTool has -1, -1, 0 and -1 in the optional fields, so all four optional
    // setters are skipped. PropTriggerSettings has 0, 1, 11656 and 0, so all four run, with false,
    // true, the text of 11656 and false.
    if (entry->showDisplayName >= 0)
        data.SetShowDisplayName(entry->showDisplayName != 0);
    data.SetIcon(QString::fromLatin1(entry->icon));
    data.SetCheckable(entry->checkable != 0);
    if (entry->splitButton >= 0)
        data.SetSplitButton(entry->splitButton != 0);
    if (entry->stateDisplayName != 0)
        data.SetStateDisplayName(ZResourceManager::GetString(entry->stateDisplayName));
    if (entry->userUndo >= 0)
        data.SetUserControlledUndoCommand(entry->userUndo != 0);
    data.SetEnabled(mCommandFlags[size_t(entry->flag)]);
    return data.ToXml();
}

void VNScope::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    // The workbook item names the element after the scope; anywhere else the scope makes its own.
    QDomElement scope = element.tagName() == ScopeElement ? element : document.createElement(ScopeElement);
    if (scope.isNull()) {
        qWarning() << "VNScope: no element to save into";
        return;
    }
    // From here on the work is done on scope, which is either the caller's element or a fresh one
    // that is not yet part of the document tree.
    XmlWriteBoolAttribute(scope, AutoModeKey, mAutomaticMode);
    XmlWriteBoolAttribute(scope, MoveModeKey, IsMoveMode());
    if (mTriggerControl) {
        QDomElement trigger = document.createElement(TriggerElementKey);
        mTriggerControl->SaveTriggerAttributes(trigger);
        scope.appendChild(trigger);
    }
    // List order is the only link between a saved element and its plot area; no index is written,
    // and Load matches them by position.
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        QDomElement own = document.createElement(PlotAreaElementKey);
        plotArea->Save(own);
        scope.appendChild(own);
    }
    // A QDomNode is a handle to the same node, not a copy, so what the tools append to toolParent
    // ends up in scope.
    QDomNode toolParent = scope;
    const QList<VNPlotArea*> active = ScopePlotAreas();
    // Only the active plot area's tools are saved. The list is rebuilt from iterators because a
    // QList of VNPlotArea pointers does not convert to one of ZPlotArea pointers.
    VNSmartToolOwner::Save(toolParent, QList<ZPlotArea*>(active.cbegin(), active.cend()));
    // Only a scope element made here needs attaching; the caller's own element cannot be appended
    // to itself.
    if (scope != element)
        element.appendChild(scope);
}

void VNScope::Load(QDomElement& element)
{
    const QDomElement scope
        = element.tagName() == ScopeElement ? element : element.firstChildElement(ScopeElement);
    // Leaves the scope just as it was; no mode, plot area or tool has been touched yet.
    if (scope.isNull()) {
        qInfo() << "VNScope: no scope element to open";
        return;
    }
    bool automatic = false;
    XmlReadBoolAttribute(scope, AutoModeKey, automatic);
    // Goes through the slot rather than the field, as a user's switch would. The same holds for
    // the move mode below.
    OnAutomaticMode(automatic);
    bool moving = false;
    XmlReadBoolAttribute(scope, MoveModeKey, moving);
    OnActivateMoveMode(moving);

    int index = 0;
    for (QDomElement own = scope.firstChildElement(PlotAreaElementKey); !own.isNull();
         own = own.nextSiblingElement(PlotAreaElementKey), ++index) {
        // Indices 0 to 15 are opened; the seventeenth element, index 16, ends the loop with the
        // warning.
        if (index >= MostScopePlotAreasFromFile) {
            qWarning() << "VNScope: the file holds more than" << MostScopePlotAreasFromFile
                       << "plot areas; the rest are not opened";
            break;
        }
        // Existing plot areas are reused before new ones are made: a scope with one area that
        // opens a file with three loads the first into it and creates areas 1 and 2.
        VNPlotArea* plotArea = index < mPlotAreas.size() ? mPlotAreas.at(index) : CreatePlotArea(index, true);
        // A plot area that cannot be created ends this loop only; the tools and the trigger are
        // still loaded.
        if (!plotArea)
            break;
        plotArea->Load(own);
    }
    // Fetched after the loop, because the plot areas that the tools attach to may have been
    // created there.
    const QList<VNPlotArea*> active = ScopePlotAreas();
    OpenTools(scope, QList<ZPlotArea*>(active.cbegin(), active.cend()));
    // The saved axes exist only now, so the trigger is tied to the first left axis here, before
    // its own attributes are read.
    BindTriggerToFirstAxis();
    if (mTriggerControl) {
        // A scope without its trigger element opens with the trigger off and the other defaults.
        mTriggerControl->LoadTriggerAttributes(scope.firstChildElement(TriggerElementKey));
        // Follows the attributes, so that the window is worked out from the loaded settings.
        mTriggerControl->UpdateTimeWindow();
    }
    RebuildTriggerList();
    LayoutPlotAreas();
    // Comes last, so that listeners that read properties in response find the loaded state.
    emit UpdateProperties(true);
}
