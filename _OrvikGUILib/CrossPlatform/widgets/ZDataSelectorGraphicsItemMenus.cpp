// ZDataSelectorGraphicsItem: the popup menus of data sources, runs, units and added measurements, and
// the drops of data tokens.
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorMenuEntries.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorMenuPlacement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QSignalMapper>
#include <QWidgetAction>

namespace {
constexpr int32_t SensorSourceType = 1000;
constexpr int32_t SnapshotSourceType = 202;
// Runs of this info type are never offered.
constexpr int32_t CalibrationRunInfoType = 1536;
constexpr int32_t RunDataSetFlags = 5;
// A parameter whose flags have the lowest bit set is not offered as a measurement.
constexpr int32_t NotMeasurableParameterFlag = 1;

void Warn(int line, const char* message)
{
    qWarning().noquote() << QStringLiteral("ZDataSelectorGraphicsItemMenus.cpp(%1)%2").arg(line).arg(message);
}

// Both ends belong to the range. BuildAddMeasurementMenu looks for sources one level deeper in
// entries of these kinds.
bool IsSourceGroupKind(int32_t kind)
{
    return kind >= ZDataSummary::SourceOwnerKind && kind <= 9;
}
} // namespace

// Returns false and leaves the summary untouched when there is no definition or no repository; the
// menu builders then offer no sources. The selector's own definition is used when its flag is set,
// otherwise the owner's.
bool ZDataSelectorGraphicsItem::QueryDataSummary(ZDataSummary& summary) const
{
    const ZDataSummaryDefinition* definition
        = mUseOwnSummaryDefinition ? &mSummaryDefinition : mOwnerSummaryDefinition;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!definition || !repository)
        return false;
    repository->ConstructDataSummary(&summary, definition, 0, 1, mGenericTypeFilter, mSecondFilter, {});
    return true;
}

// Rebuilds the main menu for the part in mActivePart, so that part must be set before the call. A
// value without a builder leaves the menu empty, and mousePressEvent then opens nothing unless a
// listener adds entries.
void ZDataSelectorGraphicsItem::PopulateMenu()
{
    if (!mMainMenu) {
        Warn(__LINE__, " - No menu is set on the data selector");
        return;
    }
    // Emptied before the request goes out and asked for before any entry is built, because the
    // entries take their check marks from this list.
    mConnectedSources.clear();
    emit RequestConnectedDataSources(this);
    // The builders connect the mappers anew at each opening. Without this, the second opening
    // would leave two connections and one choice would run its slot twice.
    mMainMapper->disconnect();
    mAddMapper->disconnect();
    // The submenu is kept from one opening to the next, so it is taken out before the entries are
    // cleared; AddExtraMenuOptions puts it back.
    mMainMenu->removeAction(mAddHostMenu->menuAction());
    DataSelectorMenuEntries::ClearMappedMenu(mMainMenu, mMainMapper);
    switch (mActivePart) {
    case RunPart:
        BuildRunMenu();
        break;
    case NamePart:
        BuildMeasurementMenu();
        break;
    case UnitPart:
        BuildUnitMenu();
        break;
    case ParameterPart:
        BuildParameterMenu();
        break;
    default:
        break;
    }
}

void ZDataSelectorGraphicsItem::BuildMeasurementMenu()
{
    ZDataSummary summary;
    if (!QueryDataSummary(summary))
        return;
    // Without a bundle a default token stands in for the current input.
    const ZDataToken current = mBundle ? mBundle->GetInputToken(mInputIndex) : ZDataToken();
    DataSelectorMenuEntries::AddSourceEntries(mMainMenu, mMainMapper, summary, current.GetEUID(), mWrap);
    connect(
        mMainMapper, &QSignalMapper::mappedString, this, &ZDataSelectorGraphicsItem::SlotChangeMeasurement);
}

// Lists the runs of the input's measurement; an input whose repository source is not a measurement
// leaves the menu empty. Each entry is mapped to the run's ID as text, which SlotChangeDataSet
// turns back into an ID.
void ZDataSelectorGraphicsItem::BuildRunMenu()
{
    if (!mBundle) {
        Warn(__LINE__, " - Data Channel not set.");
        return;
    }
    auto* measurement
        = dynamic_cast<ZData::IDataMeasurement*>(mBundle->GetInputRepositoryDataSource(mInputIndex));
    if (!measurement)
        return;
    ZData::IDataInfo* currentInfo = mBundle->GetInputDataInfo(mInputIndex);
    // The null ID used when the input has no run info matches no run that has a real one, so no
    // entry is checked.
    const QUuid current = currentInfo ? currentInfo->GetID() : QUuid();
    QList<ZDataSet*> runs;
    measurement->GetDataSets(runs, RunDataSetFlags);
    for (ZDataSet* run : qAsConst(runs)) {
        if (!run) {
            Warn(__LINE__, " - Null found in data set list while building menu.");
            continue;
        }
        if (run->GetInfoType() == CalibrationRunInfoType)
            continue;
        QAction* action = DataSelectorMenuEntries::AddMapped(mMainMenu, mMainMapper,
            DataSelectorMenuEntries::MenuText(run->GetName()), run->GetID().toString());
        const QIcon symbol = ZDataSymbolRenderer::IconOf(run->GetSymbol());
        if (!symbol.isNull())
            action->setIcon(symbol);
        action->setChecked(run->GetID() == current);
    }
    connect(mMainMapper, &QSignalMapper::mappedString, this, &ZDataSelectorGraphicsItem::SlotChangeDataSet);
}

// A unitless input gets no entries. An explicit list in mUnitChoices comes first; otherwise the
// units of the source's base unit group are offered, and a custom unit code, which is given no
// group here, leaves the menu empty.
void ZDataSelectorGraphicsItem::BuildUnitMenu()
{
    const int32_t current = mBundle ? mBundle->GetInputUnitCode(mInputIndex) : UnitCodes::NoUnit;
    if (current == UnitCodes::Unitless)
        return;
    QList<QPair<int, QString>> choices = mUnitChoices;
    if (choices.isEmpty()) {
        if (!mBundle) {
            Warn(__LINE__, " - Data Channel not set.");
            return;
        }
        ZData::IDataSource* source = InputSource();
        if (DataSelectorLabel::IsCustomUnitCode(current) || !source)
            return;
        QList<ZUnitChoice> units;
        ZUnitGroups::GetUnitsOfGroup(source->GetBaseUnit(), units);
        // A name given with the unit wins over the catalog's name for its code.
        for (const ZUnitChoice& unit : qAsConst(units))
            choices.append({ unit.mUnit,
                unit.mName.isEmpty() ? ZHWResourceInfo::Instance().GetUnitName(unit.mUnit) : unit.mName });
    }
    // The unit code itself is the mapped value, which is why the integer signal of the mapper is
    // connected below while the other menus use the text one.
    for (const QPair<int, QString>& choice : qAsConst(choices)) {
        DataSelectorMenuEntries::AddMapped(
            mMainMenu, mMainMapper, DataSelectorMenuEntries::MenuText(choice.second), choice.first)
            ->setChecked(choice.first == current);
    }
    connect(mMainMapper, &QSignalMapper::mappedInt, this, &ZDataSelectorGraphicsItem::SlotDataUnitChanged);
}

// Works on mMainMenu, not on the menu passed in, and applies to the name part alone. It has to run
// after PopulateMenu, which takes the submenu out and drops the old connections of mAddMapper.
void ZDataSelectorGraphicsItem::AddExtraMenuOptions(ZDataSelectorGraphicsItem*, QMenu*)
{
    if (!mAddMeasurementSubmenu || !mAddHostMenu || !mAddMeasurementMenu || mActivePart != NamePart)
        return;
    BuildAddMeasurementMenu();
    // With no source or no candidates the submenu still appears, but greyed out.
    mAddHostMenu->setEnabled(InputSource() && !mAddMeasurementMenu->actions().isEmpty());
    // Placed above the sources, so the submenu heads the menu however long the list is.
    const QList<QAction*> actions = mMainMenu->actions();
    if (actions.isEmpty())
        mMainMenu->addMenu(mAddHostMenu);
    else
        mMainMenu->insertMenu(actions.first(), mAddHostMenu);
}

void ZDataSelectorGraphicsItem::BuildAddMeasurementMenu()
{
    // Stands before the host action is removed, so an early return cannot leave the submenu
    // without it.
    if (!mBundle)
        return;
    // Kept out of the submenu while the candidates change and added again at the very end.
    mAddHostMenu->removeAction(mAddHostAction);
    DataSelectorMenuEntries::ClearMappedMenu(mAddMeasurementMenu, mAddMapper);
    ZDataSummary summary;
    ZData::IDataSource* current = InputSource();
    if (QueryDataSummary(summary) && current) {
        const ZDataToken token = mBundle->GetInputToken(mInputIndex);
        // Sources sit directly in a group or one level further down, inside an entry of a source
        // group kind. Those found directly may match by unit name; for the nested ones it depends
        // on the kind of their entry.
        for (int g = 0; g < summary.GetCount(); ++g) {
            ZDataSummary* group = summary.GetEntry(g);
            for (int i = 0; group && i < group->GetCount(); ++i) {
                ZDataSummary* entry = group->GetEntry(i);
                const int32_t kind = entry ? entry->GetKind() : 0;
                if (kind == ZDataSummary::DataSourceKind) {
                    AddCompatibleMeasurementAction(current, entry->GetDataSource(), token, true);
                } else if (IsSourceGroupKind(kind)) {
                    // Sources grouped by sensor or calculation may match by unit name; others may not.
                    const bool byUnitName = kind == 7 || kind == 8;
                    for (int c = 0; c < entry->GetCount(); ++c) {
                        ZDataSummary* child = entry->GetEntry(c);
                        if (child && child->GetKind() == ZDataSummary::DataSourceKind)
                            AddCompatibleMeasurementAction(
                                current, child->GetDataSource(), token, byUnitName);
                    }
                }
            }
        }
    }
    connect(mAddMapper, &QSignalMapper::mappedString, this, &ZDataSelectorGraphicsItem::SlotAddMeasurement);
    // A lone candidate is the input itself: nothing to add.
    if (mAddMeasurementMenu->actions().size() <= 1)
        DataSelectorMenuEntries::ClearMappedMenu(mAddMeasurementMenu, mAddMapper);
    mAddHostMenu->addAction(mAddHostAction);
}

// Data parameters are paired with data parameters only, and other sources with other sources. A
// candidate then needs a compatible unit and the same generic type. Where byUnitName allows it,
// two custom units with the same name also match, and in that case the generic type is not
// compared: two sources whose custom unit is called "drops" fit together even if their types
// differ.
void ZDataSelectorGraphicsItem::AddCompatibleMeasurementAction(
    ZData::IDataSource* current, ZData::IDataSource* candidate, const ZDataToken& token, bool byUnitName)
{
    if (!current || !candidate
        || IsDataParameterSourceType(current->GetSourceType())
            != IsDataParameterSourceType(candidate->GetSourceType()))
        return;
    const int32_t currentUnit = current->GetDefaultUnit();
    const int32_t candidateUnit = candidate->GetDefaultUnit();
    bool compatible = AreUnitsCompatible(currentUnit, candidateUnit)
        && current->GetGenericType() == candidate->GetGenericType();
    if (!compatible && byUnitName)
        compatible = DataSelectorLabel::IsCustomUnitCode(currentUnit)
            && DataSelectorLabel::IsCustomUnitCode(candidateUnit)
            && current->GetUnitName() == candidate->GetUnitName();
    if (!compatible)
        return;
    QAction* action = CreateMeasurementAction(
        candidate, token, true, candidate->GetSourceType() == SensorSourceType, mAddMeasurementMenu);
    // Replaces the mark set by CreateMeasurementAction, which also checks the current input's
    // source. Here just the connected sources are checked, so the input's own source is unchecked
    // unless it is among them.
    action->setChecked(mConnectedSources.contains(candidate->GetEUID()));
    // QAction emits triggered for the user's choice and not for setChecked, so setting marks in
    // code requests nothing.
    connect(action, &QAction::triggered, mAddMapper, qOverload<>(&QSignalMapper::map));
    mAddMapper->setMapping(action, candidate->GetEUID().toString());
    mAddMeasurementMenu->addAction(action);
}

// Builds a checkable entry that belongs to the given parent but is not yet in any menu; the caller
// adds and connects it. The source must not be null. Its ID goes into the action's data as text,
// by which SlotAddMeasurement finds matching entries later.
QAction* ZDataSelectorGraphicsItem::CreateMeasurementAction(
    ZData::IDataSource* source, const ZDataToken& token, bool showChannel, bool isSensor, QMenu* parent)
{
    int32_t flags = ZData::IDataBundle::LabelDecorated;
    if (showChannel && source->GetShowChannelIDName())
        flags |= ZData::IDataBundle::LabelChannelName;
    if (source->GetShowMeasurementSymbol())
        flags |= ZData::IDataBundle::LabelSymbol;
    QString text
        = DataSelectorMenuEntries::MenuText(source->GetDisplayLabel(source->GetNamingConvention(), flags));
    // The unit joins the label only if it has a name and the source shows units.
    if (!source->GetUnitName().isEmpty() && source->GetShowUnits())
        text = BuildMeasurementLabel(text, source->GetUnitName(), mWrap, false);
    auto* action = new QAction(text, parent);
    action->setCheckable(true);
    // Just sensors and snapshot sources are asked whether they are disconnected; the rest get no
    // warning icon.
    const bool disconnected
        = (isSensor || source->GetSourceType() == SnapshotSourceType) && IsDisconnectedSource(source);
    if (disconnected)
        action->setIcon(mWarningIcon);
    action->setChecked(token.GetEUID() == source->GetEUID() || mConnectedSources.contains(source->GetEUID()));
    action->setData(source->GetEUID().toString());
    return action;
}

// Reports the chosen source through a signal and does not change the bundle itself, so the
// listener decides what becomes of the input.
void ZDataSelectorGraphicsItem::SlotChangeMeasurement(QString measurementID)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!mBundle || !repository)
        return;
    const QUuid id(measurementID);
    ZData::IDataSource* source = repository->GetDataSource(id);
    // The ID may belong to a data parameter that has no measurement yet. One is created at this
    // point and fetched by its own new ID, so merely opening the menu creates nothing. Unknown
    // parameters and those marked as not measurable end the call.
    if (!source) {
        ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
        int32_t group = 0;
        int32_t attributes = 0;
        QString name;
        if (!parameters
            || parameters->GetParameterInfo(id, group, name, attributes) != DataParameterCodes::Done
            || (attributes & NotMeasurableParameterFlag))
            return;
        const QUuid made = repository->CreateDataParameterMeasurement(id).GetEUID();
        source = made.isNull() ? nullptr : repository->GetDataSource(made);
        if (!source)
            return;
    }
    if (mInputIndex == -1)
        return;
    ZDataToken token = source->GetDataToken();
    emit UserRequestMeasurementChange(this, token);
}

// The mapper is asked in reverse for the action behind the ID, since the signal carries just the
// text.
void ZDataSelectorGraphicsItem::SlotAddMeasurement(QString measurementID)
{
    auto* action = qobject_cast<QAction*>(mAddMapper->mapping(measurementID));
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->GetDataSource(QUuid(measurementID)) : nullptr;
    if (!action || !source)
        return;
    ZDataToken token = source->GetDataToken();
    // Qt toggles a checkable action before it emits triggered, so this is already the state the
    // user wants: checked means add, unchecked means remove.
    const bool add = action->isChecked();
    if (add)
        emit UserRequestAddMeasurement(this, token);
    else
        emit UserRequestRemoveMeasurement(this, token);
    // The same source can also have an entry in the main menu, which may still be open, so its
    // mark is brought into line.
    for (QAction* entry : mMainMenu->actions()) {
        if (entry->data().toString() != measurementID)
            continue;
        // Keeps setChecked from emitting toggled, so that the change of the mark is not taken for
        // a second choice.
        const QSignalBlocker blocker(entry);
        entry->setChecked(add);
    }
}

void ZDataSelectorGraphicsItem::SlotChangeDataSet(QString datasetID)
{
    ZData::IDataSource* source = mBundle ? mBundle->GetInputRepositoryDataSource(mInputIndex) : nullptr;
    if (!source || mInputIndex == -1)
        return;
    // The source's token is completed with the chosen run and the unit the input shows now, so
    // changing the run does not also change the unit.
    ZDataToken token = source->GetDataToken();
    token.SetDataSetID(QUuid(datasetID));
    token.SetUnitType(mBundle->GetInputUnitCode(mInputIndex));
    emit UserRequestRunChange(this, token);
}

// Opens the menu of the part under the pointer. An ignored press goes on to the items beneath;
// that happens without a bundle, with another button, with no active part, with the menu already
// visible, and while editing or locked.
void ZDataSelectorGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mBundle || mMainMenu->isVisible() || event->button() != Qt::LeftButton || mActivePart == 0
        || mEditing || mLocked) {
        event->ignore();
        return;
    }
    // Set before the menu runs, because hover events still arrive while it is open and would
    // otherwise reset mActivePart, on which the menu and its position depend.
    mMenuOpenByClick = true;
    PopulateMenu();
    // Listeners may still add or remove entries here, which is why the test for an empty menu
    // comes after the signal.
    emit AboutToShowMenu(this, mMainMenu);
    if (!mMainMenu->actions().isEmpty()) {
        const QRectF anchor
            = DataSelectorMenuPlacement::PressAnchor(mActivePart, GetUnitRect(), GetTextRect());
        const QPointF at = DataSelectorMenuPlacement::PressPoint(anchor, mOrientation == Qt::Vertical);
        // The press made this item the scene's mouse grabber, but the release goes to the menu.
        // Without letting go, the item would hold on to the mouse after the menu closes.
        if (scene() && scene()->mouseGrabberItem() == this)
            ungrabMouse();
        // A false result means the menu was not shown at the pressed part, so it opens at the
        // computed position instead.
        if (!ZViewSceneTransformer::ExecContextMenu(this, mMainMenu, at))
            ShowMenuAtDefaultPosition();
    }
    mMenuOpenByClick = false;
    // A choice may have started editing, which still needs the part.
    if (!mEditing)
        mActivePart = 0;
    event->accept();
    update();
}

// Works out the anchor in global coordinates, then lets DefaultPosition place the menu using the
// screen's free area, the menu's size and the layout direction. Without a transformer the scene
// rectangle serves as the global one, and the primary screen is used.
QPoint ZDataSelectorGraphicsItem::GetMenuPosition() const
{
    const QRectF anchor = mActivePart == UnitPart ? GetUnitRect() : GetTextRect();
    QRect global = mapRectToScene(anchor).toAlignedRect();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance()) {
        const QPoint topLeft = transformer->MapItemPointToGlobal(
            const_cast<ZDataSelectorGraphicsItem*>(this), anchor.topLeft());
        const QPoint bottomRight = transformer->MapItemPointToGlobal(
            const_cast<ZDataSelectorGraphicsItem*>(this), anchor.bottomRight());
        // Two null points count as a failed mapping and keep the scene rectangle. One null point
        // is accepted, since a corner may lie at the origin: (0, 0) and (80, 20) are used.
        // Normalizing puts the corners in order if the view mirrors or rotates the item.
        if (!topLeft.isNull() || !bottomRight.isNull())
            global = QRect(topLeft, bottomRight).normalized();
        // The screen under the anchor's top left corner wins; a corner outside all screens leaves
        // the primary one.
        if (QScreen* at = QGuiApplication::screenAt(global.topLeft()))
            screen = at;
    }
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    return DataSelectorMenuPlacement::DefaultPosition(global, available, mMainMenu->sizeHint(), rightToLeft);
}

void ZDataSelectorGraphicsItem::ShowMenuAtDefaultPosition()
{
    // Raised around the call so that the item stays highlighted, even when locked, and hover moves
    // do not change the part that GetMenuPosition and the menu refer to.
    mMenuOpenAtDefault = true;
    IUserAsker::Instance().ExecMenu(mMainMenu, GetMenuPosition());
    mMenuOpenAtDefault = false;
}

// A filter of -1 takes any token without looking up its source. With a filter set, a token whose
// source the repository does not know is refused.
bool ZDataSelectorGraphicsItem::AcceptsDataToken(const ZDataToken& token)
{
    if (mGenericTypeFilter == -1)
        return true;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->GetDataSource(token.GetEUID()) : nullptr;
    return source && source->GetGenericType() == mGenericTypeFilter;
}

bool ZDataSelectorGraphicsItem::ReadAcceptableToken(const QMimeData* mime, ZDataToken& token)
{
    // Drops come from other programs too: a token must name a source of this experiment.
    ZDataRepository* repository = ZDataRepository::Instance();
    // The token is filled before the later tests run, so it can hold data even when the result is
    // false; callers use it only on true. Reading comes first because the remaining tests need the
    // token's type and ID.
    return mime && repository && token.ReadFromMimeData(*mime)
        && !IsMediaSourceType(token.GetDataSourceType()) && repository->GetDataSource(token.GetEUID())
        && AcceptsDataToken(token);
}

void ZDataSelectorGraphicsItem::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    ZDataToken token;
    event->setAccepted(ReadAcceptableToken(event->mimeData(), token));
}

// The token is read and tested again at each move. An acceptable one makes the name the active
// part, whichever part the pointer is over, since a drop replaces the measurement.
void ZDataSelectorGraphicsItem::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    ZDataToken token;
    if (!ReadAcceptableToken(event->mimeData(), token)) {
        event->ignore();
        return;
    }
    event->accept();
    mActivePart = NamePart;
    update();
}

void ZDataSelectorGraphicsItem::dragLeaveEvent(QGraphicsSceneDragDropEvent*)
{
    // While editing, the active part belongs to the editor and must outlast a drag that merely
    // passes over.
    if (mEditing)
        return;
    mActivePart = 0;
    update();
}

void ZDataSelectorGraphicsItem::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    ZDataToken token;
    if (!ReadAcceptableToken(event->mimeData(), token)) {
        event->ignore();
        return;
    }
    // Takes the same way as a choice in the measurement menu, so listeners handle both alike.
    emit UserRequestMeasurementChange(this, token);
    event->accept();
}
