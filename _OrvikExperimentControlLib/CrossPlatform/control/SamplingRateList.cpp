/*
 * Compares rates of mixed units by turning each into a period in seconds, then finds a rate's
 * neighbour in a list. The four step functions write the result through their reference argument
 * and leave it untouched when they return false. They rely on the list running from the longest
 * period to the shortest. The Next pair also brings in rates from beyond one end of the list,
 * which the Step pair refuses.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"

#include <cmath>

namespace SamplingRateList {

double PeriodOf(const SamplingRate& rate)
{
    // NaN makes the comparisons below false, so an unset rate matches no entry.
    if (rate.IsUnset() || rate.IsImaginary())
        return std::nan("");
    if (!rate.CanConvertToUnit(SamplingRate::Seconds))
        return rate.GetValue();
    return rate.InSeconds().GetValue();
}

bool IsSlower(const SamplingRate& a, const SamplingRate& b)
{
    return PeriodOf(a) > PeriodOf(b);
}

bool IsSlowerOrEqual(const SamplingRate& a, const SamplingRate& b)
{
    return PeriodOf(a) >= PeriodOf(b);
}

bool AreEqual(const SamplingRate& a, const SamplingRate& b)
{
    // An absolute tolerance in seconds: two periods both shorter than 2^-52 s count as equal.
    return std::fabs(PeriodOf(a) - PeriodOf(b)) < std::ldexp(1.0, -52);
}

bool Contains(const QVector<SamplingRate>& list, const SamplingRate& rate)
{
    for (const SamplingRate& entry : list) {
        if (AreEqual(entry, rate))
            return true;
    }
    return false;
}

bool NextFaster(const QVector<SamplingRate>& list, SamplingRate& rate)
{
    if (list.isEmpty())
        return false;
    for (int i = 0; i < list.size(); ++i) {
        if (AreEqual(list[i], rate)) {
            if (i + 1 == list.size())
                return false;
            rate = list[i + 1];
            return true;
        }
    }
    if (IsSlower(rate, list.first())) {
        rate = list.first();
        return true;
    }
    const double period = PeriodOf(rate);
    // Written as a negation so that a NaN period is refused too, along with rates faster than the
    // last entry.
    if (!(PeriodOf(list.last()) <= period))
        return false;
    // With 1, 2 and 5 Hz in the list, 4 Hz (0.25 s) lies between 0.5 s and 0.2 s and becomes 5 Hz.
    for (int i = 1; i < list.size(); ++i) {
        if (PeriodOf(list[i - 1]) >= period && period >= PeriodOf(list[i])) {
            rate = list[i];
            return true;
        }
    }
    return false;
}

bool NextSlower(const QVector<SamplingRate>& list, SamplingRate& rate)
{
    if (list.isEmpty())
        return false;
    for (int i = list.size() - 1; i >= 0; --i) {
        if (AreEqual(list[i], rate)) {
            if (i == 0)
                return false;
            rate = list[i - 1];
            return true;
        }
    }
    if (IsSlower(rate, list.first()))
        return false;
    const double period = PeriodOf(rate);
    if (PeriodOf(list.last()) <= period) {
        for (int i = 1; i < list.size(); ++i) {
            if (PeriodOf(list[i - 1]) >= period && period >= PeriodOf(list[i])) {
                SamplingRate slower = list[i - 1];
                // In a list of 1, 2 and 5 Hz, a rate of 0.25 s finds 2 Hz and ends as 0.5 s; an
                // exact match above keeps the entry's unit instead.
                slower.ConvertToUnit(rate.GetUnit());
                rate = slower;
                return true;
            }
        }
        return false;
    }
    // Faster than every entry; a rate without a period compares false everywhere and lands here too.
    rate = list.last();
    return true;
}

bool StepFaster(const QVector<SamplingRate>& list, SamplingRate& rate)
{
    const double period = PeriodOf(rate);
    for (int i = 1; i < list.size(); ++i) {
        if (AreEqual(list[i - 1], rate) || (PeriodOf(list[i - 1]) > period && period > PeriodOf(list[i]))) {
            rate = list[i];
            return true;
        }
    }
    return false;
}

bool StepSlower(const QVector<SamplingRate>& list, SamplingRate& rate)
{
    const double period = PeriodOf(rate);
    for (int i = 1; i < list.size(); ++i) {
        // The bounds include both ends, so the first entry's own period fits at i = 1 and yields
        // list[0] again. A list of one entry gives false, as the loop never runs.
        if (AreEqual(list[i], rate) || (PeriodOf(list[i - 1]) >= period && period >= PeriodOf(list[i]))) {
            rate = list[i - 1];
            return true;
        }
    }
    return false;
}

} // namespace SamplingRateList
