/*
 * Stands in for the owner of a render set: it answers the set's questions from public fields and
 * turns its notices into text. A test sets the fields first, then drives the render set and reads
 * the lists. Notices are split over mLog, mChangeNotices and mRelays, so order can be checked
 * within one list but not between two of them. Some notices also leave their token or flag in a
 * field, which keeps the last value only.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include <QGraphicsRectItem>
#include <QList>
#include <QPen>
#include <QStringList>
#include <QVector>

// A plot area as its render sets see it: a fixed data area, a behaviour for new runs, and a log of
// the notices it is given ("batch on", "new data set group 4", ...), and apart from them the renderer
// notices passed on to it ("lock 1"), with the renderer token of the last.
class TestPlotArea : public IRenderSetOwner, public ZLinearAxisCustomer
{
public:
    TestPlotArea()
        : mDataArea(0, 0, 400, 300)
    {
        // Without a pen the area's bounding rectangle is the rectangle itself.
        mDataArea.setPen(Qt::NoPen);
    }

    bool ShouldFollowNewDataSet(ZRenderSet*, const ZData::ZDataSetAddedEventArgs&) override
    {
        // The same answer for every render set and event; a test that wants a new run ignored sets
        // mFollow to false beforehand.
        return mFollow;
    }
    void InputAdded(ZRenderSet*, const ZDataToken&) override { mLog << QStringLiteral("input added"); }
    void FirstInputAdded(ZRenderSet*, const ZDataToken& token) override
    {
        mLog << QStringLiteral("first input");
        // Grows in step with the "first input" lines, so the token at position n belongs to the
        // n-th such line.
        mFirstInputTokens << token;
    }
    bool GetRunListForNewInput(ZRenderSet*, QVector<ZAvailableDataSetListItem>& out) override
    {
        // The caller's list is replaced even when the answer returned is false, so whatever it
        // held before is lost either way.
        out = mRunList;
        return mRunListValid;
    }
    bool GetDataParameterRunList(ZRenderSet*, QVector<ZAvailableDataSetListItem>& out) override
    {
        // Works as the method above but from its own pair of fields, so a test can make one list
        // valid and the other not.
        out = mDataParameterRunList;
        return mDataParameterRunListValid;
    }
    // Leaves no trace in any list, so a test cannot tell from this object that the notice came.
    void RendererChanged(ZRenderSet*, ZTwoDimensionDataRender*) override { }
    void SetRendererBatch(ZRenderSet* renderSet, bool on) override
    {
        // The count is asked from the render set during the call, so the line shows how many
        // renderers were shown at that very moment: "batch on shown 0" followed by "batch off
        // shown 2" means two appeared in between. The render set must not be null.
        mLog << QStringLiteral("batch %1 shown %2")
                    .arg(on ? QStringLiteral("on") : QStringLiteral("off"))
                    .arg(renderSet->GetShownRendererCount());
    }
    void HandleNewDataSet(ZRenderSet*, const ZData::ZDataSetAddedEventArgs& args) override
    {
        mLog << QStringLiteral("new data set group %1").arg(args.mDataGroup);
    }
    double RelayRenderSetQuery(const ZDataToken&) override
    {
        // Logged so that a test can count the queries; the result is a fixed zero whatever the
        // token.
        mLog << QStringLiteral("query");
        return 0.0;
    }
    void RendererCreated(const ZDataToken&, bool) override { }
    void InputRemoved(ZRenderSet*, const ZDataToken&) override { mLog << QStringLiteral("input removed"); }
    void InputSourceDeleted(ZRenderSet*, ZData::IDataSource*, const ZDataToken&) override
    {
        mLog << QStringLiteral("source deleted");
    }
    void InputSourceUndeleted(ZRenderSet*, ZData::IDataSource*, const ZDataToken&) override
    {
        mLog << QStringLiteral("source undeleted");
    }
    void RendererRemoved(ZRenderSet*, ZTwoDimensionDataRender*, bool) override
    {
        mLog << QStringLiteral("renderer removed");
    }
    void DataSetRemoved(ZRenderSet*, const ZDataToken& token, bool flag) override
    {
        mLog << QStringLiteral("data set removed");
        // The same field is written by DataSetUndeleted, so after a removal and its undo it holds
        // the token of the undo. The log line tells which of the two came last.
        mDataSetNoticeToken = token;
        mDataSetRemovedFlag = flag;
    }
    void UnitTypeChanged(ZRenderSet*, int unitType) override
    {
        // Kept out of mLog so that tests comparing the whole log are not disturbed by unit and
        // adapter changes.
        mChangeNotices << QStringLiteral("unit %1").arg(unitType);
    }
    void AdapterApplied(ZRenderSet*, const ZDataToken&, bool dependent, const ZAdapterToken&) override
    {
        // Only the side is recorded; the adapter and data set tokens are dropped.
        mChangeNotices << (dependent ? QStringLiteral("dependent adapter")
                                     : QStringLiteral("independent adapter"));
    }
    void DataSetUndeleted(ZRenderSet*, const ZDataToken& token) override
    {
        mLog << QStringLiteral("data set undeleted");
        mDataSetNoticeToken = token;
    }
    // Separate from mFollow, so that new runs and trial events can be accepted or refused
    // independently.
    bool ShouldFollowTrialEvent(ZRenderSet*, const ZData::TrialEventArgs&) override { return mFollowTrials; }
    void TrialAdded(ZRenderSet*, const QUuid&, int number) override
    {
        mLog << QStringLiteral("trial added %1").arg(number);
    }
    void TrialEvent(ZRenderSet*, const QUuid&, int number) override
    {
        mLog << QStringLiteral("trial event %1").arg(number);
    }

    // Keeps the last axis given, null included, and writes no line; the pointer is not owned.
    void SetSelectedDependentAxis(ZLinearAxis* axis) override { mSelectedAxis = axis; }
    void AxisDivisionsChanged(ZLinearAxis*) override { mRelays << QStringLiteral("divisions"); }
    void AxisDestroyed(ZLinearAxis*) override { }

    void OnRendererDataChanged(ZRenderSet*, const ZDataToken& renderer, int kind) override
    {
        // Like most of the renderer notices below, this goes through Relayed, which stores the
        // token together with the line.
        Relayed(renderer, QStringLiteral("data changed %1").arg(kind));
    }
    void OnRendererSelected(ZRenderSet*, const ZDataToken& renderer, bool, bool picked, bool extend) override
    {
        // A bool passed to arg is printed as a number, so picked without extend reads "selected 1
        // 0". The first flag is not recorded.
        Relayed(renderer, QStringLiteral("selected %1 %2").arg(picked).arg(extend));
    }
    void OnRendererActiveChanged(ZRenderSet*, const ZDataToken& renderer, bool active) override
    {
        Relayed(renderer, QStringLiteral("active %1").arg(active));
    }
    void OnRendererVisibilityChanged(
        ZRenderSet*, const ZDataToken& renderer, const ZDataToken&, bool shown) override
    {
        Relayed(renderer, QStringLiteral("visibility %1").arg(shown));
    }
    void OnRendererSourceTypeChanging(ZRenderSet*, const ZDataToken& renderer, int before, const ZDataToken&,
        int after, const ZDataToken&) override
    {
        // Each arg fills the lowest marker left, so the type before lands left of the arrow: a
        // change from 1 to 3 reads "source type 1->3".
        Relayed(renderer, QStringLiteral("source type %1->%2").arg(before).arg(after));
    }
    void OnRendererDataSetRenamed(ZRenderSet*, const ZDataToken& renderer, const ZDataToken&) override
    {
        Relayed(renderer, QStringLiteral("renamed"));
    }
    void OnRendererLockChanged(
        ZRenderSet*, const ZDataToken& renderer, const ZDataToken&, bool locked) override
    {
        Relayed(renderer, QStringLiteral("lock %1").arg(locked));
    }
    void OnStatisticsSelectionChanged(
        ZRenderSet*, bool minimum, bool, bool, bool, bool, bool tabular) override
    {
        // Of the six flags only the first and the last are written. No renderer is named by this
        // notice, so mRelayedToken still holds the one from an earlier relay.
        mRelays << QStringLiteral("statistics %1 %2").arg(minimum).arg(tabular);
    }
    void OnRendererStatisticsItemsChanged(
        ZRenderSet*, const ZDataToken& renderer, bool first, bool second) override
    {
        Relayed(renderer, QStringLiteral("statistics items %1 %2").arg(first).arg(second));
    }
    void CurveFitItemActivated(ZRenderSet*, ZCurveFitDisplayItem*, bool active) override
    {
        // The curve-fit notices write to mRelays directly and also leave mRelayedToken alone; the
        // item itself is not recorded.
        mRelays << QStringLiteral("fit activated %1").arg(active);
    }
    void CurveFitItemCreated(ZRenderSet*, ZCurveFitDisplayItem*, bool restoring) override
    {
        mRelays << QStringLiteral("fit created %1").arg(restoring);
    }
    void CurveFitItemEnabledChanged(ZRenderSet*, ZCurveFitDisplayItem*, bool enabled) override
    {
        mRelays << QStringLiteral("fit enabled %1").arg(enabled);
    }
    void CurveFitItemGoingAway(ZRenderSet*, ZCurveFitDisplayItem*) override
    {
        mRelays << QStringLiteral("fit going");
    }

    int GetBehaviorWhenNewDataSetAdded() const override { return mBehavior; }
    int GetAutoScalingBehaviorWhenNewDataSetAdded() const override { return mAutoScaling; }
    ZDataToken GetIndependentToken() const override { return mIndependentToken; }
    ZLinearAxis* GetIndependentAxis() const override { return mIndependentAxis; }
    // The getter is const but has to hand out a pointer that can be changed, hence the cast. The
    // item is a member and must not be deleted by the caller; graphics items made its children are
    // deleted along with it.
    QGraphicsItem* GetDataArea() const override { return const_cast<QGraphicsRectItem*>(&mDataArea); }
    ZDataRenderBasicProperties* GetBasicProperties() const override
    {
        // Every caller gets the same object, so a change made through one pointer is seen by all
        // of them, and it lives only as long as this plot area.
        return const_cast<ZDataRenderBasicProperties*>(&mBasicProperties);
    }

    int mBehavior = 1;
    int mAutoScaling = 0;
    bool mFollow = true;
    bool mFollowTrials = true;
    ZDataToken mDataSetNoticeToken;
    bool mDataSetRemovedFlag = false;
    ZDataToken mIndependentToken;
    // Nothing in this class sets or deletes it: it stays null until a test assigns an axis, which
    // the test has to keep alive while it is in use.
    ZLinearAxis* mIndependentAxis = nullptr;
    QGraphicsRectItem mDataArea;
    ZDataRenderBasicProperties mBasicProperties;
    QStringList mLog;
    QList<ZDataToken> mFirstInputTokens;
    // The two run lists it names for measurements newly shown by undo steps.
    QVector<ZAvailableDataSetListItem> mRunList;
    // False by default, so filling mRunList alone is not enough for the list to be reported as
    // valid.
    bool mRunListValid = false;
    QVector<ZAvailableDataSetListItem> mDataParameterRunList;
    bool mDataParameterRunListValid = false;
    // The unit and adapter notices of a render set's changes, apart from the log.
    QStringList mChangeNotices;
    // The notices of renderers and curve-fit items passed on, apart from the log above.
    QStringList mRelays;
    // Belongs to the last line written through Relayed, which need not be the last line of
    // mRelays.
    ZDataToken mRelayedToken;
    ZLinearAxis* mSelectedAxis = nullptr;

private:
    // The one place where token and line are recorded together; a notice about a renderer that
    // skipped it would leave a token that belongs to an older line.
    void Relayed(const ZDataToken& renderer, const QString& line)
    {
        mRelayedToken = renderer;
        mRelays << line;
    }
};
