/*
 * Exercises callbacks that bind an object to one of its members, and the holder that owns such a
 * callback. A plain target records what reached it, which shows how stored arguments are passed. A
 * callback that counts its own destruction shows when the holder frees what it owns, through
 * moves, self-assignment and release.
 */
#include "framework/core/events/ZCallback.h"
#include "framework/core/events/ZCallback0.h"
#include "framework/core/events/ZCallback1V.h"
#include "framework/core/events/ZCallback1VRef.h"
#include "framework/core/events/ZCallbackWithOutput1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Target
{
    void Tick() { ++mTicks; }
    // Has the same signature as Tick, so two callbacks can differ in nothing but the member.
    void Other() { }
    void TakeValue(std::string text) { mLast = std::move(text); }
    // Moves from the caller's own string, which makes it visible whether the callback passes its
    // stored text or a copy.
    void TakeByReference(std::string& text) { mLast = std::move(text); }
    int mTicks = 0;
    std::string mLast;
};

// Counts its own deaths, so a test sees whether a holder freed it.
struct Counted final : ICallback
{
    // Both counters are borrowed and must outlive the object, since the destructor still writes to
    // deaths.
    explicit Counted(int* deaths, int* calls = nullptr)
        : mDeaths(deaths)
        , mCalls(calls)
    {
    }
    ~Counted() override { ++*mDeaths; }
    void Call() override
    {
        if (mCalls)
            ++*mCalls;
    }
    bool Equals(const void*, const ZMemberIdentity&) const override { return false; }
    bool IsSameAs(const ICallback&) const override { return false; }
    int* mDeaths;
    int* mCalls;
};

} // namespace

TEST(ZCallbacks, CallTheBoundMemberWithTheStoredArgument)
{
    Target target;
    ZCallback0 tick(&target, &Target::Tick);
    tick.Call();
    tick.Call();
    EXPECT_EQ(target.mTicks, 2);

    // By value: every call gets a copy, the stored text stays.
    ZCallback1V byValue(&target, &Target::TakeValue, std::string("kept"));
    byValue.Call();
    // Cleared so that the next check can pass only if the second call delivers the text again.
    target.mLast.clear();
    byValue.Call();
    EXPECT_EQ(target.mLast, "kept");

    // By reference: a member that moves out empties the stored text.
    ZCallback1VRef byReference(&target, &Target::TakeByReference, std::string("moved"));
    byReference.Call();
    EXPECT_EQ(target.mLast, "moved");
    byReference.Call();
    EXPECT_EQ(target.mLast, "");
}

TEST(ZCallbacks, SameTargetAndMemberMakeTheSameCallback)
{
    Target a;
    Target b;
    const ZCallback0 tick(&a, &Target::Tick);
    const struct
    {
        // Binds to the temporaries in the rows below; brace initialization of an aggregate extends
        // their lifetime to that of cases.
        const ICallback& other;
        bool same;
    } cases[] = {
        { ZCallback0(&a, &Target::Tick), true },
        { ZCallback0(&b, &Target::Tick), false },
        { ZCallback0(&a, &Target::Other), false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tick.IsSameAs(c.other), c.same);
        // Asked from the other side too, as the answer must be symmetric.
        EXPECT_EQ(c.other.IsSameAs(tick), c.same);
    }
    EXPECT_TRUE(tick.Equals(&a, ZMemberIdentity::Of(&Target::Tick)));
}

TEST(ZCallbackHolder, MovesOwnershipAndDeletesWhatNeverRan)
{
    int deaths = 0;
    int calls = 0;
    {
        ZCallback first(new Counted(&deaths, &calls));
        ZCallback second(std::move(first));
        EXPECT_TRUE(first.IsEmpty());
        // An empty holder reports false and calls nothing, so calls is still 0 here.
        EXPECT_FALSE(first.Call());
        // The alias makes a self-move without naming the same variable on both sides, which
        // compilers may warn about. Here the holder is empty.
        ZCallback& self = first;
        first = std::move(self);
        EXPECT_TRUE(second.Call());
        ZCallback& alias = second;
        // The same with a callback inside. An assignment that freed its old content first would
        // destroy the very callback it is about to take.
        second = std::move(alias);
        EXPECT_FALSE(second.IsEmpty());

        ZCallback replaced(new Counted(&deaths));
        replaced = std::move(second);
        // Assigning frees the replaced callback at once, before the block ends.
        EXPECT_EQ(deaths, 1);
    }
    // The second death is the callback that went from first through second to replaced. The
    // emptied holders free nothing, or the count would be higher.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(calls, 1);

    ZCallback taken(new Counted(&deaths));
    // Take hands ownership to the caller, so the unique_ptr must free the callback and the holder
    // must not.
    std::unique_ptr<ICallback> out(taken.Take());
    EXPECT_TRUE(taken.IsEmpty());
}

TEST(ZCallbackWithOutput, InvokesAndClonesTheBinding)
{
    Target target;
    ZCallbackWithOutput1 output(&target, &Target::TakeValue);
    // The caller owns the clone, and it calls the same target as the original.
    std::unique_ptr<ICallbackWithOutput<std::string>> clone(output.Clone());
    clone->Invoke("result");
    EXPECT_EQ(target.mLast, "result");
}
