/*
 * Drives ItemSelectionTracker with clicks, rubber bands, rebuilds, removals and moves over a strip
 * of ten items, and checks the functions that encode dragged indices and turn a drop into moves.
 * The selected flags live in the items, while the tracker reports count, range, anchor and current
 * item, so the tests compare both sides after an action. An index of -1 means there is no range or
 * no current item. The move lists are applied one step after another, forward and then back.
 */
#include "framework/core/selection/ItemSelectionTracker.h"
#include "framework/core/selection/DraggedIndices.h"
#include "framework/core/selection/ISelectableItem.h"
#include "framework/core/selection/ISelectableItemsOwner.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
class FakeItem : public ISelectableItem
{
public:
    explicit FakeItem(QRect geometry)
        : mGeometry(geometry)
    {
    }
    bool IsSelected() const override { return mSelected; }
    // Reports whether the flag changed, not whether the item is selected: setting the same value
    // twice gives false the second time.
    bool SetSelected(bool selected) override
    {
        const bool changed = selected != mSelected;
        mSelected = selected;
        return changed;
    }
    QRect GetGeometry() const override { return mGeometry; }
    QWidget* GetWidget() const override { return nullptr; }

private:
    QRect mGeometry;
    bool mSelected = false;
};

// A strip of items, each 10 pixels wide, side by side.
class FakeStrip : public ISelectableItemsOwner
{
public:
    explicit FakeStrip(int count)
    {
        // Item i covers the x values from 10 * i to 10 * i + 9, so item 3 runs from 30 to 39. The
        // rubber band test depends on these edges.
        for (int i = 0; i < count; ++i)
            mItems.push_back(std::make_unique<FakeItem>(QRect(i * 10, 0, 10, 10)));
    }
    int GetItemCount() const override { return int(mItems.size()); }
    // Items are found by address. A null pointer or an item of another strip gives -1, as no
    // element of mItems is null.
    int GetItemIndex(const ISelectableItem* item) const override
    {
        for (size_t i = 0; i < mItems.size(); ++i) {
            if (mItems[i].get() == item)
                return int(i);
        }
        return -1;
    }
    ISelectableItem* GetItemAt(int index) const override
    {
        // The range is checked before the cast, as a negative index would turn into a huge size_t.
        return index >= 0 && index < GetItemCount() ? mItems[size_t(index)].get() : nullptr;
    }
    // Reads the flags from the items themselves, in ascending order, so it can contradict the
    // tracker's own bookkeeping.
    QList<int> Flags() const
    {
        QList<int> selected;
        for (size_t i = 0; i < mItems.size(); ++i) {
            if (mItems[i]->IsSelected())
                selected << int(i);
        }
        return selected;
    }

    // The strip owns the items, and each keeps its address for the strip's lifetime. Tests reach
    // in here to change flags without telling the tracker.
    std::vector<std::unique_ptr<FakeItem>> mItems;
};

struct Fixture
{
    // The strip comes before the tracker, so the tracker is destroyed first, while the items it
    // may refer to still exist.
    FakeStrip strip { 10 };
    ItemSelectionTracker tracker;

    // A click is a press followed by a release on the same item. Tests about the state between the
    // two call HandleClick themselves.
    void Click(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool left = true)
    {
        tracker.HandleClick(strip.GetItemAt(index), true, left, modifiers, &strip);
        tracker.HandleClick(strip.GetItemAt(index), false, left, modifiers, &strip);
    }
    // Checks the selection twice, from the item flags and from the tracker, so the two cannot
    // drift apart unnoticed.
    void ExpectState(QList<int> selected, int count, int first, int last, int anchor, int current)
    {
        EXPECT_EQ(strip.Flags(), selected);
        EXPECT_EQ(tracker.SelectedCount(), count);
        EXPECT_EQ(tracker.RangeFirst(), first);
        EXPECT_EQ(tracker.RangeLast(), last);
        EXPECT_EQ(tracker.Anchor(), anchor);
        EXPECT_EQ(tracker.CurrentIndex(), current);
        EXPECT_EQ(tracker.GetSelectedIndices(&strip), selected);
    }
};
}

TEST(ItemSelectionTracker, ShiftRangeThenCtrlCutsIt)
{
    Fixture f;
    f.Click(3);
    // A single selected item is not a range, so both ends stay at -1.
    f.ExpectState({ 3 }, 1, -1, -1, 3, 3);
    f.Click(6, Qt::ShiftModifier);
    f.ExpectState({ 3, 4, 5, 6 }, 4, 3, 6, 3, 6);
    int first = 0, last = 0;
    bool whole = false;
    ASSERT_TRUE(f.tracker.GetContiguousRange(first, last, whole));
    EXPECT_TRUE(whole);

    f.Click(4, Qt::ControlModifier);
    // Taking 4 out of 3 to 6 leaves 3 alone and 5 to 6 together. The range becomes the remaining
    // run, the anchor moves to the clicked item, and the current item stays at 6.
    f.ExpectState({ 3, 5, 6 }, 3, 5, 6, 4, 6);
    ASSERT_TRUE(f.tracker.GetContiguousRange(first, last, whole));
    // The range 5 to 6 is still found, but it is not the whole selection because 3 lies outside
    // it.
    EXPECT_FALSE(whole);
}

TEST(ItemSelectionTracker, CtrlInTheMiddleOfThreeForgetsTheRange)
{
    Fixture f;
    f.Click(3);
    f.Click(5, Qt::ShiftModifier);
    f.Click(4, Qt::ControlModifier);
    // Items 3 and 5 remain with a gap between them. Neither has a selected neighbour, so no range
    // is left to report.
    f.ExpectState({ 3, 5 }, 2, -1, -1, 4, 5);
    int first = 0, last = 0;
    bool whole = false;
    EXPECT_FALSE(f.tracker.GetContiguousRange(first, last, whole));
}

TEST(ItemSelectionTracker, CtrlOnTheLoneItemThenShiftRangesFromIt)
{
    Fixture f;
    f.Click(2);
    f.Click(2, Qt::ControlModifier);
    // Nothing is selected any more, yet the anchor stays at 2, which is what lets the next shift
    // click span 2 to 5.
    f.ExpectState({}, 0, -1, -1, 2, -1);
    f.Click(5, Qt::ShiftModifier);
    f.ExpectState({ 2, 3, 4, 5 }, 4, 2, 5, 2, 5);
}

TEST(ItemSelectionTracker, PressKeepsSelectionForDraggingAndReleaseReducesIt)
{
    Fixture f;
    f.Click(1);
    f.Click(4, Qt::ShiftModifier);
    // Press and release are sent apart because only the state between them shows that the four
    // items can still be dragged together.
    f.tracker.HandleClick(f.strip.GetItemAt(2), true, true, Qt::NoModifier, &f.strip);
    EXPECT_EQ(f.strip.Flags(), (QList<int> { 1, 2, 3, 4 }));
    f.tracker.HandleClick(f.strip.GetItemAt(2), false, true, Qt::NoModifier, &f.strip);
    f.ExpectState({ 2 }, 1, -1, -1, 2, 2);

    // Another button on a selected item keeps it; on an unselected one selects it alone.
    f.Click(2, Qt::NoModifier, false);
    f.ExpectState({ 2 }, 1, -1, -1, 2, 2);
    f.Click(7, Qt::NoModifier, false);
    f.ExpectState({ 7 }, 1, -1, -1, 7, 7);

    // Null items and owners are ignored.
    f.tracker.HandleClick(nullptr, true, true, Qt::NoModifier, &f.strip);
    f.tracker.HandleClick(f.strip.GetItemAt(1), true, true, Qt::NoModifier, nullptr);
    f.ExpectState({ 7 }, 1, -1, -1, 7, 7);
}

TEST(ItemSelectionTracker, CtrlAddsAndGrowsRangesAndCtrlShiftExtends)
{
    Fixture f;
    f.Click(2);
    f.Click(3, Qt::ControlModifier);
    f.ExpectState({ 2, 3 }, 2, 2, 3, 3, 3);
    f.Click(4, Qt::ControlModifier);
    f.ExpectState({ 2, 3, 4 }, 3, 2, 4, 4, 4);
    // The span from the anchor 4 to 7 is added to the selected 2 to 4, which makes 2 to 7. The
    // anchor itself does not move.
    f.Click(7, Qt::ControlModifier | Qt::ShiftModifier);
    f.ExpectState({ 2, 3, 4, 5, 6, 7 }, 6, 2, 7, 4, 7);
    // A shift click with more than one selected keeps only the span from the anchor.
    f.Click(5, Qt::ShiftModifier);
    f.ExpectState({ 4, 5 }, 2, 4, 5, 4, 5);
}

TEST(ItemSelectionTracker, RubberBandAndRebuild)
{
    Fixture f;
    f.Click(0);
    // The rectangle covers x from 25 to 44, which touches item 2 (20 to 29), item 3 and item 4 (40
    // to 49). Touching is enough, and item 0 loses its selection.
    EXPECT_TRUE(f.tracker.SelectInRect(QRect(25, 0, 20, 5), &f.strip));
    f.ExpectState({ 2, 3, 4 }, 3, 2, 4, 2, 2);
    // A band that hits nothing clears the selection and returns true because something changed.
    // The anchor remains at 2.
    EXPECT_TRUE(f.tracker.SelectInRect(QRect(500, 500, 5, 5), &f.strip));
    f.ExpectState({}, 0, -1, -1, 2, -1);
    EXPECT_FALSE(f.tracker.SelectInRect(QRect(), &f.strip));

    // The flags are set without the tracker's knowledge, so its state is outdated until Rebuild
    // reads them.
    f.strip.mItems[1]->SetSelected(true);
    f.strip.mItems[5]->SetSelected(true);
    f.strip.mItems[6]->SetSelected(true);
    EXPECT_TRUE(f.tracker.Rebuild(&f.strip));
    EXPECT_EQ(f.tracker.SelectedCount(), 3);
    // The first selected item becomes current, while the range is the run 5 to 6, as item 1 stands
    // alone.
    EXPECT_EQ(f.tracker.CurrentIndex(), 1);
    EXPECT_EQ(f.tracker.RangeFirst(), 5);
    EXPECT_EQ(f.tracker.RangeLast(), 6);

    EXPECT_TRUE(f.tracker.Clear(true, &f.strip));
    EXPECT_TRUE(f.strip.Flags().isEmpty());
    // With nothing left to clear the answer is false, so the result tells whether anything
    // changed.
    EXPECT_FALSE(f.tracker.Clear(true, &f.strip));
    EXPECT_FALSE(f.tracker.DeselectAll(&f.strip));
}

TEST(ItemSelectionTracker, RemovalAndMoveBookkeeping)
{
    Fixture f;
    f.Click(3);
    // The strip does not reorder its items here, so the new index 8 can only come from the
    // arguments.
    EXPECT_TRUE(f.tracker.ItemMoved(f.strip.GetItemAt(3), 3, 8, &f.strip));
    EXPECT_EQ(f.tracker.CurrentIndex(), 8);
    EXPECT_FALSE(f.tracker.ItemRemoved(f.strip.GetItemAt(0)));

    f.Click(3);
    f.Click(7, Qt::ShiftModifier);
    // Item 7 was the end of 3 to 7 and also the current item. Its removal leaves four selected, a
    // range of 3 to 6 and no current item.
    EXPECT_TRUE(f.tracker.ItemRemoved(f.strip.GetItemAt(7)));
    EXPECT_EQ(f.tracker.SelectedCount(), 4);
    EXPECT_EQ(f.tracker.CurrentItem(), nullptr);
    EXPECT_EQ(f.tracker.RangeFirst(), 3);
    EXPECT_EQ(f.tracker.RangeLast(), 6);
    // A plain click after the current item is gone must not touch a stale reference.
    f.strip.mItems[7]->SetSelected(false);
    f.Click(1);
    f.ExpectState({ 1 }, 1, -1, -1, 1, 1);
}

TEST(DraggedIndices, WideIndicesRoundTripAndBadDataIsRefused)
{
    // The values lie on both sides of the limits of a signed and an unsigned byte, and 70000 no
    // longer fits 16 bits.
    const QList<int> indices = { 0, 127, 128, 255, 256, 70000 };
    QList<int> read;
    // The second argument is the number of items, so 70001 is the smallest count that admits index
    // 70000.
    ASSERT_TRUE(DecodeDraggedIndices(EncodeDraggedIndices(indices), 70001, read));
    EXPECT_EQ(read, indices);

    const struct
    {
        QByteArray data;
        int itemCount;
    } bad[] = {
        { EncodeDraggedIndices(indices), 70000 }, // an index past the list
        { EncodeDraggedIndices({ -1 }), 10 }, // negative index
        { EncodeDraggedIndices({ 1, 2 }).left(9), 10 }, // truncated
        { EncodeDraggedIndices({ 1 }) + "x", 10 }, // trailing bytes
        { QByteArray::fromHex("7fffffff00000001"), 10 }, // count larger than the data
        { QByteArray("\x01", 1), 10 },
        { QByteArray(), 10 },
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(DecodeDraggedIndices(c.data, c.itemCount, read)) << c.data.toHex().toStdString();
        // On the first pass read still holds the six indices from above, so this also shows that a
        // refusal empties the result.
        EXPECT_TRUE(read.isEmpty());
    }
    // An encoded empty list is valid even for an empty strip, unlike the empty bytes refused
    // above.
    ASSERT_TRUE(DecodeDraggedIndices(EncodeDraggedIndices({}), 0, read));
    EXPECT_TRUE(read.isEmpty());
}

TEST(DraggedIndices, DropAdjustmentAndMoveLists)
{
    // The first argument is the item's index, the second the gap it is dropped into. Taking the
    // item out moves the later ones down by one, so a drop at 4 from 2 ends at 3, while a drop
    // before the item needs no change.
    EXPECT_EQ(AdjustDropIndex(4, 2), 2);
    EXPECT_EQ(AdjustDropIndex(2, 4), 3);
    EXPECT_EQ(AdjustDropIndex(3, 3), 2);

    // The second number of a move counts in the list after the item was taken out.
    const auto apply = [](QList<int> items, const MoveList& moves) {
        for (const auto& move : moves)
            items.insert(move.second, items.takeAt(move.first));
        return items;
    };
    const QList<int> items = { 0, 1, 2, 3, 4, 5 };
    // In the first case moving 1 to 2 gives 0 2 1 3 4 5, and moving 4 to 3 then gives 0 2 1 4 3 5.
    // In the second both moves start at 0, because taking out the first item brings the next one
    // there. A drop of an item on its own place gives no moves.
    const struct
    {
        QList<int> selected;
        int drop;
        MoveList forward;
        QList<int> result;
    } cases[] = {
        { { 1, 4 }, 3, { { 1, 2 }, { 4, 3 } }, { 0, 2, 1, 4, 3, 5 } },
        { { 0, 1 }, 6, { { 0, 5 }, { 0, 5 } }, { 2, 3, 4, 5, 0, 1 } },
        { { 4, 5 }, 0, { { 4, 0 }, { 5, 1 } }, { 4, 5, 0, 1, 2, 3 } },
        { { 2 }, 2, {}, { 0, 1, 2, 3, 4, 5 } },
    };
    for (const auto& c : cases) {
        const MoveList forward = ForwardMoveList(c.selected, c.drop);
        EXPECT_EQ(forward, c.forward);
        const QList<int> moved = apply(items, forward);
        EXPECT_EQ(moved, c.result);
        EXPECT_EQ(apply(moved, ReverseMoveList(c.selected, c.drop)), items);
    }
    // The way back is the forward list read from its end with each pair swapped: { 1, 2 }, { 4, 3
    // } becomes { 3, 4 }, { 2, 1 }.
    EXPECT_EQ(ReverseMoveList({ 1, 4 }, 3), (MoveList { { 3, 4 }, { 2, 1 } }));
}
