/*
 * Checks how the property value types register, compare, order and start out. One table lists the
 * registration functions and what each should provide; another pairs values of one type and states
 * whether they count as equal, tested both with == and through QVariant. The tests that compare
 * variants register the types first, since QVariant compares custom types by content only with
 * registered comparators. The order test goes through QMetaType::compare, and the last one fixes
 * the default values.
 */
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/ZPixmapListType.h"

#include <QDataStream>
#include <QVariant>
#include <gtest/gtest.h>

#include <limits>

namespace {

// mOrdered says whether the type registers the full set of comparators, less-than included, and
// not equality alone.
struct TypeRow
{
    const char* mName;
    int (*mRegister)();
    bool mOrdered;
};

// The names must match the registered ones exactly, because they are looked up as text.
// ZIntRangeSliderType is the one row without an order; its variants still compare for equality, as
// the range slider rows further down show. A new value type needs a row here to be registered by
// RegisterAll.
const TypeRow ValueTypes[] = {
    { "ZListType", &ZListType::RegisterMetaType, true },
    { "ZButtonGroupType", &ZButtonGroupType::RegisterMetaType, true },
    { "ZListWithStateType", &ZListWithStateType::RegisterMetaType, true },
    { "ZPixmapListType", &ZPixmapListType::RegisterMetaType, true },
    { "ZCheckListType", &ZCheckListType::RegisterMetaType, true },
    { "ZCheckListWithStateType", &ZCheckListWithStateType::RegisterMetaType, true },
    { "ZIntMinMaxType", &ZIntMinMaxType::RegisterMetaType, true },
    { "ZIntRangeButtonType", &ZIntRangeButtonType::RegisterMetaType, true },
    { "ZIntRangeSliderType", &ZIntRangeSliderType::RegisterMetaType, false },
    { "ZIntRangeWithStateType", &ZIntRangeWithStateType::RegisterMetaType, true },
    { "ZDoubleRangeType", &ZDoubleRangeType::RegisterMetaType, true },
    { "ZDoubleType", &ZDoubleType::RegisterMetaType, true },
    { "ZCommand", &ZCommand::RegisterMetaType, true },
    { "ZDataTokenProperty", &ZDataTokenProperty::RegisterMetaType, true },
};

// Registering a type again returns the same id, so each test can call this itself and none depends
// on another having run before.
void RegisterAll()
{
    for (const TypeRow& row : ValueTypes)
        row.mRegister();
}

// Two values of one type, compared directly and as variants.
struct EqualityCase
{
    const char* mWhat;
    // The result of == on the plain values. It is worked out while the row is built, because the
    // static type is gone once the values sit in variants.
    bool mDirect;
    QVariant mFirst;
    QVariant mSecond;
    // The expected answer, which applies to the direct comparison and to the variants alike.
    bool mEqual;
};

// Both values must have the same type T, so a row cannot mix two types by accident. The type must
// also be declared to the meta-object system for fromValue to compile.
template <typename T> EqualityCase Compare(const char* what, const T& first, const T& second, bool equal)
{
    return { what, first == second, QVariant::fromValue(first), QVariant::fromValue(second), equal };
}

// Works on a copy and returns it, so the shared constants stay as they are. It reaches fields that
// the constructor calls used here do not set.
template <typename T, typename Change> T Changed(T value, Change change)
{
    change(value);
    return value;
}

// checks maps the position of a name to its tick. A position may be absent, and an absent entry
// differs from none being needed: the maps are compared as they are.
ZCheckListType Checks(const QStringList& names, const QMap<int, bool>& checks)
{
    ZCheckListType list;
    list.mNames = names;
    list.mChecks = checks;
    return list;
}

// The names and the tick at position 1, "Area", are fixed, so two results differ only in the state
// and the last index.
ZCheckListWithStateType ChecksWithState(bool state, int lastIndex)
{
    ZCheckListWithStateType list;
    list.mNames = QStringList({ "Mean", "Area" });
    list.mChecks = { { 1, true } };
    list.mState = state;
    list.mIndex = lastIndex;
    return list;
}

// Only the first four values are part of the bytes; the further id is set afterwards on the
// finished property.
ZDataTokenProperty Token(const QUuid& source, const QUuid& dataSet, int type, int unit, const QUuid& further)
{
    // Through the saved form, which takes any unit.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The order and the 32-bit widths are the layout that the ZDataToken constructor reads: type,
    // source, data set, unit. The stream writes straight into bytes, so they are complete when the
    // token is made on the next line.
    stream << qint32(type) << source << dataSet << qint32(unit);
    ZDataTokenProperty property { ZDataToken(bytes) };
    property.SetFurtherId(further);
    return property;
}

TEST(PropertyValueTypeEquality, EveryTypeIsRegisteredUnderItsNameWithItsComparators)
{
    for (const TypeRow& row : ValueTypes) {
        // The first call gives the id, the lookup by name must find that same id, and a second
        // call must not create another.
        const int id = row.mRegister();
        EXPECT_EQ(QMetaType::type(row.mName), id) << row.mName;
        EXPECT_EQ(row.mRegister(), id) << row.mName;
        EXPECT_EQ(QMetaType::hasRegisteredComparators(id), row.mOrdered) << row.mName;
    }
    // A command carries nothing: no construction, freely moved.
    const QMetaType::TypeFlags flags = QMetaType::typeFlags(qMetaTypeId<ZCommand>());
    // Without this flag the meta-object system may treat a command as plain memory, which is sound
    // only while the type holds nothing that needs a constructor. A field with its own constructor
    // would change the flag.
    EXPECT_FALSE(flags & QMetaType::NeedsConstruction);
    EXPECT_TRUE(flags & QMetaType::MovableType);
    // No converters: a variant of one type is no other.
    EXPECT_FALSE(QVariant::fromValue(ZButtonGroupType(1, { "A" })).canConvert<ZListType>());
    // Both types are built from a minimum, a maximum and a value, yet a property of one type is
    // not accepted where the other is expected.
    EXPECT_FALSE(QVariant::fromValue(ZIntRangeSliderType()).canConvert<ZIntRangeButtonType>());
}

TEST(PropertyValueTypeEquality, EachFieldCountsAsItsTypeSaysDirectlyAndThroughVariants)
{
    RegisterAll();
    const ZListType list(1, { "Solid", "Dashed" }, { false, true });
    const ZButtonGroupType group(1, { "Left", "Right" }, { false, true });
    const ZListWithStateType withState(1, { "Grow", "Fit" }, true);
    const ZPixmapListType pixmaps(1, { "a.png", "b.png" });
    const ZCheckListType checks = Checks({ "Mean", "Area" }, { { 0, true } });
    // Random ids, made once and used for both sides of a row, so tokens match only where a row
    // passes the same ids again.
    const QUuid source = QUuid::createUuid();
    const QUuid dataSet = QUuid::createUuid();
    const ZDataTokenProperty token = Token(source, dataSet, 1000, 256, QUuid());
    // A NaN is unequal to every number, itself included, so a range holding one is never equal to
    // its own copy.
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Rows marked true in spite of a difference show what equality leaves out: the flags of a list
    // with state, the last index of a check list with state, the text of a double, and the source
    // type and further id of a token. For example, 2.5 written as "5/2" equals 2.5 written as
    // "2.50". Code that skips equal values will not notice a change in those fields alone.
    const EqualityCase cases[] = {
        Compare("list: same", list, ZListType(1, { "Solid", "Dashed" }, { false, true }), true),
        Compare("list: index", list, ZListType(0, { "Solid", "Dashed" }, { false, true }), false),
        Compare("list: names", list, ZListType(1, { "Solid", "Dotted" }, { false, true }), false),
        Compare("list: flags", list, ZListType(1, { "Solid", "Dashed" }, { false, false }), false),
        Compare("button group: same", group, ZButtonGroupType(1, { "Left", "Right" }, { false, true }), true),
        Compare(
            "button group: index", group, ZButtonGroupType(0, { "Left", "Right" }, { false, true }), false),
        Compare("button group: names", group, ZButtonGroupType(1, { "Left" }, { false }), false),
        Compare(
            "button group: flags", group, ZButtonGroupType(1, { "Left", "Right" }, { true, true }), false),
        Compare("list with state: same", withState, ZListWithStateType(1, { "Grow", "Fit" }, true), true),
        Compare("list with state: index", withState, ZListWithStateType(0, { "Grow", "Fit" }, true), false),
        Compare("list with state: names", withState, ZListWithStateType(1, { "Grow" }, true), false),
        Compare("list with state: state", withState, ZListWithStateType(1, { "Grow", "Fit" }, false), false),
        Compare("list with state: flags alone", withState,
            Changed(withState,
                [](ZListWithStateType& v) {
                    // withState was built without flags. Setting them changes the value but not
                    // its equality.
                    v.SetFlags({ true, true });
                }),
            true),
        Compare("pixmap list: same", pixmaps, ZPixmapListType(1, { "a.png", "b.png" }), true),
        Compare("pixmap list: index", pixmaps, ZPixmapListType(0, { "a.png", "b.png" }), false),
        Compare("pixmap list: names", pixmaps, ZPixmapListType(1, { "a.png", "c.png" }), false),
        Compare("check list: same", checks, Checks({ "Mean", "Area" }, { { 0, true } }), true),
        Compare("check list: names", checks, Checks({ "Mean" }, { { 0, true } }), false),
        Compare("check list: ticks", checks, Checks({ "Mean", "Area" }, { { 0, false } }), false),
        Compare("check list with state: same", ChecksWithState(true, 1), ChecksWithState(true, 1), true),
        Compare("check list with state: state", ChecksWithState(true, 1), ChecksWithState(false, 1), false),
        Compare("check list with state: ticks", ChecksWithState(true, 1),
            Changed(ChecksWithState(true, 1), [](ZCheckListWithStateType& v) { v.mChecks[0] = true; }),
            false),
        Compare("check list with state: names", ChecksWithState(true, 1),
            Changed(ChecksWithState(true, 1), [](ZCheckListWithStateType& v) { v.mNames.removeLast(); }),
            false),
        Compare("check list with state: last index alone", ChecksWithState(true, 1), ChecksWithState(true, 0),
            true),
        Compare("min max: same", ZIntMinMaxType(1, 9), ZIntMinMaxType(1, 9), true),
        Compare("min max: minimum", ZIntMinMaxType(1, 9), ZIntMinMaxType(2, 9), false),
        Compare("min max: maximum", ZIntMinMaxType(1, 9), ZIntMinMaxType(1, 8), false),
        Compare("range button: same", ZIntRangeButtonType(0, 9, 3), ZIntRangeButtonType(0, 9, 3), true),
        Compare("range button: minimum", ZIntRangeButtonType(0, 9, 3), ZIntRangeButtonType(1, 9, 3), false),
        Compare("range button: maximum", ZIntRangeButtonType(0, 9, 3), ZIntRangeButtonType(0, 8, 3), false),
        Compare("range button: value", ZIntRangeButtonType(0, 9, 3), ZIntRangeButtonType(0, 9, 4), false),
        Compare("range slider: same", ZIntRangeSliderType(0, 9, 3), ZIntRangeSliderType(0, 9, 3), true),
        Compare("range slider: minimum", ZIntRangeSliderType(0, 9, 3), ZIntRangeSliderType(1, 9, 3), false),
        Compare("range slider: maximum", ZIntRangeSliderType(0, 9, 3), ZIntRangeSliderType(0, 8, 3), false),
        Compare("range slider: value", ZIntRangeSliderType(0, 9, 3), ZIntRangeSliderType(0, 9, 4), false),
        Compare("range with state: same", ZIntRangeWithStateType(0, 9, 3, true),
            ZIntRangeWithStateType(0, 9, 3, true), true),
        Compare("range with state: minimum", ZIntRangeWithStateType(0, 9, 3, true),
            ZIntRangeWithStateType(1, 9, 3, true), false),
        Compare("range with state: maximum", ZIntRangeWithStateType(0, 9, 3, true),
            ZIntRangeWithStateType(0, 8, 3, true), false),
        Compare("range with state: value", ZIntRangeWithStateType(0, 9, 3, true),
            ZIntRangeWithStateType(0, 9, 4, true), false),
        Compare("range with state: state", ZIntRangeWithStateType(0, 9, 3, true),
            ZIntRangeWithStateType(0, 9, 3, false), false),
        Compare("double range: same", ZDoubleRangeType(0.5, 4.0, 1.0), ZDoubleRangeType(0.5, 4.0, 1.0), true),
        Compare(
            "double range: minimum", ZDoubleRangeType(0.5, 4.0, 1.0), ZDoubleRangeType(0.0, 4.0, 1.0), false),
        Compare(
            "double range: maximum", ZDoubleRangeType(0.5, 4.0, 1.0), ZDoubleRangeType(0.5, 5.0, 1.0), false),
        Compare(
            "double range: value", ZDoubleRangeType(0.5, 4.0, 1.0), ZDoubleRangeType(0.5, 4.0, 2.0), false),
        Compare("double range: a NaN bound", ZDoubleRangeType(nan, 4.0, 1.0), ZDoubleRangeType(nan, 4.0, 1.0),
            false),
        Compare("double range: a NaN value", ZDoubleRangeType(0.5, 4.0, nan), ZDoubleRangeType(0.5, 4.0, nan),
            false),
        Compare("double: same number, other text", ZDoubleType(2.5, "5/2"), ZDoubleType(2.5, "2.50"), true),
        Compare("double: number", ZDoubleType(2.5, "x"), ZDoubleType(2.25, "x"), false),
        Compare("command: never equal", ZCommand(), ZCommand(), false),
        Compare("token: same", token, Token(source, dataSet, 1000, 256, QUuid()), true),
        Compare("token: source type and further id alone", token,
            Token(source, dataSet, 1007, 256, QUuid::createUuid()), true),
        Compare("token: source", token, Token(QUuid::createUuid(), dataSet, 1000, 256, QUuid()), false),
        Compare("token: data set", token, Token(source, QUuid(), 1000, 256, QUuid()), false),
        Compare("token: unit", token, Token(source, dataSet, 1000, 257, QUuid()), false),
    };
    for (const EqualityCase& c : cases) {
        EXPECT_EQ(c.mDirect, c.mEqual) << c.mWhat;
        // Goes through the registered comparators. A type whose == is right but whose registration
        // is absent could pass the check above and fail here.
        EXPECT_EQ(c.mFirst == c.mSecond, c.mEqual) << c.mWhat << " (variants)";
    }
    // One variant of a NaN range or a command is not even equal to itself.
    const QVariant nanRange = QVariant::fromValue(ZDoubleRangeType(nan, 1.0, 0.0));
    // Both sides are the same variant, so this also shows that QVariant asks the comparator
    // instead of taking one object as equal to itself.
    EXPECT_NE(nanRange, nanRange);
    const QVariant command = QVariant::fromValue(ZCommand());
    EXPECT_NE(command, command);
}

TEST(PropertyValueTypeEquality, OrderingsAreTheRegisteredOnes)
{
    RegisterAll();
    struct OrderCase
    {
        const char* mWhat;
        QVariant mFirst;
        QVariant mSecond;
        // Whether mFirst orders before mSecond; false covers both "greater" and "neither".
        bool mLess;
    };
    // The other fields are often chosen to point the opposite way, so that a wrong sort key shows.
    // ZIntMinMaxType(1, 100) comes before (2, 0) because 1 < 2, although its maximum is larger,
    // and one name "z" comes before two names because only the number counts.
    // ZIntRangeWithStateType orders by its minimum, unlike ZIntRangeButtonType, which orders by
    // its value.
    const OrderCase cases[] = {
        { "list by index", QVariant::fromValue(ZListType(2, { "a" })), QVariant::fromValue(ZListType(3, {})),
            true },
        { "list with state by index", QVariant::fromValue(ZListWithStateType(1, {}, true)),
            QVariant::fromValue(ZListWithStateType(0, { "a", "b" }, false)), false },
        { "pixmaps by index", QVariant::fromValue(ZPixmapListType(0, { "b" })),
            QVariant::fromValue(ZPixmapListType(1, { "a" })), true },
        { "check list by number of names", QVariant::fromValue(Checks({ "z" }, {})),
            QVariant::fromValue(Checks({ "a", "b" }, {})), true },
        { "min max by minimum", QVariant::fromValue(ZIntMinMaxType(1, 100)),
            QVariant::fromValue(ZIntMinMaxType(2, 0)), true },
        { "range with state by minimum", QVariant::fromValue(ZIntRangeWithStateType(5, 9, 0, false)),
            QVariant::fromValue(ZIntRangeWithStateType(4, 99, 99, true)), false },
        { "double range by minimum", QVariant::fromValue(ZDoubleRangeType(0.1, 1.0, 1.0)),
            QVariant::fromValue(ZDoubleRangeType(0.2, 0.0, 0.0)), true },
        { "double by number", QVariant::fromValue(ZDoubleType(1.0, "z")),
            QVariant::fromValue(ZDoubleType(2.0, "a")), true },
        { "command never", QVariant::fromValue(ZCommand()), QVariant::fromValue(ZCommand()), false },
    };
    for (const OrderCase& c : cases) {
        int order = 0;
        // constData hands over untyped pointers, and only the first variant's type is passed on.
        // Both variants of a row must therefore hold the same type, or the second would be read as
        // something it is not.
        ASSERT_TRUE(
            QMetaType::compare(c.mFirst.constData(), c.mSecond.constData(), c.mFirst.userType(), &order))
            << c.mWhat;
        // Only a negative order means less. Two commands are unequal and yet neither comes first,
        // so the result must not be negative.
        EXPECT_EQ(order < 0, c.mLess) << c.mWhat;
    }
}

TEST(PropertyValueTypeEquality, DefaultValuesAreTheInitialOnes)
{
    // The defaults differ between similar types: a button group starts with no choice, -1, while a
    // pixmap list starts at position 0.
    EXPECT_EQ(ZButtonGroupType().GetIndex(), -1);
    EXPECT_EQ(ZPixmapListType().mIndex, 0);
    EXPECT_TRUE(ZCheckListType().mNames.isEmpty());
    // The ranges start at 0 to 100, and those with a value start at 0. Comparing with a built
    // value checks all fields that count for equality at once.
    EXPECT_EQ(ZIntMinMaxType(), ZIntMinMaxType(0, 100));
    EXPECT_EQ(ZIntRangeSliderType(), ZIntRangeSliderType(0, 100, 0));
    EXPECT_EQ(ZIntRangeWithStateType(), ZIntRangeWithStateType(0, 100, 0, false));
    EXPECT_EQ(ZDoubleRangeType(), ZDoubleRangeType(0.0, 100.0, 0.0));
    EXPECT_EQ(ZDoubleType().mNumber, 0.0);
    EXPECT_TRUE(ZDoubleType().mText.isEmpty());
    // A variant of another type yields the initial value.
    EXPECT_EQ(QVariant(5).value<ZIntMinMaxType>(), ZIntMinMaxType());
}

} // namespace
