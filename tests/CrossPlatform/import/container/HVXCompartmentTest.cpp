/*
 * Checks who owns the compartment inside an HVXCompartment and how items are read through it. A
 * counting subclass shows when the holder deletes what it was given, and a recipe-made container
 * in memory feeds the item walk.
 */
#include "CrossPlatform/import/container/HVXCompartment.h"
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/HVXItem.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Counts the compartments alive, to see who deletes them.
class CountedCompartment : public Compartment
{
public:
    CountedCompartment() { ++sAlive; }
    ~CountedCompartment() override { --sAlive; }
    static int sAlive;
};
int CountedCompartment::sAlive = 0;

TEST(HVXCompartmentTest, HoldsAndOwnsItsCompartment)
{
    {
        HVXCompartment empty;
        ASSERT_NE(empty.GetCompartment(), nullptr);
        int32_t value = 0;
        EXPECT_EQ(empty.GetCompartment()->GetInt32(1, value), Compartment::NoSuchId);
        empty.SetCompartment(new CountedCompartment);
        EXPECT_EQ(CountedCompartment::sAlive, 1);
        // Setting another compartment deletes the owned one, and null leaves the holder empty with
        // status -1 until EnsureCompartment makes a new one.
        empty.SetCompartment(nullptr);
        EXPECT_EQ(CountedCompartment::sAlive, 0);
        EXPECT_EQ(empty.GetCompartment(), nullptr);
        EXPECT_EQ(empty.GetStatus(), -1);
        empty.EnsureCompartment();
        EXPECT_NE(empty.GetCompartment(), nullptr);
    }
    {
        HVXCompartment held(new CountedCompartment);
        EXPECT_EQ(CountedCompartment::sAlive, 1);
    }
    EXPECT_EQ(CountedCompartment::sAlive, 0);
    CountedCompartment kept;
    {
        HVXCompartment borrowed(&kept);
        // The compartment lives on the stack, so ownership must be given up before the holder goes
        // out of scope and would delete it.
        borrowed.SetOwns(false);
    }
    EXPECT_EQ(CountedCompartment::sAlive, 1);
    // Destroying a holder built on null must also work.
    HVXCompartment none(nullptr);
}

TEST(HVXCompartmentTest, ItemsReadDepthFirstThroughListedChildren)
{
    const QByteArray bytes = ImportFixtureRecipes::Make(QStringLiteral("container"), QStringLiteral("items"));
    auto c = std::make_unique<Compartment>();
    ASSERT_EQ(c->OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), 0);
    // The release hands the compartment over to the reader, which deletes it.
    HVXCompartment reader(c.release());
    std::vector<HVXItem> items;
    reader.ReadAllItems(items);
    ASSERT_EQ(items.size(), 4u);
    const int32_t ids[] = { 1, 2, 3, 4 };
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].mId, ids[i]);
        EXPECT_EQ(items[i].mName.GetText(), QStringLiteral("item %1").arg(ids[i]));
        EXPECT_EQ(items[i].mSecondText.GetText(), QStringLiteral("second"));
        EXPECT_EQ(items[i].mValue, ids[i] * 10);
    }
    EXPECT_FALSE(items[1].mFlag);
    EXPECT_TRUE(items[2].mFlag);
    // Each data byte is the item's id plus its index, here 3 + 31 = 34.
    EXPECT_EQ(items[2].mData[31], uint8_t(3 + 31));
    EXPECT_EQ(reader.GetStatus(), 0);
    HVXItem missing;
    // The walk found four items, yet asking for 3 directly finds none, and that failure is not
    // kept as the reader's status.
    EXPECT_EQ(reader.ReadItem(missing, 3), Compartment::NoSuchOccurrence);
    EXPECT_EQ(reader.GetStatus(), 0);
}

} // namespace
