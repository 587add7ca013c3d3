/*
 * Checks renaming in place in the first column of the sensors page, for sensor rows and run rows.
 * A test hands the delegate a mouse event, asks it for an editor, sets a text and emits
 * editingFinished, which commits the name as a step on the main undo stack. It then compares the
 * step count, the name and, for sensors, the shared registry of names in use. Sensor names are
 * compared trimmed, run names as typed.
 */
#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "CrossPlatform/propertyadapters/SensorItemLineEdit.h"
#include "CrossPlatform/propertyadapters/editors/SensorItemDelegate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/SensorNameRegistry.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMouseEvent>
#include <QPointer>
#include <QUndoStack>
#include <QValidator>

namespace {

class SensorRenames : public SensorsPageFixture
{
protected:
    void SetUp() override
    {
        SensorsPageFixture::SetUp();
        MakePage();
        mSensor = Plug(1, QStringLiteral("Probe"));
        ASSERT_NE(mSensor, nullptr);
        // Registered by hand, so that a rename has an old name to free and an undo has one to take
        // back.
        SensorNameRegistry::Instance().Add(mSensor->GetName());
        mDelegate = qobject_cast<SensorItemDelegate*>(mPage->itemDelegateForColumn(0));
        ASSERT_NE(mDelegate, nullptr) << "the page's first column renames in place";
    }
    void TearDown() override
    {
        delete mEditor; // a child of the page's viewport: gone before the page is
        // The registry is shared by the whole process, so names left in it would still count as in
        // use in the next test.
        SensorNameRegistry::Instance().Clear();
        SensorsPageFixture::TearDown();
    }
    // Finds the inner Qt stack by its object name, since the tests need its count and step texts.
    // The result is null if no child has that name, and callers use it unchecked.
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    QModelIndex IndexOf(QTreeWidgetItem* row) const
    {
        // The index is looked up by position, as for a real mouse, so the row has to be laid out
        // and scrolled into view first. A wrong hit is reported, but the index is still returned.
        mPage->show();
        mPage->scrollToItem(row);
        const QModelIndex index = mPage->indexAt(mPage->visualItemRect(row).center());
        EXPECT_EQ(mPage->ItemOfIndex(index), row);
        return index;
    }
    // The delegate sees a click or a double click on the row, then is asked for an editor.
    QWidget* EditorAfter(QEvent::Type click, QTreeWidgetItem* row)
    {
        QMouseEvent event(click, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QStyleOptionViewItem option;
        // The order matters: the delegate learns the kind of click here, and createEditor then
        // answers by it. After a single press it returns null unless a rename was requested
        // through one of the flags.
        mDelegate->editorEvent(&event, mPage->model(), option, IndexOf(row));
        QWidget* editor = mDelegate->createEditor(mPage->viewport(), option, IndexOf(row));
        if (editor)
            mDelegate->setEditorData(editor, IndexOf(row));
        // Ends the editor of the previous call, even when this call returned null. A test must not
        // use an older editor pointer after calling this again.
        delete mEditor;
        mEditor = editor;
        return editor;
    }
    // Goes from the run number to its row id, then to the data set of the sensor's voltage
    // measurement and on to the tree row. A missing link on the way gives null.
    QTreeWidgetItem* RunRow(int run) const
    {
        ZSensorMeasurement* volts = VoltsOf(mSensor);
        const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));
        ZDataSet* data = volts && !runId.isNull() ? volts->LookupDataSet(runId) : nullptr;
        return data ? mPage->GetDataSetItem(data) : nullptr;
    }

    OrvikSensor* mSensor = nullptr;
    SensorItemDelegate* mDelegate = nullptr;
    // A QPointer turns null when Qt deletes the editor elsewhere, for instance along with its
    // parent, so the deletes above never hit a dead object.
    QPointer<QWidget> mEditor;
    ScriptedAsker mAsker;
};

TEST_F(SensorRenames, ASensorIsRenamedByADoubleClickAsOneStepThatMovesTheNameInUse)
{
    QTreeWidgetItem* header = mPage->GetSensorItem(mSensor);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(EditorAfter(QEvent::MouseButtonPress, header), nullptr) << "a single click opens nothing";
    auto* editor = qobject_cast<SensorItemLineEdit*>(EditorAfter(QEvent::MouseButtonDblClick, header));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Probe");

    const int before = MainStack()->count();
    editor->setText(QStringLiteral("  Probe "));
    // QLineEdit emits this signal on Enter or loss of focus. Emitting it by hand commits the text
    // and leaves the editor usable for the next try.
    emit editor->editingFinished();
    EXPECT_EQ(MainStack()->count(), before) << "the same name, trimmed, is no step";

    editor->setText(QStringLiteral("Pendulum"));
    emit editor->editingFinished();
    ASSERT_EQ(MainStack()->count(), before + 1);
    // Steps are indexed from zero, so the old count is the index of the new step: with 2 steps
    // before, the count is now 3 and the new one is at 2.
    EXPECT_EQ(MainStack()->text(before), ZResourceManager::GetString(SensorItemDelegate::SensorRenameText));
    EXPECT_EQ(mSensor->GetName(), "Pendulum");
    EXPECT_TRUE(SensorNameRegistry::Instance().Contains(QStringLiteral("Pendulum")));
    EXPECT_FALSE(SensorNameRegistry::Instance().Contains(QStringLiteral("Probe")));

    // Undo and redo must move the registry entry together with the name, or a free name would be
    // refused and a used one accepted.
    MainStack()->undo();
    EXPECT_EQ(mSensor->GetName(), "Probe");
    EXPECT_TRUE(SensorNameRegistry::Instance().Contains(QStringLiteral("Probe")));
    EXPECT_FALSE(SensorNameRegistry::Instance().Contains(QStringLiteral("Pendulum")))
        << "an undone rename frees the name";
    MainStack()->redo();
    EXPECT_EQ(mSensor->GetName(), "Pendulum");
    EXPECT_TRUE(SensorNameRegistry::Instance().Contains(QStringLiteral("Pendulum")));
}

TEST_F(SensorRenames, ASensorNameInUseIsRefusedWithAMessageAndTheMenuRenameNeedsNoDoubleClick)
{
    OrvikSensor* other = Plug(2, QStringLiteral("Other"));
    ASSERT_NE(other, nullptr);
    SensorNameRegistry::Instance().Add(other->GetName());
    QTreeWidgetItem* header = mPage->GetSensorItem(mSensor);
    // The flag replaces the double click: while it is set, a plain press yields an editor. It is
    // reset at once so that later requests depend on the click again.
    mDelegate->mSensorRenameRequested = true;
    auto* editor = qobject_cast<SensorItemLineEdit*>(EditorAfter(QEvent::MouseButtonPress, header));
    mDelegate->mSensorRenameRequested = false;
    ASSERT_NE(editor, nullptr);

    const int before = MainStack()->count();
    // The answer is laid down before the commit, because the message is asked while
    // editingFinished is being handled.
    mAsker.Answer(QStringLiteral("SensorNameInUse"), ZAskButton::Ok);
    editor->setText(QStringLiteral("Other"));
    emit editor->editingFinished();
    EXPECT_EQ(MainStack()->count(), before);
    EXPECT_EQ(mSensor->GetName(), "Probe");
    // Asserted and not just expected, since first() must not be called on an empty list.
    ASSERT_EQ(mAsker.RequestsOf(QStringLiteral("SensorNameInUse")).size(), 1);
    EXPECT_EQ(mAsker.RequestsOf(QStringLiteral("SensorNameInUse")).first().mText,
        ZResourceManager::GetString(SensorItemDelegate::SensorNameInUseText).arg(QStringLiteral("Other")));
}

TEST_F(SensorRenames, ARunIsRenamedByADoubleClickAsOneStepComparedUntrimmed)
{
    const int number = Record(500);
    QTreeWidgetItem* row = RunRow(number);
    ASSERT_NE(row, nullptr);
    ZData::IDataInfo* run = mPage->GetItemRun(row);
    // A copy, because the run's own name changes below and the undo is checked against the old
    // one.
    const QString name = run->GetName();
    EXPECT_EQ(EditorAfter(QEvent::MouseButtonPress, row), nullptr);
    auto* editor = qobject_cast<RunItemLineEdit*>(EditorAfter(QEvent::MouseButtonDblClick, row));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), name);
    ASSERT_NE(editor->validator(), nullptr);
    for (const char* refused : { "a,b", "f(x)", "[1]" }) {
        // validate takes both arguments by non-const reference, so each needs a variable. Invalid,
        // unlike Intermediate, means further typing could not make the text acceptable.
        QString text = QString::fromLatin1(refused);
        int position = 0;
        EXPECT_EQ(editor->validator()->validate(text, position), QValidator::Invalid) << refused;
    }

    const int before = MainStack()->count();
    // A trailing blank is enough to make a step here, whereas blanks around a sensor's name make
    // none.
    editor->setText(name + QLatin1Char(' '));
    emit editor->editingFinished();
    ASSERT_EQ(MainStack()->count(), before + 1) << "run names are compared as typed";
    EXPECT_EQ(MainStack()->text(before), ZResourceManager::GetString(SensorItemDelegate::RunRenameText));
    EXPECT_EQ(run->GetName(), name + QLatin1Char(' '));
    MainStack()->undo();
    EXPECT_EQ(run->GetName(), name);

    // Runs have a request flag of their own, separate from the one for sensors.
    mDelegate->mRenameRequested = true;
    EXPECT_NE(qobject_cast<RunItemLineEdit*>(EditorAfter(QEvent::MouseButtonPress, row)), nullptr)
        << "the data-set menu's rename needs no double click";
    mDelegate->mRenameRequested = false;
}

} // namespace
