/*
 * Keeps a selection's bounds twice, in the order given and sorted, and turns them into XML and
 * back. Each range setter switches the type, stores its own bounds and blanks those of the other
 * kind, so no stale rows or values stay behind. Containment and equality work on the sorted
 * bounds, emptiness on the given ones. Saving writes the given bounds alone, and loading sorts
 * them again.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

#include <algorithm>
#include <limits>

const QString ZSelection::IdKey = QStringLiteral("SelectionID");
const QString ZSelection::DataTokenKey = QStringLiteral("SelectionDataToken");
const QString ZSelection::ActiveKey = QStringLiteral("SelectionActive");
const QString ZSelection::InternalKey = QStringLiteral("SelectionInternal");
const QString ZSelection::TypeKey = QStringLiteral("SelectionType");
const QString ZSelection::BeginValueKey = QStringLiteral("SelectionBeginValue");
const QString ZSelection::EndValueKey = QStringLiteral("SelectionEndValue");
const QString ZSelection::BeginIndexKey = QStringLiteral("SelectionBeginIndex");
const QString ZSelection::EndIndexKey = QStringLiteral("SelectionEndIndex");

// Begin may lie above end: begin 8 and end 3 give lower 3 and upper 8, while begin and end keep
// their order. Has to run after both bounds are written.
void ZSelection::SortValues()
{
    const bool ascending = mBeginValue.IsLessThan(mEndValue);
    mLowerValue = ascending ? mBeginValue : mEndValue;
    mUpperValue = ascending ? mEndValue : mBeginValue;
}

void ZSelection::SortIndices()
{
    mLowerIndex = std::min(mBeginIndex, mEndIndex);
    mUpperIndex = std::max(mBeginIndex, mEndIndex);
}

void ZSelection::SetValueRange(const ZDataValue& begin, const ZDataValue& end)
{
    // One unusable bound leaves the former selection whole, type included.
    if (!begin.IsUsable() || !end.IsUsable())
        return;
    // Compared in the given order, so turning 3 to 8 into 8 to 3 counts as a new range.
    if (!begin.NotEqualsWithTolerance(mBeginValue) && !end.NotEqualsWithTolerance(mEndValue))
        return;
    mType = ValueRange;
    mBeginValue = begin;
    mEndValue = end;
    SortValues();
    mBeginIndex = mEndIndex = mLowerIndex = mUpperIndex = NoIndex;
}

void ZSelection::SetIndexRange(uint32_t begin, uint32_t end)
{
    // Returning here also keeps mIndexResolved, so indices that Load marked as resolved stay so
    // when the same range is set again.
    if (begin == mBeginIndex && end == mEndIndex)
        return;
    mBeginIndex = begin;
    mEndIndex = end;
    mType = IndexRange;
    SortIndices();
    mBeginValue = mEndValue = mLowerValue = mUpperValue = ZDataValue();
    // The new bounds are rows, not data-set indices; operator== reads this flag to tell the two
    // numberings apart.
    mIndexResolved = false;
}

void ZSelection::SelectAll()
{
    if (mType == All)
        return;
    mType = All;
    mBeginIndex = mEndIndex = mLowerIndex = mUpperIndex = NoIndex;
    const double infinity = std::numeric_limits<double>::infinity();
    // These bounds are already in order, so lower and upper are set along with them and no sort is
    // needed.
    mLowerValue = mBeginValue = ZDataValue::MakeSet(-infinity);
    mUpperValue = mEndValue = ZDataValue::MakeSet(infinity);
}

void ZSelection::GetValueRange(ZDataValue& begin, ZDataValue& end) const
{
    begin = mBeginValue;
    end = mEndValue;
}

void ZSelection::GetIndexRange(uint32_t& begin, uint32_t& end) const
{
    begin = mBeginIndex;
    end = mEndIndex;
}

void ZSelection::GetSortedIndexRange(uint32_t& lower, uint32_t& upper) const
{
    lower = mLowerIndex;
    upper = mUpperIndex;
}

bool ZSelection::ContainsValue(const ZDataValue& value) const
{
    // With bounds 3 and 8, given in either order, 3, 5 and 8 are inside. A selection of type All
    // answers false despite its infinite bounds, because the type is tested first.
    return mType == ValueRange && mLowerValue.IsLessOrEqual(value) && value.IsLessOrEqual(mUpperValue);
}

bool ZSelection::IsEmpty() const
{
    switch (mType) {
    case None:
        return true;
    case ValueRange:
        return mBeginValue.IsUnset() || mEndValue.IsUnset();
    case IndexRange:
        // One missing end is enough: rows 5 to NoIndex count as empty.
        return mBeginIndex == NoIndex || mEndIndex == NoIndex;
    default:
        return false;
    }
}

bool ZSelection::operator==(const ZSelection& other) const
{
    if (mSelectionID != other.mSelectionID || mType != other.mType)
        return false;
    switch (mType) {
    case ValueRange:
        // Sorted bounds make 3 to 8 equal to 8 to 3.
        return !mLowerValue.NotEqualsWithTolerance(other.mLowerValue)
            && !mUpperValue.NotEqualsWithTolerance(other.mUpperValue);
    case IndexRange:
        return mIndexResolved != other.mIndexResolved
            || (mLowerIndex == other.mLowerIndex && mUpperIndex == other.mUpperIndex);
    // None and All have no bounds to tell apart, so identity and type decide.
    default:
        return true;
    }
}

void ZSelection::Save(QDomElement& element)
{
    element.setAttribute(IdKey, mSelectionID.toString());
    element.setAttribute(DataTokenKey, QString::fromLatin1(mDataToken.ToByteArray().toBase64()));
    XmlWriteBoolAttribute(element, ActiveKey, mActive);
    XmlWriteBoolAttribute(element, InternalKey, mInternal);
    element.setAttribute(TypeKey, QString::number(mType));
    // Only a document can create elements; this handle shares the element's own document, so the
    // children belong to the same tree.
    QDomDocument document = element.ownerDocument();
    QDomElement begin = document.createElement(BeginValueKey);
    mBeginValue.Save(begin);
    element.appendChild(begin);
    QDomElement end = document.createElement(EndValueKey);
    mEndValue.Save(end);
    element.appendChild(end);
    // NoIndex is written as the plain number 4294967295, which still fits toUInt when Load reads
    // it back.
    element.setAttribute(BeginIndexKey, QString::number(mBeginIndex));
    element.setAttribute(EndIndexKey, QString::number(mEndIndex));
}

void ZSelection::Load(QDomElement& element)
{
    mSelectionID = QUuid(element.attribute(IdKey));
    mDataToken = ZDataToken(QByteArray::fromBase64(element.attribute(DataTokenKey).toLatin1()));
    XmlReadBoolAttribute(element, ActiveKey, mActive);
    // Reset first, so that an element without this key does not leave the object's earlier flag
    // standing.
    mInternal = false;
    if (element.hasAttribute(InternalKey))
        XmlReadBoolAttribute(element, InternalKey, mInternal);
    // A missing or unreadable type converts to 0, which is None.
    mType = element.attribute(TypeKey).toInt();
    // Cleared before reading, so an absent child element cannot leave an old bound in place.
    mBeginValue = ZDataValue();
    mEndValue = ZDataValue();
    const QDomElement begin = element.firstChildElement(BeginValueKey);
    if (!begin.isNull())
        mBeginValue.Load(begin);
    const QDomElement end = element.firstChildElement(EndValueKey);
    if (!end.isNull())
        mEndValue.Load(end);
    SortValues();
    mBeginIndex = element.attribute(BeginIndexKey).toUInt();
    mEndIndex = element.attribute(EndIndexKey).toUInt();
    SortIndices();
    mIndexResolved = true;
}
