/*
 * Holds the experiment's pages as tabs and turns requests to add, remove, rename, move or switch
 * them into commands on the undo stack. Tab changes made by code block the workbook's signals or
 * set mInternalMove, so that they push no command of their own. Insertions, removals and switches
 * end in UpdateActivePage, which tells the old page, the new page and the others where they stand.
 * Until it runs, mActivePage may still be the page that was left. Teardown first cuts the ways
 * back into the workbook, then lets the pages go.
 */
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/pages/EntryButtonDeferredConnectionUndoCommand.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/VNEntryButtonListener.h"
#include "CrossPlatform/tables/VNTrialTable.h"
#include "CrossPlatform/workbook/AddWorkbookPageCommand.h"
#include "CrossPlatform/workbook/EditMasterPageCommand.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "CrossPlatform/workbook/MoveWorkbookPageCommand.h"
#include "CrossPlatform/workbook/RemoveWorkbookPageCommand.h"
#include "CrossPlatform/workbook/RenameWorkbookPageCommand.h"
#include "CrossPlatform/workbook/SwitchWorkbookPage.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/IProcessStarter.h"
#include "framework/core/settings/ZSettings.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>
#include <utility>

using namespace ExperimentControls;

Workbook::Workbook(QWidget* parent, bool createFirstPage)
    : QTabWidget(parent)
{
    ZSettings settings;
    for (int text : { 10935, 10936, 10938, 10939, 10940 })
        mPageFormat.Append(ZResourceManager::GetString(text));
    // The stored value is a position in the list just filled, so the order of the texts must stay
    // as it is. Without a setting the first shape is taken.
    mPageFormat.SetIndex(settings.ReadInt(QStringLiteral("WorkbookPageShape"), 0));
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        appearance->SetFontSizeStep(settings.ReadInt(QStringLiteral("WorkbookPageDefaultFontSize"), 1));

    mTabBar = new WorkBookTabBar(this);
    // Qt requires a custom tab bar to be set before the first tab is added.
    setTabBar(mTabBar);
    connect(mTabBar, qOverload<QString, QString>(&WorkBookTabBar::EditingFinished), this,
        &Workbook::EditingFinished);
    connect(mTabBar, &QTabBar::tabCloseRequested, this, &Workbook::TabCloseRequested);
    connect(mTabBar, &QTabBar::tabMoved, this, &Workbook::SlotTabMoved);
    mTabBar->installEventFilter(this);

    setTabsClosable(true);
    setObjectName(QStringLiteral("Workbook"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setTabPosition(QTabWidget::North);
    setTabShape(QTabWidget::Rounded);
    setElideMode(Qt::ElideNone);
    setMovable(true);
    BuildCornerToolBar();

    // The first page is added before currentChanged is connected below, so its arrival pushes no
    // page switch on the undo stack.
    if (createFirstPage) {
        CreateMasterPage();
        WorkbookPage* page = CreatePage();
        addTab(page, TabTextFor(page->GetPageName()));
    }

    connect(this, &QTabWidget::currentChanged, this, &Workbook::SlotSetCurrentIndex);
    connect(this, &Workbook::SignalDeletePage, this, &Workbook::SlotDeletePage);
    connect(this, &Workbook::SignalAddPage, this, &Workbook::SlotAddNewPage);
    connect(this, &Workbook::SignalRenamePage, mTabBar, &WorkBookTabBar::StartEditing);
    // Queued, so ShowOptions runs from the event loop after the emitter of the signal has
    // returned.
    connect(this, &Workbook::SignalProperties, this, &Workbook::ShowOptions, Qt::QueuedConnection);
    ZExperimentControl* control = ZExperimentControl::Instance();
    // These handlers are no Qt connections and do not end with the object; the destructor removes
    // them with equal delegates.
    control->StateChanged.AddHandler(ZTwoArgDelegate(this, &Workbook::OnControlStateChanged));
    control->RecordingModeChanged.AddHandler(ZTwoArgDelegate(this, &Workbook::OnRecordingModeChanged));
    if (PageToolManager* manager = PageToolManager::Instance()) {
        connect(manager, &PageToolManager::SignalGenerationBegun, this, &Workbook::SlotSignalGenerationBegun);
        connect(manager, &PageToolManager::SignalGenerationEnded, this, &Workbook::SlotSignalGenerationEnded);
        manager->SetWorkbook(this);
    }
    mEntryButtonListener = std::make_unique<VNEntryButtonListener>(this);
}

Workbook::~Workbook()
{
    // Set first: tabInserted, tabRemoved and NotifyPageDisplaySelection check it and then leave
    // the pages alone.
    mDestroying = true;
    mEntryButtonListener.reset();
    // The pages' hide events during the teardown must not reach a half-destroyed workbook.
    PageToolManager* manager = PageToolManager::Instance();
    // Another workbook may have registered itself with the manager since; its registration must
    // stay.
    if (manager && manager->GetWorkbook() == this)
        manager->SetWorkbook(nullptr);
    // A generator still on is switched off as its page's palette goes: the word of it must not reach
    // this half-destroyed workbook.
    if (manager)
        disconnect(manager, nullptr, this, nullptr);
    mCollectionPage = nullptr;
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->StateChanged.RemoveHandler(ZTwoArgDelegate(this, &Workbook::OnControlStateChanged));
    control->RecordingModeChanged.RemoveHandler(ZTwoArgDelegate(this, &Workbook::OnRecordingModeChanged));
    delete mCornerToolBar;
    mGeneratingTools.clear();
    mGeneratingPages.clear();
    mCanvasListeners.clear();
    mToolListeners.clear();
    // The displays on the pages let go of the listener lists as they go, after those lists.
    for (WorkbookPage* page : findChildren<WorkbookPage*>())
        page->ForgetWorkbook();
    // The pages go with their parent; the tab overrides must not touch them on the way.
    blockSignals(true);
    mActivePage = nullptr;
}

bool Workbook::IsRunMode()
{
    // An application object of another type, or none, counts as not being in run mode.
    auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    return app && app->IsRunMode();
}

QString Workbook::PageNameFor(int number)
{
    QString text = ZResourceManager::GetString(10168);
    // A text without the place marker gets one at its end, so the number is not lost: "Sheet" and
    // 3 give "Sheet 3".
    if (!text.contains(QLatin1String("%1")))
        text += QStringLiteral(" %1");
    return text.arg(number, 0, 10, QLatin1Char(' '));
}

QString Workbook::TabTextFor(const QString& pageName)
{
    QString text = pageName;
    // A pasted line break would make the tab two lines high.
    for (const QChar lineBreak :
        { QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator) })
        text.replace(lineBreak, QLatin1Char(' '));
    // Qt reads a single ampersand in a tab text as a shortcut mark, so "A & B" must be passed as
    // "A && B" to show as typed.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void Workbook::BuildCornerToolBar()
{
    ZSettings settings;
    mCornerToolBar = new QToolBar(this);
    mCornerToolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mCornerToolBar->setIconSize(QSize(20, 20));
    const auto addAction = [&](const char* icon, int text, int tip, const char* setting) {
        QAction* action = mCornerToolBar->addAction(
            ZImageIcon::Load(QLatin1String(icon)), ZResourceManager::GetString(text));
        action->setToolTip(ZResourceManager::GetString(tip));
        // Each action can be hidden by its own setting and is shown where the setting is absent.
        action->setVisible(settings.ReadBool(QLatin1String(setting), true));
        return action;
    };
    QAction* master = addAction("workbook_MasterPage.ico", 10913, 10913, "MasterPage");
    master->setObjectName(QStringLiteral("MasterPageAction"));
    master->setCheckable(true);
    connect(master, &QAction::triggered, this, &Workbook::SlotEditMasterPage);
    // A click flips the check mark by itself; this signal then sets it to what is really shown.
    // setChecked does not emit triggered, so no second command follows.
    connect(this, &Workbook::SignalMasterPageVisible, master, &QAction::setChecked);
    QAction* options = addAction("general_Options.ico", 10118, 11726, "PageProperties");
    options->setObjectName(QStringLiteral("PageOptionsAction"));
    connect(options, &QAction::triggered, this, &Workbook::ShowOptions, Qt::QueuedConnection);
    QAction* add = addAction("WBAddPage.ico", 10900, 10900, "CreateNewPage");
    add->setObjectName(QStringLiteral("NewPageAction"));
    connect(add, &QAction::triggered, this, &Workbook::SlotAddNewPage);

    // In run mode the actions still exist, but the bar stays hidden and is not placed in a corner.
    if (IsRunMode()) {
        mCornerToolBar->hide();
        return;
    }
    if (tabPosition() == QTabWidget::North)
        setCornerWidget(mCornerToolBar, Qt::TopLeftCorner);
    else if (tabPosition() == QTabWidget::South)
        setCornerWidget(mCornerToolBar, Qt::BottomLeftCorner);
}

void Workbook::CreateMasterPage()
{
    // One master page serves the workbook's whole life, so a repeated call changes nothing.
    if (mMasterPage)
        return;
    mMasterPage = new WorkbookPage(this, true);
    mMasterPage->SetPageName(ZResourceManager::GetString(10965));
    mMasterPage->setObjectName(QStringLiteral("MasterPage"));
    // The master page has no tab yet; SetMasterPageEdit gives it one and takes it away again.
    mMasterPage->hide();
    mMasterPageLabel = new QLabel(ZResourceManager::GetString(10965), this);
    mMasterPageLabel->setTextFormat(Qt::PlainText);
    mMasterPageLabel->hide();
    mMasterPageLabel->setObjectName(QStringLiteral("MasterPageLabel"));
}

WorkbookPage* Workbook::CreatePage()
{
    auto* page = new WorkbookPage(this, false);
    // The tab text follows the page's name through this signal. The master page is not connected,
    // as its tab carries a label instead of text.
    connect(page, &WorkbookPage::PageNamePropertyChanged, this, &Workbook::OnPageNamePropertyChanged);
    return page;
}

WorkbookPage* Workbook::GetPage(int index) const
{
    // An index out of range, such as -1 for no tab, gives null, so callers need to test the page
    // and not the index.
    return qobject_cast<WorkbookPage*>(widget(index));
}

bool Workbook::IsMasterPageShown() const
{
    return GetMasterPageIndex() >= 0;
}

void Workbook::NotifyPageDisplaySelection(bool hasSelection)
{
    if (!mDestroying)
        emit SignalPageDisplaySelectionChanged(hasSelection);
}

int Workbook::GetMasterPageIndex() const
{
    // Tabs can be moved, so the master page is searched for rather than expected at index 0.
    for (int i = 0; i < count(); ++i) {
        if (WorkbookPage* page = GetPage(i); page && page->IsMasterPage())
            return i;
    }
    return -1;
}

double Workbook::GetCustomPageAspectRatio() const
{
    // A height of zero would divide by zero; the page then counts as square.
    return mCustomPageHeight == 0 ? 1.0 : mCustomPageWidth / mCustomPageHeight;
}

bool Workbook::HasStandardPageFormat() const
{
    // Index 5 lies past the five shapes the constructor appends, and it counts as not standard
    // only together with the legacy flag.
    return !(mLegacyPageFormat && mPageFormat.GetIndex() == 5);
}

bool Workbook::IsGeneratingOnActivePage() const
{
    return IsGenerating(mActivePage);
}

bool Workbook::IsCollectingOnActivePage() const
{
    // Both pointers are null when no page is active and none records; the first test keeps that
    // from counting as collecting.
    return mActivePage && mActivePage == mCollectionPage;
}

bool Workbook::IsGeneratingOnPage(int index) const
{
    return IsGenerating(GetPage(index));
}

bool Workbook::IsCollectionPageAt(int index) const
{
    WorkbookPage* page = GetPage(index);
    return page && page == mCollectionPage;
}

int Workbook::ReadWorkbookEntryButtonMode() const
{
    return ToEntryButtonMode(ZSettings().ReadInt(QStringLiteral("WorkbookEntryButtonMode"), 0));
}

int Workbook::InsertPageTab(int index, WorkbookPage* page)
{
    // The tab bar makes an inserted tab current, and currentChanged would then push a page switch.
    // Blocking stops signals but not the virtual tabInserted, so renumbering and activation still
    // take place.
    const bool blocked = blockSignals(true);
    const int inserted = insertTab(index, page, TabTextFor(page->GetPageName()));
    // Restores the earlier state instead of switching signals on, as a caller may have blocked
    // them too.
    blockSignals(blocked);
    return inserted;
}

void Workbook::RemovePageTab(WorkbookPage* page)
{
    const int index = indexOf(page);
    if (index < 0)
        return;
    // removeTab does not delete the page, which lives on without a tab, so it is hidden here.
    page->hide();
    const bool blocked = blockSignals(true);
    removeTab(index);
    blockSignals(blocked);
}

void Workbook::RenumberPageAt(int index)
{
    WorkbookPage* page = GetPage(index);
    if (!page || page->IsMasterPage())
        return;
    const int masterIndex = GetMasterPageIndex();
    // The master page takes a tab but no number. With it at index 0, the page at index 2 is number
    // 2; without it, or with it further right, the same page is number 3.
    const int number = masterIndex >= 0 && masterIndex < index ? index : index + 1;
    const QString name = PageNameFor(number);
    // A name that differs from the automatic one was given by someone and is kept. Without this
    // test an insertion would overwrite names typed by the user.
    if (page->GetPageName() != page->GetAutomaticName() || page->GetPageName() == name)
        return;
    // Both names must change together, or the next renumbering would take the page for one named
    // by hand.
    page->SetAutomaticName(name);
    page->SetPageName(name);
}

void Workbook::RenumberPages(int fromIndex)
{
    // Tabs left of the change keep their index and so their number, which is why callers pass the
    // place of the insertion or removal.
    for (int i = qMax(0, fromIndex); i < count(); ++i)
        RenumberPageAt(i);
}

bool Workbook::event(QEvent* event)
{
    // Every text change of a label on a page (the recording clock's, ten times a second) climbs the
    // layouts up to here, and the tab widget answers each request with a repaint of the whole workbook.
    // A request that finds the tab layout's sizes and geometries as they were changes nothing.
    if (event->type() != QEvent::LayoutRequest)
        return QTabWidget::event(event);
    const QVector<QRect> state = TabLayoutState();
    // The first request finds no recorded state and goes on to a real layout.
    if (!mTabLayoutState.isEmpty() && state == mTabLayoutState)
        return true;
    if (PlaceTabBarAlone(state)) {
        mTabLayoutState = TabLayoutState();
        return true;
    }
    const bool handled = QTabWidget::event(event);
    // Read again rather than reusing state, because the layout has just changed the geometries.
    mTabLayoutState = TabLayoutState();
    return handled;
}

bool Workbook::PlaceTabBarAlone(const QVector<QRect>& state)
{
    // The tab widget would lay out and repaint the whole workbook, page and all; when the tab bar's new
    // size moves nothing else, the strip above the page is all that looks different.
    constexpr int TabBarEntries = 3; // after the workbook's own rectangle, as TabLayoutState lists them
    // The shortcut holds only if the workbook's rectangle and the entries after the tab bar's,
    // those of the page stack and the corners, are as before. A different number of entries means
    // that a part was added or taken away.
    if (mTabLayoutState.size() != state.size() || state.size() <= 1 + TabBarEntries || !isVisible()
        || tabPosition() != QTabWidget::North || state.first() != mTabLayoutState.first()
        || !std::equal(
            state.cbegin() + 1 + TabBarEntries, state.cend(), mTabLayoutState.cbegin() + 1 + TabBarEntries))
        return false;
    QTabBar* bar = tabBar();
    const auto* stack = findChild<QStackedWidget*>(
        QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly);
    if (bar == nullptr || stack == nullptr)
        return false;
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QRect tabRect = style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this);
    const QRect pane = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    const QRect contents = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    // The style is asked where a full layout would put things. The bar may differ in its left edge
    // and width, but a new height or top would shift the page below it.
    if (contents != stack->geometry() || tabRect.top() != bar->y() || tabRect.height() != bar->height())
        return false;
    const std::pair<Qt::Corner, QStyle::SubElement> corners[] = {
        { Qt::TopLeftCorner, QStyle::SE_TabWidgetLeftCorner },
        { Qt::TopRightCorner, QStyle::SE_TabWidgetRightCorner },
    };
    // A corner widget that would move or change size needs the full layout as well.
    for (const auto& corner : corners) {
        const QWidget* widget = cornerWidget(corner.first);
        if (widget != nullptr && style()->subElementRect(corner.second, &option, this) != widget->geometry())
            return false;
    }
    // The layout item's margins come from the pane and the tab bar together: the same while both the old
    // and the new bar lie within the pane's width.
    const auto withinPane
        = [&pane](const QRect& r) { return r.left() >= pane.left() && r.right() <= pane.right(); };
    if (!withinPane(tabRect) || !withinPane(bar->geometry()))
        return false;
    bar->setGeometry(tabRect);
    // The strip holds the tabs and the pane's top edge, whose gap follows the current tab.
    update(QRect(0, 0, width(), contents.top()));
    // The bar's size hint may have changed the workbook's own, so a layout around the workbook has
    // to hear of it.
    updateGeometry();
    return true;
}

QVector<QRect> Workbook::TabLayoutState() const
{
    // PlaceTabBarAlone relies on this order: the own rectangle, then three entries for the tab
    // bar, then the rest.
    QVector<QRect> state { rect() };
    const QWidget* parts[] = { tabBar(),
        findChild<QStackedWidget*>(QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly),
        cornerWidget(Qt::TopLeftCorner), cornerWidget(Qt::TopRightCorner) };
    for (const QWidget* part : parts) {
        if (part == nullptr) {
            // A missing part leaves one empty entry where a present one leaves three. Without
            // corner widgets the list has 1 + 3 + 3 + 1 + 1 = 9 entries, with both it has 13.
            state << QRect();
            continue;
        }
        // The visibility is stored as the x coordinate of the size hint's rectangle, so hiding a
        // part shows up even if no size changes.
        state << QRect(QPoint(part->isVisibleTo(this) ? 1 : 0, 0), part->sizeHint())
              << QRect(QPoint(), part->minimumSizeHint()) << part->geometry();
    }
    return state;
}

void Workbook::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    if (mDestroying)
        return;
    // Numbers are brought up to date first, so that receivers of SignalPageChanged already find
    // the new names.
    RenumberPages(index);
    qDebug().noquote() << "Page Tab inserted: " << index;
    UpdateActivePage();
}

void Workbook::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    if (mDestroying)
        return;
    // With tabs 1 to 4 and the second removed, the old third now stands at index 1 and becomes
    // number 2, if it still has its automatic name.
    RenumberPages(index);
    UpdateActivePage();
}

void Workbook::OnPageNamePropertyChanged(WorkbookPage* page)
{
    // A page without a tab gives -1. Its new name is not lost, since InsertPageTab reads it when
    // the page comes back.
    const int index = indexOf(page);
    if (index >= 0)
        setTabText(index, TabTextFor(page->GetPageName()));
}

void Workbook::UpdateActivePage()
{
    WorkbookPage* current = CurrentPage();
    // With no tab left there is nothing to activate, and mActivePage keeps its value.
    if (!current)
        return;
    // The page active so far may have lost its tab; it then has no place to compare and gets no
    // notice here.
    if (mActivePage && indexOf(mActivePage) >= 0) {
        const int a = currentIndex();
        const int k = indexOf(mActivePage);
        // The argument says whether the page left lies after the new one. Going from tab 3 to tab
        // 1 gives 1 < 3, true; going back gives false.
        if (mActivePage != current)
            mActivePage->Deactivate(a < k);
        for (int i = 0; i < count(); ++i) {
            WorkbookPage* page = GetPage(i);
            // The pages that are neither left nor entered stay hidden, but their side of the
            // current page may have changed. On the way from tab 3 to tab 1, page 2 now lies after
            // the current page and page 0 still before it.
            if (page && i != k && i != a)
                page->SetPageAfterCurrent(a < i);
        }
    }
    mActivePage = current;
    // Runs even if the page stays the same, for instance after another tab was removed, so
    // Activate and the receivers of the signal must accept repeats.
    mActivePage->Activate();
    emit SignalPageChanged();
}

void Workbook::UpdateStartScreens()
{
    for (int i = 0; i < count(); ++i) {
        WorkbookPageContentScene* scene = GetPage(i) ? GetPage(i)->GetContentScene() : nullptr;
        if (scene && scene->GetStartScreen())
            scene->GetStartScreen()->UpdateStartUp();
    }
}

bool Workbook::MayDeletePage() const
{
    // One ordinary page must remain. With the master page shown and one other, the count is 2,
    // which is not above 2, so the page cannot go.
    return count() > (IsMasterPageShown() ? 2 : 1);
}

void Workbook::SlotAddNewPage()
{
    WorkbookPage* active = mActivePage;
    WorkbookPage* page = CreatePage();
    // Recording or generating belongs to the page about to be left, so the question about stopping
    // comes before the new page takes over.
    if (IsCollectionPageAt(currentIndex()) || IsGenerating(active))
        PromptStopActions();
    if (count() == 0) {
        // In an empty workbook the page is added without a command, so no undo step can take away
        // the only page.
        addTab(page, TabTextFor(page->GetPageName()));
        return;
    }
    if (active && active != page)
        page->CopyPaletteSettings(active);
    ZUndoStack::Instance()->Push(new AddWorkbookPageCommand(this, page));
}

void Workbook::SlotDeletePage()
{
    // The request may come by signal at any time, so the rule is checked here and not left to the
    // sender.
    if (!MayDeletePage())
        return;
    if (WorkbookPage* page = CurrentPage())
        ZUndoStack::Instance()->Push(new RemoveWorkbookPageCommand(this, page));
}

void Workbook::TabCloseRequested(int index)
{
    WorkbookPage* page = GetPage(index);
    if (!page)
        return;
    // Closing the master page's tab ends its editing and removes no page, so MayDeletePage has no
    // say in it.
    if (page->IsMasterPage())
        ZUndoStack::Instance()->Push(new EditMasterPageCommand(this));
    else if (MayDeletePage())
        ZUndoStack::Instance()->Push(new RemoveWorkbookPageCommand(this, page));
}

void Workbook::EditingFinished(QString tabName, QString oldName)
{
    WorkbookPage* page = CurrentPage();
    // A page that already bears the name gets no undo step. The old name comes from the tab bar,
    // as it was when editing began.
    if (page && page->GetPageName() != tabName)
        ZUndoStack::Instance()->Push(new RenameWorkbookPageCommand(this, page, tabName, oldName));
}

void Workbook::SlotSetCurrentIndex(int index)
{
    // A dragged current tab reports its new place: no other page became current.
    if (mInternalMove || !mTabBar || mTabBar->GetPreviousIndex() == index)
        return;
    PushPageSwitch(mTabBar->GetPreviousIndex(), index);
}

void Workbook::PushPageSwitch(int fromIndex, int toIndex)
{
    WorkbookPage* page = CurrentPage();
    if (!page)
        return;
    // The tab widget has switched already, so the command's first redo finds the index current and
    // just updates the close buttons and the active page.
    ZUndoStack::Instance()->Push(new SwitchWorkbookPage(this, page, toIndex, fromIndex));
}

void Workbook::MoveTab(int from, int to)
{
    // Blocking the tab bar's signals would not do: the tab widget moves the page along on
    // tabMoved, and the bar corrects its previous index by it. The flag silences just this class's
    // slots.
    mInternalMove = true;
    mTabBar->moveTab(from, to);
    mInternalMove = false;
}

void Workbook::SlotTabMoved(int from, int to)
{
    // A move made through MoveTab must not push a second move.
    if (mInternalMove)
        return;
    RenumberPageAt(to);
    RenumberPageAt(from);
    // The tab bar reports a move after making it, so the page already stands at the new index.
    ZUndoStack::Instance()->Push(new MoveWorkbookPageCommand(this, from, to));
}

void Workbook::SetMasterPageEdit(bool show)
{
    if (!mMasterPage)
        return;
    // Asking for the state that already holds does nothing, not even a signal.
    const bool shown = IsMasterPageShown();
    if (show && !shown) {
        // Showing the master page makes its tab current; unblocked, that would push a page switch
        // besides.
        const bool blocked = blockSignals(true);
        insertTab(0, mMasterPage, QString());
        blockSignals(blocked);
        if (!mMasterPageView)
            CreateMasterPageView();
        // The label stands in for the empty tab text and sits on the side the style leaves free of
        // close buttons.
        mTabBar->setTabButton(0, mTabBar->OtherButtonSide(), mMasterPageLabel);
        mMasterPageLabel->show();
        emit SignalMasterPageVisible(true);
    } else if (!show && shown) {
        const int index = GetMasterPageIndex();
        // QTabBar deletes the button widgets of a tab it removes. The label is taken off first, so
        // that it is still there the next time the master page is shown.
        mTabBar->setTabButton(index, mTabBar->OtherButtonSide(), nullptr);
        mMasterPageLabel->hide();
        // As a tab button the label had become a child of the tab bar; the workbook takes it back.
        mMasterPageLabel->setParent(this);
        const bool blocked = blockSignals(true);
        removeTab(index);
        blockSignals(blocked);
        mMasterPage->hide();
        emit SignalMasterPageVisible(false);
    }
}

void Workbook::SlotEditMasterPage()
{
    ZUndoStack::Instance()->Push(new EditMasterPageCommand(this));
}

void Workbook::EmitMasterPageVisible()
{
    // Repeats the present state without a change, which puts a check mark flipped by a click right
    // again.
    emit SignalMasterPageVisible(IsMasterPageShown());
}

void Workbook::UpdatePageLockButton(WorkbookPage* page, bool enabled)
{
    // Other tabs show no close button; UpdateCloseButtons works out their state when they become
    // current.
    if (mTabBar && page && indexOf(page) == currentIndex())
        mTabBar->SetCloseButtonEnabled(currentIndex(), enabled);
}

void Workbook::StartPreview()
{
    // The running program's own path: a bare name could find another program on the search path.
    IProcessStarter::Instance().StartDetached(
        QCoreApplication::applicationFilePath(), { QStringLiteral("RunMode") });
}

void Workbook::keyPressEvent(QKeyEvent* event)
{
    // QTabWidget would change the tab by itself on these keys. Ignoring the event passes it to the
    // parent widget instead.
    if (event->matches(QKeySequence::NextChild) || event->matches(QKeySequence::PreviousChild)) {
        event->ignore();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

void Workbook::keyReleaseEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::NextChild) || event->matches(QKeySequence::PreviousChild)) {
        event->ignore();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void Workbook::contextMenuEvent(QContextMenuEvent* event)
{
    // The page's property menu comes with the property framework's context menu and the page view.
    event->ignore();
}

void Workbook::PrepareForClose()
{
    // Reaches the pages that have a tab; a master page not being edited is not among them.
    for (int i = 0; i < count(); ++i) {
        if (WorkbookPage* page = GetPage(i))
            page->ResetPalettes();
    }
    // The next experiment's first trial table makes its default parameters again.
    VNTrialTable::SetDefaultColumnsMade(false);
}

WorkbookPageContentScene* Workbook::GetCurrentPageScene() const
{
    WorkbookPage* page = CurrentPage();
    return page ? page->GetContentScene() : nullptr;
}

void Workbook::StartEntryButtonConnection(int entryId, IEmbeddableContent* movieDisplay)
{
    ZUndoStack::Instance()->Push(new EntryButtonDeferredConnectionUndoCommand(this, entryId));
    // The display gets a plain pointer to the listener, which the workbook goes on owning. A null
    // display or an id of another kind leaves just the command.
    if (movieDisplay && IsVideoEntryButtonId(entryId))
        movieDisplay->SetVideoAnalysisAdvisee(mEntryButtonListener.get());
}
