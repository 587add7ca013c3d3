#pragma once
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "framework/core/timers/ZTimer.h"

#include <QString>
#include <QVector>

class DisplayOverlayText;
class QAction;
class QMenu;
class QSignalMapper;
class QUuid;
class VNDataDigits;
class VNLineGraph;
class ZDataToken;

namespace ZData {
class IDataSource;
}

// A meter on the circuit: its symbol with the simulated value in its label, or an embedded graph
// or digits display of a real measurement filling its box. Every switch of the kind is an undo
// step; picking a measurement on the symbol turns it into digits. Binds the shown measurement to
// the diagram while it is in one. Owns its embedded displays, overlay text and menu. Main thread
// only.
class DisplayGraphicsItem : public EditableComponentGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(ZCommand PropSwitchToGraph READ GetCommand NOTIFY NotifySwitchToGraph)
    Q_PROPERTY(ZCommand PropSwitchToDigits READ GetCommand NOTIFY NotifySwitchToDigits)
    Q_PROPERTY(ZCommand PropSwitchToSymbol READ GetCommand NOTIFY NotifySwitchToSymbol)
    Q_PROPERTY(ZCommand PropSwitchMeasurement READ GetCommand NOTIFY NotifySelectMeasurement)

public:
    enum DisplayType { Symbol = 1, Graph = 2, Digits = 3 };
    static constexpr int OverlayMs = 3000;

    DisplayGraphicsItem(int unit, double value, const QString& symbolPath, QGraphicsItem* parent);
    ~DisplayGraphicsItem() override;

    void Setup() override;
    void ChangeDisplay(int oldType, int newType);
    void ShowSimulationString();
    virtual void ShowMeasurementMenu();
    virtual QAction* AddMeasurementAction(
        ZData::IDataSource* source, QMenu* menu, const QString& name, bool storeName);
    virtual void ShowValueAfterSimulation();
    virtual void ClearSimulatedValues();
    // The diagram's results after a run; a series plays from the index at the diagram's time step.
    virtual void UpdateFromSimulation(int startIndex) = 0;

    void AddToDiagram() override;
    void RemoveFromDiagram() override;
    void Save(QDomElement& element) override;
    void Load(const QDomElement& element) override;
    void ResetSimulationState() override;
    QString GetValueName() const override { return QString(); }
    void SetComponentValue(double value, int unit) override;
    bool HasNarrowBody() const override { return true; }
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;
    // The base's places, unless the row of buttons would cover the reading: then it goes past it.
    QPointF GetFloatingButtonPosition(int index) const override;
    Q_INVOKABLE QString GetMetaData(const QString& propertyName) override;

    int GetDisplayType() const { return mDisplayType; }
    VNLineGraph* GetGraph() const { return mGraph; }
    // The page's selection scope for the graph the meter shows, as every graph on a page has it.
    void SetPageId(const QUuid& pageId);
    VNDataDigits* GetDigits() const { return mDigits; }
    QMenu* GetMenu() const { return mMenu; }
    const QString& GetMeasurementId() const { return mMeasurementId; }
    int GetQuantity() const { return mQuantity; }
    int GetMeterUnit() const { return mMeterUnit; }
    bool IsPlaying() const { return mPlaybackTimer.IsActive(); }
    int GetPlaybackIndex() const { return mPlaybackIndex; }
    DisplayOverlayText* GetOverlayText() const { return mOverlayText; }
    // The token of the embedded display of the present type; the empty token for a symbol.
    ZDataToken GetShownToken() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void SignalTimerTimout();
    void NotifySwitchToGraph();
    void NotifySwitchToDigits();
    void NotifySwitchToSymbol();
    void NotifySelectMeasurement();

public slots:
    virtual void slottimeout() = 0;
    void SlotGraphDisplayTriggered() override;
    virtual void SlotGraphSimplifiedModeTriggered();
    void SlotDigitsDisplayTriggered() override;
    virtual void SlotSymbolDisplayTriggered();
    virtual void SlotMeasurementPickerButtonTriggered() { }
    virtual void SlotChangeMeasurement(const QString& measurementID);
    virtual void SlotDisplayMeasurementChanged();
    void SlotFadeOutSimulationString();

protected:
    virtual void StartPlaybackTimer(QVector<double> values, QVector<double> times) = 0;
    // Starts the playback at the diagram's time step when a series came and both terminals are joined.
    void StartPlayback(bool hasSeries);
    // One playback step through the series, shown as its magnitude when asked; the end of it stops
    // the playback.
    void StepThrough(const QVector<double>& series, double& lastValue, bool magnitude);

    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    int mDisplayType = Symbol;
    VNLineGraph* mGraph = nullptr;
    VNDataDigits* mDigits = nullptr;
    int mMeterUnit = 0;
    int mQuantity = -1;
    QSignalMapper* mSignalMapper;
    QMenu* mMenu = nullptr;
    QString mSymbolIconPath;
    QString mMeasurementId;
    ZTimer mPlaybackTimer;
    ZTimer mOverlayTimer;
    DisplayOverlayText* mOverlayText = nullptr;
    double mAmmeterValue = 0;
    double mVoltmeterValue = 0;
    int mPlaybackIndex = 0;
    bool mAmmeterHasSeries = false;
    bool mVoltmeterHasSeries = false;
    QVector<double> mCurrentSeries;
    QVector<double> mCurrentSeries2;

private:
    void OnPlaybackTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnOverlayTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void CreateEmbeddedDisplays();
    void PushDisplayChange(int newType, int text);
    // The identifier text of the embedded display's measurement, or the kept one.
    QString CarriedMeasurement(int oldType) const;
    void ShowEmbedded(QGraphicsWidget* shown, QGraphicsWidget* hidden);
};
