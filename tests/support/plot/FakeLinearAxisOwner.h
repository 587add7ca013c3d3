#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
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
    void AddAxis() override { mCalls << QStringLiteral("add axis"); }
    void RemoveAxis(ZLinearAxis* axis) override
    {
        mLastAxis = axis;
        mCalls << QStringLiteral("remove axis");
    }

    bool mScrolls = true;
    int mInteractionState = 0;
    bool mAcceptsTarget = false;
    ZData::IDataBundle* mBundleSource = nullptr;
    QStringList mCalls;
    ZLinearAxis* mLastAxis = nullptr;
    ZDataToken mLastNewToken;
    ZDataToken mLastOldToken;

private:
    void Record(
        const QString& call, ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
    {
        mCalls << call;
        mLastAxis = axis;
        mLastNewToken = newToken;
        mLastOldToken = oldToken;
    }
};
