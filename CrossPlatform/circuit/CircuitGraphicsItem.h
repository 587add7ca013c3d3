#pragma once
#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QString>
#include <QVector>

class ComponentImageSymbol;
class ZTimerElapsedEventArgs;

// The base of every circuit component: a 160 by 160 box with its terminals in the middle of its left
// and right edges, turned in steps of 90 degrees about its centre, with the delete and rotate buttons,
// the property context menu, the click-versus-double-click decision and undoable moves and turns. It
// owns its picture. Main thread only.
class CircuitGraphicsItem : public GraphicsComponent,
                            public ZGraphVisualLayeringManagedElement,
                            public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(ZCommand PropRotateComponent READ GetCommand NOTIFY NotifyRotateComponent)

public:
    static constexpr double BoxSize = 160;
    static constexpr double ZValue = 95;
    static constexpr int LayerKey = 3;
    static constexpr int ClickDelayMs = 300;
    static constexpr int RotateSettleMs = 50;
    // A release nearer than this (squared distance) to where the press was is a click.
    static constexpr double MoveThresholdSquared = 5;
    static constexpr int AbstractType = UserType + 21;

    // The symbol path is for the kinds' own pictures.
    CircuitGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);
    ~CircuitGraphicsItem() override;

    void SetSelected(bool selected, bool viaClick) override;
    void Save(QDomElement& element) override;
    void Load(const QDomElement& element) override;
    QRectF GetOverlapRect() const override;
    QRectF GetOutlineRect() const override;
    QVector<QPointF> GetDiagramTerminalPoints() const override;
    bool IsHorizontal() const override;
    void SetSymbolStandard(int standard) override;
    void SetOverlapping(bool overlapping) override;
    Connector* GetFirstConnector() override;

    // Called by the diagram once it has placed the item.
    virtual void Setup();
    // Where the next floating button goes, in the diagram's coordinates; the index is not used.
    virtual QPointF GetFloatingButtonPosition(int index) const;
    virtual void DeleteLabel() { }
    // Turns the item about its centre; its new rectangle in the parent's coordinates.
    virtual QRectF RotateBy(double degrees);
    virtual void MoveLabelBy(double dx, double dy);
    virtual void RefreshLabel() { }
    virtual bool IsHorizontalLayout() const;
    virtual bool IsFlagged() const { return false; }
    virtual void SetSimulatedValues(const QVector<double>& values);
    // The band through the middle of the box that narrow bodies fill.
    virtual QRectF GetBodyRect() const;

    // The index of the simulated value nearest to the value (the first of equals); -1 when none.
    int FindNearestSimulatedIndex(double value) const;
    const QVector<double>& GetSimulatedValues() const { return mSimulatedValues; }
    ComponentImageSymbol* GetSymbol() const { return mSymbol; }
    double GetRotation() const { return mRotation; }
    bool IsClickPending() const;

    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;
    ZGraphVisualLayeredItem GetLayeredItem() override;

    QRectF boundingRect() const override;
    bool collidesWithItem(const QGraphicsItem* other, Qt::ItemSelectionMode mode) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return AbstractType; }

signals:
    void NotifyTransformChanged();
    void NotifyRotateComponent();

public slots:
    void SlotRotateComponentTriggered();
    virtual void SlotGraphDisplayTriggered() { }
    virtual void SlotDigitsDisplayTriggered() { }
    virtual void SlotGraphicDisplayTriggered() { }
    void SlotRotateComponentFinished();

protected:
    Q_INVOKABLE QString GetMetaData(const QString& propertyName) override;

    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void CancelClick();
    // Where the floating buttons go.
    QGraphicsObject* ButtonParent() const;
    // A double click: the pending click and the release that ends the double click select nothing.
    void SwallowClick();

    int mButtonCount = 0;
    ComponentImageSymbol* mSymbol = nullptr;
    double mRotation = 0;
    QVector<double> mSimulatedValues;

private:
    void OnClickTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnRotateSettled(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    // Drops each terminal that lies on a wire onto it, one undo step each; a terminal at most once.
    void DropTerminalsOnLines();
    void LoadPlacement(const QDomElement& element);

    // Single shot: a click selects only once no double click followed.
    ZTimer mClickTimer;
    ZTimer mRotateTimer;
    bool mSwallowNextClick = false;
};
