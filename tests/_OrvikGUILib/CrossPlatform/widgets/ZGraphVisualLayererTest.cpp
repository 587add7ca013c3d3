/*
 * Checks how a layerer turns an element's key and its place in a list into z values. A small
 * element class supplies a primary item, two secondary items and a list of dependents; the tests
 * after the first one add, raise, remove or destroy such elements and read the z values back. The
 * order of calls matters: adding and restacking renumber a layer, while inserting and removing
 * change only its list. Layerers and elements refer to each other, so some tests destroy one side
 * while the other still lives.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"

#include <QGraphicsRectItem>
#include <gtest/gtest.h>

#include <memory>

namespace {

// An element with one primary item of a key, optional secondary items and dependent elements.
class LayeredElement : public ZGraphVisualLayeringManagedElement
{
public:
    LayeredElement(ZGraphVisualLayerer* layerer, int key, bool withItem = true)
        : ZGraphVisualLayeringManagedElement(layerer)
        , mKey(key)
    {
        // Without an item GetLayeredItem() hands out a null pointer, and Z() must not be called
        // because it dereferences mItem.
        if (withItem)
            mItem = std::make_unique<QGraphicsRectItem>();
    }

    void CollectDependentElements(std::vector<ZGraphVisualLayeringManagedElement*>& elements) override
    {
        elements.insert(elements.end(), mDependents.begin(), mDependents.end());
    }
    ZGraphVisualLayeredItem GetLayeredItem() override { return ZGraphVisualLayeredItem(mKey, mItem.get()); }
    void OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items) override
    {
        // The secondary items go out under their own key, so they can land in another band than
        // the primary item. The closing entry carries a null item, which the layerer has to cope
        // with.
        for (QGraphicsRectItem& line : mSecondary)
            items.emplace_back(mSecondaryKey, &line);
        items.emplace_back(mKey, nullptr);
    }

    double Z() const { return mItem->zValue(); }

    int mKey;
    std::unique_ptr<QGraphicsRectItem> mItem;
    std::vector<ZGraphVisualLayeringManagedElement*> mDependents;
    QGraphicsRectItem mSecondary[2];
    int mSecondaryKey = 7;
};

TEST(ZGraphVisualLayererTest, BandsFollowTheKeyTable)
{
    // Indexed by key. Each band runs from its base to base + 2, so key 7 gives 19, 20 and 21. Key
    // 6 starts at 17, inside the band of key 5, which is 16 to 18.
    const double bases[] = { 1, 4, 7, 10, 13, 16, 17, 19, 22, 25, 1 };
    for (int key = 0; key <= 10; ++key) {
        // The smallest base is 1, so starting from 0 shows that the values are written even for
        // keys 0 and 10, where the call returns false.
        double low = 0;
        double middle = 0;
        double high = 0;
        EXPECT_EQ(ZGraphVisualLayerer::LayerZRange(key, low, middle, high), key >= 1 && key <= 9) << key;
        EXPECT_EQ(low, bases[key]) << key;
        EXPECT_EQ(middle, bases[key] + 1) << key;
        EXPECT_EQ(high, bases[key] + 2) << key;
    }
}

TEST(ZGraphVisualLayererTest, NewestOnTopWithinTheBandAndSecondaryItemsAtItsBase)
{
    ZGraphVisualLayerer layerer;
    LayeredElement first(&layerer, 7);
    layerer.AddItem(&first);
    EXPECT_DOUBLE_EQ(first.Z(), 21);
    EXPECT_DOUBLE_EQ(first.mSecondary[0].zValue(), 19);

    LayeredElement second(&layerer, 7);
    layerer.AddItem(&second);
    EXPECT_DOUBLE_EQ(second.Z(), 21);
    // Primary items share the upper half of the band, 20 to 21, in steps of 1 / n from the top:
    // two elements get 21 and 20.5, three get 21, 20.667 and 20.333.
    EXPECT_DOUBLE_EQ(first.Z(), 20.5);

    LayeredElement third(&layerer, 7);
    third.mSecondaryKey = 3;
    layerer.AddItem(&third);
    EXPECT_DOUBLE_EQ(third.Z(), 21);
    EXPECT_NEAR(second.Z(), 20.667, 1e-3);
    EXPECT_NEAR(first.Z(), 20.333, 1e-3);
    // Key 3 has its base at 10, so this item leaves the band of its own element.
    EXPECT_DOUBLE_EQ(third.mSecondary[1].zValue(), 10);

    // Raising the oldest puts it first; the list follows.
    layerer.RestackItems(&first);
    EXPECT_DOUBLE_EQ(first.Z(), 21);
    EXPECT_NEAR(second.Z(), 20.333, 1e-3);
    const QList<ZGraphVisualLayeringManagedElement*> order { &first, &third, &second };
    EXPECT_EQ(layerer.GetLayerElements(7), order);
}

TEST(ZGraphVisualLayererTest, RaisingBringsDependentsAlongAndLeavesUnlistedElementsAlone)
{
    ZGraphVisualLayerer layerer;
    LayeredElement tool(&layerer, 6);
    LayeredElement otherTool(&layerer, 6);
    LayeredElement renderer(&layerer, 3);
    layerer.AddItem(&tool);
    layerer.AddItem(&otherTool);
    layerer.AddItem(&renderer);
    ASSERT_DOUBLE_EQ(tool.Z(), 18.5);

    // The renderer is not listed in layer 3 any more, yet its listed tool is raised.
    layerer.RemoveItem(&renderer);
    renderer.mDependents.push_back(&tool);
    // A value outside the bands shows whether the restack touches the unlisted renderer.
    renderer.mItem->setZValue(-5);
    layerer.RestackItems(&renderer);
    EXPECT_TRUE(layerer.GetLayerElements(3).isEmpty());
    EXPECT_DOUBLE_EQ(renderer.Z(), -5);
    EXPECT_DOUBLE_EQ(tool.Z(), 19);
    EXPECT_DOUBLE_EQ(otherTool.Z(), 18.5);

    // Removal leaves the z values until the layer is restacked.
    layerer.RemoveItem(&otherTool);
    EXPECT_DOUBLE_EQ(tool.Z(), 19);
    EXPECT_DOUBLE_EQ(otherTool.Z(), 18.5);

    // Without an item nothing is listed and nothing restacked; null is ignored.
    LayeredElement bare(&layerer, 6, false);
    layerer.AddItem(&bare);
    layerer.AddItem(nullptr);
    layerer.RestackItems(nullptr);
    // The one left is tool: otherTool was removed above and bare has no item.
    EXPECT_EQ(layerer.GetLayerElements(6).size(), 1);

    // Inserting lists without restacking.
    LayeredElement quiet(&layerer, 6);
    quiet.mItem->setZValue(-1);
    layerer.InsertItem(&quiet);
    // Insertion goes to the front of the list, the place that gets the top value at a restack.
    EXPECT_EQ(layerer.GetLayerElements(6).first(), &quiet);
    EXPECT_DOUBLE_EQ(quiet.Z(), -1);
}

TEST(ZGraphVisualLayererTest, AnUnknownKeyFilesUnderKeyOneWithItsOwnBase)
{
    ZGraphVisualLayerer layerer;
    LayeredElement odd(&layerer, 12);
    layerer.AddItem(&odd);
    EXPECT_EQ(layerer.GetLayerElements(1).size(), 1);
    EXPECT_DOUBLE_EQ(odd.Z(), 3);

    LayeredElement plain(&layerer, 1);
    layerer.AddItem(&plain);
    // The band comes from the element passed in and applies to the whole list: key 1 gives 4 to 6,
    // hence 6 and 5.5. Raising odd then moves both into the band 1 to 3, hence 3 and 2.5.
    EXPECT_DOUBLE_EQ(plain.Z(), 6);
    EXPECT_DOUBLE_EQ(odd.Z(), 5.5);
    layerer.RestackItems(&odd);
    EXPECT_DOUBLE_EQ(odd.Z(), 3);
    EXPECT_DOUBLE_EQ(plain.Z(), 2.5);
}

// Listed twice, one removal used to leave the element behind; the next restack then read it after it
// was gone (AddressSanitizer reports that).
TEST(ZGraphVisualLayererTest, AnElementAddedTwiceIsGoneAfterOneRemoval)
{
    ZGraphVisualLayerer layerer;
    LayeredElement kept(&layerer, 2);
    layerer.AddItem(&kept);
    {
        auto twice = std::make_unique<LayeredElement>(&layerer, 2);
        layerer.AddItem(twice.get());
        layerer.InsertItem(twice.get());
        layerer.AddItem(twice.get());
        EXPECT_EQ(layerer.GetLayerElements(2).size(), 2);
        layerer.RemoveItem(twice.get());
        EXPECT_EQ(layerer.GetLayerElements(2).size(), 1);
    }
    layerer.RestackItems(&kept);
    EXPECT_DOUBLE_EQ(kept.Z(), 9);
}

TEST(ZGraphVisualLayererTest, DestroyingTheLayererDetachesItsElementsAlsoFromASecondLayerer)
{
    ZGraphVisualLayerer other;
    auto layerer = std::make_unique<ZGraphVisualLayerer>();
    LayeredElement own(layerer.get(), 4);
    LayeredElement borrowed(&other, 4);
    layerer->AddItem(&own);
    // The element was built for the other layerer and is now listed here too, so destroying this
    // one has to reach into both lists.
    layerer->AddItem(&borrowed);
    other.AddItem(&borrowed);
    layerer.reset();
    EXPECT_EQ(own.GetLayerer(), nullptr);
    EXPECT_EQ(borrowed.GetLayerer(), nullptr);
    EXPECT_TRUE(other.GetLayerElements(4).isEmpty());
}

TEST(ZGraphVisualLayererTest, AnElementDestroyedWhileListedLeavesNothingBehind)
{
    ZGraphVisualLayerer layerer;
    LayeredElement kept(&layerer, 5);
    layerer.AddItem(&kept);
    auto gone = std::make_unique<LayeredElement>(&layerer, 5);
    layerer.AddItem(gone.get());
    const int first = kept.GetElementNumber();
    EXPECT_EQ(gone->GetElementNumber(), first + 1);
    // No RemoveItem() comes first: destruction itself has to take the element off the list.
    gone.reset();
    EXPECT_EQ(layerer.GetLayerElements(5).size(), 1);
    layerer.RestackItems(&kept);
    EXPECT_DOUBLE_EQ(kept.Z(), 18);
}

} // namespace
