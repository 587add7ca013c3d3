/*
 * Guards the tab of a page while a data collection or a signal generation runs on it. The begin
 * handlers record the page in mCollectionPage or in the two generation maps and put up the stop
 * button; the end handlers and the stop slot clear that record and call ReleaseGuard. The mouse
 * filter reads the same record to decide whether a press on another tab must ask first.
 */
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

using namespace ExperimentControls;

// Running actions guard their page: a stop button on its tab, its close button disabled, and a
// question before the user leaves it.

void Workbook::AddStopButton(int index)
{
    WorkbookPage* page = GetPage(index);
    if (!mTabBar || !page)
        return;
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("StopButton"));
    button->setIcon(ZImageIcon::Load(QStringLiteral("control_Stop.ico")));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    button->setMaximumSize(style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this),
        style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setToolTip(ZResourceManager::GetString(10971));
    // The button stops its own page wherever its tab has moved since.
    const QPointer<WorkbookPage> target(page);
    connect(button, &QToolButton::clicked, this, [this, target] {
        if (target)
            SlotStopAllActionsOnPage(target);
    });
    // The button was made without a parent; the tab bar becomes its parent here.
    mTabBar->setTabButton(index, mTabBar->OtherButtonSide(), button);
}

QWidget* Workbook::GetStopButton(int index) const
{
    QWidget* button = mTabBar ? mTabBar->tabButton(index, mTabBar->OtherButtonSide()) : nullptr;
    // The name check keeps any other widget on that side of the tab from being taken for the stop
    // button.
    return button && button->objectName() == QLatin1String("StopButton") ? button : nullptr;
}

void Workbook::ReleaseGuard(WorkbookPage* page)
{
    const int index = indexOf(page);
    if (!mTabBar || index < 0)
        return;
    if (QWidget* button = GetStopButton(index)) {
        // Setting null only hides the old button, so it must be deleted as well. Deletion is
        // deferred because this can run inside the button's own clicked signal.
        mTabBar->setTabButton(index, mTabBar->OtherButtonSide(), nullptr);
        button->deleteLater();
    }
    // A locked page keeps its close button disabled even after its actions have ended.
    mTabBar->SetCloseButtonEnabled(index, !page->GetLockPage());
}

void Workbook::ForgetGeneration(WorkbookPage* page)
{
    if (WorkbookPageTool* tool = mGeneratingPages.value(page))
        mGeneratingTools.remove(tool);
    // Sweeps out any other tool still mapped to this page, so that the two maps agree. erase()
    // returns the next iterator, hence the step forward only in the else branch.
    for (auto it = mGeneratingTools.begin(); it != mGeneratingTools.end();) {
        if (it.value() == page)
            it = mGeneratingTools.erase(it);
        else
            ++it;
    }
    mGeneratingPages.remove(page);
}

void Workbook::SlotStopAllActionsOnPageInt(int index)
{
    SlotStopAllActionsOnPage(widget(index));
}

void Workbook::SlotStopAllActionsOnPage(QWidget* pageWidget)
{
    // An index without a tab gives a null widget, which the cast passes on as null, so the call
    // ends below.
    auto* page = qobject_cast<WorkbookPage*>(pageWidget);
    if (!mTabBar || !page || !CurrentPage())
        return;
    PageToolManager* manager = PageToolManager::Instance();
    if (page == mCollectionPage) {
        // The previous blocking state is kept and put back, so a block set by a caller survives
        // this one.
        const bool blocked = manager && manager->blockSignals(true);
        ZExperimentControl::Instance()->Stop();
        if (manager)
            manager->blockSignals(blocked);
        mCollectionPage = nullptr;
    }
    if (IsGenerating(page)) {
        const bool blocked = manager && manager->blockSignals(true);
        page->StopAllOutputs();
        // When the stopped page is not the one shown, the shown page's tools are activated again
        // after the outputs stop.
        if (page != CurrentPage())
            CurrentPage()->ActivateTools();
        if (manager)
            manager->blockSignals(blocked);
        // Cleared here directly, so the record does not depend on an end report arriving through
        // SlotSignalGenerationEnded.
        ForgetGeneration(page);
    }
    ReleaseGuard(page);
}

void Workbook::PromptStopActions()
{
    ZAskRequest request;
    request.mId = QStringLiteral("StopPageActions");
    request.mKind = ZAskKind::Question;
    request.mParent = this;
    if (WorkbookPage* page = CurrentPage()) {
        // 13150 stands when only a generation runs, 10969 when only a collection runs and 13149
        // when both do.
        int text = 13150;
        if (page == mCollectionPage)
            text = IsGenerating(page) ? 13149 : 10969;
        request.mText = ZResourceManager::GetString(text);
    }
    // Yes stands for "stop" (text 10966) and No for "continue" (text 10967).
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    // Dismissing the question counts as No, so the actions keep running.
    request.mEscapeButton = ZAskButton::No;
    if (IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes)
        SlotStopAllActionsOnPage(currentWidget());
}

bool Workbook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mTabBar && event->type() == QEvent::MouseButtonPress) {
        WorkbookPage* page = CurrentPage();
        const int pressed = mTabBar->tabAt(static_cast<QMouseEvent*>(event)->pos());
        // A press on the current tab or beside the tabs (index -1) goes on to the base class
        // without a question.
        if (page && (page == mCollectionPage || IsGenerating(page)) && pressed >= 0
            && pressed != currentIndex()) {
            PromptStopActions();
            // The switch follows either answer; the answer only decides whether the actions stop.
            // With tab 1 current and tab 2 pressed, this pushes a switch from 1 to 2, and
            // returning true keeps the tab bar from handling the press itself.
            PushPageSwitch(currentIndex(), pressed);
            return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

void Workbook::OnControlStateChanged(IExperimentControl&, ZExperimentControlEventArgs& args)
{
    if (!CurrentPage())
        return;
    const int state = args.NewState;
    if (state == 1 || state == 2 || state == 4) {
        mCollectionPage = CurrentPage();
        if (mTabBar)
            mTabBar->SetCloseButtonEnabled(currentIndex(), false);
        // A further running state, such as 2 after 1, finds the button in place and adds no second
        // one.
        if (!GetStopButton(currentIndex()))
            AddStopButton(currentIndex());
    } else if (state == 0 && mTabBar) {
        if (!mCollectionPage || indexOf(mCollectionPage) < 0)
            return;
        WorkbookPage* page = mCollectionPage;
        mCollectionPage = nullptr;
        // A page that still generates signals keeps its stop button when its collection ends.
        if (!(IsGenerating(page) && mGeneratingPages.value(page)))
            ReleaseGuard(page);
    }
}

void Workbook::OnRecordingModeChanged(IExperimentControl&, ZExperimentControlEventArgs&)
{
    // Fast monitoring enters the first display of the active page's scene that handles it; the scene
    // and its displays come with the page view.
}

void Workbook::SlotSignalGenerationBegun(Korvel::IOutput*, WorkbookPageTool* toolWidget, int)
{
    if (!mActivePage || IsGenerating(mActivePage))
        return;
    // Stored in both directions: an end report knows only the tool, while the guard checks ask by
    // page.
    mGeneratingTools.insert(toolWidget, mActivePage);
    mGeneratingPages.insert(mActivePage, toolWidget);
    if (mTabBar)
        mTabBar->SetCloseButtonEnabled(currentIndex(), false);
    if (!GetStopButton(currentIndex()))
        AddStopButton(currentIndex());
}

void Workbook::SlotSignalGenerationEnded(
    Korvel::IOutput* output, WorkbookPageTool* toolWidget, int numActiveOnPage)
{
    WorkbookPage* page = mGeneratingTools.value(toolWidget);
    if (!page || indexOf(page) < 0)
        return;
    // A report with one output still active leaves the maps alone; one with 0 clears the page's
    // entries.
    if (IsGenerating(page) && numActiveOnPage == 0) {
        ForgetGeneration(page);
        if (!mCollectionPage)
            ReleaseGuard(page);
    }
    // The generation may end on a page that is not active, so the active page's palette is told
    // about the output too.
    if (page != mActivePage && mActivePage && mActivePage->GetToolPalette())
        mActivePage->GetToolPalette()->OnSignalGenerationEnded(output);
}
