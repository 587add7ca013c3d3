/*
 * Keeps the tab bar's editor, close buttons and record of the previous tab in step. Qt's notices
 * of changed, moved and inserted tabs update mCurrentIndex and mPreviousIndex, from which the
 * workbook builds its page switches. Editing runs from StartEditing through SlotTextEdited to
 * either EditingFinished or EditingCanceled; meanwhile mouse input to the tabs is held back.
 */
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDelayedResizeEvent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

WorkBookTabBar::WorkBookTabBar(Workbook* workbook)
    : QTabBar(workbook)
    , mWorkbook(workbook)
{
    setObjectName(QStringLiteral("WorkBookTabBar"));
    setDrawBase(false);
    mEditor = new ZLineEdit(this);
    mEditor->setObjectName(QStringLiteral("TabNameEditor"));
    mEditor->hide();
    // EditingFinished names both a signal and a slot; the empty argument list picks the slot.
    connect(mEditor, &QLineEdit::editingFinished, this, qOverload<>(&WorkBookTabBar::EditingFinished));
    connect(mEditor, &ZLineEdit::EscapePressed, this, &WorkBookTabBar::EditingCanceled);
    connect(mEditor, &QLineEdit::textEdited, this, &WorkBookTabBar::SlotTextEdited);
    connect(this, &QTabBar::currentChanged, this, &WorkBookTabBar::currentIndexChanged);
    connect(this, &QTabBar::tabMoved, this, &WorkBookTabBar::SlotTabMoved);
    setUsesScrollButtons(true);
}

QTabBar::ButtonPosition WorkBookTabBar::CloseButtonSide() const
{
    return ButtonPosition(style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, this));
}

QTabBar::ButtonPosition WorkBookTabBar::OtherButtonSide() const
{
    return CloseButtonSide() == LeftSide ? RightSide : LeftSide;
}

void WorkBookTabBar::SetCloseButtonEnabled(int index, bool enabled)
{
    if (QWidget* button = tabButton(index, CloseButtonSide()))
        button->setEnabled(enabled);
}

void WorkBookTabBar::HideInactiveTabButtons()
{
    for (int i = 0; i < count(); ++i) {
        if (i == currentIndex())
            continue;
        for (ButtonPosition side : { LeftSide, RightSide }) {
            if (QWidget* button = tabButton(i, side))
                button->hide();
        }
    }
}

void WorkBookTabBar::UpdateCloseButtons(int previous, int current)
{
    const ButtonPosition side = CloseButtonSide();
    QWidget* currentButton = tabButton(current, side);
    // Equal indices give no previous button, otherwise the button just shown would be hidden
    // again.
    QWidget* previousButton = previous != current ? tabButton(previous, side) : nullptr;
    if (!mWorkbook)
        return;
    if (currentButton) {
        currentButton->show();
        WorkbookPage* page = mWorkbook->GetPage(current);
        currentButton->setEnabled(page && !page->GetLockPage() && !mWorkbook->IsCollectionPageAt(current)
            && !mWorkbook->IsGeneratingOnPage(current));
    }
    if (previousButton)
        previousButton->hide();
}

void WorkBookTabBar::cycleLeft()
{
    // Wraps around: with four tabs, index 0 goes to 3. The count test keeps an empty bar from
    // asking for tab -1.
    if (count() > 0)
        setCurrentIndex(currentIndex() <= 0 ? count() - 1 : currentIndex() - 1);
}

void WorkBookTabBar::cycleRight()
{
    if (count() > 0)
        setCurrentIndex(currentIndex() >= count() - 1 ? 0 : currentIndex() + 1);
}

void WorkBookTabBar::currentIndexChanged(int index)
{
    // The workbook reads the previous index right after this to build its page switch, also for a
    // change that no press or insertion announced (a switch by code, a cycle, a removed tab).
    if (mCurrentIndex != index)
        mPreviousIndex = mCurrentIndex;
    mCurrentIndex = index;
    UpdateCloseButtons(mPreviousIndex, index);
}

void WorkBookTabBar::SlotTabMoved(int from, int to)
{
    // The previous tab itself was moved: if it was 2 and went to 0, undoing a switch must lead to
    // 0.
    if (mPreviousIndex == from)
        mPreviousIndex = to;
}

void WorkBookTabBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    // Moves, insertions and removals shift the current index without a change of tab.
    mCurrentIndex = currentIndex();
}

void WorkBookTabBar::mousePressEvent(QMouseEvent* event)
{
    // Recorded before QTabBar handles the press, which may change the tab. A press on the current
    // tab leaves previous and current equal, which the workbook takes as no switch.
    mPreviousIndex = currentIndex();
    // While editing, a press must not change or drag the tab under the editor.
    if (!mEditing)
        QTabBar::mousePressEvent(event);
}

void WorkBookTabBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!mEditing)
        QTabBar::mouseMoveEvent(event);
}

void WorkBookTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mEditing)
        QTabBar::mouseReleaseEvent(event);
}

void WorkBookTabBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = tabAt(event->pos());
    WorkbookPage* page = mWorkbook ? mWorkbook->GetActivePage() : nullptr;
    // The master page and locked pages keep their names, so no editor opens for them.
    if (!page || page->IsMasterPage() || page->GetLockPage()) {
        event->ignore();
        return;
    }
    if (mEditing)
        return;
    // A double-click beside the tabs gives -1 and edits the current tab's name.
    if (index >= 0)
        setCurrentIndex(index);
    StartEditing();
}

void WorkBookTabBar::keyReleaseEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::NextChild) || event->matches(QKeySequence::PreviousChild)) {
        // An ignored key event goes on to the parent widget, so the shortcut can be handled
        // further up.
        event->ignore();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void WorkBookTabBar::customEvent(QEvent* event)
{
    if (event->type() == ZDelayedResizeEvent::RegisteredEventType)
        PlaceEditor();
}

void WorkBookTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    // QTabBar has already shifted its current index for an insertion before it: with tab 2 current
    // and a tab inserted at 1, this records 3, the new place of the tab being left.
    mPreviousIndex = currentIndex();
    UpdateCloseButtons(mPreviousIndex, index);
    // A new tab becomes current at once, wherever it was inserted.
    setCurrentIndex(index);
    mCurrentIndex = currentIndex();
}

void WorkBookTabBar::PlaceEditor()
{
    mEditor->setGeometry(tabRect(currentIndex()).translated(1, 0));
}

void WorkBookTabBar::ShowName(int index, const QString& name)
{
    setTabText(index, Workbook::TabTextFor(name));
}

void WorkBookTabBar::StartEditing()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    // The page's own name: the tab text doubles its ampersands.
    WorkbookPage* page = mWorkbook ? mWorkbook->GetPage(index) : nullptr;
    // Kept for two uses: to restore the tab on cancel and to tell at the end whether the name
    // changed.
    mOldName = page ? page->GetPageName() : tabText(index);
    PlaceEditor();
    mEditor->setFont(font());
    mEditor->setText(mOldName);
    mEditor->setAlignment(Qt::AlignCenter);
    mEditor->show();
    mEditor->selectAll();
    mEditor->setFocus(Qt::MouseFocusReason);
    mEditor->raise();
    // Typing and cancelling write to this index rather than to whichever tab is current by then.
    mEditedIndex = index;
    mEditing = true;
}

void WorkBookTabBar::SlotTextEdited(QString)
{
    ShowName(mEditedIndex, mEditor->text());
    // Posted, not called, so that events already queued at the same priority are handled before
    // the editor is placed over the resized tab.
    QCoreApplication::postEvent(this, new ZDelayedResizeEvent);
}

void WorkBookTabBar::EditingFinished()
{
    {
        // Hiding the focused editor would finish its editing a second time.
        const QSignalBlocker blocker(mEditor);
        mEditor->hide();
    }
    // Cleared before the signal, so a receiver finds the bar no longer editing.
    mEditing = false;
    const QString name = mEditor->text();
    if (name != mOldName)
        emit EditingFinished(name, mOldName);
}

void WorkBookTabBar::EditingCanceled()
{
    // Escape after the end of editing must not write an old name over the tab.
    if (!mEditing)
        return;
    {
        // Hiding the focused editor would otherwise run EditingFinished in the middle of the
        // cancel.
        const QSignalBlocker blocker(mEditor);
        mEditor->setText(mOldName);
        mEditor->hide();
    }
    mEditing = false;
    // Typing changed the tab's text but not the page's name, so restoring the text undoes it
    // completely.
    ShowName(mEditedIndex, mOldName);
}
