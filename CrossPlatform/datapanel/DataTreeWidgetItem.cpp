#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"

#include "CrossPlatform/datapanel/INotification.h"
#include "CrossPlatform/properties/PropertyUtils.h"

#include <QObject>
#include <QTextDocument>
#include <QTreeWidget>

DataTreeWidgetItem::DataTreeWidgetItem(QTreeWidget* view, int type)
    : QTreeWidgetItem(view, type)
{
}

DataTreeWidgetItem::DataTreeWidgetItem(QTreeWidget* view, QTreeWidgetItem* before, int type)
    : QTreeWidgetItem(type)
{
    if (!view)
        return;
    const int index = before ? view->indexOfTopLevelItem(before) : 0;
    view->insertTopLevelItem(index < 0 ? 0 : index, this);
}

DataTreeWidgetItem::DataTreeWidgetItem(QTreeWidgetItem* parent, int type)
    : QTreeWidgetItem(parent, type)
{
}

DataTreeWidgetItem::DataTreeWidgetItem(int type)
    : QTreeWidgetItem(type)
{
}

DataTreeWidgetItem::~DataTreeWidgetItem()
{
    // Taken off the list before each deletion, so that an object's own teardown never finds itself.
    while (!mPropertyObjects.isEmpty())
        delete mPropertyObjects.takeFirst().first;
    // A listener may remove itself while it is told; the copy keeps the walk whole.
    const QList<INotification*> listeners = mListeners;
    mListeners.clear();
    for (INotification* listener : listeners)
        listener->Notify();
}

QVariant DataTreeWidgetItem::data(int column, int role) const
{
    if (column == 0) {
        if (role == Qt::ToolTipRole && mAsideToolTip.isValid())
            return mAsideToolTip;
        if (role == Qt::SizeHintRole && mAsideSizeHint.isValid())
            return mAsideSizeHint;
    }
    return QTreeWidgetItem::data(column, role);
}

void DataTreeWidgetItem::setData(int column, int role, const QVariant& value)
{
    QVariant* aside = nullptr;
    if (column == 0 && role == Qt::ToolTipRole)
        aside = &mAsideToolTip;
    else if (column == 0 && role == Qt::SizeHintRole)
        aside = &mAsideSizeHint;
    // One of the two stores holds the role's value at a time.
    if (aside && !treeWidget() && !QTreeWidgetItem::data(column, role).isValid()) {
        *aside = value;
        return;
    }
    if (aside)
        *aside = QVariant();
    QTreeWidgetItem::setData(column, role, value);
}

void DataTreeWidgetItem::SyncText(bool toColumn)
{
    if (toColumn) {
        if (!mName.isEmpty())
            setText(0, mName);
        return;
    }
    mName = text(0);
    setText(0, QString());
}

void DataTreeWidgetItem::AddUnique(INotification* listener)
{
    if (listener && !mListeners.contains(listener))
        mListeners.append(listener);
}

void DataTreeWidgetItem::RemoveListener(INotification* listener)
{
    mListeners.removeOne(listener);
}

QString DataTreeWidgetItem::PlainToolTip(const QString& text)
{
    // Without '<' and '&' no text is taken for rich text; most names have neither, and each run row asks.
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('&')))
        return text;
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

DataTreeWidgetItem::PropertyObjects DataTreeWidgetItem::GetPropertyObjects(int mode) const
{
    PropertyObjects shown;
    for (const auto& entry : mPropertyObjects) {
        if (entry.first && PropertyUtils::HasFacingProperties(entry.first, mode))
            shown.append(qMakePair(entry.first, true));
    }
    return shown;
}
