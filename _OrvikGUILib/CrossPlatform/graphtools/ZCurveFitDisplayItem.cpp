/*
 * Keeps one curve fit of a data bundle: the model function, the texts and result lines that
 * describe it, and the curve drawn over the data. SetFitType rebuilds all of these from one type
 * number and passes function and start parameters to a curve-fit bundle, which does the computing.
 * Selection events of the source bundle start fits, and the curve-fit bundle's own events bring
 * back status, parameters and errors. InputChange brackets a change of the inputs, during which
 * these handlers return early. The curve-fit bundle belongs to this item until a renderer exists,
 * and teardown depends on who holds it.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/UserCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZDataBundleDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitDisplayItemOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZLinearCurveFitRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "calculator/expressions/IUserCurveFitExpressionAccess.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QUuid>
#include <QtDebug>

#include <cmath>
#include <limits>

const char* const ZCurveFitDisplayItem::FitTypeKey = "ZCFDICurveFitType";

namespace {

ZCurveFitDisplayItem::Creator& CurveFitItemCreator()
{
    // A function-local static is built on first use, so a creator can be installed even from
    // another static's initialiser.
    static ZCurveFitDisplayItem::Creator creator;
    return creator;
}

} // namespace

void ZCurveFitDisplayItem::SetCreator(const Creator& creator)
{
    // This replaces the earlier creator; an empty one brings the framework's own item back.
    CurveFitItemCreator() = creator;
}

ZCurveFitDisplayItem* ZCurveFitDisplayItem::Create(QGraphicsItem* parent, ZData::IDataBundle2D* dataBundle,
    ZTwoDimensionDataRender* dataRenderer, QObject* plotObject, ICurveFitDisplayItemOwner* owner,
    void* ownerContext, ZPlotArea* plotArea, ZLinearAxis* axis, int32_t fitType, bool suppressStart)
{
    if (const Creator& creator = CurveFitItemCreator()) {
        if (ZCurveFitDisplayItem* made = creator(parent, dataBundle, dataRenderer, plotObject, owner,
                ownerContext, plotArea, axis, fitType, suppressStart))
            return made;
        qWarning().noquote() << "ZCurveFitDisplayItem: the installed creator made no item; the framework"
                                " item stands in";
    }
    // Qt lets a parent item delete its children; with a null parent the caller has to delete this
    // item.
    return new ZCurveFitDisplayItem(parent, dataBundle, dataRenderer, plotObject, owner, ownerContext,
        plotArea, axis, fitType, suppressStart);
}

// Builds the model alone: without a source there is no curve-fit bundle, and without a plot no
// renderer, yet SetFitType still fills name, formula, function and default parameters.
ZCurveFitDisplayItem::ZCurveFitDisplayItem(int32_t fitType)
    : ZCurveFitDisplayItem(
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fitType, true)
{
}

// The order of the steps counts: bundle and variable name first, since the formulas need the name,
// then the renderer, then SetFitType, which passes the type to both, and the start of the fit
// last.
ZCurveFitDisplayItem::ZCurveFitDisplayItem(QGraphicsItem* parent, ZData::IDataBundle2D* dataBundle,
    ZTwoDimensionDataRender* dataRenderer, QObject* plotObject, ICurveFitDisplayItemOwner* owner,
    void* ownerContext, ZPlotArea* plotArea, ZLinearAxis* axis, int32_t fitType, bool suppressStart)
    : QGraphicsWidget(parent)
    , mSuppressStart(suppressStart)
    , mDataBundle(dataBundle)
    , mOwnerContext(ownerContext)
    , mFitType(fitType)
    , mPlotObject(plotObject)
    , mOwner(owner)
    , mDataRenderer(dataRenderer)
{
    setFocusPolicy(Qt::NoFocus);
    if (mDataBundle)
        SubscribeToDataBundle();

    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataBundle* made = repository && mDataBundle ? repository->CreateBundleCurveFit(this) : nullptr;
    mCurveFitBundle = dynamic_cast<ZData::IDataBundleCurveFit*>(made);
    // The repository answers with the general interface. A bundle of another kind fails the cast
    // and is handed back at once, because no member would remember it.
    if (made && !mCurveFitBundle)
        repository->DeleteBundle(made);
    if (mCurveFitBundle) {
        mOwnsCurveFitBundle = true;
        mCurveFitBundle->SetSourceBundle(mDataBundle);
        // The destructor removes both handlers with freshly built delegates, so object and method
        // must stay the same in both places.
        mCurveFitBundle->BundleDataChanged.AddHandler(
            ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnBundleDataChanged));
        mCurveFitBundle->CurveFitBundleProgress.AddHandler(
            ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnCurveFitProgress));
        // The name has to be settled before SetFitType below, which writes it into the formula and
        // the parameter descriptions.
        const QString name = mCurveFitBundle->GetIndependentSymbolName();
        mIndependentName = name.isEmpty() ? GetDefaultIndependentName() : name;
        mExpressionSymbol = name.isEmpty() ? GetDefaultExpressionSymbol() : name;
    }

    if (plotObject && plotArea && axis) {
        // With a parent the curve becomes this item's sibling, not its child, so Qt does not
        // delete it along with this item: the destructor does. If the parent deletes the curve
        // first, ClearCurveFitRenderer is there to drop the pointer.
        QGraphicsItem* curveParent = parent ? parent : this;
        if (fitType == 0 || fitType == CurveFitTypes::Linear || fitType == CurveFitTypes::WeightedLinear)
            mCurveRenderer
                = new ZLinearCurveFitRenderer(curveParent, this, mCurveFitBundle, plotObject, plotArea, axis);
        else
            mCurveRenderer
                = new ZCurveFitRenderer(curveParent, this, mCurveFitBundle, plotObject, plotArea, axis);
        // The renderer hands the curve-fit bundle back to the repository when it goes.
        mOwnsCurveFitBundle = false;
    }

    // During this call mSuppressStart still has the caller's value, which decides whether setting
    // a user expression may start a fit.
    SetFitType(fitType);

    if (mCurveRenderer) {
        if (ZData::IDataInfo* info = DependentInfo()) {
            // QColor::fromRgb ignores the alpha part, so the base colour is opaque.
            mCurveRenderer->mBaseColor = QColor::fromRgb(info->GetColor());
            mCurveRenderer->ApplySymbolToRenderer(info->GetSymbol());
        }
        FitCurveToDataRenderer();
        mCurveRenderer->show();
        // The owner hears of the item before the fit starts, and so before the fit's first events.
        if (mOwner)
            mOwner->CurveFitItemCreated(this, true);
        if (!mSuppressStart && mCurveFitBundle)
            mCurveFitBundle->StartFit();
    }

    // Significant figures keep small numbers readable where fixed decimals lose them: 0.0012345
    // becomes 0.00123 with three figures but 0.001 with three decimals.
    mResultsFormatter = ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 3);
    mErrorsFormatter = ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 2);
    mRegressionFormatter = ZNumberFormatter(0.0, ZNumberFormatter::FixedDecimalsMode, 3);
    mRmsFormatter = ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 3);
    // The suppression covers construction only; a later SetFitType to the user-defined type may
    // start a fit.
    mSuppressStart = false;
}

ZCurveFitDisplayItem::~ZCurveFitDisplayItem()
{
    // Unsubscribing comes first, so that no selection event starts a fit while the parts below are
    // taken down.
    UnsubscribeFromDataBundle();
    if (mOwner)
        mOwner->CurveFitItemGoingAway(this);
    if (mCurveFitBundle) {
        // The bundle holds a bare pointer to the function, so the fit is cancelled and the pointer
        // cleared before mFitFunction is released at the end.
        mCurveFitBundle->CancelFit();
        mCurveFitBundle->SetFitFunction(nullptr);
        mCurveFitBundle->BundleDataChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnBundleDataChanged));
        mCurveFitBundle->CurveFitBundleProgress.RemoveHandler(
            ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnCurveFitProgress));
    }
    if (mCurveRenderer) {
        ZCurveFitRenderer* renderer = mCurveRenderer;
        // Both links are cut before the delete. Should the renderer still call
        // ClearCurveFitRenderer, the pointers no longer match and it returns at once.
        mCurveRenderer = nullptr;
        renderer->ForgetDisplayItem();
        delete renderer;
    } else if (mOwnsCurveFitBundle && mCurveFitBundle) {
        // Without a renderer nobody else gives the bundle back. The repository may be gone
        // already, hence the test.
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mCurveFitBundle);
    }
    mCurveFitBundle = nullptr;
    // The loop runs over a copy, so a listener may take itself off the list while it is being
    // told.
    const QList<ICurveFitListener*> listeners = mFitListeners;
    mFitListeners.clear();
    for (ICurveFitListener* listener : listeners)
        listener->CurveFitGoingAway(this);
    mFitFunction.reset();
}

void ZCurveFitDisplayItem::ClearCurveFitRenderer(ZCurveFitRenderer* renderer)
{
    // This serves a renderer that goes before the item; a null or a foreign renderer changes
    // nothing.
    if (mCurveRenderer != renderer || !renderer)
        return;
    // With renderer and bundle both cleared, the destructor skips every step that would touch
    // them.
    mCurveRenderer = nullptr;
    // The renderer gave the curve-fit bundle back to the repository: it is gone with it.
    if (!mOwnsCurveFitBundle)
        mCurveFitBundle = nullptr;
}

// So 0, 16 and 24 are known, while -1, 17 and 25 are not.
bool ZCurveFitDisplayItem::IsKnownFitType(int32_t fitType)
{
    // The menu numbers of the fits, not the model-function kinds: 17 has no fit.
    return fitType >= 0 && fitType <= 24 && fitType != 17;
}

QPointF ZCurveFitDisplayItem::GetAnchorValue() const
{
    // NaN in both coordinates means that there is no anchor value. NaN compares unequal even to
    // itself, so callers have to test with isnan.
    const double none = std::numeric_limits<double>::quiet_NaN();
    return QPointF(none, none);
}

ZData::IDataInfo* ZCurveFitDisplayItem::DependentInfo() const
{
    // Input 1 is the dependent data, whose colour and symbol the curve takes over. The result is
    // null once the source bundle is gone.
    return mDataBundle ? mDataBundle->GetInputDataInfo(1) : nullptr;
}

QColor ZCurveFitDisplayItem::RunColor() const
{
    ZData::IDataInfo* info = DependentInfo();
    return info ? QColor::fromRgb(info->GetColor()) : QColor(QStringLiteral("purple"));
}

void ZCurveFitDisplayItem::FitCurveToDataRenderer()
{
    // Construction, moves and resizes all come through here, so the curve keeps the extent of the
    // data it is drawn over.
    if (mCurveRenderer && mDataRenderer)
        mCurveRenderer->setGeometry(mDataRenderer->boundingRect());
}

void ZCurveFitDisplayItem::moveEvent(QGraphicsSceneMoveEvent* event)
{
    QGraphicsWidget::moveEvent(event);
    FitCurveToDataRenderer();
}

void ZCurveFitDisplayItem::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    FitCurveToDataRenderer();
}

// The fit model.

void ZCurveFitDisplayItem::SetFitType(int32_t type)
{
    mFitType = type;
    if (mCurveRenderer)
        mCurveRenderer->SetCurveFitType(type);
    const CurveFitTypes::TermRange range = CurveFitTypes::TermRangeOf(type);
    mMinimumTerms = range.mMinimum;
    mMaximumTerms = range.mMaximum;
    // This first count only serves the formula pattern, which needs a number of terms before any
    // function exists.
    mCountOfTerms = range.mInitial;
    mVariableTerms = range.mVariable;
    BuildNameAndFormula();
    BuildParameterDescriptions();
    BuildResultList();
    // CreateFitFunction sets the real count; for a type without a function the zero remains.
    mCountOfTerms = 0;
    CreateFitFunction();
    SetDefaultParameters();
    // Initial and fitted parameters both start from the defaults, so there are values to show
    // before the first fit reports.
    mInitialParameters = mDefaultParameters;
    mFittedParameters = mInitialParameters;
    if (mCurveFitBundle) {
        mCurveFitBundle->SetParameters(mInitialParameters);
        // The bundle gets a bare pointer, null for a type without a function; the item remains the
        // owner.
        mCurveFitBundle->SetFitFunction(mFitFunction.get());
    }
}

void ZCurveFitDisplayItem::CreateFitFunction()
{
    // mUserFunction only points into mFitFunction, so the two have to be cleared together.
    mFitFunction.reset();
    mUserFunction = nullptr;
    if (mFitType == CurveFitTypes::UserDefined) {
        std::unique_ptr<UserCurveFitFunction> user = CreateUserCurveFitFunction();
        // The pointer is taken before the move, which leaves user empty.
        mUserFunction = user.get();
        mFitFunction = std::move(user);
        mCountOfTerms = 1;
        // The bundle must know the new function before the expression is set, since that call may
        // start a fit.
        if (mCurveFitBundle)
            mCurveFitBundle->SetFitFunction(mFitFunction.get());
        // BuildNameAndFormula set the expression before this function existed, so the new one has
        // to be given it here.
        SetUserExpression(mFormula, !mSuppressStart);
        return;
    }
    CurveFitTypes::FunctionChoice choice;
    if (!CurveFitTypes::FunctionFor(mFitType, choice))
        return;
    mFitFunction = CreateCurveFitFunction(choice.mKind);
    if (!mFitFunction)
        return;
    mFitFunction->SetWeighted(choice.mWeighted);
    // A choice with 3 terms sets the function to 3 and counts 3; with 0 the function keeps its own
    // form and its parameter count is used.
    if (choice.mTermCount > 0) {
        mFitFunction->SetTermCount(choice.mTermCount);
        mCountOfTerms = choice.mTermCount;
    } else {
        mCountOfTerms = mFitFunction->GetParameterCount();
    }
}

void ZCurveFitDisplayItem::SetDefaultParameters()
{
    // A user expression brings its own parameters, so the defaults are left as they are.
    if (mFitType == CurveFitTypes::UserDefined)
        return;
    const int count = mFitFunction ? mFitFunction->GetParameterCount() : 0;
    // A function that reports 0 terms falls back on the item's count: with mCountOfTerms at 2 the
    // defaults are made for 2 terms.
    const int terms
        = mFitFunction && mFitFunction->GetTermCount() ? mFitFunction->GetTermCount() : mCountOfTerms;
    mDefaultParameters = CurveFitTypes::DefaultParameters(mFitType, count, terms);
}

void ZCurveFitDisplayItem::BuildParameterDescriptions()
{
    if (mFitType != CurveFitTypes::UserDefined) {
        mDescriptions = CurveFitTypes::ParameterDescriptions(mFitType, mIndependentName);
        return;
    }
    mDescriptions.clear();
    ZCalcParserLib::IUserCurveFitExpressionAccess* access = GetUserExpressionAccess();
    QStringList names;
    // Without readable parameter names the list stays empty and does not keep those of the former
    // type.
    if (!access || !access->GetParameterNames(true, names))
        return;
    for (int position = 0; position < names.size(); ++position) {
        // The stored index is the place in the full list of names, with the independent variable
        // counted: a, x, b with x at 1 gives a index 0 and b index 2. Renumbering would break the
        // match with the expression.
        if (position != mIndependentSymbolIndex)
            mDescriptions.append({ names[position], QString(), position });
    }
}

void ZCurveFitDisplayItem::BuildResultList()
{
    mResultLines = CurveFitTypes::ResultLines(mFitType);
}

void ZCurveFitDisplayItem::BuildNameAndFormula()
{
    if (mFitType == CurveFitTypes::UserDefined) {
        mFitName = CurveFitTypes::TypeName(mFitType);
        mFormula = CurveFitTypes::FillPattern(CurveFitTypes::UserExpressionPattern(), mIndependentName);
        mSecondFormula = mFormula;
        SetUserExpression(mFormula, !mSuppressStart);
        return;
    }
    BuildStandardNameAndFormula();
}

void ZCurveFitDisplayItem::BuildStandardNameAndFormula()
{
    const QString name = CurveFitTypes::TypeName(mFitType);
    // A type without a name keeps the former one.
    if (!name.isEmpty())
        mFitName = name;
    mFormula = CurveFitTypes::FillPattern(
        CurveFitTypes::FormulaPattern(mFitType, mCountOfTerms), mIndependentName);
    mSecondFormula = mFormula;
}

void ZCurveFitDisplayItem::SetNameAndFormulas(
    const QString& name, const QString& formula, const QString& secondFormula)
{
    // Only the texts change, not the function, and the next SetFitType writes over them.
    mFitName = name;
    mFormula = formula;
    mSecondFormula = secondFormula;
}

void ZCurveFitDisplayItem::SetParameterDescriptions(
    const QVector<ZCurveFitParameterDescription>& descriptions)
{
    mDescriptions = descriptions;
}

void ZCurveFitDisplayItem::SetVariableNames(const QString& independentName, const QString& expressionSymbol)
{
    // A formula and descriptions already built keep the old name until they are built again.
    mIndependentName = independentName;
    mExpressionSymbol = expressionSymbol;
}

void ZCurveFitDisplayItem::UpdateResultLines()
{
    if (!mCurveFitBundle || !CurveFitTypes::IsValidType(mFitType) || mFitType == CurveFitTypes::NoFit)
        return;
    const double mse = mCurveFitBundle->GetMeanSquaredError();
    int line = 0;
    if (mFitType == CurveFitTypes::Linear || mFitType == CurveFitTypes::WeightedLinear) {
        if (mResultLines.size() < 3)
            return;
        // Name and abbreviation are carried over because the whole entry is replaced; the
        // increment moves the two error lines down by one.
        mResultLines[line++] = { mResultLines[0].mName, mResultLines[0].mAbbreviation,
            mCurveFitBundle->GetCorrelation(), true };
    }
    if (mResultLines.size() < line + 2)
        return;
    mResultLines[line].mValue = mse;
    mResultLines[line].mValid = true;
    mResultLines[line + 1].mValue = std::sqrt(mse);
    mResultLines[line + 1].mValid = true;
}

// Events.

void ZCurveFitDisplayItem::SubscribeToDataBundle()
{
    if (!mDataBundle)
        return;
    // Each handler added here has its counterpart in UnsubscribeFromDataBundle; change the two
    // lists together, or a bundle may call an item that is gone.
    mDataBundle->SelectionApplied1.AddHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnSelectionChanged));
    mDataBundle->SelectionUpdated.AddHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnSelectionUpdated));
    mDataBundle->SelectionApplied3.AddHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnSelectionChanged));
    mDataBundle->SelectionApplied4.AddHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnSelectionChanged));
    mDataBundle->SelectionApplied5.AddHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnSelectionChanged));
    mDataBundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnDataBundleDeleted));
    if (ZData::IDataInfo* info = DependentInfo()) {
        info->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnDataSymbolChanged));
        // The info is remembered so that the handler is later removed from the very object it was
        // added to, whatever the bundle then answers for input 1.
        mSubscribedInfo = info;
    }
}

void ZCurveFitDisplayItem::UnsubscribeFromDataBundle()
{
    // After OnDataBundleDeleted the pointer is null, so the destructor's second call ends here.
    if (!mDataBundle)
        return;
    mDataBundle->SelectionApplied1.RemoveHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnSelectionChanged));
    mDataBundle->SelectionUpdated.RemoveHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnSelectionUpdated));
    mDataBundle->SelectionApplied3.RemoveHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnSelectionChanged));
    mDataBundle->SelectionApplied4.RemoveHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnSelectionChanged));
    mDataBundle->SelectionApplied5.RemoveHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnSelectionChanged));
    mDataBundle->BundleDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnDataBundleDeleted));
    if (mSubscribedInfo)
        mSubscribedInfo->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZCurveFitDisplayItem::OnDataSymbolChanged));
    mSubscribedInfo = nullptr;
}

void ZCurveFitDisplayItem::OnSelectionChanged(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    // The fit follows its source's selections and reports back; an idle fit is asked to start, and
    // starts only when the rows the selections mark are not those it fitted (a click that activates
    // the box again changes none). While the inputs change, the end of the change starts it.
    if (!mCurveFitBundle || IsHeldForInputChange())
        return;
    if (!mCurveFitBundle->IsFitRunning())
        mCurveFitBundle->StartFit();
    // A fit that was already running passes too, so CurveFitStarted can be raised for several
    // selections during one fit.
    if (!mCurveFitBundle->IsFitRunning())
        return;
    // The box shows the fit of the rows selected now under way, as after a start of its own.
    mStatus = CurveFitTypes::StatusInProgress;
    ZCurveFitStartedEventArgs args(this);
    CurveFitStarted.Raise(args);
}

void ZCurveFitDisplayItem::OnSelectionUpdated(
    ZData::IDataBundle& bundle, ZData::ZSelectionUpdatedEventArgs& args)
{
    OnSelectionChanged(bundle, args);
}

void ZCurveFitDisplayItem::OnDataSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs& args)
{
    if (mCurveRenderer) {
        mCurveRenderer->mBaseColor = QColor::fromRgb(args.mSymbol.GetColor());
        mCurveRenderer->ApplySymbolToRenderer(args.mSymbol);
        mCurveRenderer->update();
    }
    update();
}

void ZCurveFitDisplayItem::OnDataBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    // The handlers come off while the bundle can still be reached; only then is the pointer
    // dropped.
    UnsubscribeFromDataBundle();
    mDataBundle = nullptr;
}

void ZCurveFitDisplayItem::InputChange(const QUuid& rendererId, bool begin)
{
    // Without a data renderer to compare with, any id is accepted.
    if (mDataRenderer && rendererId != mDataRenderer->GetUniqueId()) {
        qDebug().noquote() << "ZCurveFitDisplayItem::InputChange : renderer" << rendererId.toString()
                           << "is not the one fitted; ignored";
        return;
    }
    if (begin) {
        // A fit over the inputs as they were is of no use, and none may read them half changed: the
        // fit lets go of its source until the change ends.
        if (mInputChangeDepth++ == 0 && mCurveFitBundle) {
            // Only the outermost begin gets here; nested ones just raise the depth.
            mCurveFitBundle->CancelFit();
            mCurveFitBundle->SetSourceBundle(nullptr);
        }
        return;
    }
    // Counting down from 0 would give a negative depth, and the next begin would then not cancel
    // the fit.
    if (mInputChangeDepth == 0) {
        qDebug().noquote() << "ZCurveFitDisplayItem::InputChange : an end without a begin; ignored";
        return;
    }
    // Begin, begin, end, end takes the depth through 1, 2, 1, 0: the fit is cancelled at the first
    // and started again at the last. If the source was deleted meanwhile, nothing is started.
    if (--mInputChangeDepth > 0 || !mCurveFitBundle || !mDataBundle)
        return;
    // The source goes back before the start, so the new fit reads the changed inputs. It also
    // makes up for selections ignored during the change.
    mCurveFitBundle->SetSourceBundle(mDataBundle);
    // A new fit also drops what the cancelled one may still hand back.
    if (mFitFunction)
        StartFit();
}

void ZCurveFitDisplayItem::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&)
{
    // What a fit cancelled by an input change hands back belongs to the inputs as they were.
    if (IsHeldForInputChange())
        return;
    // While a fit still runs, parameters and result lines keep their last values, but the status
    // hook and the listeners are called all the same.
    if (mCurveFitBundle && !mCurveFitBundle->IsFitRunning()) {
        mFittedParameters = mCurveFitBundle->GetParameters();
        UpdateResultLines();
        mResultsValid = true;
        // The finished fit's outcome, so that a fit that reports no last progress does not stay in
        // progress.
        const int outcome = mCurveFitBundle->GetFitStatus();
        // A negative outcome leaves the status that the last progress event set.
        if (outcome >= 0 && outcome != CurveFitTypes::StatusInProgress)
            mStatus = outcome;
    }
    OnFitStatusChanged(mStatus);
    NotifyFitListeners();
    update();
}

void ZCurveFitDisplayItem::OnCurveFitProgress(
    ZData::IDataBundleCurveFit&, ZData::ZCurveFitBundleProgressEventArgs& args)
{
    if (IsHeldForInputChange())
        return;
    mStatus = args.mStatus;
    // The count moves on with each report, even one that repeats or falls back: from 5, a report
    // of 9 gives 9 and a following 3 gives 10. The comparison is unsigned, so a negative report
    // ranks as a very large one.
    if (static_cast<uint32_t>(args.mProgress) > static_cast<uint32_t>(mProgressCount))
        mProgressCount = args.mProgress;
    else
        ++mProgressCount;
    OnFitStatusChanged(mStatus);
    update();
}
