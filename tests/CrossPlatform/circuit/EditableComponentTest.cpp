/*
 * Checks how an editable component takes a new value and shows it, from the dialog to the stored
 * number, the label, the undo stack and the drawn symbol. An edit runs through Edit: it queues a
 * script under the dialog's object name, then calls the component's slot, and the script fills in
 * the form and returns the dialog result. Enter builds such scripts. The picture tests instead
 * render an item's symbol and a resource file to small images and compare the pixels.
 */
#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/VNCircuitComponentEditDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsSvgItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "tests/support/LogCapture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <QPainter>
#include <QSvgRenderer>

#include <functional>
#include <memory>

namespace {

// Types the text into the value field and picks the unit, then accepts.
std::function<int(QDialog&)> Enter(const QString& text, int unit, bool accept = true)
{
    // Captured by value because the script runs later, when the parameters of Enter are gone. The
    // cast to a reference throws if some other dialog is passed, so a wrong form cannot go
    // unnoticed.
    return [text, unit, accept](QDialog& dialog) {
        auto& form = dynamic_cast<VNCircuitComponentEditDialog&>(dialog);
        // A null text leaves the number in the field as it is, which lets a test change the unit
        // alone.
        if (!text.isNull()) {
            // With the old text selected, the first key replaces it. Otherwise the keys would be
            // inserted into the number already there.
            form.editValue->selectAll();
            QTest::keyClicks(form.editValue, text);
        }
        // findData gives -1 for a unit the list lacks, and the selection then stays as the dialog
        // set it.
        const int index = form.unitComboBox->findData(unit);
        if (index >= 0)
            form.unitComboBox->setCurrentIndex(index);
        return accept ? QDialog::Accepted : QDialog::Rejected;
    };
}

QSvgRenderer* Drawn(const EditableComponentGraphicsItem* item)
{
    return item->GetSymbol()->GetHorizontalImage()->renderer();
}

// Loads the picture afresh from the resources, so the expected image does not depend on the
// renderer the item holds.
std::unique_ptr<QSvgRenderer> File(const char* name)
{
    return std::make_unique<QSvgRenderer>(ZResourceManager::GetImagePath(QString::fromLatin1(name)));
}

// What a renderer draws, small: enough to tell two pictures apart.
QImage Rendered(QSvgRenderer* renderer)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. Without the fill, two renderings of the same picture
    // could differ wherever nothing is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer->render(&painter);
    return image;
}

// Lets a temporary from File be passed directly: it lives until the end of the full expression,
// and the image comes back by value.
QImage Rendered(const std::unique_ptr<QSvgRenderer>& renderer)
{
    return Rendered(renderer.get());
}

} // namespace

class EditableComponentTest : public CircuitTest
{
protected:
    // The answer has to be queued before the slot is called, since the slot asks for it while it
    // runs. The asker lasts for this one edit, so an unused answer does not carry over to the
    // next.
    void Edit(EditableComponentGraphicsItem* item, std::function<int(QDialog&)> script)
    {
        ScriptedAsker asker;
        asker.AnswerDialog(QStringLiteral("EditComponentValue"), std::move(script));
        item->SlotEditComponentValue();
    }
};

TEST_F(EditableComponentTest, AValueTypedInKiloohmsIsKeptInOhmsAndShownAboveTheResistor)
{
    auto* resistor = Editable(CircuitItemResistorType, QPointF(200, 200));
    ASSERT_NE(resistor->GetLabel(), nullptr);
    EXPECT_EQ(resistor->GetLabel()->text(), QStringLiteral("100 Ω"));
    // Kept from before the edit, to tell later that the text size changed and then came back.
    const QSizeF measured = resistor->GetLabel()->GetTextSize();
    const int simulations = mDiagram->mSimulateCount;
    Edit(resistor, Enter(QStringLiteral("4.7"), 4353));
    // 4.7 in unit 4353 is stored as 4.7 * 1000 = 4700, while the display value keeps the number as
    // typed.
    EXPECT_EQ(resistor->GetValue(), 4700);
    EXPECT_EQ(resistor->GetDisplayValue(), 4.7);
    EXPECT_EQ(resistor->GetUnit(), 4353);
    EXPECT_EQ(mDiagram->mSimulateCount, simulations + 1);
    CircuitComponentLabelItem* label = resistor->GetLabel();
    EXPECT_EQ(label->text(), QStringLiteral("4.7 kΩ"));
    EXPECT_NE(label->GetTextSize(), measured);
    const QRectF outline = resistor->GetOutlineRect();
    // The label's rectangle is in its own coordinates and must be mapped to the parent's before it
    // can be compared with the outline.
    const QRectF shown = label->mapRectToParent(label->boundingRect());
    // Scene y grows downwards, so a bottom smaller than the outline's top means the label is above
    // it.
    EXPECT_LT(shown.bottom(), outline.top());
    EXPECT_NEAR(shown.center().x(), outline.center().x(), 1);
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13424).arg(QStringLiteral("Resistance")));
    // The label pointer fetched after the edit is used again below, so undo has to change the text
    // of the existing label and not replace the item.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(resistor->GetValue(), 100);
    EXPECT_EQ(resistor->GetUnit(), 4352);
    EXPECT_EQ(label->text(), QStringLiteral("100 Ω"));
    // The text is measured again whenever it changes, also back to one it had before.
    EXPECT_EQ(label->GetTextSize(), measured);
}

TEST_F(EditableComponentTest, TheLabelSitsBelowAtAHalfTurnAndBesideAtAQuarterTurn)
{
    auto* resistor = Editable(CircuitItemResistorType, QPointF(200, 200));
    auto* battery = Editable(CircuitItemSourceType, QPointF(600, 200));
    resistor->RotateBy(180);
    const auto shown = [](EditableComponentGraphicsItem* item) {
        return item->GetLabel()->mapRectToParent(item->GetLabel()->boundingRect());
    };
    EXPECT_GT(shown(resistor).top(), resistor->GetOutlineRect().bottom());
    EXPECT_NEAR(shown(resistor).center().x(), resistor->GetOutlineRect().center().x(), 1);
    // Turns add up: 180 - 90 leaves the resistor at a quarter turn.
    resistor->RotateBy(-90);
    // The limit is half the outline's height in from its left edge, which for a square outline is
    // its middle.
    EXPECT_GT(
        shown(resistor).left(), resistor->GetOutlineRect().left() + resistor->GetOutlineRect().height() / 2);
    battery->RotateBy(90);
    EXPECT_LT(shown(battery).right(), battery->GetOutlineRect().left());
    EXPECT_EQ(battery->GetLabel()->text(), QStringLiteral("1.5 V"));
}

TEST_F(EditableComponentTest, TheDialogRecordsAChangedUnitAndNothingForTheSamePairACancelOrNoPositiveValue)
{
    auto* resistor = Editable(CircuitItemResistorType, QPointF(0, 0));
    // Three edits that must leave no undo step: the pair 100 and 4352 confirmed unchanged, a new
    // pair that is cancelled, and a zero that is accepted.
    Edit(resistor, Enter(QString(), 4352));
    Edit(resistor, Enter(QStringLiteral("4.7"), 4353, false));
    Edit(resistor, Enter(QStringLiteral("0"), 4352));
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(resistor->GetValue(), 100);
    // A number past the validator's range, as the value field would pass it on while typing.
    LogCapture log;
    // Calls the slot directly, because keys typed into the field would have to pass the validator
    // first.
    Edit(resistor, [](QDialog& dialog) {
        dynamic_cast<VNCircuitComponentEditDialog&>(dialog).SlotEditTextChanged(QStringLiteral("20000000"));
        return QDialog::Accepted;
    });
    EXPECT_TRUE(log.Contains(QStringLiteral("ignored")));
    EXPECT_EQ(UndoCount(), 0);
    // The same number in another unit is an edit.
    Edit(resistor, Enter(QString(), 4353));
    // The number stays 100 and only the unit goes from 4352 to 4353, so the stored value becomes
    // 100 * 1000 = 100000.
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(resistor->GetValue(), 100000);
    EXPECT_EQ(resistor->GetLabel()->text(), QStringLiteral("100 kΩ"));
}

TEST_F(EditableComponentTest, TheEditButtonTheMenuAndADoubleClickOpenTheDialog)
{
    auto* capacitor = Editable(CircuitItemCapacitorType, QPointF(0, 0));
    const QList<ZToolFloatingButtonItem*> buttons = capacitor->GetFloatingButtons()->GetButtons();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons.at(2)->pos(), QPointF(88, -44));
    EXPECT_EQ(
        buttons.at(2)->toolTip(), ZResourceManager::GetString(13424).arg(QStringLiteral("Capacitance")));
    ScriptedAsker asker;
    // One answer for each of the two ways of opening the dialog below. Both reject, so the
    // capacitor keeps its value.
    for (int i = 0; i < 2; ++i)
        asker.AnswerDialog(QStringLiteral("EditComponentValue"), [](QDialog&) { return QDialog::Rejected; });
    emit buttons.at(2)->SignalVisualControlElementClicked();
    emit capacitor->NotifyEditComponentValue();
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("EditComponentValue")).size(), 2);
    QString metaData;
    // The call goes by name through the meta-object, so it fails at run time, not at compile time,
    // if the method is not invokable or its argument types change.
    ASSERT_TRUE(QMetaObject::invokeMethod(capacitor, "GetMetaData", Q_RETURN_ARG(QString, metaData),
        Q_ARG(QString, QStringLiteral("ComponentValue"))));
    EXPECT_TRUE(metaData.contains(QStringLiteral("Edit Capacitance"))) << metaData.toStdString();
}

TEST_F(EditableComponentTest, TheInternationalStandardChangesOnlyPicturesThatHaveOne)
{
    auto* resistor = Editable(CircuitItemResistorType, QPointF(0, 0));
    auto* led = Editable(CircuitItemLEDType, QPointF(400, 0));
    ASSERT_NE(resistor->GetSymbol(), nullptr);
    ASSERT_NE(led->GetSymbol(), nullptr);
    // Guards the comparisons below: if both files rendered alike, for example blank because
    // neither loaded, they would prove nothing.
    ASSERT_NE(Rendered(File("resistorINT.svg")), Rendered(File("resistorUS.svg")));
    EXPECT_EQ(Rendered(Drawn(resistor)), Rendered(File("resistorUS.svg")));
    resistor->SetSymbolStandard(2);
    led->SetSymbolStandard(2);
    EXPECT_EQ(Rendered(Drawn(resistor)), Rendered(File("resistorINT.svg")));
    // The LED keeps its one picture under standard 2, where the resistor changes to another file.
    EXPECT_EQ(Rendered(Drawn(led)), Rendered(File("LED.svg")));
    resistor->SetSymbolStandard(1);
    EXPECT_EQ(Rendered(Drawn(resistor)), Rendered(File("resistorUS.svg")));
}

TEST_F(EditableComponentTest, ADiagramDeletedBeforeItsComponentsLeavesThemWithoutTheirLabels)
{
    auto* battery = Editable(CircuitItemSourceType, QPointF(0, 0));
    // Taken out and put back, the component now comes after its label among the diagram's children.
    battery->RemoveFromDiagram();
    battery->AddToDiagram();
    ASSERT_NE(battery->GetLabel(), nullptr);
    EXPECT_TRUE(battery->GetLabel()->isVisible());
    // Children are destroyed in order, so the label goes first and the component's destructor then
    // has to manage without it. The test passes if that runs without touching the dead label.
    delete mDiagram;
    // Cleared so that nothing later reaches the deleted diagram through this pointer.
    mDiagram = nullptr;
}
