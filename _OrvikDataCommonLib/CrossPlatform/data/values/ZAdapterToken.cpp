/*
 * Builds the tokens that describe adapters and changes to them, and works out the token that
 * reverses a change. The Make functions for adapters each fix a category and a rank and pack their
 * arguments into up to three variants, whose meaning depends on the category. MakeUndo needs the
 * token in place before the change, so it has to be fetched before the request is applied.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"

const ZAdapterToken ZAdapterToken::Empty;

// The first two parameters start as 0.0 and the third as an invalid variant. Category 0 is what
// MakeUndo takes as no adapter present.
ZAdapterToken::ZAdapterToken()
    : mParameter1(0.0)
    , mParameter2(0.0)
{
}

ZAdapterToken::ZAdapterToken(int32_t category)
    : mKind(KindRemove)
    , mCategory(category)
    , mParameter1(0.0)
    , mParameter2(0.0)
{
}

ZAdapterToken::ZAdapterToken(int32_t kind, int32_t category, int32_t rank, const QVariant& parameter1,
    const QVariant& parameter2, const QVariant& parameter3)
    : mKind(kind)
    , mCategory(category)
    , mRank(rank)
    , mParameter1(parameter1)
    , mParameter2(parameter2)
    , mParameter3(parameter3)
{
}

ZAdapterToken ZAdapterToken::MakeQuickCalc(int32_t quickCalcKind)
{
    // The explicit qint32 fixes the type held in the variant; the unused second parameter gets the
    // same 0.0 as in a default token.
    return ZAdapterToken(
        KindSet, CategoryQuickCalc, 75, QVariant(qint32(quickCalcKind)), QVariant(0.0), QVariant());
}

ZAdapterToken ZAdapterToken::MakeOffset(double offset)
{
    return ZAdapterToken(KindSet, CategoryOffset, 300, QVariant(offset), QVariant(0.0), QVariant());
}

ZAdapterToken ZAdapterToken::MakeSmooth(int32_t count)
{
    return ZAdapterToken(KindSet, CategorySmooth, 49, QVariant(qint32(count)), QVariant(0.0), QVariant());
}

ZAdapterToken ZAdapterToken::MakeFixedValuePreview(uint32_t first, uint32_t second, const ZDataValue& value)
{
    // All three parameters are in use: the two unsigned numbers and, last, the value reduced to a
    // plain double. The string variant below puts its text in the same place.
    return ZAdapterToken(KindSet, CategoryFixedValuePreview, 1, QVariant(quint32(first)),
        QVariant(quint32(second)), QVariant(value.GetRealValue()));
}

ZAdapterToken ZAdapterToken::MakeFixedLengthPreview(uint32_t first, double length)
{
    return ZAdapterToken(
        KindSet, CategoryFixedLengthPreview, 2, QVariant(quint32(first)), QVariant(length), QVariant());
}

ZAdapterToken ZAdapterToken::MakeSlidingWindowPreview(uint32_t first, uint32_t second)
{
    return ZAdapterToken(KindSet, CategorySlidingWindowPreview, 3, QVariant(quint32(first)),
        QVariant(quint32(second)), QVariant());
}

ZAdapterToken ZAdapterToken::MakeFixedStringValuePreview(
    uint32_t first, uint32_t second, const ZTextValue& text)
{
    return ZAdapterToken(KindSet, CategoryFixedStringValuePreview, 4, QVariant(quint32(first)),
        QVariant(quint32(second)), QVariant(text.GetText()));
}

ZAdapterToken ZAdapterToken::MakeUndo(const ZAdapterToken& requested, const ZAdapterToken& current)
{
    // Of the request just the kind and category matter; its rank and parameters play no part in
    // the undo. Example: a request to set offset 5 while offset 2 is present gives a change token
    // carrying 2, and with no offset present it gives the removal token of category 1007.
    const bool present = current.mCategory != 0;
    ZAdapterToken again = current;
    switch (requested.mKind) {
    case KindAdd:
        // Adding over a present adapter is treated as having no effect, so its undo is the empty
        // token.
        return present ? ZAdapterToken() : ZAdapterToken(requested.mCategory);
    case KindRemove:
        if (!present)
            return ZAdapterToken();
        // The copy keeps the old rank and parameters, so the adapter can come back as it was.
        again.mKind = KindAdd;
        return again;
    case KindChange:
        if (!present)
            return ZAdapterToken();
        again.mKind = KindChange;
        return again;
    case KindSet:
        if (!present)
            return ZAdapterToken(requested.mCategory);
        // A set over a present adapter replaced its settings, so the undo changes them back and
        // does not remove it.
        again.mKind = KindChange;
        return again;
    default:
        // KindNone and unknown kinds have nothing to reverse.
        return ZAdapterToken();
    }
}

bool ZAdapterToken::operator==(const ZAdapterToken& other) const
{
    // The kind takes part too, so an add and a set with equal contents are different tokens.
    return mKind == other.mKind && mCategory == other.mCategory && mRank == other.mRank
        && mParameter1 == other.mParameter1 && mParameter2 == other.mParameter2
        && mParameter3 == other.mParameter3;
}
