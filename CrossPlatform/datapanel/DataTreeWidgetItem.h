#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

class INotification;
class QObject;

// A row of a data panel page. While an editor covers column 0 the row keeps its text aside as its
// name; it owns the property objects that the property panel shows for it and tells the editors
// attached to it when it dies. Main thread only.
class DataTreeWidgetItem : public QTreeWidgetItem
{
public:
    using PropertyObjects = QList<QPair<QObject*, bool>>;

    // Appended as the last top-level row.
    DataTreeWidgetItem(QTreeWidget* view, int type);
    // A top-level row in front of the given one; at the top without one.
    DataTreeWidgetItem(QTreeWidget* view, QTreeWidgetItem* before, int type);
    // Appended as the last child of the parent.
    DataTreeWidgetItem(QTreeWidgetItem* parent, int type);
    // In no tree yet: a page fills a row before it joins the tree, so that the model announces it once.
    explicit DataTreeWidgetItem(int type);
    ~DataTreeWidgetItem() override;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

    void SetName(const QString& name) { mName = name; }
    const QString& GetName() const { return mName; }
    // True writes the name into column 0 (an empty name leaves it); false moves column 0 into the name.
    void SyncText(bool toColumn);
    bool IsTextShown() const { return mTextShown; }
    void SetTextShown(bool shown) { mTextShown = shown; }

    // Names come from files: a tool tip that Qt would take for rich text is shown as the plain text.
    static QString PlainToolTip(const QString& text);
    void SetPlainToolTip(int column, const QString& text) { setToolTip(column, PlainToolTip(text)); }

    void AddUnique(INotification* listener);
    void RemoveListener(INotification* listener);
    const QList<INotification*>& GetListeners() const { return mListeners; }

    // The row owns the objects; those of the previous list are left to their owner.
    void SetPropertyObjects(const PropertyObjects& objects) { mPropertyObjects = objects; }
    // Those objects that have properties to show in the property panel's mode.
    PropertyObjects GetPropertyObjects(int mode) const;
    bool HasPropertyObjects() const { return !mPropertyObjects.isEmpty(); }

private:
    // Column 0's tool tip and size hint given while the row is in no tree. Qt's item copies all of
    // the column's values to add one, and every run row is given both before it joins; out of a tree
    // no model needs telling. Given in a tree, they go to Qt's store, which tells the model.
    QVariant mAsideToolTip;
    QVariant mAsideSizeHint;
    bool mTextShown = true;
    QString mName;
    PropertyObjects mPropertyObjects;
    QList<INotification*> mListeners;
};
