#pragma once

#include <memory>

class QDomElement;

// A recorded offset of the dependent or the independent values. Main thread.
class ZOffsetTransaction
{
public:
    ZOffsetTransaction(bool dependent, double offset)
        : mDependent(dependent)
        , mOffset(offset)
    {
    }

    bool IsDependent() const { return mDependent; }
    double GetOffset() const { return mOffset; }

    void Save(QDomElement& recordElement) const;
    // Null when the element carries neither offset.
    static std::unique_ptr<ZOffsetTransaction> Load(const QDomElement& element);

private:
    bool mDependent;
    double mOffset;
};
