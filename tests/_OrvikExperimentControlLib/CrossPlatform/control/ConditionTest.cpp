/*
 * Checks start and stop conditions against the fixture's repository: change notices, the bond to a
 * data source, copying, and the trip through XML. A test builds its condition on the stack, drives
 * it by setters or by what happens in mRepository, and reads the outcome back through getters. An
 * undoable deletion of the followed source leaves a listener in the condition that holds the
 * settings of that moment, and undeleting the source puts them back. These listeners stack up, so
 * the order of deletions and undeletions matters. The XML tests pass one element between Save and
 * Load.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/ControlFixture.h"
#include "tests/support/xml/DomComparison.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataSourceReplacedEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZRecoverableConditionDataSourceListener.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>

#include <cmath>

namespace {
// Counts the ConditionChanged notices of one condition. Declare it after the condition it watches,
// as the tests here do, so that it is destroyed before that condition.
class ChangeCounter : public ZEventHandlerHost
{
public:
    explicit ChangeCounter(Conditions::ICondition& condition)
    {
        // Counting starts with this subscription; settings made before the counter exists do not
        // show in mCount.
        condition.ConditionChanged.AddHandler(ZTwoArgDelegate(this, &ChangeCounter::OnChanged));
    }
    int mCount = 0;

private:
    void OnChanged(Conditions::ICondition&, Conditions::ZConditionEventArgs&) { ++mCount; }
};

using ConditionTest = ControlFixture;

// Makes the root element of the caller's document. Each call needs a fresh document, because a DOM
// document holds a single root element.
QDomElement ConditionElement(QDomDocument& document)
{
    QDomElement element = document.createElement(QStringLiteral("StartCondition"));
    document.appendChild(element);
    return element;
}
} // namespace

TEST_F(ConditionTest, SettersRaiseOnlyForEffectiveChanges)
{
    ZStartCondition condition;
    ChangeCounter changes(condition);
    // 1e-10 is so close to the initial threshold that the setter takes it for no change. The steps
    // to 1.0 and then 2.0 are real ones and bring the count to 2.
    condition.SetThreshold(ZPhysicalQuantity(1e-10, 0));
    EXPECT_EQ(changes.mCount, 0);
    condition.SetThreshold(ZPhysicalQuantity(1.0, 0));
    condition.SetThreshold(ZPhysicalQuantity(2.0, 0));
    EXPECT_EQ(changes.mCount, 2);

    condition.SetDataLengths({ ZDuration(1.0, 256), ZDuration(1.0, 256) });
    EXPECT_EQ(changes.mCount, 3);
    // 1000 of unit 257 is the same duration as 1 of unit 256, so this pair equals the one set
    // before and the count stays at 3. The comparison has to go by duration, not by number and
    // unit.
    condition.SetDataLengths({ ZDuration(1000.0, 257), ZDuration(1.0, 256) });
    EXPECT_EQ(changes.mCount, 3);
    // The first call raises the count from 3 to 4; the repeated value is no change.
    condition.SetBehavior(Conditions::IsAbove);
    condition.SetBehavior(Conditions::IsAbove);
    EXPECT_EQ(changes.mCount, 4);
    // Neither Suspend nor a sampling rate alters a setting of the condition as far as its
    // listeners are told: the answers differ, Ignored and Ok, but the count stays at 4.
    EXPECT_EQ(condition.Suspend(), ExperimentControls::Ignored);
    EXPECT_EQ(condition.SetSamplingRate(SamplingRate(5.0, 7936)), ExperimentControls::Ok);
    EXPECT_EQ(changes.mCount, 4);
}

TEST_F(ConditionTest, TheDataSourceMustBeALiveMeasurement)
{
    WatchedMeasurement* first = AddSource("first");
    // This one is registered with 100 instead of the 1007 that AddSource uses. The repository
    // knows it, yet a condition must refuse it.
    WatchedMeasurement* constant = Register(100, "constant");
    ZStopCondition condition;
    // The two refusals are told apart: an id unknown to the repository gives ItemDoesNotExist, a
    // registered but unsuitable source gives InvalidParameterValue. After both the condition still
    // has no source.
    EXPECT_EQ(condition.SetDataSourceId(QUuid::createUuid()), ExperimentControls::ItemDoesNotExist);
    EXPECT_EQ(condition.SetDataSourceId(constant->GetEUID()), ExperimentControls::InvalidParameterValue);
    EXPECT_TRUE(condition.GetDataSourceId().isNull());
    EXPECT_EQ(condition.SetDataSourceId(first->GetEUID()), ExperimentControls::Ok);
    // Setting the same source twice is no error, and the null id is a valid argument that ends the
    // following.
    EXPECT_EQ(condition.SetDataSourceId(first->GetEUID()), ExperimentControls::Ok);
    EXPECT_EQ(condition.SetDataSourceId(QUuid()), ExperimentControls::Ok);
    EXPECT_TRUE(condition.GetDataSourceId().isNull());
    // No longer following the source: its deletion leaves no listener behind.
    mRepository->DeleteDataSource(first->GetEUID(), true);
    EXPECT_TRUE(condition.GetListeners().empty());
}

TEST_F(ConditionTest, AConditionFollowsTwoSourcesThroughTheirUndoableDeletions)
{
    WatchedMeasurement* a = AddSource("a");
    WatchedMeasurement* b = AddSource("b");
    ZStartCondition condition;
    condition.SetDataSourceId(a->GetEUID());
    condition.SetBehavior(Conditions::NegativeEdge);
    condition.SetThreshold(ZPhysicalQuantity(12.5, 42));
    condition.SetKeepPreData(true);
    condition.SetDataLengths({ ZDuration(0.5, 256), ZDuration(2.0, 256) });
    condition.SetActive(true);

    // The true asks for a deletion that can be undone. The condition lets go of the source and
    // turns inactive, but keeps one subscribed listener waiting for the source to return.
    ASSERT_TRUE(mRepository->DeleteDataSource(a->GetEUID(), true));
    EXPECT_TRUE(condition.GetDataSourceId().isNull());
    EXPECT_FALSE(condition.GetActive());
    ASSERT_EQ(condition.GetListeners().size(), 1u);
    EXPECT_TRUE(condition.GetListeners().back()->IsSubscribed());

    // Behavior and threshold now differ from those held for A, so the checks below can tell whose
    // listener restored them: IsAbove and 99.0 belong to B, NegativeEdge and 12.5 to A.
    condition.SetDataSourceId(b->GetEUID());
    condition.SetBehavior(Conditions::IsAbove);
    condition.SetThreshold(ZPhysicalQuantity(99.0, 0));
    ASSERT_TRUE(mRepository->DeleteDataSource(b->GetEUID(), true));
    ASSERT_EQ(condition.GetListeners().size(), 2u);
    // The list runs from the oldest deletion to the newest. Only the newest listener, B's, is
    // subscribed; A's waits behind it without hearing the repository.
    EXPECT_FALSE(condition.GetListeners().front()->IsSubscribed());
    EXPECT_TRUE(condition.GetListeners().back()->IsSubscribed());

    // The undeletions run in reverse order. B's return uses up the listener at the back, after
    // which A's is the last one and is subscribed again. Undeleting A first would find its
    // listener unsubscribed.
    ASSERT_TRUE(mRepository->UndeleteDataSource(b->GetEUID()));
    EXPECT_EQ(condition.GetDataSourceId(), b->GetEUID());
    EXPECT_TRUE(condition.GetActive());
    EXPECT_EQ(condition.GetBehavior(), Conditions::IsAbove);
    ASSERT_EQ(condition.GetListeners().size(), 1u);
    EXPECT_TRUE(condition.GetListeners().back()->IsSubscribed());

    // A's listener overwrites what B's return had restored: IsAbove becomes NegativeEdge again and
    // the threshold 12.5. With the last listener used up, the list is empty.
    ASSERT_TRUE(mRepository->UndeleteDataSource(a->GetEUID()));
    EXPECT_EQ(condition.GetDataSourceId(), a->GetEUID());
    EXPECT_TRUE(condition.GetActive());
    EXPECT_EQ(condition.GetBehavior(), Conditions::NegativeEdge);
    EXPECT_EQ(condition.GetThreshold().GetValue(), 12.5);
    EXPECT_EQ(condition.GetThreshold().GetUnit(), 0);
    EXPECT_TRUE(condition.GetKeepPreData());
    EXPECT_EQ(condition.GetDataLengths().first.GetValue(), 0.5);
    EXPECT_EQ(condition.GetDataLengths().second.GetValue(), 0.5);
    EXPECT_EQ(condition.GetDataLengths().second.GetUnit(), 256);
    EXPECT_TRUE(condition.GetListeners().empty());

    // Following A again: its next deletion is heard once more.
    ASSERT_TRUE(mRepository->DeleteDataSource(a->GetEUID(), true));
    EXPECT_EQ(condition.GetListeners().size(), 1u);
}

TEST_F(ConditionTest, AListenerOfASourceDeletedForGoodForgetsIt)
{
    WatchedMeasurement* a = AddSource("a");
    // The id is copied so that the calls after the deletions need not go through the measurement.
    const QUuid id = a->GetEUID();
    ZStartCondition condition;
    condition.SetDataSourceId(id);
    ASSERT_TRUE(mRepository->DeleteDataSource(id, true));
    // The second deletion, with false, is the one for good. The listener stays in the list, but
    // there is nothing left to wait for, so it unsubscribes and clears its id.
    ASSERT_TRUE(mRepository->DeleteDataSource(id, false));
    ASSERT_EQ(condition.GetListeners().size(), 1u);
    EXPECT_FALSE(condition.GetListeners().back()->IsSubscribed());
    EXPECT_TRUE(condition.GetListeners().back()->GetDataSourceId().isNull());
}

TEST_F(ConditionTest, AReplacedSourceIsFollowedByItsReplacement)
{
    WatchedMeasurement* a = AddSource("a");
    WatchedMeasurement* b = AddSource("b");
    WatchedMeasurement* c = AddSource("c");
    ZStartCondition condition;
    condition.SetDataSourceId(a->GetEUID());
    // The event is raised by hand, with the replaced id first and its replacement second. C giving
    // way to B does not concern a condition that follows A, although B is also the id it moves to
    // later.
    ZData::ZDataSourceReplacedEventArgs other(c->GetEUID(), b->GetEUID(), 0, QString());
    mRepository->DataSourceReplaced.Raise(*mRepository, other);
    EXPECT_EQ(condition.GetDataSourceId(), a->GetEUID());
    ZData::ZDataSourceReplacedEventArgs replaced(a->GetEUID(), b->GetEUID(), 0, QString());
    mRepository->DataSourceReplaced.Raise(*mRepository, replaced);
    EXPECT_EQ(condition.GetDataSourceId(), b->GetEUID());
}

TEST_F(ConditionTest, CopyingTakesTheSettingsAndTheKindOfTheOther)
{
    ZStopCondition stop;
    stop.SetBehavior(Conditions::Equals);
    stop.SetThreshold(ZPhysicalQuantity(4.0, 0));
    stop.SetUseHardwareTriggering(true);
    ZStartCondition start;
    // The counter watches the target of the copy. CopyFrom changes its settings without raising
    // ConditionChanged, so code that relies on the notice will not hear of a copy.
    ChangeCounter changes(start);
    start.CopyFrom(stop);
    EXPECT_EQ(changes.mCount, 0);
    EXPECT_EQ(start.GetBehavior(), Conditions::Equals);
    EXPECT_EQ(start.GetThreshold().GetValue(), 4.0);
    EXPECT_TRUE(start.GetUseHardwareTriggering());
    // The kind is copied too: an object of class ZStartCondition answers false here after copying
    // a stop condition. Whoever needs the kind cannot go by the class alone.
    EXPECT_FALSE(start.IsStartCondition());
}

// Reals used to be written with six digits, so 1234567 came back as 1234570.
TEST_F(ConditionTest, ASavedConditionLoadsEqualWithItsRealsExact)
{
    WatchedMeasurement* source = AddSource("a");
    ZStartCondition condition;
    condition.SetDataSourceId(source->GetEUID());
    condition.SetActive(true);
    condition.SetKeepPreData(true);
    // The values are picked to expose lost digits: one third has no finite decimal or binary form
    // and 1234567 needs seven digits. The 500 of unit 257 tests the conversion to 0.5 of unit 256.
    condition.SetDataLengths({ ZDuration(500.0, 257), ZDuration(1.0 / 3.0, 256) });
    condition.SetThreshold(ZPhysicalQuantity(1234567.0, 0));
    condition.SetOffset(ZPhysicalQuantity(-0.1, 0));
    condition.SetBehavior(Conditions::IsBelow);
    condition.SetUseHardwareTriggering(true);
    condition.SetDelay(ZDuration(250.0, 257));

    QDomDocument document;
    QDomElement element = ConditionElement(document);
    condition.Save(element);
    EXPECT_EQ(element.attribute("PreDataLength"), "0.5");
    // The condition itself reports unit 256 although the length was set in 257, so the conversion
    // is not confined to the saved text.
    EXPECT_EQ(condition.GetDataLengths().first.GetUnit(), 256);
    EXPECT_EQ(element.attribute("Threshold"), "1234567");
    EXPECT_EQ(element.attribute("Behavior"), "IsBelow");
    EXPECT_EQ(element.attribute("Active"), "1");
    EXPECT_EQ(element.attribute("UseHardwareTriggering"), "1");
    EXPECT_EQ(element.attribute("Delay"), "0.25");
    EXPECT_EQ(element.attribute("DataSource"), source->GetEUID().toString(QUuid::WithBraces));

    ZStartCondition loaded;
    loaded.Load(element);
    // EXPECT_EQ compares doubles without tolerance, so the saved text must carry enough digits to
    // give back the same double.
    EXPECT_EQ(loaded.GetThreshold().GetValue(), 1234567.0);
    EXPECT_EQ(loaded.GetOffset().GetValue(), -0.1);
    EXPECT_EQ(loaded.GetDataLengths().second.GetValue(), 1.0 / 3.0);
    EXPECT_EQ(loaded.GetBehavior(), Conditions::IsBelow);
    EXPECT_TRUE(loaded.GetActive());
    EXPECT_TRUE(loaded.GetKeepPreData());
    EXPECT_TRUE(loaded.GetOneShot());
    EXPECT_TRUE(loaded.GetUseHardwareTriggering());
    EXPECT_EQ(loaded.GetDataSourceId(), source->GetEUID());
    EXPECT_TRUE(loaded.HasDelay());
    EXPECT_EQ(loaded.GetDelay().GetValue(), 0.25);

    // Saving the loaded condition and comparing whole elements also catches a difference in
    // attributes that have no check of their own above.
    QDomDocument again;
    QDomElement resaved = ConditionElement(again);
    loaded.Save(resaved);
    QString difference;
    EXPECT_TRUE(SameElement(resaved, element, &difference)) << difference.toStdString();
}

TEST_F(ConditionTest, HostileConditionTextsLoadAsTheReaderSays)
{
    // One attribute with its text, and what must hold for a condition loaded from an element that
    // has no other attribute.
    struct Case
    {
        const char* mAttribute;
        const char* mText;
        std::function<bool(ZStartCondition&)> mHolds;
    };
    // A behavior that is no known name gives 0, but a number is kept as it is, down to
    // -2147483648; 99999999999 is beyond a 32-bit integer and gives 0. For reals the text inf is
    // accepted, while 1e999 exceeds the largest double, about 1.8e308, and gives 0. For Active an
    // empty text means on and yes means off. A delay that is negative or not a number counts as
    // none.
    const std::vector<Case> cases = {
        { "Behavior", "Sideways", [](ZStartCondition& c) { return c.GetBehavior() == 0; } },
        { "Behavior", "7", [](ZStartCondition& c) { return c.GetBehavior() == 7; } },
        { "Behavior", "-2147483648", [](ZStartCondition& c) { return c.GetBehavior() == INT32_MIN; } },
        { "Behavior", "99999999999", [](ZStartCondition& c) { return c.GetBehavior() == 0; } },
        { "Threshold", "nan",
            [](ZStartCondition& c) { return std::isnan(c.GetThreshold().GetRealValue()); } },
        { "Threshold", "inf", [](ZStartCondition& c) { return std::isinf(c.GetThreshold().GetValue()); } },
        { "Threshold", "1e999", [](ZStartCondition& c) { return c.GetThreshold().GetValue() == 0.0; } },
        { "Threshold", "twelve", [](ZStartCondition& c) { return c.GetThreshold().GetValue() == 0.0; } },
        { "PreDataLength", "-1e308",
            [](ZStartCondition& c) { return c.GetDataLengths().first.GetValue() == -1e308; } },
        { "Active", "yes", [](ZStartCondition& c) { return !c.GetActive(); } },
        { "Active", "", [](ZStartCondition& c) { return c.GetActive(); } },
        { "OneShot", "0", [](ZStartCondition& c) { return !c.GetOneShot(); } },
        { "DataSource", "{not-a-uuid}", [](ZStartCondition& c) { return c.GetDataSourceId().isNull(); } },
        { "DataSource", "{6f1c2a3b-0000-4000-8000-000000000001}",
            [](ZStartCondition& c) {
                // Load keeps a well-formed id even though no such source is registered, where
                // SetDataSourceId would refuse it.
                return c.GetDataSourceId() == QUuid("{6f1c2a3b-0000-4000-8000-000000000001}");
            } },
        { "UseHardwareTriggering", "2", [](ZStartCondition& c) { return c.GetUseHardwareTriggering(); } },
        { "Delay", "2.5", [](ZStartCondition& c) { return c.HasDelay() && c.GetDelay().GetValue() == 2.5; } },
        { "Delay", "-1", [](ZStartCondition& c) { return !c.HasDelay(); } },
        { "Delay", "nan", [](ZStartCondition& c) { return !c.HasDelay(); } },
        // A file from before delays were kept has none.
        { "Active", "1", [](ZStartCondition& c) { return !c.HasDelay(); } },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QStringLiteral("%1=%2").arg(testCase.mAttribute, testCase.mText).toStdString());
        ZStartCondition condition;
        // Set beforehand so that a Load which leaves old values alone is caught: yes has to turn
        // Active off, and the 9.0 has to go when Delay is missing or invalid.
        condition.SetActive(true);
        condition.SetDelay(ZDuration(9.0, 256));
        QDomDocument document;
        QDomElement element = ConditionElement(document);
        element.setAttribute(testCase.mAttribute, testCase.mText);
        condition.Load(element);
        EXPECT_TRUE(testCase.mHolds(condition));
    }
    ZStartCondition untouched;
    QDomElement null;
    // A null element has no attributes to read; loading it must still work and leave the condition
    // inactive.
    untouched.Load(null);
    EXPECT_FALSE(untouched.GetActive());
}

TEST_F(ConditionTest, ALoadedConditionFollowsItsSourceOnceTheRepositoryAddsIt)
{
    const QUuid id = QUuid::createUuid();
    ZStartCondition condition;
    QDomDocument document;
    QDomElement element = ConditionElement(document);
    element.setAttribute("DataSource", id.toString(QUuid::WithBraces));
    element.setAttribute("Active", "1");
    condition.Load(element);
    EXPECT_EQ(condition.GetDataSourceId(), id);

    // Built by hand rather than with AddSource, which offers no way to give the measurement the id
    // that was already loaded.
    auto* later = new WatchedMeasurement(1007, "later", nullptr, id);
    mRepository->AddDataSource(later);
    // The deletion proves that the condition began to follow when the source was added: otherwise
    // it would still show the id and have no listener.
    ASSERT_TRUE(mRepository->DeleteDataSource(id, true));
    EXPECT_TRUE(condition.GetDataSourceId().isNull());
    EXPECT_EQ(condition.GetListeners().size(), 1u);
}
