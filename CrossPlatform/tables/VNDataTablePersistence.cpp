/*
 * Writes the table's settings and sections to XML, restores them, and takes in data tokens from
 * outside. Save nests one element per section under the table's own element, and Load reads them
 * back in a different order because the sections depend on each other. Dropped or named sources
 * become inputs of the data bundle directly, while ConnectToDataToken replaces tracked inputs
 * through undo commands. The checked statistics live in mStatistics, which Load refills before it
 * calls ApplyStatistics.
 */
#include "CrossPlatform/tables/VNDataTable.h"

#include "CrossPlatform/tables/IDataTableCommandFactory.h"

#include "CrossPlatform/propertyadapters/PropertyCheckListTypeAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/numeric/CheckedNameList.h"
#include "framework/core/xml/XmlBoolAttributeOr.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QMimeData>

namespace {

// These names are part of the saved format. If one changes, Load no longer finds that entry in
// existing documents and falls back to its default.
const QString TableStatisticsElement = QStringLiteral("Statistics");
const QString TableIndexVisibleAttribute = QStringLiteral("IndexColumnVisible");
const QString TableTrialIndexVisibleAttribute = QStringLiteral("TrialIndexColumnVisible");
const QString TableEditorVisibleAttribute = QStringLiteral("TableCalculationEditorVisible");
const QString TableContentElement = QStringLiteral("Content");
const QString TableHeaderElement = QStringLiteral("Header");
const QString TableStatisticsFooterElement = QStringLiteral("StatisticsFooter");
const QString TableBundleElement = QStringLiteral("DataBundle");

// Runs the section's load on the named child when both exist.
// A token of a data source given by its identifier text: no data set, the default unit.
ZDataToken TokenOfSourceId(const QString& sourceId)
{
    ZDataToken token;
    // Text that is not a valid identifier gives a null QUuid, not an error.
    token.SetEUID(QUuid(sourceId));
    token.SetUnitType(-1);
    return token;
}

// A missing child element leaves the section in its current state, and a null section is skipped.
void LoadChild(ISavable* section, const QDomElement& element, const QString& name)
{
    QDomElement child = element.firstChildElement(name);
    if (section && !child.isNull())
        section->Load(child);
}

} // namespace

void VNDataTable::Save(QDomElement& parent)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(ClassName);
    parent.appendChild(element);

    CheckedNameList statistics;
    statistics.mEnabled = mStatistics.mState;
    // Writes an entry for each id, so a statistic without a stored check is saved as unchecked and
    // one without a name gets an empty name.
    for (int id = 0; id < ZTableSupport::StatisticsSelection::StatisticCount; ++id) {
        statistics.mNames.append(mStatistics.mNames.value(id));
        statistics.mChecked[id] = mStatistics.mChecks.value(id, false);
    }
    XmlWriteCheckedNameList(element, TableStatisticsElement, statistics);
    // At most one of the two index flags is true, because both getters look at the same index
    // table and differ in its numbering mode.
    XmlWriteBoolAttribute(element, TableIndexVisibleAttribute, GetIndexColumn());
    XmlWriteBoolAttribute(element, TableTrialIndexVisibleAttribute, GetTrialIndexColumn());
    XmlWriteBoolAttribute(element, TableEditorVisibleAttribute, IsCalculationEditorVisible());

    // The cast gives the bundle the same pointer type as the sections, and a null bundle stays
    // null. The names are held by pointer to avoid copies.
    const std::pair<const QString*, ISavable*> children[] = {
        { &TableContentElement, GetContentTable() },
        { &TableHeaderElement, GetHeaderTable() },
        { &TableStatisticsFooterElement, GetStatsTable() },
        { &TableBundleElement, static_cast<ISavable*>(GetDataBundle()) },
    };
    for (const auto& [name, section] : children) {
        // The child element is added even when its section is absent, and is then left empty.
        QDomElement child = document.createElement(*name);
        element.appendChild(child);
        if (section)
            section->Save(child);
    }
}

void VNDataTable::Load(QDomElement& given)
{
    // The page hands over the element that it gave Save, which holds the table's own element.
    QDomElement element = given.firstChildElement(ClassName);
    if (element.isNull())
        element = given;
    CheckedNameList statistics;
    XmlReadCheckedNameList(element, TableStatisticsElement, statistics);
    // Documents without these attributes load with the index shown, the trial index off and the
    // editor not opened.
    const bool indexVisible = XmlBoolAttributeOr(element, TableIndexVisibleAttribute, true);
    const bool trialIndexVisible = XmlBoolAttributeOr(element, TableTrialIndexVisibleAttribute, false);
    const bool editorVisible = XmlBoolAttributeOr(element, TableEditorVisibleAttribute, false);

    LoadChild(GetContentTable(), element, TableContentElement);
    if (editorVisible) {
        // The slide is switched off so that the editor has its full height at once while loading,
        // and is switched on again for later use.
        mAnimateCalcEditor = false;
        SetCalculationEditorVisible(true);
        mAnimateCalcEditor = true;
    }
    LoadChild(GetStatsTable(), element, TableStatisticsFooterElement);
    LoadChild(static_cast<ISavable*>(GetDataBundle()), element, TableBundleElement);
    // The columns were bound before the bundle found their sources.
    if (ZDataContentTable* content = GetContentTable())
        content->FormatColumnsForTheirSources();
    // Loaded after the bundle and the column formatting, so the header meets columns whose sources
    // are already in place.
    LoadChild(GetHeaderTable(), element, TableHeaderElement);
    FocusContent();

    // Cleared first so that checks from before the load do not survive. The names in mStatistics
    // are kept; those in the document are not taken over.
    mStatistics.mChecks.clear();
    int ignored = 0;
    for (auto it = statistics.mChecked.constBegin(); it != statistics.mChecked.constEnd(); ++it) {
        // An id beyond the known range is counted and dropped: a saved id of 7 adds no check and
        // raises the warning count by one.
        if (it.key() >= 0 && it.key() < ZTableSupport::StatisticsSelection::StatisticCount)
            mStatistics.mChecks[it.key()] = it.value();
        else
            ++ignored;
    }
    if (ignored > 0)
        qWarning().noquote() << QStringLiteral(
            "VNDataTable: %1 saved statistics entries outside 0..4 are ignored")
                                    .arg(ignored);
    mStatistics.mState = statistics.mEnabled;
    // Runs after the footer section was loaded, so the selection read from the table's own element
    // is the one that stays.
    ApplyStatistics();

    // Passes the present numbering mode along, so the call asks for a change of visibility alone.
    if (!indexVisible && !trialIndexVisible)
        ShowIndex(false, GetIndexTable() && GetIndexTable()->UsesRowNumberMap());
}

// ---- data from outside ----

bool VNDataTable::ApplyDroppedData(const QMimeData* data)
{
    ZData::IDataBundlenD* bundle = GetDataBundle();
    if (!data || !bundle)
        return false;
    ZDataToken independent;
    ZDataToken dependent;
    // Both tokens are read before the bundle is touched. A format that is present but cannot be
    // read counts as absent, so a failed read changes nothing.
    const bool hasIndependent
        = data->hasFormat(ZDataToken::MimeFormatAlt) && independent.ReadFromMimeDataAlt(*data);
    const bool hasDependent = data->hasFormat(ZDataToken::MimeFormat) && dependent.ReadFromMimeData(*data);
    // Only a token read and applied takes the drop; the page handles anything else.
    if (hasIndependent) {
        // With both tokens the independent one takes input 0 and the dependent one input 1. A
        // dependent token on its own goes to input 0 below.
        bundle->SetInput(0, independent);
        if (hasDependent)
            bundle->SetInput(1, dependent);
        return true;
    }
    if (hasDependent) {
        bundle->SetInput(0, dependent);
        return true;
    }
    return false;
}

void VNDataTable::SetRespondToNewDataSets(bool active)
{
    if (ZData::IDataBundlenD* bundle = GetDataBundle())
        bundle->SetTrackNewDataSets(active);
    if (ZDataContentTable* content = GetContentTable())
        content->Refresh();
}

void VNDataTable::ConnectToDataToken(const ZDataToken& token)
{
    ZData::IDataBundlenD* bundle = GetDataBundle();
    ZDataContentTable* content = GetContentTable();
    if (!bundle || !content)
        return;
    for (int column = 0; column < content->GetColumnCount(); ++column) {
        const int input = InputOfColumn(column);
        // Leaves out columns without an input, empty inputs and inputs whose tracking mode is 0;
        // the rest are candidates for the new token.
        if (input < 0 || bundle->IsInputEmpty(input) || bundle->GetInputTrackingMode(input) == 0)
            continue;
        // Each replacement is pushed as its own command, so a token that reaches three columns
        // makes three pushes.
        if (AcceptsSourceReplacement(token.GetEUID()))
            IDataTableCommandFactory::Push(new DataSelectorUndoCommand(nullptr, bundle, input, token));
    }
}

void VNDataTable::SetDataSource(const QString& sourceId)
{
    ZData::IDataBundlenD* bundle = GetDataBundle();
    if (!bundle)
        return;
    const ZDataToken token = TokenOfSourceId(sourceId);
    // Searches from the end: with inputs 1 and 3 empty, input 3 is filled. If none is empty, a new
    // input is added and nothing is overwritten.
    for (int input = bundle->GetNumberOfInputs() - 1; input >= 0; --input) {
        if (bundle->IsInputEmpty(input)) {
            bundle->SetInput(input, token);
            return;
        }
    }
    bundle->AddInput(token);
}

void VNDataTable::SetIndependentSource(const QString& sourceId)
{
    ZData::IDataBundlenD* bundle = GetDataBundle();
    if (!bundle)
        return;
    const ZDataToken token = TokenOfSourceId(sourceId);
    // Searches from the front, unlike SetDataSource: with inputs 1 and 3 empty, input 1 is filled.
    // If none is empty, input 0 is overwritten.
    int target = 0;
    for (int input = 0; input < bundle->GetNumberOfInputs(); ++input) {
        if (bundle->IsInputEmpty(input)) {
            target = input;
            break;
        }
    }
    bundle->SetInput(target, token);
}

// Appends to the caller's list without clearing it: the table first, then the header's column
// objects, then the statistics adapter if there is one.
void VNDataTable::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append({ this, true });
    if (ZDataHeaderTable* header = GetHeaderTable()) {
        QList<QObject*> columnObjects;
        header->CollectPropertyObjects(columnObjects);
        for (QObject* object : columnObjects)
            objects.append({ object, true });
    }
    if (mStatisticsAdapter)
        objects.append({ mStatisticsAdapter, true });
}
