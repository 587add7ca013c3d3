#pragma once
#include "CrossPlatform/outputs/IMeasurementConditionMementoHandler.h"
#include "CrossPlatform/outputs/MeasurementConditionMementoManager.h"
#include "CrossPlatform/pages/VNFrame.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QUuid>

class IConditionWidgetOwner;
class QAction;
class QGridLayout;
class QLabel;
class QMenu;
class ZNumberEdit;
class ZStartStopCondition;
class ZToolButton;
namespace ZData {
class IRepository;
class ZDataSourceDeletedEventArgs;
} // namespace ZData

// The small editor of when an output panel starts or stops its output during a recording: no
// condition, a measurement that crosses or lies beyond a value, or a time. Every user change is one
// undo step; the chosen calculated measurement follows its deletion and the undoing of it. The panel
// copies the settings into its working condition on ConditionChanged. Main thread only.
class StartStopConditionWidget : public VNFrame,
                                 public ZEventHandlerHost,
                                 public IMeasurementConditionMementoHandler
{
    Q_OBJECT

public:
    enum Type { NoCondition = 0, MeasurementCondition = 1, TimeCondition = 2 };
    // Typed delays beyond a day are held there: a longer one would overflow the millisecond timers.
    static constexpr double LargestTime = 86400.0;
    static constexpr double SmallestTime = 0.001;

    StartStopConditionWidget(bool isStart, bool labelVariant, IConditionWidgetOwner* owner, QWidget* parent);
    ~StartStopConditionWidget() override;

    void WriteToCondition(ZStartStopCondition& condition) const;
    // Emits nothing.
    void ReadFromCondition(ZStartStopCondition& condition);
    bool HoldsCondition() const;
    bool IsTimeCondition() const { return mType == TimeCondition; }
    void SetControlsEnabled(bool enabled);

    // The targets of the undo commands.
    void SetConditionType(int type);
    void SetMeasurement(const QUuid& measurement);
    void SetComparison(int comparison);
    void SetMeasurementValue(double value);
    void SetTimeValue(double value);

    void RestoreMeasurementCondition(const MeasurementConditionMemento& memento) override;

    bool IsStart() const { return mIsStart; }
    IConditionWidgetOwner* GetOwner() const { return mOwner; }
    int GetConditionType() const { return mType; }
    QUuid GetMeasurement() const { return mMeasurement; }
    int GetComparison() const { return mComparison; }
    double GetMeasurementValue() const { return mMeasurementValue; }
    double GetTimeValue() const { return mTimeValue; }
    QMenu* GetMeasurementMenu() const { return mMeasurementMenu; }
    const MeasurementConditionMementoManager& GetMementos() const { return mMementos; }

    // Whether each of rows 1 to 4 (measurement, comparison, value, time) is shown.
    bool IsRowShown(int row) const;
    // The texts the type, measurement and comparison buttons show.
    QString GetButtonText(int row) const;
    ZNumberEdit* GetValueEdit() const { return mValueEdit; }
    ZNumberEdit* GetTimeEdit() const { return mTimeEdit; }

    static QString ComparisonText(int comparison);
    static QString TypeText(int type);

signals:
    void ConditionChanged();

public slots:
    void SlotOnConditionTypeTriggered(QAction* action);
    void SlotOnShowMeasurementMenu();
    void SlotOnMeasurementMenuTriggered(QAction* action);
    void SlotOnMeasurementConditionTriggered(QAction* action);
    void SlotOnMeasurementValueEdited(const QString& text);
    void SlotOnTimeValueEdited(const QString& text);

private:
    void UpdateRowVisibility(int type);
    QString MeasurementText() const;
    void ShowMeasurementUnit();
    void OnDataSourceDeleted(ZData::IRepository& sender, ZData::ZDataSourceDeletedEventArgs& args);
    static double ParseTyped(const QString& text, double fallback);

    int mType = NoCondition;
    QUuid mMeasurement;
    int mComparison = 2;
    double mMeasurementValue = 0.0;
    double mTimeValue = 0.0;
    bool mIsStart;
    IConditionWidgetOwner* mOwner;
    MeasurementConditionMementoManager mMementos;

    QLabel* mTypeLabel = nullptr;
    ZToolButton* mTypeButton = nullptr;
    QLabel* mMeasurementLabel = nullptr;
    ZToolButton* mMeasurementButton = nullptr;
    QLabel* mComparisonLabel = nullptr;
    ZToolButton* mComparisonButton = nullptr;
    QLabel* mValueLabel = nullptr;
    ZNumberEdit* mValueEdit = nullptr;
    QLabel* mValueUnitLabel = nullptr;
    QLabel* mTimeLabel = nullptr;
    ZNumberEdit* mTimeEdit = nullptr;
    QLabel* mTimeUnitLabel = nullptr;
    QMenu* mMeasurementMenu = nullptr;
};
