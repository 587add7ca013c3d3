#pragma once
#include <QPointer>
#include <QStyledItemDelegate>

class CalculatorTableView;

// The editors of the calculator's table: the expression editor on the window's overlay, which may grow
// below the table, and the unit editor in its cell. It moves texts between cells and editors and decides
// whether closing the expression editor goes on to the unit cell. Main thread only.
class CalculatorTableViewDelegate : public QStyledItemDelegate
{
public:
    // The dynamic property by which a closing expression editor asks for the unit cell next.
    static const char* const RequestUnitEditProperty;
    static constexpr int EditorExtraDepth = 78;

    explicit CalculatorTableViewDelegate(CalculatorTableView* view);

    bool eventFilter(QObject* editor, QEvent* event) override;
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QPointer<CalculatorTableView> mView;
};
