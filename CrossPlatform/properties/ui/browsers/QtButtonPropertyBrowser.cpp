/*
 * Shows a tree of browser items as rows of a two-column grid: the name or group button on the
 * left, the editor or value text on the right, and an open group's panel in the grid row below.
 * Grid positions are not stored but counted from the order and expansion of the siblings, so the
 * sibling lists and the layouts must change together. A group that loses its last sub-item becomes
 * a plain row again through a queue that slotUpdate empties. The press filter finds the row of a
 * pressed widget and puts the selection frame around it.
 */
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/browsers/ZPropertyNameLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>

// One browser item as the grid shows it.
struct QtButtonBrowserRow
{
    // Shares column 1 with the value text; the text is made only when there is no editor, so a row
    // never has both.
    QWidget* mEditor = nullptr;
    // Null while the row is a group, when the button has its cell; also null, like the button,
    // between the loss of the last sub-item and slotUpdate.
    QLabel* mLabel = nullptr;
    QLabel* mValueLabel = nullptr;
    // Button, container and inner layout are made together and dropped together, so a test of the
    // container answers for all three.
    QToolButton* mButton = nullptr;
    QFrame* mContainer = nullptr;
    QGridLayout* mLayout = nullptr;
    // Null for a top-level row. The parent does not own its children's records: each is deleted
    // when its item is removed, or by the browser's destructor.
    QtButtonBrowserRow* mParent = nullptr;
    QList<QtButtonBrowserRow*> mChildren;
    // What the press filter knows of this row: its label, its editor and the editor's parts.
    QList<QWidget*> mFilteredWidgets;
    // True only while the panel has a grid row of its own in the parent's layout.
    bool mExpanded = false;
};

namespace {

// One layout item with the cell it takes.
struct PlacedItem
{
    // Belongs to no layout between takeAt and addItem, so each one taken must be added back.
    QLayoutItem* mItem;
    int mRow;
    int mColumn;
    int mRowSpan;
    int mColumnSpan;
};

// Moves every layout item at or below the row down one row (up one row with a negative step); those
// that start above it stay.
void ShiftGridRows(QGridLayout* layout, int row, int step)
{
    QList<PlacedItem> moved;
    // Backwards, because takeAt closes the gap and would shift the indexes still to be visited.
    // Nothing is added back until the walk is over, since added items join the same list.
    for (int index = layout->count() - 1; index >= 0; --index) {
        int r = 0;
        int c = 0;
        int rs = 0;
        int cs = 0;
        layout->getItemPosition(index, &r, &c, &rs, &cs);
        if (r >= row)
            moved.append({ layout->takeAt(index), r + step, c, rs, cs });
    }
    for (const PlacedItem& placed : qAsConst(moved))
        layout->addItem(placed.mItem, placed.mRow, placed.mColumn, placed.mRowSpan, placed.mColumnSpan);
}

// A font set on a widget goes to all its parts (a choice box makes its pop-up list for it), so only a
// font that differs is set.
void ClearUnderline(QWidget* widget)
{
    if (!widget->font().underline())
        return;
    QFont font = widget->font();
    font.setUnderline(false);
    widget->setFont(font);
}

void InsertGridRow(QGridLayout* layout, int row)
{
    ShiftGridRows(layout, row, 1);
}

void RemoveGridRow(QGridLayout* layout, int row)
{
    // The row must be empty by now: an item that starts in it stays, and the next row would land
    // on top of it. Removing row 3 moves row 4 to 3 and row 5 to 4.
    ShiftGridRows(layout, row + 1, -1);
}

} // namespace

struct QtButtonPropertyBrowser::Private
{
    QtButtonPropertyBrowser* mBrowser = nullptr;
    // This table and the next are each other's inverse and change together; the destructor takes
    // the keys of the second as the full list of records to delete.
    QHash<QtBrowserItem*, QtButtonBrowserRow*> mRowOfPlace;
    QHash<QtButtonBrowserRow*, QtBrowserItem*> mPlaceOfRow;
    // Labels, editors and editor parts, for the press filter. Group buttons have their own table,
    // so a press on one does not select its row.
    QHash<QWidget*, QtButtonBrowserRow*> mRowOfWidget;
    QHash<QWidget*, QtButtonBrowserRow*> mRowOfButton;
    QGridLayout* mMainLayout = nullptr;
    QList<QtButtonBrowserRow*> mTopLevel;
    // Rows waiting for slotUpdate to give them a label. A row that is removed or becomes a group
    // again must leave the queue, or slotUpdate would use a deleted record or add a second name
    // widget.
    QList<QtButtonBrowserRow*> mRelabelQueue;
    QFrame* mSelectionFrame = nullptr;
    // Owned by the main layout and deleted with it.
    QSpacerItem* mSpacer = nullptr;
    // Null when no row is selected; wherever it is cleared, the frame is hidden too.
    QtBrowserItem* mCurrent = nullptr;
    QIcon mExpandedIcon;
    QIcon mCollapsedIcon;
    // While clearAtOnce() runs: the widgets of the removed top-level rows, which take their panels' rows
    // with them.
    QSet<QWidget*>* mLeftWidgets = nullptr;

    QList<QtButtonBrowserRow*>& Siblings(QtButtonBrowserRow* row)
    {
        return row->mParent ? row->mParent->mChildren : mTopLevel;
    }
    // A parent passed here must already be a group, since a plain row has no layout of its own.
    QGridLayout* LayoutOf(QtButtonBrowserRow* parent) const { return parent ? parent->mLayout : mMainLayout; }
    QWidget* WidgetOf(QtButtonBrowserRow* parent) const
    {
        return parent ? static_cast<QWidget*>(parent->mContainer) : mBrowser;
    }
    static int Span(const QtButtonBrowserRow* row) { return row->mContainer && row->mExpanded ? 2 : 1; }
    // Counts the grid rows of the siblings before this one. After an expanded group and a plain
    // row the result is 2 + 1 = 3. The row must still be in its sibling list, otherwise the sum
    // runs over all of them.
    int GridRow(QtButtonBrowserRow* row)
    {
        int gridRow = 0;
        for (const QtButtonBrowserRow* sibling : Siblings(row)) {
            if (sibling == row)
                break;
            gridRow += Span(sibling);
        }
        return gridRow;
    }
    // Decides whether the name widget takes one column or stretches over both.
    static bool HasValueWidget(const QtButtonBrowserRow* row) { return row->mEditor || row->mValueLabel; }

    void SetArrow(QtButtonBrowserRow* row)
    {
        if (row->mButton)
            row->mButton->setIcon(row->mExpanded ? mExpandedIcon : mCollapsedIcon);
    }
    void MakeGrid()
    {
        mMainLayout = new QGridLayout(mBrowser);
        // The expanding spacer takes the spare height below the last row, which keeps the rows
        // together at the top.
        mSpacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding);
        mMainLayout->addItem(mSpacer, 0, 0);
    }
    QToolButton* NewGroupButton(QWidget* parent)
    {
        auto* button = new QToolButton(parent);
        button->setObjectName(QStringLiteral("groupingButton"));
        // Being checkable makes a click emit toggled, which is how slotToggled learns of it.
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(11, 11));
        button->setIcon(mCollapsedIcon);
        return button;
    }
    void Register(QtButtonBrowserRow* row, QWidget* widget)
    {
        mRowOfWidget.insert(widget, row);
        row->mFilteredWidgets.append(widget);
    }
    void ForgetWidgetsOf(QtButtonBrowserRow* row, bool keepLabel)
    {
        QList<QWidget*> kept;
        for (QWidget* widget : qAsConst(row->mFilteredWidgets)) {
            // The address of a part that is gone may since have been registered for another row,
            // so only entries that still lead to this row are removed.
            if (keepLabel && widget == row->mLabel)
                kept.append(widget);
            else if (mRowOfWidget.value(widget) == row)
                mRowOfWidget.remove(widget);
        }
        row->mFilteredWidgets = kept;
    }
    // Moves the rows of a parent's layout from the given row on by the step (one row down or up). Below
    // its last row a layout holds nothing but, in the main layout, the spacer: the rows come and go at
    // the end while a panel is built and taken down, and need no walk over every cell.
    void ShiftRows(QtButtonBrowserRow* parent, int row, int step, bool belowLast)
    {
        QGridLayout* layout = LayoutOf(parent);
        if (!belowLast) {
            ShiftGridRows(layout, row, step);
            return;
        }
        // A panel's layout has no spacer, so there is nothing below its last row to move.
        if (parent)
            return;
        // From the end, because each move adds the spacer back there and only a few widgets can
        // have been added since by the same insertion.
        for (int index = layout->count() - 1; index >= 0; --index) {
            if (layout->itemAt(index) != mSpacer)
                continue;
            int r = 0;
            int c = 0;
            int rs = 0;
            int cs = 0;
            layout->getItemPosition(index, &r, &c, &rs, &cs);
            if (r >= row)
                layout->addItem(layout->takeAt(index), r + step, c, rs, cs);
            return;
        }
    }
    void Refresh(QtButtonBrowserRow* row);
    void RefreshFrame();
    void SetExpanded(QtButtonBrowserRow* row, bool expanded);
    bool IsBelow(QtBrowserItem* place, QtButtonBrowserRow* group) const
    {
        // Starts at the parent, so a group does not count as below itself and stays selected when
        // it is collapsed.
        for (QtBrowserItem* up = place ? place->parent() : nullptr; up; up = up->parent()) {
            if (mRowOfPlace.value(up) == group)
                return true;
        }
        return false;
    }
};

QtButtonPropertyBrowser::QtButtonPropertyBrowser(QWidget* parent)
    : QtAbstractPropertyBrowser(parent)
    , d(new Private)
{
    d->mBrowser = this;
    // A panel has a few hundred parts; a hash that shrinks as its rows go rehashes all the way down.
    d->mRowOfWidget.reserve(512);
    d->mExpandedIcon = ZImageIcon::Load(QStringLiteral("DownArrow.ico"));
    d->mCollapsedIcon = ZImageIcon::Load(QApplication::layoutDirection() == Qt::RightToLeft
            ? QStringLiteral("LeftArrow.ico")
            : QStringLiteral("RightArrow.ico"));
    d->MakeGrid();
    // The frame lies in no layout; RefreshFrame places it over the current row by hand.
    d->mSelectionFrame = new QFrame(this);
    d->mSelectionFrame->setObjectName(QStringLiteral("buttonSelectionFrame"));
    // The frame covers the row it marks, so presses have to pass through it to the editor.
    d->mSelectionFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    d->mSelectionFrame->hide();
}

QtButtonPropertyBrowser::~QtButtonPropertyBrowser()
{
    // The widgets go with the browser after this body: none of them may reach the records by then.
    const QList<QtButtonBrowserRow*> rows = d->mPlaceOfRow.keys();
    for (QtButtonBrowserRow* row : rows) {
        if (row->mEditor)
            disconnect(row->mEditor, nullptr, this, nullptr);
        if (row->mButton)
            disconnect(row->mButton, nullptr, this, nullptr);
        delete row;
    }
    delete d;
    d = nullptr;
}

void QtButtonPropertyBrowser::itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem)
{
    // Without a known item before it the new row goes first. After an expanded group in grid row 2
    // it goes to 2 + 2 = 4, below that group's panel.
    QtButtonBrowserRow* after = d->mRowOfPlace.value(afterItem);
    QtButtonBrowserRow* parent = d->mRowOfPlace.value(item->parent());
    auto* row = new QtButtonBrowserRow;
    row->mParent = parent;

    int gridRow = 0;
    QList<QtButtonBrowserRow*>& siblings = d->Siblings(row);
    if (after) {
        gridRow = d->GridRow(after) + Private::Span(after);
        siblings.insert(siblings.indexOf(after) + 1, row);
    } else {
        siblings.insert(0, row);
    }

    // A parent that has just lost its last sub-item may still be waiting for a label; it becomes a
    // group again here and so leaves the queue.
    if (parent && !parent->mContainer) {
        // The first sub-item turns the parent's labelled row into a collapsed group.
        d->mRelabelQueue.removeAll(parent);
        QWidget* outer = d->WidgetOf(parent->mParent);
        parent->mContainer = new QFrame(outer);
        parent->mContainer->setObjectName(QStringLiteral("buttonContainerFrame"));
        parent->mContainer->setFrameShape(QFrame::Panel);
        parent->mContainer->setFrameShadow(QFrame::Raised);
        // Collapsed, the panel is hidden and in no layout; SetExpanded gives it a grid row when it
        // opens.
        parent->mContainer->hide();
        parent->mButton = d->NewGroupButton(outer);
        d->mRowOfButton.insert(parent->mButton, parent);
        connect(parent->mButton, &QToolButton::toggled, this, &QtButtonPropertyBrowser::slotToggled);
        parent->mLayout = new QGridLayout(parent->mContainer);
        // The label leaves the tables before it is deleted, or a later widget at the same address
        // would lead to this row.
        if (parent->mLabel) {
            d->mRowOfWidget.remove(parent->mLabel);
            parent->mFilteredWidgets.removeAll(parent->mLabel);
            d->LayoutOf(parent->mParent)->removeWidget(parent->mLabel);
            delete parent->mLabel;
            parent->mLabel = nullptr;
        }
        // The button takes the cell the label had, over both columns when the row has neither
        // editor nor value text.
        d->LayoutOf(parent->mParent)
            ->addWidget(parent->mButton, d->GridRow(parent), 0, 1, Private::HasValueWidget(parent) ? 1 : 2);
        d->Refresh(parent);
    }

    QGridLayout* layout = d->LayoutOf(parent);
    QWidget* parentWidget = d->WidgetOf(parent);

    row->mLabel = new ZPropertyNameLabel(parentWidget);
    row->mLabel->setObjectName(QStringLiteral("propertyLabel"));
    // A property's name is a name, never markup.
    row->mLabel->setTextFormat(Qt::PlainText);
    row->mLabel->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->mLabel->installEventFilter(this);
    d->Register(row, row->mLabel);

    row->mEditor = createEditor(item->property(), parentWidget);
    if (row->mEditor) {
        row->mEditor->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum));
        // An editor can be destroyed by other hands than this browser's; the slot then clears the
        // pointer, so that it is not used or deleted again.
        connect(row->mEditor, &QObject::destroyed, this, &QtButtonPropertyBrowser::slotEditorDestroyed);
        d->Register(row, row->mEditor);
        row->mEditor->installEventFilter(this);
        // The search goes through all levels, so a press deep inside a compound editor selects the
        // row as well.
        for (QWidget* part : row->mEditor->findChildren<QWidget*>()) {
            part->installEventFilter(this);
            d->Register(row, part);
        }
    } else if (item->property()->hasValue()) {
        row->mValueLabel = new QLabel(parentWidget);
        row->mValueLabel->setObjectName(QStringLiteral("propertyGroupLabel"));
        row->mValueLabel->setTextFormat(Qt::PlainText);
        row->mValueLabel->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
    }

    // Room is made before the new widgets are added, since the shift would otherwise move them
    // too. The row is already in the sibling list, so being last there means only the spacer can
    // lie below.
    d->ShiftRows(parent, gridRow, 1, siblings.last() == row);
    if (row->mEditor)
        layout->addWidget(row->mEditor, gridRow, 1);
    else if (row->mValueLabel)
        layout->addWidget(row->mValueLabel, gridRow, 1);
    layout->addWidget(row->mLabel, gridRow, 0, 1, Private::HasValueWidget(row) ? 1 : 2);

    // Refresh finds the property through these tables and does nothing for a row without an entry,
    // so they are filled first.
    d->mRowOfPlace.insert(item, row);
    d->mPlaceOfRow.insert(row, item);
    d->Refresh(row);
}

void QtButtonPropertyBrowser::itemRemoved(QtBrowserItem* item)
{
    QtButtonBrowserRow* row = d->mRowOfPlace.take(item);
    if (!row)
        return;
    d->mPlaceOfRow.remove(row);
    // Position, span and being last are read while the row is still in its sibling list. The
    // parent's record is read as well, so sub-items must be removed before their group.
    const int gridRow = d->GridRow(row);
    const int span = Private::Span(row);
    QtButtonBrowserRow* parent = row->mParent;
    const bool last = d->Siblings(row).last() == row;
    d->Siblings(row).removeAll(row);
    d->mRowOfButton.remove(row->mButton);
    // Done before the editor is deleted: its destroyed signal reaches slotEditorDestroyed, which
    // must no longer find this record.
    d->ForgetWidgetsOf(row, false);

    // During clearAtOnce only the records go here. The layouts are left as they are, and no group
    // is turned back into a plain row, because the widgets are all deleted afterwards.
    if (d->mLeftWidgets) {
        if (item == d->mCurrent) {
            d->mCurrent = nullptr;
            d->mSelectionFrame->hide();
        }
        // The widgets of a sub-item are children of its group's panel and go with it, so only
        // those of top-level rows are collected.
        if (!parent) {
            for (QWidget* widget : { static_cast<QWidget*>(row->mEditor), static_cast<QWidget*>(row->mLabel),
                     static_cast<QWidget*>(row->mValueLabel), static_cast<QWidget*>(row->mButton),
                     static_cast<QWidget*>(row->mContainer) }) {
                if (widget)
                    d->mLeftWidgets->insert(widget);
            }
        }
        d->mRelabelQueue.removeAll(row);
        delete row;
        return;
    }

    delete row->mEditor;
    delete row->mLabel;
    delete row->mValueLabel;
    delete row->mButton;
    delete row->mContainer;

    if (item == d->mCurrent) {
        d->mCurrent = nullptr;
        d->mSelectionFrame->hide();
    }

    if (!parent || !parent->mChildren.isEmpty()) {
        // One shift for the row and one more for an open panel. When the last top-level group held
        // grid rows 3 and 4, the spacer goes from 5 to 4 and then to 3.
        d->ShiftRows(parent, gridRow + 1, -1, last);
        if (span > 1)
            d->ShiftRows(parent, gridRow + 1, -1, last);
    } else {
        // The last sub-item went: the group turns back into a labelled row on the next turn.
        QGridLayout* outer = d->LayoutOf(parent->mParent);
        // Read while the container is still there: without it the span would be 1, and the empty
        // grid row of an open panel would stay behind.
        const int parentRow = d->GridRow(parent);
        const int parentSpan = Private::Span(parent);
        outer->removeWidget(parent->mButton);
        outer->removeWidget(parent->mContainer);
        d->mRowOfButton.remove(parent->mButton);
        delete parent->mButton;
        delete parent->mContainer;
        parent->mButton = nullptr;
        parent->mContainer = nullptr;
        // The layout was deleted with the container it belonged to.
        parent->mLayout = nullptr;
        parent->mExpanded = false;
        if (!d->mRelabelQueue.contains(parent))
            d->mRelabelQueue.append(parent);
        if (parentSpan > 1)
            RemoveGridRow(outer, parentRow + 1);
        // The wait lets the parent be removed in the same turn without a label being made for it.
        // With the browser as context, the timer does not fire once the browser is gone.
        QTimer::singleShot(0, this, &QtButtonPropertyBrowser::slotUpdate);
    }
    d->mRelabelQueue.removeAll(row);
    delete row;
}

void QtButtonPropertyBrowser::clearAtOnce()
{
    QSet<QWidget*> left;
    // From here until the pointer is reset, itemRemoved collects widgets in this local set instead
    // of deleting them.
    d->mLeftWidgets = &left;
    clear();
    d->mLeftWidgets = nullptr;
    // Without the grid no deletion makes it walk its cells; first made first, each widget is found at the
    // front of its parent's list of children. A deletion may take a sibling with it.
    delete d->mMainLayout;
    d->mMainLayout = nullptr;
    // The spacer was deleted with the grid; MakeGrid makes both anew at the end.
    d->mSpacer = nullptr;
    QList<QPointer<QWidget>> doomed;
    // The selection frame is a child too, but it is not in the set and so stays. Each widget found
    // is taken out of the set, which leaves those that now have another parent.
    for (QObject* child : children()) {
        if (child->isWidgetType() && left.remove(static_cast<QWidget*>(child)))
            doomed.append(static_cast<QWidget*>(child));
    }
    // An editor may have been moved elsewhere; it still goes.
    for (QWidget* widget : qAsConst(left))
        doomed.append(widget);
    // The guarded pointers turn null when an earlier deletion has taken a widget along, and
    // deleting null does nothing.
    for (const QPointer<QWidget>& widget : qAsConst(doomed))
        delete widget.data();
    d->MakeGrid();
}

void QtButtonPropertyBrowser::itemChanged(QtBrowserItem* item)
{
    if (QtButtonBrowserRow* row = d->mRowOfPlace.value(item))
        d->Refresh(row);
}

void QtButtonPropertyBrowser::Private::Refresh(QtButtonBrowserRow* row)
{
    QtBrowserItem* place = mPlaceOfRow.value(row);
    QtProperty* property = place ? place->property() : nullptr;
    // A row that is not in the tables yet has no property to show.
    if (!property)
        return;
    // The system's items carry no modified mark, so no label is underlined.
    for (QWidget* nameWidget : { static_cast<QWidget*>(row->mButton), static_cast<QWidget*>(row->mLabel) }) {
        if (!nameWidget)
            continue;
        ClearUnderline(nameWidget);
        nameWidget->setStatusTip(property->statusTip());
        nameWidget->setWhatsThis(property->whatsThis());
        nameWidget->setEnabled(property->isEnabled());
        nameWidget->setVisible(property->isVisible());
    }
    if (row->mButton)
        row->mButton->setText(property->propertyName());
    if (row->mLabel)
        row->mLabel->setText(property->propertyName());
    if (row->mValueLabel) {
        ClearUnderline(row->mValueLabel);
        row->mValueLabel->setText(property->valueText());
        row->mValueLabel->setWhatsThis(property->whatsThis());
        row->mValueLabel->setEnabled(property->isEnabled());
        row->mValueLabel->setVisible(property->isVisible());
    }
    if (row->mEditor) {
        ClearUnderline(row->mEditor);
        row->mEditor->setEnabled(property->isEnabled());
        row->mEditor->setVisible(property->isVisible());
        row->mEditor->setWhatsThis(property->whatsThis());
    }
}

void QtButtonPropertyBrowser::slotUpdate()
{
    // Several removals in one turn start several timers; the first to fire takes the whole queue
    // and the others find it empty.
    const QList<QtButtonBrowserRow*> queue = d->mRelabelQueue;
    d->mRelabelQueue.clear();
    for (QtButtonBrowserRow* row : queue) {
        auto* label = new ZPropertyNameLabel(d->WidgetOf(row->mParent));
        label->setTextFormat(Qt::PlainText);
        label->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
        d->LayoutOf(row->mParent)
            ->addWidget(label, d->GridRow(row), 0, 1, Private::HasValueWidget(row) ? 1 : 2);
        row->mLabel = label;
        // A widget made under a parent that is already on screen stays hidden until it is shown;
        // Refresh does that along with setting the text.
        d->Refresh(row);
    }
}

void QtButtonPropertyBrowser::slotEditorDestroyed()
{
    // The signal comes from the QObject destructor, when the widget part is already gone and a
    // qobject_cast would give null. The pointer serves only as a key and for comparison.
    auto* editor = static_cast<QWidget*>(sender());
    QtButtonBrowserRow* row = d->mRowOfWidget.value(editor);
    if (!row || row->mEditor != editor)
        return;
    row->mEditor = nullptr;
    // Its parts went before it did; only the label stays registered.
    d->ForgetWidgetsOf(row, true);
}

void QtButtonPropertyBrowser::slotToggled(bool checked)
{
    QtButtonBrowserRow* row = d->mRowOfButton.value(qobject_cast<QWidget*>(sender()));
    if (!row)
        return;
    // Comes before the signals, so that their receivers find isExpanded already giving the new
    // state.
    d->SetExpanded(row, checked);
    QtBrowserItem* place = d->mPlaceOfRow.value(row);
    if (checked)
        emit expanded(place);
    else
        emit collapsed(place);
    // The rows below have moved, so the frame must follow. RefreshFrame shows it in any case,
    // which is why its visibility is noted first and put back.
    if (d->mCurrent) {
        const bool shown = d->mSelectionFrame->isVisible();
        d->RefreshFrame();
        d->mSelectionFrame->setVisible(shown);
    }
}

void QtButtonPropertyBrowser::Private::SetExpanded(QtButtonBrowserRow* row, bool expanded)
{
    if (row->mExpanded == expanded || !row->mContainer)
        return;
    row->mExpanded = expanded;
    // Only the siblings before the row are counted, so the flag just changed does not affect this.
    // A group in grid row 2 has its panel in row 3.
    const int containerRow = GridRow(row) + 1;
    QGridLayout* layout = LayoutOf(row->mParent);
    if (expanded) {
        // What was in the panel's row and below moves down first, so that the panel gets an empty
        // row.
        InsertGridRow(layout, containerRow);
        layout->addWidget(row->mContainer, containerRow, 0, 1, 2);
        // Shown while the browser is not, the panel would lay its rows out for a size it does not keep;
        // it lays them out when the browser shows.
        QLayout* rows = mBrowser->isVisible() ? nullptr : row->mContainer->layout();
        if (rows)
            rows->setEnabled(false);
        row->mContainer->show();
        if (rows)
            rows->setEnabled(true);
    } else {
        // The panel leaves the grid before its row is closed; still in it, it would share the row
        // with what moves up.
        layout->removeWidget(row->mContainer);
        row->mContainer->hide();
        RemoveGridRow(layout, containerRow);
    }
    {
        // When the change comes from code, checking the button would emit toggled and run
        // slotToggled, which reports to the outside; the blocker keeps such a change silent.
        const QSignalBlocker blocker(row->mButton);
        row->mButton->setChecked(expanded);
    }
    SetArrow(row);
    // A current row inside the collapsed panel can no longer be seen, so the selection is dropped
    // rather than moved to the group.
    if (!expanded && IsBelow(mCurrent, row)) {
        mCurrent = nullptr;
        mSelectionFrame->hide();
    }
}

void QtButtonPropertyBrowser::setExpanded(QtBrowserItem* item, bool expanded)
{
    if (QtButtonBrowserRow* row = d->mRowOfPlace.value(item))
        d->SetExpanded(row, expanded);
}

bool QtButtonPropertyBrowser::isExpanded(QtBrowserItem* item) const
{
    const QtButtonBrowserRow* row = d->mRowOfPlace.value(item);
    return row && row->mExpanded;
}

void QtButtonPropertyBrowser::setItemVisible(QtBrowserItem* item, bool visible)
{
    QtButtonBrowserRow* row = d->mRowOfPlace.value(item);
    if (!row)
        return;
    if (row->mLabel)
        row->mLabel->setVisible(visible);
    if (row->mEditor)
        row->mEditor->setVisible(visible);
    if (isVisible()) {
        if (row->mButton)
            row->mButton->setVisible(visible);
        // A collapsed panel has no grid row, so showing it would lay it over other rows.
        if (row->mContainer)
            row->mContainer->setVisible(visible && row->mExpanded);
    }
}

QRect QtButtonPropertyBrowser::itemRect(QtBrowserItem* item) const
{
    const QtButtonBrowserRow* row = d->mRowOfPlace.value(item);
    // A group has a button instead of a label, and a row with a value text has no editor; both
    // give an empty rectangle.
    if (!row || !row->mLabel || !row->mEditor)
        return QRect();
    QWidget* common = row->mLabel->parentWidget();
    const QRect label = row->mLabel->geometry();
    const QRect editor = row->mEditor->geometry();
    // Right to left, the editor stands on the left, so the top left corner comes from it and the
    // bottom right one from the label.
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    const QPoint topLeft = mirrored ? editor.topLeft() : label.topLeft();
    const QPoint bottomRight = mirrored ? label.bottomRight() : editor.bottomRight();
    // The geometries are relative to the widget that holds the row, perhaps a nested panel, and
    // are mapped to the browser, in which the frame is placed.
    return QRect(common->mapTo(this, topLeft), common->mapTo(this, bottomRight));
}

void QtButtonPropertyBrowser::Private::RefreshFrame()
{
    if (!mCurrent) {
        mSelectionFrame->hide();
        return;
    }
    // The margin keeps the frame clear of the widgets: a row of 200 by 20 at (10, 30) gets a frame
    // of 212 by 28 at (4, 26).
    const QRect rect = mBrowser->itemRect(mCurrent).adjusted(-6, -4, 6, 4);
    mSelectionFrame->show();
    mSelectionFrame->setGeometry(rect);
    // Rows made after the frame lie above it among the browser's children, so it is brought to the
    // front each time.
    mSelectionFrame->raise();
}

bool QtButtonPropertyBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (d && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // An unregistered widget gives a null row, and that in turn a null place, so its press
        // changes nothing.
        QtButtonBrowserRow* row = d->mRowOfWidget.value(static_cast<QWidget*>(watched));
        QtBrowserItem* place = d->mPlaceOfRow.value(row);
        if (place) {
            emit currentItemChanged(place);
            d->mCurrent = place;
            d->RefreshFrame();
        }
    }
    // Selecting does not use up the press; it goes on to the base class filter.
    return QtAbstractPropertyBrowser::eventFilter(watched, event);
}

bool QtButtonPropertyBrowser::event(QEvent* event)
{
    const bool handled = QtAbstractPropertyBrowser::event(event);
    // A layout request means that rows may have moved or changed size, and no layout moves the
    // frame along with them.
    if (d && event->type() == QEvent::LayoutRequest && d->mCurrent)
        d->RefreshFrame();
    return handled;
}

void QtButtonPropertyBrowser::resizeEvent(QResizeEvent* event)
{
    QtAbstractPropertyBrowser::resizeEvent(event);
    // Editors stretch with the browser's width, so the frame around the current row is measured
    // again.
    if (d && d->mCurrent)
        d->RefreshFrame();
}
