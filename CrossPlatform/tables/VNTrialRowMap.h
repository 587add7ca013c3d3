#pragma once
#include "CrossPlatform/tables/TrialTableAlignment.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QVariant>
#include <QVector>

// Which run and trial each row of a trial table shows, and which rows a trial's cells span. In the
// run layouts every run of a trial takes a row and a trial without runs one row of its own (run 0);
// in the trial layout each trial is one row. Plain data; main thread like its table.
class VNTrialRowMap
{
public:
    struct Trial
    {
        int mNumber = 0;
        QVector<int> mRuns;
    };

    // The trials in the order the rows follow.
    void Rebuild(TrialTableAlignment::Enum alignment, const QVector<Trial>& trials);

    int RowCount() const { return mRowTrials.size(); }
    // Row to run number (0 for the row of a trial without runs); empty in the trial layout.
    const QMap<int, int>& RowRuns() const { return mRowRuns; }
    const QMap<int, int>& RowTrials() const { return mRowTrials; }
    // The first and last row of every trial with more than one row, in row order: the merges of the
    // trial-level columns. None in the trial layout.
    const QVector<QPair<int, int>>& TrialSpans() const { return mSpans; }
    // The rows of the trial; false when it has none.
    bool RowsOfTrial(int trial, int& first, int& last) const;

    // The trials ordered by their keys, ascending: numbers before texts, numbers by value, texts in
    // code-unit order. Equal keys keep their previous order, and trials without a key (or with a
    // key that is not a number) follow in their previous order, so no trial is lost.
    static QVector<int> SortByKeys(const QVector<int>& previousOrder, const QHash<int, QVariant>& keys);

private:
    QMap<int, int> mRowRuns;
    QMap<int, int> mRowTrials;
    QVector<QPair<int, int>> mSpans;
};
