/*
 * Drives property managers whose value is made of several parts, each part shown as a sub-property
 * held by a sub-manager. A table of cases runs two tests alike over four such managers: one counts
 * the edits that leave a manager, the other counts the sub-properties left after many rebuilds.
 * The remaining tests take one manager at a time and look at labels, value texts, deletion and the
 * agreement of parts with the whole. Every test registers the value types first, then adds an item
 * and pushes values into it. Where signals are logged, reading the log empties it, so each
 * expectation sees only what came since the last one.
 */
#include "tests/CrossPlatform/properties/managers/PropertyManagerFamily.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZMinMaxPropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "framework/constants/PanelToolConstants.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Only ticked places get an entry in mChecks; an unticked place has no key at all. Places count
// from zero, so three runs with { 1 } tick "Run 2" alone. The indexes are not checked against the
// number of names.
ZCheckListType CompoundCheckList(const QStringList& names, const QList<int>& ticked)
{
    ZCheckListType list;
    list.mNames = names;
    for (int index : ticked)
        list.mChecks.insert(index, true);
    return list;
}

// Fills names and ticks just as CompoundCheckList does, so the same arguments describe the same
// inner list. The test of the check list with state relies on this when it compares the inner list
// with the whole value.
ZCheckListWithStateType CompoundCheckListWithState(
    const QStringList& names, const QList<int>& ticked, bool state)
{
    ZCheckListWithStateType value;
    value.mNames = names;
    for (int index : ticked)
        value.mChecks.insert(index, true);
    value.mState = state;
    return value;
}

// The whole values a compound manager sent towards the objects, in order.
class CompoundEdits
{
public:
    // The lambda holds a raw this and the connection has no receiver object, so it ends only with
    // the manager. Declare the log after the manager and push no values once the log is gone.
    explicit CompoundEdits(ZPropertyManagerBase& manager)
    {
        // ValueChanged has a second overload without the value, so the wanted one must be named.
        // Listening to this one alone makes one edit one entry.
        QObject::connect(&manager,
            qOverload<QtProperty*, const QVariant&>(&ZPropertyManagerBase::ValueChanged),
            [this](QtProperty*, const QVariant& value) { mValues << value; });
    }
    // Two calls in a row give the edits and then an empty list, which lets a test prove that a
    // step sent nothing.
    QVariantList Take()
    {
        const QVariantList taken = mValues;
        mValues.clear();
        return taken;
    }

private:
    QVariantList mValues;
};

// The sub-property with that index among the item's, or among those of its sub-property.
QtProperty* CompoundSub(QtProperty* item, int index, int nested = -1)
{
    // QList::value gives a null pointer for an index outside the list, where at() would assert, so
    // an absent sub-property comes back as null.
    QtProperty* sub = item->subProperties().value(index);
    // The default of -1 stops at the first level. With index 1 and nested 1, the second
    // sub-property of the item's second sub-property is returned.
    return sub && nested >= 0 ? sub->subProperties().value(nested) : sub;
}

// One row of the table. mAfterPartEdit must be mValue with nothing but the edited part changed,
// and mWholeValue must differ from both, because a push of the value already held sends no edit
// and the counts would not come out.
struct CompoundCase
{
    const char* mName;
    // Returns a bare new object that the caller owns; both tests put it into a unique_ptr at once.
    std::function<ZPropertyManagerBase*()> mMake;
    QVariant mValue;
    // Edits one part in its sub-property, as a browser's editor would.
    std::function<void(ZPropertyManagerBase&, QtProperty*)> mEditPart;
    QVariant mAfterPartEdit;
    // In the three rows with names this also changes how many there are, so pushing it replaces
    // the choices and not just the ticks or the index.
    QVariant mWholeValue;
    // Every item the sub-managers hold.
    std::function<int(ZPropertyManagerBase&)> mSubItems;
};

// The lambdas of a row cast the base manager to its own class without a check. That holds only
// while mMake in the same row makes that very class, so change them together.
std::vector<CompoundCase> CompoundCases()
{
    const QStringList runs = { "Run 1", "Run 2", "Run 3" };
    const QStringList modes = { "Grow", "Fit" };
    return {
        { "check list", [] { return new ZCheckListPropertyManager; },
            QVariant::fromValue(CompoundCheckList(runs, {})),
            [](ZPropertyManagerBase& manager, QtProperty* item) {
                // Index 1 is the switch of "Run 2", so the ticks go from none to { 1 }.
                static_cast<ZCheckListPropertyManager&>(manager).GetBoolPropertyManager()->SetValue(
                    CompoundSub(item, 1), true);
            },
            QVariant::fromValue(CompoundCheckList(runs, { 1 })),
            QVariant::fromValue(CompoundCheckList({ "Mean", "Area" }, { 0 })),
            [](ZPropertyManagerBase& manager) {
                // There is one switch for each name, so the starting value with three runs counts
                // 3.
                return static_cast<ZCheckListPropertyManager&>(manager)
                    .GetBoolPropertyManager()
                    ->properties()
                    .size();
            } },
        { "check list with state", [] { return new ZCheckListTypeWithStatePropertyManager; },
            QVariant::fromValue(CompoundCheckListWithState(runs, {}, true)),
            [](ZPropertyManagerBase& manager, QtProperty* item) {
                // The edit starts two levels down: sub-property 1 of the item is the check list,
                // and sub-property 1 of that is the switch of "Run 2". It has to climb through the
                // check list manager before the whole value goes out, with the state still true.
                static_cast<ZCheckListTypeWithStatePropertyManager&>(manager)
                    .GetCheckListPropertyManager()
                    ->GetBoolPropertyManager()
                    ->SetValue(CompoundSub(item, 1, 1), true);
            },
            QVariant::fromValue(CompoundCheckListWithState(runs, { 1 }, true)),
            QVariant::fromValue(CompoundCheckListWithState({ "Mean", "Area" }, { 0 }, false)),
            [](ZPropertyManagerBase& manager) {
                auto& withState = static_cast<ZCheckListTypeWithStatePropertyManager&>(manager);
                // The parts lie in three managers, so all are added up: one state, one check list
                // and three switches make 5 for the starting value.
                return withState.GetStatePropertyManager()->properties().size()
                    + withState.GetCheckListPropertyManager()->properties().size()
                    + withState.GetCheckListPropertyManager()->GetBoolPropertyManager()->properties().size();
            } },
        { "list with state", [] { return new ZListTypeWithStatePropertyManager; },
            QVariant::fromValue(ZListWithStateType(0, modes, false)),
            [](ZPropertyManagerBase& manager, QtProperty* item) {
                // The state is sub-property 0. It turns from false to true while the index 0 and
                // the modes stay as they were.
                static_cast<ZListTypeWithStatePropertyManager&>(manager).GetStatePropertyManager()->SetValue(
                    CompoundSub(item, 0), true);
            },
            QVariant::fromValue(ZListWithStateType(0, modes, true)),
            QVariant::fromValue(ZListWithStateType(1, { "Left", "Right", "Both" }, true)),
            [](ZPropertyManagerBase& manager) {
                auto& withState = static_cast<ZListTypeWithStatePropertyManager&>(manager);
                // One state and one list make 2, however many modes the list offers.
                return withState.GetStatePropertyManager()->properties().size()
                    + withState.GetListTypePropertyManager()->properties().size();
            } },
        { "minimum and maximum", [] { return new ZMinMaxPropertyManager; },
            QVariant::fromValue(ZIntMinMaxType(20, 80)),
            [](ZPropertyManagerBase& manager, QtProperty* item) {
                // Sub-property 0 is the lower bound, so 20 to 80 becomes 5 to 80.
                static_cast<ZMinMaxPropertyManager&>(manager).GetIntPropertyManager()->SetValue(
                    CompoundSub(item, 0), 5);
            },
            QVariant::fromValue(ZIntMinMaxType(5, 80)), QVariant::fromValue(ZIntMinMaxType(10, 50)),
            [](ZPropertyManagerBase& manager) {
                return static_cast<ZMinMaxPropertyManager&>(manager)
                    .GetIntPropertyManager()
                    ->properties()
                    .size();
            } },
    };
}

// The steps build on each other, since what counts as a change depends on the value held before.
// In the row of bounds the item holds 20 to 80, then 5 to 80, then 10 to 50 twice, then 20 to 80
// again from the object's side.
TEST(CompoundPropertyManagers, APartEditAndAWholeValueEachMakeOneEditOfTheWholeValue)
{
    // The expectations compare QVariants that hold custom types, which needs the comparators
    // registered first.
    RegisterManagedValueTypes();
    for (const CompoundCase& c : CompoundCases()) {
        SCOPED_TRACE(c.mName);
        std::unique_ptr<ZPropertyManagerBase> manager(c.mMake());
        QtProperty* item = manager->addProperty("Runs");
        manager->SetValue(item, c.mValue);
        // Connected after the starting value is set, so that push is not among the counted edits.
        CompoundEdits edits(*manager);

        // The part is changed in the sub-manager, yet the edit is expected from the outer manager,
        // once and with the whole value.
        c.mEditPart(*manager, item);
        EXPECT_EQ(edits.Take(), QVariantList({ c.mAfterPartEdit }));
        EXPECT_EQ(manager->Value(item), c.mAfterPartEdit);

        // A whole value may write several sub-properties, and none of those writes may come back
        // as an edit. Going from 5 to 80 to 10 to 50 moves both bounds, but a half-way pair such
        // as 10 to 80 must not appear.
        manager->SetValue(item, c.mWholeValue);
        EXPECT_EQ(edits.Take(), QVariantList({ c.mWholeValue }));
        manager->SetValue(item, c.mWholeValue);
        EXPECT_EQ(edits.Take(), QVariantList());

        // News from the object never travels towards the objects.
        manager->UpdateValue(item, c.mValue);
        EXPECT_EQ(manager->Value(item), c.mValue);
        EXPECT_EQ(edits.Take(), QVariantList());

        // Under the values-differ mark the held value is one edit, not an endless echo of the parts.
        dynamic_cast<ZProperty*>(item)->SetValuesDiffer(true);
        // The update above already left mValue in the item, so without the mark this push would
        // send nothing.
        manager->SetValue(item, c.mValue);
        EXPECT_EQ(edits.Take(), QVariantList({ c.mValue }));
    }
}

// Counts what the sub-managers hold before and after the rounds. The count depends on the shape of
// the value, so both counts are taken while the item holds mValue.
TEST(CompoundPropertyManagers, RebuildingAnItemAHundredTimesLeavesNoSubPropertiesBehind)
{
    RegisterManagedValueTypes();
    for (const CompoundCase& c : CompoundCases()) {
        SCOPED_TRACE(c.mName);
        std::unique_ptr<ZPropertyManagerBase> manager(c.mMake());
        manager->SetValue(manager->addProperty("Runs"), c.mValue);
        const int subItems = c.mSubItems(*manager);
        // With a count of zero the comparison at the end would hold without proving anything.
        EXPECT_GT(subItems, 0);
        for (int rebuild = 0; rebuild < 100; ++rebuild) {
            manager->clear();
            QtProperty* item = manager->addProperty("Runs");
            // Odd rounds push the other value first. The last round, 99, is odd, so in the plain
            // check list two switches have to give way to three just before the final count.
            manager->SetValue(item, rebuild % 2 ? c.mWholeValue : c.mValue);
            // Brings each round back to the starting shape, whichever value was pushed before it.
            manager->UpdateValue(item, c.mValue);
        }
        EXPECT_EQ(c.mSubItems(*manager), subItems);
        // Clearing must empty the lookup by name as well; otherwise 101 items would be found here,
        // the first and one for each round.
        EXPECT_EQ(manager->GetPropertiesByName("Runs").size(), 1);
    }
}

// Follows one item through new names, new ticks, a deleted switch and new names again. Pointers to
// the switches tell whether they were kept or made anew.
TEST(CompoundPropertyManagers, ACheckListMakesItsSwitchesAnewOnlyWhenTheNamesChange)
{
    RegisterManagedValueTypes();
    ZCheckListPropertyManager manager;
    ZBoolPropertyManager* switches = manager.GetBoolPropertyManager();
    QtProperty* item = manager.addProperty("Statistics");
    EXPECT_TRUE(item->subProperties().isEmpty());
    // An item of this manager holds an empty check list from the start, not an invalid value.
    EXPECT_EQ(manager.Value(item), QVariant::fromValue(ZCheckListType()));

    manager.SetValue(item, QVariant::fromValue(CompoundCheckList({ "Mean", "Area", "Slope" }, { 0, 2 })));
    // Keeps the pointers themselves, so that later checks can tell the same switches from new ones
    // with equal labels.
    const QList<QtProperty*> first = item->subProperties();
    // Stops the test here if the count is wrong, as the at() calls below need all three entries.
    ASSERT_EQ(first.size(), 3);
    QStringList labels;
    for (QtProperty* sub : first) {
        labels << sub->propertyName();
        EXPECT_EQ(sub->internalName(), QString());
    }
    EXPECT_EQ(labels, QStringList({ "Mean", "Area", "Slope" }));
    EXPECT_EQ(switches->Value(first.at(0)), QVariant(true));
    EXPECT_EQ(switches->Value(first.at(1)), QVariant(false));
    // The text joins the ticked names in list order by a comma without a space: ticks { 0, 2 }
    // give "Mean,Slope".
    EXPECT_EQ(item->valueText(), "Mean,Slope");

    // Ticks alone reach the same switches.
    manager.SetValue(item, QVariant::fromValue(CompoundCheckList({ "Mean", "Area", "Slope" }, { 1 })));
    // Compares pointers, so equal labels on new switches would not pass.
    EXPECT_EQ(item->subProperties(), first);
    EXPECT_EQ(switches->Value(first.at(0)), QVariant(false));
    EXPECT_EQ(switches->Value(first.at(1)), QVariant(true));
    EXPECT_EQ(item->valueText(), "Area");

    // A destroyed switch leaves its place empty; the others keep theirs and still take their ticks.
    delete first.at(1);
    // The names stay the same, so nothing is rebuilt. Tick 2 still means "Slope", although that
    // switch is now the second of the two that remain.
    manager.UpdateValue(item, QVariant::fromValue(CompoundCheckList({ "Mean", "Area", "Slope" }, { 2 })));
    EXPECT_EQ(switches->Value(first.at(2)), QVariant(true));
    EXPECT_EQ(switches->properties().size(), 2);

    // New names replace the switches. The total of 2 below shows that the two old ones are gone,
    // so the pointers in first must not be used from here on.
    manager.SetValue(item, QVariant::fromValue(CompoundCheckList({ "Left", "Right" }, {})));
    ASSERT_EQ(item->subProperties().size(), 2);
    EXPECT_EQ(item->subProperties().at(1)->propertyName(), "Right");
    EXPECT_EQ(switches->properties().size(), 2);
    EXPECT_EQ(item->valueText(), QString());
}

// Checks that the inner check list follows the whole value both when it is set and when it is
// updated, and that a later tick starts from what the inner list shows.
TEST(CompoundPropertyManagers, ACheckListWithStateKeepsItsCheckListInStepOnBothRoads)
{
    RegisterManagedValueTypes();
    ZCheckListTypeWithStatePropertyManager manager;
    ZCheckListPropertyManager* lists = manager.GetCheckListPropertyManager();
    QtProperty* item = manager.addProperty("CurveFits");
    auto* zItem = dynamic_cast<ZProperty*>(item);
    // The sub-properties already exist when these names are set; the labels are checked after the
    // next value is pushed.
    zItem->mStateDisplayName = "Show fits";
    zItem->mListDisplayName = "Fits";
    ASSERT_EQ(item->subProperties().size(), 2);
    QtProperty* state = CompoundSub(item, 0);
    QtProperty* list = CompoundSub(item, 1);
    const QStringList fits = { "Linear", "Quadratic" };

    manager.SetValue(item, QVariant::fromValue(CompoundCheckListWithState(fits, {}, false)));
    EXPECT_EQ(state->propertyName(), "Show fits");
    EXPECT_EQ(list->propertyName(), "Fits");
    // Holds one of the two functions that push a value. They share a signature, so the same steps
    // run over both.
    struct Road
    {
        const char* mName;
        void (ZPropertyManagerBase::*mPush)(QtProperty*, const QVariant&);
    };
    // Each round ends with no ticks and the state off, just as it began, so the second road has
    // real changes to carry too.
    for (const Road& road : { Road { "edit", &ZPropertyManagerBase::SetValue },
             Road { "news", &ZPropertyManagerBase::UpdateValue } }) {
        SCOPED_TRACE(road.mName);
        (manager.*road.mPush)(item, QVariant::fromValue(CompoundCheckListWithState(fits, { 0 }, true)));
        EXPECT_EQ(lists->Value(list), QVariant::fromValue(CompoundCheckList(fits, { 0 })));
        EXPECT_EQ(manager.GetStatePropertyManager()->Value(state), QVariant(true));
        (manager.*road.mPush)(item, QVariant::fromValue(CompoundCheckListWithState(fits, {}, false)));
        EXPECT_EQ(lists->Value(list), QVariant::fromValue(CompoundCheckList(fits, {})));
    }

    // A tick after a change of ticks alone carries the current ticks, not the former ones.
    manager.SetValue(item, QVariant::fromValue(CompoundCheckListWithState(fits, { 0 }, true)));
    CompoundEdits edits(manager);
    // Tick 0 is already held, so ticking place 1 must give { 0, 1 }. Starting from the former
    // empty ticks would give { 1 }.
    lists->GetBoolPropertyManager()->SetValue(CompoundSub(list, 1), true);
    EXPECT_EQ(edits.Take(),
        QVariantList({ QVariant::fromValue(CompoundCheckListWithState(fits, { 0, 1 }, true)) }));

    // Deleting the item deletes its two sub-properties with it.
    delete item;
    EXPECT_TRUE(manager.GetStatePropertyManager()->properties().isEmpty());
    EXPECT_TRUE(lists->properties().isEmpty());
}

// The names belong to the whole value; an edit in the inner list may move the index but not bring
// names of its own.
TEST(CompoundPropertyManagers, AListWithStateTakesOnlyTheChosenIndexFromItsList)
{
    RegisterManagedValueTypes();
    ZListTypeWithStatePropertyManager manager;
    QtProperty* item = manager.addProperty("AutoScale");
    dynamic_cast<ZProperty*>(item)->mListDisplayName = "Mode";
    QtProperty* list = CompoundSub(item, 1);
    const QStringList modes = { "Grow", "Fit" };
    manager.SetValue(item, QVariant::fromValue(ZListWithStateType(0, modes, true)));
    EXPECT_EQ(list->propertyName(), "Mode");
    EXPECT_EQ(manager.GetListTypePropertyManager()->Value(list), QVariant::fromValue(ZListType(0, modes)));

    CompoundEdits edits(manager);
    // The names pushed here differ from the modes on purpose: the edit must carry index 1 together
    // with "Grow" and "Fit".
    manager.GetListTypePropertyManager()->SetValue(
        list, QVariant::fromValue(ZListType(1, { "Other", "Names" })));
    EXPECT_EQ(edits.Take(), QVariantList({ QVariant::fromValue(ZListWithStateType(1, modes, true)) }));
    EXPECT_EQ(item->valueText(), QString());
}

TEST(CompoundPropertyManagers, AMinimumAndMaximumNamesItsBoundsAndShowsTheRange)
{
    RegisterManagedValueTypes();
    ZMinMaxPropertyManager manager;
    ZIntPropertyManager* bounds = manager.GetIntPropertyManager();
    QtProperty* item = manager.addProperty("Limits");
    QtProperty* lower = CompoundSub(item, 0);
    QtProperty* upper = CompoundSub(item, 1);
    EXPECT_EQ(manager.Value(item), QVariant::fromValue(ZIntMinMaxType(0, 100)));
    EXPECT_EQ(bounds->Value(lower), QVariant(0));
    // The item starts with 0 to 100 while both bounds start at 0. The bounds take the item's
    // numbers with the first push.
    EXPECT_EQ(bounds->Value(upper), QVariant(0));
    EXPECT_EQ(lower->propertyName(), "Lower");

    // The names arrive with a pair equal to the held one too.
    auto* zItem = dynamic_cast<ZProperty*>(item);
    zItem->SetAttribute("rangeLowerString", "Low");
    zItem->SetAttribute("rangeUpperString", "High");
    CompoundEdits edits(manager);
    // The pair equals the held one, so no edit may go out, yet the labels change and the upper
    // bound moves from 0 to 100. That move must not return as an edit of a part either.
    manager.SetValue(item, QVariant::fromValue(ZIntMinMaxType(0, 100)));
    EXPECT_EQ(lower->propertyName(), "Low");
    EXPECT_EQ(upper->propertyName(), "High");
    EXPECT_EQ(bounds->Value(upper), QVariant(100));
    EXPECT_EQ(edits.Take(), QVariantList());
    EXPECT_EQ(manager.Value(item), QVariant::fromValue(ZIntMinMaxType(0, 100)));

    manager.UpdateValue(item, QVariant::fromValue(ZIntMinMaxType(-5, 5)));
    EXPECT_EQ(bounds->Value(lower), QVariant(-5));
    EXPECT_EQ(edits.Take(), QVariantList());
    // The table of texts is shared by the whole program, so the entry is put back below. EXPECT_EQ
    // lets the test run on after a mismatch, so the restoring line is still reached.
    const QString savedRange = PropertyTexts[PropertyRangeValueText];
    PropertyTexts[PropertyRangeValueText] = "%1..%2%3";
    EXPECT_EQ(item->valueText(), "-5..5");
    PropertyTexts[PropertyRangeValueText] = savedRange;
}

} // namespace
