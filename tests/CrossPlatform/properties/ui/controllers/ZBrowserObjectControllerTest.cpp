/*
 * Checks how a browser controller turns an object's properties into rows and editors, and how
 * values travel between the object, its row and the open editors. The tests give an object to a
 * TestBrowserController, then compare Rows() with expected texts or work through an editor opened
 * by its row's name. An edit goes from the editor to the object and, if the object was shown with
 * its flag set, onto the undo stack. CategorisedObject declares Q_OBJECT in a source file, so its
 * moc output is included at the end.
 */
#include "tests/CrossPlatform/properties/ui/controllers/ObjectControllerFixture.h"
#include "tests/support/properties/TestBrowserController.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/controllers/ZUpdatePropertiesEvent.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSpinBox>

#include <memory>

// Three texts whose categories a test chooses; the metadata goes through its XML text, as every
// object's does.
class CategorisedObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString First MEMBER mFirst)
    Q_PROPERTY(QString Second MEMBER mSecond)
    Q_PROPERTY(QString Third MEMBER mThird)

public:
    // Invokable, so it can be called by name through the meta-object. A property without an entry
    // in mCategories gets an empty category, the same as one entered with an empty text.
    Q_INVOKABLE QString GetMetaData(QString propertyName)
    {
        ZPropertyMetaData data(propertyName);
        data.SetFacing(1);
        data.SetCategory(mCategories.value(propertyName));
        return data.ToXml();
    }

    QHash<QString, QString> mCategories;
    QString mFirst = QStringLiteral("1");
    QString mSecond = QStringLiteral("2");
    QString mThird = QStringLiteral("3");
};

namespace {

const QChar BrowserSeparator(ZPropertyMetaData::CategorySeparator);

// The levels "A", "" and "B" become A, separator, separator, B, so an empty level survives as two
// separators side by side. A single level comes back unchanged.
QString Path(const QStringList& levels)
{
    return levels.join(BrowserSeparator);
}

using BrowserControllerTest = ObjectControllerTest;

TEST_F(BrowserControllerTest, CategoriesNestAtTheSeparatorIntoGroupsFoundByNameAlone)
{
    // In UTF-16 this character is the two units D83D DE00. Joined behind "Axes" the text reads
    // Axes, D83D, D83D DE00, so only the first D83D may split it; a split at the second would tear
    // the character apart.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // its high half is the separator's unit
    struct Case
    {
        const char* mWhat;
        QStringList mCategories; // of First, Second and Third; empty: none
        QStringList mRows;
    };
    // In an expected row the text before ": " is the path of the parents, joined by ⟂, and " = "
    // comes before a value. So "A⟂B⟂C: Second = 2" is Second with the value 2 in group C, in B, in
    // A, while "A: B" is the group B itself, which has no value.
    const Case cases[] = {
        { "one level", { "A", "", "" }, { "A", "A: First = 1", "Second = 2", "Third = 3" } },
        { "two and three levels", { Path({ "A", "B" }), Path({ "A", "B", "C" }), "" },
            { "A", "A: B", "A⟂B: First = 1", "A⟂B: C", "A⟂B⟂C: Second = 2", "Third = 3" } },
        // Keyed by the last name only: C⟂B finds the B under A and leaves its own C empty.
        { "a later path sharing only its last name", { Path({ "A", "B" }), Path({ "C", "B" }), "" },
            { "A", "A: B", "A⟂B: First = 1", "A⟂B: Second = 2", "C", "Third = 3" } },
        { "an empty level between two separators", { Path({ "A", "", "B" }), "", "" },
            { "A", "A: ", "A⟂: B", "A⟂⟂B: First = 1", "Second = 2", "Third = 3" } },
        { "a character whose first half is the separator's unit",
            { Path({ "Axes", emoji + " Scale" }), "", "" },
            { "Axes", "Axes: " + emoji + " Scale", "Axes⟂" + emoji + " Scale: First = 1", "Second = 2",
                "Third = 3" } },
        { "markup is a name like any other", { "<b>Bold</b>", "<b>Bold</b>", "" },
            { "<b>Bold</b>", "<b>Bold</b>: First = 1", "<b>Bold</b>: Second = 2", "Third = 3" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        CategorisedObject object;
        const char* names[] = { "First", "Second", "Third" };
        for (int i = 0; i < 3; ++i)
            object.mCategories.insert(names[i], c.mCategories.at(i));
        // Declared after the object, so it is destroyed first, while the object it shows still
        // exists.
        TestBrowserController controller;
        controller.SetObject(&object, true);
        EXPECT_EQ(controller.Rows(), c.mRows);
    }
}

TEST_F(BrowserControllerTest, SettingTheSameObjectAgainBuildsNothingAndAnotherReplacesTheRows)
{
    DemoObject demo;
    TestBrowserController controller;
    controller.SetObject(&demo, true);
    const QStringList rows = controller.Rows();
    const int inserted = controller.Browser()->mInserted;
    const int requests = demo.mMetaDataRequests.value("Title");
    // With no insert at all, the comparisons of counts below would hold for an empty view too.
    ASSERT_GT(inserted, 0);

    controller.SetObject(&demo, true);
    EXPECT_EQ(controller.Browser()->mInserted, inserted);
    // The same number of requests shows that the metadata wasn't even asked for again.
    EXPECT_EQ(demo.mMetaDataRequests.value("Title"), requests);

    // The same object with the other flag is built again.
    controller.SetObject(&demo, false);
    // The count runs on from build to build, so a complete second build of the same rows brings it
    // to exactly twice the first.
    EXPECT_EQ(controller.Browser()->mInserted, 2 * inserted);
    EXPECT_EQ(controller.Rows(), rows);

    DemoObject other;
    other.setProperty("Title", QStringLiteral("Other"));
    controller.SetObject(&other, true);
    EXPECT_TRUE(controller.Rows().contains("General: Title = Other"));
    EXPECT_FALSE(controller.Rows().contains("General: Title = Demo"));
    EXPECT_EQ(controller.GetObjects().size(), 1);
}

TEST_F(BrowserControllerTest, EveryRowGetsTheEditorOfItsValueTypeAndCompoundRowsEditTheirParts)
{
    DemoObject demo;
    TestBrowserController controller;
    controller.SetObject(&demo, true);
    struct Case
    {
        const char* mRow;
        const char* mEditor; // empty: the row has no editor
    };
    const Case cases[] = {
        { "General: Title", "ZStringEdit" },
        { "General: Visible", "ZBoolEdit" },
        { "Count", "ZSpinBox" },
        { "Appearance: Scale", "ZDoubleSpinBox" },
        { "Appearance: Line colour", "ZColorEditWidget" },
        { "Appearance: LabelFont", "ZFontEditWidget" },
        { "Threshold", "ZPhysicalQuantityEditor" },
        { "LineStyle", "ZListTypeComboBox" },
        { "Alignment", "ZButtonGroupTypeComboBox" },
        { "Marker", "ZPixmapListTypeComboBox" },
        { "Smoothing", "ZIntRangeSliderFrame" },
        { "Zoom", "ZDoubleRangeSliderWidget" },
        { "Offset", "ZDezezavedeNumberEditor" },
        { "Source", "ZDataTokenEditor" },
        { "Axes⟂Left: LeftWidth", "ZDoubleSpinBox" },
        // The compound rows carry no editor of their own; their parts do.
        { "AutoScale", "" },
        { "AutoScale: Auto", "ZBoolEdit" },
        { "AutoScale: Mode", "ZListTypeComboBox" },
        { "Statistics", "" },
        { "Statistics: Mean", "ZBoolEdit" },
        { "CurveFits", "" },
        { "CurveFits: StateProperty", "ZBoolEdit" },
        { "CurveFits: BoolProperty", "" },
        { "CurveFits⟂BoolProperty: Quadratic", "ZBoolEdit" },
        { "Limits", "" },
        { "Limits: Low", "ZSpinBox" },
        { "Limits: High", "ZSpinBox" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mRow);
        ASSERT_TRUE(controller.Item(c.mRow)) << controller.Rows().join("\n").toStdString();
        QWidget* editor = controller.OpenEditor(c.mRow);
        // className() gives the editor's own runtime class, so a derived or a base class doesn't
        // match. A row without an editor gives a null pointer, which becomes "" and equals the
        // empty mEditor.
        EXPECT_EQ(QString(editor ? editor->metaObject()->className() : ""), QString(c.mEditor));
    }
    // Types that only the tool bar edits have no row here.
    for (const char* row : { "Opacity", "Window", "Reset" })
        EXPECT_FALSE(controller.Item(row)) << row;
}

TEST_F(BrowserControllerTest, AnEditInARowsEditorIsOneUndoStepAndUndoBringsTheObjectAndTheRowBack)
{
    DemoObject demo;
    TestBrowserController controller;
    controller.SetObject(&demo, true);
    // Two editors are open on one row: the edit is made in the first, and the second shows whether
    // a change reaches the other editors of the same property.
    auto* first = qobject_cast<ZSpinBox*>(controller.OpenEditor("Count"));
    auto* second = qobject_cast<ZSpinBox*>(controller.OpenEditor("Count"));
    ASSERT_TRUE(first && second);
    int secondChanges = 0;
    QObject::connect(second, &ZSpinBox::ValueChanged, [&secondChanges] { ++secondChanges; });

    first->setValue(7);
    EXPECT_EQ(demo.property("Count"), QVariant(7));
    EXPECT_EQ(CommandTexts().size(), 1);
    EXPECT_TRUE(controller.Rows().contains("Count = 7"));
    EXPECT_EQ(second->GetValue(), 7);
    // The second editor takes over the 7 without announcing it. An announcement would look like
    // another edit by the user.
    EXPECT_EQ(secondChanges, 0);

    Stack()->Undo();
    EXPECT_EQ(demo.property("Count"), QVariant(4));
    EXPECT_TRUE(controller.Rows().contains("Count = 4"));
    EXPECT_EQ(first->GetValue(), 4);
    EXPECT_EQ(second->GetValue(), 4);
    // QUndoStack counts undone commands too, so the size is still 1 after the undo.
    EXPECT_EQ(CommandTexts().size(), 1);
}

TEST_F(BrowserControllerTest, AnObjectShownWithoutItsFlagIsWrittenButNotRecorded)
{
    DemoObject demo;
    TestBrowserController controller;
    controller.SetObject(&demo, false);
    auto* editor = qobject_cast<ZSpinBox*>(controller.OpenEditor("Count"));
    ASSERT_TRUE(editor);
    editor->setValue(6);
    EXPECT_EQ(demo.property("Count"), QVariant(6));
    EXPECT_TRUE(CommandTexts().isEmpty());
}

TEST_F(BrowserControllerTest, UpdateRequestsAreCoalescedThroughTheEventLoopAndOnePropertyIsReadAtOnce)
{
    DemoObject demo;
    TestBrowserController controller;
    controller.SetObject(&demo, true);
    int refreshes = 0;
    QObject::connect(&controller, &ZObjectController::SignalUpdateEditor, [&refreshes] { ++refreshes; });
    // The write goes past the controller, so the row keeps showing 4 until an update request has
    // been worked through.
    demo.setProperty("Count", 9);
    emit demo.UpdateProperties(false);
    emit demo.UpdateProperties(false);
    // Queued: nothing yet.
    EXPECT_TRUE(controller.Rows().contains("Count = 4"));
    // Each call delivers only events of the named type to this controller. The queued signal calls
    // run first and the update events second, so an event posted during the first call is still
    // delivered by the second.
    QCoreApplication::sendPostedEvents(&controller, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(&controller, ZUpdatePropertiesEvent::RegisteredEventType);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(controller.Rows().contains("Count = 9"));

    demo.setProperty("Scale", 2.5);
    // No events are sent between this signal and the check, so the row has to be read again inside
    // the emit itself.
    emit demo.UpdateProperty(&demo, "Scale", false);
    EXPECT_TRUE(controller.Rows().contains("Appearance: Scale = 2.500"));
    EXPECT_TRUE(CommandTexts().isEmpty());
}

TEST_F(BrowserControllerTest, UnsetFactoriesNoLongerServeAndTheControllerTakesItsEditorsAlong)
{
    DemoObject demo;
    auto controller = std::make_unique<TestBrowserController>();
    controller->SetObject(&demo, true);
    // A QPointer turns null when its editor is deleted, which lets the last check ask about an
    // editor that is gone without touching freed memory.
    QPointer<ZSpinBox> editor = qobject_cast<ZSpinBox*>(controller->OpenEditor("Count"));
    ASSERT_TRUE(editor);
    controller->UnsetEditorFactories();
    demo.setProperty("Count", 8);
    emit demo.UpdateProperty(&demo, "Count", false);
    // The object holds 8 by now, but an editor opened before the factories were unset is no longer
    // kept up to date and stays at 4.
    EXPECT_EQ(editor->GetValue(), 4);
    EXPECT_FALSE(controller->OpenEditor("Count"));

    controller->CreateEditorFactories();
    // The editor was opened before the factories were unset and made anew, yet it still has to go
    // with the controller.
    controller.reset();
    // No event loop runs in the test, so deletions put off with deleteLater() happen only when
    // they are sent here; the null receiver means those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

} // namespace

#include "ZBrowserObjectControllerTest.moc"
