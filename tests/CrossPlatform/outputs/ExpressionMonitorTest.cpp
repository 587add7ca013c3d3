/*
 * Drives the memento manager and the value monitor from outside: the tests raise expression events
 * by hand and compare a text log with the expected entries. Handlers register themselves with the
 * manager singleton, mementos are filed under an expression id and a scope number, and
 * RaiseExpressionRestored hands them back through RestoreFromMemento. The monitor tests use
 * RecordingModeWidget, whose log shows what the monitor passes on to its owner, and use counts
 * show who watches a line. Log, handlers and manager depend on each other's lifetimes, so the
 * order of declarations in each test matters.
 */
#include "tests/CrossPlatform/outputs/ExpressionWidgetFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/outputs/IExpressionMementoHandler.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"
#include "calculator/expressions/ZExpressionMorphedEventArgs.h"
#include "calculator/expressions/ZExpressionRemovedEventArgs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A parameter that left mementos: registered for its life, it records what comes back.
class RecordingMementoHandler : public IExpressionMementoHandler
{
public:
    // The log is held by reference, so it must outlive the handler; the tests declare it first for
    // that reason. Registration passes this, which is why the destructor has to take the same
    // pointer out again.
    RecordingMementoHandler(const QString& name, QStringList& log)
        : mName(name)
        , mLog(log)
    {
        VNExpressionMementoManager::Instance()->RegisterHandler(this);
    }
    ~RecordingMementoHandler() override { VNExpressionMementoManager::Instance()->UnregisterHandler(this); }

    void RestoreFromMemento(const ExpressionMemento& memento) override
    {
        // One entry per restored memento: a memento of "first" added with true is logged as "first
        // in", one added with false as "first out".
        mLog << QStringLiteral("%1 %2").arg(mName).arg(memento.mWasInExpressionState ? "in" : "out");
    }

private:
    QString mName;
    QStringList& mLog;
};

// Mementos of one expression come back newest first, and only for its scope; a destroyed handler's
// mementos are gone with it.
TEST_F(ExpressionWidgetTest, RestoredExpressionGivesEveryMementoBackNewestFirst)
{
    const QUuid a = Enter(QStringLiteral("a = 2"));
    ZCalcParserLib::ICalculationExpressionAccess* line = mManager->GetDataSourceExpression(a);
    ASSERT_NE(line, nullptr);
    QStringList log;
    VNExpressionMementoManager* manager = VNExpressionMementoManager::Instance();
    RecordingMementoHandler first(QStringLiteral("first"), log);
    RecordingMementoHandler second(QStringLiteral("second"), log);
    auto gone = std::make_unique<RecordingMementoHandler>(QStringLiteral("gone"), log);
    // Five mementos are added and gone.reset() takes one away, which leaves the four asserted
    // below. Three of those added carry this expression and scope 1, but one of them belonged to
    // the destroyed handler.
    manager->AddMemento(&first, a, 1, true);
    manager->AddMemento(gone.get(), a, 1, true);
    manager->AddMemento(&second, a, 1, false);
    manager->AddMemento(&first, a, 2, true);
    manager->AddMemento(&second, QUuid::createUuid(), 1, true);
    gone.reset();
    ASSERT_EQ(manager->GetMementos().size(), 4);

    // Scope 1 matches the first handler's memento (true) and the second's (false). The second's
    // was added later, so it comes first in the log.
    mManager->RaiseExpressionRestored(line, 1);
    EXPECT_EQ(log, (QStringList { "second out", "first in" }));
    // The other scope's and the other expression's stay for their own restores.
    EXPECT_EQ(manager->GetMementos().size(), 2);
    // Raising the same scope again gives nothing, because a restored memento is used up. Scope 2
    // still has its own.
    log.clear();
    mManager->RaiseExpressionRestored(line, 1);
    EXPECT_TRUE(log.isEmpty());
    mManager->RaiseExpressionRestored(line, 2);
    EXPECT_EQ(log, QStringList { "first in" });
}

// A handler that, while it restores, lets an earlier parameter go and leaves a memento of its own.
class DroppingMementoHandler : public RecordingMementoHandler
{
public:
    // Keeps a reference to the test's unique_ptr, not to the handler in it, so that
    // RestoreFromMemento can destroy that handler. The pointer variable must outlive this object.
    DroppingMementoHandler(
        QStringList& log, std::unique_ptr<RecordingMementoHandler>& dropped, QUuid expression)
        : RecordingMementoHandler(QStringLiteral("dropping"), log)
        , mDropped(dropped)
        , mExpression(expression)
    {
    }
    void RestoreFromMemento(const ExpressionMemento& memento) override
    {
        // The entry is logged before the list is disturbed. Both following calls change the
        // manager's memento list while the manager is still handing mementos back.
        RecordingMementoHandler::RestoreFromMemento(memento);
        // Destroying the handler runs its destructor, which unregisters it and thereby removes its
        // memento in the middle of the restore. On a later restore the pointer is already empty
        // and this does nothing.
        mDropped.reset();
        // The new memento has the same expression and scope as the one being restored. It must
        // wait for the next restore; picked up at once, it would call this method again and again.
        VNExpressionMementoManager::Instance()->AddMemento(this, mExpression, 1, true);
    }

private:
    std::unique_ptr<RecordingMementoHandler>& mDropped;
    QUuid mExpression;
};

// Checks that a restore survives its own list shrinking and growing. A walk by position that did
// not allow for the removal could pass over the first handler's memento or read a wrong one.
TEST_F(ExpressionWidgetTest, AHandlerThatDropsAnEarlierMementoWhileRestoringSkipsNoOther)
{
    const QUuid a = Enter(QStringLiteral("a = 2"));
    ZCalcParserLib::ICalculationExpressionAccess* line = mManager->GetDataSourceExpression(a);
    ASSERT_NE(line, nullptr);
    QStringList log;
    VNExpressionMementoManager* manager = VNExpressionMementoManager::Instance();
    RecordingMementoHandler first(QStringLiteral("first"), log);
    auto dropped = std::make_unique<RecordingMementoHandler>(QStringLiteral("dropped"), log);
    RecordingMementoHandler other(QStringLiteral("other"), log);
    // Declared after the pointer it refers to, so it is destroyed before it.
    DroppingMementoHandler dropping(log, dropped, a);
    manager->AddMemento(&first, a, 1, true);
    manager->AddMemento(dropped.get(), a, 1, true);
    manager->AddMemento(&other, QUuid::createUuid(), 1, true);
    // Added last, so it is restored first, while the list still holds first, dropped and other
    // below it. Its restore removes dropped and appends a new memento, and first has to be reached
    // all the same.
    manager->AddMemento(&dropping, a, 1, false);

    mManager->RaiseExpressionRestored(line, 1);
    // The dropped one's memento went with it; the earliest still comes back, the new one waits.
    EXPECT_EQ(log, (QStringList { "dropping out", "first in" }));
    // What is left is other, which has a different expression id, followed by the memento that was
    // added during the restore. Its flag is true where the restored one's was false, which tells
    // the two apart.
    ASSERT_EQ(manager->GetMementos().size(), 2);
    EXPECT_EQ(manager->GetMementos().at(0).mHandler, &other);
    EXPECT_EQ(manager->GetMementos().at(1).mHandler, &dropping);
    EXPECT_TRUE(manager->GetMementos().at(1).mWasInExpressionState);
    log.clear();
    mManager->RaiseExpressionRestored(line, 1);
    EXPECT_EQ(log, QStringList { "dropping in" });
}

// The constructor has already registered the handler, so the explicit RegisterHandler is a repeat
// that must not count twice. Were it counted, one UnregisterHandler would leave the handler
// registered.
TEST_F(ExpressionWidgetTest, MementoManagerRegistersEachHandlerOnce)
{
    QStringList log;
    VNExpressionMementoManager* manager = VNExpressionMementoManager::Instance();
    EXPECT_TRUE(VNExpressionMementoManager::Exists());
    {
        RecordingMementoHandler handler(QStringLiteral("h"), log);
        manager->RegisterHandler(&handler);
        EXPECT_TRUE(manager->IsRegistered(&handler));
        manager->AddMemento(&handler, QUuid::createUuid(), 1, false);
        // Unregistering also drops the handler's memento. The destructor at the end of the block
        // unregisters a second time, so the manager has to accept a handler it no longer knows.
        manager->UnregisterHandler(&handler);
        EXPECT_FALSE(manager->IsRegistered(&handler)) << "one registration, one removal";
        EXPECT_TRUE(manager->GetMementos().isEmpty());
    }
    // The handler's block has ended by now, because its destructor still calls Instance().
    // TearDown calls DestroyInstance again, so destroying an absent instance must be harmless.
    VNExpressionMementoManager::DestroyInstance();
    EXPECT_FALSE(VNExpressionMementoManager::Exists());
}

// What the followed expression's events do to the edit, the source monitor and the owner.
TEST_F(ExpressionWidgetTest, ValueMonitorFollowsChangeMorphAndRemoval)
{
    const QUuid a = Enter(QStringLiteral("a = 2"));
    const QUuid b = Enter(QStringLiteral("b = 3"));
    RecordingModeWidget widget;
    widget.SelectExpression(a, nullptr, false);
    ZCalcParserLib::ICalculationExpressionAccess* followed = widget.Followed();
    ASSERT_NE(followed, nullptr);
    ZCalculationSupport::ICalculationExpression* expression = followed->GetExpression();
    VNExpressionValueMonitor* monitor = widget.GetValueMonitor();
    VNDataSourceValueMonitor* source = monitor->GetSourceMonitor();
    CalculatorTextEdit* edit = widget.GetCalculationEdit();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Compact(edit->GetTextEditPlainText()), QStringLiteral("a=2"));
    // Selecting may have logged entries of its own; the checks below want only what the raised
    // events cause.
    widget.mLog.clear();

    // Kind 1: the edit's text only.
    edit->ShowText(QStringLiteral("typed"));
    // The edit was overwritten with "typed" just before, so finding "a=2" again proves that the
    // event made the monitor write the line's text anew.
    ZExpressionChangedEventArgs texts(1, false, false);
    expression->ExpressionChanged.Raise(*expression, texts);
    EXPECT_EQ(Compact(edit->GetTextEditPlainText()), QStringLiteral("a=2"));
    EXPECT_TRUE(widget.mLog.isEmpty());
    EXPECT_FALSE(source->IsConnected());

    // Kind 0: re-pointed and the owner told, connected afterwards only when it was before.
    ZExpressionChangedEventArgs redefined(0, true, true);
    // The source monitor was not connected, so it must not be connected by the event either. The 7
    // in the log entry is the parameter id that RecordingModeWidget passes to its base.
    expression->ExpressionChanged.Raise(*expression, redefined);
    EXPECT_FALSE(source->IsConnected());
    EXPECT_EQ(monitor->SourceId(), a);
    EXPECT_EQ(widget.mLog, QStringList { "changed 0 of 7" });
    ASSERT_TRUE(source->Connect());
    widget.mLog.clear();
    // Same event with the source connected. Only the first entry is compared, since a connected
    // source can put value entries into the same log.
    expression->ExpressionChanged.Raise(*expression, redefined);
    EXPECT_TRUE(source->IsConnected());
    EXPECT_EQ(widget.mLog.first(), QStringLiteral("changed 0 of 7"));
    widget.mLog.clear();

    // Events of another expression are not this parameter's.
    ZCalculationSupport::ICalculationExpression* other
        = mManager->GetDataSourceExpression(b)->GetExpression();
    other->ExpressionChanged.Raise(*other, redefined);
    ZExpressionMorphedEventArgs morphed(b, b, true);
    mManager->GetDataSourceExpression(b)->ExpressionMorphed.Raise(
        *mManager->GetDataSourceExpression(b), morphed);
    EXPECT_TRUE(widget.mLog.isEmpty());
    // The very same arguments, raised by the followed expression, do reach the owner. What counts
    // is which expression raises the event, not the ids inside the arguments.
    followed->ExpressionMorphed.Raise(*followed, morphed);
    ASSERT_FALSE(widget.mLog.isEmpty());
    EXPECT_EQ(widget.mLog.first(), QStringLiteral("changed 0 of 7"));

    // Removal: nothing followed, the edit empty, the source monitor reading nothing.
    const int watchers = followed->GetUseCount();
    EXPECT_GE(watchers, 1);
    // The removal goes through although the line still has watchers. The pointer in followed is
    // not used after this point; the widget is asked instead.
    ASSERT_TRUE(mManager->RemoveExpression(followed, true));
    EXPECT_EQ(widget.mLog.last(), QStringLiteral("removed 7"));
    EXPECT_EQ(widget.Followed(), nullptr);
    EXPECT_TRUE(edit->GetTextEditPlainText().isEmpty());
    EXPECT_TRUE(monitor->SourceId().isNull());
    EXPECT_FALSE(source->IsConnected());
}

// A monitor counts itself once as a watcher however often it attaches, and gives the count back.
TEST_F(ExpressionWidgetTest, ValueMonitorWatchesOnce)
{
    const QUuid a = Enter(QStringLiteral("a = 2"));
    ZCalcParserLib::ICalculationExpressionAccess* line = mManager->GetDataSourceExpression(a);
    const int before = line->GetUseCount();
    {
        // The inner block ends the widget's life before the last check, so that its destructor has
        // to give back whatever it still counts.
        RecordingModeWidget widget;
        widget.SelectExpression(a, nullptr, false);
        // SelectExpression has attached the monitor already. This call and the repeated selection
        // after it must not raise the count further.
        widget.GetValueMonitor()->Attach();
        widget.SelectExpression(a, nullptr, false);
        // The widget's edit counts as a user of the line as well.
        const int following = line->GetUseCount();
        // Two users: the monitor and the edit. Detaching takes away the monitor's one and leaves
        // before + 1, the edit's.
        EXPECT_EQ(following, before + 2);
        widget.GetValueMonitor()->Detach();
        EXPECT_EQ(line->GetUseCount(), before + 1);
        // Attached again so that the widget is destroyed while watching; the count must then fall
        // by two, back to before.
        widget.GetValueMonitor()->Attach();
    }
    EXPECT_EQ(line->GetUseCount(), before);
}

} // namespace
