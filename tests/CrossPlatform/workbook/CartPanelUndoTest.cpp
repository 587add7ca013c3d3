/*
 * Drags a cart panel's slider and checks that the whole drag becomes a single change, which undo
 * and redo carry to the slider, the panel and the output alike. The panel exists once the tool has
 * been given an output, and it is activated before the drag so that it is in control. The output
 * notes its calls as text, and the last one shows what reached it.
 */
#include "tests/CrossPlatform/outputs/DeclaredOutput.h"
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"

#include "CrossPlatform/outputs/KobriFanTool.h"
#include "CrossPlatform/outputs/KobriFanWidget.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"
#include "tests/support/PrintQString.h"

#include <gtest/gtest.h>

namespace {

// The value command finds its cart panel again through the current page's palette: its undo puts the
// value back in the controls, the panel and the output.
TEST_F(WorkbookTest, UndoingACartPanelsValueReachesThePanelAndItsOutput)
{
    WorkbookPage* page = Book().GetActivePage();
    ASSERT_NE(page, nullptr);
    KobriFanTool* tool = nullptr;
    for (int position = 0; !tool && position < 32; ++position)
        tool = qobject_cast<KobriFanTool*>(page->GetToolPalette()->GetToolAt(position));
    ASSERT_NE(tool, nullptr);
    DeclaredOutput output(7);
    tool->AddOutput(&output);
    auto* panel = dynamic_cast<KobriFanWidget*>(tool->FindSection(output.GetEUID()));
    ASSERT_NE(panel, nullptr);
    panel->OnActivateToolWidget();
    ASSERT_TRUE(panel->IsControlling());

    ZSlider* slider = panel->GetSlider();
    slider->setSliderDown(true);
    // Sixty values, 99 down to 40, arrive while the slider is held down, yet the change count must
    // end at 1.
    for (int position = 99; position >= 40; --position)
        slider->setValue(position);
    slider->setSliderDown(false);
    ASSERT_EQ(panel->GetValue(), 40.0);
    EXPECT_EQ(output.mCalls.last(), QStringLiteral("SetAmplitude(40)"));
    EXPECT_EQ(panel->GetChangeCount(), 1);

    Undo();
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(panel->GetValue(), 100.0);
    EXPECT_EQ(output.mCalls.last(), QStringLiteral("SetAmplitude(100)"));
    EXPECT_EQ(panel->GetChangeCount(), 0);
    Redo();
    EXPECT_EQ(panel->GetValue(), 40.0);
    EXPECT_EQ(output.mCalls.last(), QStringLiteral("SetAmplitude(40)"));
    // The output is a local of this test, so the tool lets it go before it is destroyed.
    tool->RemoveOutput(&output, false);
}

} // namespace
