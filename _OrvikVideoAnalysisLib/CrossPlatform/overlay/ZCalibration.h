#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"

#include <QColor>

class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;
class ZPolygonPrimitive;
class ZSimpleTextPrimitive;
class ZTextPrimitive;

// The calibration bar over the picture: laid between two handles along something of known length,
// with that length and its unit shown beside it. The length in metres over the bar's length in
// picture units is the scale of the world coordinates. Edits of the length or unit on the picture
// only raise CalibrationChangeRequest. A bar shorter than one picture unit keeps the scale from
// before and is drawn in the warning colour. Main thread.
class ZCalibration : public ZToolObject, public IOverlayCalibrationTool
{
public:
    // With the old and the new unit code.
    ZEvent<int, int> UnitsChanged;

    explicit ZCalibration(QGraphicsObject* overlay);
    ~ZCalibration() override;
    static ZToolObject* Create(QGraphicsObject* overlay) { return new ZCalibration(overlay); }

    // The bar drawn while it is too short to give a scale.
    static QColor WarningColor() { return QColor(255, 64, 64); }

    // IOverlayCalibrationTool
    int GetUnits() override { return mUnits; }
    void SetUnits(int units) override;
    double GetLength() override { return mLength; }
    void SetLength(double length) override;

    double GetMetresPerPixel();
    double GetPixelLength() const { return mPixelLength; }
    bool IsBarTooShort() const { return mTooShort; }

    virtual void CopyFrom(ZCalibration* other);
    virtual void SetBarEnds(const QVector<QPointF>& points);
    virtual void PlaceUnitsLabel();
    virtual void LayOutQuietly();
    // The typed length, read with the program's decimal separator, as a request.
    void OnLengthEdited(QGraphicsItem* item, bool kept);
    // The units menu through the user asker; the chosen unit as a request.
    void ShowUnitsMenu(QGraphicsItem* item, QGraphicsSceneMouseEvent& event);

    void Update() override;
    void UpdateAppearance() override;
    void SetInitialPosition() override;
    void OnHandleMoving(QGraphicsItem* handle, QPointF& position) override;
    void SetToolTip(const QString& text) override;
    void SetVisible(bool visible) override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // The unit code of a saved unit name; false for a text that names no unit.
    static bool ParseUnitName(const QString& name, int& unit);
    // The length units a calibration takes.
    static bool IsLengthUnit(int unit);

    ZDragHandle* GetHandleA() { return mHandleA; }
    ZDragHandle* GetHandleB() { return mHandleB; }
    ZPolygonPrimitive* GetBar() { return mBar; }
    ZTextPrimitive* GetLengthText() { return mLengthText; }
    ZSimpleTextPrimitive* GetUnitsLabel() { return mUnitsLabel; }

private:
    void FitCalibrationBar();
    QPointF PositionOf(ZDragHandle* handle) const;
    void OnUnitsLabelPressed(QGraphicsItem* item, QGraphicsSceneMouseEvent& event);
    void OnHoverEntered(QGraphicsItem* item, QGraphicsSceneHoverEvent& event);
    void OnHoverLeft(QGraphicsItem* item, QGraphicsSceneHoverEvent& event);
    void OnScaleChanged(double scale);
    void OnTextEdited(QGraphicsItem* item);
    // The texts hang under the frame rectangle, which the overlay may destroy first.
    void OnTextItemDeleted(QGraphicsItem* item);
    QPointF DefaultEnd(bool first);

    double mLength = 1.0;
    double mPixelLength = 100.0;
    int mUnits = 1280;
    int mTargetUnits = 1280;
    ZDragHandle* mHandleA;
    ZDragHandle* mHandleB;
    ZPolygonPrimitive* mBar;
    ZTextPrimitive* mLengthText;
    ZSimpleTextPrimitive* mUnitsLabel;
    bool mInHandleReaction = false;
    bool mQuiet = false;
    bool mTooShort = false;
    // The position a handle is about to take while its move is announced.
    ZDragHandle* mMovingHandle = nullptr;
    QPointF mMovingPosition;
};
