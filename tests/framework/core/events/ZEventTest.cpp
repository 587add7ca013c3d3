/*
 * Drives events whose handlers are delegates, each a listener paired with one of its members, and
 * logs which handlers ran and in what order. The main test is a table of scripted scenarios, in
 * which a handler may subscribe, unsubscribe, destroy listeners or raise the event again while a
 * raise is under way. Each scenario is raised twice: the first log shows how the running raise
 * copes with the change, the second which subscriptions are left. The other tests cover the
 * lifetime link between listeners and events, the passing of arguments and the identity of
 * delegates.
 */
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventArgs.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Sender
{
};

using TestEvent = ZEvent<Sender&, ZEventArgs&>;
class Scenario;

// A listener that logs its name and may run one scripted action from inside its handler.
class Recorder : public ZEventHandlerHost
{
public:
    // The log is borrowed, and several recorders may share it, so its entries give the order
    // across listeners. It must outlive every raise that reaches this recorder.
    Recorder(std::string name, std::vector<std::string>* log)
        : mName(std::move(name))
        , mLog(log)
    {
    }

    void OnRaised(Sender&, ZEventArgs&)
    {
        // Logged before the action runs, so entries from a nested raise come after this one.
        mLog->push_back(mName);
        // The action may destroy other listeners or unsubscribe this one; it is taken out first.
        std::function<void()> action = std::move(mAction);
        // A moved-from std::function is left in an unspecified state, so it is cleared explicitly.
        // The script thus runs once, and the second raise of a scenario finds none.
        mAction = nullptr;
        if (action)
            action();
    }
    // The added mark tells the two members apart in the log: "A" is OnRaised, "A'" is OnOther.
    void OnOther(Sender&, ZEventArgs&) { mLog->push_back(mName + "'"); }

    std::function<void()> mAction;

private:
    std::string mName;
    std::vector<std::string>* mLog;
};

class Scenario
{
public:
    Scenario()
        : mEvent(new TestEvent)
    {
    }

    // Makes the listener on first use and returns the same one afterwards. After Destroy, the same
    // name yields a new object, which to the event is a different listener.
    Recorder& Get(const std::string& name)
    {
        auto& slot = mRecorders[name];
        if (!slot)
            slot = std::make_unique<Recorder>(name, &mLog);
        return *slot;
    }
    void Add(const std::string& name)
    {
        mEvent->AddHandler(ZTwoArgDelegate(&Get(name), &Recorder::OnRaised));
    }
    void AddFirst(const std::string& name)
    {
        mEvent->AddHandlerFirst(ZTwoArgDelegate(&Get(name), &Recorder::OnRaised));
    }
    void AddOther(const std::string& name)
    {
        mEvent->AddHandler(ZTwoArgDelegate(&Get(name), &Recorder::OnOther));
    }
    void Remove(const std::string& name)
    {
        // A newly made delegate is enough to remove a handler, because the event matches by
        // listener and member and not by delegate object.
        mEvent->RemoveHandler(ZTwoArgDelegate(&Get(name), &Recorder::OnRaised));
    }
    // Destroys the listener without unsubscribing it first, so its handlers must leave the event
    // through its destructor. The Recorder code has no such step, which leaves it to the
    // ZEventHandlerHost base.
    void Destroy(const std::string& name) { mRecorders.erase(name); }
    // Listeners that log nowhere, so the list is long enough to be looked up by hashing.
    void Pad(int count)
    {
        // Called before a scenario subscribes its own listeners, so these stand ahead of handlers
        // appended later but behind those added first. They write to a separate log and leave the
        // expected texts unchanged.
        for (int i = 0; i < count; ++i) {
            mSilent.push_back(std::make_unique<Recorder>("-", &mSilentLog));
            mEvent->AddHandler(ZTwoArgDelegate(mSilent.back().get(), &Recorder::OnRaised));
        }
    }
    // Sets what the named listener does in its next OnRaised, replacing a script that has not run
    // yet.
    void During(const std::string& name, std::function<void()> action)
    {
        Get(name).mAction = std::move(action);
    }

    // Returns the names logged by this raise, joined by spaces, for example "A C" when B was
    // skipped.
    std::string Raise()
    {
        mLog.clear();
        RaiseNested();
        std::string joined;
        for (const std::string& entry : mLog)
            joined += (joined.empty() ? "" : " ") + entry;
        return joined;
    }

    // Does not clear the log, so a script can call it from inside a handler and its entries join
    // those of the outer raise.
    void RaiseNested()
    {
        Sender sender;
        ZEventArgs arguments;
        mEvent->Raise(sender, arguments);
    }

    // Declared first and so destroyed last: at the end of each scenario the listeners die while
    // the event still exists. Scenarios therefore also exercise the removal of handlers by dying
    // listeners.
    std::unique_ptr<TestEvent> mEvent;

private:
    std::vector<std::string> mLog;
    std::map<std::string, std::unique_ptr<Recorder>> mRecorders;
    std::vector<std::string> mSilentLog;
    std::vector<std::unique_ptr<Recorder>> mSilent;
};

// The texts are the logs expected from two raises in a row, with setUp run once before the first.
struct RaiseCase
{
    const char* name;
    std::function<void(Scenario&)> setUp;
    const char* firstRaise;
    const char* secondRaise;
};

} // namespace

TEST(ZEvent, RaiseFollowsSubscriptionsAndChangesMadeDuringIt)
{
    const std::vector<RaiseCase> cases = {
        { "handlers run in subscription order",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                s.Add("C");
            },
            "A B C", "A B C" },
        { "a duplicate subscription is refused",
            [](Scenario& s) {
                s.Add("A");
                // The same listener with the same member is already held, so this adds nothing and
                // A runs once.
                s.Add("A");
            },
            "A", "A" },
        { "two members of one listener both run",
            [](Scenario& s) {
                s.Add("A");
                // The listener is the same but the member is not, so this counts as a second
                // handler.
                s.AddOther("A");
            },
            "A A'", "A A'" },
        { "removing what was never added changes nothing",
            [](Scenario& s) {
                // The first removal meets an event without this scenario's handlers, the last one
                // an event that holds A but not B.
                s.Remove("B");
                s.Add("A");
                s.Remove("B");
            },
            "A", "A" },
        { "removed before the raise",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                s.Remove("A");
            },
            "B", "B" },
        { "a handler removes a later one and adds a new one",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                s.Add("C");
                // A runs first, so B is gone before its turn and is skipped. D joins the list
                // during the raise but is not called until the next one, which gives "A C" and
                // then "A C D".
                s.During("A", [&s] {
                    s.Remove("B");
                    s.Add("D");
                });
            },
            "A C", "A C D" },
        { "a handler removed and added again during the raise waits for the next raise",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                s.Add("C");
                s.During("A", [&s] {
                    // Adding B again makes a new subscription at the end of the list. It neither
                    // revives the old place nor runs in this raise, hence "A C" and then "A C B".
                    s.Remove("B");
                    s.Add("B");
                });
            },
            "A C", "A C B" },
        { "a handler removes itself",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                s.Add("C");
                // The entry being run disappears under the raise, which must still go on to C.
                s.During("B", [&s] { s.Remove("B"); });
            },
            "A B C", "A C" },
        { "a handler removes an earlier one",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                s.Add("C");
                // Removes an entry the raise has already passed. If the remaining entries simply
                // moved up by one, the raise would step over C.
                s.During("B", [&s] { s.Remove("A"); });
            },
            "A B C", "B C" },
        { "a handler destroys a later listener",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                s.Add("C");
                // B's memory is freed before its turn, so calling its handler would touch a dead
                // object.
                s.During("A", [&s] { s.Destroy("B"); });
            },
            "A C", "A C" },
        { "a listener destroyed before the raise",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                s.Add("C");
                s.Destroy("B");
            },
            "A C", "A C" },
        { "a listener destroyed during the raise loses its handlers on either side of the one running",
            [](Scenario& s) {
                s.Add("A");
                // The list is now B, A and, after the next two lines, B' and C. When A destroys B,
                // one of its handlers has already run and the other is still due, so the log reads
                // "B A C".
                s.AddFirst("B");
                s.AddOther("B");
                s.Add("C");
                s.During("A", [&s] { s.Destroy("B"); });
            },
            "B A C", "A C" },
        { "a listener made anew after one was destroyed is a stranger to its handlers",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                s.AddOther("B");
                // The allocator may give the next B the address of this one. The event must have
                // dropped both old handlers by then, otherwise the new B could be refused as a
                // duplicate or be called through OnOther as well.
                s.Destroy("B");
                s.Add("B");
                s.Add("C");
            },
            "A B C", "A B C" },
        { "a listener destroyed after one of its two members was removed is not called",
            [](Scenario& s) {
                s.Add("A");
                s.AddOther("A");
                s.Add("B");
                // Removing one member must not break the link between A and the event. OnOther is
                // still subscribed, and the destruction that follows has to take it out.
                s.Remove("A");
                s.Destroy("A");
            },
            "B", "B" },
        { "a handler raises the event again",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                // The outer raise logs A, which unsubscribes itself and raises again. The nested
                // raise logs B, then the outer one goes on to its own B: "A B B".
                s.During("A", [&s] {
                    s.Remove("A");
                    s.RaiseNested();
                });
            },
            "A B B", "B" },
        { "a handler added first runs ahead of those already there",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                // Each handler added first goes to the very front, giving C A B and then D C A B.
                // The last call finds A already held and does not move it.
                s.AddFirst("C");
                s.AddFirst("D");
                s.AddFirst("A");
            },
            "D C A B", "D C A B" },
        { "a handler added first during the raise waits for the next raise",
            [](Scenario& s) {
                s.Add("A");
                s.Add("B");
                // C is put in front of the handler that is running. The raise must neither call C
                // nor come back to A because the places have shifted.
                s.During("A", [&s] { s.AddFirst("C"); });
            },
            "A B", "C A B" },
        { "a first handler removes itself and the rest still run",
            [](Scenario& s) {
                s.Add("A");
                s.AddFirst("B");
                // With B gone from the front, A becomes the first entry and must still be reached.
                s.During("B", [&s] { s.Remove("B"); });
            },
            "B A", "A" },
    };
    // The same rules hold in a list long enough to be hashed.
    for (const int padding : { 0, 40 }) {
        for (const RaiseCase& c : cases) {
            // Every case starts with its own event and listeners, so no subscription or script
            // carries over.
            Scenario scenario;
            scenario.Pad(padding);
            c.setUp(scenario);
            EXPECT_EQ(scenario.Raise(), c.firstRaise) << c.name << ", " << padding << " others";
            // The scripts were used up by the first raise, so this one shows just the list they
            // left behind.
            EXPECT_EQ(scenario.Raise(), c.secondRaise) << c.name << ", " << padding << " others";
        }
    }
}

// In a long list a listener with two handlers stays registered when one goes, and its death takes
// the other; a handler added twice is held once.
TEST(ZEvent, ALongListForgetsAListenerOnlyWithItsLastHandler)
{
    std::vector<std::string> log;
    TestEvent event;
    std::vector<std::unique_ptr<Recorder>> others;
    for (int i = 0; i < 40; ++i) {
        others.push_back(std::make_unique<Recorder>("-", &log));
        event.AddHandler(ZTwoArgDelegate(others.back().get(), &Recorder::OnRaised));
    }
    auto both = std::make_unique<Recorder>("B", &log);
    event.AddHandler(ZTwoArgDelegate(both.get(), &Recorder::OnRaised));
    event.AddHandler(ZTwoArgDelegate(both.get(), &Recorder::OnOther));
    event.AddHandler(ZTwoArgDelegate(both.get(), &Recorder::OnRaised));
    // 40 listeners with one handler each and two handlers of both; the third add repeats the first
    // and is refused.
    EXPECT_EQ(event.HandlerCount(), 42);
    event.RemoveHandler(ZTwoArgDelegate(both.get(), &Recorder::OnRaised));
    EXPECT_EQ(event.HandlerCount(), 41);
    both.reset();
    // Only OnOther was left for this listener, and its death brings the count from 41 back to 40.
    EXPECT_EQ(event.HandlerCount(), 40);
    // Destroys the 20 listeners at positions 10 to 29, a run from the middle of the list.
    others.erase(others.begin() + 10, others.begin() + 30);
    EXPECT_EQ(event.HandlerCount(), 20);
    // A removed handler may be added again, and is then held once more.
    event.AddHandler(ZTwoArgDelegate(others[3].get(), &Recorder::OnOther));
    // The count goes from 20 to 21 with OnOther, back to 20 here, and to 21 with the next add; the
    // repeated add after it is refused.
    event.RemoveHandler(ZTwoArgDelegate(others[3].get(), &Recorder::OnRaised));
    event.AddHandler(ZTwoArgDelegate(others[3].get(), &Recorder::OnRaised));
    event.AddHandler(ZTwoArgDelegate(others[3].get(), &Recorder::OnRaised));
    EXPECT_EQ(event.HandlerCount(), 21);
    log.clear();
    Sender sender;
    ZEventArgs arguments;
    event.Raise(sender, arguments);
    // Each held handler logs one entry: 20 times OnRaised and once OnOther. This shows that the
    // count matches what is really called.
    EXPECT_EQ(log.size(), 21u);
    others.clear();
    EXPECT_EQ(event.HandlerCount(), 0);
}

TEST(ZEvent, EitherSideMayDieFirst)
{
    std::vector<std::string> log;
    auto listener = std::make_unique<Recorder>("L", &log);
    auto first = std::make_unique<TestEvent>();
    TestEvent second;
    first->AddHandler(ZTwoArgDelegate(listener.get(), &Recorder::OnRaised));
    second.AddHandler(ZTwoArgDelegate(listener.get(), &Recorder::OnRaised));

    // The dead event leaves the listener's registry; the listener's death must not reach it.
    first.reset();
    Sender sender;
    ZEventArgs arguments;
    second.Raise(sender, arguments);
    EXPECT_EQ(log, std::vector<std::string> { "L" });
    // By now the listener is linked to the second event only, and its death empties that one.
    listener.reset();
    EXPECT_EQ(second.HandlerCount(), 0);
    second.Raise(sender, arguments);
    // The log keeps its one entry from the earlier raise, so the last raise called nobody.
    EXPECT_EQ(log.size(), 1u);
}

namespace {

struct Query : ZEventArgs
{
    bool mSupported = false;
    // Address of the object the handler received, kept to tell a reference from a copy.
    const Query* mSeen = nullptr;
};

// The handler is declared by a base that is not the first base of the listener, so the
// delegate's conversion back to the listener must adjust the pointer.
struct Unrelated
{
    virtual ~Unrelated() = default;
    // Together with the virtual destructor this gives the base a size of its own, so the Answering
    // part of a Listener does not start at the Listener's address.
    int mPadding = 0;
};

struct Answering : ZEventHandlerHost
{
    explicit Answering(bool answer)
        : mAnswer(answer)
    {
    }
    void OnQuery(Sender& sender, Query& query)
    {
        mSender = &sender;
        query.mSeen = &query;
        query.mSupported = mAnswer;
    }
    bool mAnswer;
    Sender* mSender = nullptr;
};

struct Listener : Unrelated, Answering
{
    using Answering::Answering;
};

struct ValueListener : ZEventHandlerHost
{
    void OnValue(std::vector<int> values)
    {
        mReceived.push_back(values);
        // Changes the handler's own parameter after it was recorded. If handlers shared one
        // vector, the next would receive { 1, 2, 99 }.
        values.push_back(99);
    }
    std::vector<std::vector<int>> mReceived;
};

} // namespace

TEST(ZEvent, PassesTheVeryArgumentsAndTheLastHandlerAnswersAQuery)
{
    ZEvent<Sender&, Query&> event;
    Listener yes(true);
    Listener no(false);
    // &Listener::OnQuery has the type of a member of Answering, the class that declares it. The
    // template arguments are therefore written out, naming the listener type and the declaring
    // type separately.
    event.AddHandler(ZTwoArgDelegate<Listener, Answering, Sender&, Query&>(&yes, &Listener::OnQuery));
    event.AddHandler(ZTwoArgDelegate<Listener, Answering, Sender&, Query&>(&no, &Listener::OnQuery));

    Sender sender;
    Query query;
    // Starts out true, and the first handler sets true as well, so the final false can only come
    // from the second handler, which runs last.
    query.mSupported = true;
    event.Raise(sender, query);
    EXPECT_EQ(yes.mSender, &sender);
    EXPECT_EQ(no.mSender, &sender);
    // The handler saw the address of this very object, so the event passed the reference on
    // without a copy in between.
    EXPECT_EQ(query.mSeen, &query);
    EXPECT_FALSE(query.mSupported);
}

TEST(ZEvent, ValueArgumentReachesEachHandlerAsItsOwnCopy)
{
    ZEvent<std::vector<int>> event;
    ValueListener first;
    ValueListener second;
    event.AddHandler(ZOneArgDelegate(&first, &ValueListener::OnValue));
    event.AddHandler(ZOneArgDelegate(&second, &ValueListener::OnValue));
    event.Raise({ 1, 2 });
    // An assertion, because the next line reads element 0.
    ASSERT_EQ(second.mReceived.size(), 1u);
    EXPECT_EQ(second.mReceived[0], (std::vector<int> { 1, 2 }));
    EXPECT_EQ(first.mReceived, second.mReceived);
}

TEST(ZEvent, DelegatesAreTheSameOnlyForTheSameListenerAndMember)
{
    std::vector<std::string> log;
    Recorder a("A", &log);
    Recorder b("B", &log);
    const ZTwoArgDelegate named(&a, &Recorder::OnRaised, QStringLiteral("Refresh"));
    // Clone returns an object the caller must free, and the copy keeps both the identity and the
    // name.
    std::unique_ptr<ZTwoArgDelegateBase<Sender&, ZEventArgs&>> clone(named.Clone());
    EXPECT_TRUE(clone->IsSameAs(named));
    EXPECT_EQ(clone->GetName(), QStringLiteral("Refresh"));
    // A delegate built without a name gets this default text.
    EXPECT_EQ(ZTwoArgDelegate(&a, &Recorder::OnRaised).GetName(), QStringLiteral("Unnamed event"));
    EXPECT_FALSE(ZTwoArgDelegate(&b, &Recorder::OnRaised).IsSameAs(named));
    EXPECT_FALSE(ZTwoArgDelegate(&a, &Recorder::OnOther).IsSameAs(named));
}

// One listener of thousands of events, left in a scrambled order, by unsubscribing and by the
// events' deaths, with new events reusing freed addresses: its death must reach exactly the events
// that still hold it, and none that died (AddressSanitizer catches a stale one).
TEST(ZEvent, AListenerOfManyEventsForgetsEachOneItLeaves)
{
    std::vector<std::string> log;
    auto listener = std::make_unique<Recorder>("L", &log);
    std::vector<std::unique_ptr<TestEvent>> events;
    for (int i = 0; i < 3000; ++i) {
        events.push_back(std::make_unique<TestEvent>());
        events.back()->AddHandler(ZTwoArgDelegate(listener.get(), &Recorder::OnRaised));
    }
    // A fixed starting state makes the order scrambled yet the same in every run.
    std::uint32_t state = 12345;
    const auto nextIndex = [&state, &events] {
        // Unsigned arithmetic wraps around by definition, so the overflow is harmless. The shift
        // below drops the lowest bits, which repeat with a short period in such a generator.
        state = state * 1103515245u + 12345u;
        return std::size_t((state >> 8) % events.size());
    };
    for (int round = 0; round < 6000; ++round) {
        TestEvent& event = *events[nextIndex()];
        // Takes the three actions in turn, 2000 times each. Removing from an event that does not
        // hold the listener changes nothing and adding twice is refused, so an event holds 0 or 1
        // handlers at any time.
        switch (round % 3) {
        case 0:
            event.RemoveHandler(ZTwoArgDelegate(listener.get(), &Recorder::OnRaised));
            break;
        case 1:
            event.AddHandler(ZTwoArgDelegate(listener.get(), &Recorder::OnRaised));
            break;
        default:
            // The new event is created before the assignment destroys the old one, so it cannot
            // get that address, but it may get one freed in an earlier round. It starts without
            // handlers.
            events[nextIndex()] = std::make_unique<TestEvent>();
            break;
        }
    }
    int held = 0;
    Sender sender;
    ZEventArgs arguments;
    for (const auto& event : events) {
        held += event->HandlerCount();
        event->Raise(sender, arguments);
    }
    // Guards against a hollow pass: if no event held the listener, the comparison below would be 0
    // with 0.
    EXPECT_GT(held, 0);
    // Each event with a handler called the listener exactly once, so the log must be as long as
    // the sum of the counts.
    EXPECT_EQ(int(log.size()), held);
    // The listener must now leave every event that still holds it, wherever that event stands in
    // its scrambled registry.
    listener.reset();
    for (const auto& event : events)
        EXPECT_EQ(event->HandlerCount(), 0);
}
