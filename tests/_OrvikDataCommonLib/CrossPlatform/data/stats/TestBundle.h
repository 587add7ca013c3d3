/*
 * Answers a statistics calculation's questions about its bundle from fields that a test fills in.
 * The setters raise no event, so a test changes the state first and then raises the matching
 * bundle event itself. Selection id, ranges and query counter share one mutex; the public fields
 * are outside it.
 */
#pragma once

#include "tests/support/bundles/InertTestBundle.h"

#include <QMap>
#include <QPair>
#include <QVector>

#include <algorithm>
#include <mutex>

// A bundle of a few inputs whose answers the test sets. The selection ranges are read by the
// statistics worker, so they sit behind a mutex.
class TestBundle : public InertTestBundle
{
public:
    ~TestBundle() override
    {
        // Raised here, while this class's members still exist, so a handler can still call the
        // overrides.
        ZData::ZDataBundleDeletedEventArgs args(this);
        BundleDeleted.Raise(*this, args);
    }

    int GetNumberOfRows() override { return mRows; }
    ZDataToken GetInputToken(int input) override { return mTokens.value(input); }
    ZData::IDataSource* GetInputDataSource(int) override { return nullptr; }
    bool HasSelection() override
    {
        // An entry set to false does not count, and one active input is enough, whichever input it
        // is.
        for (bool active : mActiveSelections)
            if (active)
                return true;
        return false;
    }
    int GetInputSelectionCount(int input) override { return mUserSelections.value(input); }
    bool HasInputSelectedData(int input) override { return mActiveSelections.value(input); }
    int QuerySelection(const ZDataToken&, const QUuid& selection, int first, int last) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Counted before the checks, so rejected queries count too.
        ++mQueries;
        if (first < 0 || last < 0 || selection != mSelectionId)
            return 0;
        // Both ends must lie in the same range: with 0-2 and 5-7, rows 5 to 7 give 1, but 1 to 6
        // give 0.
        for (const QPair<int, int>& range : mRanges)
            if (first >= range.first && first <= range.second && last >= range.first && last <= range.second)
                return 1;
        return 0;
    }

    // The rows of the ranges set; every row while none is.
    void GetSelectableRowSpan(uint32_t& first, uint32_t& last) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        first = 0;
        last = 0xFFFFFFFFu;
        // The first range replaces the defaults, which min and max could never narrow. Ranges 0-2
        // and 5-7 give 0 to 7, gap included.
        for (int k = 0; k < mRanges.size(); ++k) {
            first = k == 0 ? uint32_t(mRanges[k].first) : std::min(first, uint32_t(mRanges[k].first));
            last = k == 0 ? uint32_t(mRanges[k].second) : std::max(last, uint32_t(mRanges[k].second));
        }
    }

    int GetNumberOfInputs() override { return mTokens.size(); }
    void SetInput(int input, const ZDataToken& token) override { mTokens.insert(input, token); }
    int AddInputAdapter(int, ZDataAdapter*) override { return GetNumberOfInputs(); }
    void SetBurstMode(int mode) override { mBurstMode = mode; }
    int GetBurstMode() override { return mBurstMode; }
    void SetAuxiliaryFlag(bool flag) override { mAuxiliaryFlag = flag; }
    bool GetAuxiliaryFlag() override { return mAuxiliaryFlag; }
    void Open() override { }

    void SetRanges(const QUuid& selectionId, const QVector<QPair<int, int>>& ranges)
    {
        // One lock covers both assignments, so no query pairs the new id with old ranges.
        std::lock_guard<std::mutex> lock(mMutex);
        mSelectionId = selectionId;
        mRanges = ranges;
    }
    int Queries() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mQueries;
    }

    int mRows = 0;
    QMap<int, ZDataToken> mTokens;
    QMap<int, bool> mActiveSelections;
    QMap<int, int> mUserSelections;
    int mBurstMode = 0;
    bool mAuxiliaryFlag = true;

private:
    mutable std::mutex mMutex;
    QUuid mSelectionId;
    QVector<QPair<int, int>> mRanges;
    int mQueries = 0;
};
