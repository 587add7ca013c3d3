/*
 * Drives a vector display panel through its menus, sign box, saved XML and sensor events, and
 * compares its state with the commands recorded for a cart. MakePanel adds the cart before it
 * builds the tool, then finds the panel by the cart's EUID; most tests start there. ChooseMode and
 * ChooseScale hand menu actions straight to the panel's slots, so no menu has to open. Expected
 * commands come from DisplayCommand, which rebuilds the bytes on its own, and undo counts are read
 * from the fixture's shared stack.
 */
#include "tests/CrossPlatform/sensortools/CartAccessoryFixture.h"

#include "CrossPlatform/sensortools/VectorDisplayTool.h"
#include "CrossPlatform/sensortools/VectorDisplayWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QMenu>
#include <QWidgetAction>

#include <cmath>
#include <cstring>

namespace {

class VectorDisplays : public CartAccessoryFixture
{
protected:
    // Returns null when the cart has no interface or the tool has no panel for it, so callers
    // assert on the result before using it. The panel belongs to mTool and is gone once mTool is
    // reset.
    VectorDisplayWidget* MakePanel()
    {
        mCart = AddCart(3);
        if (!mCart.mInterface)
            return nullptr;
        mTool = std::make_unique<VectorDisplayTool>();
        return mTool->FindPanel(mCart.mInterface->GetEUID());
    }
    void TearDown() override
    {
        // The panels were looked up by the cart's EUID, so the tool is destroyed while the base
        // fixture's objects still exist.
        mTool.reset();
        CartAccessoryFixture::TearDown();
    }
    // The display command for the mode and value: mode - 1, then gain and offset as little-endian floats.
    static QString DisplayCommand(int mode, double value)
    {
        // The value divides the gain, so 0.5 gives 0.000001 * 5.5 / 0.5 = 0.000011, and a negative
        // value carries its sign in the gain.
        const float gain = float(0.000001 * 5.5 / value);
        // This is zero in size but not always in bytes: dividing by a negative value gives -0.0,
        // whose sign bit turns the last byte into 80. A plain 0.0f would not match the command for
        // a negated value.
        const float offset = float(0.0 * 5.5 / value);
        QByteArray bytes(1, char(mode - 1));
        bytes.append(reinterpret_cast<const char*>(&gain), 4);
        bytes.append(reinterpret_cast<const char*>(&offset), 4);
        // Nine bytes become lower-case hex pairs parted by blanks. Mode 4 therefore starts with
        // 03.
        return QStringLiteral("CUSTOM_CMD 04 ") + QString::fromLatin1(bytes.toHex(' '));
    }
    static QAction* ActionWithData(QMenu* menu, const QVariant& data)
    {
        for (QAction* action : menu->actions()) {
            if (action->data() == data)
                return action;
        }
        return nullptr;
    }
    // ASSERT_NE returns from this helper alone, which is also why it must return void. The calling
    // test goes on after a failure here.
    static void ChooseMode(VectorDisplayWidget& panel, int mode)
    {
        QAction* action = ActionWithData(panel.GetMeasurementMenu(), mode);
        ASSERT_NE(action, nullptr);
        panel.SlotOnMeasurementMenuTriggered(action);
    }
    static void ChooseScale(VectorDisplayWidget& panel, double scale)
    {
        // Entries are found by their data, not their text, so the scale is the undivided menu
        // value even in mode 4, where 20.0 is shown as 2.
        panel.SlotOnMeasurementScaleMenuTriggered(ActionWithData(panel.GetScaleMenu(), scale));
    }

    Cart mCart;
    std::unique_ptr<VectorDisplayTool> mTool;
};

// A new panel sends nothing by itself; the first command follows the first choice of a mode. Mode
// 4 keeps the range 5.0 like the others but shows and sends a tenth of it, 5.0 / 10 = 0.5.
TEST_F(VectorDisplays, ANewPanelShowsMode2AtScale5AndMode4ActsAtATenth)
{
    VectorDisplayWidget* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetMode(), 2);
    EXPECT_DOUBLE_EQ(panel->GetRange(2), 5.0);
    EXPECT_EQ(panel->GetScaleButton()->text(), panel->FormatRangeText(5.0));
    EXPECT_TRUE(Sent(mCart, QStringLiteral("CUSTOM_CMD 04")).isEmpty());

    ChooseMode(*panel, 4);
    EXPECT_DOUBLE_EQ(panel->SentValue(), 0.5);
    EXPECT_EQ(Sent(mCart, QStringLiteral("CUSTOM_CMD 04")), QStringList { DisplayCommand(4, 0.5) });
    EXPECT_TRUE(panel->GetScaleButton()->text().startsWith(QStringLiteral("0.5 ")))
        << panel->GetScaleButton()->text().toStdString();
    EXPECT_EQ(panel->GetScaleMenu()->actions().size(), 3);
    // The blank in the prefix matters: an undivided 20 would also start with a 2, but not with a 2
    // and a blank.
    EXPECT_TRUE(panel->GetScaleMenu()->actions().at(2)->text().startsWith(QStringLiteral("2 ")));
}

TEST_F(VectorDisplays, TheSignNegatesTheSentValue)
{
    VectorDisplayWidget* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    // Checked before any mode is chosen, so the sign has to carry over to each mode the loop
    // visits.
    panel->GetSignBox()->setChecked(true);
    EXPECT_TRUE(panel->GetSign());
    const struct
    {
        int mMode;
        // All three cases choose scale 20. Modes 1 and 3 send -20, while mode 4 also divides by
        // ten and sends -2.
        double mSent;
    } cases[] = { { 1, -20.0 }, { 3, -20.0 }, { 4, -2.0 } };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mMode);
        ChooseMode(*panel, testCase.mMode);
        ChooseScale(*panel, 20.0);
        EXPECT_DOUBLE_EQ(panel->SentValue(), testCase.mSent);
    }
    // Reading takes the commands recorded so far, so the list compared below holds just what
    // activating the tool sends: the last mode and value of the loop.
    Sent(mCart, QString());
    panel->OnActivateToolWidget();
    EXPECT_EQ(Sent(mCart, QStringLiteral("CUSTOM_CMD 04")), QStringList { DisplayCommand(4, -2.0) });

    // Undoing the sign sets the box back without a new step.
    UndoStack()->clear();
    panel->GetSignBox()->setChecked(false);
    ASSERT_EQ(UndoStack()->count(), 1);
    UndoStack()->undo();
    EXPECT_TRUE(panel->GetSignBox()->isChecked());
    EXPECT_TRUE(panel->GetSign());
    EXPECT_EQ(UndoStack()->count(), 1);
    // The only step is undone, so there is nothing left to undo and its text has moved to the redo
    // side.
    EXPECT_EQ(UndoStack()->undoText(), QString());
    EXPECT_EQ(UndoStack()->redoText(),
        ZResourceManager::GetString(10162).arg(
            ZResourceManager::GetString(13510) + QStringLiteral(": ") + ZResourceManager::GetString(36241)));
}

// Ranges are stored per mode: choosing 1.0 in mode 3 leaves mode 1 at 5.0, and returning to mode 3
// brings back 1.0 on the button as well.
TEST_F(VectorDisplays, EachModeKeepsItsRangeAndAHeaderChoosesItsSensorsFirstMeasurement)
{
    VectorDisplayWidget* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    ChooseMode(*panel, 3);
    ChooseScale(*panel, 1.0);
    ChooseMode(*panel, 1);
    EXPECT_DOUBLE_EQ(panel->GetRange(1), 5.0);
    ChooseMode(*panel, 3);
    EXPECT_DOUBLE_EQ(panel->GetRange(3), 1.0);
    EXPECT_EQ(panel->GetScaleButton()->text(), panel->FormatRangeText(1.0));

    QList<QWidgetAction*> headers;
    for (QAction* action : panel->GetMeasurementMenu()->actions()) {
        // Sensor headers are widget actions while the other entries are not, so the cast picks out
        // the headers in menu order.
        if (auto* header = qobject_cast<QWidgetAction*>(action))
            headers << header;
    }
    ASSERT_EQ(headers.size(), 3);
    // Triggering a header selects a mode as if its entry had been chosen. The order follows the
    // sensors in the menu, so it does not run upward.
    const int expected[] = { 4, 1, 2 };
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        panel->SlotOnMeasurementMenuTriggered(headers.at(index));
        EXPECT_EQ(panel->GetMode(), expected[index]);
        EXPECT_EQ(panel->GetMeasurementButton()->text(), panel->MeasurementText(expected[index]));
        EXPECT_FALSE(panel->GetMeasurementButton()->text().isEmpty());
    }
}

// The counts go 1, 2, 4, 6. Scale choices on one panel in one mode share a step, the other panel's
// choice adds one, a new mode and its scale add two, and the two sign boxes add one each.
TEST_F(VectorDisplays, StepsMergeOnlyOnTheSamePanelAndMode)
{
    VectorDisplayWidget* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    const Cart second = AddCart(3);
    VectorDisplayWidget* other = mTool->FindPanel(second.mInterface->GetEUID());
    ASSERT_NE(other, nullptr);

    UndoStack()->clear();
    ChooseScale(*panel, 20.0);
    ChooseScale(*panel, 1.0);
    ChooseScale(*panel, 1.0);
    EXPECT_EQ(UndoStack()->count(), 1);
    ChooseScale(*other, 20.0);
    EXPECT_EQ(UndoStack()->count(), 2);
    ChooseMode(*panel, 1);
    ChooseScale(*panel, 20.0);
    EXPECT_EQ(UndoStack()->count(), 4);
    panel->GetSignBox()->setChecked(true);
    other->GetSignBox()->setChecked(true);
    EXPECT_EQ(UndoStack()->count(), 6);

    while (UndoStack()->canUndo())
        UndoStack()->undo();
    // Undoing everything must restore both panels to the state at the clear above, including the
    // range of mode 1, which changed only after the mode switch.
    EXPECT_EQ(panel->GetMode(), 2);
    EXPECT_DOUBLE_EQ(panel->GetRange(1), 5.0);
    EXPECT_DOUBLE_EQ(panel->GetRange(2), 5.0);
    EXPECT_DOUBLE_EQ(other->GetRange(2), 5.0);
    EXPECT_FALSE(panel->GetSign());
    EXPECT_FALSE(other->GetSign());
}

// A refused mode loads as 2 and a refused range leaves 5.0. The cases cover modes outside 1 to 4,
// text that is no number, missing attributes, and zero, negative, NaN and infinite ranges.
TEST_F(VectorDisplays, LoadAcceptsOnlyTheFourModesAndPositiveRanges)
{
    VectorDisplayWidget* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    const struct
    {
        // Null leaves the attribute out of the XML; the same holds for the second text of a range
        // pair.
        const char* mMode;
        std::vector<std::pair<const char*, const char*>> mRanges;
        int mLoadedMode;
        // Indexed by mode, so slot 0 belongs to no mode and has to read as 0.
        std::array<double, 5> mLoadedRanges;
    } cases[] = {
        { "4", { { "1", "20" }, { "4", "1" } }, 4, { 0, 20, 5, 5, 1 } },
        { "9", { { "7", "3" }, { "3", nullptr } }, 2, { 0, 5, 5, 5, 5 } },
        { "0", { { "0", "3" }, { "-1", "3" }, { "2", "-4" }, { "1", "nan" }, { "4", "0" } }, 2,
            { 0, 5, 5, 5, 5 } },
        { nullptr, { { "x", "3" }, { "2", "inf" } }, 2, { 0, 5, 5, 5, 5 } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mLoadedMode);
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("Button"));
        document.appendChild(root);
        QDomElement tool = document.createElement(QStringLiteral("VectorDisplayTool"));
        root.appendChild(tool);
        QDomElement instance = document.createElement(QStringLiteral("VectorDisplayInstance"));
        instance.setAttribute(QStringLiteral("EUID"), mCart.mInterface->GetEUID().toString());
        if (testCase.mMode)
            instance.setAttribute(QStringLiteral("VisualVectorMode"), QString::fromLatin1(testCase.mMode));
        for (const auto& range : testCase.mRanges) {
            QDomElement element = document.createElement(QStringLiteral("RangeElement"));
            element.setAttribute(QStringLiteral("VisualVectorMode"), QString::fromLatin1(range.first));
            if (range.second)
                element.setAttribute(QStringLiteral("RangeValue"), QString::fromLatin1(range.second));
            instance.appendChild(element);
        }
        tool.appendChild(instance);
        // The panel is shared by all cases, so the 20 and 1 loaded by the first would otherwise
        // show up in the next. The mode is not reset: the later cases start in mode 4 and still
        // end in 2, which shows a fallback rather than a kept value.
        for (int mode = 1; mode <= 4; ++mode)
            panel->SetRange(mode, 5.0);
        mTool->Load(root);
        EXPECT_EQ(panel->GetMode(), testCase.mLoadedMode);
        for (int mode = 0; mode <= 4; ++mode)
            EXPECT_DOUBLE_EQ(panel->GetRange(mode), testCase.mLoadedRanges[size_t(mode)]) << mode;
        // The display command divides by this value, so neither zero nor a non-finite number may
        // come out of a loaded file.
        EXPECT_TRUE(std::isfinite(panel->SentValue()));
        EXPECT_GT(std::fabs(panel->SentValue()), 0.0);
    }
}

TEST_F(VectorDisplays, SettingsSurviveSaveAndLoad)
{
    VectorDisplayWidget* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    ChooseMode(*panel, 4);
    ChooseScale(*panel, 20.0);
    panel->GetSignBox()->setChecked(true);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Button"));
    document.appendChild(root);
    mTool->Save(root);
    // All four ranges are written, although only mode 4 was changed.
    ASSERT_EQ(root.firstChildElement().elementsByTagName(QStringLiteral("RangeElement")).size(), 4);

    mTool.reset();
    mTool = std::make_unique<VectorDisplayTool>();
    // The old pointer died with the first tool, so the panel is looked up again in the new one.
    panel = mTool->FindPanel(mCart.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    Sent(mCart, QString());
    mTool->Load(root);
    // Loading restores the settings without talking to the cart; the panel's state alone changes.
    EXPECT_TRUE(Sent(mCart, QStringLiteral("CUSTOM_CMD 04")).isEmpty());
    EXPECT_EQ(panel->GetMode(), 4);
    EXPECT_DOUBLE_EQ(panel->GetRange(4), 20.0);
    EXPECT_TRUE(panel->GetSign());
    EXPECT_TRUE(panel->GetSignBox()->isChecked());
    EXPECT_TRUE(panel->HasUserChanges());
}

// A cleared menu plays the part of a panel made before its sensors were known. The event then
// fills the menu and restores the button text for mode 2.
TEST_F(VectorDisplays, SensorsThatArriveLaterFillAnEmptyMenuOnly)
{
    VectorDisplayWidget* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    QMenu* menu = panel->GetMeasurementMenu();
    EXPECT_EQ(menu->actions().size(), 7);
    Korvel::ISensor* sensor = mCart.mInterface->GetSensors().value(0);
    ASSERT_NE(sensor, nullptr);
    Korvel::SensorEventArgs args(sensor);

    menu->clear();
    panel->GetMeasurementButton()->setText(QString());
    mTool->OnSensorAdded(Hub(), args);
    EXPECT_EQ(menu->actions().size(), 7);
    EXPECT_EQ(panel->GetMeasurementButton()->text(), panel->MeasurementText(2));
    EXPECT_FALSE(panel->GetMeasurementButton()->text().isEmpty());

    menu->addAction(QStringLiteral("kept"));
    mTool->OnSensorAdded(Hub(), args);
    // Seven entries plus the added one: a menu that already has an entry is neither rebuilt nor
    // extended.
    EXPECT_EQ(menu->actions().size(), 8);
}

TEST_F(VectorDisplays, CopiedSettingsChangeThePanelButSendNothing)
{
    VectorDisplayWidget* source = MakePanel();
    ASSERT_NE(source, nullptr);
    ChooseMode(*source, 4);
    ChooseScale(*source, 20.0);
    source->GetSignBox()->setChecked(true);
    // A second tool has its own panel for the same cart, so the copy can be compared with the
    // source. As a local it is destroyed before TearDown runs.
    VectorDisplayTool copy;
    VectorDisplayWidget* panel = copy.FindPanel(mCart.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    Sent(mCart, QString());
    const int steps = UndoStack()->count();
    copy.CopySettingsFrom(*mTool);
    EXPECT_EQ(panel->GetMode(), 4);
    EXPECT_DOUBLE_EQ(panel->GetRange(4), 20.0);
    EXPECT_TRUE(panel->GetSignBox()->isChecked());
    EXPECT_EQ(panel->GetScaleButton()->text(), source->GetScaleButton()->text());
    // The copy moves the sign box and the menus' buttons through code, and those changes must not
    // be recorded as steps of the user.
    EXPECT_EQ(UndoStack()->count(), steps);
    EXPECT_TRUE(Sent(mCart, QStringLiteral("CUSTOM_CMD 04")).isEmpty());
}

TEST_F(VectorDisplays, TheCartRefusesDisplayModesAndValuesItCannotShow)
{
    const Cart cart = AddCart(3);
    ASSERT_NE(cart.mInterface, nullptr);
    Sent(cart, QString());
    const struct
    {
        // Modes 5 and -1 fail by range. The others use valid modes with a zero, NaN or infinite
        // value, none of which gives a usable gain.
        int mMode;
        double mValue;
    } refused[] = { { 5, 1.0 }, { -1, 1.0 }, { 4, 0.0 }, { 4, std::nan("") }, { 3, INFINITY } };
    for (const auto& testCase : refused) {
        SCOPED_TRACE(testCase.mMode);
        EXPECT_FALSE(cart.mInterface->SetAccessorySpeed(testCase.mMode, testCase.mValue));
    }
    EXPECT_TRUE(Sent(cart, QStringLiteral("CUSTOM_CMD 04")).isEmpty());
    // Mode 0 repeats the last accepted setting.
    EXPECT_TRUE(cart.mInterface->SetAccessorySpeed(3, -4.0));
    // The value passed with mode 0 is ignored, so the 0.0 that mode 4 was refused for is accepted
    // here and the command for mode 3 at -4.0 goes out twice.
    EXPECT_TRUE(cart.mInterface->SetAccessorySpeed(0, 0.0));
    EXPECT_EQ(Sent(cart, QStringLiteral("CUSTOM_CMD 04")),
        (QStringList { DisplayCommand(3, -4.0), DisplayCommand(3, -4.0) }));
}

} // namespace
