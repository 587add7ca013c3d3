#pragma once
#include "framework/core/xml/ISavable.h"

#include <QFrame>

class ExperimentDataTitleWidget;
class ExperimentDataTreeWidget;
class QAction;

// One page of the experiment data view: the title bar with the page's display options above the page
// tree of its kind (0 sensors, 1 user-entered data, 2 calculations, 3 video analysis, 4 histogram,
// 5 sense and control). A toggled option becomes one undo step; the options are saved with the
// experiment as "RunVisibilitySettings". Main thread only.
class ExperimentDataWidget : public QFrame, public ISavable
{
    Q_OBJECT
public:
    ExperimentDataWidget(int pageKind, QWidget* parent);
    ~ExperimentDataWidget() override;

    int GetPageKind() const { return mPageKind; }
    // Null only on the video-analysis page, which has no tree yet.
    ExperimentDataTreeWidget* GetPage() const { return mPage; }
    ExperimentDataTitleWidget* GetTitleWidget() const { return mTitle; }

    void ResetPage();
    void UpdateItemVisibility();
    virtual void PostLoad();

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

public slots:
    void SlotRunVisibilityChanged(QAction* action, bool checked);
    void Reset();

private:
    ExperimentDataTitleWidget* mTitle = nullptr;
    ExperimentDataTreeWidget* mPage = nullptr;
    int mPageKind;
};
