/*
 * Checks which parts of a data token property decide equality: a row copies one base value,
 * changes a single part and states whether the copy still equals the base. A second test fixes
 * what a default value holds.
 */
#include "CrossPlatform/properties/ZDataTokenProperty.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <functional>

TEST(ZDataTokenPropertyTest, EqualWhenSourceDataSetAndUnitAgree)
{
    ZDataToken token;
    token.SetEUID(QUuid::createUuid());
    token.SetDataSetID(QUuid::createUuid());
    token.SetDataSourceType(3);
    const ZDataTokenProperty base(token, QStringLiteral("Position"));
    struct Case
    {
        const char* mWhat;
        std::function<void(ZDataTokenProperty&)> mChange;
        bool mEqual;
    };
    // Source type 9 against 3 still compares equal, while a null data set id against a set one
    // doesn't.
    const Case cases[] = {
        { "display text", [](ZDataTokenProperty& p) { p.SetDisplayText(QStringLiteral("x")); }, true },
        { "further id", [](ZDataTokenProperty& p) { p.SetFurtherId(QUuid::createUuid()); }, true },
        { "source type", [](ZDataTokenProperty& p) { p.SetDataSourceType(9); }, true },
        { "source", [](ZDataTokenProperty& p) { p.SetEUID(QUuid::createUuid()); }, false },
        { "data set", [](ZDataTokenProperty& p) { p.SetDataSetID(QUuid()); }, false },
    };
    for (const Case& row : cases) {
        ZDataTokenProperty other = base;
        row.mChange(other);
        EXPECT_EQ(other == base, row.mEqual) << row.mWhat;
    }
    // The type is registered before two variants holding it are compared. The right side has no
    // display text and must still be equal.
    ZDataTokenProperty::RegisterMetaType();
    EXPECT_EQ(QVariant::fromValue(base), QVariant::fromValue(ZDataTokenProperty(token)));
}

TEST(ZDataTokenPropertyTest, ADefaultValueRefersToNothing)
{
    const ZDataTokenProperty empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.GetDisplayText().isEmpty());
    EXPECT_TRUE(empty.GetFurtherId().isNull());
    EXPECT_TRUE(static_cast<const ZDataToken&>(empty) == ZDataToken::Null());
}
