// ZCurveFitDisplayItem: what the fit box, the property panels and the fit editor ask of a fit.
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataUserCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitDisplayItemOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "calculator/expressions/IUserCurveFitExpressionAccess.h"
#include "calculator/manager/ICalculationManager.h"

#include <QtDebug>

#include <algorithm>

namespace {

// Returned in place of a name or abbreviation for a bad index. It is ordinary text to the caller,
// so code that must tell the cases apart asks IsValidParameterIndex first.
const QString InvalidParameterText = QStringLiteral("Invalid Parameter Index");

} // namespace

// Descriptions and parameters.

const ZCurveFitParameterDescription* ZCurveFitDisplayItem::Description(int index) const
{
    // The pointer goes into mDescriptions, so it must not be kept across a call that rebuilds the
    // descriptions, such as SetCountOfTerms or SetUserExpression.
    return IsValidParameterIndex(index) ? &mDescriptions[index] : nullptr;
}

// An index counts rows of descriptions, and each row names its parameter by mParameterIndex; the
// two can differ. Row 1 with mParameterIndex 2 is valid while there are three initial parameters,
// but not while there are two. Methods that pass this check may index mInitialParameters directly;
// the default and fitted lists can have other lengths and need a check of their own.
bool ZCurveFitDisplayItem::IsValidParameterIndex(int index) const
{
    return index >= 0 && index < mDescriptions.size() && mDescriptions[index].mParameterIndex >= 0
        && mDescriptions[index].mParameterIndex < mInitialParameters.size();
}

QString ZCurveFitDisplayItem::GetExpression() const
{
    // The text last given to SetUserExpression wins, even if it was rejected, so an editor gets
    // back what was typed.
    return mExpressionText.isEmpty() ? mFormula : mExpressionText;
}

int ZCurveFitDisplayItem::GetCountOfShownParameters() const
{
    if (mFitType == CurveFitTypes::Polynomial)
        return GetCountOfTerms();
    // Three parameters for each term and one for the whole series: two terms show 7, three show
    // 10.
    if (mFitType == CurveFitTypes::SineSeries)
        return 3 * GetCountOfTerms() + 1;
    return mDescriptions.size();
}

QString ZCurveFitDisplayItem::GetParameterName(int index) const
{
    const ZCurveFitParameterDescription* description = Description(index);
    return description ? description->mLongName : InvalidParameterText;
}

QString ZCurveFitDisplayItem::GetParameterAbbreviation(int index) const
{
    const ZCurveFitParameterDescription* description = Description(index);
    return description ? description->mAbbreviation : InvalidParameterText;
}

bool ZCurveFitDisplayItem::SetParameterAbbreviation(int index, const QString& text)
{
    if (!IsValidParameterIndex(index))
        return false;
    mDescriptions[index].mAbbreviation = text;
    return true;
}

double ZCurveFitDisplayItem::GetParameterResult(int index) const
{
    // 0.0 stands for a bad index as well as for a fitted list that is too short, so the value
    // alone does not show that a fit has delivered anything.
    const ZCurveFitParameterDescription* description = Description(index);
    return description && description->mParameterIndex < mFittedParameters.size()
        ? mFittedParameters[description->mParameterIndex].mValue
        : 0.0;
}

double ZCurveFitDisplayItem::GetParameterUncertainty(int index) const
{
    const ZCurveFitParameterDescription* description = Description(index);
    return description && description->mParameterIndex < mFittedParameters.size()
        ? mFittedParameters[description->mParameterIndex].mUncertainty
        : 0.0;
}

double ZCurveFitDisplayItem::GetParameterInitialValue(int index) const
{
    const ZCurveFitParameterDescription* description = Description(index);
    return description ? mInitialParameters[description->mParameterIndex].mValue : 0.0;
}

void ZCurveFitDisplayItem::SetParameterInitialValue(int index, double value)
{
    const ZCurveFitParameterDescription* description = Description(index);
    if (!description)
        return;
    const int parameter = description->mParameterIndex;
    // Exact: the default value itself means "estimate it"; a NaN never equals.
    mInitialParameters[parameter].mAutoInitialize
        = parameter < mDefaultParameters.size() && value == mDefaultParameters[parameter].mValue;
    mInitialParameters[parameter].mValue = value;
    // The results belong to the old starting values.
    mResultsValid = false;
}

bool ZCurveFitDisplayItem::IsParameterLocked(int index) const
{
    const ZCurveFitParameterDescription* description = Description(index);
    return description && mInitialParameters[description->mParameterIndex].mLocked;
}

void ZCurveFitDisplayItem::SetParameterLocked(int index, bool locked)
{
    const ZCurveFitParameterDescription* description = Description(index);
    if (!description)
        return;
    const int parameter = description->mParameterIndex;
    ZCurveFitParameter& initial = mInitialParameters[parameter];
    initial.mLocked = locked;
    mResultsValid = false;
    // A locked parameter keeps its value, so it must not be estimated. Unlocking brings the
    // estimate back only if the value still equals the default: with a default of 1.0, a parameter
    // at 1.0 is estimated again, one at 2.5 is not.
    initial.mAutoInitialize = !locked && parameter < mDefaultParameters.size()
        && initial.mValue == mDefaultParameters[parameter].mValue;
}

// Sets the flag without touching the value. The choice lasts until SetParameterInitialValue or
// SetParameterLocked works the flag out again from the value.
void ZCurveFitDisplayItem::SetParameterEstimateInitialGuess(int index, bool estimate)
{
    if (const ZCurveFitParameterDescription* description = Description(index))
        mInitialParameters[description->mParameterIndex].mAutoInitialize = estimate;
}

bool ZCurveFitDisplayItem::GetParameterEstimateInitialGuess(int index) const
{
    const ZCurveFitParameterDescription* description = Description(index);
    return description && mInitialParameters[description->mParameterIndex].mAutoInitialize;
}

// Drops the entered values, locks and estimate flags together, since all of them are part of the
// copied parameters. The fitted list follows so that GetParameterResult no longer returns numbers
// of an earlier fit. The bundle is not told here.
void ZCurveFitDisplayItem::ResetParameters()
{
    mInitialParameters = mDefaultParameters;
    mFittedParameters = mInitialParameters;
}

// Status and results.

bool ZCurveFitDisplayItem::IsFitSuccessful() const
{
    return CurveFitTypes::IsSuccessStatus(mStatus);
}

bool ZCurveFitDisplayItem::IsFitCanceled() const
{
    return mStatus == CurveFitTypes::StatusCanceled;
}

QString ZCurveFitDisplayItem::GetStatusName() const
{
    return CurveFitTypes::StatusName(mStatus);
}

double ZCurveFitDisplayItem::GetResultValue(int index) const
{
    // A result that is not there reads as 0.0, and a row that awaits its fit holds a number too,
    // so ask IsResultValid before using the value.
    return index >= 0 && index < mResultLines.size() ? mResultLines[index].mValue : 0.0;
}

bool ZCurveFitDisplayItem::IsResultValid(int index) const
{
    return index >= 0 && index < mResultLines.size() && mResultLines[index].mValid;
}

bool ZCurveFitDisplayItem::SetResultName(int index, const QString& text)
{
    if (index < 0 || index >= mResultLines.size())
        return false;
    mResultLines[index].mName = text;
    return true;
}

QString ZCurveFitDisplayItem::GetResultName(int index) const
{
    return index >= 0 && index < mResultLines.size() ? mResultLines[index].mName : QString();
}

bool ZCurveFitDisplayItem::SetResultAbbreviation(int index, const QString& text)
{
    if (index < 0 || index >= mResultLines.size())
        return false;
    mResultLines[index].mAbbreviation = text;
    return true;
}

QString ZCurveFitDisplayItem::GetResultAbbreviation(int index) const
{
    return index >= 0 && index < mResultLines.size() ? mResultLines[index].mAbbreviation : QString();
}

// Terms.

bool ZCurveFitDisplayItem::HasVariableTermCount() const
{
    return mFitType == CurveFitTypes::Polynomial || mFitType == CurveFitTypes::SineSeries;
}

// The function's own count goes first because it is what the fit uses; mCountOfTerms serves while
// there is no function or the function reports zero.
int ZCurveFitDisplayItem::GetCountOfTerms() const
{
    if (mFitFunction && mFitFunction->GetTermCount() != 0)
        return mFitFunction->GetTermCount();
    return mCountOfTerms;
}

// Rebuilds everything that depends on the count and hands the parameters to the bundle, but starts
// no fit. A refused count leaves the item as it was.
bool ZCurveFitDisplayItem::SetCountOfTerms(int count)
{
    if (!mVariableTerms || !mFitFunction || !mCurveFitBundle || count < mMinimumTerms
        || count > mMaximumTerms)
        return false;
    // Copied before the rebuild below replaces the list.
    const QVector<ZCurveFitParameter> kept = mInitialParameters;
    mFitFunction->SetTermCount(count);
    // Read back rather than taken from the argument, so the item agrees with the count the
    // function really took.
    mCountOfTerms = mFitFunction->GetTermCount();
    BuildNameAndFormula();
    SetDefaultParameters();
    BuildParameterDescriptions();
    mInitialParameters = mDefaultParameters;
    // Parameters are carried over by position, not by name. Going from 3 to 5 parameters keeps the
    // first three values and locks and leaves the last two at their defaults; going from 5 to 3
    // drops the last two.
    const int surviving = std::min(kept.size(), mInitialParameters.size());
    for (int index = 0; index < surviving; ++index) {
        mInitialParameters[index].mValue = kept[index].mValue;
        mInitialParameters[index].mLocked = kept[index].mLocked;
    }
    mCurveFitBundle->SetParameters(mInitialParameters);
    mFittedParameters = mInitialParameters;
    // Last, so that listeners read the new names, descriptions and parameters together.
    NotifyFitListeners();
    return true;
}

// The index is the count of terms itself, not a position from zero. With a range of 1 to 5 and
// three terms now, 3 succeeds without rebuilding anything, 4 goes through SetCountOfTerms and 6 is
// refused.
bool ZCurveFitDisplayItem::SelectFitFunction(int index)
{
    if (!mFitFunction || index < mMinimumTerms || index > mMaximumTerms)
        return false;
    // A fit without a variable count of terms has the one function it was made with.
    if (!mVariableTerms)
        return true;
    return index == GetCountOfTerms() || SetCountOfTerms(index);
}

// The fit through the curve-fit bundle.

bool ZCurveFitDisplayItem::GetFitFlag() const
{
    // The flag lives in the concrete bundle class, not in the curve-fit interface. The cast gives
    // null for a missing bundle too, which then reads as false.
    auto* bundle = dynamic_cast<ZDataBundle*>(mCurveFitBundle);
    return bundle && bundle->GetAuxiliaryFlag();
}

void ZCurveFitDisplayItem::SetFitFlag(bool flag)
{
    if (auto* bundle = dynamic_cast<ZDataBundle*>(mCurveFitBundle))
        bundle->SetAuxiliaryFlag(flag);
}

bool ZCurveFitDisplayItem::IsFitRunning() const
{
    return mCurveFitBundle && mCurveFitBundle->IsFitRunning();
}

// Clears the old outcome first, whether or not the bundle can be started now, so a fit held for an
// input change already shows as in progress with no valid results.
void ZCurveFitDisplayItem::StartFit()
{
    mResultsValid = false;
    mStatus = CurveFitTypes::StatusInProgress;
    mProgressCount = 0;
    mFittedParameters = mInitialParameters;
    // The lines stay in the list so that their names and indexes hold; mValid, not the value, says
    // that there is no result yet.
    for (ZCurveFitResultLine& line : mResultLines) {
        line.mValue = 7.77;
        line.mValid = false;
    }
    // While the inputs change, the end of the change starts the fit.
    if (!mCurveFitBundle || IsHeldForInputChange())
        return;
    // The parameters go in before the start so that this run begins from them. The event follows
    // only when the bundle has been told to start, not for a held fit.
    mCurveFitBundle->SetParameters(mInitialParameters);
    mCurveFitBundle->StartFit();
    ZCurveFitStartedEventArgs args(this);
    CurveFitStarted.Raise(args);
}

// Only passes the request on; mStatus is not changed here, so IsFitCanceled need not be true on
// return.
void ZCurveFitDisplayItem::CancelFit()
{
    if (mCurveFitBundle)
        mCurveFitBundle->CancelFit();
}

void ZCurveFitDisplayItem::ApplyParameters()
{
    if (mCurveFitBundle)
        mCurveFitBundle->SetParameters(mInitialParameters);
    // New parameters can alter both what is drawn and the room it needs: the first call schedules
    // a repaint, the second tells the layout that the size hint may have changed.
    update();
    updateGeometry();
}

void ZCurveFitDisplayItem::Activate()
{
    if (mDataRenderer) {
        if (ITwoDimensionDataRendererOwner* owner = mDataRenderer->GetOwner())
            owner->OnRendererStatisticsItemsChanged(mDataRenderer, true, true);
    }
    // The check keeps ActiveChanged from being raised for a curve that is already active. The
    // owners are told in either case.
    if (mCurveRenderer && !mCurveRenderer->mActive) {
        mCurveRenderer->mActive = true;
        mCurveRenderer->ActiveChanged();
    }
    if (mOwner)
        mOwner->CurveFitItemActivated(this, true);
}

// User-defined fits.

ZCalcParserLib::IUserCurveFitExpressionAccess* ZCurveFitDisplayItem::GetUserExpressionAccess() const
{
    // Each link of the chain can be absent, and a null result stands for any of them, so callers
    // must test it.
    if (!mUserFunction || !mUserFunction->GetExpression())
        return nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZCalculationSupport::ICalculationServices* services
        = repository ? repository->GetCalculationServices() : nullptr;
    ZCalcParserLib::ICalculationManager* manager = services ? services->GetCalculationManager() : nullptr;
    return manager ? manager->ToUserCurveFitExpressionAccess(mUserFunction->GetExpression()) : nullptr;
}

int ZCurveFitDisplayItem::GetUserExpressionState()
{
    // Built-in fits have no user text and report 0. A user-defined fit whose expression cannot be
    // reached reports 3; SetUserExpression accepts only states 0 and 1.
    if (mFitType != CurveFitTypes::UserDefined)
        return 0;
    ZCalcParserLib::IUserCurveFitExpressionAccess* access = GetUserExpressionAccess();
    if (!access)
        return 3;
    ushort errorChar = 0;
    return access->GetExpressionState(errorChar);
}

// Takes a new formula, rebuilds the parameters from the symbols found in it and carries over the
// old settings by abbreviation. Returns whether the text was accepted; only then do the bundle and
// the fitted list change and can a fit start.
bool ZCurveFitDisplayItem::SetUserExpression(const QString& text, bool start)
{
    const QVector<ZCurveFitParameter> keptParameters = mInitialParameters;
    const QVector<ZCurveFitParameterDescription> keptDescriptions = mDescriptions;
    bool accepted = false;
    if (!mUserFunction)
        return false;
    // A running fit must end before the expression it evaluates is changed.
    CancelFit();
    ZCalcParserLib::IUserCurveFitExpressionAccess* access = GetUserExpressionAccess();
    if (access) {
        mExpressionText = text;
        access->SetExpression(text);
        ushort errorChar = 0;
        const int state = access->GetExpressionState(errorChar);
        accepted = state == 0 || state == 1;
    }
    // Rejected text that still yields parameters takes the other branch, so they can be shown
    // while the text is being corrected.
    if (!accepted && mUserFunction->GetParameterCount() == 0) {
        mDefaultParameters.clear();
        mInitialParameters.clear();
    } else {
        // The independent variable is itself a symbol of the expression and takes a slot among the
        // parameters. Its index is kept to single that slot out; a negative one means that no slot
        // is singled out.
        mIndependentSymbolIndex = access ? access->SetIndependentVariable(mExpressionSymbol) : -1;
        ZCurveFitParameter plain;
        plain.mValue = 1.0;
        plain.mAutoInitialize = true;
        mDefaultParameters = QVector<ZCurveFitParameter>(mUserFunction->GetParameterCount(), plain);
        if (mIndependentSymbolIndex >= 0 && mIndependentSymbolIndex < mDefaultParameters.size()) {
            mDefaultParameters[mIndependentSymbolIndex].mValue = 777.0;
            // Locked so that the fit does not treat the variable as a parameter to adjust.
            mDefaultParameters[mIndependentSymbolIndex].mLocked = true;
        }
        mInitialParameters = mDefaultParameters;
        // The formulas and the stored pattern change only for usable text. Acceptance also implies
        // that access is not null, which the last line of the block relies on.
        if (accepted) {
            mFormula = text;
            mSecondFormula = text;
            CurveFitTypes::SetUserExpressionPattern(access->GetExpressionTemplate());
        }
    }
    BuildParameterDescriptions();
    // Matches by abbreviation because a new formula can reorder the parameters. If "a" was
    // parameter 0 and is now 2, its value, lock and estimate flag move to 2; a symbol without a
    // match keeps the default of 1.0.
    for (const ZCurveFitParameterDescription& old : keptDescriptions) {
        for (const ZCurveFitParameterDescription& now : qAsConst(mDescriptions)) {
            if (old.mAbbreviation != now.mAbbreviation || old.mParameterIndex < 0
                || old.mParameterIndex >= keptParameters.size() || now.mParameterIndex < 0
                || now.mParameterIndex >= mInitialParameters.size())
                continue;
            mInitialParameters[now.mParameterIndex] = keptParameters[old.mParameterIndex];
        }
    }
    if (accepted) {
        mFittedParameters = mInitialParameters;
        if (mCurveFitBundle)
            mCurveFitBundle->SetParameters(mInitialParameters);
        if (start)
            StartFit();
    }
    return accepted;
}

void ZCurveFitDisplayItem::RefreshVariableNames()
{
    // Saved before the overwrite below, since the rename needs both the old and the new symbol.
    const QString oldSymbol = mExpressionSymbol;
    if (mCurveFitBundle) {
        const QString name = mCurveFitBundle->GetIndependentSymbolName();
        mIndependentName = name.isEmpty() ? GetDefaultIndependentName() : name;
        mExpressionSymbol = name.isEmpty() ? GetDefaultExpressionSymbol() : name;
    }
    if (mFitType != CurveFitTypes::UserDefined) {
        BuildStandardNameAndFormula();
    } else if (mUserFunction) {
        CancelFit();
        if (ZCalcParserLib::IUserCurveFitExpressionAccess* access = GetUserExpressionAccess())
            access->RenameIndependentVariable(oldSymbol, mExpressionSymbol);
        // The pattern is filled with the new symbol and goes through the full rebuild, which keeps
        // the parameters by abbreviation. mExpressionSymbol must already be the new one, because
        // SetUserExpression looks for the independent variable by it.
        SetUserExpression(
            CurveFitTypes::FillPattern(CurveFitTypes::UserExpressionPattern(), mExpressionSymbol),
            !mSuppressStart);
    }
    NotifyVariableNamesChanged();
}

// Listeners.

void ZCurveFitDisplayItem::AddFitListener(ICurveFitListener* listener)
{
    // A listener added twice is still called once for each change. The list holds plain pointers,
    // so a listener must be removed before it is deleted.
    if (listener && !mFitListeners.contains(listener))
        mFitListeners.append(listener);
}

void ZCurveFitDisplayItem::RemoveFitListener(ICurveFitListener* listener)
{
    mFitListeners.removeAll(listener);
}

int ZCurveFitDisplayItem::NotifyFitListeners()
{
    // Iterates over a copy so that a listener may add or remove listeners during its call. One
    // removed during the pass is still called in it, so it must live until the pass ends.
    const QList<ICurveFitListener*> listeners = mFitListeners;
    for (ICurveFitListener* listener : listeners)
        listener->CurveFitChanged(this);
    return listeners.size();
}

void ZCurveFitDisplayItem::NotifyVariableNamesChanged()
{
    const QList<ICurveFitListener*> listeners = mFitListeners;
    for (ICurveFitListener* listener : listeners)
        listener->CurveFitVariableNamesChanged(this);
}

bool ZCurveFitDisplayItem::AskFitListeners(int argument)
{
    const QList<ICurveFitListener*> listeners = mFitListeners;
    // Stops at the first listener that answers true, so later ones may not be asked; without
    // listeners the answer is false.
    return std::any_of(listeners.begin(), listeners.end(), [this, argument](ICurveFitListener* listener) {
        return listener->AnswerCurveFitQuestion(this, argument);
    });
}

bool ZCurveFitDisplayItem::AddUserPropertyAdapters(QList<QPair<QObject*, bool>>& adapters)
{
    const QList<ICurveFitListener*> listeners = mFitListeners;
    for (ICurveFitListener* listener : listeners) {
        if (listener->AddPropertyAdapters(adapters))
            return true;
    }
    return false;
}

// Formats.

ZNumberFormatter ZCurveFitDisplayItem::GetNumberFormatter(int kind) const
{
    switch (kind) {
    case ResultsFormat:
        return mResultsFormatter;
    case ErrorsFormat:
        return mErrorsFormatter;
    case RegressionFormat:
        return mRegressionFormatter;
    case RmsFormat:
        return mRmsFormatter;
    default:
        return ZNumberFormatter();
    }
}

void ZCurveFitDisplayItem::SetNumberFormatter(int kind, const ZNumberFormatter& formatter)
{
    ZNumberFormatter* target = kind == ResultsFormat ? &mResultsFormatter
        : kind == ErrorsFormat                       ? &mErrorsFormatter
        : kind == RegressionFormat                   ? &mRegressionFormatter
        : kind == RmsFormat                          ? &mRmsFormatter
                                                     : nullptr;
    // An unknown kind is ignored. Nothing is redrawn and no listener is told here.
    if (target)
        target->CopyFormat(formatter);
}

// The curve.

void ZCurveFitDisplayItem::SetParentGraphicsItem(QGraphicsItem* item)
{
    setParentItem(item);
    // The curve is a sibling of this item under the same parent, not its child, so it does not
    // follow by itself.
    if (mCurveRenderer)
        mCurveRenderer->setParentItem(item);
}

// Ties the data subscription to the display: a hidden fit does not follow changes of its data. The
// subscription changes even when there is no curve renderer.
void ZCurveFitDisplayItem::ShowFit(bool shown)
{
    ShowCurve(shown);
    if (shown)
        SubscribeToDataBundle();
    else
        UnsubscribeFromDataBundle();
}

void ZCurveFitDisplayItem::ShowCurve(bool shown)
{
    if (!mCurveRenderer)
        return;
    mCurveRenderer->mShowRenderer = shown;
    mCurveRenderer->setVisible(shown);
}

bool ZCurveFitDisplayItem::IsFitShown() const
{
    // Qt reports an item as invisible while its parent is hidden, so this can be false although
    // ShowCurve(true) was called.
    return mCurveRenderer && mCurveRenderer->isVisible();
}

bool ZCurveFitDisplayItem::IsParentRendererShown() const
{
    return mDataRenderer && mDataRenderer->mShowRenderer;
}

void ZCurveFitDisplayItem::SetFitEnabled(bool enabled)
{
    // Until SetReady(true) the call is dropped entirely: the flag stays as it was and the owner
    // hears nothing.
    if (!mReady)
        return;
    mEnabled = enabled;
    if (mOwner)
        mOwner->CurveFitItemEnabledChanged(this, enabled);
}

void ZCurveFitDisplayItem::SetCurveActive(bool active)
{
    if (!mEnabled || !mCurveRenderer)
        return;
    mCurveRenderer->mActive = active;
    mCurveRenderer->ActiveChanged();
}

QRectF ZCurveFitDisplayItem::GetCurveBounds() const
{
    if (!mCurveRenderer)
        return QRectF();
    QRectF bounds;
    // A segment may run left or up: from (10, 5) to (4, 9) the width is -6, and normalizing gives
    // x from 4 to 10. The null rectangle at the start adds nothing to the union, so the origin is
    // not drawn into the bounds.
    for (const QLineF& segment : mCurveRenderer->GetSegments())
        bounds |= QRectF(segment.p1(), segment.p2()).normalized();
    return bounds;
}

void ZCurveFitDisplayItem::SetCurveColor(const QColor& colour)
{
    // A colour other than the run's takes the curve off the run colour; without the run's data the
    // curve keeps its renderer's colour rule.
    if (DependentInfo() && colour != RunColor())
        mUseRunColor = false;
    if (mCurveRenderer) {
        mCurveRenderer->mBaseColor = colour;
        mCurveRenderer->BaseColorChanged();
        mCurveRenderer->update();
    }
}

QColor ZCurveFitDisplayItem::GetCurveColor() const
{
    return mCurveRenderer ? mCurveRenderer->mBaseColor : QColor(QStringLiteral("purple"));
}

// Turning it on recolours the curve at once if there is a curve and run data; otherwise only the
// flag is kept. Turning it off leaves the present colour.
void ZCurveFitDisplayItem::SetUseRunColor(bool use)
{
    mUseRunColor = use;
    if (!use || !mCurveRenderer || !DependentInfo())
        return;
    mCurveRenderer->mBaseColor = RunColor();
    mCurveRenderer->BaseColorChanged();
    mCurveRenderer->update();
}

void ZCurveFitDisplayItem::SetCurveLineThickness(int thickness)
{
    if (!mCurveRenderer)
        return;
    mCurveRenderer->mLineThicknessSetting = thickness;
    mCurveRenderer->LineThicknessSettingChanged();
    mCurveRenderer->update();
}

int ZCurveFitDisplayItem::GetCurveLineThickness() const
{
    return mCurveRenderer ? mCurveRenderer->mLineThicknessSetting
                          : ZDataRenderBasicProperties().mLineThicknessSetting;
}

// Before a successful fit the anchor is the middle of the range being fitted; after one it is the
// curve's own anchor point. The centre of the item serves when the parts needed for either are
// absent.
QPointF ZCurveFitDisplayItem::GetAnchorPoint()
{
    const QPointF centre = rect().center();
    if (!IsFitSuccessful() && mDataBundle && mDataBundle->GetNumberOfValidRows() > 0 && mDataRenderer) {
        ZLinearAxis* xAxis = mDataRenderer->GetIndependentAxis();
        ZLinearAxis* yAxis = mDataRenderer->GetDependentAxis();
        if (!xAxis || !yAxis)
            return centre;
        // Finds the extent of one input in data values: from the lowest to the highest end of its
        // value-range selections, or the whole axis if it has none.
        const auto span = [this](int input, ZLinearAxis* axis, double& low, double& high) {
            bool found = false;
            auto* bundle = dynamic_cast<ZDataBundle*>(mDataBundle);
            ZSelectionSet* set = bundle
                ? ZSelectionManager::Instance().FindSet(bundle->GetInputSelectionSetId(input))
                : nullptr;
            QList<ZSelection> selections;
            if (set)
                set->GetSelections(selections);
            for (const ZSelection& selection : qAsConst(selections)) {
                if (selection.mType != ZSelection::ValueRange)
                    continue;
                const double lower = selection.mLowerValue.GetValue();
                const double upper = selection.mUpperValue.GetValue();
                // The first range replaces the caller's zeros instead of being compared with them.
                // Ranges 2 to 4 and 7 to 9 give 2 to 9 and a middle of 5.5; starting from zero
                // would give 0 to 9 and 4.5.
                low = found ? std::min(low, lower) : lower;
                high = found ? std::max(high, upper) : upper;
                found = true;
            }
            if (!found) {
                low = axis->GetMinimum();
                high = axis->GetMaximum();
            }
        };
        double xLow = 0;
        double xHigh = 0;
        double yLow = 0;
        double yHigh = 0;
        span(0, xAxis, xLow, xHigh);
        span(1, yAxis, yLow, yHigh);
        // The middle is taken in data values and only then turned into pixels by each axis.
        return QPointF(xAxis->ValueToPixel((xLow + xHigh) / 2), yAxis->ValueToPixel((yLow + yHigh) / 2));
    }
    if (IsFitSuccessful() && mCurveRenderer)
        return mCurveRenderer->GetCurveAnchorPoint();
    return centre;
}

int ZCurveFitDisplayItem::QueryIndependentInput() const
{
    // 0 is also the answer without a data bundle, so it does not prove that the bundle reported
    // it.
    return mDataBundle ? mDataBundle->GetInputDataSourceType(0) : 0;
}

void ZCurveFitDisplayItem::GetInputText(int input, QString& text) const
{
    // Without a data bundle the text is left as the caller passed it, so the caller sets any
    // fallback beforehand.
    if (mDataBundle)
        text = mDataBundle->GetInputName(input, 0, 0);
}
