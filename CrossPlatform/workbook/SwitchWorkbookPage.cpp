#include "CrossPlatform/workbook/SwitchWorkbookPage.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

SwitchWorkbookPage::SwitchWorkbookPage(Workbook* workbook, WorkbookPage*, int toIndex, int fromIndex)
    : mWorkbook(workbook)
    , mToIndex(toIndex)
    , mFromIndex(fromIndex)
{
    setText(ZResourceManager::GetString(10132));
}

void SwitchWorkbookPage::Select(int index)
{
    if (!mWorkbook || index < 0 || index >= mWorkbook->count())
        return;
    if (mWorkbook->currentIndex() != index) {
        const bool blocked = mWorkbook->blockSignals(true);
        mWorkbook->setCurrentIndex(index);
        mWorkbook->blockSignals(blocked);
    }
    mWorkbook->GetTabBar()->HideOtherTabButtons();
    mWorkbook->UpdateActivePage();
}

void SwitchWorkbookPage::redo()
{
    Select(mToIndex);
    qDebug().noquote() << QStringLiteral("Redo Page Change: %1 to %2").arg(mFromIndex).arg(mToIndex);
}

void SwitchWorkbookPage::undo()
{
    Select(mFromIndex);
    qDebug().noquote() << QStringLiteral("Undo Page Change: %1 to %2").arg(mToIndex).arg(mFromIndex);
}
