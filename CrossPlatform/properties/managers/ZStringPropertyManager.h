#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

#include <QHash>
#include <QRegularExpression>

// Holds texts, and per item the pattern its editors accept. Main thread.
class ZStringPropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    using ZPropertyManagerBase::ZPropertyManagerBase;
    ~ZStringPropertyManager() override;

    // The item's pattern; a default one when none is set.
    QRegularExpression GetRegExp(const QtProperty* property) const { return mRegExps.value(property); }
    // Sets the pattern and has the item's editors built again with the value they show.
    void SetRegExp(QtProperty* property, const QRegularExpression& pattern);

protected:
    QString valueText(const QtProperty* property) const override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QHash<const QtProperty*, QRegularExpression> mRegExps;
};
