#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QUuid>

#include <memory>

class CalculatorTextEdit;
class ICalculationOwner;
class VNDataSourceValueMonitor;
class ZExpressionChangedEventArgs;
class ZExpressionMorphedEventArgs;
class ZExpressionRemovedEventArgs;
namespace ZCalcParserLib {
class ICalculationExpressionAccess;
}
namespace ZCalculationSupport {
class ICalculationExpression;
}

// Ties one output parameter to the calculator expression it follows: watches the expression's change,
// morph and removal events, keeps the parameter's calculator edit and its data-source value monitor in
// step and tells the owner. Whenever an expression is followed the source monitor exists (the widget
// binds it each time it follows one). Owned by its expression widget; main thread.
class VNExpressionValueMonitor : public ZEventHandlerHost
{
public:
    VNExpressionValueMonitor(ICalculationOwner* owner, int parameterId);
    ~VNExpressionValueMonitor() override;
    VNExpressionValueMonitor(const VNExpressionValueMonitor&) = delete;
    VNExpressionValueMonitor& operator=(const VNExpressionValueMonitor&) = delete;

    // Counts this monitor as a watcher of the followed expression and subscribes to its events once.
    virtual void Attach();
    virtual void Detach();
    virtual void OnExpressionChanged(
        ZCalculationSupport::ICalculationExpression& expression, ZExpressionChangedEventArgs& args);
    virtual void OnExpressionMorphed(
        ZCalcParserLib::ICalculationExpressionAccess& access, ZExpressionMorphedEventArgs& args);
    virtual void OnExpressionRemoved(
        ZCalcParserLib::ICalculationExpressionAccess& access, ZExpressionRemovedEventArgs& args);

    // The source the value monitor reads; null without one.
    QUuid SourceId() const;

    int GetParameterId() const { return mParameterId; }
    ICalculationOwner* GetOwner() const { return mOwner; }
    CalculatorTextEdit* GetCalculationEdit() const { return mCalculationEdit; }
    void SetCalculationEdit(CalculatorTextEdit* edit) { mCalculationEdit = edit; }
    VNDataSourceValueMonitor* GetSourceMonitor() const { return mSourceMonitor.get(); }
    // Takes ownership.
    void SetSourceMonitor(VNDataSourceValueMonitor* monitor);
    ZCalcParserLib::ICalculationExpressionAccess* GetExpression() const { return mExpression; }
    // Only the pointer: Attach and Detach are the caller's.
    void SetExpression(ZCalcParserLib::ICalculationExpressionAccess* expression) { mExpression = expression; }

private:
    // The edit shows the expression's display text, red while the expression is invalid.
    void RefreshEditText();
    // Re-points the source monitor at the expression's source, reconnecting it when it was connected,
    // and tells the owner in between.
    void FollowRedefinition(ZExpressionChangedEventArgs& args);

    int mParameterId;
    ICalculationOwner* mOwner;
    CalculatorTextEdit* mCalculationEdit = nullptr;
    std::unique_ptr<VNDataSourceValueMonitor> mSourceMonitor;
    ZCalcParserLib::ICalculationExpressionAccess* mExpression = nullptr;
    // The expression whose events and watcher count this monitor holds.
    ZCalcParserLib::ICalculationExpressionAccess* mAttachedTo = nullptr;
};
