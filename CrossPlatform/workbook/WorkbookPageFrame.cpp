/*
 * Places the page's tool palette and follows the page's resizes, shows and hides. An unpinned
 * palette is not in the content row: a placeholder holds its slot, and the palette is laid over
 * the placeholder's geometry whenever the page or the placeholder changes size. Showing the page
 * makes its settings active and brings in or hides the master page view; hiding it withdraws that
 * view and turns repaints off. The property descriptions for the page are built here too.
 */
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QSpacerItem>

// The tool palette floats over its placeholder while unpinned and stands in the row while pinned.
void WorkbookPage::SlotToolPalettePinned(bool isToolPalettePinned)
{
    // Both exist only once the page is initialized; until then a change of the pin has nothing to
    // move.
    if (!ContentAreaLayout || !mToolPalette)
        return;
    if (isToolPalettePinned) {
        if (mPlaceholder) {
            ContentAreaLayout->removeWidget(mPlaceholder);
            // Its last events must not reach the filter while it is half destroyed.
            mPlaceholder->removeEventFilter(this);
            delete mPlaceholder;
        }
        // The palette takes the placeholder's slot at the front of the row, and from here on the
        // layout sets its geometry.
        ContentAreaLayout->insertWidget(0, mToolPalette);
        return;
    }
    // Out of the layout the palette keeps its parent and size, but nothing places it any more;
    // PlaceToolPalette does that from now on.
    ContentAreaLayout->removeWidget(mToolPalette);
    if (!mPlaceholder)
        MakePlaceholder();
    mPlaceholder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Only the button column's width is reserved, so a wider palette lies over its neighbours in
    // the row instead of pushing them aside.
    mPlaceholder->setMinimumWidth(mToolPalette->GetButtonColumnWidth());
    // indexOf gives -1 for a widget that is not in the row; a second unpin in succession therefore
    // inserts nothing twice.
    if (ContentAreaLayout->indexOf(mPlaceholder) < 0)
        ContentAreaLayout->insertWidget(0, mPlaceholder);
    // Siblings are stacked, and the floating palette must lie above those it overlaps.
    mToolPalette->raise();
}

// The page owns the placeholder and filters its events: its resizes, which the layout causes, are
// what makes the floating palette follow.
void WorkbookPage::MakePlaceholder()
{
    mPlaceholder = new QFrame(this);
    mPlaceholder->installEventFilter(this);
}

// Gives the floating palette the placeholder's top and height but a width of its own. A pinned
// palette is left to the layout.
void WorkbookPage::PlaceToolPalette(bool widthChanged)
{
    if (!ContentAreaLayout || !mToolPalette || mToolPalette->GetPinnedToolPalette() || !mPlaceholder)
        return;
    int width = mToolPalette->width();
    int clamped = 0;
    // The clamped width counts only when the call returns true; otherwise the palette keeps its
    // present width.
    if (widthChanged && mToolPalette->FitToMainWindowWidth(clamped))
        width = clamped;
    const QRect place = mPlaceholder->geometry();
    // Right to left, the palette keeps the placeholder's right edge and grows leftwards.
    // QRect::right() is one less than left plus width, hence the 1: a placeholder at 900, 30 wide,
    // has right() 929, and a palette 200 wide starts at 730 and also ends at 929.
    const int left = layoutDirection() == Qt::RightToLeft ? place.right() + 1 - width : place.left();
    mToolPalette->setGeometry(left, place.top(), width, place.height());
}

// Lets the placeholder follow the palette's visibility, the palette follow the placeholder's size,
// and the control bar's trailing spacer follow the display palette's width. No event is swallowed
// here; each goes on to the base class.
bool WorkbookPage::eventFilter(QObject* watched, QEvent* event)
{
    // Hiding the page sends hide events to its children as well, but the page no longer counts as
    // visible then, so the placeholder is not hidden explicitly and comes back with the page.
    if (mToolPalette && watched == mToolPalette && mPlaceholder && isVisible()) {
        if (event->type() == QEvent::Show)
            mPlaceholder->show();
        else if (event->type() == QEvent::Hide)
            mPlaceholder->hide();
    } else if (watched == mPlaceholder && event->type() == QEvent::Resize) {
        PlaceToolPalette(false);
    } else if (watched == DisplayPalette && event->type() == QEvent::Resize && mTrailingControlSpacer) {
        const int width = DisplayPalette->width();
        // A change of height alone needs no new layout of the control bar's row.
        if (mTrailingControlSpacer->sizeHint().width() != width) {
            mTrailingControlSpacer->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            // A spacer does not report a new size to its layout; without this the row would keep
            // its cached geometry.
            ControlBarLayout->invalidate();
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Only a change of width asks for the palette to be fitted again: going from 1052x444 to 1052x500
// passes false.
void WorkbookPage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    PlaceToolPalette(event->oldSize().width() != event->size().width());
    // The calibration overlay keeps covering the display area of the page it is docked on.
    auto* container = findChild<CalibrationDisplayContainer*>(QString(), Qt::FindDirectChildrenOnly);
    if (container && container->isVisible())
        container->PlaceOnPage(this);
}

void WorkbookPage::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, as when a minimized window is restored.
    // hideEvent leaves the repaints on for those, so there is nothing to turn back on.
    if (!event->spontaneous())
        setUpdatesEnabled(true);
    // Done before PageShown is emitted, so its receivers already find this page's settings active.
    ZExperimentControl::Instance()->SetActiveSettings(mPageNumber.GetNumber());
    if (mPlaceholder && mToolPalette) {
        // The first show of an ordinary page gives the palette the placeholder's whole rectangle;
        // later shows, and each show of a master page, only move it, which keeps its size.
        if (mIsMasterPage || !mFirstShowPending)
            mToolPalette->move(mPlaceholder->geometry().topLeft());
        else
            mToolPalette->setGeometry(mPlaceholder->geometry());
    }
    if (!mIsMasterPage) {
        mFirstShowPending = false;
        // A page that does not use the master page hides the master view instead: the one it
        // remembers, or failing that the workbook's.
        if (mUseMasterPage)
            ShowMasterPageView(true);
        else if (QWidget* view
            = mMasterView ? mMasterView.data() : (mWorkbook ? mWorkbook->GetMasterPageView() : nullptr))
            view->hide();
        emit PageShown(true);
    }
    if (PageToolManager* manager = PageToolManager::Instance())
        manager->AttachCalibrationTool(this, true);
    QFrame::showEvent(event);
}

void WorkbookPage::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (!mIsMasterPage) {
        // A view that has another parent by now is left where it is.
        if (mMasterView && mMasterView->parentWidget() == this)
            WithdrawMasterPageView();
        if (PageView)
            PageView->SetMasterPageView(nullptr);
        emit PageShown(false);
    }
    if (PageToolManager* manager = PageToolManager::Instance())
        manager->AttachCalibrationTool(this, false);
    // A page not shown takes no repaints, and a page switch, which turns the repaints of the
    // workbook's pages off and on, walks only the pages that come and go rather than all of them.
    if (!event->spontaneous())
        setUpdatesEnabled(false);
}

void WorkbookPage::contextMenuEvent(QContextMenuEvent* event)
{
    // The property menu of the tool palette comes with the property framework's context menu.
    event->ignore();
}

// Describes a property as XML. A name outside the table gets just the facing 5 and the common
// category; "PageName" gets facing 1 and the strings 10007 and 10910, and "LockPage" is in
// addition disabled on a master page.
QString WorkbookPage::GetMetaData(QString propertyName)
{
    struct Row
    {
        const char* mName;
        int mFacing;
        int mDisplayName;
        int mWhatsThis;
        // The property can be edited on ordinary pages but not on a master page.
        bool mOrdinaryOnly;
        bool mOwnUndo;
    };
    static const Row rows[] = {
        { "LockPage", 5, 10926, 10927, true, false },
        { "PageName", 1, 10007, 10910, false, false },
        { "UseMasterPage", 1, 10912, 10914, true, false },
        { "SnapToGrid", 1, 10929, 10930, false, false },
        { "SnapToGuides", 1, 10931, 10932, false, false },
        { "EnableMargins", 1, 10933, 10934, false, false },
        { "ShowToolPalette", 5, 10447, 10448, false, true },
        { "ShowDisplayPalette", 5, 10449, 10450, false, true },
        { "ShowPageControlBar", 5, 10451, 10452, false, true },
    };
    ZPropertyMetaData metaData(propertyName);
    metaData.SetFacing(5);
    metaData.SetCategory(ZResourceManager::GetString(11824));
    for (const Row& row : rows) {
        if (propertyName != QLatin1String(row.mName))
            continue;
        metaData.SetFacing(row.mFacing);
        metaData.SetDisplayName(ZResourceManager::GetString(row.mDisplayName));
        metaData.SetWhatsThis(ZResourceManager::GetString(row.mWhatsThis));
        if (row.mOrdinaryOnly)
            metaData.SetEnabled(!mIsMasterPage);
        if (row.mOwnUndo)
            metaData.SetUserControlledUndoCommand(true);
    }
    return metaData.ToXml();
}
