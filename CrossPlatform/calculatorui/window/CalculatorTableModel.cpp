/*
 * Shows the lines of one calculation scope as table rows and carries edits back. Reads go from the
 * index to the expression on that line and from its id to the live data source, looked up anew
 * each time, so no pointer to either is kept. An edited expression goes to the window, while an
 * edited unit becomes a command for the undo stack. The row count is the model's own and changes
 * only through SetRowCount, so it can differ from the scope's line count; a row without an
 * expression reads as empty.
 */
#include "CrossPlatform/calculatorui/window/CalculatorTableModel.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataGenericTypeUnitChange.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameUnit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QColor>
#include <QMimeData>

namespace {
constexpr int TableScope = 1;
// Marks a unit whose name is kept by the data source itself; other codes are named by the hardware
// catalog.
constexpr int TableCustomUnitCode = 0x8000;
constexpr int TableCustomGenericType = 1000;
constexpr int EmptyState = 4;
// The edit form of a row; the display form adds direction marks.
constexpr int TableDisplayOptions = 0x8;

// Decides in mimeData which dragged rows also carry their row number.
bool IsComputedSourceType(int type)
{
    return type == 101 || type == 1005 || type == 1007 || type == 1016 || type == 1017;
}
} // namespace

const char* const CalculatorTableModel::ReorderFormat = "DropInsertionFormat";

CalculatorTableModel::CalculatorTableModel(CalculatorWidget* window, QObject* parent)
    : QAbstractTableModel(parent)
    , mWindow(window)
    , mManager(ZCalcManager::Instance())
{
}

// Afterwards setData refuses new expression texts. Reading and unit changes go on, since they do
// not use the window.
void CalculatorTableModel::DetachWindow()
{
    mWindow = nullptr;
}

int CalculatorTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : mRowCount;
}

int CalculatorTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

ZCalcParserLib::ICalculationExpressionAccess* CalculatorTableModel::ExpressionOfRow(
    const QModelIndex& index) const
{
    // The manager may have been made after the model; it is read again on each call.
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcScopeContainer* scope = manager ? manager->GetScope(TableScope) : nullptr;
    // Checked against the scope's own line count, not mRowCount: the scope may already have lost
    // lines the view still shows.
    if (!scope || !index.isValid() || index.row() >= scope->GetLineCount())
        return nullptr;
    return scope->GetExpressionAccess(index.row());
}

ZData::IDataSource* CalculatorTableModel::DataSourceOfRow(const QModelIndex& index) const
{
    ZCalcParserLib::ICalculationExpressionAccess* expression = ExpressionOfRow(index);
    ZDataRepository* repository = ZDataRepository::Instance();
    // A missing expression gives a null id, which skips the repository search.
    const QUuid id = expression ? expression->GetDataSourceId() : QUuid();
    return repository && !id.isNull() ? repository->FindDataSource(id) : nullptr;
}

ZDataToken CalculatorTableModel::DataTokenOfRow(const QModelIndex& index) const
{
    ZData::IDataSource* source = DataSourceOfRow(index);
    return source ? source->GetDataToken() : ZDataToken();
}

bool CalculatorTableModel::IsRowUsableOrEmpty(const QModelIndex& index) const
{
    ZCalcParserLib::ICalculationExpressionAccess* expression = ExpressionOfRow(index);
    if (!expression)
        return false;
    const int state = expression->GetState();
    return state == 0 || state == 1 || state == EmptyState;
}

QVariant CalculatorTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mRowCount)
        return QVariant();
    ZCalcParserLib::ICalculationExpressionAccess* expression = ExpressionOfRow(index);
    if (index.column() == 0) {
        switch (role) {
        case Qt::DisplayRole:
            return expression ? expression->GetText(TableDisplayOptions) : QString();
        case Qt::EditRole:
            return expression ? expression->GetText(0) : QString();
        case Qt::ForegroundRole: {
            const int state = expression ? expression->GetState() : 0;
            // States other than 0 and 1 turn the text red, including 4, which IsRowUsableOrEmpty
            // accepts. A row without an expression counts as state 0; the invalid value leaves the
            // colour to the view.
            return state != 0 && state != 1 ? QVariant(QColor(Qt::red)) : QVariant();
        }
        case UnitlessRole: {
            ZData::IDataSource* source = DataSourceOfRow(index);
            // True for generic type 0. Without a data source the answer is invalid rather than
            // false, so "no unit" and "no source" can be told apart.
            return source ? QVariant(source->GetGenericType() == 0) : QVariant();
        }
        case NameLengthRole: {
            if (!expression)
                return 0;
            const QString name = expression->GetName(false);
            // An unnamed expression counts with its whole edit text: "1+2" gives 3.
            return name.isEmpty() ? expression->GetText(0).size() : name.size();
        }
        default:
            return QVariant();
        }
    }
    if (index.column() == 1) {
        ZData::IDataSource* source = DataSourceOfRow(index);
        if (role == Qt::DisplayRole) {
            if (!source)
                return QVariant();
            return source->GetBaseUnit() == TableCustomUnitCode
                ? source->GetUnitName()
                : ZHWResourceInfo::Instance().GetUnitName(source->GetBaseUnit());
        }
        // The edit value is the data source's id, not the unit shown, so an editor can find the
        // source whose unit it is to change.
        if (role == Qt::EditRole)
            return expression ? expression->GetDataSourceId().toString() : QString();
    }
    return QVariant();
}

// Column 0 takes only a string. Column 1 takes a packed number for a catalog choice or a string
// for a custom unit.
bool CalculatorTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    if (index.column() == 0) {
        if (!mWindow || value.userType() != QMetaType::QString)
            return false;
        // Type, unit and id are copied before the window takes the text, because accepting it may
        // replace the data source; the before pointer must not be used after that call.
        ZData::IDataSource* before = DataSourceOfRow(index);
        const QUuid oldId = before ? before->GetEUID() : QUuid();
        const int oldType = before ? before->GetGenericType() : 0;
        const int oldUnit = before ? before->GetBaseUnit() : 0;
        const QString oldUnitName = before ? before->GetUnitName() : QString();
        mWindow->OnAcceptExpression(index.row(), StripDirectionMarks(value.toString()));
        // A redefinition that made a new data source keeps the unit the user had set.
        ZData::IDataSource* after = DataSourceOfRow(index);
        // An unchanged id means the source survived and has nothing to be restored. Type 0 had no
        // unit worth carrying over.
        if (!oldId.isNull() && oldType != 0 && after && after->GetEUID() != oldId
            && !(after->CanChangeGenericType(after->GetGenericType()) && after->CanChangeUnit())) {
            // A custom unit is restored by its name, a catalog unit by its code.
            if (oldType == TableCustomGenericType)
                after->SetGenericType(oldType, oldUnitName, 0);
            else
                after->SetGenericTypeAndUnit(oldType, oldUnit, false, 0);
        }
        // The window decides what the row finally holds, so the cell is announced for the view to
        // read again.
        emit dataChanged(index, index);
        return false;
    }
    if (index.column() != 1)
        return false;
    int genericType = 0;
    int unit = 0;
    QString text;
    if (value.userType() == QMetaType::ULongLong) {
        // The generic type sits in the upper 32 bits and the unit in the lower 32. For example,
        // 309237649408 is 72 * 2^32 + 4096, which gives type 72 and unit 4096.
        const quint64 packed = value.toULongLong();
        genericType = int(quint32(packed >> 32));
        unit = int(quint32(packed & 0xffffffffu));
    } else if (value.userType() == QMetaType::QString) {
        genericType = TableCustomGenericType;
        unit = TableCustomUnitCode;
        text = value.toString();
    }
    if (ZData::IDataSource* source = DataSourceOfRow(index)) {
        QUndoCommand* change = nullptr;
        // A calculation's unit is a text of its own: a catalog unit is taken by its name.
        QString unitText = text;
        if (value.userType() != QMetaType::QString && unit != 0)
            unitText = unit == TableCustomUnitCode ? source->GetUnitName()
                                                   : ZHWResourceInfo::Instance().GetUnitName(unit);
        // The rename is for a source that takes a custom unit name but not both this type and a
        // new unit. A nonzero unit whose name turns out empty goes to the type and unit change
        // instead; unit 0 may pass with an empty text.
        if (source->CanChangeCustomUnit()
            && !(source->CanChangeGenericType(genericType) && source->CanChangeUnit())
            && (unit == 0 || !unitText.isEmpty())) {
            change = new ZDataUndoRenameUnit(ZResourceManager::GetString(15464), unitText, source);
        } else {
            change = new ZDataGenericTypeUnitChange(source, genericType, unit, text);
            change->setText(ZResourceManager::GetString(15464));
        }
        // Without an undo stack nobody takes the command over, so it is deleted here.
        if (ZUndoStack* stack = ZUndoStack::Instance())
            stack->Push(change);
        else
            delete change;
    }
    emit dataChanged(index, index);
    return true;
}

QVariant CalculatorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && (section == 0 || section == 1))
        return ZResourceManager::GetString(section == 0 ? 15035 : 15036);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QStringList CalculatorTableModel::mimeTypes() const
{
    return { ZDataToken::MimeFormat, QString::fromLatin1(ReorderFormat) };
}

QMimeData* CalculatorTableModel::mimeData(const QModelIndexList& indexes) const
{
    // One index stands for one row. Qt's views hand over only draggable cells, and flags() makes
    // only column 0 draggable, so a row selected across both columns still arrives as a single
    // index.
    if (indexes.size() != 1)
        return nullptr;
    ZData::IDataSource* source = DataSourceOfRow(indexes.first());
    if (!source)
        return nullptr;
    const ZDataToken token = source->GetDataToken();
    if (token.GetEUID().isNull())
        return nullptr;
    // The caller owns the returned object.
    auto* mime = new QMimeData;
    token.WriteToMimeData(*mime);
    // The row number is added as decimal text, row 12 as "12". Other sources can still be dragged
    // by their token, but without the reorder format.
    if (IsComputedSourceType(token.GetDataSourceType()))
        mime->setData(QString::fromLatin1(ReorderFormat), QByteArray::number(indexes.first().row()));
    return mime;
}

Qt::ItemFlags CalculatorTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= mRowCount || index.column() < 0 || index.column() > 1)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    if (index.column() == 0)
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

bool CalculatorTableModel::SetRowCount(int count)
{
    if (count <= 0)
        return false;
    if (count > mRowCount) {
        // Both ranges are inclusive, and the count must change between the begin and end calls, as
        // Qt requires. Going from 5 to 8 inserts rows 5 to 7; going from 5 to 3 removes rows 3 and
        // 4. Rows are added and removed at the end only, so changed contents further up need
        // AnnounceAllChanged.
        beginInsertRows(QModelIndex(), mRowCount, count - 1);
        mRowCount = count;
        endInsertRows();
    } else if (count < mRowCount) {
        beginRemoveRows(QModelIndex(), count, mRowCount - 1);
        mRowCount = count;
        endRemoveRows();
    }
    return true;
}

void CalculatorTableModel::AnnounceAllChanged()
{
    // With no rows the last index would be row -1, which is no valid cell.
    if (mRowCount > 0)
        emit dataChanged(index(0, 0), index(mRowCount - 1, 1));
}
