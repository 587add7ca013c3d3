/*
 * Calls undo and redo on MetaObjectCommand directly, without an undo stack, and reads the result
 * from the demo objects and from the command's signal. A command holds changes for several
 * objects, each with a new and an old value, and expects the new values to be written already when
 * it is created. Its first redo therefore writes nothing, and the tests call it before the first
 * undo.
 */
#include "tests/support/PrintQString.h"
#include "tests/support/properties/DemoObject.h"

#include "CrossPlatform/properties/MetaObjectCommand.h"

#include <QMetaProperty>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

int DemoIndex(const char* name)
{
    return DemoObject::staticMetaObject.indexOfProperty(name);
}

// What the command reported, one line per signal: the object's title and the value.
class CommandReports
{
public:
    // The connection has no receiver to end it, so the command must not emit once this object has
    // gone.
    explicit CommandReports(MetaObjectCommand& command)
    {
        QObject::connect(&command, &MetaObjectCommand::UndoRedoOccurred,
            [this](QObject* object, int index, QMetaProperty& property, QVariant& value) {
                // The second marker stays empty when the index fits the property, which is why the
                // expected lines have two spaces, as in "first  Title=New".
                mLines << QStringLiteral("%1 %2 %3=%4")
                              .arg(object->objectName())
                              .arg(index == property.propertyIndex() ? "" : "bad index")
                              .arg(QLatin1String(property.name()), value.toString());
            });
    }
    // Empties the list, so each check sees only what was reported since the last one.
    QStringList Take()
    {
        const QStringList taken = mLines;
        mLines.clear();
        return taken;
    }

private:
    QStringList mLines;
};

TEST(MetaObjectCommandWrites, UndoAndRedoWriteEveryObjectAndReportTheFirst)
{
    DemoObject first;
    DemoObject second;
    first.setObjectName("first");
    second.setObjectName("second");
    const int title = DemoIndex("Title");
    // The creator has written the new titles already.
    first.SetTitle("New");
    second.SetTitle("New");
    auto* command = new MetaObjectCommand;
    command->AddChange(&first, title, "New", "Old 1");
    // The next change for the same object and property replaces this one, so "Wrong" must never
    // turn up.
    command->AddChange(&second, title, "Wrong", "Wrong");
    command->AddChange(&second, title, "New", "Old 2");
    CommandReports reports(*command);

    command->redo();
    EXPECT_EQ(reports.Take(), QStringList());
    EXPECT_TRUE(first.mNotified.isEmpty());

    command->undo();
    EXPECT_EQ(first.GetTitle(), "Old 1");
    EXPECT_EQ(second.GetTitle(), "Old 2");
    EXPECT_EQ(reports.Take(), QStringList({ "first  Title=Old 1" }));
    // The second object is written and notified exactly once, though only the first is reported.
    EXPECT_EQ(second.mNotified, QVariantList({ "Old 2" }));

    command->redo();
    EXPECT_EQ(first.GetTitle(), "New");
    EXPECT_EQ(second.GetTitle(), "New");
    EXPECT_EQ(reports.Take(), QStringList({ "first  Title=New" }));
    EXPECT_FALSE(command->isObsolete());
    EXPECT_EQ(command->text(), "Property Changed");
    delete command;
}

TEST(MetaObjectCommandWrites, AnEnumerationGoesByPositionBothWays)
{
    DemoObject demo;
    const int shape = DemoIndex("MarkerShape");
    // Positions 0, 1, 2 are the values 0, 2 and 5: the creator wrote Triangle from position 2 over
    // Square at position 1.
    demo.SetMarkerShape(DemoObject::Triangle);
    MetaObjectCommand command;
    // New position 2, old position 1. Redo looks up value 5, Triangle, and undo value 2, Square;
    // writing the 2 as a value would give Square on redo.
    command.AddChange(&demo, shape, 2, 1);
    command.redo();
    command.undo();
    EXPECT_EQ(demo.GetMarkerShape(), DemoObject::Square);
    command.redo();
    EXPECT_EQ(demo.GetMarkerShape(), DemoObject::Triangle);
    command.undo();
    EXPECT_EQ(demo.GetMarkerShape(), DemoObject::Square);
}

TEST(MetaObjectCommandWrites, ObjectsThatHaveGoneAreSkippedAndACommandWithNoneLeftIsObsolete)
{
    auto* gone = new DemoObject;
    auto* kept = new DemoObject;
    gone->setObjectName("gone");
    kept->setObjectName("kept");
    const int title = DemoIndex("Title");
    MetaObjectCommand command;
    command.AddChange(gone, title, "New", "Old");
    command.AddChange(kept, title, "New", "Old");
    // A null object is accepted and changes nothing below.
    command.AddChange(nullptr, title, "New", "Old");
    CommandReports reports(command);
    command.redo();
    delete gone;

    command.undo();
    EXPECT_EQ(kept->GetTitle(), "Old");
    // With the first object deleted, the report comes from the next one still alive.
    EXPECT_EQ(reports.Take(), QStringList({ "kept  Title=Old" }));
    EXPECT_FALSE(command.isObsolete());
    delete kept;
    command.redo();
    EXPECT_EQ(reports.Take(), QStringList());
    // An undo stack drops a command that says it is obsolete, so this may only be set once no
    // object is left to write.
    EXPECT_TRUE(command.isObsolete());

    MetaObjectCommand empty;
    CommandReports none(empty);
    empty.redo();
    empty.undo();
    EXPECT_EQ(none.Take(), QStringList());
    EXPECT_TRUE(empty.isObsolete());
}

} // namespace
