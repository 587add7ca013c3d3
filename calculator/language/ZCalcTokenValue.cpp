/*
 * Each token value owns its C-heap text and its reference record, while the symbol pointer is only
 * borrowed. Every path that replaces or drops the text frees the old one with CalcFreeText, and
 * TakeText hands that duty to the caller by leaving null behind.
 */
#include "calculator/language/ZCalcTokenValue.h"

#include "calculator/language/ZCalcDataReference.h"
#include "calculator/tree/CalcText.h"

#include <utility>

ZCalcTokenValue::ZCalcTokenValue() = default;

ZCalcTokenValue::~ZCalcTokenValue()
{
    CalcFreeText(mText);
}

ZCalcTokenValue::ZCalcTokenValue(ZCalcTokenValue&& other) noexcept
    : mText(std::exchange(other.mText, nullptr))
    , mSymbol(other.mSymbol)
    , mReference(std::move(other.mReference))
    , mInteger(other.mInteger)
{
}

ZCalcTokenValue& ZCalcTokenValue::operator=(ZCalcTokenValue&& other) noexcept
{
    // Without this test a self-move would free the text first and then keep the dangling pointer
    // as its own.
    if (this != &other) {
        CalcFreeText(mText);
        mText = std::exchange(other.mText, nullptr);
        mSymbol = other.mSymbol;
        mReference = std::move(other.mReference);
        mInteger = other.mInteger;
    }
    return *this;
}

void ZCalcTokenValue::Reset()
{
    CalcFreeText(mText);
    mText = nullptr;
    mSymbol = nullptr;
    mReference.reset();
    mInteger = 0;
}

void ZCalcTokenValue::SetText(char* text)
{
    CalcFreeText(mText);
    mText = text;
}

char* ZCalcTokenValue::TakeText()
{
    return std::exchange(mText, nullptr);
}

void ZCalcTokenValue::SetReference(ZCalcDataReference* reference)
{
    mReference.reset(reference);
}
