#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBaseObjectOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/IArrangedReadout.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "framework/core/events/ZEvent.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

class QDomElement;
class QDomNode;
class QGraphicsItem;
class QGraphicsObject;
class QGraphicsWidget;
class ZLinearAxis;
class ZPlotArea;
class ZSmartToolBox;
class ZSmartToolLine;

// The box, anchor box and leader line that most graph tools show, kept in the units of the plot area's
// axes so that they follow zooming and scrolling. The parts live in the display item handed to the
// constructor and are owned here; when all of them are deleted from elsewhere the annotation deletes
// itself. It hears the axes as their customer: range set and geometry changed move the parts, the
// range shifted by the user scrolls them. A box placed among the plot's read-outs (a fit's, a table's)
// is put by the plot's arrangement near its wish beside its anchor until a teacher drags it; every other
// box stays where it is and the arrangement keeps the others clear of it. Pixel positions are in the
// parent's coordinates. Main thread only.
class ZAttachableAnnotation : public QObject,
                              public ZSmartToolBase,
                              public ZLinearAxisCustomer,
                              public ZData::IDataBundleOwner,
                              public ZSmartToolBaseObjectOwner,
                              public IArrangedReadout
{
    Q_OBJECT

public:
    ZAttachableAnnotation(QObject* parent, ZPlotArea* plotArea, const QSizeF& boxSize,
        const QPointF& anchorPos, const QPointF& boxPos, ZSmartToolBaseObjectOwner* owner);
    ~ZAttachableAnnotation() override;

    ZSmartToolBox* GetBox() const { return mBox; }
    ZSmartToolBox* GetAnchor() const { return mAnchor; }
    ZSmartToolLine* GetLine() const { return mLine; }
    ZPlotArea* GetPlotArea() const;
    // An owner that deletes the annotation itself needs no notice.
    void ForgetObjectOwner() { mOwner = nullptr; }
    void SetObjectOwner(ZSmartToolBaseObjectOwner* owner) { mOwner = owner; }

    virtual void OnAnchorMoved(unsigned int reason, QPointF offset);
    virtual void OnBoxMoved(unsigned int reason, QPointF offset);
    // Appends one "SmartTool" element to the node.
    virtual void WriteSettings(QDomNode& node);
    // Reads the element's "SmartTool" child; nothing without one.
    virtual void ReadSettings(QDomElement& element);
    virtual bool OwnsItem(QGraphicsItem* item) const;
    virtual void OnBoxResized();

    void SetUndoText(const QString& text) override;

    // Appearance.
    void SetBoxSize(const QSizeF& size);
    void SetBoxColors(const QColor& focused, const QColor& notFocused);
    void SetAnchorBoxColors(const QColor& focused, const QColor& notFocused);
    void SetLineColors(const QColor& focused, const QColor& notFocused);

    // Placement in the parent's pixels; each repaints and re-lays the annotation out.
    void SetBoxPosition(const QPointF& position);
    void SetAnchorBoxPosition(const QPointF& position);
    // From now on the plot's arrangement places the box among the other read-outs, wishing where it
    // stands now, until it is dragged. Near its anchor, the wish goes with the anchor (a tool's read-out
    // beside the point it reads); else it stays in the plot (a fit's box, whose anchor on the curve the
    // drawing finds).
    void PlaceBoxClearOfReadouts(bool nearItsAnchor = false);
    bool IsPlacedAmongReadouts() const;
    // Orders the box among read-outs that would otherwise tie (two fits' boxes wishing one place).
    void SetReadoutKey(const QString& key) { mReadoutKey = key; }

    // IArrangedReadout
    bool DescribeReadout(const ZDataArea& area, bool printing, ZReadoutLayout::Box& box) const override;
    void PlaceReadout(const ZDataArea& area, const ZReadoutLayout::Place& place) override;
    // The anchor box centred on the point.
    void CenterAnchorBoxOn(const QPointF& point);
    void SetAnchorBoxSize(const QSizeF& size);
    // Out of its parent and its axes, its geometry kept; reattaching puts it back as it was.
    void DetachFromParent();
    void ReattachToParent();
    bool IsDetachedFromParent() const { return mDetached; }

    // Visibility.
    void Activate();
    void Deactivate();
    void SetPartsVisible(bool visible);
    void SetPartsFocused(bool focused);

    // Axes.
    void AttachToPlotArea(ZPlotArea* plotArea, ZLinearAxis* verticalAxis);
    void AttachAxesFromPlotArea(ZPlotArea* plotArea);
    void DetachAxes();
    void ReattachAxes();
    void SetBoxVerticalAxis(ZLinearAxis* axis, bool relayout);
    void SetAnchorVerticalAxis(ZLinearAxis* axis, bool relayout);
    bool GetBoxVerticalRange(double& minimum, double& maximum) const;
    bool GetHorizontalRange(double& minimum, double& maximum) const;
    ZLinearAxis* GetHorizontalAxis() const;
    ZLinearAxis* GetBoxVerticalAxis() const;
    ZLinearAxis* GetAnchorVerticalAxis() const;

    // Positions.
    QPointF GetAnchorValue() const;
    QPointF GetBoxValue() const;
    bool SetAnchorValue(const QPointF& value, bool centreInUnits, bool relayout);
    bool SetBoxCenterInUnits(const QPointF& value);
    void MoveBy(unsigned int reason, QPointF offset);
    void SetBoxFollowsAnchor(bool follows) { mBoxFollowsAnchor = follows; }
    void UpdateFromUnits();
    // The box from its stored units alone.
    void UpdateBoxFromUnits();
    bool HasFocus() const;
    void RecordBoxPlacement();
    bool KeepBoxOnScreen();
    bool KeepAnchorOnScreen();
    void OrientAnchorArrow();
    void FollowAxes();
    void AttachLineAtBox();
    void AttachLineAtAnchor();

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisGeometryChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;
    void AxisRemoved(ZLinearAxis* axis) override;
    void AxisDestroyed(ZLinearAxis* axis) override;
    void AxisMeasurementChanged(ZLinearAxis* axis, const ZDataToken& token) override;
    void AxisUnitChanged(ZLinearAxis* axis, int previousUnit, int unit) override;
    bool GetValueRange(ZLinearAxis* axis, double& minimum, double& maximum) override;

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override;
    bool AcceptsSourceReplacement(const QUuid& sourceId) const override;

    // ZSmartToolBaseObjectOwner
    void ObjectDestroyed(QObject* object) override;

    ZEvent<bool> FocusChanged;
    ZEvent<int*> AxisMeasurementChangedEvent;
    ZEvent<int*> AxisUnitChangedEvent;
    ZEvent<int*> AxisRangeChangedEvent;
    ZEvent<int*> AxisScrolled;

    QPointF mBoxOrigin;
    QPointF mBoxPreferredOrigin;
    QPointF mAnchorOrigin;
    QPointF mBoxCenterOrigin;
    QPointF mAnchorCenterOrigin;
    QPointF mBoxOffset;
    bool mShowAnchor = true;
    bool mShowBox = true;
    bool mShowLine = true;
    bool mHideBoxIfAnchorOffScreen = false;
    // The leader line ends at the anchor box's centre, the point a borderless box frames, instead of
    // at the box's outline, which a person does not see.
    bool mLineEndsAtAnchorCentre = false;
    bool mKeepBoxOnScreen = true;
    bool mKeepAnchorOnScreen = false;
    bool mBoxFollowsAxes = true;
    bool mCenterBoxInUnitSpace = false;
    bool mCenterAnchorInUnitSpace = false;
    bool mLineHiddenByOverlap = false;
    bool mBoxFollowsAnchor = false;
    bool mHiddenBecauseAnchorOffScreen = true;
    bool mIgnoreAxesChanges = false;
    bool mInDataRange = true;
    bool mKeepClearOfReadouts = false;
    // Where the box wishes to stand, in the parent or from its anchor's centre; saved with it.
    QPointF mWishOffset;
    bool mHasWish = false;
    bool mWishFollowsAnchor = false;
    QString mReadoutKey;

signals:
    void ToolUpdateingSignal();
    void UpdatedUsabelDisplaAreaSignal();

private:
    void KeepBoxClearOfReadouts();
    void CaptureWish();
    // The wish kept, or where the box stands now beside its anchor.
    QPointF WishOffset() const;
    // The box's wish in the parent's coordinates.
    QPointF WishInParent() const;
    bool HasAnchorBeside() const;
    bool WishFollowsAnchor() const;
    QRectF ParentRect() const;
    QGraphicsWidget* ParentWidget() const;
    void SetPartsParent(QGraphicsObject* parent);
    void ApplyLineRule();
    void RecordBoxOffset();
    void PlaceBoxRelativeToAnchor();
    void CentreBoxOn(const QPointF& pixel);
    void CentreAnchorOn(const QPointF& pixel);
    void UpdateBoxUnits();
    void UpdateAnchorUnits();
    void UpdateBoxPreferredUnits();
    void UpdateAnchorFromUnits();
    void UpdateLineGeometry();
    void OnAxisRangeSet();
    void OnAnchorResized(int*);
    void OnBoxSizeChanged(int*);
    void OnPartFocusChanged(QGraphicsWidget* part);
    // Leaves the axis as its customer unless another of the three still uses it.
    void LeaveAxisUnlessUsed(ZLinearAxis* axis);
    bool HasBoxAxes() const;
    bool HasAnchorAxes() const;
    // Whether every axis set maps with a finite, non-zero scale.
    bool AxesMapSoundly() const;

    ZSmartToolBaseObjectOwner* mOwner;
    QPointer<QObject> mParent;
    QPointer<ZPlotArea> mPlotArea;
    ZSmartToolLine* mLine = nullptr;
    ZSmartToolBox* mBox = nullptr;
    ZSmartToolBox* mAnchor = nullptr;
    QPointer<ZLinearAxis> mBoxVerticalAxis;
    QPointer<ZLinearAxis> mAnchorVerticalAxis;
    QPointer<ZLinearAxis> mHorizontalAxis;
    QPointer<ZLinearAxis> mRememberedBoxVerticalAxis;
    QPointer<ZLinearAxis> mRememberedAnchorVerticalAxis;
    QPointer<ZLinearAxis> mRememberedHorizontalAxis;
    bool mFocusKnown = false;
    bool mLastFocus = false;
    // Kept while detached from the parent.
    bool mDetached = false;
    QPointer<QObject> mDetachedParent;
    QRectF mDetachedBoxGeometry;
    QRectF mDetachedLineGeometry;
    QRectF mDetachedAnchorGeometry;
};
