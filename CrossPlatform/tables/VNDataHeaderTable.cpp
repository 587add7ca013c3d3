#include "CrossPlatform/tables/VNDataHeaderTable.h"

#include "CrossPlatform/propertyadapters/VNTableColumnPropertyAdapters.h"
#include "CrossPlatform/tables/IDataTableCommandFactory.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoAdapterTokenChange.h"
#include "_OrvikGUILib/CrossPlatform/table/ZInsertDataColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZMoveColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnResizeBehavior.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSetSelectorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlBoolAttributeOr.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QMenu>
#include <QSignalMapper>

namespace {

const QString HeaderDataSetRowVisibleAttribute = QStringLiteral("DataSetRowVisible");
const QString HeaderColumnElement = QStringLiteral("Column");
const QString HeaderRunSelectorElement = QStringLiteral("RunSelector");
const QString HeaderMeasurementSelectorElement = QStringLiteral("MeasurementSelector");
constexpr int HeaderMeasurementSelectorKind = 5;
constexpr int HeaderRunSelectorKind = 0;
constexpr int UserEnteredSourceType = 1001;
constexpr int DataCalculationSourceType = 1007;

} // namespace

VNDataHeaderTable::VNDataHeaderTable(QGraphicsItem* parent, ZData::IDataBundle* bundle)
    : ZDataHeaderTable(parent, bundle)
    , mBundle(bundle)
{
    SetColumnResizeEnabled(true);
    SetColumnMoveEnabled(true);
    setAcceptDrops(true);

    mUserEnteredMapper = new QSignalMapper(this);
    mRTUserEnteredMapper = new QSignalMapper(this);
    mCalculationMapper = new QSignalMapper(this);
    mDataSetMapper = new QSignalMapper(this);
    connect(mUserEnteredMapper, &QSignalMapper::mappedInt, this,
        &VNDataHeaderTable::UserRequestedNewUserEnteredDataInColumn);
    connect(mRTUserEnteredMapper, &QSignalMapper::mappedInt, this,
        &VNDataHeaderTable::UserRequestedNewRTUserEnteredDataInColumn);
    connect(mCalculationMapper, &QSignalMapper::mappedInt, this,
        &VNDataHeaderTable::UserRequestedNewCalculationInColumn);
    connect(
        mDataSetMapper, &QSignalMapper::mappedInt, this, &VNDataHeaderTable::SlotCreateUserEnteredDataSet);
    mAwaitingCalculationName = false;

    if (mBundle)
        mBundle->InputDataSetChanged.AddHandler(
            ZTwoArgDelegate(this, &VNDataHeaderTable::OnInputDataSetChanged));
}

VNDataHeaderTable::~VNDataHeaderTable()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mBundle && repository && repository->HoldsBundle(mBundle))
        mBundle->InputDataSetChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNDataHeaderTable::OnInputDataSetChanged));
    delete mUserEnteredMapper;
    delete mRTUserEnteredMapper;
    delete mCalculationMapper;
    delete mDataSetMapper;
}

ZTableSupport::IMouseTrackingBehavior* VNDataHeaderTable::CreateColumnResizeBehavior()
{
    return new ZTableSupport::ColumnResizeBehavior(this, ZResourceManager::GetString(ColumnResizeText));
}

// ---- columns ----

int VNDataHeaderTable::FindSelectorColumn(const QObject* selector) const
{
    const auto* item = qobject_cast<const ZDataSelectorGraphicsItem*>(selector);
    int row = -1;
    int column = -1;
    if (!item || !FindSelectorCell(item, row, column))
        return -1;
    return column;
}

int VNDataHeaderTable::ColumnOfSelector(IDataSelector* selector) const
{
    return selector ? FindSelectorColumn(selector->GetObject()) : -1;
}

int VNDataHeaderTable::InputOfColumn(int column) const
{
    const ZTableSupport::CellInfo info = GetColumnInfo(column);
    return info.source ? info.inputIndex : -1;
}

bool VNDataHeaderTable::FocusContent()
{
    ZTableSection* content = GetColumnNeighbour();
    if (!content)
        return false;
    content->setFocus();
    return true;
}

void VNDataHeaderTable::OnColumnsRemoved(int position, int count)
{
    ZDataHeaderTable::OnColumnsRemoved(position, count);
    for (int column = 0; column < GetColumnCount(); ++column)
        OnColumnObjectRestored(column, GetColumnObject(column));
}

void VNDataHeaderTable::CreateColumnSelectors(int column)
{
    ZDataHeaderTable::CreateColumnSelectors(column);
    // The column's property adapters come with their own class; until then a column has none.
}

void VNDataHeaderTable::CollectPropertyObjects(QList<QObject*>& objects)
{
    ZTableSection* content = GetColumnNeighbour();
    if (!content)
        return;
    QList<int> selected;
    for (int column = 0; column < content->GetColumnCount(); ++column) {
        if (content->IsColumnSelected(column))
            selected.append(column);
    }
    for (int column : selected)
        AppendColumnPropertyObjects(objects, column, selected.size() > 1);
}

void VNDataHeaderTable::AppendColumnPropertyObjects(QList<QObject*>& objects, int column, bool multiple)
{
    QObject* object = GetColumnObject(column);
    if (!object)
        return;
    auto* adapters = qobject_cast<VNTableColumnPropertyAdapters*>(object);
    if (!adapters) {
        objects.append(object);
        return;
    }
    QList<QPair<QObject*, bool>> entries;
    adapters->AppendAdapters(entries, multiple);
    for (const auto& entry : qAsConst(entries))
        objects.append(entry.first);
}

void VNDataHeaderTable::OnColumnObjectRestored(int column, QObject* object)
{
    // A column's input changes with moves, removals and undo; its adapters must follow.
    if (auto* adapters = qobject_cast<VNTableColumnPropertyAdapters*>(object))
        adapters->SetBundle(mBundle, InputOfColumn(column));
}

void VNDataHeaderTable::OnDataTokenDropped(const ZDataToken& token, int column, bool replace)
{
    if (!mBundle)
        return;
    if (replace) {
        emit UserChangedColumnMeasurement(column, token);
        return;
    }
    IDataTableCommandFactory::Push(new ZInsertDataColumnCommand(
        this, column, VNDataTable::InShownRun(token), ZResourceManager::GetString(InsertDataColumnText)));
}

void VNDataHeaderTable::OnColumnsDropped(int first, int last, int target)
{
    IDataTableCommandFactory::Push(
        new ZMoveColumnCommand(this, first, last, target, ZResourceManager::GetString(MoveColumnText)));
}

void VNDataHeaderTable::OnInputDataSourceChanged(
    ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args)
{
    ZDataHeaderTable::OnInputDataSourceChanged(bundle, args);
}

void VNDataHeaderTable::OnInputDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    const int column = FindColumnByInputIndex(args.mInput);
    if (column >= 0)
        OnColumnObjectRestored(column, GetColumnObject(column));
}

// ---- selectors ----

ZDataSelectorGraphicsItem* VNDataHeaderTable::CreateMeasurementSelector()
{
    auto* selector = new VNDataSelector(this, HeaderMeasurementSelectorKind);
    selector->SetEditPermission(true);
    selector->SetNameEditMode(true);
    selector->SetParameterEditMode(true);
    selector->SetPlainText(QString());
    selector->setAcceptDrops(false);
    selector->setFocusPolicy(Qt::NoFocus);
    connect(selector, &ZDataSelectorGraphicsItem::AboutToShowMenu, this,
        &VNDataHeaderTable::SlotPopulateMeasurementSelectorMenu);
    connect(selector, &ZDataSelectorGraphicsItem::DataMeasurementNameChanged, this,
        &VNDataHeaderTable::SlotMeasurementNameEdited);
    connect(selector, &ZDataSelectorGraphicsItem::DataMeasurementUnitNameChanged, this,
        &VNDataHeaderTable::SlotUnitNameEdited);
    connect(selector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange, this,
        &VNDataHeaderTable::SlotUserRequestMeasurementChange);
    connect(selector, &ZDataSelectorGraphicsItem::UserRequestUnitChange, this,
        &VNDataHeaderTable::SlotUserRequestUnitChange);
    connect(selector, &ZDataSelectorGraphicsItem::UserRequestParameterChange, this,
        &VNDataHeaderTable::SlotUserRequestParameterChange);
    return selector;
}

ZDataSelectorGraphicsItem* VNDataHeaderTable::CreateRunSelector()
{
    auto* selector = new VNDataSelector(this, HeaderRunSelectorKind);
    selector->SetEditPermission(true);
    selector->SetNameEditMode(false);
    selector->SetUnitEditMode(false);
    selector->SetRunEditMode(true);
    selector->SetPlainText(QString());
    selector->setAcceptDrops(false);
    selector->setFocusPolicy(Qt::NoFocus);
    connect(selector, &ZDataSelectorGraphicsItem::AboutToShowMenu, this,
        &VNDataHeaderTable::SlotPopulateRunSelectorMenu);
    connect(selector, &ZDataSelectorGraphicsItem::UserRequestRunChange, this,
        &VNDataHeaderTable::SlotUserRequestRunChange);
    return selector;
}

void VNDataHeaderTable::SlotPopulateMeasurementSelectorMenu(ZDataSelectorGraphicsItem* selector, QMenu* menu)
{
    const int column = FindSelectorColumn(selector);
    // The measurement menu opens over the name, which a free-editing selector calls its parameter part.
    const int part = selector ? selector->GetActivePart() : 0;
    const bool measurementMenu
        = part == ZDataSelectorGraphicsItem::NamePart || part == ZDataSelectorGraphicsItem::ParameterPart;
    if (column >= 0 && menu && measurementMenu) {
        auto* submenu = new QMenu(ZResourceManager::GetString(NewColumnMenuText), menu);
        const std::pair<int, QSignalMapper*> entries[] = {
            { NewUserEnteredText, mUserEnteredMapper },
            { NewRealTimeUserEnteredText, mRTUserEnteredMapper },
            { NewCalculationText, mCalculationMapper },
        };
        for (const auto& [text, mapper] : entries) {
            QAction* action = submenu->addAction(ZResourceManager::GetString(text));
            mapper->setMapping(action, column);
            connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
        }
        QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().constFirst();
        menu->insertMenu(first, submenu);
        if (first)
            menu->insertSeparator(first);
    }
    emit AboutToPopupDataSelector();
}

void VNDataHeaderTable::SlotPopulateRunSelectorMenu(ZDataSelectorGraphicsItem* selector, QMenu* menu)
{
    const int column = FindSelectorColumn(selector);
    const int input = column >= 0 ? InputOfColumn(column) : -1;
    if (input < 0 || !menu || !mBundle || mBundle->GetInputDataSourceType(input) != UserEnteredSourceType)
        return;
    menu->addSeparator();
    QAction* action = menu->addAction(ZResourceManager::GetString(NewDataSetText));
    mDataSetMapper->setMapping(action, column);
    connect(action, &QAction::triggered, mDataSetMapper, qOverload<>(&QSignalMapper::map));
}

void VNDataHeaderTable::SlotCreateUserEnteredDataSet(int columnIndex)
{
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    if (!factory) {
        qWarning().noquote()
            << QStringLiteral("VNDataHeaderTable: no command makes a new run in column %1").arg(columnIndex);
        return;
    }
    IDataTableCommandFactory::Push(factory->CreateUserEnteredDataSet(this, columnIndex));
}

void VNDataHeaderTable::SlotUserRequestMeasurementChange(IDataSelector* selector, ZDataToken& dataToken)
{
    const int column = ColumnOfSelector(selector);
    if (column >= 0)
        emit UserChangedColumnMeasurement(column, dataToken);
}

void VNDataHeaderTable::SlotUserRequestParameterChange(IDataSelector* selector, QString paramID)
{
    const int column = ColumnOfSelector(selector);
    ZDataRepository* repository = ZDataRepository::Instance();
    const QUuid id(paramID);
    if (column < 0 || !repository || id.isNull())
        return;
    ZData::IDataSource* source = repository->GetDataSource(id);
    if (!source) {
        const QUuid made = repository->CreateDataParameterMeasurement(id).GetEUID();
        source = made.isNull() ? nullptr : repository->GetDataSource(made);
    }
    if (!source) {
        qWarning().noquote() << QStringLiteral("VNDataHeaderTable: column %1 was offered %2, which names no "
                                               "measurement or data parameter")
                                    .arg(column)
                                    .arg(paramID);
        return;
    }
    emit UserChangedColumnMeasurement(column, source->GetDataToken());
}

void VNDataHeaderTable::SlotUserRequestRunChange(IDataSelector* selector, ZDataToken& dataToken)
{
    const int column = ColumnOfSelector(selector);
    if (column < 0)
        return;
    IDataTableCommandFactory::Push(
        new DataSetSelectorUndoCommand(nullptr, mBundle, InputOfColumn(column), dataToken, true));
}

void VNDataHeaderTable::SlotUserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unitID)
{
    const int column = ColumnOfSelector(selector);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (column < 0 || !mBundle || !repository)
        return;
    const int input = InputOfColumn(column);
    const ZDataToken current = mBundle->GetInputToken(input);
    const ZDataToken token
        = repository->GetDataSetTokenWithUnit(current.GetEUID(), current.GetDataSetID(), int32_t(unitID));
    auto* command = new DataSelectorUndoCommand(nullptr, mBundle, input, token);
    command->setText(ZResourceManager::GetString(UnitChangeText));
    IDataTableCommandFactory::Push(command);
}

void VNDataHeaderTable::SlotUserRequestAdapterChange(IDataSelector* selector, ZAdapterToken adapterToken)
{
    const int column = ColumnOfSelector(selector);
    if (column < 0 || !mBundle)
        return;
    IDataTableCommandFactory::Push(
        new DataBundleUndoAdapterTokenChange(mBundle, InputOfColumn(column), adapterToken));
}

// ---- naming a new calculated column ----

void VNDataHeaderTable::BeginCalculationNameEntry(int column)
{
    if (ZDataSelectorGraphicsItem* selector = GetMeasurementSelector(column))
        selector->EditMeasurementAndUnits();
    mAwaitingCalculationName = true;
}

void VNDataHeaderTable::SlotMeasurementNameEdited(
    ZDataSelectorGraphicsItem* selector, QString&, ZData::NamingConventionID::Enum)
{
    // A name and unit entry reports its unit next; whichever report comes first announces the name.
    if (!GetColumnNeighbour())
        return;
    FocusContent();
    CheckNotifyCalculationEntered(selector);
}

void VNDataHeaderTable::SlotUnitNameEdited(ZDataSelectorGraphicsItem* selector, QString&)
{
    FocusContent();
    CheckNotifyCalculationEntered(selector);
}

void VNDataHeaderTable::CheckNotifyCalculationEntered(ZDataSelectorGraphicsItem* selector)
{
    if (!mAwaitingCalculationName)
        return;
    const int column = FindSelectorColumn(selector);
    if (column < 0)
        return;
    mAwaitingCalculationName = false;
    const int input = InputOfColumn(column);
    if (input >= 0 && mBundle && mBundle->GetInputDataSourceType(input) == DataCalculationSourceType)
        emit NewCalculationEntered(column);
}

// ---- persistence ----

void VNDataHeaderTable::Save(QDomElement& element)
{
    XmlWriteBoolAttribute(element, HeaderDataSetRowVisibleAttribute, IsDataSetRowShown());
    QDomDocument document = element.ownerDocument();
    for (int column = 0; column < GetColumnCount(); ++column) {
        QDomElement columnElement = document.createElement(HeaderColumnElement);
        element.appendChild(columnElement);
        if (ZDataSelectorGraphicsItem* run = GetRunSelector(column)) {
            QDomElement runElement = document.createElement(HeaderRunSelectorElement);
            columnElement.appendChild(runElement);
            run->Save(runElement);
        }
        if (ZDataSelectorGraphicsItem* measurement = GetMeasurementSelector(column)) {
            QDomElement measurementElement = document.createElement(HeaderMeasurementSelectorElement);
            columnElement.appendChild(measurementElement);
            measurement->Save(measurementElement);
        }
    }
}

void VNDataHeaderTable::Load(QDomElement& element)
{
    const bool rowVisible = XmlBoolAttributeOr(element, HeaderDataSetRowVisibleAttribute, true);
    if (GetColumnNeighbour()) {
        RefreshSelectors();
        for (int column = 0; column < GetColumnCount(); ++column)
            OnColumnObjectRestored(column, GetColumnObject(column));
    }
    int column = 0;
    for (QDomElement columnElement = element.firstChildElement(HeaderColumnElement); !columnElement.isNull();
         columnElement = columnElement.nextSiblingElement(HeaderColumnElement), ++column) {
        if (column >= GetColumnCount())
            break;
        QDomElement runElement = columnElement.firstChildElement(HeaderRunSelectorElement);
        if (!runElement.isNull())
            if (ZDataSelectorGraphicsItem* run = GetRunSelector(column))
                run->Load(runElement);
        QDomElement measurementElement = columnElement.firstChildElement(HeaderMeasurementSelectorElement);
        if (!measurementElement.isNull())
            if (ZDataSelectorGraphicsItem* measurement = GetMeasurementSelector(column))
                measurement->Load(measurementElement);
    }
    // The selectors were made before the bundle found their sources: a time column's run, which the
    // automatic time stands for, is hidden only now that its source is known.
    ShowDataSetRow(rowVisible);
}
