#pragma once

#include <limits>
#include <memory>

class QDomElement;

// A recorded offset of the dependent or the independent values, with the offset it replaced so that it
// can be undone. The replaced offset is not saved: a loaded record cannot be undone. Main thread.
class ZOffsetTransaction
{
public:
    ZOffsetTransaction(
        bool dependent, double offset, double previous = std::numeric_limits<double>::quiet_NaN())
        : mDependent(dependent)
        , mOffset(offset)
        , mPrevious(previous)
    {
    }

    bool IsDependent() const { return mDependent; }
    double GetOffset() const { return mOffset; }
    // NaN when unknown.
    double GetPreviousOffset() const { return mPrevious; }

    void Save(QDomElement& recordElement) const;
    // Null when the element carries neither offset.
    static std::unique_ptr<ZOffsetTransaction> Load(const QDomElement& element);

private:
    bool mDependent;
    double mOffset;
    double mPrevious;
};
