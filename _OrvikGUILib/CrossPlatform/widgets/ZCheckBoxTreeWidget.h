#pragma once
#include <QFrame>
#include <QMap>
#include <QVariant>

class QCheckBox;
class QIcon;
class QLabel;
class QTreeWidgetItem;
class ZTreeWidget;

// A frame with a tree of check boxes that grows with its rows instead of scrolling, and an optional
// word-wrapped description below it. A parent's box shows whether all, some or none of the boxes below
// it are checked, and a click on a parent sets all its descendants; with the exclusive flag, checking
// anything in one top-level branch unchecks every other branch. A dialog collects the user data of the
// checked items with GetCheckedData. The boxes belong to the tree as item widgets. Main thread only.
class ZCheckBoxTreeWidget : public QFrame
{
    Q_OBJECT

public:
    // The description label is made only for a non-empty text.
    explicit ZCheckBoxTreeWidget(QWidget* parent = nullptr, const QString& text = QString());
    ~ZCheckBoxTreeWidget() override;

    QTreeWidgetItem* AddTopLevelItem(const QString& text, bool checked);
    // The icon goes on the check box.
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, bool checked);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, bool checked, const QIcon& icon);
    // Appends the user data (Qt::UserRole of column 0) of each checked or partially checked item that
    // has some, walking down only through checked or partially checked items without data; exclusive,
    // only the first checked branch.
    void GetCheckedData(QList<QVariant>& data) const;
    void CheckAll();
    void SetExclusive(bool exclusive) { mExclusive = exclusive; }
    void SetDescriptionVisible(bool visible);

    ZTreeWidget* GetTree() const { return mTree; }
    QLabel* GetDescriptionLabel() const { return mLabel; }
    // The item's box, or null.
    QCheckBox* CheckBoxOf(QTreeWidgetItem* item) const;

signals:
    void CheckStateChanged();

public slots:
    void Clear();
    void SlotClicked(bool checked);

private:
    void CreateCheckBox(QTreeWidgetItem* item, const QString& text, bool checked, const QIcon& icon);
    void SetChildrenCheckState(QTreeWidgetItem* item, Qt::CheckState state);
    void UpdateParentCheckState(QTreeWidgetItem* item);
    void PropagateCheckStateUp(QTreeWidgetItem* item, Qt::CheckState state);
    void UncheckOtherTopLevelItems(QTreeWidgetItem* item);
    void CollectCheckedData(QTreeWidgetItem* item, QList<QVariant>& data) const;
    bool IsCheckedOrPartly(QTreeWidgetItem* item) const;

    bool mExclusive = false;
    QLabel* mLabel = nullptr;
    ZTreeWidget* mTree = nullptr;
    QMap<QCheckBox*, QTreeWidgetItem*> mEntries;
};
