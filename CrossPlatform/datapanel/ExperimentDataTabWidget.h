#pragma once
#include "framework/core/xml/ISavable.h"

#include <QMap>
#include <QTabWidget>

class ExperimentDataSummaryTabBar;
class ExperimentDataWidget;

// The six tabs of the experiment data view, one page widget per page kind, each placed into its tab's
// frame when the tab is first shown. A page change the user clicks is one undo step; changes from
// code are not. Saves the active page and every page's display options. Main thread only.
class ExperimentDataTabWidget : public QTabWidget, public ISavable
{
    Q_OBJECT
public:
    static constexpr int PageCount = 6;

    explicit ExperimentDataTabWidget(QWidget* parent);
    ~ExperimentDataTabWidget() override;

    // Installs the view's tab bar; before the tabs are made.
    void InstallTabBar(ExperimentDataSummaryTabBar* bar);
    void InitializeTabs();

    void ChangePage(int index);
    void SetWidget(int index);
    // Null for a kind outside 0 to 5.
    ExperimentDataWidget* ShowPageWidget(int kind);
    void SetCurrentPage(int index) { ChangePage(index); }
    int GetCurrentPageKind() const { return mCurrentKind; }
    ExperimentDataWidget* GetPageWidget(int kind) const;

    void ReconnectToExperiment();
    void UpdateSensorPageVisibility();
    virtual void PostLoad();

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

public slots:
    void SlotCurrentTabChanged(int index);

private:
    void CreatePageWidgets();
    void AddPageTab(int kind);

    int mCurrentKind = 0;
    QMap<QWidget*, int> mFrameIndexes;
    QMap<int, QWidget*> mIndexFrames;
    ExperimentDataWidget* mPages[PageCount] = { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    QWidget* mPlaced = nullptr;
};
