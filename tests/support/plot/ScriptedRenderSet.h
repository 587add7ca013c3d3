#pragma once

#include "tests/support/bundles/ScriptedBundle2D.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include <QList>

// A render set whose bundles answer statistics when the test says so.
class ScriptedRenderSet : public ZRenderSet
{
public:
    using ZRenderSet::ZRenderSet;
    ZData::IDataBundle2D* CreateBundle() override
    {
        auto* bundle = new ScriptedBundle2D(this);
        ZDataRepository::Instance()->AddBundle(bundle);
        mBundles.append(bundle);
        return bundle;
    }

    QList<ScriptedBundle2D*> mBundles;
};
