#pragma once
#include <QTreeWidget>

// The program's tree widget. With mFitHeightToContents its size hints take the height of its shown
// rows (plus header and margins), so a layout grows it instead of it scrolling; the height is fitted
// again whenever a row is expanded or collapsed. Main thread only.
class ZTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ZTreeWidget(QWidget* parent = nullptr);

    // Sets mFitHeightToContents and lets the layout ask for the new hints.
    void SetHeightFromContents(bool fit);
    // Makes the height of the shown rows, the header when shown and the contents margins the minimum
    // height (nothing for a tree without rows) and returns it, plus the scroll bar's slider minimum
    // unless the horizontal scroll bar is always off.
    int UpdateContentHeight();
    // The item's row and, when it is expanded, the rows below it.
    int RowsHeight(QTreeWidgetItem* item) const;
    QSize ContentMinimumSize();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool mFitHeightToContents = false;

public slots:
    void SlotItemCollapsed(QTreeWidgetItem* item);
    void SlotItemExpanded(QTreeWidgetItem* item);

private:
    int ShownRowsHeight() const;
    // The rows with the header and the margins around them; nothing around no rows.
    int FittedHeight(int rowsHeight) const;
    // What the hints add for the horizontal scroll bar.
    int ScrollBarAllowance() const;
};
