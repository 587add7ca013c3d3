/*
 * Computes the height a tree needs to show its expanded rows without scrolling and offers it to
 * layouts. The rows are summed recursively, then the header, the margins and a scroll bar
 * allowance are added. The size hints use the result only while mFitHeightToContents is set, and
 * expanding or collapsing a row computes it again and calls updateGeometry() so that the layout
 * asks anew.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"

#include <QHeaderView>
#include <QStyle>

ZTreeWidget::ZTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    connect(this, &QTreeWidget::itemCollapsed, this, &ZTreeWidget::SlotItemCollapsed);
    connect(this, &QTreeWidget::itemExpanded, this, &ZTreeWidget::SlotItemExpanded);
}

void ZTreeWidget::SetHeightFromContents(bool fit)
{
    mFitHeightToContents = fit;
    updateGeometry();
}

int ZTreeWidget::RowsHeight(QTreeWidgetItem* item) const
{
    if (!item)
        return 0;
    int height = rowHeight(indexFromItem(item));
    if (item->isExpanded()) {
        for (int i = 0; i < item->childCount(); ++i)
            height += RowsHeight(item->child(i));
    }
    return height;
}

int ZTreeWidget::ShownRowsHeight() const
{
    int height = 0;
    for (int i = 0; i < topLevelItemCount(); ++i)
        height += RowsHeight(topLevelItem(i));
    return height;
}

int ZTreeWidget::FittedHeight(int rowsHeight) const
{
    // Three rows of 20 with a header of 25 and margins of 1 above and below give 60 + 25 + 2 = 87.
    if (rowsHeight <= 0)
        return 0;
    int height = rowsHeight;
    if (!header()->isHidden())
        height += header()->sizeHint().height();
    const QMargins margins = contentsMargins();
    return height + margins.top() + margins.bottom();
}

int ZTreeWidget::ScrollBarAllowance() const
{
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return 0;
    return style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, this);
}

int ZTreeWidget::UpdateContentHeight()
{
    const int rows = ShownRowsHeight();
    const int fitted = FittedHeight(rows);
    // A tree without rows keeps the minimum height it had, instead of having it set to 0. The
    // allowance for the scroll bar is in the returned value but not in the minimum.
    if (rows > 0)
        setMinimumHeight(fitted);
    return fitted + ScrollBarAllowance();
}

QSize ZTreeWidget::ContentMinimumSize()
{
    return QSize(QTreeWidget::minimumSizeHint().width(), UpdateContentHeight());
}

QSize ZTreeWidget::sizeHint() const
{
    QSize hint = QTreeWidget::sizeHint();
    if (mFitHeightToContents)
        hint.setHeight(FittedHeight(ShownRowsHeight()) + ScrollBarAllowance());
    return hint;
}

QSize ZTreeWidget::minimumSizeHint() const
{
    QSize hint = QTreeWidget::minimumSizeHint();
    // The same height as sizeHint(), so a layout that honours the hint does not squeeze the tree
    // below its rows.
    if (mFitHeightToContents)
        hint.setHeight(sizeHint().height());
    return hint;
}

void ZTreeWidget::SlotItemCollapsed(QTreeWidgetItem*)
{
    UpdateContentHeight();
    updateGeometry();
}

void ZTreeWidget::SlotItemExpanded(QTreeWidgetItem*)
{
    UpdateContentHeight();
    updateGeometry();
}
