/*
 * Replays a tab move on redo and reverses it on undo, renaming pages that still have their
 * automatic names.
 */
#include "CrossPlatform/workbook/MoveWorkbookPageCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

MoveWorkbookPageCommand::MoveWorkbookPageCommand(Workbook* workbook, int from, int to)
    : mWorkbook(workbook)
    , mFrom(from)
    , mTo(to)
{
    setText(ZResourceManager::GetString(10928));
}

QString MoveWorkbookPageCommand::DefaultNameAt(const Workbook& workbook, int index)
{
    const int master = workbook.GetMasterPageIndex();
    // With the master page at 0, index 2 gives number 2; with the master at 3, or none, it gives
    // 3.
    return Workbook::PageNameFor(master >= 0 && master <= index ? index : index + 1);
}

void MoveWorkbookPageCommand::Rename(int index, int newIndex)
{
    WorkbookPage* page = mWorkbook->GetPage(index);
    // A name that differs from the automatic one was given on purpose and is kept.
    if (!page || page->IsMasterPage() || page->GetPageName() != page->GetAutomaticName())
        return;
    const QString name = DefaultNameAt(*mWorkbook, newIndex);
    // Both names change together, or the comparison above would fail at the next undo or redo.
    page->SetAutomaticName(name);
    page->SetPageName(name);
}

void MoveWorkbookPageCommand::redo()
{
    qDebug().noquote() << QStringLiteral("Redo Move Page: %1 to %2").arg(mFrom).arg(mTo);
    // Pushing a command calls redo, which would move the tab a second time.
    if (mFirstExecution) {
        mFirstExecution = false;
        return;
    }
    if (!mWorkbook)
        return;
    mWorkbook->MoveTab(mFrom, mTo);
    Rename(mTo, mTo);
    Rename(mFrom, mFrom);
}

void MoveWorkbookPageCommand::undo()
{
    if (mWorkbook) {
        Rename(mTo, mFrom);
        Rename(mFrom, mTo);
        mWorkbook->MoveTab(mTo, mFrom);
    }
    qDebug().noquote() << QStringLiteral("Undo Move Page: %1 to %2").arg(mTo).arg(mFrom);
}
