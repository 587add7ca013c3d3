#pragma once
#include "CrossPlatform/outputs/ExpressionMemento.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>

class ZExpressionRestoredEventArgs;
namespace ZCalcParserLib {
class ICalculationManager;
}

// Process-wide keeper of the mementos that parameters leave when an expression they followed is
// deleted; when the calculator restores that expression in the same scope, every memento of it goes
// back to its handler, the newest first. A handler unregisters in its destructor, which drops its
// mementos, so none outlives its parameter. Created on first use after the calculation manager, destroyed
// by the shut-down routine before the repository. Main thread.
class VNExpressionMementoManager : public ZEventHandlerHost
{
public:
    static VNExpressionMementoManager* Instance();
    static bool Exists();
    static void DestroyInstance();

    ~VNExpressionMementoManager() override;
    VNExpressionMementoManager(const VNExpressionMementoManager&) = delete;
    VNExpressionMementoManager& operator=(const VNExpressionMementoManager&) = delete;

    void RegisterHandler(IExpressionMementoHandler* handler);
    void UnregisterHandler(IExpressionMementoHandler* handler);
    void AddMemento(
        IExpressionMementoHandler* handler, const QUuid& expressionId, int scope, bool wasInExpressionState);

    const QList<ExpressionMemento>& GetMementos() const { return mMementos; }
    bool IsRegistered(IExpressionMementoHandler* handler) const { return mHandlers.contains(handler); }

    void OnExpressionRestored(
        ZCalcParserLib::ICalculationManager& manager, ZExpressionRestoredEventArgs& args);

private:
    VNExpressionMementoManager();
    // Where an equal memento is now, looked for from its old place down first; -1 when none is.
    int IndexOf(const ExpressionMemento& memento, int near) const;

    QList<ExpressionMemento> mMementos;
    QList<IExpressionMementoHandler*> mHandlers;
    static VNExpressionMementoManager* sInstance;
};
