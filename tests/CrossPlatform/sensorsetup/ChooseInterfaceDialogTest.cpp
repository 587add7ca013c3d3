/*
 * Exercises the dialog that edits how many interfaces of each model the hub holds. A test sets up
 * the hub, builds the dialog over it, changes count fields or a family radio button, and presses
 * OK through PressOk. The effects are then read from the hub, the undo stack and the dialog's
 * result. Questions are raised while OK is being handled, so the scripted answer has to be
 * registered before the press.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"

#include "CrossPlatform/sensorsetup/ChooseInterfaceDialog.h"
#include "framework/core/ui/ZAskButton.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikDigitalInterface.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QValidator>

namespace {

// Index of this model in mModelBoxes and mModelFields, which run in parallel: the box and the
// field at one index belong to the same row.
constexpr int RQ940Row = 3;

// The dialog over the rows' world: the starter catalog's hub, the undo stack and the scripted asker.
class ChooseInterfaceDialogTest : public HardwareRowsFixture
{
protected:
    int Count(int type) const { return mHub->CountInterfacesOfType(type); }
    static void PressOk(ChooseInterfaceDialog& dialog)
    {
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    }
    static void ChooseRadio(QRadioButton* radio)
    {
        // Uses click rather than setChecked, so that the slots tied to a user's click run as well.
        radio->click();
        EXPECT_TRUE(radio->isChecked());
    }
};

} // namespace

TEST_F(ChooseInterfaceDialogTest, WithNothingConnectedItOpensOnAutodetection)
{
    ChooseInterfaceDialog dialog(nullptr);
    EXPECT_TRUE(dialog.mTolvaneRadioButton->isChecked());
    EXPECT_TRUE(dialog.mAutoDetectCheckbox->isChecked());
    EXPECT_TRUE(dialog.mHardwareSelectionFrame->isHidden());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("Dialog"));
    EXPECT_NE(dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")), nullptr);
    for (int row = 0; row < Ui::Dialog::ModelRows; ++row) {
        EXPECT_TRUE(dialog.mModelFields[row]->text().isEmpty()) << row;
        EXPECT_FALSE(dialog.mModelBoxes[row]->isEnabled()) << row;
    }
    EXPECT_EQ(dialog.mModelBoxes[RQ940Row]->text(), ZHWResourceInfo::Instance().GetInterfaceName(13));
}

TEST_F(ChooseInterfaceDialogTest, TwoRQ940sShowTheirCountAndTheRowsOpenWithTheFrame)
{
    ASSERT_NE(mHub->AddInterface(RQ940Type, 0), nullptr);
    ASSERT_NE(mHub->AddInterface(RQ940Type, 0), nullptr);
    ChooseInterfaceDialog dialog(nullptr);
    EXPECT_EQ(dialog.mModelFields[RQ940Row]->text(), QStringLiteral("2"));
    EXPECT_TRUE(dialog.mModelBoxes[RQ940Row]->isChecked());
    EXPECT_FALSE(dialog.mModelFields[RQ940Row]->isEnabled());
    // The rows are disabled until this button opens the frame. Opening it also turns autodetection
    // off.
    dialog.toolButton->click();
    EXPECT_TRUE(dialog.mModelFields[RQ940Row]->isEnabled());
    EXPECT_FALSE(dialog.mHardwareSelectionFrame->isHidden());
    EXPECT_FALSE(dialog.mAutoDetectCheckbox->isChecked());

    // Checking an empty row writes 1, unchecking clears it.
    QCheckBox* fennet = dialog.mModelBoxes[2];
    fennet->click();
    EXPECT_EQ(dialog.mModelFields[2]->text(), QStringLiteral("1"));
    fennet->click();
    EXPECT_TRUE(dialog.mModelFields[2]->text().isEmpty());

    // Saved for people to look at; never compared.
    dialog.show();
    SaveShot(dialog, QStringLiteral("choose-interface.png"));
}

TEST_F(ChooseInterfaceDialogTest, CountFieldsTakeZeroToNineHundredNinetyNineOnly)
{
    ChooseInterfaceDialog dialog(nullptr);
    QLineEdit* field = dialog.mModelFields[RQ940Row];
    // Empty text is Intermediate rather than Invalid, so a user can clear the field before typing
    // a new number. It reads as 0, like the texts the validator refuses.
    const struct
    {
        const char* mText;
        QValidator::State mState;
        int mCount;
    } cases[] = { { "-1", QValidator::Invalid, 0 }, { "1e3", QValidator::Invalid, 0 },
        { "", QValidator::Intermediate, 0 }, { "0", QValidator::Acceptable, 0 },
        { "12", QValidator::Acceptable, 12 }, { "999", QValidator::Acceptable, 999 } };
    for (const auto& entry : cases) {
        QString text = QString::fromLatin1(entry.mText);
        int position = 0;
        EXPECT_EQ(field->validator()->validate(text, position), entry.mState) << entry.mText;
        EXPECT_EQ(ChooseInterfaceDialog::ReadCount(QString::fromLatin1(entry.mText)), entry.mCount)
            << entry.mText;
    }
    // A number beyond the range reads as 0 and is not cut down to 999.
    EXPECT_EQ(ChooseInterfaceDialog::ReadCount(QStringLiteral("99999")), 0);
    // The field accepts keys only once the frame is open. Of the five nines typed below, the first
    // three are taken and the rest are refused.
    dialog.toolButton->click();
    field->clear();
    QTest::keyClicks(field, QStringLiteral("99999"));
    EXPECT_EQ(field->text(), QStringLiteral("999"));
}

TEST_F(ChooseInterfaceDialogTest, TwoRQ940sSetToOneRemoveOneInOneStepThatUndoBringsBack)
{
    auto* first = dynamic_cast<OrvikInterface*>(mHub->AddInterface(RQ940Type, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(mHub->AddInterface(RQ940Type, 0), nullptr);
    // The timer below has to sit on the interface that will be removed. On the other one it would
    // keep its channels, and the undo would have nothing to restore.
    ASSERT_EQ(mHub->FindInterfaceByType(RQ940Type), first) << "the first of the type goes";
    // A user-built timer over two digital inputs of the interface that goes.
    Korvel::ICustomTimer* timer = mHub->GetDigitalInterface()->CreateCustomTimer(QStringLiteral("Lap"));
    ASSERT_NE(timer, nullptr);
    const QVector<Korvel::IInterfaceChannel*> channels { ChannelOf(first, 23), ChannelOf(first, 24) };
    ASSERT_TRUE(mHub->ReattachCustomTimer(timer, channels));
    ChooseInterfaceDialog dialog(nullptr);
    dialog.toolButton->click();
    dialog.mModelFields[RQ940Row]->setText(QStringLiteral("1"));
    const int before = Stack()->count();
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Count(RQ940Type), 1);
    // Removing the interface and detaching its timer make one undo step, so a single undo must
    // bring back both the second interface and the timer's two channels.
    EXPECT_EQ(Stack()->count(), before + 1);
    EXPECT_TRUE(mHub->GetChannelsOfCustomTimer(timer).isEmpty());
    Stack()->undo();
    EXPECT_EQ(Count(RQ940Type), 2);
    EXPECT_EQ(mHub->GetChannelsOfCustomTimer(timer), channels) << "the timer comes back with its interface";
    // Emptied before the timer is removed, so that no step about the timer is left to undo once it
    // is gone.
    Stack()->clear();
    mHub->RemoveCustomTimer(timer);
}

TEST_F(ChooseInterfaceDialogTest, SwitchingToTheHL450WaitsForASuccessfulSave)
{
    ASSERT_NE(PlugRQ940({ 1 }), nullptr);
    // A step with no effect, there to give the history something to lose. It must survive the
    // failed save and be gone after the successful one.
    ZUndoStack::Instance()->Push(new QUndoCommand(QStringLiteral("earlier")));
    ASSERT_EQ(Stack()->count(), 1);
    {
        ChooseInterfaceDialog dialog(nullptr);
        int saves = 0;
        // Stands in for saving the experiment and reports failure. The counter shows that the
        // saver really ran, so the rejection does not come from skipping it.
        dialog.SetSaver([&saves] {
            ++saves;
            return false;
        });
        ChooseRadio(dialog.mHL450RadioButton);
        mAsker->Answer(QStringLiteral("ChooseInterfaceSave"), ZAskButton::Yes);
        PressOk(dialog);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(Count(9), 0);
        EXPECT_EQ(Count(RQ940Type), 1);
        EXPECT_EQ(Stack()->count(), 1);
    }
    ChooseInterfaceDialog dialog(nullptr);
    dialog.SetSaver([] { return true; });
    ChooseRadio(dialog.mHL450RadioButton);
    mAsker->Answer(QStringLiteral("ChooseInterfaceSave"), ZAskButton::Yes);
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Count(9), 1);
    EXPECT_EQ(Stack()->count(), 0) << "a change of family clears the history";
}

TEST_F(ChooseInterfaceDialogTest, CancellingTheSaveQuestionLeavesTheSetUpAlone)
{
    // No saver is set here: Cancel ends the attempt before a save is needed, and both interface
    // counts stay as they were.
    ASSERT_NE(PlugRQ940({ 1 }), nullptr);
    ChooseInterfaceDialog dialog(nullptr);
    ChooseRadio(dialog.mHL450RadioButton);
    EXPECT_FALSE(dialog.mAutoDetectCheckbox->isEnabled());
    mAsker->Answer(QStringLiteral("ChooseInterfaceSave"), ZAskButton::Cancel);
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Count(9), 0);
    EXPECT_EQ(Count(RQ940Type), 1);
}
