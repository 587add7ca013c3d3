#pragma once
#include "CrossPlatform/scope/VNSingleMeasurementCustomer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"

#include <QColor>
#include <QGraphicsWidget>
#include <QPointF>

class IVNScopeTriggerControlOwner;
class QDomElement;
class ZDataToken;
class ZLinearAxis;
class ZTriggerManager;

namespace Conditions {
class ZSensorSamplingRateEventArgs;
}
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls
namespace ZData {
class IDataBundle;
class IDataInfo;
class ZDataBundleDeletedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZInputUnitChangedEventArgs;
} // namespace ZData

// The scope's handle on its trigger: an arrow at time zero and the trigger level that is dragged or
// keyed to set the level and edge, and that turns the scope's settings into calls on a trigger manager
// of the experiment controller. It owns the bundle through which it follows the trigger measurement;
// the manager is the controller's, made and released through it. Main thread only.
class VNScopeTriggerControl : public QGraphicsWidget,
                              public ZLinearAxisCustomer,
                              public VNSingleMeasurementCustomer,
                              public ZData::IDataBundleOwner
{
    Q_OBJECT

public:
    // Trigger behaviours: 0 none, 1 immediate, 2 rising edge, 3 falling edge.
    static constexpr int RisingEdge = 2;
    static constexpr int FallingEdge = 3;
    static constexpr int TimeMeasurementKind = 1002;
    static constexpr int SecondsUnit = 256;
    static constexpr double DefaultPointsPerTrace = 500.0;
    static constexpr double MinimumPoints = 50.0;
    // The most samples one trace may ask the trigger for.
    static constexpr double MaximumPointsPerTrace = 100000.0;
    static constexpr double FrameModeThreshold = 0.5;
    static constexpr double ArrowLength = 25.0;

    VNScopeTriggerControl(QGraphicsItem* parent, IVNScopeTriggerControlOwner* owner, ZLinearAxis* levelAxis,
        ZLinearAxis* timeAxis);
    ~VNScopeTriggerControl() override;

    void SetTriggerLevel(double value);
    void SetTriggerType(int type);
    void SetTriggerEnabled(bool on);
    void SetOneShot(bool on);
    void SetFrameMode(int mode);
    // Activates the parked trigger manager, or parks it keeping it.
    void SetTriggerActive(bool on);
    // Follows the token's measurement through a new bundle of the control's; nothing when the
    // repository holds no such measurement.
    void SetTriggerElement(const ZDataToken& token);
    void SetLevelAxis(ZLinearAxis* axis);
    void SetTimeAxis(ZLinearAxis* axis);
    // Points per trace change by the delta, kept between the minimum and the maximum.
    void AddPointsPerTrace(double delta);
    void UpdateTimeWindow();
    void ApplyTriggerSettings();
    void UpdatePosition();
    void ConvertLevelUnit(int unit);
    void SaveTriggerAttributes(QDomElement& element) const;
    void LoadTriggerAttributes(const QDomElement& element);
    void OnSamplingRateChanged(const ZPhysicalQuantity& rate);

    ZTriggerManager* GetTriggerManager() const { return mTriggerManager; }
    ZData::IDataBundle* GetTriggerBundle() const { return mTriggerBundle; }
    ZLinearAxis* GetLevelAxis() const { return mLevelAxis; }
    ZLinearAxis* GetTimeAxis() const { return mTimeAxis; }
    const ZPhysicalQuantity& GetLevel() const { return mLevel; }
    double GetLevelStep() const { return mLevelStep; }
    int GetTriggerType() const { return mTriggerType; }
    int GetFrameMode() const { return mFrameMode; }
    bool IsTriggerEnabled() const { return mTriggerEnabled; }
    bool IsOneShot() const { return mOneShot; }
    double GetPointsPerTrace() const { return mPointsPerTrace; }
    double GetPreTriggerSpan() const { return mPreTrigger; }
    double GetPostTriggerSpan() const { return mPostTrigger; }
    double GetSamplePeriod() const { return mSamplePeriod; }
    int GetTimeAxisKind() const { return mTimeAxisKind; }
    int GetTimeAxisUnit() const { return mTimeAxisUnit; }
    void SetTimeAxisUnit(int unit) { mTimeAxisUnit = unit; }
    QColor GetArrowFillColor() const { return mArrowFill; }
    // The outline and fill the arrow is painted with now.
    QColor CurrentOutlineColor() const;
    QColor CurrentFillColor() const;

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override { RangeOrScaleChanged(axis); }
    void AxisRangeChangedByUser(ZLinearAxis* axis) override { RangeOrScaleChanged(axis); }
    void AxisGeometryChanged(ZLinearAxis*) override { UpdatePosition(); }
    void AxisDestroyed(ZLinearAxis* axis) override;
    void AxisMeasurementChanged(ZLinearAxis* axis, const ZDataToken& token) override;
    void AxisUnitChanged(ZLinearAxis* axis, int previousUnit, int unit) override;
    // The level at both ends, so that scaling to the data keeps it in view.
    bool GetValueRange(ZLinearAxis* axis, double& minimum, double& maximum) override;

    // VNSingleMeasurementCustomer
    void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args) override;

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("VNScopeTriggerControl"); }
    bool WantsSnapshotTimeOffset() const override { return true; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool OwnerActive() const;
    bool OwnerAutomatic() const;
    void RangeOrScaleChanged(ZLinearAxis* axis);
    void ReadTimeAxisMeasurement();
    void SetTriggerBundle(ZData::IDataBundle* bundle);
    void FollowBundle(bool follow);
    ZData::IDataInfo* TriggerDataInfo() const;
    void PushLevel();
    void SubscribeControl(bool subscribe);
    void OnManagerRateChanged(
        ExperimentControls::IExperimentControl& sender, Conditions::ZSensorSamplingRateEventArgs& args);
    void OnManagerRateChanging(
        ExperimentControls::IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs&)
    {
    }
    void OnRecordingSettingsChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnBundleDeleted(ZData::IDataBundle& sender, ZData::ZDataBundleDeletedEventArgs& args);
    void OnBundleInputUnitChanged(ZData::IDataBundle& sender, ZData::ZInputUnitChangedEventArgs& args);
    void OnSymbolChanged(ZData::IDataInfo& sender, ZData::ZDataSymbolChangedEventArgs& args);

    IVNScopeTriggerControlOwner* mOwner;
    ZLinearAxis* mLevelAxis = nullptr;
    ZLinearAxis* mTimeAxis = nullptr;
    ZData::IDataBundle* mTriggerBundle = nullptr;
    ZData::IDataInfo* mSymbolSource = nullptr;
    ZTriggerManager* mTriggerManager = nullptr;
    ZPhysicalQuantity mLevel { 0.0, 0 };
    double mLevelStep = 0.1;
    int mTriggerType = RisingEdge;
    int mFrameMode = 2;
    bool mTriggerEnabled = false;
    bool mOneShot = false;
    QColor mArrowFill { 255, 66, 7 };
    QColor mEnabledOutline { 0, 0, 0 };
    int mEnabledAlphaFocus = 200;
    int mEnabledAlpha = 100;
    QColor mDisabledFill { 185, 219, 233 };
    QColor mDisabledOutline { 170, 212, 255 };
    int mDisabledAlphaFocus = 150;
    int mDisabledAlpha = 70;
    QPointF mPressPosition;
    double mLevelAtPress = 0.0;
    int mTimeAxisUnit = -1;
    int mTimeAxisKind = 0;
    double mPointsPerTrace = DefaultPointsPerTrace;
    double mPreTrigger = 0.0;
    double mPostTrigger = 0.1;
    double mSamplePeriod = 0.001;
    int mSamplePeriodUnit = -1;
    int mVerticalOffset = 1;
    int mHorizontalOffset = 1;
};
