#pragma once

#include <QDebug>
#include <QUuid>

namespace ZCalculationSupport {
class ICalculationExpression;
}

// The expression holder every calculated source shares: the bound expression (not owned) and the
// common flag. Base is the source's face; each kind binds and computes in its own SetExpression.
template <class Base> class ZCommonCalculationHolder : public Base
{
public:
    using Base::Base;

    ZCalculationSupport::ICalculationExpression* GetExpression() const override { return mExpression; }
    void SetCommonFlag(bool flag) override { mCommonFlag = flag; }
    bool GetCommonFlag() const override { return mCommonFlag; }
    // The calculator replaces the source itself; nothing is held here that the successor needs.
    void NotifySourceTypeChanging(const QUuid& euid, bool) override
    {
        qDebug().noquote() << QStringLiteral("Calculated source : %1 takes the place of %2")
                                  .arg(euid.toString(), this->GetEUID().toString());
    }

protected:
    ZCalculationSupport::ICalculationExpression* mExpression = nullptr;

private:
    bool mCommonFlag = false;
};
