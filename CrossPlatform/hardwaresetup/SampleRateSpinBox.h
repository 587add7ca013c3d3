#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"

#include <QSpinBox>
#include <QVector>

class OrvikSensor;

// Steps through the sample rates the experiment controller offers a sensor (no period above one
// hour); the value is an index into them and shows as the rate's text. Rates that are not a number,
// not positive or slower than one per hour are not offered. Main thread.
class SampleRateSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    static constexpr double LongestPeriodSeconds = 3600.0;

    explicit SampleRateSpinBox(QWidget* parent = nullptr);

    // Loads the sensor's rates and selects its current one (unchanged when it is not among them).
    void SetSensor(OrvikSensor* sensor);
    // The usable ones of the rates, in order.
    void SetRates(const QVector<SamplingRate>& rates);
    const QVector<SamplingRate>& GetRates() const { return mRates; }
    // Seconds per sample of the rate at the index; NaN outside.
    double PeriodAt(int index) const;
    // The rates the controller offers the sensor that the spin box takes.
    static QVector<SamplingRate> OfferedRates(OrvikSensor* sensor);

signals:
    void SignalSampleRateChanged();

protected:
    QString textFromValue(int value) const override;

private:
    QVector<SamplingRate> mRates;
};
