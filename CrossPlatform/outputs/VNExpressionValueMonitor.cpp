#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/outputs/ICalculationOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "framework/core/events/ZTwoArgDelegate.h"

using ZCalcParserLib::ICalculationExpressionAccess;

VNExpressionValueMonitor::VNExpressionValueMonitor(ICalculationOwner* owner, int parameterId)
    : mParameterId(parameterId)
    , mOwner(owner)
{
}

VNExpressionValueMonitor::~VNExpressionValueMonitor()
{
    if (mExpression)
        Detach();
    mSourceMonitor.reset();
}

void VNExpressionValueMonitor::SetSourceMonitor(VNDataSourceValueMonitor* monitor)
{
    mSourceMonitor.reset(monitor);
}

void VNExpressionValueMonitor::Attach()
{
    // One watcher count per expression, so that Detach gives back exactly what Attach took.
    if (!mExpression || mAttachedTo == mExpression)
        return;
    mAttachedTo = mExpression;
    mExpression->IncrementUseCount();
    if (ZCalculationSupport::ICalculationExpression* expression = mExpression->GetExpression())
        expression->ExpressionChanged.AddHandler(
            ZTwoArgDelegate(this, &VNExpressionValueMonitor::OnExpressionChanged));
    mExpression->ExpressionMorphed.AddHandler(
        ZTwoArgDelegate(this, &VNExpressionValueMonitor::OnExpressionMorphed));
    mExpression->ExpressionRemoved.AddHandler(
        ZTwoArgDelegate(this, &VNExpressionValueMonitor::OnExpressionRemoved));
}

void VNExpressionValueMonitor::Detach()
{
    if (!mExpression || mAttachedTo != mExpression)
        return;
    mAttachedTo = nullptr;
    if (ZCalculationSupport::ICalculationExpression* expression = mExpression->GetExpression())
        expression->ExpressionChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNExpressionValueMonitor::OnExpressionChanged));
    mExpression->ExpressionMorphed.RemoveHandler(
        ZTwoArgDelegate(this, &VNExpressionValueMonitor::OnExpressionMorphed));
    mExpression->ExpressionRemoved.RemoveHandler(
        ZTwoArgDelegate(this, &VNExpressionValueMonitor::OnExpressionRemoved));
    mExpression->DecrementUseCount();
}

QUuid VNExpressionValueMonitor::SourceId() const
{
    return mSourceMonitor ? mSourceMonitor->GetSourceID() : QUuid();
}

void VNExpressionValueMonitor::RefreshEditText()
{
    if (!mCalculationEdit || !mExpression)
        return;
    const QString text = mExpression->GetText(false, false, false, true);
    if (text != mCalculationEdit->GetTextEditPlainText())
        mCalculationEdit->SetExpressionText(text, true);
}

void VNExpressionValueMonitor::FollowRedefinition(ZExpressionChangedEventArgs& args)
{
    const bool connected = mSourceMonitor && mSourceMonitor->IsConnected();
    RefreshEditText();
    if (mSourceMonitor) {
        mSourceMonitor->Disconnect();
        mSourceMonitor->Init(mExpression ? mExpression->GetDataSourceId() : QUuid(), QUuid());
    }
    if (mOwner)
        mOwner->ExpressionChanged(mParameterId, args);
    if (connected && mSourceMonitor)
        mSourceMonitor->Connect();
}

void VNExpressionValueMonitor::OnExpressionChanged(
    ZCalculationSupport::ICalculationExpression& expression, ZExpressionChangedEventArgs& args)
{
    if (!mExpression || &expression != mExpression->GetExpression())
        return;
    if (args.change == 0)
        FollowRedefinition(args);
    else if (args.change == 1)
        RefreshEditText();
}

void VNExpressionValueMonitor::OnExpressionMorphed(
    ICalculationExpressionAccess& access, ZExpressionMorphedEventArgs& args)
{
    if (&access != mExpression)
        return;
    ZExpressionChangedEventArgs changed(0, false, args.replaced);
    FollowRedefinition(changed);
}

void VNExpressionValueMonitor::OnExpressionRemoved(
    ICalculationExpressionAccess& access, ZExpressionRemovedEventArgs& args)
{
    if (&access != mExpression)
        return;
    // The removed expression raises nothing any more: its subscriptions need no undoing.
    mExpression = nullptr;
    mAttachedTo = nullptr;
    if (mCalculationEdit) {
        mCalculationEdit->SetExpression(nullptr);
        mCalculationEdit->ShowText(QString());
    }
    if (mSourceMonitor) {
        mSourceMonitor->Disconnect();
        mSourceMonitor->Init(QUuid(), QUuid());
    }
    if (mOwner)
        mOwner->ExpressionRemoved(mParameterId, args);
}
