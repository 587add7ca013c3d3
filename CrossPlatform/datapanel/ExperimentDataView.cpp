#include "CrossPlatform/datapanel/ExperimentDataView.h"

#include "CrossPlatform/datapanel/ExperimentDataSummaryTabBar.h"
#include "CrossPlatform/datapanel/ExperimentDataTabWidget.h"
#include "framework/core/language/ZResourceManager.h"

#include <QLabel>
#include <QVBoxLayout>

ExperimentDataView::ExperimentDataView(QWidget* parent)
    : WorkbookPageTool(parent)
{
    InitializeFrame();
}

ExperimentDataView::~ExperimentDataView() = default;

void ExperimentDataView::InitializeFrame()
{
    if (mTabs)
        return;
    WorkbookPageTool::InitializeFrame();
    mTitleLabel->setText(ZResourceManager::GetString(TitleTextId));
    setObjectName(QStringLiteral("SummaryView"));
    mTabBar = new ExperimentDataSummaryTabBar(this);
    mTabs = new ExperimentDataTabWidget(this);
    mTabs->InstallTabBar(mTabBar);
    mTabs->InitializeTabs();
    mTabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mLayout->addWidget(mTabs);
    setLayout(mLayout);
}

void ExperimentDataView::ReconnectToExperiment()
{
    if (mTabs)
        mTabs->ReconnectToExperiment();
}

void ExperimentDataView::PostLoad()
{
    if (mTabs)
        mTabs->PostLoad();
}

void ExperimentDataView::SetCurrentPage(int index)
{
    if (mTabs)
        mTabs->ChangePage(index);
}

void ExperimentDataView::UpdateSensorPageVisibility()
{
    if (mTabs)
        mTabs->UpdateSensorPageVisibility();
}

void ExperimentDataView::Save(QDomElement& element)
{
    if (mTabs)
        mTabs->Save(element);
}

void ExperimentDataView::Load(QDomElement& element)
{
    if (mTabs)
        mTabs->Load(element);
}
