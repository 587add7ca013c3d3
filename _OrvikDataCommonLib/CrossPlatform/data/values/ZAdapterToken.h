#pragma once

#include <QVariant>
#include <cstdint>

class ZDataValue;
class ZTextValue;

// One adapter of a data input's adapter chain, or one change to it (add, remove, change, set).
// A plain value: copy it freely between threads.
class ZAdapterToken
{
public:
    enum Kind : int32_t { KindNone = 0, KindAdd = 1, KindRemove = 2, KindChange = 3, KindSet = 4 };

    enum Category : int32_t {
        CategoryQuickCalc = 1006,
        CategoryOffset = 1007,
        CategorySmooth = 1010,
        CategoryFixedValuePreview = 1013,
        CategoryFixedLengthPreview = 1014,
        CategorySlidingWindowPreview = 1015,
        CategoryFixedStringValuePreview = 1016
    };

    static const ZAdapterToken Empty;

    ZAdapterToken();
    // The removal token of a category.
    explicit ZAdapterToken(int32_t category);
    ZAdapterToken(int32_t kind, int32_t category, int32_t rank, const QVariant& parameter1,
        const QVariant& parameter2, const QVariant& parameter3);

    static ZAdapterToken MakeQuickCalc(int32_t quickCalcKind);
    static ZAdapterToken MakeOffset(double offset);
    static ZAdapterToken MakeSmooth(int32_t count);
    static ZAdapterToken MakeFixedValuePreview(uint32_t first, uint32_t second, const ZDataValue& value);
    static ZAdapterToken MakeFixedLengthPreview(uint32_t first, double length);
    static ZAdapterToken MakeSlidingWindowPreview(uint32_t first, uint32_t second);
    static ZAdapterToken MakeFixedStringValuePreview(uint32_t first, uint32_t second, const ZTextValue& text);

    // The token that undoes applying `requested` to an input whose token of that category is `current`.
    static ZAdapterToken MakeUndo(const ZAdapterToken& requested, const ZAdapterToken& current);

    int32_t GetKind() const { return mKind; }
    void SetKind(int32_t kind) { mKind = kind; }
    int32_t GetCategory() const { return mCategory; }
    int32_t GetRank() const { return mRank; }
    const QVariant& GetParameter1() const { return mParameter1; }
    const QVariant& GetParameter2() const { return mParameter2; }
    const QVariant& GetParameter3() const { return mParameter3; }

    bool operator==(const ZAdapterToken& other) const;
    bool operator!=(const ZAdapterToken& other) const { return !(*this == other); }

private:
    int32_t mKind = KindNone;
    int32_t mCategory = 0;
    int32_t mRank = 0;
    QVariant mParameter1;
    QVariant mParameter2;
    QVariant mParameter3;
};
