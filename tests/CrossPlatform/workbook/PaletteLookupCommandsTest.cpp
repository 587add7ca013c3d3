#include "tests/CrossPlatform/outputs/DeclaredOutput.h"
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/outputs/ExpandCollapseToolButtonControllerUndoCmd.h"
#include "CrossPlatform/outputs/IBaseToolPaletteWidget.h"
#include "CrossPlatform/outputs/IToolPaletteWidgetOwner.h"
#include "CrossPlatform/outputs/KobriCartOutputWidget.h"
#include "CrossPlatform/outputs/KobriFanTool.h"
#include "CrossPlatform/outputs/KobriMotorTool.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"

#include <QUndoStack>

#include <memory>

#include <gtest/gtest.h>

namespace {

template <class Tool> Tool* PaletteToolOf(WorkbookPage& page)
{
    for (int position = 0; position < 32; ++position)
        if (auto* tool = dynamic_cast<Tool*>(page.GetToolPalette()->GetToolAt(position)))
            return tool;
    // A tool the palette holds without a button of its own.
    return page.GetToolPalette()->findChild<Tool*>();
}

QUndoStack* LookupMainStack()
{
    return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
}

// An owner of a cart panel's id whose kind names no tool of the palette.
class StrangeKindOwner : public QObject, public IBaseToolPaletteWidget
{
public:
    StrangeKindOwner(const QUuid& id, int kind)
        : mId(id)
        , mKind(kind)
    {
    }
    QUuid GetOwnerId(int& kind) override
    {
        kind = mKind;
        return mId;
    }

private:
    QUuid mId;
    int mKind;
};

// The tool-palette commands keep only an id and a kind and find their panel again through the active
// page's palette: on another page they do nothing, a panel closed and opened again is the one they
// act on, and a kind the palette has no tool of finds nothing.
TEST_F(WorkbookTest, PaletteCommandsFindTheirCartPanelsThroughTheActivePagesPalette)
{
    Invoke("SlotAddNewPage");
    Book().setCurrentIndex(0);
    WorkbookPage* first = Book().GetActivePage();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Book().GetPage(1), nullptr);
    auto* fan = PaletteToolOf<KobriFanTool>(*first);
    auto* motor = PaletteToolOf<KobriMotorTool>(*first);
    ASSERT_TRUE(fan && motor);
    DeclaredOutput fanOutput(KobriFanTool::OutputType);
    DeclaredOutput motorOutput(KobriMotorTool::OutputType);
    fan->AddOutput(&fanOutput);
    motor->AddOutput(&motorOutput);
    // The panels let their outputs go before the outputs do, whatever the case's end.
    const std::shared_ptr<void> release(nullptr, [&](void*) {
        LookupMainStack()->clear();
        fan->RemoveOutput(&fanOutput, false);
        motor->RemoveOutput(&motorOutput, false);
    });
    const auto panelOf = [](WorkbookPageOutputTool* tool, DeclaredOutput& output) {
        return dynamic_cast<KobriCartOutputWidget*>(tool->FindSection(output.GetEUID()));
    };
    KobriCartOutputWidget* fanPanel = panelOf(fan, fanOutput);
    KobriCartOutputWidget* motorPanel = panelOf(motor, motorOutput);
    ASSERT_TRUE(fanPanel && motorPanel);

    // The palette's own look-ups, by id and by kind and id.
    PageToolPalette* palette = first->GetToolPalette();
    EXPECT_EQ(palette->FindToolWidget(fanOutput.GetEUID()), static_cast<IToolPaletteWidgetOwner*>(fanPanel));
    EXPECT_EQ(
        palette->FindToolWidget(motorOutput.GetEUID()), static_cast<IToolPaletteWidgetOwner*>(motorPanel));
    EXPECT_EQ(palette->FindToolWidget(QUuid::createUuid()), nullptr);
    ZToolButtonController* fanButton = palette->FindToolButtonController(8, fanOutput.GetEUID());
    ZToolButtonController* motorButton = palette->FindToolButtonController(12, motorOutput.GetEUID());
    ASSERT_TRUE(fanButton && motorButton);
    EXPECT_EQ(fanButton->GetControlledWidget(), fanPanel);
    EXPECT_EQ(motorButton->GetControlledWidget(), motorPanel);
    EXPECT_EQ(palette->FindToolButtonController(12, fanOutput.GetEUID()), nullptr) << "the motor has no fan";
    for (int kind : { 0, 7, 11, 13, 14, 16 })
        EXPECT_EQ(palette->FindToolButtonController(kind, fanOutput.GetEUID()), nullptr) << kind;

    // A fan value dragged on the first page.
    LookupMainStack()->clear();
    fanPanel->OnActivateToolWidget();
    ZSlider* slider = fanPanel->GetSlider();
    slider->setSliderDown(true);
    for (int position = 99; position >= 40; --position)
        slider->setValue(position);
    slider->setSliderDown(false);
    ASSERT_EQ(fanPanel->GetValue(), 40.0);
    ASSERT_EQ(LookupMainStack()->count(), 1);
    QUndoCommand* value = const_cast<QUndoCommand*>(LookupMainStack()->command(0));

    // Undone and redone while the other page is shown: the first page's panel stays as it is.
    Book().setCurrentIndex(1);
    ASSERT_NE(Book().GetActivePage(), first);
    const QStringList calls = fanOutput.mCalls;
    value->undo();
    value->redo();
    EXPECT_EQ(fanPanel->GetValue(), 40.0);
    EXPECT_EQ(fanOutput.mCalls, calls);
    Book().setCurrentIndex(0);
    value->undo();
    EXPECT_EQ(fanPanel->GetValue(), 100.0);
    EXPECT_EQ(fanOutput.mCalls.last(), QStringLiteral("SetAmplitude(100)"));
    value->redo();
    EXPECT_EQ(fanPanel->GetValue(), 40.0);

    // The panel closed and opened again for the same output: the command reaches the new one.
    fan->RemoveOutput(&fanOutput, false);
    EXPECT_EQ(palette->FindToolWidget(fanOutput.GetEUID()), nullptr);
    fan->AddOutput(&fanOutput);
    KobriCartOutputWidget* reopened = panelOf(fan, fanOutput);
    ASSERT_NE(reopened, nullptr);
    reopened->OnActivateToolWidget();
    value->undo();
    EXPECT_EQ(reopened->GetValue(), 100.0);
    EXPECT_EQ(fanOutput.mCalls.last(), QStringLiteral("SetAmplitude(100)"));

    // The motor's section, opened by its button's command; not from the other page, not for a kind the
    // palette has no tool of.
    ExpandCollapseToolButtonControllerUndoCmd unfold(motorPanel, QStringLiteral("Unfold"), true);
    motorButton->SetExpanded(false);
    motorPanel->hide();
    Book().setCurrentIndex(1);
    unfold.redo();
    EXPECT_FALSE(motorButton->IsExpanded());
    Book().setCurrentIndex(0);
    for (int kind : { 7, 11, 16 }) {
        StrangeKindOwner strange(motorOutput.GetEUID(), kind);
        ExpandCollapseToolButtonControllerUndoCmd none(&strange, QStringLiteral("Unfold"), true);
        none.redo();
        EXPECT_FALSE(motorButton->IsExpanded()) << kind;
    }
    unfold.redo();
    EXPECT_TRUE(motorButton->IsExpanded());
    EXPECT_TRUE(motorPanel->isVisibleTo(motor));
    unfold.undo();
    EXPECT_FALSE(motorButton->IsExpanded());
    EXPECT_FALSE(motorPanel->isVisibleTo(motor));
}

} // namespace
