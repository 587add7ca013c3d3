/*
 * Keeps the page widgets apart from the tabs: a tab holds an empty frame, and SetWidget puts the
 * page into it on first showing. Control comes in through currentChanged or a direct ChangePage,
 * which asks the tab bar whether a press is being handled and either pushes an undo command or
 * places the page itself. InstallTabBar has to run before InitializeTabs, and Load relies on the
 * tabs that InitializeTabs makes. Tab index and page kind are the same number throughout.
 */
#include "CrossPlatform/datapanel/ExperimentDataTabWidget.h"

#include "CrossPlatform/datapanel/ExperimentDataPageKind.h"
#include "CrossPlatform/datapanel/ExperimentDataSummaryTabBar.h"
#include "CrossPlatform/datapanel/ExperimentDataTabChangedUndoCommand.h"
#include "CrossPlatform/datapanel/ExperimentDataWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QDomElement>
#include <QLayout>
#include <QVBoxLayout>

namespace {

// One row per page kind, so the row order must match the kind numbers. mElement is the name Save
// writes and Load looks up; changing it makes pages saved earlier load from a null element.
struct TabSpec
{
    const char* mIcon;
    int mTooltipTextId;
    const char* mElement;
};
constexpr TabSpec TabSpecs[ExperimentDataTabWidget::PageCount] = {
    { "addsensor.png", 10503, "SensorPage" },
    { "summary_UserData.ico", 10504, "UserEnteredDataPage" },
    { "summary_CalculationData.ico", 10505, "CalculationPage" },
    { "display_Movie.ico", 12244, "VideoPage" },
    { "summary_FFTHistogram.ico", 12824, "HistogramPage" },
    { "velmarin_block_coding_no_code.png", 13455, "SenseAndControlViewPage" },
};
// The order in which the page widgets are made and saved.
constexpr int MemberOrder[ExperimentDataTabWidget::PageCount] = { 0, 2, 1, 3, 4, 5 };

bool IsPageKind(int kind)
{
    return kind >= 0 && kind < ExperimentDataTabWidget::PageCount;
}

} // namespace

ExperimentDataTabWidget::ExperimentDataTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("ExperimentDataTabWidget"));
}

ExperimentDataTabWidget::~ExperimentDataTabWidget()
{
    // The connection goes first, so that a tab change during teardown cannot reach pages that are
    // already deleted.
    disconnect(this, &QTabWidget::currentChanged, this, &ExperimentDataTabWidget::SlotCurrentTabChanged);
    for (ExperimentDataWidget*& page : mPages) {
        delete page;
        page = nullptr;
    }
}

void ExperimentDataTabWidget::InstallTabBar(ExperimentDataSummaryTabBar* bar)
{
    // Qt wants the tab bar set before the first tab is added; with tabs present, or a null bar,
    // the call changes nothing.
    if (bar && count() == 0)
        setTabBar(bar);
}

void ExperimentDataTabWidget::InitializeTabs()
{
    setMovable(false);
    setTabPosition(QTabWidget::North);
    setUsesScrollButtons(true);
    CreatePageWidgets();
    for (int kind = 0; kind < PageCount; ++kind)
        AddPageTab(kind);
    setCurrentIndex(0);
    // Connected after the tabs exist, since adding the first one already emits currentChanged. The
    // first page is therefore placed by the explicit call below.
    connect(this, &QTabWidget::currentChanged, this, &ExperimentDataTabWidget::SlotCurrentTabChanged);
    ChangePage(currentIndex());
}

void ExperimentDataTabWidget::CreatePageWidgets()
{
    for (int kind : MemberOrder) {
        if (mPages[kind])
            continue;
        mPages[kind] = new ExperimentDataWidget(kind, this);
        mPages[kind]->hide();
    }
}

void ExperimentDataTabWidget::AddPageTab(int kind)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("ExperimentDataTabFrame%1").arg(kind));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // Tabs are added for kinds 0 to 5 in order and cannot be moved, so index equals kind;
    // SetWidget passes the stored index to ShowPageWidget as a kind.
    const int index = addTab(
        frame, QIcon(ZResourceManager::GetImagePath(QString::fromLatin1(TabSpecs[kind].mIcon))), QString());
    setTabToolTip(index, ZResourceManager::GetString(TabSpecs[kind].mTooltipTextId));
    mFrameIndexes.insert(frame, index);
    mIndexFrames.insert(index, frame);
}

ExperimentDataWidget* ExperimentDataTabWidget::GetPageWidget(int kind) const
{
    return IsPageKind(kind) ? mPages[kind] : nullptr;
}

ExperimentDataWidget* ExperimentDataTabWidget::ShowPageWidget(int kind)
{
    if (!IsPageKind(kind) || !mPages[kind])
        return nullptr;
    mPages[kind]->setVisible(true);
    mCurrentKind = kind;
    return mPages[kind];
}

void ExperimentDataTabWidget::SlotCurrentTabChanged(int index)
{
    ChangePage(index);
}

// Clicking tab 2 while tab 0 is current arrives here with index 2 and a pressed index of 0, and
// pushes a command for 0 to 2. With no press the pressed index is -1, and the page is placed
// directly without an undo step.
void ExperimentDataTabWidget::ChangePage(int index)
{
    auto* bar = qobject_cast<ExperimentDataSummaryTabBar*>(tabBar());
    if (bar && bar->GetPressedIndex() != -1) {
        const int oldIndex = bar->GetPressedIndex();
        // One step per click: a change that the step itself or code makes later is none.
        bar->ClearPressedIndex();
        ShowPageWidget(index);
        if (oldIndex != index) {
            // The command's Show places the page in its frame, so this path skips SetWidget below.
            ZUndoStack::Instance()->Push(new ExperimentDataTabChangedUndoCommand(this, oldIndex, index));
            return;
        }
    }
    SetWidget(index);
    // setCurrentIndex emits currentChanged and re-enters this method once; by then currentIndex()
    // equals index, which ends the recursion.
    if (currentIndex() != index && index >= 0 && index < count())
        setCurrentIndex(index);
}

void ExperimentDataTabWidget::SetWidget(int index)
{
    QWidget* frame = widget(index);
    if (!frame || !mFrameIndexes.contains(frame))
        return;
    if (mPlaced && frame->layout())
        frame->layout()->removeWidget(mPlaced);
    QWidget* page = ShowPageWidget(mFrameIndexes.value(frame));
    if (!page) {
        qDebug() << "SetWidget: Failed to create widget!";
        page = new QWidget;
    }
    // A page shown before can still be in its own frame's layout and must not be added twice.
    if (frame->layout() && frame->layout()->indexOf(page) < 0)
        frame->layout()->addWidget(page);
    mPlaced = page;
}

void ExperimentDataTabWidget::ReconnectToExperiment()
{
    for (int kind : MemberOrder) {
        if (mPages[kind])
            mPages[kind]->ResetPage();
    }
    mCurrentKind = 0;
    setCurrentIndex(0);
}

void ExperimentDataTabWidget::UpdateSensorPageVisibility()
{
    if (mCurrentKind == SensorsPageKind && mPages[SensorsPageKind])
        mPages[SensorsPageKind]->UpdateItemVisibility();
}

void ExperimentDataTabWidget::PostLoad()
{
    if (mPages[VideoAnalysisPageKind])
        mPages[VideoAnalysisPageKind]->PostLoad();
}

void ExperimentDataTabWidget::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    element.setAttribute(QStringLiteral("ActivePage"), IsPageKind(mCurrentKind) ? mCurrentKind : 0);
    QDomDocument document = element.ownerDocument();
    // Elements follow MemberOrder, so CalculationPage comes before UserEnteredDataPage; Load
    // searches by name and does not depend on it.
    for (int kind : MemberOrder) {
        if (!mPages[kind])
            continue;
        QDomElement page = document.createElement(QString::fromLatin1(TabSpecs[kind].mElement));
        element.appendChild(page);
        mPages[kind]->Save(page);
    }
}

void ExperimentDataTabWidget::Load(QDomElement& element)
{
    int active = 0;
    if (!element.isNull() && element.hasAttribute(QStringLiteral("ActivePage"))) {
        bool ok = false;
        // A missing or non-numeric ActivePage gives page 0; 9 gives 5 and -3 gives 0.
        active = element.attribute(QStringLiteral("ActivePage")).trimmed().toInt(&ok, 10);
        if (!ok)
            active = 0;
        // A page beyond the tabs opens the nearest one.
        active = qBound(0, active, PageCount - 1);
    }
    ChangePage(active);
    // Each page finds its own element: one that is missing or out of place costs no other page.
    for (int kind : MemberOrder) {
        if (!mPages[kind])
            continue;
        QDomElement page = element.isNull()
            ? QDomElement()
            : element.firstChildElement(QString::fromLatin1(TabSpecs[kind].mElement));
        mPages[kind]->Load(page);
    }
}
