#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <memory>

class VNDataSelector;
class VNPlotArea;
class ZToolFloatingButtonItem;

// The graph's axis: the framework axis with the product's measurement selector, the properties of the
// property panel, the floating buttons next to its label, and a small editor for either end opened by
// a double-click near it. The plot area may be null for axes made outside a graph pane. Main thread.
class VNLinearAxis : public ZLinearAxis
{
    Q_OBJECT
    Q_PROPERTY(QColor MajorGridColor READ GetMajorGridColor WRITE SetMajorGridColor)
    Q_PROPERTY(QColor MinorGridColor READ GetMinorGridColor WRITE SetMinorGridColor)
    Q_PROPERTY(bool ShowMajorDivisions READ GetShowMajorDivisions WRITE SetShowMajorDivisions)
    Q_PROPERTY(bool ShowMinorDivisions READ GetShowMinorDivisions WRITE SetShowMinorDivisions)
    Q_PROPERTY(QColor ScaleValueColor READ GetScaleValueColor WRITE SetScaleValueColor)
    Q_PROPERTY(bool ShowScaleValues READ GetShowScaleValues WRITE SetShowScaleValues)
    Q_PROPERTY(bool LockTranslation READ IsTranslationLocked WRITE SetLockTranslation)
    Q_PROPERTY(bool LockScaling READ IsScalingLocked WRITE SetLockScaling)
    Q_PROPERTY(bool AutoScaleFromZero READ IsAutoScaleFromZero WRITE SetAutoScaleFromZero)
    Q_PROPERTY(bool ShowCustomName READ GetShowCustomName WRITE SetShowCustomName)
    Q_PROPERTY(QString CustomName READ GetCustomName WRITE SetCustomName)
    Q_PROPERTY(ZCommand Properties READ GetCommand WRITE SetCommand NOTIFY SignalPropertiesTriggered)
    Q_PROPERTY(QString MaximumAxisValue READ GetMaximumAxisValue WRITE SetMaximumAxisValue)
    Q_PROPERTY(QString MinimumAxisValue READ GetMinimumAxisValue WRITE SetMinimumAxisValue)

public:
    // A double-click this close to an end edits that end (the framework's hit distance).
    static constexpr double EndEditDistance = 50.0;

    VNLinearAxis(QGraphicsItem* parent, IInterdependentSizeObjectContainer* sizeContainer,
        ILinearAxisOwner* owner, VNPlotArea* plotArea, bool isIndependent);
    ~VNLinearAxis() override;

    VNPlotArea* GetOwningPlotArea() const;

    // Made on the first request: a product selector bound to input 0 (horizontal) or 1 (vertical).
    ZDataSelectorGraphicsItem* GetDataSelector() override;

    // The ends as the panel shows them: six fixed decimals.
    static QString NumberText(double value);
    QString GetMaximumAxisValue() const { return NumberText(GetMaximum()); }
    QString GetMinimumAxisValue() const { return NumberText(GetMinimum()); }
    // A finite number beyond the other end is one undo step; anything else changes nothing and emits
    // UpdateProperty so that the panel shows the unchanged value again.
    void SetMaximumAxisValue(const QString& text);
    void SetMinimumAxisValue(const QString& text);
    // Both ends as one undo step; refused unless both are finite and in order.
    void SetAxisRange(double minimum, double maximum);

    // One undo step each, taking the plot area's lock values (false without one).
    void SetLockTranslation(bool locked);
    void SetLockScaling(bool locked);
    // The graph's option; false and nothing without a plot area whose display offers it.
    bool IsAutoScaleFromZero() const;
    void SetAutoScaleFromZero(bool on);
    ZCommand GetCommand() const { return ZCommand(); }
    void SetCommand(const ZCommand&) { }

    // The dialog for one end; the result is what the framework's double-click handler expects.
    double EditMinimum() override;
    double EditMaximum() override;

    // Undo texts naming the axis's measurement and unit.
    QString GetTranslationText() const override;
    QString GetScalingText() const override;

    // IFloatingButtonOwner: the horizontal or the vertical set, by what the plot area allows.
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;
    void OnFloatingButtonsRemoved() override { mScaleFromZeroButton = nullptr; }
    ZFloatingButtonContainer* GetFloatingButtonContainer() const { return mButtons.get(); }
    ZToolFloatingButtonItem* GetScaleFromZeroButton() const { return mScaleFromZeroButton; }

    // Whether the axis's data shows times of day, asked whenever its scale values are laid out.
    bool ShowsTimeScale() const { return IsClockTime(); }
    // Where the last double-click on the axis was, on the screen.
    QPointF GetLastDoubleClickScreenPoint() const { return mDoubleClickScreenPoint; }
    void SetLastDoubleClickScreenPoint(const QPointF& point) { mDoubleClickScreenPoint = point; }

    Q_INVOKABLE QString GetMetaData(QString propertyName);
    // A kind of axis with a properties command of its own, named for its graph, hides the plain one.
    virtual bool HasOwnPropertiesCommand() const { return false; }

signals:
    void SignalPropertiesTriggered();
    void UpdateProperty(QObject* object, const char* property, bool refresh);

public slots:
    void SlotPropertiesTriggered();
    void SlotRequestConnectedTokens(ZDataSelectorGraphicsItem* selector);
    void OnFocusItemChanged(QGraphicsItem* newFocusItem, QGraphicsItem* oldFocusItem, Qt::FocusReason reason);
    // Rescales the graph, keeping its from-zero choice, as one undo step.
    void SlotScaleFromZero();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    // Only a click shows the buttons: on hover they would also appear under whatever lies over the
    // axis, such as a graph tool's handle, and catch the clicks meant for it.
    void ShowFloatingButtons() override;
    // The label stays centred along the axis whatever its length.
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    // Opens the editor at the double-click point; false when it was cancelled. The text it ended with.
    bool RunExtremumEditor(double value, int textId, QString& text);
    bool IsOnRightSide() const;
    // The text of the id with the measurement's name and its unit.
    QString AxisUndoText(int textId) const;
    bool FollowsAnotherAxis() const;
    template <typename Command> void PushLock(int textId, bool locked);

    QPointer<VNPlotArea> mPlotArea;
    VNDataSelector* mSelector = nullptr; // a child item
    std::unique_ptr<ZFloatingButtonContainer> mButtons;
    ZToolFloatingButtonItem* mScaleFromZeroButton = nullptr;
    QPointF mDoubleClickScreenPoint;
};
