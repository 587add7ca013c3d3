#include "CrossPlatform/properties/kit/QtTreePropertyBrowser.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QHeaderView::ResizeMode HeaderMode(QtTreePropertyBrowser::ResizeMode mode)
{
    switch (mode) {
    case QtTreePropertyBrowser::Interactive:
        return QHeaderView::Interactive;
    case QtTreePropertyBrowser::Fixed:
        return QHeaderView::Fixed;
    case QtTreePropertyBrowser::ResizeToContents:
        return QHeaderView::ResizeToContents;
    case QtTreePropertyBrowser::Stretch:
        break;
    }
    return QHeaderView::Stretch;
}

} // namespace

QtTreePropertyBrowser::QtTreePropertyBrowser(QWidget* parent)
    : QtAbstractPropertyBrowser(parent)
    , mTree(new QTreeWidget(this))
{
    mTree->setObjectName(QStringLiteral("treeWidget"));
    mTree->setColumnCount(2);
    mTree->setHeaderLabels({ tr("Property"), tr("Value") });
    mTree->setSelectionMode(QAbstractItemView::SingleSelection);
    mTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTree->setRootIsDecorated(true);
    QHeaderView* header = mTree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->setSectionResizeMode(1, HeaderMode(mResizeMode));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTree);
    connect(mTree, &QTreeWidget::currentItemChanged, this, &QtTreePropertyBrowser::SlotRowChanged);
    connect(this, &QtAbstractPropertyBrowser::currentItemChanged, this,
        &QtTreePropertyBrowser::SlotCurrentItemChanged);
}

QtTreePropertyBrowser::~QtTreePropertyBrowser()
{
    // The places are deleted quietly by the base; the editor and the rows go now, while the view lives.
    CloseEditor();
    disconnect(mTree, nullptr, this, nullptr);
}

bool QtTreePropertyBrowser::rootIsDecorated() const
{
    return mTree->rootIsDecorated();
}

void QtTreePropertyBrowser::setRootIsDecorated(bool decorated)
{
    mTree->setRootIsDecorated(decorated);
}

bool QtTreePropertyBrowser::isHeaderVisible() const
{
    return !mTree->isHeaderHidden();
}

void QtTreePropertyBrowser::setHeaderVisible(bool visible)
{
    mTree->setHeaderHidden(!visible);
}

bool QtTreePropertyBrowser::alternatingRowColors() const
{
    return mTree->alternatingRowColors();
}

void QtTreePropertyBrowser::setAlternatingRowColors(bool alternate)
{
    mTree->setAlternatingRowColors(alternate);
}

void QtTreePropertyBrowser::setResizeMode(ResizeMode mode)
{
    mResizeMode = mode;
    mTree->header()->setSectionResizeMode(1, HeaderMode(mode));
}

int QtTreePropertyBrowser::splitterPosition() const
{
    return mTree->header()->sectionSize(0);
}

void QtTreePropertyBrowser::setSplitterPosition(int position)
{
    mTree->header()->resizeSection(0, position);
}

void QtTreePropertyBrowser::setExpanded(QtBrowserItem* item, bool expanded)
{
    if (QTreeWidgetItem* row = mRows.value(item))
        row->setExpanded(expanded);
}

bool QtTreePropertyBrowser::isExpanded(QtBrowserItem* item) const
{
    QTreeWidgetItem* row = mRows.value(item);
    return row && row->isExpanded();
}

void QtTreePropertyBrowser::itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem)
{
    QTreeWidgetItem* parentRow = item->parent() ? mRows.value(item->parent()) : mTree->invisibleRootItem();
    if (!parentRow)
        return;
    QTreeWidgetItem* afterRow = mRows.value(afterItem);
    const int position = afterRow ? parentRow->indexOfChild(afterRow) + 1 : 0;
    auto* row = new QTreeWidgetItem();
    parentRow->insertChild(position, row);
    mRows.insert(item, row);
    mPlaces.insert(row, item);
    RefreshRow(item);
    row->setExpanded(true);
}

void QtTreePropertyBrowser::itemRemoved(QtBrowserItem* item)
{
    if (item == mEditedItem)
        CloseEditor();
    QTreeWidgetItem* row = mRows.take(item);
    if (!row)
        return;
    mPlaces.remove(row);
    // Its sub-places have gone already, so the row has no children left to take along.
    const QSignalBlocker blocker(mTree);
    delete row;
}

void QtTreePropertyBrowser::itemChanged(QtBrowserItem* item)
{
    RefreshRow(item);
}

void QtTreePropertyBrowser::RefreshRow(QtBrowserItem* item)
{
    QTreeWidgetItem* row = mRows.value(item);
    QtProperty* property = item->property();
    if (!row || !property)
        return;
    row->setText(0, property->propertyName());
    row->setText(1, property->hasValue() ? property->valueText() : QString());
    row->setIcon(1, property->hasValue() ? property->valueIcon() : QIcon());
    for (int column = 0; column < 2; ++column) {
        row->setToolTip(column, property->toolTip());
        row->setStatusTip(column, property->statusTip());
        row->setWhatsThis(column, property->whatsThis());
    }
    row->setDisabled(!property->isEnabled());
    row->setHidden(!property->isVisible());
    if (item == mEditedItem && mEditor)
        mEditor->setEnabled(property->isEnabled());
}

void QtTreePropertyBrowser::SlotRowChanged(QTreeWidgetItem* current)
{
    setCurrentItem(mPlaces.value(current));
}

void QtTreePropertyBrowser::SlotCurrentItemChanged(QtBrowserItem* item)
{
    QTreeWidgetItem* row = mRows.value(item);
    if (mTree->currentItem() != row) {
        const QSignalBlocker blocker(mTree);
        mTree->setCurrentItem(row);
    }
    OpenEditor(item);
}

void QtTreePropertyBrowser::CloseEditor()
{
    QTreeWidgetItem* row = mRows.value(mEditedItem);
    QWidget* editor = mEditor;
    mEditor = nullptr;
    mEditedItem = nullptr;
    if (row && editor)
        mTree->removeItemWidget(row, 1);
    // The view would only let it go later; the factory must not find it alive after its place went.
    delete editor;
}

void QtTreePropertyBrowser::OpenEditor(QtBrowserItem* item)
{
    if (item == mEditedItem && mEditor)
        return;
    CloseEditor();
    QTreeWidgetItem* row = mRows.value(item);
    if (!row)
        return;
    QWidget* editor = createEditor(item->property(), mTree->viewport());
    if (!editor)
        return;
    editor->setEnabled(item->property()->isEnabled());
    editor->setAutoFillBackground(true);
    mEditor = editor;
    mEditedItem = item;
    mTree->setItemWidget(row, 1, editor);
}
