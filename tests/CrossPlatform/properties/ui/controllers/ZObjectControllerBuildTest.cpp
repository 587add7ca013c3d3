/*
 * Checks what a controller builds from one or more objects: which properties become items, in
 * which order and group, when objects share an item, and how metadata attributes reach it. The
 * tests set up a DemoObject or a ControllerProbe, pass it to a TestObjectController and compare
 * Rows() or the state of single items. Objects shown together share an item where name, type and
 * category agree; such an item holds the last object's value and is marked while the values
 * differ. ControllerProbe lets a test choose category, "enabled" and "IsTopLevelItem" for each
 * instance, and these must be set before the build that is to read them.
 */
#include "tests/CrossPlatform/properties/ui/controllers/ObjectControllerFixture.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <functional>

namespace {

// An object whose metadata the test chooses per instance: a category for both properties unless one
// has its own, and per property an "enabled" text and an "IsTopLevelItem" text (none when empty).
class ControllerProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double Scale MEMBER mScale)
    Q_PROPERTY(QString Note MEMBER mNote)

public:
    explicit ControllerProbe(const QString& category = QString())
        : mCategory(category)
    {
    }

    Q_INVOKABLE QString GetMetaData(QString name)
    {
        ZPropertyMetaData data(name);
        data.SetFacing(1);
        // An entry for the property wins over the category of the whole object, even an empty
        // entry, which then leaves the property without a category. With mCategory "Axes" and no
        // entry for "Note", the note lands in "Axes".
        const QString category = mCategories.value(name, mCategory);
        if (!category.isEmpty())
            data.SetCategory(category);
        // An empty text leaves the attribute out of the metadata altogether, which is a different
        // case from writing "true" or "false".
        if (!mEnabled.value(name).isEmpty())
            data.SetAttribute(QStringLiteral("enabled"), mEnabled.value(name));
        if (!mTopLevel.value(name).isEmpty())
            data.SetAttribute(QStringLiteral("IsTopLevelItem"), mTopLevel.value(name));
        return data.ToXml();
    }

    double mScale = 1.0;
    QString mNote;
    QString mCategory;
    QHash<QString, QString> mCategories;
    QHash<QString, QString> mEnabled;
    QHash<QString, QString> mTopLevel;
};

// Rows equal, an expected row ending in "…" matching any row that starts with the rest.
void ExpectRows(const QStringList& rows, const QStringList& expected)
{
    // Different sizes end the function here, because the loop below would read past the end of a
    // shorter list. Only this function ends; the test that called it goes on.
    ASSERT_EQ(rows.size(), expected.size()) << rows.join('\n').toStdString();
    for (int i = 0; i < rows.size(); ++i) {
        const QString& want = expected.at(i);
        // For "Appearance: LabelFont = …" the last character is cut off and the row needs only to
        // begin with "Appearance: LabelFont = ", since the text of the font isn't fixed by the
        // test.
        if (want.endsWith(QStringLiteral("…")))
            EXPECT_TRUE(rows.at(i).startsWith(want.chopped(1))) << rows.at(i).toStdString();
        else
            EXPECT_EQ(rows.at(i), want);
    }
}

TEST_F(ObjectControllerTest, AnObjectShowsItsFacingPropertiesGroupedWhereTheirCategoryFirstAppears)
{
    DemoObject demo;
    TestObjectController controller;
    // The spy counts only what is emitted after it was connected, so it has to exist before the
    // object is set.
    QSignalSpy built(&controller, &ZObjectController::SignalUpdateEditor);
    // Here a category path is one flat group: "Axes⟂Left" is a single row, with no row "Axes"
    // above it.
    controller.SetObject(&demo, true);
    // Categories where their first item came, the top-level item at its place, every other
    // uncategorised item after all of them; the undescribed "Comment" and the unshown "Units" are left
    // out, and nothing of QObject's is shown.
    ExpectRows(controller.Rows(),
        { "General", "General: Title = Demo", "General: Visible = true", "Count = 4", "Appearance",
            "Appearance: Scale = 1.500", "Appearance: Line colour = #ff0000", "Appearance: LabelFont = …",
            "Axes⟂Left", "Axes⟂Left: LeftWidth = 10.00", "Axes⟂Right", "Axes⟂Right: RightWidth = 12.00",
            "Threshold = ", "LineStyle = Dashed", "Alignment = Left",
            "AutoScale = ", "AutoScale: Auto = true", "AutoScale: Mode = Grow",
            "Marker = ", "Statistics = ", "Statistics: Mean = false", "Statistics: Area = false",
            "CurveFits = ", "CurveFits: StateProperty = false", "CurveFits: BoolProperty = Quadratic",
            "CurveFits⟂BoolProperty: Linear = false", "CurveFits⟂BoolProperty: Quadratic = true",
            "Limits = 0 to 100 ", "Limits: Low = 0", "Limits: High = 100", "Smoothing = 3 to 51 ",
            "Zoom = 0.5 to 4 ", "Offset = 1/4", "Source = None", "MarkerShape = 1", "Borders = 1",
            "Version = 3", "Label = " });
    // One build announces itself once, however many items it makes.
    EXPECT_EQ(built.count(), 1);
    EXPECT_EQ(controller.mFactoriesCreated, 1);

    // Showing writes nothing and records nothing; each property's metadata was asked for once.
    EXPECT_TRUE(demo.mNotified.isEmpty());
    EXPECT_TRUE(CommandTexts().isEmpty());
    for (auto count = demo.mMetaDataRequests.cbegin(); count != demo.mMetaDataRequests.cend(); ++count)
        EXPECT_EQ(count.value(), 1) << count.key().toStdString();
    // The loop sees only properties that were asked for at least once; the size check catches one
    // that was never asked.
    EXPECT_EQ(demo.mMetaDataRequests.size(), DemoObject::PropertyCount);

    // What the metadata says reaches the item; a constant property is shown disabled.
    QtProperty* title = controller.Item("General: Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->toolTip(), "The title above the display");
    // The display name and the internal name are separate, and the internal one stays the name of
    // the Qt property.
    EXPECT_EQ(title->internalName(), "Title");
    EXPECT_FALSE(controller.Item("Version")->isEnabled());
    EXPECT_TRUE(controller.Item("Count")->isEnabled());
    auto* label = dynamic_cast<ZProperty*>(controller.Item("Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->mEditorSignalSlotPairs.size(), 1);
    EXPECT_EQ(label->mPropertyUserType, int(QMetaType::QString));
    // This flag is why "Count" stands between "General" and "Appearance" in the rows above, ahead
    // of the other items without a category.
    EXPECT_TRUE(dynamic_cast<ZProperty*>(controller.Item("Count"))->mIsTopLevelItem);

    // A second build shows the same, once.
    controller.SetObject(&demo, true);
    // The list above has 38 rows; a build that kept the old items and added new ones would give
    // more.
    EXPECT_EQ(controller.Rows().size(), 38);
    EXPECT_EQ(controller.GetObjects().size(), 1);
}

TEST_F(ObjectControllerTest, EachKindOfViewShowsOnlyThePropertiesThatFaceIt)
{
    // Reduces the rows to the names of items outside any group. "LineStyle = Dashed" gives
    // "LineStyle"; "General" has no value and "General: Title = Demo" has a parent, so both are
    // dropped, as are the parts of compound items.
    const auto labels = [](const QStringList& rows) {
        QStringList names;
        for (const QString& row : rows) {
            if (!row.contains(": ") && row.contains(" = "))
                names << row.section(" = ", 0, 0);
        }
        return names;
    };
    struct Case
    {
        int mKind;
        QStringList mUncategorised;
    };
    // A property can face more than one kind of view: LineStyle, Reset and MarkerShape are
    // expected for both 2 and 4. For kind 8 nothing is left, so an empty view is a valid result
    // too.
    const Case cases[] = {
        { 2,
            { "LineStyle", "Alignment", "AutoScale", "CurveFits", "Smoothing", "Zoom", "Reset",
                "MarkerShape" } },
        { 4, { "LineStyle", "Statistics", "Reset", "MarkerShape", "Level" } },
        { 8, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        DemoObject demo;
        TestObjectController controller(c.mKind);
        controller.SetObject(&demo, true);
        EXPECT_EQ(labels(controller.Rows()), c.mUncategorised);
        // The line colour lies in a category, which the helper leaves out, so it is checked on its
        // own.
        EXPECT_EQ(controller.Item("Appearance: Line colour") != nullptr, c.mKind != 8);
    }
}

TEST_F(ObjectControllerTest, ObjectsThatAgreeOnNameTypeAndCategoryShareOneItemMarkedWhileTheyDiffer)
{
    DemoObject red;
    DemoObject blue;
    // Set before the objects are shown, so the difference has to be found by the build itself and
    // not by a later update.
    blue.setProperty("LineColour", QColor(Qt::blue));
    TestObjectController controller;
    controller.SetObjects({ { &red, true }, { &blue, true } });
    const QStringList rows = controller.Rows();
    EXPECT_TRUE(rows.contains("Appearance: Line colour = (values differ)"));
    EXPECT_TRUE(rows.contains("General: Title = Demo"));
    // Two objects give the same 38 rows as one, so every item is shared and none appears twice.
    EXPECT_EQ(rows.size(), 38);
    EXPECT_TRUE(controller.HasSharedItems());
    QtProperty* colour = controller.Item("Appearance: Line colour");
    // One reference for each object behind the item.
    EXPECT_EQ(controller.ReferenceCount(colour), 2);
    // The item holds the value of the object that came last.
    EXPECT_EQ(controller.ManagerOf(QMetaType::QColor)->Value(colour), QVariant(QColor(Qt::blue)));
    // Sharing alone doesn't mark an item: both titles are "Demo", so the flag stays off.
    EXPECT_FALSE(dynamic_cast<ZProperty*>(controller.Item("General: Title"))->mValuesDiffer);

    // A later build of one object is unshared again.
    controller.SetObject(&red, true);
    EXPECT_FALSE(controller.HasSharedItems());
    EXPECT_TRUE(controller.Rows().contains("Appearance: Line colour = #ff0000"));
}

TEST_F(ObjectControllerTest, ADifferentCategoryKeepsTheItemsApart)
{
    ControllerProbe axes(QStringLiteral("Axes"));
    ControllerProbe scales(QStringLiteral("Scales"));
    ControllerProbe moreAxes(QStringLiteral("Axes"));
    moreAxes.mScale = 2.0;
    TestObjectController controller;
    // The first and third object share the items in "Axes", although another object stands between
    // them. Their scales are 1 and 2, so the row shows the last one, 2.00, and is marked; both
    // notes are empty and stay unmarked. The second object keeps its own items in "Scales".
    controller.SetObjects({ { &axes, true }, { &scales, true }, { &moreAxes, true } });
    EXPECT_EQ(controller.Rows(),
        QStringList({ "Axes", "Axes: Scale = 2.00 (values differ)", "Axes: Note = ", "Scales",
            "Scales: Scale = 1.00", "Scales: Note = " }));
}

TEST_F(ObjectControllerTest, OnlyAnExactTrueMakesAnItemTopLevel)
{
    struct Case
    {
        QString mTopLevel;
        QStringList mRows;
        bool mMember;
    };
    // The place of the item and its flag follow different rules. "true" puts Scale at its own
    // place, ahead of "General"; "True" sets mIsTopLevelItem as well but leaves the item behind
    // the groups, like an item without the attribute.
    const Case cases[] = {
        { "true", { "Scale = 1.00", "General", "General: Note = " }, true },
        { "True", { "General", "General: Note = ", "Scale = 1.00" }, true },
        { "", { "General", "General: Note = ", "Scale = 1.00" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTopLevel.toStdString());
        // The scale comes first and has no category, the note lies in "General".
        ControllerProbe probe;
        probe.mCategories.insert("Note", QStringLiteral("General"));
        probe.mTopLevel.insert("Scale", c.mTopLevel);
        TestObjectController controller;
        controller.SetObject(&probe, true);
        EXPECT_EQ(controller.Rows(), c.mRows);
        EXPECT_EQ(dynamic_cast<ZProperty*>(controller.Item("Scale"))->mIsTopLevelItem, c.mMember);
    }
}

TEST_F(ObjectControllerTest, EnabledCountsForEveryUnsharedItemAndForEveryObjectOfASharedOne)
{
    // Scale is shared by both objects; the note of the second lies in another category and is its own.
    ControllerProbe first(QStringLiteral("Axes"));
    // The probes live through all cases and only their "enabled" texts change, while each case
    // builds with a new controller.
    ControllerProbe second(QStringLiteral("Axes"));
    ControllerProbe third(QStringLiteral("Other"));
    struct Case
    {
        const char* mWhat;
        QString mFirstScale;
        QString mSecondScale;
        QString mThirdNote;
        bool mScaleEnabled;
        bool mThirdNoteEnabled;
    };
    // A shared item is enabled only if none of its objects disables it, whatever their order:
    // "false" followed by "true" still gives a disabled Scale. In the last case the item that
    // disables belongs to one object alone, and the shared Scale must not be affected.
    const Case cases[] = {
        { "no word", "", "", "", true, true },
        { "the second object disables", "", "false", "", false, true },
        { "the first object disables", "false", "true", "", false, true },
        { "both enable", "true", "true", "", true, true },
        { "an item made after sharing disables", "", "", "false", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // insert() replaces the text of the case before, and an empty one takes the attribute out
        // of the metadata again.
        first.mEnabled.insert("Scale", c.mFirstScale);
        second.mEnabled.insert("Scale", c.mSecondScale);
        third.mEnabled.insert("Note", c.mThirdNote);
        TestObjectController controller;
        controller.SetObjects({ { &first, true }, { &second, true }, { &third, true } });
        ASSERT_NE(controller.Item("Axes: Scale"), nullptr);
        EXPECT_EQ(controller.Item("Axes: Scale")->isEnabled(), c.mScaleEnabled);
        EXPECT_EQ(controller.Item("Other: Note")->isEnabled(), c.mThirdNoteEnabled);
        // A metadata refresh comes to the same.
        controller.UpdatePropertiesNow(true);
        EXPECT_EQ(controller.Item("Axes: Scale")->isEnabled(), c.mScaleEnabled);
        EXPECT_EQ(controller.Item("Other: Note")->isEnabled(), c.mThirdNoteEnabled);
    }
}

TEST_F(ObjectControllerTest, ANullObjectChangesNothingAndAnObjectWithoutMetadataShowsNothing)
{
    DemoObject demo;
    // A bare QObject has no GetMetaData() to call, so it can't describe any property.
    QObject plain;
    TestObjectController controller;
    controller.SetObject(&demo, true);
    const QStringList rows = controller.Rows();
    // A single null is ignored and the view keeps its object, unlike the null inside a list below,
    // which does replace what was shown.
    controller.SetObject(nullptr, true);
    EXPECT_EQ(controller.Rows(), rows);
    controller.SetObjects({ { nullptr, true }, { &plain, true } });
    EXPECT_TRUE(controller.Rows().isEmpty());
    // Both entries count, the null one included, though neither gives a row.
    EXPECT_EQ(controller.GetObjects().size(), 2);
    controller.ClearObjects();
    EXPECT_TRUE(controller.GetObjects().isEmpty());
    EXPECT_TRUE(controller.SaveState().isEmpty());
}

// One attribute to apply and the check for its effect. mUserType picks the manager that makes the
// item and also bears on how the text is read: "3" as the minimum of an int item arrives as the
// number 3, while a singleStep on a text item is not stored.
struct AttributeCase
{
    const char* mName;
    int mUserType;
    const char* mValue;
    std::function<bool(ZProperty*)> mHolds;
};

TEST_F(ObjectControllerTest, EachMetadataAttributeReachesTheItemAsItsKindSays)
{
    const int text = QMetaType::QString;
    const int number = QMetaType::Double;
    const int integer = QMetaType::Int;
    // The icon cases look up their files by bare name, so the resource directory is pointed at the
    // folder beside the test program while they run.
    const QString pictures = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources");
    const QDir savedResources = GetBaseDir();
    SetResourceDir(QDir(pictures));
    // Some cases pin down how a text is read. "True" and "FALSE" count as well as the lower-case
    // words, and an icon whose file is missing leaves mIcon null but still keeps its attribute.
    const AttributeCase cases[] = {
        { "minimum", integer, "3", [](ZProperty* p) { return p->GetAttribute("minimum") == QVariant(3); } },
        { "maximum", number, "2.5",
            [](ZProperty* p) { return p->GetAttribute("maximum") == QVariant(2.5); } },
        { "singleStep", text, "3", [](ZProperty* p) { return !p->GetAttribute("singleStep").isValid(); } },
        { "IsTopLevelItem", text, "True", [](ZProperty* p) { return p->mIsTopLevelItem; } },
        { "displayName", text, "Shown",
            [](ZProperty* p) { return p->propertyName() == "Shown" && p->internalName() == "P"; } },
        { "enabled", text, "FALSE", [](ZProperty* p) { return !p->isEnabled(); } },
        { "visible", text, "false", [](ZProperty* p) { return !p->isVisible(); } },
        { "maxWidgetWidth", text, "12",
            [](ZProperty* p) {
                // The attribute keeps the text "12" as it came, and the getter turns it into the
                // number 12.
                return p->GetAttribute("maxWidgetWidth") == QVariant("12") && p->GetMaxWidgetWidth() == 12;
            } },
        { "UserControlledUndoCommand", text, "true",
            [](ZProperty* p) { return p->mUserControlledUndoCommand; } },
        { "toolTip", text, "Tip",
            [](ZProperty* p) {
                // The tip is set on the item itself and also kept among its attributes.
                return p->toolTip() == "Tip" && p->GetAttribute("toolTip") == QVariant("Tip");
            } },
        { "status", text, "Status", [](ZProperty* p) { return p->statusTip() == "Status"; } },
        { "whatsThis", text, "Help", [](ZProperty* p) { return p->whatsThis() == "Help"; } },
        { "Category", text, "Axes", [](ZProperty* p) { return p->mCategory == "Axes"; } },
        { "StateDisplayName", text, "On", [](ZProperty* p) { return p->mStateDisplayName == "On"; } },
        { "ListDisplayName", text, "Mode", [](ZProperty* p) { return p->mListDisplayName == "Mode"; } },
        { "checkable", text, "true", [](ZProperty* p) { return p->mCheckable; } },
        { "propertyGroupID", text, "4", [](ZProperty* p) { return p->mPropertyGroupId == 4; } },
        { "fileDialogOptions", text, "2", [](ZProperty* p) { return p->GetFileDialogOptions() == 2; } },
        { "facing", text, "6", [](ZProperty* p) { return p->mFacing == 6; } },
        { "level", text, "2", [](ZProperty* p) { return p->mLevel == 2; } },
        { "precision", number, "3",
            [](ZProperty* p) { return p->GetAttribute("precision") == QVariant(3); } },
        { "showSliderValue", text, "True", [](ZProperty* p) { return p->GetShowSliderValue(); } },
        { "suffix", text, " s", [](ZProperty* p) { return p->GetAttribute("suffix") == QVariant(" s"); } },
        { "enumIcons", text, "a.ico\t\tb.ico",
            [](ZProperty* p) {
                // Two tabs separate the names, so this one text gives a list of two.
                return p->mEnumIconNames == QStringList({ "a.ico", "b.ico" });
            } },
        { "rx", text, "[0-9]+", [](ZProperty* p) { return p->GetRegExp().pattern() == "[0-9]+"; } },
        { "icon", text, "Velmarin.ico", [](ZProperty* p) { return !p->mIcon.isNull(); } },
        { "icon", text, "missing.ico",
            [](ZProperty* p) { return p->mIcon.isNull() && p->GetAttribute("icon").isValid(); } },
        { "enumNames", integer, "One", [](ZProperty* p) { return p->mEnumNames == QStringList({ "One" }); } },
        { "persistMenu", text, "true",
            [](ZProperty* p) { return p->GetAttribute("persistMenu") == QVariant("true"); } },
    };
    TestObjectController controller;
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case gets a new item and deletes it at the end, so no attribute of an earlier case
        // can make a later check pass. The name "P" is what internalName() must still give after
        // displayName has changed the shown name.
        QtProperty* item = controller.ManagerOf(c.mUserType)->addProperty("P");
        controller.ApplyAttribute(c.mUserType, item, c.mName, c.mValue);
        EXPECT_TRUE(c.mHolds(dynamic_cast<ZProperty*>(item))) << c.mValue;
        delete item;
    }
    // The loop has only EXPECT checks, which don't leave the test, so this line is reached after a
    // failed case too.
    SetResourceDir(savedResources);
}

} // namespace

#include "ZObjectControllerBuildTest.moc"
