/*
 * Answers the questions of a curve fit's users straight from public fields, so a test arranges a
 * state by writing those fields instead of computing one. Writing a field, calling a setter,
 * loading or starting and cancelling tells no listener; the test calls Notify once the fields
 * agree with each other. Starts, cancels, activations and adapter collections are counted for the
 * test to check. Parameters and statistics are addressed by their position in their vectors, and a
 * position outside them gets a fixed answer instead of an access.
 */
#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QColor>
#include <QDomElement>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>

// A curve fit whose results a test writes: type, name, expression, parameters (label, name, value,
// uncertainty), statistics (name, value), status and the running flag. It runs no minimiser; Notify
// tells the listeners as a finished fit would, and the destructor tells them it goes away. The running
// flag may be read from any thread; the rest is the test's (main) thread.
class ScriptedCurveFit final : public ICurveFitControls
{
public:
    struct Parameter
    {
        QString mLabel;
        QString mName;
        double mValue = 0.0;
        double mUncertainty = 0.0;
        double mInitial = 0.0;
        bool mLocked = false;
    };
    struct Statistic
    {
        QString mName;
        double mValue = 0.0;
    };

    explicit ScriptedCurveFit(int type = 1)
        : mType(type)
    {
        // The position in mFormats is the kind that GetNumberFormatter and SetNumberFormatter
        // take. Kinds 1 and 2 start with formats of their own, while 0 and 3 start alike, so a
        // text cannot show which of those two formatted it.
        mFormats[0] = ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 3);
        mFormats[1] = ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 2);
        mFormats[2] = ZNumberFormatter(0.0, ZNumberFormatter::FixedDecimalsMode, 3);
        mFormats[3] = ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 3);
    }
    ~ScriptedCurveFit() override
    {
        // The loop runs over a copy and the member list is emptied first, so a listener that
        // answers by calling RemoveFitListener finds nothing to remove and does not disturb the
        // loop. The object's own fields still exist here, so a listener may read the fit during
        // the call.
        const QList<ICurveFitListener*> listeners = mListeners;
        mListeners.clear();
        for (ICurveFitListener* listener : listeners)
            listener->CurveFitGoingAway(this);
    }

    // The results of y = 2x + 1 (linear) as a finished fit reports them.
    void ScriptLine()
    {
        // Replaces the whole vector, so initial values and locks set earlier fall back to 0 and
        // unlocked. Status 0 makes IsFitSuccessful true. The running flag, name and expression
        // stay as they are, and Notify is left to the caller.
        mParameters = { { "m", "Slope", 2.0, 0.01 }, { "b", "Y Intercept", 1.0, 0.02 } };
        mStatistics = { { "r", 0.999 }, { "MSE", 0.0004 }, { "RMSE", 0.02 } };
        mStatus = 0;
    }
    int Notify()
    {
        // Listeners may add or remove themselves while being told, since the loop uses a copy. One
        // added during the loop is first told at the next Notify, and one removed during it is
        // still called this time, so it must stay alive until the loop ends.
        const QList<ICurveFitListener*> listeners = mListeners;
        for (ICurveFitListener* listener : listeners)
            listener->CurveFitChanged(this);
        // Counts the listeners that were told, not those registered after the callbacks.
        return listeners.size();
    }

    int mType;
    QString mName = QStringLiteral("Linear");
    QString mExpression = QStringLiteral("y = m·x + b");
    QVector<Parameter> mParameters;
    QVector<Statistic> mStatistics;
    // Outside 0 to 3, so a new fit is not successful until the test or ScriptLine sets a status;
    // it is not 11 either, so it does not count as cancelled.
    int mStatus = 12;
    // The status text instead of "status N", when set.
    QString mStatusText;
    std::atomic<bool> mRunning { false };
    QPointF mAnchor;
    int mActivations = 0;
    ZNumberFormatter mFormats[4];
    QColor mRunColor = Qt::black;
    QColor mCurveColor = Qt::black;
    bool mUseRunColor = true;
    int mThickness = 2;
    QColor mFocusBackground = Qt::white;
    QColor mNoFocusBackground = Qt::white;
    bool mTransparent = false;
    // Not owned. A listener has to be removed before it is destroyed, or the next Notify or the
    // destructor calls a dangling pointer.
    QList<ICurveFitListener*> mListeners;
    // A variable count of terms when the maximum exceeds the minimum.
    int mTerms = 1;
    // With both limits at 1 the count is fixed: HasVariableTermCount is false and SetCountOfTerms
    // accepts only 1.
    int mMinimumTerms = 1;
    int mMaximumTerms = 1;
    int mStarts = 0;
    int mCancels = 0;
    QStringList mRefusedExpressions;
    // Has to differ from 0 for a listed text to be refused, because SetUserExpression takes state
    // 0 as accepted.
    int mRefusedState = 7;
    int mUserState = 0;
    // What CollectPropertyAdapters offers after asking the listeners.
    QList<QPair<QObject*, bool>> mAdapters;
    int mAdapterCollections = 0;

    int32_t GetFitType() const override { return mType; }
    QString GetFitName() const override { return mName; }
    QString GetExpression() const override { return mExpression; }
    // A user-defined fit (type 16) takes every text as its expression; a text listed in
    // mRefusedExpressions gets mRefusedState, any other state 0 and, when asked, a start.
    bool SetUserExpression(const QString& text, bool start) override
    {
        if (mType != 16)
            return false;
        // Stored before the text is judged, so GetExpression returns a refused text too, together
        // with its state. With another type than 16 nothing changes.
        mExpression = text;
        mUserState = mRefusedExpressions.contains(text) ? mRefusedState : 0;
        if (mUserState != 0)
            return false;
        if (start)
            StartFit();
        return true;
    }
    int GetUserExpressionState() override { return mType == 16 ? mUserState : 0; }
    int GetCountOfShownParameters() const override { return mParameters.size(); }
    QString GetParameterName(int index) const override
    {
        return Valid(index) ? mParameters[index].mName : QStringLiteral("Invalid Parameter Index");
    }
    QString GetParameterAbbreviation(int index) const override
    {
        return Valid(index) ? mParameters[index].mLabel : QStringLiteral("Invalid Parameter Index");
    }
    bool SetParameterAbbreviation(int, const QString&) override { return false; }
    double GetParameterResult(int index) const override
    {
        return Valid(index) ? mParameters[index].mValue : 0.0;
    }
    double GetParameterUncertainty(int index) const override
    {
        return Valid(index) ? mParameters[index].mUncertainty : 0.0;
    }
    bool IsValidParameterIndex(int index) const override { return Valid(index); }
    double GetParameterInitialValue(int index) const override
    {
        return Valid(index) ? mParameters[index].mInitial : 0.0;
    }
    void SetParameterInitialValue(int index, double value) override
    {
        if (Valid(index))
            mParameters[index].mInitial = value;
    }
    bool IsParameterLocked(int index) const override { return Valid(index) && mParameters[index].mLocked; }
    void SetParameterLocked(int index, bool locked) override
    {
        if (Valid(index))
            mParameters[index].mLocked = locked;
    }
    void SetParameterEstimateInitialGuess(int, bool) override { }
    bool GetParameterEstimateInitialGuess(int) const override { return true; }
    // Initial values 0 and no locks.
    void ResetParameters() override
    {
        for (Parameter& parameter : mParameters) {
            parameter.mInitial = 0.0;
            parameter.mLocked = false;
        }
    }
    // Statuses 0, 1, 2 and 3 count as success; 11, the cancelled status, and the initial 12 do
    // not.
    bool IsFitSuccessful() const override { return mStatus >= 0 && mStatus <= 3; }
    QString GetStatusName() const override
    {
        // With no text set, status 12 reads "status 12".
        return mStatusText.isEmpty() ? QStringLiteral("status %1").arg(mStatus) : mStatusText;
    }
    int GetProgressCount() const override { return 0; }
    int GetCountOfResults() const override { return mStatistics.size(); }
    double GetResultValue(int index) const override
    {
        return index >= 0 && index < mStatistics.size() ? mStatistics[index].mValue : 0.0;
    }
    bool IsResultValid(int index) const override { return index >= 0 && index < mStatistics.size(); }
    bool SetResultName(int, const QString&) override { return false; }
    QString GetResultName(int index) const override { return GetResultAbbreviation(index); }
    bool SetResultAbbreviation(int, const QString&) override { return false; }
    QString GetResultAbbreviation(int index) const override
    {
        return index >= 0 && index < mStatistics.size() ? mStatistics[index].mName : QString();
    }
    bool HasVariableTermCount() const override { return mMaximumTerms > mMinimumTerms; }
    int GetMaximumTerms() const override { return mMaximumTerms; }
    int GetMinimumTerms() const override { return mMinimumTerms; }
    int GetCountOfTerms() const override { return mTerms; }
    // One parameter per term more than the terms, as a polynomial has.
    bool SetCountOfTerms(int count) override
    {
        // A count outside the limits changes neither the terms nor the parameters.
        if (count < mMinimumTerms || count > mMaximumTerms)
            return false;
        mTerms = count;
        // With limits 1 and 5, a count of 3 leaves four parameters. Those already there keep their
        // values and locks, added ones are unnamed with zeros, and shrinking drops the last ones
        // for good.
        mParameters.resize(count + 1);
        return true;
    }
    bool GetFitFlag() const override { return false; }
    void SetFitFlag(bool) override { }
    QPointF GetAnchorPoint() override { return mAnchor; }
    QRectF GetCurveBounds() const override { return QRectF(); }
    bool IsFitRunning() const override { return mRunning; }
    // Only counts. IsFitRunning stays false until the test sets mRunning itself.
    void StartFit() override { ++mStarts; }
    void CancelFit() override
    {
        // Counted even when nothing runs. The status is left alone, so IsFitCanceled becomes true
        // only when the test sets mStatus to 11.
        ++mCancels;
        mRunning = false;
    }
    ZData::IDataBundleCurveFit* GetCurveFitBundle() const override { return nullptr; }
    void ApplyParameters() override { }
    void Activate() override { ++mActivations; }
    ZNumberFormatter GetNumberFormatter(int kind) const override
    {
        return kind >= 0 && kind < 4 ? mFormats[kind] : ZNumberFormatter();
    }
    void SetNumberFormatter(int kind, const ZNumberFormatter& formatter) override
    {
        if (kind >= 0 && kind < 4)
            mFormats[kind].CopyFormat(formatter);
    }
    // A colour other than the run's takes the line off the run colour; the run colour gives the line it.
    void SetCurveColor(const QColor& colour) override
    {
        // Giving the run colour does not switch its use back on: after red and then black, with a
        // black run, the line is black but mUseRunColor is still false. Only SetUseRunColor(true)
        // restores it.
        if (colour != mRunColor)
            mUseRunColor = false;
        mCurveColor = colour;
    }
    QColor GetCurveColor() const override { return mCurveColor; }
    void SetUseRunColor(bool use) override
    {
        // Switching off keeps the line's present colour. The run colour is copied at the moment of
        // switching on, so a later write to mRunColor reaches the line only with another
        // SetUseRunColor(true).
        mUseRunColor = use;
        if (use)
            mCurveColor = mRunColor;
    }
    bool GetUseRunColor() const override { return mUseRunColor; }
    void SetCurveLineThickness(int thickness) override { mThickness = thickness; }
    int GetCurveLineThickness() const override { return mThickness; }
    QColor GetFocusBackgroundColor() const override { return mFocusBackground; }
    void SetFocusBackgroundColor(const QColor& colour) override { mFocusBackground = colour; }
    QColor GetNoFocusBackgroundColor() const override { return mNoFocusBackground; }
    void SetNoFocusBackgroundColor(const QColor& colour) override { mNoFocusBackground = colour; }
    bool IsTransparentBackground() const override { return mTransparent; }
    void SetTransparentBackground(bool transparent) override { mTransparent = transparent; }
    // The initial values and locks as attributes "i<n>" and "l<n>"; a missing one is left as it is.
    void Save(QDomElement& element) const override
    {
        if (mType == 16) {
            element.setAttribute(QStringLiteral("expression"), mExpression);
            element.setAttribute(QStringLiteral("state"), mUserState);
        }
        for (int index = 0; index < mParameters.size(); ++index) {
            // A second parameter with initial value 1.5 and a lock gives i1="1.5" and l1="1".
            // Results and uncertainties are not written, so they do not survive a round trip.
            element.setAttribute(QStringLiteral("i%1").arg(index), mParameters[index].mInitial);
            element.setAttribute(QStringLiteral("l%1").arg(index), mParameters[index].mLocked ? 1 : 0);
        }
    }
    void Load(const QDomElement& element) override
    {
        if (mType == 16 && element.hasAttribute(QStringLiteral("expression"))) {
            mExpression = element.attribute(QStringLiteral("expression"));
            // Taken as saved, without looking the text up in mRefusedExpressions again, and no
            // start follows.
            mUserState = element.attribute(QStringLiteral("state")).toInt();
        }
        // Goes by the parameters present now, so their number must be set before loading: with two
        // parameters, "i2" and "l2" are ignored.
        for (int index = 0; index < mParameters.size(); ++index) {
            const QString initial = QStringLiteral("i%1").arg(index);
            const QString locked = QStringLiteral("l%1").arg(index);
            if (element.hasAttribute(initial))
                mParameters[index].mInitial = element.attribute(initial).toDouble();
            if (element.hasAttribute(locked))
                mParameters[index].mLocked = element.attribute(locked).toInt() != 0;
        }
    }
    void AddFitListener(ICurveFitListener* listener) override
    {
        // Null and repeated listeners are dropped, so each one is told once per Notify however
        // often it was added.
        if (listener && !mListeners.contains(listener))
            mListeners.append(listener);
    }
    void RemoveFitListener(ICurveFitListener* listener) override { mListeners.removeAll(listener); }
    int NotifyFitListeners() override { return Notify(); }
    bool IsFitCanceled() const override { return mStatus == 11; }
    bool AskFitListeners(int) override { return false; }
    bool CollectPropertyAdapters(QList<QPair<QObject*, bool>>& adapters) override
    {
        // Counts every request, including those a listener ends early.
        ++mAdapterCollections;
        const QList<ICurveFitListener*> listeners = mListeners;
        for (ICurveFitListener* listener : listeners) {
            // The first listener to return true ends the search: later listeners are not asked and
            // mAdapters is not offered. What earlier listeners appended stays in the list.
            if (listener->AddPropertyAdapters(adapters))
                return true;
        }
        adapters.append(mAdapters);
        return false;
    }

private:
    // The bounds check shared by the parameter getters and setters; with no parameters every index
    // is invalid.
    bool Valid(int index) const { return index >= 0 && index < mParameters.size(); }
};
