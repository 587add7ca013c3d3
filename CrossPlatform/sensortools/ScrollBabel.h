#pragma once
#include <QFrame>

class QLabel;
class QScrollBar;

// A captioned scroller of the Geiger counter's tube voltage: 64 positions p stand for 180 + 8.22 p
// volts, shown rounded to whole volts beside it. Main thread only.
class ScrollBabel : public QFrame
{
    Q_OBJECT

public:
    static constexpr double LowestVolts = 180.0;
    static constexpr double StepVolts = 8.22;
    static constexpr int LastPosition = 63;

    ScrollBabel(const QString& caption, bool tracking, bool startAtMaximum, QWidget* parent);
    ~ScrollBabel() override;

    static double VoltsAt(int position) { return LowestVolts + StepVolts * position; }
    // Moves to the position of the volts (kept within the scroller).
    void SetValue(double volts);
    // Disables the caption, the bar and the value label together.
    void SetControlsEnabled(bool enabled);
    QScrollBar* GetScrollBar() const { return mScrollBar; }
    QLabel* GetValueLabel() const { return mValueLabel; }

signals:
    void SignalValueChanged(double value);

public slots:
    void SlotValueChanged(int value);

private:
    void ShowPosition(int position);

    QLabel* mCaptionLabel;
    QScrollBar* mScrollBar;
    QLabel* mValueLabel;
    QString mValueFormat;
};
