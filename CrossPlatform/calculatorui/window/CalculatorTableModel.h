#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QAbstractTableModel>
#include <QPointer>

class CalculatorWidget;
class ZCalcManager;
namespace ZCalcParserLib {
class ICalculationExpressionAccess;
}
namespace ZData {
class IDataSource;
}

// Scope 1 of the calculation manager as a two-column table: the expression text and the unit of the
// data source it feeds. The row count follows the scope only when the view says so (SetRowCount), so
// the model never reports rows the view was not told about. Main thread only.
class CalculatorTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int UnitlessRole = Qt::UserRole;
    static constexpr int NameLengthRole = Qt::UserRole + 1;

    explicit CalculatorTableModel(CalculatorWidget* window, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    QStringList mimeTypes() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Null without an expression at the index's row.
    ZCalcParserLib::ICalculationExpressionAccess* ExpressionOfRow(const QModelIndex& index) const;
    // The live data source the row's expression feeds; null for none.
    ZData::IDataSource* DataSourceOfRow(const QModelIndex& index) const;
    // A default token (null ids, type 0, unit -1) without a data source.
    ZDataToken DataTokenOfRow(const QModelIndex& index) const;
    // Status 0, 1 or 4 (empty); false without an expression.
    bool IsRowUsableOrEmpty(const QModelIndex& index) const;
    // False, and nothing changes, for a count of 0 or less.
    bool SetRowCount(int count);
    void DetachWindow();
    // Every cell changed.
    void AnnounceAllChanged();

    static const char* const ReorderFormat;

private:
    int mRowCount = 0;
    QPointer<CalculatorWidget> mWindow;
    ZCalcManager* mManager;
};
