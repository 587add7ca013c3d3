#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitType.h"
#include "_OrvikGUILib/CrossPlatform/plot/IAxisBehaviorControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/INumericMapping.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisAppearanceControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisUITextProvider.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/IScaleValueControllerOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearAxisMapping.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QGraphicsWidget>
#include <QList>
#include <QVector>

#include <memory>

class IDataSelector;
class IInterdependentSizeObjectContainer;
class ILinearAxisOwner;
class QDomNode;
class UndoLinearAxisChange;
class ZDataSelectorGraphicsItem;
class ZAdapterSetting;
class ZAdapterToken;
class ZDataToken;
class ZPlotArea;
class ZTextLayoutCache;
namespace ZData {
class IDataBundle;
}

// One linear scale of a plot area: ticks and scale values, and the mapping between values and pixels
// that everything drawn against the axis uses. A horizontal axis is the independent one. The range
// arithmetic lives in ZLinearAxisMapping; this item maps events onto it, lays out and paints its
// labels, keeps the customer list and records gestures as undo steps.
// Threading: the main thread.
class ZLinearAxis : public QGraphicsWidget,
                    public ZData::IDataBundleOwner,
                    public INumericMapping,
                    public IAxisBehaviorControl,
                    public ZAxisAppearanceControl,
                    public ZLinearAxisCustomer,
                    public ZLinearAxisUITextProvider,
                    public IScaleValueControllerOwner,
                    public IFloatingButtonOwner
{
    Q_OBJECT

public:
    using ZLinearScaleValues = ::ZLinearScaleValues;

    // Customer notification kinds.
    enum NotificationKind {
        RangeChanged = 0,
        GeometryChanged = 1,
        RangeChangedByUser = 2,
        DivisionsChanged = 3,
        Removed = 4,
        Added = 5,
        Destroyed = 6,
        OwnerChanged = 7,
        MeasurementAboutToChange = 8,
        MeasurementChanged = 9,
        UnitChanged = 10,
        FocusChanged = 11,
        HoverChanged = 12
    };

    ZLinearAxis(QGraphicsItem* parent, IInterdependentSizeObjectContainer* sizeContainer,
        ILinearAxisOwner* owner, bool isIndependent, bool showMinorDivisions);
    ~ZLinearAxis() override;

    ZLinearScaleValues& GetScaleValues();
    const ZLinearScaleValues& GetScaleValues() const;
    double GetMinimum() const;
    double GetMaximum() const;
    double GetAxisLength() const;
    double GetPixelsPerUnit() const;
    int GetInstanceNumber() const { return mInstanceNumber; }
    // The parent item when it is a plot area.
    ZPlotArea* GetPlotArea() const;
    ILinearAxisOwner* GetOwner() const { return mOwner; }
    // The bundle whose input names the measurement shown: input 0 for the horizontal axis, 1 for a
    // vertical one. Null without repository or once the bundle is gone.
    ZData::IDataBundle* GetBundle() const { return mBundle; }
    bool OwnsBundle() const { return mOwnsBundle; }
    int GetBundleInput() const { return IsHorizontal() ? 0 : 1; }
    // The unit code of the axis input; 0 without bundle.
    int GetMeasurementKind() const;
    // What the axis input shows; the null token without bundle.
    ZDataToken GetInputToken() const;
    void ForwardToBundle(const ZAdapterSetting& setting);
    // The axis input shows the token's measurement; the customers hear of it once the axis tells them.
    virtual void SetMeasurement(const ZDataToken& token);
    // The input shows the unit: the range is converted into it first, then the customers hear of it.
    virtual void ChangeUnit(int unit);
    // Only the range is converted, from the linked axis's unit when linked, else the input's.
    virtual void ConvertRangeToUnit(int unit);
    // The unit's catalogue name; for a reserved unit code the name of the shown measurement instead.
    QString GetAxisLabel();
    // Whether the owner takes this axis as the target of the gesture in progress; false without owner.
    bool AskRenderSet();
    // The owner records the change as an undo step; without owner the axis shows the token at once.
    void RequestMeasurementChange(const ZDataToken& token);
    void SetOwner(ILinearAxisOwner* owner);
    // Binds the measurement selector (when the axis makes one) to the axis input and connects its
    // requests; until then the axis tells its customers nothing. Called once by the owner.
    void CreateMeasurementSelector();
    // The selector's text and custom name; empty and nothing without selector.
    QString GetSelectorText();
    QString GetCustomName();
    void SetCustomName(const QString& name);
    // Where the selector sits: centred along the axis, 5 pixels inside its outer edge.
    void PositionSelector();
    // On, the measurement selector shows its custom name; off, the naming mode the owner chooses.
    void SetShowCustomName(bool show);
    bool GetShowCustomName() const { return mShowCustomName; }
    // The naming mode the selector is to show now: the custom name, else the owner's mode (2 without).
    int GetSelectorNamingMode() const;
    // Whether the measurement selector answers the pointer; it stays shown either way.
    void SetSelectorInteractive(bool interactive);
    bool IsSelectorInteractive() const { return mSelectorInteractive; }

    bool SetRange(double a, double b);
    bool SetRangeNotifyingPlotArea(double a, double b);
    bool ScrollToIncludeRange(double lo, double hi);
    void ApplyLastCommandedRange();
    bool SetLastCommandedRange(double a, double b);
    void CenterOnZero();
    void StartAtZero();
    bool TranslateByValue(double delta, bool notify);
    virtual bool TranslateByPixels(double pixelDelta, bool notify);
    virtual void ZoomAboutValue(double factor, double anchor, bool toAll);
    bool ScaleByDrag(const QPointF& start, const QPointF& current, double pixelDelta, bool notify);
    // Where the scale lies in the axis's coordinates: drags along it stay inside.
    QRectF GetScaleGeometry() const { return mMapping.GetGeometry(); }
    // Lays a linked axis's division pattern onto this one; the range follows the pattern's majors
    // unless that would cross a set limit.
    void SetDivisionLayout(double majorCount, double minorCount, double firstInUnits, int rangeClass);
    bool ClampToLimits(double& minimum, double& maximum) const;
    int ClassifyCommandedRange() const;
    bool GetCustomersValueRange(double& minimum, double& maximum);
    virtual void PadRange(double& minimum, double& maximum);
    // Called by a double-click near an end; the product axis opens an editor.
    virtual double EditMinimum();
    virtual double EditMaximum();
    virtual double GetRequiredThickness();
    virtual void GetGridInfo(int& minorCount, int& majorCount, double& firstMajor, double& majorSize,
        double& threePixelSpan, int& decimals);
    virtual void SetScaleValueState(const ZLinearScaleValues::Snapshot& snapshot);
    // A collapsed axis shows no ticks or labels and is 20 pixels thick.
    virtual void SetCollapsed(bool collapsed);
    // None here; the product axis makes its measurement selector.
    virtual ZDataSelectorGraphicsItem* GetDataSelector();
    // A clock-time axis labels seconds since the epoch as dates and times.
    void SetClockTime(bool clockTime);
    bool IsClockTime() const;
    QString FormatClockTimeLabel(double value, bool fullForm) const;
    QString FormatLabel(double value, bool fullForm) const;
    int GetLabelDecimals() const { return mLabelDecimals; }
    // Where the scale values were drawn at the last paint, in the axis's coordinates.
    const QVector<QRectF>& GetLabelRects() const { return mLabelRects; }
    // Between the scale values and the selector, and between the selector and the outer edge.
    static constexpr double SelectorGapBefore = 3.0;
    static constexpr double SelectorGapAfter = 5.0;

    void AddCustomer(ZLinearAxisCustomer* customer);
    void RemoveCustomer(ZLinearAxisCustomer* customer);
    void ClearCustomers();
    void NotifyCustomers(int kind, bool toAll);
    void NotifyAxisAdded();
    void NotifyAxisRemoved();
    // Until then nobody hears anything; the measurement selector's creation ends it.
    void SetNotificationsSuspended(bool suspended);
    // The axis this one follows in mode 1 (scales), 2 (origins) or 4 (grid lines); null for none.
    void SetSynchronizedAxis(ZLinearAxis* other, int mode);
    ZLinearAxis* GetSynchronizedAxis() const { return mSynchronizedAxis; }
    int GetSynchronizationMode() const { return mSynchronizationMode; }
    // Follows the other axis once by the link mode: 1 copies its scale, 2 puts zero at the other's
    // zero pixel, 4 takes its division pattern (kind 3 leaves it alone, kind 2 only meets the zeros).
    // The customers then hear the kind; those of a vertical axis that are axes or plot areas do not.
    void SynchronizeWith(int kind, ZLinearAxis* other);
    // As SynchronizeWith, but with origins locked the scale is copied too: the range the user chose on
    // the other axis is kept whole.
    void SynchronizeWithKeepingLabels(int kind, ZLinearAxis* other);

    void UpdateRequiredThickness();
    void UpdateScaleValueLayout();
    void UpdatePixelsPerUnit();
    void UpdateLabelPrecision();
    double ComputeRequiredThickness();

    void BeginUndoableChange();
    void CaptureUndoableChange();
    void CommitUndoableChange();
    void DiscardUndoableChange();

    virtual void Save(QDomNode& parent) const;
    virtual void Load(const QDomNode& parent);

    bool IsFadeWhenInactive() const { return mFadeWhenInactive; }
    // Shown while the axis is dragged to another place.
    void SetDragHighlight(bool on);
    bool IsDragHighlighted() const { return mDragHighlight; }
    bool IsMinorDivisionsEnabled() const { return mMinorDivisionsEnabled; }

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override;
    bool AcceptsSourceReplacement(const QUuid& sourceId) const override;

    // INumericMapping
    void MoveZeroToPixel(int pixel) override;
    double ValueToPixel(double value) const override;
    double PixelToValue(double pixel) const override;
    double PixelsToValueSpanForRange(int pixels, double lo, double hi) const override;
    double PixelsToValueSpan(int pixels) const override;
    double ValueSpanToPixels(double span) const override;

    // IAxisBehaviorControl
    void ApplyLimits() override;
    void SetTranslationLocked(bool locked) override;
    bool IsTranslationLocked() const override;
    void SetScalingLocked(bool locked) override;
    bool IsScalingLocked() const override;
    void SetKeepZeroInView(bool keep) override;
    bool IsKeepZeroInView() const override;
    void SetSnapToZero(bool snap) override;
    bool IsSnapToZero() const override;
    void SetSnapDistance(double pixels) override;
    double GetSnapDistance() const override;
    void SetHasLowerLimit(bool has) override;
    bool HasLowerLimit() const override;
    void SetLowerLimit(double limit) override;
    double GetLowerLimit() const override;
    void SetHasUpperLimit(bool has) override;
    bool HasUpperLimit() const override;
    void SetUpperLimit(double limit) override;
    double GetUpperLimit() const override;
    // Read and set directly by the plot area.
    int& ScrollMode();

    // ZAxisAppearanceControl
    void AppearanceChanged() override;
    void SetManualScaleSettings(bool manual) override;
    bool IsManualScaleSettings() const override;

    // ZLinearAxisCustomer: a linked axis hears of its partner; a horizontal one follows its range,
    // and any linked axis takes its measurement and unit through the owner.
    void AxisDestroyed(ZLinearAxis* axis) override;
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;
    void AxisDivisionsChanged(ZLinearAxis* axis) override;
    void AxisMeasurementChanged(ZLinearAxis* axis, const ZDataToken& token) override;
    void AxisUnitChanged(ZLinearAxis* axis, int previousUnit, int unit) override;

    // ZLinearAxisUITextProvider
    QString GetTranslationText() const override;
    QString GetScalingText() const override;

    // IScaleValueControllerOwner
    int GetMinimumMajorDivisionCount() const override;
    int GetMaximumMajorDivisionCount() const override;
    bool IsHorizontal() const override;
    bool UsesFixedIndependentRange() const override;

    // IFloatingButtonOwner
    void CreateFloatingButtons(ZFloatingButtonContainer*) override { }
    void OnFloatingButtonsRemoved() override { }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Painted over: the axis and, along it, room for an end label centred on its tick where the
    // parent has it. Presses are the axis's own rectangle's only.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF& point) const override;
    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;
    // Where the axis may draw its labels, in its own coordinates.
    QRectF LabelReach() const;

public slots:
    // The measurement selector's and the floating buttons' requests, passed on to the owner; nothing
    // without owner but for a measurement change or replacement, which the axis then shows itself.
    virtual void SlotMeasurementSelectorSizeChanged(ZDataSelectorGraphicsItem* selector, QSizeF size);
    virtual void SlotUserRequestMeasurementChange(IDataSelector* selector, ZDataToken& token);
    virtual void SlotUserRequestAddMeasurement(IDataSelector* selector, ZDataToken& token);
    virtual void SlotUserRequestRemoveMeasurement(IDataSelector* selector, ZDataToken& token);
    virtual void SlotUserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unit);
    virtual void SlotUserRequestAdapterChange(IDataSelector* selector, const ZAdapterToken& adapter);
    // Nothing when the selector only reverses its own display.
    virtual void SlotReplaceMeasurement(
        IDataSelector* selector, ZDataToken& token, ZDataToken& oldToken, bool isReversal);
    // Only for a token the axis input does not show already.
    virtual void SlotReplaceAddedMeasurement(
        IDataSelector* selector, ZDataToken& token, ZDataToken& oldToken, bool isReversal);
    void SlotAddAxis();
    void SlotRemoveAxis();
    void SlotAddPlotArea();
    void SlotRemovePlotArea();
    void SlotAxisMoveLeft();
    void SlotAxisMoveRight();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void moveEvent(QGraphicsSceneMoveEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A click on the axis without a drag, when the owner allows the measurement selector; the product
    // axis shows its floating buttons here.
    virtual void ShowFloatingButtons() { }

private:
    class BundleWatch;
    void AcquireBundle(ILinearAxisOwner* owner, bool isIndependent);
    void ReleaseBundle();
    void OnBundleGone();
    void TakeClockTimeFromInput();
    void BeginDrag(const QPointF& point);
    bool ScaleByDragStep(const QPointF& pointer, bool notify);
    // The layout, pixel scale and decimals after the range changed.
    void RelayoutAfterRangeChange();
    void PanByKey(double pixels);
    bool IsInteractionIdle() const;
    void SizeCursor();
    struct LabelSize
    {
        double mWidth;
        double mHeight;
    };
    LabelSize MeasureEndLabels(bool fullFormForMaximum) const;
    // A scale value's label where painting puts it: the box as wide as the widest label about its
    // tick, and the part of that box its own text takes.
    struct PlacedLabel
    {
        double mValue;
        QString mText;
        QRectF mBox;
        QRectF mTextRect;
        int mFlags;
    };
    // The major values that carry a label, in order along the axis.
    QVector<double> LabelledMajorValues() const;
    // Their labels at that pixel scale; on a clock-time horizontal axis the first takes the full form.
    QVector<PlacedLabel> PlaceLabels(const QVector<double>& values, double pixelsPerUnit);
    // Which labels are drawn: every stride-th from the first, the stride being the smallest that keeps
    // each drawn text clear of the next; numeric labels keep the multiples of the stride in divisions.
    QVector<int> ChooseDrawnLabels(const QVector<PlacedLabel>& labels) const;
    // After a fit of its own: larger table steps while the labels would run into each other.
    void WidenDivisionsUntilLabelsFit();
    // Back to the last fit's own divisions when nothing but the widening changed them since; true then.
    bool RestoreUnwidenedDivisions();
    // Creates or refreshes the pending command, runs the gesture, and pushes the command when the
    // range moved; the step is named a zoom or a move as the gesture is.
    template <typename Gesture> void RunUndoableGesture(bool zooms, bool mayMerge, Gesture gesture);
    void NotifyOne(ZLinearAxisCustomer* customer, int kind, bool hasFocus, bool hovered);
    void Synchronize(int kind, ZLinearAxis* other, bool keepLabels);
    void CopyScaleFrom(const ZLinearAxis& other);
    void AlignGridWith(int kind, const ZLinearAxis& other);
    // The range in the unit from the previous one; notifications held back meanwhile.
    void ConvertRange(int previousUnit, int unit);

    ZLinearAxisMapping mMapping;
    IInterdependentSizeObjectContainer* mSizeContainer = nullptr;
    ILinearAxisOwner* mOwner = nullptr;
    const bool mMinorDivisionsEnabled;
    const int mInstanceNumber;

    QList<ZLinearAxisCustomer*> mCustomers;
    bool mNotifying = false;
    bool mNotificationsSuspended = true;

    ZNumberFormatter mLabelFormatter;
    int mLabelDecimals = 0;
    double mRequiredThickness = 30.0;
    QVector<QRectF> mLabelRects;
    // The scale values' texts, laid out once while their font is unchanged.
    std::unique_ptr<ZTextLayoutCache> mLabelLayouts;
    // The scale values as the last fit left them and as the widening after it left them: while nothing
    // else changed them, the next fit starts from the fit's own state, as it would without the widening.
    bool mWidened = false;
    ZLinearScaleValues::Snapshot mBeforeWidening;
    ZLinearScaleValues::Snapshot mAfterWidening;

    bool mPressed = false;
    bool mMoved = false;
    ZLinearAxisMapping::DragStart mDrag;
    bool mHovered = false;
    bool mFadeWhenInactive = false;
    bool mDragHighlight = false;
    bool mShowCustomName = false;
    bool mSelectorInteractive = true;
    bool mInDoubleClick = false;
    bool mTrackedDrag = false;
    QPointF mTrackedDragPress;
    UndoLinearAxisChange* mPendingUndo = nullptr;
    ZLinearAxis* mSynchronizedAxis = nullptr;
    int mSynchronizationMode = 0;
    // Set while this axis follows its linked axis, so that a link cycle follows once per change.
    bool mSynchronizing = false;
    // The axes whose change this one passes on right now; their change does not come back to them.
    QList<ZLinearAxisCustomer*> mExcludedAxes;
    // Stands where the selector would when the axis makes none.
    QGraphicsWidget* mSpareWidget = nullptr;
    ZData::IDataBundle* mBundle = nullptr;
    bool mOwnsBundle = false;
    std::unique_ptr<BundleWatch> mBundleWatch;
    // The input's unit before the last unit change.
    int mPreviousUnit = 0;

    static int sInstanceCounter;
};

// The token of the measurement the axis shows: its selector's input when it has one, else its own
// bundle input. False, and the null token, when neither is bound.
bool GetSelectedDataToken(ZLinearAxis* axis, ZDataToken& out);
