#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

WorkBookTabBar::WorkBookTabBar(Workbook* workbook)
    : QTabBar(workbook)
    , mWorkbook(workbook)
{
    setObjectName(QStringLiteral("WorkBookTabBar"));
    connect(this, &QTabBar::currentChanged, this, &WorkBookTabBar::OnCurrentChanged);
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

void WorkBookTabBar::HideOtherTabButtons()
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

void WorkBookTabBar::OnCurrentChanged(int index)
{
    mPreviousIndex = mCurrentIndex;
    mCurrentIndex = index;
    CloseEditor();
    UpdateCloseButtons();
}

void WorkBookTabBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    // Moves, insertions and removals shift the current index without a change of page.
    mCurrentIndex = currentIndex();
    UpdateCloseButtons();
}

void WorkBookTabBar::UpdateCloseButtons()
{
    const ButtonPosition side = CloseButtonSide();
    for (int i = 0; i < count(); ++i) {
        QWidget* button = tabButton(i, side);
        if (!button)
            continue;
        const bool current = i == currentIndex();
        button->setVisible(current);
        if (!current || !mWorkbook)
            continue;
        WorkbookPage* page = mWorkbook->GetPage(i);
        const bool busy = mWorkbook->IsCollectionPageAt(i) || mWorkbook->IsGeneratingOnPage(i);
        button->setEnabled(page && !page->GetLockPage() && !busy);
    }
}

void WorkBookTabBar::StartEditing()
{
    const int index = currentIndex();
    WorkbookPage* page = mWorkbook ? mWorkbook->GetPage(index) : nullptr;
    if (!page)
        return;
    CloseEditor();
    mOldName = page->GetPageName();
    mEditor = new QLineEdit(this);
    mEditor->setObjectName(QStringLiteral("TabNameEditor"));
    mEditor->setText(mOldName);
    mEditor->setGeometry(tabRect(index));
    mEditor->selectAll();
    mEditor->installEventFilter(this);
    connect(mEditor, &QLineEdit::returnPressed, this, &WorkBookTabBar::OnEditorReturn);
    mEditor->show();
    mEditor->setFocus();
}

void WorkBookTabBar::OnEditorReturn()
{
    if (!mEditor)
        return;
    const QString name = mEditor->text();
    CloseEditor();
    emit EditingFinished(name, mOldName);
}

bool WorkBookTabBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mEditor) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            CloseEditor();
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            CloseEditor();
    }
    return QTabBar::eventFilter(watched, event);
}

void WorkBookTabBar::CloseEditor()
{
    if (!mEditor)
        return;
    QLineEdit* editor = mEditor;
    mEditor = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
}
