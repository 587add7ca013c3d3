/*
 * Checks ZProperty, the item a manager hands out: its members, its named attributes, its sub items
 * and its links from editor signals to an object's slots. Setters and SetAttribute() feed the same
 * state from two sides, so the tests write through one and read through the other. Each item is
 * made by a manager on the stack, which owns it and deletes it at the end of the test.
 */
#include "tests/support/PrintQString.h"
#include "tests/support/properties/DemoObject.h"

#include "CrossPlatform/properties/managers/ZGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"

#include <QPixmap>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Returns the new item as a ZProperty, or null if the manager made another kind of item. The
// manager keeps ownership.
ZProperty* AddItem(ZPropertyManagerBase& manager, const QString& name)
{
    return dynamic_cast<ZProperty*>(manager.addProperty(name));
}

// A recorded value is a position among the names, so other names make it meaningless. It goes to 0
// when there are names, to -1 when the list becomes empty, and stays when the list is the one
// already held.
TEST(ZPropertyItem, NewEnumerationNamesResetTheRecordedValue)
{
    ZIntPropertyManager manager;
    ZProperty* item = AddItem(manager, "MarkerShape");
    ASSERT_NE(item, nullptr);
    // 7 differs from both reset values, so a reset cannot be mistaken for the old value.
    item->mPropertyValue = 7;
    struct Case
    {
        const char* mWhat;
        const char* mAttribute;
        QStringList mNames;
        QVariant mValue;
    };
    // The rows build on each other through one item, so their order counts. An empty list over an
    // empty list keeps 7, two names give 0, flag names leave it at 0, and taking the enumeration
    // names away gives -1.
    const Case cases[] = {
        { "the same empty names", "enumNames", {}, 7 },
        { "new names", "enumNames", { "Circle", "Square" }, 0 },
        { "new flag names", "flagNames", { "Left" }, 0 },
        { "no names", "enumNames", {}, -1 },
    };
    for (const Case& c : cases) {
        item->SetAttribute(c.mAttribute, c.mNames);
        EXPECT_EQ(item->mPropertyValue, c.mValue) << c.mWhat;
    }
    item->mPropertyValue = 3;
    // The list is already empty since the last row, so 3 stays, and the flag names of the third
    // row are not touched.
    item->SetEnumNames({});
    EXPECT_EQ(item->mPropertyValue, 3);
    EXPECT_EQ(item->mFlagNames, QStringList({ "Left" }));
    // The names live in members and not in the attribute map, even when they were given through
    // SetAttribute().
    EXPECT_FALSE(item->GetAttribute("enumNames").isValid());
}

TEST(ZPropertyItem, EnumerationIconsComeByPositionAndStayOutOfTheAttributes)
{
    ZIntPropertyManager manager;
    ZProperty* item = AddItem(manager, "MarkerShape");
    item->SetEnumIconNames({ "missing_a.ico", "missing_b.ico", "missing_c.ico" });
    // A file that cannot be loaded still takes its position with a null icon, so the icons after
    // it stay beside their own names.
    EXPECT_EQ(item->mEnumIcons.keys(), QList<int>({ 0, 1, 2 }));
    EXPECT_TRUE(item->mEnumIcons.value(0).isNull());
    EXPECT_FALSE(item->GetAttribute("enumIcons").isValid());

    QPixmap green(4, 4);
    green.fill(Qt::green);
    // A map replaces the earlier icons as a whole and keeps its own keys, here 5 alone. A value
    // that is no icon map, such as 3, leaves no icons.
    item->SetAttribute("enumIcons", QVariant::fromValue(QtIconMap({ { 5, QIcon(green) } })));
    EXPECT_EQ(item->mEnumIcons.keys(), QList<int>({ 5 }));
    item->SetAttribute("enumIcons", 3);
    EXPECT_TRUE(item->mEnumIcons.isEmpty());

    // An icon map travels in a variant under its own name, with Qt's view of a map.
    const QVariant map = QVariant::fromValue(QtIconMap({ { 1, QIcon(green) } }));
    EXPECT_EQ(QMetaType::type("QtIconMap"), map.userType());
    ASSERT_TRUE(map.canConvert<QVariantMap>());
    EXPECT_EQ(map.value<QAssociativeIterable>().size(), 1);
}

// One setter call fills both a member and an attribute. The attribute names follow no single
// pattern: "Category" begins with a capital, "facing" does not, and the status tip is stored as
// "status".
TEST(ZPropertyItem, MembersAndAttributesTravelTogether)
{
    ZIntPropertyManager manager;
    ZProperty* item = AddItem(manager, "Count");
    item->SetCategory("General");
    item->SetFacing(6);
    item->SetLevel(2);
    item->SetCheckable(true);
    item->SetUserControlledUndoCommand(true);
    item->SetEnabled(false);
    item->SetToolTip("tip");
    item->SetStatusTip("status");
    item->SetWhatsThis("help");
    item->SetFileDialogFilters("*.png");
    item->SetFileDialogOptions(65);
    EXPECT_EQ(item->mCategory, "General");
    EXPECT_EQ(item->mFacing, 6);
    EXPECT_EQ(item->mLevel, 2);
    EXPECT_TRUE(item->mCheckable);
    EXPECT_TRUE(item->mUserControlledUndoCommand);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->toolTip() + item->statusTip() + item->whatsThis(), "tipstatushelp");
    const QMap<QString, QVariant> attributes
        = { { "Category", "General" }, { "facing", 6 }, { "level", 2 }, { "checkable", true },
              { "UserControlledUndoCommand", true }, { "enabled", false }, { "toolTip", "tip" },
              { "status", "status" }, { "whatsThis", "help" }, { "fileDialogFilters", "*.png" } };
    // The whole map is compared, so an extra entry fails as well. The file dialog options are not
    // among the entries, although their getter returns 65.
    EXPECT_EQ(item->mAttributeValues, attributes);
    EXPECT_EQ(item->GetFileDialogFilters(), "*.png");
    EXPECT_EQ(item->GetFileDialogOptions(), 65);
    EXPECT_FALSE(item->GetAttribute("missing").isValid());
}

TEST(ZPropertyItem, TypedAttributesReadFalseOrMinusOneWhenMissing)
{
    ZIntPropertyManager manager;
    ZProperty* item = AddItem(manager, "Smoothing");
    EXPECT_EQ(item->GetMaxWidgetWidth(), -1);
    EXPECT_FALSE(item->GetShowSliderValue());
    item->SetMaxWidgetWidth(200);
    item->SetMinWidgetHeight(12);
    item->SetShowSliderValue(true);
    item->SetToolBarSeparatorAfter(true);
    EXPECT_EQ(item->GetMaxWidgetWidth(), 200);
    EXPECT_EQ(item->GetAttribute("maxWidgetWidth"), QVariant("200"));
    EXPECT_EQ(item->GetMinWidgetHeight(), 12);
    EXPECT_TRUE(item->GetShowSliderValue());
    EXPECT_TRUE(item->GetToolBarSeparatorAfter());

    // Text attributes, as the controller stores some of them.
    struct Case
    {
        QVariant mStored;
        bool mSwitch;
        int mSize;
    };
    // One text is read as a switch and as a size. Empty text, "0" and "false" are false, and other
    // text is true. Text that is no number gives size 0, which differs from the -1 of a missing
    // attribute; "150" gives true and 150.
    const Case cases[] = {
        { "true", true, 0 },
        { "false", false, 0 },
        { "0", false, 0 },
        { "", false, 0 },
        { "150", true, 150 },
    };
    for (const Case& c : cases) {
        item->SetAttribute("menuSeperatorAfter", c.mStored);
        item->SetAttribute("minWidgetWidth", c.mStored);
        EXPECT_EQ(item->GetMenuSeperatorAfter(), c.mSwitch) << c.mStored.toString().toStdString();
        EXPECT_EQ(item->GetMinWidgetWidth(), c.mSize) << c.mStored.toString().toStdString();
    }
}

TEST(ZPropertyItem, TheValuesDifferMarkSpreadsToEverySubItem)
{
    ZGroupPropertyManager groups;
    ZIntPropertyManager numbers;
    ZProperty* group = AddItem(groups, "Axes");
    ZProperty* left = AddItem(numbers, "Left");
    ZProperty* inner = AddItem(numbers, "Inner");
    // The chain crosses managers: an item of the group manager holds an integer item, which holds
    // another.
    group->addSubProperty(left);
    left->addSubProperty(inner);
    group->SetValuesDiffer(true);
    EXPECT_TRUE(group->mValuesDiffer && left->mValuesDiffer && inner->mValuesDiffer);
    // The mark travels down and not up: clearing Left clears Inner, while Axes stays marked.
    left->SetValuesDiffer(false);
    EXPECT_TRUE(group->mValuesDiffer);
    EXPECT_FALSE(inner->mValuesDiffer);
}

TEST(ZPropertyItem, PatternsAreKeptOnlyByAStringManager)
{
    ZStringPropertyManager texts;
    ZIntPropertyManager numbers;
    ZProperty* text = AddItem(texts, "Title");
    ZProperty* number = AddItem(numbers, "Count");
    const QRegularExpression digits("[0-9]+");
    text->SetRegExp(digits);
    number->SetRegExp(digits);
    EXPECT_EQ(text->GetRegExp(), digits);
    // The integer manager has no place for a pattern, so the item drops it and answers with a
    // default expression.
    EXPECT_EQ(number->GetRegExp(), QRegularExpression());
}

TEST(ZPropertyItem, EditorSignalsReachTheObjectsSlotsAndBadPairsAreSkipped)
{
    ZStringPropertyManager manager;
    ZProperty* item = AddItem(manager, "Label");
    // The leading 2 and 1 are the codes that Qt's SIGNAL() and SLOT() macros put before a
    // signature, which lets a pair be kept as plain text until an editor exists.
    item->AddSignalSlotPair("2sliderPressed()", "1SlotSliderPressed()");
    item->AddSignalSlotPair("2noSuchSignal()", "1SlotSliderPressed()");
    DemoObject demo;
    QSlider editor;
    // A null object makes no connection, so the press below is still counted once.
    item->ConnectEditorToObject(nullptr, &editor);
    item->ConnectEditorToObject(&demo, &editor);
    emit editor.sliderPressed();
    EXPECT_EQ(demo.mSliderPresses, 1);
    // A pair that cannot be connected is passed over but stays in the list.
    EXPECT_EQ(item->mEditorSignalSlotPairs.size(), 2);
}

} // namespace
