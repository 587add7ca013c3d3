// The journal in its dock beside the sample's first page, holding a snapshot of that page taken from
// the tool bar, for people to look at.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/workbook/Workbook.h"

#include <QAction>
#include <QDockWidget>
#include <QPixmap>

#include <cstdio>

namespace Screenshots {

void ShootJournal(MainWindow& window, Workbook& workbook)
{
    workbook.setCurrentIndex(0);
    Settle();
    // The tool bar's Take Snapshot shares its name with the page-content choice of the snapshot menu;
    // it is the one that is no choice.
    QAction* take = nullptr;
    for (QAction* action : window.findChildren<QAction*>(QStringLiteral("mActionSnapshot")))
        take = action->isCheckable() ? take : action;
    VNJournal* journal = window.GetJournal();
    if (!take || !take->isEnabled() || !journal) {
        std::fprintf(stderr, "screenshots: no snapshot could be taken into the journal\n");
        return;
    }
    // The dock shown first: a snapshot taken with it hidden shows its picture over the window instead.
    QDockWidget* dock = window.GetJournalDock();
    const bool shown = dock && dock->isVisible();
    if (dock)
        dock->show();
    Settle();
    const int before = journal->GetSnapshotCount();
    take->trigger();
    Settle(800);
    std::printf("screenshots: the journal holds %d snapshot(s)\n", journal->GetSnapshotCount());
    if (journal->GetSnapshotCount() == before + 1)
        Write(window.grab(), QStringLiteral("journal.png"));
    // The later shots of the window show it as they found it.
    if (dock && !shown)
        dock->hide();
}

} // namespace Screenshots
