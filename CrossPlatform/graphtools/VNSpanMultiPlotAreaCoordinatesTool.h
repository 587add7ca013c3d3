#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"

#include <QPointer>
#include <QSet>
#include <QString>

class PropertyNumberFormatterAdapter;
class QGraphicsSceneContextMenuEvent;
class ZGraphVisualLayerer;
class ZToolFloatingButtonItem;

namespace ZData {
class IDataBundle2D;
class ZInputNumberFormatterChangedEventArgs;
}

// The coordinates tool of a graph whose plot areas are stacked (factory kind 7): one vertical line at
// x through every plot area, a box with x and one box per series with the series' value at x. The
// base draws, drags, snaps and steps; this class writes the texts in the data's number formats or in
// per-tool ones (one for x, one per data group for the values), publishes the properties, the menus
// and the floating delete and step buttons, and saves itself as "MultiCoordinatesTool". The tool's own
// formatters are the source of truth: the property adapters only show and edit copies. Main thread.
class VNSpanMultiPlotAreaCoordinatesTool : public ZSpanMultiplePlotAreaTool
{
    Q_OBJECT
    Q_PROPERTY(ZCommand ToolRequestedDelete READ GetCommand NOTIFY NotifyDeleteMultiCoordinateTool)
    Q_PROPERTY(bool SnapToData READ GetSnapToData WRITE SetSnapToDataProperty)
    Q_PROPERTY(int MultiPlotAreaToolSnapToPixelDistance READ GetSnapDistance WRITE SetSnapDistance)
    Q_PROPERTY(bool OverrideXAxisNumberFormatter READ GetOverrideHorizontal WRITE SetOverrideHorizontal)
    Q_PROPERTY(bool OverrideYAxisNumberFormatter READ GetOverrideValue WRITE SetOverrideValue)
    Q_PROPERTY(ZCommand Properties READ GetCommand NOTIFY SignalPropertiesTriggered)

public:
    static constexpr int ToolKind = 7;
    static constexpr int MinimumSnapDistance = 1;
    static constexpr int MaximumSnapDistance = 900;
    static const char* const ElementName;

    VNSpanMultiPlotAreaCoordinatesTool(
        QGraphicsWidget* parent, const QList<ZPlotArea*>& plotAreas, ZGraphVisualLayerer* layerer);
    ~VNSpanMultiPlotAreaCoordinatesTool() override;

    ZCommand GetCommand() const { return ZCommand(); }
    bool GetSnapToData() const { return mSnapToData; }
    void SetSnapToDataProperty(bool snap);
    int GetSnapDistance() const { return mSnapDistance; }
    // Clamped to 1 … 900.
    void SetSnapDistance(int distance);
    bool GetOverrideHorizontal() const { return mOverrideHorizontal; }
    void SetOverrideHorizontal(bool override);
    bool GetOverrideValue() const { return mOverrideValue; }
    void SetOverrideValue(bool override);

    // Read by the tests.
    QString GetHorizontalText() const;
    QString GetReadoutText(const BundleReadout& readout) const;
    const ZNumberFormatter& GetHorizontalFormatter() const { return mNumberFormatter; }
    PropertyNumberFormatterAdapter* GetHorizontalAdapter() const;
    PropertyNumberFormatterAdapter* GetValueAdapter() const;
    bool HasValueAdapter() const { return mHasValueAdapter; }
    ZToolFloatingButtonItem* GetStepLeftButton() const;
    ZToolFloatingButtonItem* GetStepRightButton() const;
    // Makes the horizontal adapter from the last render set that shows data, once there is one.
    void EnsureHorizontalAdapter();
    // The value-box context menu of a series' box (or of the x box); public for the box events.
    void OnValueBoxContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox* box);

    // ZGraphTool
    void WriteSettings(QDomNode& parent) override;
    void ReadSettings(const QDomNode& element) override;
    void CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void OnPlotAreasChanged() override;

    // ZSpanMultiplePlotAreaTool hooks.
    void UpdateStepAvailability() override;
    void OnBoxMouseReleased(bool& handled, ZMouseReleaseEventArgs& args) override;
    void ShowReadoutValue(BundleReadout& readout, double value) override;
    void ShowXValue(double value) override;
    void OnLineRightClicked() override;
    void OnReadoutCreated(BundleReadout& readout) override;
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

    // ZMultiPlotAreaCoordinatesToolUITextProvider
    QString GetCreateToolText() const override;
    QString GetMoveToolText() const override;
    QString GetDeleteToolText() const override;
    QString GetReleaseMouseText() const override;
    QString GetMoveLabelText() const override;
    QString GetStepUpText() const override;
    QString GetStepDownText() const override;

    Q_INVOKABLE QString GetMetaData(QString propertyName);

signals:
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void SignalPropertiesTriggered();
    void NotifyDeleteMultiCoordinateTool();

private slots:
    void SlotPropertiesTriggered();
    void SlotDeleteMultiCoordinateTool();
    void SlotNumberFormatterTriggered();
    void SlotMoveLeftPressed();
    void SlotMoveRightPressed();
    void SlotFloatingButtonAboutToBeDeleted();
    void SlotShowButtonsOnCreateTimerElapsed();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ShowReadoutWith(BundleReadout& readout, ZNumberFormatter formatter);
    void ApplyValueFormat(bool override);
    // The horizontal data's own input-0 format: that of the first plot area's horizontal axis.
    ZNumberFormatter HorizontalDataFormat() const;
    static int DataGroupOf(ZData::IDataBundle2D* bundle);
    void WatchBundle(ZData::IDataBundle2D* bundle);
    void UnwatchBundles();
    void OnBundleFormatChanged(
        ZData::IDataBundle& bundle, ZData::ZInputNumberFormatterChangedEventArgs& args);
    void OnWatchedBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    void MarkStepButtonsHovered();

    PropertyNumberFormatterAdapter* mValueAdapter = nullptr;
    PropertyNumberFormatterAdapter* mHorizontalAdapter = nullptr;
    bool mHasValueAdapter = false;
    bool mOverrideHorizontal = false;
    bool mOverrideValue = false;
    QString mHorizontalCategory;
    QString mValueCategory;
    QPointer<ZToolFloatingButtonItem> mStepLeftButton;
    QPointer<ZToolFloatingButtonItem> mStepRightButton;
    // The series whose box opened the value adapter; compared, never dereferenced without a readout.
    ZData::IDataBundle2D* mValueAdapterBundle = nullptr;
    QSet<ZData::IDataBundle2D*> mWatchedBundles;
    ZGraphVisualLayerer* mRegisteredLayerer = nullptr;
};
