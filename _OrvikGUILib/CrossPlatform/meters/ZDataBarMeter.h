#pragma once

#include "CrossPlatform/properties/ZListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/meters/IBarMeterColumnOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/IInterdependentSizeObjectContainer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QGraphicsWidget>
#include <QList>

class IDataSelector;
class QGraphicsAnchorLayout;
class ZDataBarMeterColumn;
class ZDataBarMeterRenderer;
class ZDataSelectorGraphicsItem;
class ZTextElement;

namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls

// The newest values of several measurements as bars against one linear value axis: the columns with
// their bundles and selectors, the bar area, a vertical and a horizontal axis of which the layout
// shows one, and one run selector for all columns. Abstract: the product display makes the children
// and records the user's requests as undo steps. While data are collected the bars repaint on a
// 100 ms timer of the program's time source instead of on each data change. Main thread only.
class ZDataBarMeter : public QGraphicsWidget,
                      public ZEventHandlerHost,
                      public ZLinearAxisCustomer,
                      public IBarMeterColumnOwner,
                      public IInterdependentSizeObjectContainer,
                      public ILinearAxisOwner
{
    Q_OBJECT

public:
    static constexpr int RefreshIntervalMs = 100;
    static constexpr double HeaderHeight = 30.0;
    static constexpr double ColumnStrip = 40.0;
    // Angle delta of one wheel notch; touchpads send a fraction of it per event.
    static constexpr int WheelNotch = 120;

    explicit ZDataBarMeter(QGraphicsItem* parent = nullptr);
    ~ZDataBarMeter() override;

    virtual bool HasColumnData() const;
    virtual void ScaleToFit(bool includeZero);
    virtual QString GetZoomUndoText() const;
    virtual void RefreshBars() = 0;

    void LayoutColumns();
    // False, and nothing changes, when the layout is already the asked one.
    bool SetHorizontalLayout(bool horizontal);
    void ExpandAxisRange(ZLinearAxis* axis, double low, double high, bool lowChanged, bool highChanged);
    void RefreshStatistics();
    void OnExperimentControlEvent(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);

    ZLinearAxis* GetVerticalAxis() const { return mVerticalAxis; }
    ZLinearAxis* GetHorizontalAxis() const { return mHorizontalAxis; }
    // The axis the layout shows.
    ZLinearAxis* GetActiveAxis() const { return mHorizontal ? mHorizontalAxis : mVerticalAxis; }
    ZDataBarMeterRenderer* GetBarArea() const { return mBarArea; }
    ZDataSelectorGraphicsItem* GetRunSelector() const { return mRunSelector; }
    QGraphicsWidget* GetHeader() const { return mHeader; }
    ZTextElement* GetStatisticsTitle() const { return mStatisticsText; }
    const QList<ZDataBarMeterColumn*>& GetColumns() const { return mColumns; }
    ZDataBarMeterColumn* GetColumn(int index) const;
    const ZListWithStateType& GetStatisticsChoice() const { return mStatisticsChoice; }
    bool IsRefreshing() const { return mRefreshTimer.IsActive(); }

    // IBarMeterColumnOwner
    int GetColumnCount() const override { return mColumns.size(); }
    int GetDataColumnCount() const override;
    bool GetColumnValue(int column, ZDataValue& value, QString& text, QColor& colour) const override;
    bool GetSelectedStatistic(int& index) const override;
    void ChangeColumnMeasurement(int, const ZDataToken&, const ZDataToken&) override { }
    void ChangeColumnUnit(int, int, int) override { }
    void UpdateBars() override;
    void OnColumnStatistics(const ZStatisticsRecord&) override { }
    void SelectColumn(int) override { }
    void ShowDropIndicator(int, int) override { }
    void MoveColumn(int, int) override { }
    bool IsHorizontal() const override { return mHorizontal; }
    bool AcceptsToken(const ZDataToken&) const override { return true; }

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisGeometryChanged(ZLinearAxis* axis) override;
    void AxisDivisionsChanged(ZLinearAxis* axis) override;
    void AxisDestroyed(ZLinearAxis* axis) override;

    // IInterdependentSizeObjectContainer
    bool HorizontalAxisThicknessChanged(ZLinearAxis* axis, int difference = 0) override;
    bool VerticalAxisThicknessChanged(ZLinearAxis* axis) override;

    // ILinearAxisOwner: one axis at a time, never moved among others.
    void MoveAxisLeft(ZLinearAxis*) override { }
    void MoveAxisRight(ZLinearAxis*) override { }

    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }

public slots:
    virtual void SlotUserRequestRunChange(IDataSelector* selector, ZDataToken& token);

protected:
    // Run once by the product display, first thing in its own set-up.
    void InitializeFramework();
    virtual ZDataSelectorGraphicsItem* CreateRunSelector() = 0;
    virtual ZDataBarMeterRenderer* CreateRenderer() = 0;
    virtual ZDataBarMeterColumn* CreateColumn() = 0;
    virtual ZLinearAxis* CreateAxis(bool horizontal) = 0;
    // One tick of the collection refresh.
    virtual void RefreshTick() { }

    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

    void RepaintBarArea();

    bool mHorizontal = false;
    QList<ZDataBarMeterColumn*> mColumns;
    ZDataSelectorGraphicsItem* mRunSelector = nullptr;
    ZLinearAxis* mVerticalAxis = nullptr;
    ZLinearAxis* mHorizontalAxis = nullptr;
    ZDataBarMeterRenderer* mBarArea = nullptr;
    QGraphicsWidget* mHeader = nullptr;
    QGraphicsAnchorLayout* mAnchorLayout = nullptr;
    ZTextElement* mStatisticsText = nullptr;
    ZListWithStateType mStatisticsChoice { -1, {}, false };

private:
    void OnRefreshTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void ComputeGridlinesAndRepaint();
    void AdoptAxis(ZLinearAxis* axis);

    ZTimer mRefreshTimer;
    bool mSubscribedToControl = false;
    // Angle delta not yet spent on a zoom step.
    int mWheelRemainder = 0;
};
