#pragma once
#include <memory>

struct ZCalcDataReference;
struct ZCalcSymbol;

// The semantic value of one scanned token: a C-heap text (numbers, superscripts, the infinity sign,
// marked tokens), a symbol (names), a reference record (bracketed references) or a node kind
// (comparisons). It owns its text and record until a builder takes them.
class ZCalcTokenValue
{
public:
    ZCalcTokenValue();
    ~ZCalcTokenValue();
    ZCalcTokenValue(ZCalcTokenValue&& other) noexcept;
    ZCalcTokenValue& operator=(ZCalcTokenValue&& other) noexcept;
    ZCalcTokenValue(const ZCalcTokenValue&) = delete;
    ZCalcTokenValue& operator=(const ZCalcTokenValue&) = delete;

    void Reset();
    const char* Text() const { return mText; }
    void SetText(char* text);
    char* TakeText();
    ZCalcSymbol* Symbol() const { return mSymbol; }
    void SetSymbol(ZCalcSymbol* symbol) { mSymbol = symbol; }
    ZCalcDataReference* Reference() const { return mReference.get(); }
    void SetReference(ZCalcDataReference* reference);
    ZCalcDataReference* TakeReference() { return mReference.release(); }
    int Integer() const { return mInteger; }
    void SetInteger(int value) { mInteger = value; }

private:
    char* mText = nullptr;
    ZCalcSymbol* mSymbol = nullptr;
    std::unique_ptr<ZCalcDataReference> mReference;
    int mInteger = 0;
};
