/*
 * Turns an ordered list of trials and their runs into row maps and merge spans, and sorts trial
 * numbers by key values. A rebuild starts from empty containers and numbers rows from 0 without
 * gaps, which is what lets a trial's range be read from neighbouring rows. Sorting is independent
 * of that state.
 */
#include "CrossPlatform/tables/VNTrialRowMap.h"

#include <algorithm>
#include <cmath>

void VNTrialRowMap::Rebuild(TrialTableAlignment::Enum alignment, const QVector<Trial>& trials)
{
    mRowRuns.clear();
    mRowTrials.clear();
    mSpans.clear();
    int row = 0;
    if (alignment == TrialTableAlignment::Trials) {
        for (const Trial& trial : trials)
            mRowTrials.insert(row++, trial.mNumber);
        return;
    }
    // Any other alignment leaves the maps and the spans empty, so the row count is 0.
    if (alignment != TrialTableAlignment::None && alignment != TrialTableAlignment::Runs
        && alignment != TrialTableAlignment::RunsAndTrials)
        return;
    for (const Trial& trial : trials) {
        if (trial.mRuns.isEmpty()) {
            mRowRuns.insert(row, 0);
            mRowTrials.insert(row++, trial.mNumber);
            continue;
        }
        // Three runs starting at row 2 give the span 2 to 4; a single run needs no merge.
        if (trial.mRuns.size() > 1)
            mSpans.append(qMakePair(row, row + trial.mRuns.size() - 1));
        for (int run : trial.mRuns) {
            mRowRuns.insert(row, run);
            mRowTrials.insert(row++, trial.mNumber);
        }
    }
}

bool VNTrialRowMap::RowsOfTrial(int trial, int& first, int& last) const
{
    // A trial's rows are neighbours: the first found, extended forward.
    for (auto it = mRowTrials.cbegin(); it != mRowTrials.cend(); ++it) {
        if (it.value() != trial)
            continue;
        first = last = it.key();
        for (++it; it != mRowTrials.cend() && it.value() == trial && it.key() == last + 1; ++it)
            last = it.key();
        return true;
    }
    // Here first and last still hold the caller's values.
    return false;
}

QVector<int> VNTrialRowMap::SortByKeys(const QVector<int>& previousOrder, const QHash<int, QVariant>& keys)
{
    struct Keyed
    {
        int mTrial;
        bool mNumeric;
        double mNumber;
        QString mText;
    };
    QVector<Keyed> keyed;
    QVector<int> without;
    for (int trial : previousOrder) {
        const auto key = keys.constFind(trial);
        if (key == keys.cend() || !key->isValid() || key->isNull()) {
            without.append(trial);
            continue;
        }
        const bool numeric = key->type() == QVariant::Double || key->type() == QVariant::Int
            || key->type() == QVariant::LongLong || key->type() == QVariant::UInt;
        if (numeric) {
            const double number = key->toDouble();
            // NaN is neither less nor greater than any number, which would break the strict weak
            // ordering std::stable_sort relies on.
            if (std::isnan(number))
                without.append(trial);
            else
                keyed.append({ trial, true, number, QString() });
            continue;
        }
        const QString text = key->toString();
        if (text.isEmpty())
            without.append(trial);
        else
            keyed.append({ trial, false, 0.0, text });
    }
    // Keys "b", 10, "a" and 9 come out as 9, 10, "a", "b". Stability is what keeps trials with
    // equal keys in their previous order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.mNumeric != b.mNumeric)
            return a.mNumeric;
        return a.mNumeric ? a.mNumber < b.mNumber : a.mText < b.mText;
    });
    QVector<int> sorted;
    sorted.reserve(previousOrder.size());
    for (const Keyed& entry : keyed)
        sorted.append(entry.mTrial);
    sorted += without;
    return sorted;
}
