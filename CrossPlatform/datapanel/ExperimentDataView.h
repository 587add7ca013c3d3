#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"
#include "framework/core/xml/ISavable.h"

class ExperimentDataSummaryTabBar;
class ExperimentDataTabWidget;

// The page tool that shows the experiment's data beside a page: a title above six tabs (sensors,
// user-entered data, calculations, video analysis, histogram, sense and control). The page tool
// manager makes it once and hands it its section of the experiment file. Main thread only.
class ExperimentDataView : public WorkbookPageTool, public ISavable
{
    Q_OBJECT
public:
    static constexpr int TitleTextId = 10506;

    explicit ExperimentDataView(QWidget* parent);
    ~ExperimentDataView() override;

    void InitializeFrame() override;
    // A new or opened experiment: every page is built again and the sensors tab is shown.
    void ResetTool() override { ReconnectToExperiment(); }
    virtual void ReconnectToExperiment();
    virtual void PostLoad();
    // The start screen's entry buttons: 0 sensors, 1 user-entered data, 2 calculations, 3 video.
    void SetCurrentPage(int index);
    void UpdateSensorPageVisibility();

    ExperimentDataTabWidget* GetTabWidget() const { return mTabs; }
    ExperimentDataSummaryTabBar* GetTabBar() const { return mTabBar; }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

private:
    ExperimentDataTabWidget* mTabs = nullptr;
    ExperimentDataSummaryTabBar* mTabBar = nullptr;
};
