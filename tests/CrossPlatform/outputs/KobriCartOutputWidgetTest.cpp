/*
 * Checks single fan and motor panels without a tool around them, on an output that records each
 * call as text such as "SetAmplitude(40)". A value enters through the slider, the number edit,
 * SetParameterValue or Load, and the tests follow it to the controls, GetValue, the saved element
 * and the output. User edits also land on the main undo stack, where the tests count and inspect
 * them.
 */
#include "tests/CrossPlatform/outputs/DeclaredOutput.h"
#include "tests/CrossPlatform/outputs/ExpressionWidgetFixture.h"

#include "CrossPlatform/outputs/KobriFanWidget.h"
#include "CrossPlatform/outputs/KobriMotorWidget.h"
#include "CrossPlatform/outputs/SetToolPaletteParameterValueCommand.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"
#include "CrossPlatform/outputs/ToolPaletteAlternateControls.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionNumPlaceWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "tests/support/PrintQString.h"

#include <QDomDocument>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The repository, the shipped English texts and number conventions, the undo stack and the claim table.
class KobriCartWidgetTest : public ExpressionWidgetTest
{
protected:
    // The manager is a single shared instance, so it is created just when none exists, and not at
    // all if the base setup has failed.
    void SetUp() override
    {
        ExpressionWidgetTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!PageToolManager::Instance())
            PageToolManager::Create();
    }
    // Destroying the manager drops the claims with it, so a panel activated in one test cannot
    // hold an output in the next.
    void TearDown() override
    {
        PageToolManager::Destroy();
        ExpressionWidgetTest::TearDown();
    }
    // index() is the number of commands now applied, so the last applied one sits at index - 1:
    // after one drag that is command 0. Null means that nothing is applied or that the last
    // command is of another type.
    static const SetToolPaletteParameterValueCommand* TopValueCommand()
    {
        QUndoStack* stack = MainStack();
        return stack->index() > 0
            ? dynamic_cast<const SetToolPaletteParameterValueCommand*>(stack->command(stack->index() - 1))
            : nullptr;
    }
    // Imitates a mouse drag: press, one setValue for each position, release. Going from 100 to 40
    // makes 60 value changes, and equal ends make none. "from" must be the slider's present value,
    // or the first step is a jump.
    static void Drag(ZSlider* slider, int from, int to)
    {
        slider->setSliderDown(true);
        for (int position = from; position != to;) {
            position += to > from ? 1 : -1;
            slider->setValue(position);
        }
        slider->setSliderDown(false);
    }
    static QString Saved(KobriCartOutputWidget& panel, const QString& attribute)
    {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Instance"));
        document.appendChild(element);
        panel.Save(element);
        return element.attribute(attribute);
    }
    // ASSERT_TRUE cannot be used in a function that returns a value, so a parse failure is
    // recorded and the test goes on. The caller owns the document.
    static QDomElement Parse(QDomDocument& document, const QString& text)
    {
        EXPECT_TRUE(document.setContent(text));
        return document.documentElement();
    }

    DeclaredOutput mOutput { 7 };
};

TEST_F(KobriCartWidgetTest, ANewPanelSendsItsStartValueAndShowsEveryControl)
{
    KobriFanWidget panel(nullptr, &mOutput);
    // The start value is sent by the constructor, once, before the panel has been activated and
    // holds a claim.
    EXPECT_EQ(mOutput.mCalls, QStringList { "SetAmplitude(100)" });
    EXPECT_EQ(panel.GetSlider()->value(), 100);
    EXPECT_EQ(panel.GetSlider()->objectName(), QStringLiteral("KobriFanThrustSlider"));
    EXPECT_EQ(panel.GetNumberEditor()->GetAlternateControls()->GetNumberEdit()->GetLineEditValue(), 100.0);
    EXPECT_FALSE(panel.GetStatusLabel()->text().isEmpty());
    EXPECT_FALSE(panel.GetAdvancedButton()->text().isEmpty());
    EXPECT_FALSE(panel.GetAdvancedButton()->IsExpanded());
    QUuid id;
    int kind = 0;
    panel.GetOwnerId(id, kind);
    EXPECT_EQ(id, mOutput.GetEUID());
    EXPECT_EQ(kind, 8);
}

TEST_F(KobriCartWidgetTest, ASliderDragIsOneStepAndTypedValuesOutOfRangeChangeNothing)
{
    KobriFanWidget panel(nullptr, &mOutput);
    // Activation takes the claim on the output. The calls recorded up to here are then cleared, so
    // that what follows comes from the edits.
    panel.OnActivateToolWidget();
    ASSERT_TRUE(panel.IsControlling());
    mOutput.mCalls.clear();

    Drag(panel.GetSlider(), 100, 40);
    // The 60 value changes have merged into one command that runs from the value before the press,
    // 100, to the one at release, 40. The steps between leave no trace on the stack.
    ASSERT_EQ(MainStack()->count(), 1);
    ASSERT_NE(TopValueCommand(), nullptr);
    EXPECT_EQ(TopValueCommand()->GetPreviousValue(), 100.0);
    EXPECT_EQ(TopValueCommand()->GetNewValue(), 40.0);
    // QUndoStack offers two commands for merging when their ids are equal, so the id has to be the
    // same for each step of a drag.
    EXPECT_EQ(TopValueCommand()->id(), 76);
    EXPECT_EQ(mOutput.mCalls.last(), QStringLiteral("SetAmplitude(40)"));
    Drag(panel.GetSlider(), 40, 30);
    // Both drags use the same command id, so it is the release between them that must end the
    // merging.
    EXPECT_EQ(MainStack()->count(), 2) << "a new drag is a new step";

    ToolPaletteAlternateControls* controls = panel.GetNumberEditor()->GetAlternateControls();
    // Typing 150 is refused, not cut to 100 as a loaded value would be: no command is pushed and
    // the value stays at 30. Typing -30 lies within the range and goes everywhere.
    controls->SlotNumberEditTextEdited(QStringLiteral("150"));
    EXPECT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(panel.GetValue(), 30.0);
    controls->SlotNumberEditTextEdited(QStringLiteral("-30"));
    EXPECT_EQ(MainStack()->count(), 3);
    EXPECT_EQ(panel.GetValue(), -30.0);
    EXPECT_EQ(panel.GetSlider()->value(), -30);
    EXPECT_EQ(mOutput.mCalls.last(), QStringLiteral("SetAmplitude(-30)"));
}

// Undo puts the value back everywhere it went, not only into the controls. The value command finds
// its panel through the page's palette, so the test calls what its undo calls.
TEST_F(KobriCartWidgetTest, UndoOfADragRestoresControlsValueSavedFormAndOutput)
{
    KobriFanWidget panel(nullptr, &mOutput);
    panel.OnActivateToolWidget();
    Drag(panel.GetSlider(), 100, 40);
    ASSERT_NE(TopValueCommand(), nullptr);
    // The arguments are the old value and then the one to set, so this is the undo of the drag
    // from 100 to 40.
    panel.SetParameterValue(KobriCartOutputWidget::ValueParameter, 40.0, 100.0);
    EXPECT_EQ(panel.GetSlider()->value(), 100);
    EXPECT_EQ(panel.GetNumberEditor()->GetAlternateControls()->GetNumberEdit()->GetLineEditValue(), 100.0);
    EXPECT_EQ(panel.GetValue(), 100.0);
    EXPECT_EQ(Saved(panel, QStringLiteral("Thrust")).toDouble(), 100.0);
    EXPECT_EQ(mOutput.mCalls.last(), QStringLiteral("SetAmplitude(100)"));

    // Out of range or not a number, nothing moves.
    for (double bad : { 150.0, std::nan("") })
        panel.SetParameterValue(KobriCartOutputWidget::ValueParameter, 100.0, bad);
    // NaN compares false with any limit, so it is a case of its own beside 150. Neither of them
    // may reach the value or the output.
    EXPECT_EQ(panel.GetValue(), 100.0);
    EXPECT_EQ(mOutput.mCalls.last(), QStringLiteral("SetAmplitude(100)"));
}

TEST_F(KobriCartWidgetTest, AMotorPanelSavesItsPowerAndReloadsIt)
{
    DeclaredOutput motorOutput(12);
    const QUuid expression = QUuid::createUuid();
    QDomDocument document;
    QDomElement saved;
    {
        // The first panel ends with this block, so the second one can learn the values from the
        // saved element alone.
        KobriMotorWidget panel(nullptr, &motorOutput);
        panel.SetParameterValue(KobriCartOutputWidget::ValueParameter, 100.0, -25.0);
        // Giving the panel an expression id does not switch it to using the expression: the id is
        // saved while UsePowerExp stays FALSE.
        panel.SetExpressionId(KobriCartOutputWidget::ValueExpressionSlot, expression);
        panel.GetStopConditionWidget()->SetConditionType(StartStopConditionWidget::TimeCondition);
        panel.GetStopConditionWidget()->SetTimeValue(3.0);
        saved = document.createElement(QStringLiteral("KobriMotorInstance"));
        document.appendChild(saved);
        panel.Save(saved);
    }
    EXPECT_EQ(saved.attribute(QStringLiteral("Power")).toDouble(), -25.0);
    EXPECT_EQ(saved.attribute(QStringLiteral("UsePowerExp")), QStringLiteral("FALSE"));
    EXPECT_EQ(saved.attribute(QStringLiteral("PowerExpId")), expression.toString());
    // Fan and motor panels share their saving but name the value differently, "Thrust" and
    // "Power", so the other panel's name must not appear.
    EXPECT_FALSE(saved.hasAttribute(QStringLiteral("Thrust")));
    EXPECT_FALSE(saved.firstChildElement(QStringLiteral("StartStopConditions")).isNull());

    KobriMotorWidget reloaded(nullptr, &motorOutput);
    reloaded.Load(saved);
    EXPECT_EQ(reloaded.GetValue(), -25.0);
    EXPECT_EQ(reloaded.GetSlider()->value(), -25);
    EXPECT_EQ(reloaded.GetValueExpressionId(), expression);
    EXPECT_TRUE(reloaded.GetStopConditionWidget()->IsTimeCondition());
    EXPECT_EQ(reloaded.GetStopConditionWidget()->GetTimeValue(), 3.0);
}

TEST_F(KobriCartWidgetTest, SavedAttributesAreCheckedOnLoad)
{
    struct Case
    {
        const char* attributes;
        double value;
        bool sliderShown;
        bool nullId;
    };
    // A value beyond the range is cut to the nearer limit, so 250 gives 100 and -400 gives -100.
    // Qt reads "nan" as a number, so it needs its own check and leaves the start value of 100. A
    // broken id becomes null without harming the 12.5 beside it. In the last case the expression
    // is in use, so the slider is hidden while the 10 is still loaded.
    const Case cases[] = {
        { R"(Thrust="250")", 100.0, true, true },
        { R"(Thrust="-400")", -100.0, true, true },
        { R"(Thrust="nan")", 100.0, true, true },
        { R"(Thrust="12.5" ThrustExpId="{broken")", 12.5, true, true },
        { R"(Thrust="10" UseThrustExp="TRUE" ThrustExpId="{0b7b6a42-1111-4c5e-9a41-2f6a3cbe0001}")", 10.0,
            false, false },
    };
    for (const Case& c : cases) {
        QDomDocument document;
        QDomElement element
            = Parse(document, QStringLiteral("<KobriFanInstance %1/>").arg(QLatin1String(c.attributes)));
        // A new panel for each case puts the value back to 100, so no case can pass on what an
        // earlier one loaded.
        KobriFanWidget panel(nullptr, &mOutput);
        panel.Load(element);
        EXPECT_EQ(panel.GetValue(), c.value) << c.attributes;
        EXPECT_EQ(!panel.GetSlider()->isHidden(), c.sliderShown) << c.attributes;
        EXPECT_EQ(panel.GetValueExpressionId().isNull(), c.nullId) << c.attributes;
    }
}

// A saved condition with an unknown behaviour reads as none; one without a finite threshold stays off.
TEST_F(KobriCartWidgetTest, SavedConditionsAreCheckedOnLoad)
{
    QDomDocument document;
    QDomElement instance = document.createElement(QStringLiteral("KobriFanInstance"));
    document.appendChild(instance);
    QDomElement conditions = document.createElement(QStringLiteral("StartStopConditions"));
    instance.appendChild(conditions);
    for (const char* name : { "StartCondition", "StopCondition" }) {
        // Both conditions start out valid, on the timer with a threshold of 2, so that each result
        // below comes from the one attribute spoiled afterwards.
        ZStartCondition condition;
        condition.SetDataSourceId(mRepository->GetTimer()->GetEUID());
        condition.SetThreshold(ZPhysicalQuantity(2.0, 0));
        condition.SetActive(true);
        QDomElement element = document.createElement(QString::fromLatin1(name));
        condition.Save(element);
        conditions.appendChild(element);
    }
    // DOM handles share their node, so changing the returned element changes the tree that is
    // loaded below.
    conditions.firstChildElement(QStringLiteral("StartCondition"))
        .setAttribute(QStringLiteral("Behavior"), 99);
    conditions.firstChildElement(QStringLiteral("StopCondition"))
        .setAttribute(QStringLiteral("Threshold"), QStringLiteral("inf"));

    KobriFanWidget panel(nullptr, &mOutput);
    panel.Load(instance);
    // The unknown behaviour costs the start condition just that one field. It is still a time
    // condition with its 2 seconds. The stop condition cannot work without a finite threshold, so
    // it is inactive and its widget shows no condition.
    EXPECT_EQ(panel.GetStartCondition().GetBehavior(), 0);
    EXPECT_TRUE(panel.GetStartConditionWidget()->IsTimeCondition());
    EXPECT_EQ(panel.GetStartConditionWidget()->GetTimeValue(), 2.0);
    EXPECT_EQ(panel.GetStartConditionWidget()->GetComparison(), 2);
    EXPECT_FALSE(panel.GetStopCondition().GetActive());
    EXPECT_EQ(panel.GetStopConditionWidget()->GetConditionType(), 0);
}

} // namespace
