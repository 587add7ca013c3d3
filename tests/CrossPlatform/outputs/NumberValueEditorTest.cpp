/*
 * Builds a number parameter row from an editor with a unit menu, a chooser button and a calculator
 * edit, then checks what the row offers and how it switches state. RecordingNumberWidget assembles
 * the parts in its constructor and keeps a log of the fixed-value notices it receives. One test
 * reads the multipliers out of the unit menu for several unit pairs. The other checks the grid
 * positions, then enters and leaves the expression state and compares visibility and the log.
 */
#include "tests/CrossPlatform/outputs/ExpressionWidgetFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// A number parameter laid out as the signal generator lays out its rows.
class RecordingNumberWidget : public VNExpressionNumPlaceWidget
{
public:
    // The chooser is given column span, the first one behind an editor that starts at column 0:
    // with span 2 the editor covers columns 0 and 1 and the button lands in 2. The calculator edit
    // gets the editor's own starting cell, which works because the two are not shown together.
    RecordingNumberWidget(const QString& firstUnit, const QString& secondUnit, double factor, int span)
        : VNExpressionNumPlaceWidget(QStringLiteral("Switch"), 2, nullptr)
        , mLayout(new QGridLayout(this))
    {
        CreateValueEditor(this, this, mLayout, 0, 0, span, firstUnit, secondUnit, factor);
        CreateCalcChooserButton(
            this, mLayout, 0, span, QStringLiteral("tool_Calculator.ico"), nullptr, nullptr, QString());
        CalculatorTextEdit* edit
            = CreateCalculationEdit(nullptr, this, mLayout, 0, 0, false, nullptr, QString());
        GetValueMonitor()->SetCalculationEdit(edit);
    }

    void OnSourceValueChanged(ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override { }
    void ExpressionIdChanged(int, const QUuid&) override { }
    void ExpressionChanged(int, ZExpressionChangedEventArgs&) override { }
    void ExpressionRemoved(int, ZExpressionRemovedEventArgs&) override { }
    QUuid GetOutputId() override { return QUuid(); }
    void SetFixedValueInUse(int parameterId, bool inUse) override
    {
        // A bool goes through arg as a number, so taking parameter 2 out of use is logged as "2 0"
        // and putting it back as "2 1".
        mFixed << QStringLiteral("%1 %2").arg(parameterId).arg(inUse);
    }

    // The multipliers the unit menu offers, none without a unit button.
    QList<double> Multipliers() const
    {
        QList<double> multipliers;
        ZToolButton* button = GetValueEditor()->GetUnitButton();
        // An editor without a button, or a button without a menu, gives an empty list, which
        // differs from the { 1.0 } expected for a single unit.
        if (button && button->menu()) {
            for (QAction* action : button->menu()->actions())
                multipliers << action->property("UnitMultiplier").toDouble();
        }
        return multipliers;
    }

    QGridLayout* mLayout;
    QStringList mFixed;
};

TEST_F(ExpressionWidgetTest, ValueEditorOffersTheUnitsItIsGiven)
{
    const struct
    {
        const char* mFirst;
        const char* mSecond;
        double mFactor;
        QList<double> mMultipliers;
    } rows[] = {
        { "V", "V", 1.0, { 1.0 } },
        { "Hz", "kHz", 1000.0, { 1.0, 1000.0 } },
        // The same text at another scale is a unit of its own.
        { "s", "s", 60.0, { 1.0, 60.0 } },
    };
    for (const auto& row : rows) {
        RecordingNumberWidget widget(
            QString::fromUtf8(row.mFirst), QString::fromUtf8(row.mSecond), row.mFactor, 3);
        ZNumberPlaceUnitEditor* editor = widget.GetValueEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(widget.Multipliers(), row.mMultipliers) << row.mSecond;
        EXPECT_TRUE(editor->testAttribute(Qt::WA_LayoutUsesWidgetRect));
    }
}

// The editor spans its columns and the chooser button follows it; the expression state swaps the
// editor for the calculator edit and tells the owner the fixed value is out of use.
TEST_F(ExpressionWidgetTest, ValueEditorGivesWayToTheCalculatorEdit)
{
    RecordingNumberWidget widget(QStringLiteral("V"), QStringLiteral("mV"), 0.001, 2);
    // Start values that match no expected result, so a lookup that writes nothing cannot pass.
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    widget.mLayout->getItemPosition(
        widget.mLayout->indexOf(widget.GetValueEditor()), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(columnSpan, 2);
    widget.mLayout->getItemPosition(
        widget.mLayout->indexOf(widget.GetChooserButton()), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(column, 2);
    EXPECT_TRUE(widget.GetChooserButton()->testAttribute(Qt::WA_LayoutUsesWidgetRect));

    widget.SetExpressionState(true, false, false);
    EXPECT_FALSE(widget.GetValueEditor()->isVisibleTo(&widget));
    EXPECT_TRUE(widget.GetCalculationEdit()->isVisibleTo(&widget));
    EXPECT_NE(widget.GetValueMonitor()->GetExpression(), nullptr) << "entering made a calculation";
    widget.SetExpressionState(false, false, false);
    EXPECT_TRUE(widget.GetValueEditor()->isVisibleTo(&widget));
    EXPECT_FALSE(widget.GetCalculationEdit()->isVisibleTo(&widget));
    EXPECT_EQ(widget.mFixed, (QStringList { "2 0", "2 1" }));
}

} // namespace
