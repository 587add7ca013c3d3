#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectChangeEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"

#include <QVector4D>

#include <optional>

class ZSimpleTextPrimitive;

// What the caliper, circle and angle tools share: their handles with the move cursor, one label on
// the overlay's parent item that shows and hides with the tool, a refresh whenever the calibration,
// the axes or the overlay's scale change, the value they read out and the user-entered data store
// that records it under a store name shared by every tool of the class. Main thread.
class ZMeasuringTool : public ZToolObject
{
public:
    // With the handles at (0, 0) until they are placed.
    ZMeasuringTool(QGraphicsObject* overlay, int kind, int handles);
    ~ZMeasuringTool() override;

    void OnHandleMoving(QGraphicsItem* handle, QPointF& position) override;
    void SetVisible(bool visible) override;
    void UpdateVisibility() override;
    // The value last computed: length, radius or angle.
    ZDataValue GetValue() override;
    // A store for user-entered data (run -1), once.
    void CreateDataStorage() override;
    // Appends the value to the store; a value that is not finite, or one the tool refuses, is not
    // recorded.
    void StoreValue() override;
    QString GetDataDescription() override { return StoreName(); }
    void SetDataDescription(QString description) override;

    double GetMeasuredValue() const { return mValue; }
    ZSimpleTextPrimitive* GetLabel() { return mLabel; }
    QString GetLabelText() const;
    ZDragHandle* GetHandle(int index)
    {
        return index >= 0 && index < mHandles.size() ? mHandles[index] : nullptr;
    }
    ZDepositoryDataStorage* GetDataStorage() { return mDataStorage; }

protected:
    // The store's quantity (name, short name, symbol of the services), unit and generic type.
    struct StoreKind
    {
        int quantity;
        int unit;
        int genericType;
    };
    virtual StoreKind GetStoreKind() const = 0;
    // The class-wide store name.
    virtual QString& StoreName() const = 0;
    virtual bool IsRecordable(double value) const;

    // The centre of the frame shifted by the placement of the tools before; with the frame's size.
    QPointF PlacementCentre(QSizeF& frame);
    // The handle's position in tool coordinates, the one it is being moved to included.
    QPointF HandlePosition(int index) const;
    // A point of the tool in world metres; none without a converter or a finite transform.
    std::optional<QVector4D> MapToWorld(const QPointF& point);
    // The calibration's display unit, metres without one.
    int DisplayUnit();
    // The number with the tool's precision.
    QString Format(double value);
    // A length that is no number (a degenerate calibration) reads as 0; it is still not recorded.
    QString FormatLength(double value);
    // The overlay's label font in bold on the label.
    void SetLabelFont();
    // The label is shown only while the tool is.
    bool IsLabelShown();
    void PlaceLabelCentre(const QPointF& centre);
    QGraphicsItem* LabelParent() const;
    double LabelMargin();
    double LabelScale();

    ZSimpleTextPrimitive* mLabel = nullptr;
    double mValue = 0.0;

private:
    void OnWorldChanged(IOverlayObject* object, const OverlayObjectChangeEventArgs& args);
    void OnScaleChanged(double scale);
    void OnLabelDeleted(QGraphicsItem* item);

    QGraphicsItem* mMovingHandle = nullptr;
    QPointF mMovingTo;
    IOverlayObject* mCalibration = nullptr;
    IOverlayObject* mConverter = nullptr;
};
