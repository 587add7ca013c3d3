#pragma once

#include <QChar>
#include <QStringRef>

#include <cstdint>
#include <vector>

// The texts of a block of rows in one buffer: a block of many short texts costs no allocation per
// text, and clearing it keeps its room for the next block. An empty text stands for an unset value.
class ZPackedTexts
{
public:
    void Append(const QChar* text, int size)
    {
        mChars.insert(mChars.end(), reinterpret_cast<const char16_t*>(text),
            reinterpret_cast<const char16_t*>(text) + size);
        mEnds.push_back(int64_t(mChars.size()));
    }
    void Append(const QStringRef& text) { Append(text.unicode(), text.size()); }
    void AppendUnset() { mEnds.push_back(int64_t(mChars.size())); }
    void Clear()
    {
        mChars.clear();
        mEnds.clear();
    }
    void Reserve(int texts) { mEnds.reserve(size_t(texts)); }

    int Count() const { return int(mEnds.size()); }
    int64_t CharCount() const { return int64_t(mChars.size()); }
    int Size(int index) const { return int(mEnds[size_t(index)] - Start(index)); }
    const char16_t* Data(int index) const { return mChars.data() + Start(index); }

private:
    int64_t Start(int index) const { return index == 0 ? 0 : mEnds[size_t(index) - 1]; }

    std::vector<char16_t> mChars;
    std::vector<int64_t> mEnds;
};
