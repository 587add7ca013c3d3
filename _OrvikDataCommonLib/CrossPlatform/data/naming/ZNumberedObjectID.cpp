/*
 * Holds the process-wide number book: for each namespace, an ascending list of numbers in use and
 * a list of released numbers that can be taken back. Create hands out one more than the last
 * number in use; Release takes a number out of use and, if it is to be kept, notes it as released,
 * from where Reclaim returns it. The ascending order matters because NextNumber looks only at the
 * last entry.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"

#include <QDebug>

#include <algorithm>

const QString ZNumberedObjectID::NoNamespace = QStringLiteral("None");

namespace {
using NumberLists = QMap<QString, QVector<int32_t>>;

NumberLists& InUse()
{
    static NumberLists lists;
    return lists;
}

NumberLists& Released()
{
    static NumberLists lists;
    return lists;
}

uint64_t gBookVersion = 0;

// Numbers are stored as int32_t but count as unsigned: a stored -1 ranks above 2147483647, where a
// signed comparison would put it first.
bool UnsignedLess(int32_t a, int32_t b)
{
    return static_cast<uint32_t>(a) < static_cast<uint32_t>(b);
}

// Inserts before the first greater element, so an ascending list stays ascending.
void InsertAscending(QVector<int32_t>& list, int32_t number)
{
    const auto position = std::upper_bound(list.begin(), list.end(), number, UnsignedLess);
    list.insert(position, number);
}
} // namespace

ZNumberedObjectID ZNumberedObjectID::Create(const QString& nameSpace)
{
    ++gBookVersion;
    const int32_t number = NextNumber(nameSpace);
    InUse()[nameSpace].append(number);
    // The number may have been released before: with 1, 2 and 3 in use, releasing 3 makes Create
    // give 3 again. Striking it here keeps it out of both lists at once, and a Reclaim for it then
    // does nothing.
    Released()[nameSpace].removeOne(number);
    return ZNumberedObjectID(number, nameSpace);
}

int32_t ZNumberedObjectID::NextNumber(const QString& nameSpace)
{
    const QVector<int32_t>& list = InUse()[nameSpace];
    if (list.isEmpty())
        return 1;
    // Added as unsigned, because a signed addition would overflow at 2147483647.
    return static_cast<int32_t>(static_cast<uint32_t>(list.last()) + 1u);
}

void ZNumberedObjectID::RemoveNumber(const QString& nameSpace, int32_t number)
{
    ++gBookVersion;
    InUse()[nameSpace].removeOne(number);
}

void ZNumberedObjectID::RemoveNumbers(const QString& nameSpace, QVector<int32_t> numbers)
{
    ++gBookVersion;
    // Sorting and binary_search both use signed order, unlike the book; they only have to agree
    // with each other.
    std::sort(numbers.begin(), numbers.end());
    QVector<int32_t>& inUse = InUse()[nameSpace];
    inUse.erase(
        std::remove_if(inUse.begin(), inUse.end(),
            [&numbers](int32_t n) { return std::binary_search(numbers.cbegin(), numbers.cend(), n); }),
        inUse.end());
}

void ZNumberedObjectID::Release(bool keep) const
{
    ++gBookVersion;
    QVector<int32_t>& released = Released()[mNamespace];
    // Keeping a number that is already released ends quietly here, before the check that would log
    // it.
    if (keep && released.contains(mNumber))
        return;
    QVector<int32_t>& inUse = InUse()[mNamespace];
    if (!inUse.contains(mNumber)) {
        qDebug() << "NameFactory:250: ZNumberedObjectID was not created by Create()";
        return;
    }
    if (keep)
        released.append(mNumber);
    else
        released.removeOne(mNumber);
    inUse.removeOne(mNumber);
}

bool ZNumberedObjectID::IsReleased() const
{
    return Released()[mNamespace].contains(mNumber);
}

void ZNumberedObjectID::Reclaim() const
{
    ++gBookVersion;
    if (!Released()[mNamespace].removeOne(mNumber))
        return;
    // Higher numbers may be in use by now: with 1 and 3 in use, 2 goes between them. Appended at
    // the end, it would make NextNumber return 3 a second time.
    InsertAscending(InUse()[mNamespace], mNumber);
}

const QMap<QString, QVector<int32_t>>& ZNumberedObjectID::InUseNumbers()
{
    return InUse();
}

QVector<int32_t> ZNumberedObjectID::ReleasedNumbers(const QString& nameSpace)
{
    return Released().value(nameSpace);
}

uint64_t ZNumberedObjectID::BookVersion()
{
    return gBookVersion;
}

void ZNumberedObjectID::ResetNumberBook()
{
    // The version goes on rising instead of restarting at 0, so a list made before the reset is
    // recognised as outdated.
    ++gBookVersion;
    InUse().clear();
    Released().clear();
}

void ZNumberedObjectID::DeclareNamespace(const QString& nameSpace)
{
    // The subscript alone creates the empty list; an existing list is left as it is.
    InUse()[nameSpace];
}

void ZNumberedObjectID::AddLoadedNumber(const QString& nameSpace, int32_t number)
{
    ++gBookVersion;
    QVector<int32_t>& list = InUse()[nameSpace];
    if (list.contains(number)) {
        qDebug() << "ZNumberedObjectID::AddLoadedNumber : number" << static_cast<uint32_t>(number)
                 << "of namespace" << nameSpace << "is listed twice; kept once";
        return;
    }
    if (!list.isEmpty() && UnsignedLess(number, list.last()))
        qDebug() << "ZNumberedObjectID::AddLoadedNumber : number" << static_cast<uint32_t>(number)
                 << "of namespace" << nameSpace << "is out of order; placed in ascending order";
    InsertAscending(list, number);
}
