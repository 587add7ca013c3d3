#include "tests/_OrvikGUILib/CrossPlatform/widgets/ProductSelectorFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoAdapterTokenChange.h"

namespace {
using AdapterChangeTest = ProductSelectorTest;

// The quick calculation the input has, 0 for none.
int QuickCalcOf(ZData::IDataBundle* bundle)
{
    ZAdapterSetting setting;
    return bundle->GetInputAdapter(0, ZAdapterToken::CategoryQuickCalc, setting) ? setting.mParameter1.toInt()
                                                                                 : 0;
}
} // namespace

TEST_F(AdapterChangeTest, UndoPutsBackTheAdapterTheInputHadAndTheSourceStaysInUse)
{
    struct Case
    {
        const char* mWhat;
        int mBefore;
        ZAdapterToken mRequest;
        int mAfter;
    };
    const Case cases[] = {
        { "added", 0, ZAdapterToken::MakeQuickCalc(3), 3 },
        { "removed", 2, ZAdapterToken(ZAdapterToken::CategoryQuickCalc), 0 },
        { "replaced", 2, ZAdapterToken::MakeQuickCalc(5), 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        ZSensorMeasurement* position = AddPosition();
        ZData::IDataBundle* bundle = BundleOf(position);
        if (c.mBefore)
            bundle->ApplyAdapterToken(0, ZAdapterToken::MakeQuickCalc(c.mBefore));
        const int32_t uses = position->GetUseCount();
        {
            DataBundleUndoAdapterTokenChange command(bundle, 0, c.mRequest);
            EXPECT_EQ(position->GetUseCount(), uses + 1);
            command.redo();
            EXPECT_EQ(QuickCalcOf(bundle), c.mAfter);
            command.undo();
            EXPECT_EQ(QuickCalcOf(bundle), c.mBefore);
            command.redo();
            EXPECT_EQ(QuickCalcOf(bundle), c.mAfter);
            EXPECT_EQ(command.id(), -1);
        }
        EXPECT_EQ(position->GetUseCount(), uses);
    }
    DataBundleUndoAdapterTokenChange orphan(nullptr, 0, ZAdapterToken::MakeQuickCalc(1));
    orphan.redo();
    orphan.undo();
}
