#pragma once
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "framework/core/timers/ZTimer.h"

// A capacitor: its capacitance for the netlist and its charge as the simulation sees it. It draws
// pairs of "+" and negative marks beside its plates, as many as its charge is of the full charge, in
// columns of eight, and steps through the voltage series of a transient at the diagram's animation
// interval so that the marks grow or shrink. Its reset button discharges every capacitor of the
// diagram. Main thread only.
class CapacitorGraphicsItem : public EditableComponentGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(ZCommand PropResetCapacitor READ GetCommand NOTIFY NotifyResetCapacitor)

public:
    static constexpr int Type = UserType + 30;
    static constexpr int FaradUnit = 4608;
    static constexpr double DefaultCapacitance = 0.22;
    static constexpr int MarksPerColumn = 8;
    // Five columns fill the box; a sixth would stand outside it.
    static constexpr int MaxChargeSymbols = 5 * MarksPerColumn;
    // Loaded voltages and charges beyond these are no state a run leaves.
    static constexpr double MaxLoadedVolts = 1e7;
    static constexpr double MaxLoadedCharge = MaximumValue * MaxLoadedVolts;

    CapacitorGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);
    ~CapacitorGraphicsItem() override;

    QString GetValueName() const override;
    int GetComponentType() const override;
    bool IsCurrentLimiting() const override { return true; }
    void Setup() override;
    void Save(QDomElement& element) override;
    void Load(const QDomElement& element) override;
    void ResetSimulationState() override;
    // Takes a transient's voltage series and plays it from the sample nearest the present voltage.
    void SetSimulatedValues(const QVector<double>& values) override;
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

    bool IsCharging() const override { return mIsCharging; }
    void SetIsCharging(bool charging) override { mIsCharging = charging; }
    // 0 while it charges, else its present voltage.
    double GetInitialVoltage() override;
    bool IsFirstTerminalHigher() const override { return mPositiveChargeOnLeft; }

    // Sets voltage and charge (magnitudes) and recounts the marks.
    void SetVoltage(double voltage);
    // The marks at full charge, within what the box holds.
    void SetChargeMarks(int count);
    // Moves the playback to another sample; the present one changes nothing.
    void SetNextIndex(int index);
    // Back to no charge, no marks and no series.
    void Reset();
    void SetResistance(double ohms) { mResistance = ohms; }
    double GetCapacitance() const { return mValue; }
    // The voltage over the charging resistance; 0 without one.
    double GetCurrent() const;
    // True when it counts as fully charged (no time given); else the time an RC circuit needs to
    // reach the present charge.
    bool GetTimeToPresentCharge(double& time) const;

    double GetVoltage() const { return mVoltage; }
    double GetCharge() const { return mCharge; }
    double GetMaxVoltage() const { return mMaxVoltage; }
    double GetTotalCharge() const { return mTotalCharge; }
    double GetResistance() const { return mResistance; }
    int GetChargeSymbolCount() const { return mChargeSymbolCount; }
    int GetMaxChargeSymbols() const { return mMaxChargeSymbols; }
    int GetChargeColumns() const { return mChargeColumns; }
    int GetNextIndex() const { return mNextIndex; }
    bool IsPositiveChargeOnLeft() const { return mPositiveChargeOnLeft; }
    bool IsPlaying() const { return mPlaybackTimer.IsActive(); }
    // The mark count for a charge: rounded, halves away from zero, within 0 and the maximum.
    static int CountMarks(int maxMarks, double charge, double totalCharge);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName) override;

signals:
    void NotifyResetCapacitor();

public slots:
    // One playback step.
    void slottimeout();
    void SlotResetCapacitorTriggered();

private:
    void OnPlaybackTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void StartPlayback();
    void DrawMarkColumn(QPainter* painter, int pairs, double xPlus, double xMinus) const;

    double mVoltage = 0;
    double mCharge = 0;
    double mMaxVoltage = 0;
    int mChargeSymbolCount = 0;
    int mMaxChargeSymbols = 0;
    bool mPositiveChargeOnLeft = true;
    ZTimer mPlaybackTimer;
    double mTotalCharge = 0;
    int mChargeColumns = 0;
    int mNextIndex = 0;
    bool mIsCharging = true;
    double mResistance = 0;
};
