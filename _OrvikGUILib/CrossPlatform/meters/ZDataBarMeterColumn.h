#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitType.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QGraphicsWidget>

class IBarMeterColumnOwner;
class IDataSelector;
class QDomNode;
class QGraphicsSceneDragDropEvent;
class QMimeData;
class ZDataSelectorGraphicsItem;
class ZDataToken;
class ZDataValue;
class ZTextElement;

namespace ZData {
class IDataBundle;
class ZBundleDataChangedEventArgs;
class ZDataStatsEventArgs;
} // namespace ZData

// One bar of a bar meter: the strip beside the bar area with the measurement selector and the
// statistics text, and the one-column bundle whose newest value the bar shows. The meter owns its
// columns as child items; the column owns its bundle through the repository. Main thread only.
class ZDataBarMeterColumn : public QGraphicsWidget, public ZData::IDataBundleOwner, public ZEventHandlerHost
{
    Q_OBJECT

public:
    ZDataBarMeterColumn(QGraphicsItem* parent, IBarMeterColumnOwner* owner);
    ~ZDataBarMeterColumn() override;

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("Bar Meter"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    virtual void ApplyFontAppearance() { }
    virtual void OnStatisticsChanged(ZData::IDataBundle& bundle, ZData::ZDataStatsEventArgs& args);
    virtual void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);
    // The run of the display: the column keeps its own measurement.
    virtual void SetRun(const ZDataToken& token);
    virtual void SetHorizontalLayout(bool horizontal);
    virtual void Save(QDomNode& node) = 0;
    virtual void Load(QDomNode& node) = 0;
    virtual ZDataSelectorGraphicsItem* CreateDataSelector() = 0;
    virtual QMimeData* CreateDragMimeData() = 0;
    virtual int GetDropSide(QGraphicsSceneDragDropEvent* event) = 0;
    virtual void HandleDrop(QGraphicsSceneDragDropEvent* event) = 0;

    void InitializeBundle();
    void SetUpDataSelector();
    void PlaceChildren(bool horizontal, bool statisticsOnly);
    bool AcceptsDraggedToken(QGraphicsSceneDragDropEvent* event) const;
    // While data are collected the column stops hearing of each data change; the meter refreshes it.
    void SetDataChangesFollowed(bool follow);

    ZData::IDataBundle* GetBundle() const { return mBundle; }
    ZDataSelectorGraphicsItem* GetDataSelector() const { return mSelector; }
    ZTextElement* GetStatisticsText() const { return mStatisticsText; }
    IBarMeterColumnOwner* GetOwner() const { return mOwner; }
    bool HasDataSource() const;
    bool IsSpecialSource() const;
    // 0, or the first non-zero result code of the bundle.
    int ReadLatestValue(ZDataValue& value, QString& text) const;
    // 8 when the bundle shows no data set.
    int GetColour(QColor& colour) const;
    void RefreshSelectorText();
    int GetDropHighlight() const { return mDropHighlight; }
    void SetDropHighlight(int highlight) { mDropHighlight = highlight; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    virtual void SlotUserRequestMeasurementChange(IDataSelector* selector, ZDataToken& token);
    virtual void SlotUserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unit);
    void SlotSelectorSizeChanged(ZDataSelectorGraphicsItem* selector, QSizeF size);

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

    // Whether the repository still holds the bundle, so that it may be touched.
    bool BundleAlive() const;

    ZDataSelectorGraphicsItem* mSelector = nullptr;
    ZData::IDataBundle* mBundle = nullptr;
    IBarMeterColumnOwner* mOwner;
    ZTextElement* mStatisticsText = nullptr;
    QPointF mPressPosition;
    int mDropHighlight = 0;

private:
    void ClearDropState();
    bool mFollowingDataChanges = false;
};
