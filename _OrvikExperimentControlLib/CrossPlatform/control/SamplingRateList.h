#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"

#include <QVector>

// Comparing sampling rates as periods in seconds (a shorter period is a faster rate) and stepping a
// rate along an ordered list of rates, slowest first. A rate that is not set has no period and compares
// false with everything. Plain functions; no state.
namespace SamplingRateList {
// The period in seconds; not-a-number for a rate that is not set or not a number. A unit without a
// conversion keeps its value.
double PeriodOf(const SamplingRate& rate);
bool IsSlower(const SamplingRate& a, const SamplingRate& b);
bool IsSlowerOrEqual(const SamplingRate& a, const SamplingRate& b);
// The periods differ by less than 2^-52.
bool AreEqual(const SamplingRate& a, const SamplingRate& b);
bool Contains(const QVector<SamplingRate>& list, const SamplingRate& rate);
// The neighbour one step faster, as sensor settings and the common rate step: a rate between two
// entries takes the faster one as stored; a rate slower than every entry takes the first. False for
// an empty list, at the last entry or faster than every entry.
bool NextFaster(const QVector<SamplingRate>& list, SamplingRate& rate);
// The neighbour one step slower: a rate between two entries takes the slower one in the rate's own
// unit; a rate faster than every entry takes the last. False for an empty list, at the first entry or
// slower than every entry.
bool NextSlower(const QVector<SamplingRate>& list, SamplingRate& rate);
// The controller's steps. The neighbour one step faster; false at the last entry, or faster than
// every entry, or slower than the first.
bool StepFaster(const QVector<SamplingRate>& list, SamplingRate& rate);
// The neighbour one step slower; the first (slowest) entry answers itself with true.
bool StepSlower(const QVector<SamplingRate>& list, SamplingRate& rate);
} // namespace SamplingRateList
