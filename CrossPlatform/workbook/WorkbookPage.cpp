/*
 * Builds one workbook page with its view, palettes and control bar, and keeps their closed and
 * locked states in step with the buttons that stand in for them. An ordinary page made outside
 * file loading also gets its own numbered experiment settings, which it gives back when it is
 * destroyed. During loading the constructor skips InitializePage; until that has run, the page has
 * no widgets, so many methods test their pointers. Snapping, margins and page format are passed on
 * to the view's scene. The master page's view belongs to the workbook and is only borrowed for
 * display behind this page.
 */
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/pages/CloseConfigurableToolBar.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/constants/ImportJournalConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QToolButton>

using namespace ExperimentControls;

const QString WorkbookPage::PageNamespace = QStringLiteral("WorkbookPage");

WorkbookPage::WorkbookPage(Workbook* workbook, bool isMasterPage)
    : QFrame(workbook)
    , mWorkbook(workbook)
    , mIsMasterPage(isMasterPage)
    , mEUID(ZExperimentUIDManager::Instance().CreateUID())
{
    const int tabs = workbook ? workbook->count() : 0;
    const bool masterShown = workbook && workbook->IsMasterPageShown();
    // The new page is not among the tabs yet, hence the + 1; a shown master page takes up one tab
    // that is not counted. With 3 tabs the name is made for 4, or for 3 if one of them is the
    // master page.
    mAutomaticName = Workbook::PageNameFor(masterShown ? tabs : tabs + 1);
    mPageName = mAutomaticName;

    ZExperimentControl* control = ZExperimentControl::Instance();
    // Neither the master page nor a page made during loading creates settings here; mSettingsMade
    // then stays unset, and ReleasePageSettings has nothing to give back.
    if (mIsMasterPage || IsFileBeingOpened()) {
        control->SetActiveSettings(0);
    } else {
        mPageNumber = ZNumberedObjectID::Create(PageNamespace);
        SubscribeRunEvent(control->CreateSettings(mPageNumber.GetNumber(), true));
        mSettingsMade = true;
    }
    if (!IsFileBeingOpened())
        InitializePage();
}

WorkbookPage::~WorkbookPage()
{
    // The displays go with the view while the page they ask on the way is still whole.
    delete PageView;
    PageView = nullptr;
    // While a file is being opened, the page only unsubscribes from its settings and leaves them
    // in place.
    ReleasePageSettings(!IsFileBeingOpened());
}

// Unsubscribes from the page's settings and, if asked, deletes them and releases the page number.
// A second call does nothing, because the flag is cleared first.
void WorkbookPage::ReleasePageSettings(bool deleteSettings)
{
    if (mIsMasterPage || !mSettingsMade)
        return;
    mSettingsMade = false;
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (IExperimentSettings* settings = control->FindSettings(mPageNumber.GetNumber()))
        settings->PlaybackRunChanged.RemoveHandler(ZTwoArgDelegate(this, &WorkbookPage::OnRunChanged));
    if (!deleteSettings)
        return;
    // The settings are found by the page number, so the number is released only after they are
    // deleted.
    control->DeleteSettings(mPageNumber.GetNumber(), false);
    mPageNumber.Release(false);
}

// Also answers false when the application is of another type or has no document.
bool WorkbookPage::IsFileBeingOpened() const
{
    auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    return app && app->GetDocument() && app->GetDocument()->IsLoading();
}

// Null for the master page, for a page that made no settings and for one that has released them.
IExperimentSettings* WorkbookPage::GetPageSettings() const
{
    if (mIsMasterPage || !mSettingsMade)
        return nullptr;
    return ZExperimentControl::Instance()->FindSettings(mPageNumber.GetNumber());
}

void WorkbookPage::SubscribeRunEvent(IExperimentSettings* settings)
{
    if (!settings)
        return;
    const ZTwoArgDelegate delegate(this, &WorkbookPage::OnRunChanged);
    // Removing the handler before adding it keeps a repeated call for the same settings from
    // running OnRunChanged twice per change.
    settings->PlaybackRunChanged.RemoveHandler(delegate);
    settings->PlaybackRunChanged.AddHandler(delegate);
}

void WorkbookPage::OnRunChanged(IExperimentSettings&, ZRunEventArgs&)
{
    // The page's displays follow the run through its scene's items, which come with the page view.
}

void WorkbookPage::ConnectPalette(ConfigurableToolBar* palette, void (WorkbookPage::*close)())
{
    palette->installEventFilter(this);
    connect(palette->GetCloseButton(), &QToolButton::pressed, this, close);
    connect(palette, &ConfigurableToolBar::SignalClosedStatusChanged, this,
        &WorkbookPage::SlotClosedStatusChanged);
}

// Creates and connects the widgets once. The tool palette is made only for ordinary pages, and the
// control bar is taken away again from the master page, so code further down has to allow for both
// being null.
void WorkbookPage::InitializePage()
{
    // setupUi creates gridLayout, so its presence shows that the page has already been built.
    if (gridLayout)
        return;
    ZSettings settings;
    setupUi(this);
    setFrameShape(QFrame::NoFrame);
    mControlBar = ControlBar;
    // The form's ToolPalette widget only marks the place of the tool palette; the real one is made
    // below and kept in mToolPalette.
    mPlaceholder = ToolPalette;

    DisplayPalette->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    ConnectPalette(DisplayPalette, &WorkbookPage::CloseDisplayPalette);
    DisplayPaletteEllipsisButton->setIcon(
        ZImageIcon::Load(QStringLiteral("ico_toolbar_placeholder_vert.png")));
    DisplayPaletteEllipsisButton->hide();
    connect(DisplayPaletteEllipsisButton, &QToolButton::pressed, this, &WorkbookPage::CloseDisplayPalette);

    PageView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    ConnectPalette(mControlBar, &WorkbookPage::ClosePageControlBar);
    if (PageToolManager* manager = PageToolManager::Instance()) {
        if (QObject* senseAndControl = manager->GetSenseAndControlTool()) {
            // The tool is known here only as a QObject, so the connection is made by signature.
            connect(senseAndControl, SIGNAL(signalEnableCodeExecutionChanged(bool)), mControlBar,
                SLOT(slotEnableCodeExecutionChanged(bool)));
        }
    }
    ControlBarEllipsisButton->setIcon(ZImageIcon::Load(QStringLiteral("ico_toolbar_placeholder_horiz.png")));
    ControlBarEllipsisButton->hide();
    connect(ControlBarEllipsisButton, &QToolButton::pressed, this, &WorkbookPage::ClosePageControlBar);

    mPlaceholder->installEventFilter(this);

    if (!mIsMasterPage) {
        mToolPalette = new PageToolPalette(this);
        mToolPalette->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
        connect(mToolPalette, &PageToolPalette::SignalOrientationChanged, this,
            &WorkbookPage::SlotToolPaletteOrientationChanged);
        connect(mToolPalette, &PageToolPalette::SignalToolPalettePinned, this,
            &WorkbookPage::SlotToolPalettePinned);
        // Pinning and multiple selection come from the stored settings, and both are off when
        // nothing is stored.
        mToolPalette->SetPinnedToolPalette(settings.ReadBool(QStringLiteral("ToolPalettePinned"), false));
        mToolPalette->SetMultiToolSelect(settings.ReadBool(QStringLiteral("MultiTool"), false));
        ConnectPalette(mToolPalette, &WorkbookPage::CloseToolPalette);
    }
    ToolPaletteEllipsisButton->setIcon(ZImageIcon::Load(QStringLiteral("ico_toolbar_placeholder_vert.png")));
    ToolPaletteEllipsisButton->hide();
    connect(ToolPaletteEllipsisButton, &QToolButton::pressed, this, &WorkbookPage::CloseToolPalette);

    if (mToolPalette) {
        // The control bar spans the content view only.
        mTrailingControlSpacer = new QSpacerItem(
            DisplayPalette->sizeHint().width(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        ControlBarLayout->addItem(mTrailingControlSpacer);
        // Inserted at index 0, in front of the control bar and as wide as the tool palette, while
        // the spacer above is as wide as the display palette. The layout owns both spacers once
        // they are added.
        mLeadingControlSpacer
            = new QSpacerItem(mToolPalette->sizeHint().width(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        ControlBarLayout->insertItem(0, mLeadingControlSpacer);
    }

    // In mode 1 the page starts with its palettes closed; the master page reopens its display
    // palette below.
    if (mWorkbook && mWorkbook->ReadWorkbookEntryButtonMode() == 1) {
        for (ConfigurableToolBar* palette : { static_cast<ConfigurableToolBar*>(mToolPalette),
                 static_cast<ConfigurableToolBar*>(DisplayPalette),
                 static_cast<ConfigurableToolBar*>(mControlBar) }) {
            if (palette)
                palette->SetClosed(true, false);
        }
    }

    if (mIsMasterPage) {
        mControlBar->hide();
        delete mControlBar;
        // mControlBar and the form's ControlBar point to the same widget, so both are cleared
        // after the delete and later null tests hold.
        mControlBar = nullptr;
        ControlBar = nullptr;
        if (DisplayPalette->IsClosed())
            DisplayPalette->SetClosed(false, false);
        DisplayPalette->ShowOnlyCategory(5);
        if (mPlaceholder)
            mPlaceholder->hide();
    }

    UpdatePaletteButtons();
    if (VisiblePaletteCount() == 2)
        mAllPalettesChecked = true;
}

// The signal is emitted even if the name stays the same; mAutomaticName keeps the name given on
// creation.
void WorkbookPage::SetPageName(const QString& name)
{
    mPageName = name;
    emit PageNamePropertyChanged(this);
}

// A palette's own visibility, whether or not the page is on screen.
bool WorkbookPage::IsToolPaletteVisible() const
{
    return mToolPalette && !mToolPalette->isHidden();
}

bool WorkbookPage::IsDisplayPaletteVisible() const
{
    return DisplayPalette && !DisplayPalette->isHidden();
}

bool WorkbookPage::IsControlBarVisible() const
{
    return mControlBar && !mControlBar->isHidden();
}

// Gives 0 to 3. The master page has neither tool palette nor control bar, so it reaches 1 at most.
int WorkbookPage::VisiblePaletteCount() const
{
    return int(IsToolPaletteVisible()) + int(IsDisplayPaletteVisible()) + int(IsControlBarVisible());
}

void WorkbookPage::SetAllPalettesClosed(bool closed)
{
    for (ConfigurableToolBar* palette :
        { static_cast<ConfigurableToolBar*>(mToolPalette), static_cast<ConfigurableToolBar*>(DisplayPalette),
            static_cast<ConfigurableToolBar*>(mControlBar) }) {
        // Palettes already in the wanted state are left alone.
        if (palette && palette->IsClosed() != closed)
            palette->SetClosed(closed, false);
    }
    // The placeholder goes along with the tool palette. The master page has none, so its
    // placeholder stays hidden even when the palettes are opened.
    if (mPlaceholder && mToolPalette)
        mPlaceholder->setVisible(!closed);
}

void WorkbookPage::SetControlBarEnabled(bool enabled)
{
    if (!mIsMasterPage && mControlBar)
        mControlBar->setEnabled(enabled);
}

// Closes a palette that is showing and opens one that is hidden. Visibility decides here, not the
// closed flag. The master page's palettes cannot be flipped.
void WorkbookPage::FlipPalette(ConfigurableToolBar* palette)
{
    if (!palette || mIsMasterPage)
        return;
    palette->SetClosed(!palette->isHidden(), true);
}

void WorkbookPage::CloseDisplayPalette()
{
    FlipPalette(DisplayPalette);
}

void WorkbookPage::ClosePageControlBar()
{
    FlipPalette(mControlBar);
}

void WorkbookPage::CloseToolPalette()
{
    if (!mToolPalette || mIsMasterPage)
        return;
    // Read before the flip, which changes it. The placeholder then gets the opposite value: a
    // palette that was open takes it away, one that was closed brings it back.
    const bool wasVisible = IsToolPaletteVisible();
    FlipPalette(mToolPalette);
    if (mPlaceholder)
        mPlaceholder->setVisible(!wasVisible);
}

void WorkbookPage::SlotClosedStatusChanged(bool closed)
{
    UpdatePaletteButtons();
    UpdateAllPalettesChecked(closed);
}

void WorkbookPage::UpdatePaletteButtons()
{
    // Before InitializePage has run there are no buttons to update.
    if (!DisplayPaletteEllipsisButton)
        return;
    DisplayPaletteEllipsisButton->setVisible(DisplayPalette->IsClosed() && !mLocked);
    ControlBarEllipsisButton->setVisible(
        mControlBar && mControlBar->IsClosed() && !mLocked && !mIsMasterPage);
    ToolPaletteEllipsisButton->setVisible(
        mToolPalette && mToolPalette->IsClosed() && !mLocked && !mIsMasterPage);
    if (mToolPalette && mToolPalette->IsClosed() && mPlaceholder)
        mPlaceholder->hide();
}

// Closing one palette is enough to clear the flag. On reopening, the two others have to be visible
// already: with all three open, closing one and opening it again gives 2 and sets the flag, but
// with two closed, opening the first gives only 1 and the flag stays false.
void WorkbookPage::UpdateAllPalettesChecked(bool closed)
{
    // The reopening palette is not visible yet.
    if (closed)
        mAllPalettesChecked = false;
    else if (VisiblePaletteCount() == 2)
        mAllPalettesChecked = true;
}

void WorkbookPage::SetLockPage(bool lock)
{
    // Set before the calls below, because UpdatePaletteButtons reads it.
    mLocked = lock;
    for (ConfigurableToolBar* palette :
        { static_cast<ConfigurableToolBar*>(DisplayPalette), static_cast<ConfigurableToolBar*>(mControlBar),
            static_cast<ConfigurableToolBar*>(mToolPalette) }) {
        if (palette)
            palette->SetLocked(lock);
    }
    // Locking hides the display palette without marking it closed, so unlocking brings it back
    // only if it was open before.
    if (DisplayPalette)
        DisplayPalette->setVisible(!lock && !DisplayPalette->IsClosed());
    UpdatePaletteButtons();
    if (PageView)
        PageView->SetLocked(lock);
    if (mWorkbook)
        mWorkbook->UpdatePageLockButton(this, !lock);
}

// Compares with the old value, which is replaced only at the end, so setting the same value again
// does not show or withdraw the master page a second time. The flag is kept even if the master
// page has no items to show.
void WorkbookPage::SetUseMasterPage(bool value)
{
    if (value && !mUseMasterPage)
        ShowMasterPageView(true);
    else if (!value && mUseMasterPage && mMasterView)
        ShowMasterPageView(false);
    update();
    mUseMasterPage = value;
}

QObject* WorkbookPage::GetCurveFitEditor() const
{
    return mToolPalette ? mToolPalette->GetCurveFitEditorWidget() : nullptr;
}

WorkbookPageContentScene* WorkbookPage::GetContentScene() const
{
    return PageView ? PageView->GetScene() : nullptr;
}

// Snapping and margins live in the scene, not in the page: without a scene these getters answer
// false, and the setters have no effect.
bool WorkbookPage::GetSnapToGrid() const
{
    const WorkbookPageContentScene* scene = GetContentScene();
    return scene && scene->GetSnapToGrid();
}

void WorkbookPage::SetSnapToGrid(bool snap)
{
    if (WorkbookPageContentScene* scene = GetContentScene())
        scene->SetSnapToGrid(snap);
}

bool WorkbookPage::GetSnapToGuides() const
{
    const WorkbookPageContentScene* scene = GetContentScene();
    return scene && scene->GetSnapToGuides();
}

void WorkbookPage::SetSnapToGuides(bool snap)
{
    if (WorkbookPageContentScene* scene = GetContentScene())
        scene->SetSnapToGuides(snap);
}

bool WorkbookPage::GetEnableMargins() const
{
    const WorkbookPageContentScene* scene = GetContentScene();
    return scene && scene->MarginsEnabled();
}

void WorkbookPage::SetEnableMargins(bool on)
{
    if (WorkbookPageContentScene* scene = GetContentScene())
        scene->EnableMargins(on);
}

// Puts the workbook's master view behind this page's content, or takes it away again. The view is
// a single widget that moves to whichever page shows it.
void WorkbookPage::ShowMasterPageView(bool show)
{
    if (show) {
        mMasterView = mWorkbook ? mWorkbook->GetMasterPageView() : nullptr;
        auto* view = qobject_cast<WorkbookPageContentView*>(mMasterView.data());
        const WorkbookPageContentScene* scene = view ? view->GetScene() : nullptr;
        // A master page without items is not put behind the page at all.
        if (!scene || scene->GetItems().isEmpty())
            return;
        // Qt hides a widget when its parent changes, so show must follow; lower keeps it behind
        // the page's own widgets.
        view->setParent(this);
        view->lower();
        view->show();
        // Behind a page the master page's own start screen (its explanation) would show through.
        view->UpdateStartScreen(false);
        if (PageView)
            PageView->SetMasterPageView(view);
        return;
    }
    if (!mMasterView)
        return;
    WithdrawMasterPageView();
    if (PageView)
        PageView->SetMasterPageView(nullptr);
}

void WorkbookPage::WithdrawMasterPageView()
{
    auto* view = qobject_cast<WorkbookPageContentView*>(mMasterView.data());
    // Another page may have taken the view over by now. Then only the pointer is dropped, and the
    // view stays visible where it is. Otherwise its start screen, switched off for display behind
    // the page, is allowed again.
    if (view && view->parentWidget() == this) {
        view->UpdateStartScreen(true);
        view->hide();
    }
    mMasterView = nullptr;
}

// Tells the tools, which know the page by its mEUID, before the view; Deactivate keeps the same
// order.
void WorkbookPage::Activate()
{
    if (mToolPalette)
        mToolPalette->OnPageActivated(mEUID);
    if (PageView)
        PageView->Activate();
}

void WorkbookPage::Deactivate(bool pageAfterCurrent)
{
    if (mToolPalette)
        mToolPalette->OnPageDeactivated(mEUID);
    if (PageView)
        PageView->PageHidden(pageAfterCurrent);
}

void WorkbookPage::SetPageAfterCurrent(bool pageAfterCurrent)
{
    if (WorkbookPageContentScene* scene = GetContentScene())
        scene->SetPageAfterCurrent(pageAfterCurrent);
}

// The tool half of Activate, which leaves the view alone.
void WorkbookPage::ActivateTools()
{
    if (mToolPalette)
        mToolPalette->OnPageActivated(mEUID);
}

void WorkbookPage::StopAllOutputs()
{
    if (mToolPalette)
        mToolPalette->StopOutputs(nullptr);
}

// Copies a part only if both pages have it, so nothing passes to or from a master page, which has
// neither tool palette nor control bar.
void WorkbookPage::CopyPaletteSettings(WorkbookPage* other)
{
    if (!other)
        return;
    if (mToolPalette && other->mToolPalette)
        mToolPalette->CopyToolSettingsFrom(other->mToolPalette);
    if (mControlBar && other->mControlBar) {
        mControlBar->CopySettings(*other->mControlBar);
        mControlBar->CopyButtonVisibility(other->mControlBar);
    }
}

void WorkbookPage::ResetPalettes()
{
    for (ConfigurableToolBar* palette :
        { static_cast<ConfigurableToolBar*>(mToolPalette), static_cast<ConfigurableToolBar*>(DisplayPalette),
            static_cast<ConfigurableToolBar*>(mControlBar) }) {
        if (palette)
            palette->ResetHint();
    }
}

// Stores the format and refreshes the page size; without a view the call has no effect. Format 4
// switches margins and grid snapping off for as long as it lasts, and the next other format
// restores what was set before.
void WorkbookPage::SetPageFormat(int format, bool scaleItems)
{
    if (!PageView)
        return;
    mPageFormat = format;
    if (WorkbookPageContentScene* scene = GetContentScene()) {
        if (format == 4) {
            // Saved only on entering format 4. If it is set twice in a row, the second call would
            // otherwise save the values already switched off, and both settings would be lost on
            // leaving.
            if (!mFillFormatOverride) {
                mSavedMargins = scene->MarginsEnabled();
                mSavedSnapToGrid = scene->GetSnapToGrid();
                mFillFormatOverride = true;
            }
            scene->EnableMargins(false);
            scene->SetSnapToGrid(false);
        } else if (mFillFormatOverride) {
            scene->EnableMargins(mSavedMargins);
            scene->SetSnapToGrid(mSavedSnapToGrid);
            mFillFormatOverride = false;
        }
    }
    // Comes after the margins are set, so the view works out its size with the new ones.
    PageView->RefreshPageSize(scaleItems);
    update();
}

double WorkbookPage::GetAvailableHeight() const
{
    return mWorkbook ? double(mWorkbook->height() - WorkbookPageContentView::FrameHeight) : 0.0;
}

// The workbook's width over its height, each less the view's frame. A workbook exactly FrameHeight
// tall leaves a height of 0, and 1.0 is returned instead of dividing by it.
double WorkbookPage::GetAvailableAspectRatio() const
{
    const double height = GetAvailableHeight();
    return mWorkbook && height != 0 ? (mWorkbook->width() - WorkbookPageContentView::FrameWidth) / height
                                    : 1.0;
}

// The page's own width counts only if the workbook has no standard format and the width is not 0.
// With a workbook width of 800, an own width of 600 gives 600 without a standard format and 800
// with one; an own width of 0 gives 800 either way. Without a workbook the own value is returned,
// even if it is 0.
double WorkbookPage::GetPageWidth() const
{
    const bool own = mWorkbook && !mWorkbook->HasStandardPageFormat() && mCustomWidth != 0;
    return own || !mWorkbook ? mCustomWidth : mWorkbook->GetCustomPageWidth();
}

// Decided separately from the width, so a page with only one own dimension takes the other from
// the workbook.
double WorkbookPage::GetPageHeight() const
{
    const bool own = mWorkbook && !mWorkbook->HasStandardPageFormat() && mCustomHeight != 0;
    return own || !mWorkbook ? mCustomHeight : mWorkbook->GetCustomPageHeight();
}

// Uses the dimensions as resolved above: 800 by 600 gives about 1.33, and a height of 0 gives 1.0.
double WorkbookPage::GetCustomPageAspectRatio() const
{
    const double height = GetPageHeight();
    return height != 0 ? GetPageWidth() / height : 1.0;
}
