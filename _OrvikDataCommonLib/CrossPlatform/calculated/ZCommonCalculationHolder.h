#pragma once

#include <QUuid>

class ZDataSource;

namespace ZCalculationSupport {
class ICalculationExpression;
}

// Tells whatever shows the source that the repository's source with that EUID is about to take its
// place: the source's type-changing event with the successor's type and token. Nothing when the
// repository does not know the EUID.
void AnnounceSuccessorSource(ZDataSource& source, const QUuid& successor, bool flag);

// The expression holder every calculated source shares: the bound expression (not owned) and the
// common flag. Base is the source's face; each kind binds and computes in its own SetExpression.
template <class Base> class ZCommonCalculationHolder : public Base
{
public:
    using Base::Base;

    ZCalculationSupport::ICalculationExpression* GetExpression() const override { return mExpression; }
    void SetCommonFlag(bool flag) override { mCommonFlag = flag; }
    bool GetCommonFlag() const override { return mCommonFlag; }
    void SetRestoringExpression(int restoring) override { mRestoring = restoring; }
    bool IsRestoringExpression() const override { return mRestoring != 0; }
    void NotifySourceTypeChanging(const QUuid& euid, bool flag) override
    {
        AnnounceSuccessorSource(*this, euid, flag);
    }
    // A calculation stops its runs before its data sets go and announces itself from its destructor.
    void AnnounceDeletedForGood() override { }

protected:
    ZCalculationSupport::ICalculationExpression* mExpression = nullptr;

private:
    bool mCommonFlag = false;
    int mRestoring = 0;
};
