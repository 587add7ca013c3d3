/*
 * Gives each tree row a check box as its item widget and keeps the states of parents, children and
 * top-level branches in step. Rows enter through CreateCheckBox, which records the box and its
 * item in mEntries; a click finds its item through that map, and CheckBoxOf uses it to accept only
 * boxes made here. A click pushes its state down with SetChildrenCheckState, then up with
 * UpdateParentCheckState, and an upward walk that reaches the top level ends in the exclusive
 * rule. The cascades use setCheckState, which does not emit clicked, so they never come back into
 * SlotClicked.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZCheckBoxTreeWidget.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZRTLScroller.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

ZCheckBoxTreeWidget::ZCheckBoxTreeWidget(QWidget* parent, const QString& text)
    : QFrame(parent)
    , mTree(new ZTreeWidget(this))
{
    mTree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mTree->SetHeightFromContents(true);
    mTree->setHeaderHidden(true);
    // The tree is sized to its rows, so a vertical scroll bar would only take width from them.
    mTree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTree);
    if (!text.isEmpty()) {
        mLabel = new QLabel(text, this);
        mLabel->setWordWrap(true);
        layout->addWidget(mLabel);
    }
    if (QApplication::layoutDirection() == Qt::RightToLeft)
        mTree->setHorizontalScrollBar(new ZRTLScroller(mTree));
}

ZCheckBoxTreeWidget::~ZCheckBoxTreeWidget() = default;

QTreeWidgetItem* ZCheckBoxTreeWidget::AddTopLevelItem(const QString& text, bool checked)
{
    auto* item = new QTreeWidgetItem(mTree);
    CreateCheckBox(item, text, checked, QIcon());
    return item;
}

QTreeWidgetItem* ZCheckBoxTreeWidget::AddItem(QTreeWidgetItem* parent, const QString& text, bool checked)
{
    return AddItem(parent, text, checked, QIcon());
}

QTreeWidgetItem* ZCheckBoxTreeWidget::AddItem(
    QTreeWidgetItem* parent, const QString& text, bool checked, const QIcon& icon)
{
    // The parent has to be in this tree, since the box is installed through mTree; callers get
    // null otherwise.
    if (!parent || parent->treeWidget() != mTree)
        return nullptr;
    auto* item = new QTreeWidgetItem(parent);
    CreateCheckBox(item, text, checked, icon);
    return item;
}

void ZCheckBoxTreeWidget::CreateCheckBox(
    QTreeWidgetItem* item, const QString& text, bool checked, const QIcon& icon)
{
    auto* box = new QCheckBox(text);
    box->setToolTip(text);
    box->setChecked(checked);
    if (!icon.isNull())
        box->setIcon(icon);
    // Connected to clicked, not to a state signal: the cascades change many boxes, and each change
    // would otherwise start a cascade of its own.
    connect(box, &QCheckBox::clicked, this, &ZCheckBoxTreeWidget::SlotClicked);
    // The box is made without a parent; from here the tree owns it.
    mTree->setItemWidget(item, 0, box);
    mEntries.insert(box, item);
    // Needs the item widget and the map entry in place, because the walk reads the new box through
    // CheckBoxOf. A parent added as checked turns unchecked when its first child is added
    // unchecked.
    UpdateParentCheckState(item);
    mTree->resizeColumnToContents(0);
}

QCheckBox* ZCheckBoxTreeWidget::CheckBoxOf(QTreeWidgetItem* item) const
{
    // A null item, a row without a widget and a foreign widget all end as null here, so callers
    // need one test only.
    auto* box = item ? qobject_cast<QCheckBox*>(mTree->itemWidget(item, 0)) : nullptr;
    return mEntries.contains(box) ? box : nullptr;
}

bool ZCheckBoxTreeWidget::IsCheckedOrPartly(QTreeWidgetItem* item) const
{
    const QCheckBox* box = CheckBoxOf(item);
    return box && box->checkState() != Qt::Unchecked;
}

void ZCheckBoxTreeWidget::SlotClicked(bool)
{
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (!box)
        return;
    // A box that has shown a partial state cycles through it: a click always ends checked or unchecked.
    Qt::CheckState state = box->checkState();
    if (state == Qt::PartiallyChecked)
        state = Qt::Checked;
    // Example: Qt moves an unchecked box that has been partial before to partial, and this line
    // makes it checked; the next click leaves it unchecked.
    box->setCheckState(state);
    if (QTreeWidgetItem* item = mEntries.value(box)) {
        SetChildrenCheckState(item, state);
        UpdateParentCheckState(item);
    }
    // Emitted last, so that receivers read a tree that has settled.
    emit CheckStateChanged();
}

void ZCheckBoxTreeWidget::SetChildrenCheckState(QTreeWidgetItem* item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (QCheckBox* box = CheckBoxOf(child))
            box->setCheckState(state);
        // Goes down even where the child has no box, so deeper boxes still follow.
        SetChildrenCheckState(child, state);
    }
}

void ZCheckBoxTreeWidget::UpdateParentCheckState(QTreeWidgetItem* item)
{
    while (QTreeWidgetItem* parent = item->parent()) {
        QCheckBox* parentBox = CheckBoxOf(parent);
        if (!parentBox)
            return;
        bool partly = false;
        bool anyChecked = false;
        bool anyUnchecked = false;
        for (int i = 0; i < parent->childCount(); ++i) {
            if (const QCheckBox* box = CheckBoxOf(parent->child(i))) {
                partly = partly || box->checkState() == Qt::PartiallyChecked;
                anyChecked = anyChecked || box->checkState() == Qt::Checked;
                anyUnchecked = anyUnchecked || box->checkState() == Qt::Unchecked;
            }
        }
        // One checked and one unchecked child make the parent partial, and then every ancestor is
        // partial too, so their other children need no look.
        if (partly || (anyChecked && anyUnchecked)) {
            parentBox->setCheckState(Qt::PartiallyChecked);
            PropagateCheckStateUp(parent, Qt::PartiallyChecked);
            return;
        }
        parentBox->setCheckState(anyUnchecked ? Qt::Unchecked : Qt::Checked);
        item = parent;
    }
    UncheckOtherTopLevelItems(item);
}

void ZCheckBoxTreeWidget::PropagateCheckStateUp(QTreeWidgetItem* item, Qt::CheckState state)
{
    while (QTreeWidgetItem* parent = item->parent()) {
        QCheckBox* box = CheckBoxOf(parent);
        if (!box)
            return;
        box->setCheckState(state);
        // Only a partial state holds for the ancestors whatever their other children show; for any
        // other state the levels above are worked out anew.
        if (state != Qt::PartiallyChecked) {
            UpdateParentCheckState(parent);
            return;
        }
        item = parent;
    }
    UncheckOtherTopLevelItems(item);
}

void ZCheckBoxTreeWidget::UncheckOtherTopLevelItems(QTreeWidgetItem* item)
{
    // An unchecked branch must not clear the others, or unchecking one would empty the whole tree.
    if (!mExclusive || item->parent() || !IsCheckedOrPartly(item))
        return;
    for (int i = 0; i < mTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = mTree->topLevelItem(i);
        if (other == item)
            continue;
        if (QCheckBox* box = CheckBoxOf(other))
            box->setCheckState(Qt::Unchecked);
        SetChildrenCheckState(other, Qt::Unchecked);
    }
}

void ZCheckBoxTreeWidget::GetCheckedData(QList<QVariant>& data) const
{
    for (int i = 0; i < mTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = mTree->topLevelItem(i);
        if (!IsCheckedOrPartly(item))
            continue;
        // Appends only: entries the caller already has in the list stay.
        CollectCheckedData(item, data);
        if (mExclusive)
            return;
    }
}

void ZCheckBoxTreeWidget::CollectCheckedData(QTreeWidgetItem* item, QList<QVariant>& data) const
{
    const QVariant own = item->data(0, Qt::UserRole);
    if (own.isValid()) {
        data.append(own);
        return;
    }
    for (int i = 0; i < item->childCount(); ++i) {
        if (IsCheckedOrPartly(item->child(i)))
            CollectCheckedData(item->child(i), data);
    }
}

void ZCheckBoxTreeWidget::CheckAll()
{
    for (auto entry = mEntries.constBegin(); entry != mEntries.constEnd(); ++entry)
        entry.key()->setCheckState(Qt::Checked);
}

void ZCheckBoxTreeWidget::SetDescriptionVisible(bool visible)
{
    if (mLabel)
        mLabel->setVisible(visible);
}

void ZCheckBoxTreeWidget::Clear()
{
    // The map holds plain pointers to items that mTree->clear() deletes, so the two are always
    // emptied together.
    mEntries.clear();
    mTree->clear();
    mTree->updateGeometry();
}
