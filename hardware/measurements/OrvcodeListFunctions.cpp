/*
 * Runs one list built-in on a short-lived call object. Run first handles the functions that create
 * a list, then requires a list reference as argument 0 for the rest and passes its data address
 * on. Items are retained when stored and released when removed or replaced, which keeps the heap's
 * reference counts in step with the lists. A position outside the list's range leaves the result
 * cell as it was.
 */
#include "hardware/measurements/OrvcodeListFunctions.h"

#include "hardware/measurements/OrvcodeCallArguments.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class OrvcodeListCall : public OrvcodeCallArguments
{
public:
    using OrvcodeCallArguments::OrvcodeCallArguments;

    void Run(int number);

private:
    int Count(int list) const { return mMachine.ReadByte(list); }
    void SetCount(int list, int count)
    {
        const quint8 byte = quint8(count);
        mMachine.WriteBytes(list, &byte, 1);
    }
    // A list's data starts with a count byte and a capacity byte, so item 3 lies 14 bytes in.
    quint32 Item(int list, int index) const
    {
        quint32 cell = 0;
        mMachine.ReadBytes(list + 2 + 4 * index, &cell, 4);
        return cell;
    }
    void SetItem(int list, int index, quint32 cell) { mMachine.WriteBytes(list + 2 + 4 * index, &cell, 4); }
    // The 0-based index of a "where" code, reading n from argument k when the code takes one; -1 when
    // the position is random in an empty list or the code is unknown.
    int Index(int list, int where, int k)
    {
        const int count = Count(list);
        // Positions count from 1 at either end: in a list of five, position 1 is index 0 from the
        // front and index 4 from the back. The result may lie outside the list, so callers check
        // the range.
        switch (where) {
        case 0:
            return IntArg(k) - 1;
        case 1:
            return count - IntArg(k);
        case 2:
            return 0;
        case 3:
            return count - 1;
        case 4:
            return count > 0 ? int(QRandomGenerator::global()->bounded(count)) : -1;
        default:
            return -1;
        }
    }
    quint32 NewList(int count, const std::function<quint32(int)>& item);
    void Remove(int list, int where);
    void Set(int list, quint32 value, int where);
    void Insert(int list, quint32 value, int where);
    void FromText();
    void Math(int list, int operation);
};

quint32 OrvcodeListCall::NewList(int count, const std::function<quint32(int)>& item)
{
    const quint32 list = mHeap.MakeList();
    if (!OrvcodeHeap::IsList(list))
        return list;
    const int address = OrvcodeHeap::AddressOf(list);
    // The count grows after an item is stored and retained, so a list cut short by a full heap
    // still has a true count.
    for (int i = 0; i < count && mMachine.GetStatus() == OrvcodeMachine::Running; ++i) {
        const quint32 value = item(i);
        SetItem(address, i, value);
        mHeap.Retain(value);
        SetCount(address, i + 1);
    }
    return list;
}

void OrvcodeListCall::Remove(int list, int where)
{
    const int index = Index(list, where, 2);
    const int count = Count(list);
    if (index < 0 || index >= count || index >= OrvcodeHeap::ListCapacity)
        return;
    const quint32 item = Item(list, index);
    // The item is released before it is returned, but its block stays readable until the heap next
    // reclaims, so nothing may allocate in between.
    mHeap.Release(item);
    for (int i = index; i + 1 < count; ++i)
        SetItem(list, i, Item(list, i + 1));
    // The vacated cell holds nothing counted.
    SetItem(list, count - 1, 0);
    SetCount(list, count - 1);
    *mT = item;
}

void OrvcodeListCall::Set(int list, quint32 value, int where)
{
    const int index = Index(list, where, 3);
    if (index < 0 || index >= OrvcodeHeap::ListCapacity)
        return;
    const int count = Count(list);
    // The old item is released before the new one is retained. If both are the same block and this
    // was its last reference, it drops to garbage and is taken straight back, as no allocation
    // lies between.
    if (index < count)
        mHeap.Release(Item(list, index));
    SetItem(list, index, value);
    mHeap.Retain(value);
    // Setting past the end lengthens the list. The cells between read as 0, because MakeList and
    // Remove clear unused cells.
    if (index >= count)
        SetCount(list, index + 1);
    *mT = OrvcodeHeap::ListReference(list);
}

void OrvcodeListCall::Insert(int list, quint32 value, int where)
{
    const int count = Count(list);
    if (count >= OrvcodeHeap::ListCapacity)
        return;
    const int index = Index(list, where, 3);
    if (index < 0 || index >= OrvcodeHeap::ListCapacity)
        return;
    if (index >= count) {
        SetCount(list, index + 1);
    } else {
        // Shifts from the end down so that no item is overwritten before it has moved. Moved items
        // need no new Retain.
        for (int i = count; i > index; --i)
            SetItem(list, i, Item(list, i - 1));
        SetCount(list, count + 1);
    }
    SetItem(list, index, value);
    mHeap.Retain(value);
    *mT = OrvcodeHeap::ListReference(list);
}

void OrvcodeListCall::FromText()
{
    const quint32 text = Arg(0);
    const quint32 delimiter = Arg(1);
    if (!OrvcodeHeap::IsText(text) || !OrvcodeHeap::IsText(delimiter))
        return;
    const QByteArray separator = mHeap.TextOf(delimiter);
    // An empty delimiter would never move the search on.
    if (separator.isEmpty() || separator.size() > OrvcodeListFunctions::DelimiterLimit)
        return;
    QList<QByteArray> pieces;
    const QByteArray bytes = mHeap.TextOf(text);
    int from = 0;
    for (int at = bytes.indexOf(separator); at >= 0; at = bytes.indexOf(separator, from)) {
        pieces << bytes.mid(from, at - from);
        from = at + separator.size();
    }
    pieces << bytes.mid(from);
    // Empty pieces are dropped before the limit is checked, so "a,,b" split at "," gives two
    // items.
    pieces.removeAll(QByteArray());
    if (pieces.isEmpty() || pieces.size() > OrvcodeHeap::ListCapacity)
        return;
    const quint32 list = NewList(pieces.size(), [&](int i) { return mHeap.MakeText(pieces.at(i)); });
    // If the heap filled up midway, the status has changed and the partial list is not returned.
    if (mMachine.GetStatus() == OrvcodeMachine::Running)
        *mT = list;
}

void OrvcodeListCall::Math(int list, int operation)
{
    // Bounds the walk to the cells a list has, even when its count byte holds more.
    const int count = qMin(Count(list), int(OrvcodeHeap::ListCapacity));
    if (count == 0)
        return;
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values << double(OrvcodeMachine::ToFloat(Item(list, i)));
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / count;
    switch (operation) {
    case 0:
        return Number(sum);
    case 1:
        return Number(*std::min_element(values.begin(), values.end()));
    case 2:
        return Number(*std::max_element(values.begin(), values.end()));
    case 3:
        return Number(mean);
    // The squares are divided by the count, not by the count less one: 2 and 4 have mean 3 and
    // give 1.
    case 6: {
        double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        return Number(std::sqrt(squares / count));
    }
    case 7:
        *mT = Item(list, int(QRandomGenerator::global()->bounded(count)));
        return;
    default:
        return;
    }
}

void OrvcodeListCall::Run(int number)
{
    switch (number) {
    case 100:
        *mT = mHeap.MakeList();
        return;
    case 101: {
        const int count = IntArg(0);
        if (count >= 0 && count <= OrvcodeHeap::ListCapacity)
            *mT = NewList(count, [this](int i) { return Arg(1 + i); });
        return;
    }
    case 102: {
        const quint32 value = Arg(0);
        const int count = IntArg(1);
        if (count >= 0 && count <= OrvcodeHeap::ListCapacity)
            *mT = NewList(count, [value](int) { return value; });
        return;
    }
    case 112:
        FromText();
        return;
    // These two numbers end here without a result, before argument 0 is looked at.
    case 113:
    case 115:
        return;
    }
    const quint32 first = Arg(0);
    if (!OrvcodeHeap::IsList(first))
        return;
    const int list = OrvcodeHeap::AddressOf(first);
    const int count = qMin(Count(list), int(OrvcodeHeap::ListCapacity));
    switch (number) {
    case 103:
        return Number(Count(list));
    case 104:
        return Number(Count(list) == 0 ? 1 : 0);
    // Positions are 1-based and 0 means not found. In a list of 3, 5, 3 a search for 3 gives 1
    // with function 105, which stops at the first match, and 3 with 106.
    case 105:
    case 106: {
        const quint32 value = Arg(1);
        int found = 0;
        for (int i = 0; i < count; ++i) {
            if (mHeap.Compare(Item(list, i), value) == 0) {
                found = i + 1;
                if (number == 105)
                    break;
            }
        }
        return Number(found);
    }
    case 107: {
        const int index = Index(list, IntArg(1), 2);
        if (index >= 0 && index < count)
            *mT = Item(list, index);
        return;
    }
    // Both numbers remove the item and return it.
    case 108:
    case 109:
        return Remove(list, IntArg(1));
    case 110:
        return Set(list, Arg(1), IntArg(2));
    case 111:
        return Insert(list, Arg(1), IntArg(2));
    case 114:
        return Math(list, IntArg(1));
    }
}

} // namespace

void OrvcodeListFunctions::Call(OrvcodeMachine& machine, int number, quint32* t)
{
    // The call object lives for this statement alone, so lists keep their state in the machine's
    // memory between calls.
    OrvcodeListCall(machine, t).Run(number);
}
