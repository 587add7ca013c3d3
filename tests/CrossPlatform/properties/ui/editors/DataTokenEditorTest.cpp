/*
 * Checks the editor that picks a data source from a menu: which sources it lists, what a choice
 * reports and what its button shows. AddSensor() and FillExperiment() put sources into the
 * repository, Make() builds an editor over them, and Open() presses its button while the asker
 * answers the menu. Choices travel as tokens, which tests compare by EUID with the registered
 * sources. A choice raises the harness's Changes(), whereas a value pushed from outside only
 * updates the display.
 */
#include "tests/CrossPlatform/properties/ui/editors/EditorFixture.h"

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikGUILib/CrossPlatform/widgets/LabelTemplateScope.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/repository/FakeConnectedSensors.h"

#include "CrossPlatform/properties/ui/editors/ZDataTokenEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QTest>

namespace {

constexpr int32_t Metres = 1280;
constexpr int32_t Volts = 0x0400;

} // namespace

// The editor over the real repository, with sensor measurements of stand-in hardware on sensors that
// the repository lists as connected, in a view whose transformer opens its menu through the asker.
class DataTokenEditorTest : public SensorRepositoryTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because Fill() reads the text table. mTexts saved the
        // earlier texts when the fixture was constructed, so they can be put back.
        SensorRepositoryTest::SetUp();
        PropertyTextsScope::Fill();
        mView.setGeometry(0, 0, 400, 300);
    }

    // A connected sensor with one measurement per name, in metres.
    FakeSensorHardware::FakeSensor& AddSensor(const QString& sensorName, const QStringList& measurements)
    {
        // The returned reference lets a test change the sensor afterwards, such as its interface
        // or its trigger support, before an editor is made.
        FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
        mConnected.Add(sensorName, 0.1).mSensor = sensor.Handle();
        int id = 1;
        for (const QString& name : measurements) {
            FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor, id++);
            hardware.mFacts.mName = name;
            hardware.mFacts.mBaseUnit = Metres;
            hardware.mFacts.mDefaultUnit = Metres;
            // Appended across all sensors in the order they are added. After FillExperiment(), 0
            // is Position, 1 is Velocity and 2 is Force & torque.
            mMeasurements << RegisterSensorOf(hardware);
        }
        return sensor;
    }

    // Two sensors, a calculation, a model range, user-entered data and a time measurement.
    void FillExperiment()
    {
        AddSensor("S1", { "Position", "Velocity" });
        AddSensor("S2", { "Force & torque" });
        // Registered before "Notes" but listed after it, so the expected menus show that the order
        // does not come from registration.
        mCalculation = Register(1007, "Work");
        Register(1005, "Fit range");
        mUserEntered = Register(1001, "Notes");
        Register(1002, "Stopwatch");
    }

    // May be called again within a test: the new harness replaces the old one and counts its
    // changes from zero. The widget goes into the scene because its menu opens through the view's
    // transformer.
    ZDataTokenEditor* Make(const ZDataTokenProperty& value, const QVariantMap& attributes = {})
    {
        mEditor = std::make_unique<EditorHarness<ZDataTokenEditor>>(
            mItems.Item("Data", attributes), QVariant::fromValue(value));
        mScene.addWidget(mEditor->Get());
        mEditor->Get()->resize(200, 24);
        return mEditor->Get();
    }

    // Presses the button; the menu opens as a real one does, announcing itself first, and the choice
    // (by position, or none) is triggered. The entries listed.
    QStringList Open(int choice = -1)
    {
        QStringList entries;
        mAsker.AnswerMenu("QMenu", [&](QMenu& menu) -> QAction* {
            emit menu.aboutToShow();
            for (const QAction* action : menu.actions())
                entries << action->text();
            // value() gives null for a position outside the list. So -1 means no choice, and
            // asking for entry 0 of an empty menu triggers nothing.
            QAction* chosen = menu.actions().value(choice);
            if (chosen)
                chosen->trigger();
            return chosen;
        });
        ZToolButton* button = mEditor->Get()->GetButton();
        // A press without a release is enough for an instant pop-up. The menu is answered before
        // this call returns, so the entries are complete by the next line.
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        return entries;
    }

    // Wraps a source's token in the type the editor holds, for values that are pushed or set
    // rather than chosen.
    static ZDataTokenProperty TokenOf(ZData::IDataSource* source)
    {
        return ZDataTokenProperty(source->GetDataToken());
    }

    FakeConnectedSensors mConnected;
    LabelTemplateScope mTemplates;
    PropertyTextsScope mTexts;
    ScriptedAsker mAsker;
    EditorItems mItems;
    QGraphicsScene mScene;
    QGraphicsView mView { &mScene };
    ZViewSceneTransformer mTransformer { &mView };
    // Declared after the items, scene and view, so the editor is destroyed before the things it
    // works with.
    std::unique_ptr<EditorHarness<ZDataTokenEditor>> mEditor;
    QList<ZSensorMeasurement*> mMeasurements;
    // Null until FillExperiment() runs.
    ZData::IDataSource* mCalculation = nullptr;
    ZData::IDataSource* mUserEntered = nullptr;
};

TEST_F(DataTokenEditorTest, TheMenuListsSensorMeasurementsSensorBySensorThenCalculationsAndNeverTimesOrRanges)
{
    FillExperiment();
    ZDataTokenEditor* editor = Make(ZDataTokenProperty());
    EXPECT_EQ(editor->GetButton()->text(), "None") << "the empty token";
    EXPECT_EQ(editor->GetButton()->popupMode(), QToolButton::InstantPopup);
    // The ampersand is doubled because Qt reads a single one as the mark of a shortcut letter. The
    // range and the stopwatch data are registered but absent.
    EXPECT_EQ(Open(), QStringList({ "Position (m)", "Velocity (m)", "Force && torque (m)", "Work" }));
    EXPECT_EQ(mEditor->Changes(), 0) << "opening alone reports nothing";

    // Every opening lists the sources of the moment.
    mRepository->DeleteDataSource(mCalculation->GetEUID(), true);
    EXPECT_EQ(Open(), QStringList({ "Position (m)", "Velocity (m)", "Force && torque (m)" }));
}

TEST_F(DataTokenEditorTest, UserEnteredDataAndOnlyTriggeringMeasurementsAreListedWhenTheItemAsks)
{
    FillExperiment();
    Make(ZDataTokenProperty(), { { "showUEDMeasurement", "true" } });
    EXPECT_EQ(
        Open(), QStringList({ "Position (m)", "Velocity (m)", "Force && torque (m)", "Notes", "Work" }));

    FakeSensorHardware::FakeSensor& fast = AddSensor("S3", { "Sound" });
    // Set on the new sensor's measurement alone, so the three metre entries of the other sensors
    // must drop out of the next menu.
    fast.mMeasurements.front()->mFacts.mSupportsHWTrigger = true;
    Make(ZDataTokenProperty(), { { "showHWTriggerMeasurement", "true" } });
    EXPECT_EQ(Open(), QStringList({ "Sound (m)", "Work" })) << "calculations are not held to the test";
}

// The value's further id names the interface. With "right" bound, the measurement on "left", the
// one without an interface and the calculation all stay out of the menu.
TEST_F(DataTokenEditorTest, AValueBoundToAnInterfaceListsOnlyThatInterfacesSensorMeasurements)
{
    CallJournal journal;
    RecordingInterface left(journal, "left", 3);
    RecordingInterface right(journal, "right", 3);
    AddSensor("S1", { "Position" }).mFacts.mInterface = &left;
    AddSensor("S2", { "Voltage" }).mFacts.mInterface = &right;
    AddSensor("S3", { "Loose" });
    Register(1007, "Work");
    ZDataTokenProperty bound;
    bound.SetFurtherId(right.GetEUID());
    Make(bound);
    EXPECT_EQ(Open(), QStringList({ "Voltage (m)" }));

    // A choice keeps the interface the editor held, not the chosen source's.
    Open(0);
    EXPECT_EQ(mEditor->Changes(), 1);
    // Entry 0 of the filtered menu is the second registered measurement, so menu positions and
    // list indexes differ here.
    EXPECT_EQ(mEditor->Get()->GetValue().GetEUID(), mMeasurements.at(1)->GetEUID());
    EXPECT_EQ(mEditor->Get()->GetValue().GetFurtherId(), right.GetEUID());
}

TEST_F(DataTokenEditorTest, AChoiceIsReportedEveryTimeAndBecomesTheButtonsActionAndText)
{
    FillExperiment();
    Make(ZDataTokenProperty());
    Open(1);
    EXPECT_EQ(mEditor->Changes(), 1);
    ZDataTokenProperty chosen = mEditor->Get()->GetValue();
    EXPECT_EQ(chosen.GetEUID(), mMeasurements.at(1)->GetEUID());
    EXPECT_EQ(chosen.GetDataSourceType(), 1000);
    ZToolButton* button = mEditor->Get()->GetButton();
    EXPECT_EQ(button->text(), "Velocity (m)");
    ASSERT_NE(button->defaultAction(), nullptr);
    // The action carries its source's token as bytes, which is how the button's action can be
    // traced to the choice.
    EXPECT_EQ(ZDataToken(button->defaultAction()->data().toByteArray()).GetEUID(), chosen.GetEUID());

    Open(1);
    EXPECT_EQ(mEditor->Changes(), 2) << "the source already chosen is reported again";

    // Pushed values name their source; a menu entry of it becomes the button's action.
    mEditor->Push(QVariant::fromValue(TokenOf(mCalculation)));
    EXPECT_EQ(button->text(), "Work");
    // Sets the token on the editor directly, not through the harness. It updates text and action
    // just the same, and the count below stays at 2.
    mEditor->Get()->SetToken(TokenOf(mMeasurements.at(2)));
    EXPECT_EQ(button->text(), "Force && torque (m)");
    EXPECT_EQ(
        ZDataToken(button->defaultAction()->data().toByteArray()).GetEUID(), mMeasurements.at(2)->GetEUID());
    EXPECT_EQ(mEditor->Changes(), 2);
}

TEST_F(DataTokenEditorTest, AValueWhoseSourceIsGoneShowsNoChoiceInsteadOfTheEarlierName)
{
    FillExperiment();
    // Copied before the deletion, so the test can go on pushing the value once its source is gone.
    const ZDataTokenProperty calculation = TokenOf(mCalculation);
    Make(calculation);
    ZToolButton* button = mEditor->Get()->GetButton();
    EXPECT_EQ(button->text(), "Work");
    mEditor->Push(QVariant::fromValue(TokenOf(mMeasurements.at(0))));
    EXPECT_EQ(button->text(), "Position (m)");
    // Undone back to a source that was deleted meanwhile.
    ASSERT_TRUE(mRepository->DeleteDataSource(calculation.GetEUID(), true));
    mEditor->Push(QVariant::fromValue(calculation));
    EXPECT_EQ(button->text(), "None");
    // Puts a live name back first; otherwise the "None" after Reinitialize() could be left over
    // from the push before.
    mEditor->Push(QVariant::fromValue(TokenOf(mMeasurements.at(0))));
    mEditor->Reinitialize(QVariant::fromValue(calculation));
    EXPECT_EQ(button->text(), "None");
    // The same token resolves again once its source is back, so showing "None" did not spoil the
    // value.
    ASSERT_TRUE(mRepository->UndeleteDataSource(calculation.GetEUID()));
    mEditor->Push(QVariant::fromValue(calculation));
    EXPECT_EQ(button->text(), "Work");
}

TEST_F(DataTokenEditorTest, AnEditorDeletedWhileItsMenuRunsIsNotTouchedAfterwards)
{
    FillExperiment();
    Make(ZDataTokenProperty());
    // Makes the harness drop its editor when the item is deleted; the null check at the end relies
    // on it.
    mEditor->FollowManager(&mItems.Manager());
    QtProperty* item = mEditor->ItemOf();
    mAsker.AnswerMenu("QMenu", [item](QMenu& menu) -> QAction* {
        emit menu.aboutToShow();
        QAction* chosen = menu.actions().value(0);
        // Triggered before the item is deleted, so this choice still counts as one change.
        // Whatever the editor does after the menu returns must not reach the deleted widget.
        chosen->trigger();
        delete item;
        return nullptr;
    });
    ZToolButton* button = mEditor->Get()->GetButton();
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    EXPECT_EQ(mEditor->Get(), nullptr);
    EXPECT_EQ(mEditor->Changes(), 1);
}

TEST_F(DataTokenEditorTest, AnEmptyExperimentOpensAnEmptyMenu)
{
    Make(ZDataTokenProperty());
    // Entry 0 is requested on purpose: with nothing listed there is nothing to trigger, and the
    // text stays "None".
    EXPECT_TRUE(Open(0).isEmpty());
    EXPECT_EQ(mEditor->Changes(), 0);
    EXPECT_EQ(mEditor->Get()->GetButton()->text(), "None");
}
