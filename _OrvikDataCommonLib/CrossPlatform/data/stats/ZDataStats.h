#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsCompleteArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>

class QObject;
class ZDataStatsCalculation;
class ZDataToken;

namespace ZData {
class IDataBundle;
class IDataRead;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZDataChangedEventArgs;
class ZInputAdapterChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
class ZInputUnitChangedEventArgs;
class ZSelectionEventArgs;
class ZSelectionUpdatedEventArgs;
} // namespace ZData

// Keeps the statistics of one stream of values (a reader, optionally with x values for the area)
// up to date: decides on every change whether to recalculate, continue with appended values or
// ignore it, drives the worker thread, and announces every result through the reader's
// StatsChanged event. A data set that loads saved statistics keeps one that only answers that it
// is complete.
//
// Threads: every operation, handler and result runs on the owner's thread (the thread that
// started the first calculation; it needs a message queue); the worker reports back only through
// posted callbacks.
class ZDataStats : public ISavable, public ZEventHandlerHost
{
public:
    enum Kind : int32_t { KindFull = 0, KindFullAgain = 1, KindContinue = 3 };
    enum Mode : int32_t { AloneMode = 0, PairedMode = 1 };

    ZDataStats();
    ~ZDataStats() override;
    ZDataStats(const ZDataStats&) = delete;
    ZDataStats& operator=(const ZDataStats&) = delete;

    // Writes nothing: statistics are recomputed from the values.
    void Save(QDomElement& element) override;
    // Reads nothing; the statistics then count as complete.
    void Load(QDomElement& element) override;

    // Earlier subscriptions stay: owners call this once.
    void SetSources(ZData::IDataRead* reader, int32_t inputIndex, ZData::IDataRead* xReader);
    // Earlier subscriptions stay: owners call this once.
    void SetBundle(ZData::IDataBundle* bundle);
    // In the paired mode the values count row by row with the partner column's (the partner stands
    // in for the x reader when none is set) and a change of the partner's values recalculates. A new
    // partner or mode ends a running calculation first, so the old partner may go right after.
    void SetPartner(ZData::IDataRead* partner, int32_t mode);
    ZData::IDataRead* GetPartner() const { return mPartner; }
    int32_t GetMode() const { return mMode; }
    // Kinds 0 and 1 start over, 3 continues with new values; others do nothing.
    void Recalculate(int32_t kind, const QString& name);
    // While a live data set is recalculated, the last complete statistics; otherwise the current.
    // Only the statistics, complete and percent fields are written.
    void GetStatistics(ZStatisticsRecord& out) const;
    // Refreshes minimum and maximum from all values at once, then hands out the statistics.
    void GetMinMax(QList<ZPhysicalQuantity>& out);
    void SetCalculationDisabled(bool disabled);
    void DeleteCalculation();
    void StopCalculation();
    void SetIncludePreview(bool include);

    bool IsComplete() const { return mComplete; }
    int32_t GetPercent() const { return mPercent; }
    bool IsInProgress() const { return mInProgress; }
    bool HasCalculation() const { return mCalculation != nullptr; }

private:
    void ResetStatistics();
    void EnsureCalculation(const QString& name);
    // valuesChanged false for a start that only selection marks ask for: the values read are those of
    // the last start, and the calculation may take what it kept of them. firstChangedRow for values
    // changed from that row on (written again, inserted, cut): the rows before it are not read again
    // where the calculation kept their counted state.
    void StartCalculation(int32_t kind, const QString& name = QString(), bool valuesChanged = true,
        int32_t firstChangedRow = 0);
    // The start for rows of a change: from its first row on.
    void StartFromChangedRows(int32_t firstRow);
    void StartForSelection();
    void ContinueCalculation();
    // Columns of one value per run reach the worker as copies read here, on every start and continue.
    void HandOverRowCopies();
    // Continues once the owner's thread is back in its event loop, for all appends until then.
    void ContinueAfterAppend();
    void RefreshMinMax();
    std::shared_ptr<bool> Alive();
    void ApplyResults(const QList<ZPhysicalQuantity>& list, bool complete, int32_t percent);
    bool IsMasterTimeToken(const ZDataToken& token) const;
    bool IsOwnInputToken(const ZDataToken& token) const;
    void SubscribeReader(ZData::IDataRead* reader);
    void UnsubscribeReader(ZData::IDataRead* reader);
    void UnsubscribeBundle(ZData::IDataBundle* bundle);

    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args);
    void OnPartnerDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args);
    ZData::IDataRead* PairedReader() const;
    void OnFrameStarted(ZData::IDataRead& sender);
    void OnFrameCompleted(ZData::IDataRead& sender);
    void OnBundleDeleted(ZData::IDataBundle& sender, ZData::ZDataBundleDeletedEventArgs& args);
    void OnBundleDataChanged(ZData::IDataBundle& sender, ZData::ZBundleDataChangedEventArgs& args);
    void OnInputUnitChanged(ZData::IDataBundle& sender, ZData::ZInputUnitChangedEventArgs& args);
    void OnInputAdapterChanged(ZData::IDataBundle& sender, ZData::ZInputAdapterChangedEventArgs& args);
    void OnInputDataSetDeleted(ZData::IDataBundle& sender, ZData::ZInputDataSetDeletedEventArgs& args);
    // The bundle's four selection events, numbered in their order among its events, not by the
    // selection task they follow: the first hears SelectionApplied1 (a selection of one input
    // changed), the second SelectionApplied3 (the selection set changed while the selection is
    // active), the third SelectionApplied4 (the same while it is inactive), the fourth
    // SelectionApplied5 (the range of the bound selection set changed).
    void OnSelectionEvent1(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);
    void OnSelectionEvent2(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);
    void OnSelectionEvent3(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);
    void OnSelectionEvent4(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);
    void OnSelectionUpdated(ZData::IDataBundle& sender, ZData::ZSelectionUpdatedEventArgs& args);
    void OnCalculationComplete(ZDataStatsCompleteArgs results);
    void ApplyPendingResults();

    QList<ZPhysicalQuantity> mStatistics;
    QList<ZPhysicalQuantity> mLastCompleteStatistics;
    ZDataStatsCalculation* mCalculation = nullptr;
    int32_t mPercent = 0;
    bool mComplete = false;
    ZData::IDataRead* mReader = nullptr;
    ZData::IDataRead* mXReader = nullptr;
    ZData::IDataRead* mPartner = nullptr;
    int32_t mMode = AloneMode;
    int32_t mInputIndex = -1;
    ZData::IDataBundle* mBundle = nullptr;
    bool mStopRequested = false;
    bool mInProgress = false;
    bool mCalculationDisabled = false;
    bool mUserEnteredData = false;
    bool mRaiseTwice = false;
    bool mIncludePreview = false;
    QString mName;
    QUuid mSelectionId;
    // Results of passes that began before the latest full start are stale and dropped.
    uint64_t mExpectedGeneration = 0;
    // Counts the starts for anything but selection marks: a change of the values read may be behind any.
    uint64_t mValuesChanges = 1;
    // Cleared by the destructor, so that an announcement whose handler deleted this object stops.
    std::shared_ptr<bool> mAlive;
    // Results are announced from the owner's event loop, outside the delivery that brought them,
    // so that a listener may stop or delete these statistics (which waits for the worker). Only
    // the newest waiting result is kept; the context cancels a pending announcement with us.
    std::unique_ptr<QObject> mContext;
    ZDataStatsCompleteArgs mPendingResults;
    bool mHasPendingResults = false;
    bool mContinuePending = false;
};
