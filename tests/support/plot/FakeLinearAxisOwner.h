/*
 * Answers an axis's questions from public fields and writes its requests down instead of carrying
 * them out. Most requests go through Record, which appends a name to mCalls and overwrites the
 * last axis and tokens. The list therefore covers the whole life of the object, while those other
 * fields describe a recent request only.
 */
#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"

#include <QStringList>

// A render set or plot area as an axis sees it, with answers the test sets.
class FakeLinearAxisOwner : public ILinearAxisOwner
{
public:
    bool GetPlotAreaFlag31() const override { return mScrolls; }
    int GetInteractionState() const override { return mInteractionState; }
    bool AllowsMeasurementSelector() const override { return false; }
    bool AskRenderSet(ZLinearAxis*) override { return mAcceptsTarget; }
    ZData::IDataBundle* GetAxisBundleSource() override { return mBundleSource; }
    // The requests are recorded: the call's name, then the tokens' data-source ids.
    void RequestMeasurementChange(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken) override
    {
        Record(QStringLiteral("change"), axis, newToken, oldToken);
    }
    void ReplaceMeasurement(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken) override
    {
        Record(QStringLiteral("replace"), axis, newToken, oldToken);
    }
    void RequestAddMeasurement(ZLinearAxis* axis, const ZDataToken& token) override
    {
        // An add has no old token. Passing Null also clears the old token that an earlier change
        // left in mLastOldToken.
        Record(QStringLiteral("add"), axis, token, ZDataToken::Null());
    }
    void RequestRemoveMeasurement(ZLinearAxis* axis, const ZDataToken& token) override
    {
        Record(QStringLiteral("remove"), axis, token, ZDataToken::Null());
    }
    void ReplaceAddedMeasurement(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken, bool) override
    {
        // The trailing flag is not recorded, so a test can't tell from here which value the axis
        // passed.
        Record(QStringLiteral("replace added"), axis, newToken, oldToken);
    }
    void RequestUnitChange(ZLinearAxis* axis, int unit) override
    {
        // The unit has no field of its own and is kept in the text: unit 3 is listed as "unit 3".
        // ApplyUnitChange lists the same unit as "apply unit 3", which keeps the two calls apart.
        Record(QStringLiteral("unit %1").arg(unit), axis, ZDataToken::Null(), ZDataToken::Null());
    }
    void RequestAdapterChange(ZLinearAxis* axis, const ZAdapterToken& adapter) override
    {
        Record(QStringLiteral("adapter %1").arg(adapter.GetCategory()), axis, ZDataToken::Null(),
            ZDataToken::Null());
    }
    void ApplyMeasurementChange(ZLinearAxis* axis, const ZDataToken& token) override
    {
        Record(QStringLiteral("apply measurement"), axis, token, ZDataToken::Null());
    }
    void ApplyUnitChange(ZLinearAxis* axis, int unit) override
    {
        Record(QStringLiteral("apply unit %1").arg(unit), axis, ZDataToken::Null(), ZDataToken::Null());
    }
    void MoveAxisLeft(ZLinearAxis* axis) override
    {
        Record(QStringLiteral("left"), axis, ZDataToken::Null(), ZDataToken::Null());
    }
    void MoveAxisRight(ZLinearAxis* axis) override
    {
        Record(QStringLiteral("right"), axis, ZDataToken::Null(), ZDataToken::Null());
    }
    // No axis comes with this call, so mLastAxis and both tokens still belong to an earlier
    // request.
    void AddAxis() override { mCalls << QStringLiteral("add axis"); }
    void RemoveAxis(ZLinearAxis* axis) override
    {
        // Bypasses Record: the axis is updated, but the tokens keep the values of an earlier
        // request and must not be read as part of this one.
        mLastAxis = axis;
        mCalls << QStringLiteral("remove axis");
    }

    bool mScrolls = true;
    int mInteractionState = 0;
    bool mAcceptsTarget = false;
    ZData::IDataBundle* mBundleSource = nullptr;
    QStringList mCalls;
    // A plain pointer that is not owned or reset. Once the axis is deleted it must not be
    // followed.
    ZLinearAxis* mLastAxis = nullptr;
    ZDataToken mLastNewToken;
    ZDataToken mLastOldToken;

private:
    void Record(
        const QString& call, ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
    {
        // Every argument is stored on each call, Null tokens included, so the three last fields
        // always come from the same request after a call through here.
        mCalls << call;
        mLastAxis = axis;
        mLastNewToken = newToken;
        mLastOldToken = oldToken;
    }
};
