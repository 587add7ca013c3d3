#include "CrossPlatform/workbook/SwitchWorkbookPage.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"

#include <QDebug>

SwitchWorkbookPage::SwitchWorkbookPage(Workbook* workbook, WorkbookPage* page, int toIndex, int fromIndex)
    : WorkbookCommand(workbook, page, 10132)
    , mPreviousIndex(fromIndex)
{
    mPageIndex = toIndex;
}

void SwitchWorkbookPage::Select(int previous, int index)
{
    if (!mWorkbook)
        return;
    if (WorkBookTabBar* bar = mWorkbook->GetTabBar())
        bar->UpdateCloseButtons(previous, index);
    if (index >= 0 && index < mWorkbook->count() && mWorkbook->currentIndex() != index) {
        const bool blocked = mWorkbook->blockSignals(true);
        mWorkbook->setCurrentIndex(index);
        mWorkbook->blockSignals(blocked);
    }
    mWorkbook->UpdateActivePage();
}

void SwitchWorkbookPage::redo()
{
    Select(mPreviousIndex, mPageIndex);
    qDebug().noquote() << QStringLiteral("Redo Page Change: %1 to %2").arg(mPreviousIndex).arg(mPageIndex);
}

void SwitchWorkbookPage::undo()
{
    Select(mPageIndex, mPreviousIndex);
    qDebug().noquote() << QStringLiteral("Undo Page Change: %1 to %2").arg(mPageIndex).arg(mPreviousIndex);
}
