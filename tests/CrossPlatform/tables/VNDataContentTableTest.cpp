/*
 * Tests the content section of a data table as a user meets it: keys, input methods, clipboard,
 * menu commands, focus and saved columns. The fixture puts one table on a scene, binds data sets
 * to columns through the bundle, and reads results back from the bundle rather than from the drawn
 * cells. Commands are started by emitting the section's signals, after the selection they act on
 * has been set. Most edits are checked twice, once for their effect and once by undoing them, so
 * the number of steps on the shared stack is part of what is tested.
 */
#include "tests/CrossPlatform/tables/TableDisplayFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/tables/VNDataContentTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGraphicsScene>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace {

// A table on a scene with its content section, and helpers that bind columns and type into cells.
class VNDataContentTableTest : public TableDisplayTest
{
protected:
    // The order matters: the section and the bundle come from the table, and the bundle gets its
    // alignment mode before it is opened.
    void SetUp() override
    {
        TableDisplayTest::SetUp();
        mTable = NewTable();
        ASSERT_NE(mTable, nullptr);
        mScene.addItem(mTable);
        mTable->UpdateLayout();
        mContent = qobject_cast<VNDataContentTable*>(mTable->GetContentTable());
        ASSERT_NE(mContent, nullptr);
        mBundle = mTable->GetDataBundle();
        // The page opens its tables' bundles when shown; rows follow the value index.
        mBundle->SetAlignmentMode(1);
        mBundle->Open();
        RegisterTableNamespaces();
    }
    void TearDown() override
    {
        // The scene takes ownership of items added to it, while mTables owns the same table.
        // Taking it out first leaves a single owner when the base class deletes the tables.
        mScene.removeItem(mTable);
        TableDisplayTest::TearDown();
    }

    // Columns and bundle inputs are numbered separately, so a column has to be translated before
    // any bundle call.
    int InputOf(int column) const { return mContent->GetColumnInfo(column).inputIndex; }
    void Show(int column, ZDataSet* dataSet, ZData::IDataSource*)
    {
        mBundle->SetInput(InputOf(column), dataSet->GetToken());
        // Lets queued notifications about the new input arrive before the test goes on.
        QCoreApplication::processEvents();
    }
    // Lays the table out so that its content section is this wide.
    static void SizeContent(VNDataTable* table, double width)
    {
        table->UpdateLayout();
        // The part of the table that is not content, such as 20 for a 400 wide table with a 380
        // wide section; asking for 800 then sets the table to 820. It is measured after a layout,
        // since sizes before it may be stale, and a second layout passes the new width on to the
        // section.
        const double margin = table->size().width() - table->GetContentTable()->size().width();
        table->resize(width + margin, table->size().height());
        table->UpdateLayout();
    }
    // A second user-entered measurement "Force" with the given values.
    ZDataSet* NewForce(const QVector<double>& values)
    {
        mForce = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
        mForce->SetLongName(QStringLiteral("Force"));
        // The repository has to know the measurement before a column can find it by its EUID. Row
        // numbers serve as the first value of each pair.
        mRepository->AddDataSource(mForce);
        QUuid id;
        mForce->CreateDataSet(id, QStringLiteral("Set"));
        ZDataSet* data = mForce->GetDataSet(id);
        for (int row = 0; row < values.size(); ++row)
            data->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(values.at(row)));
        return data;
    }
    void Key(int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Sent straight to the section, so the test needs neither a view nor real keyboard focus.
        mScene.sendEvent(mContent, &press);
    }
    void Focus(QEvent::Type type, Qt::FocusReason reason)
    {
        QFocusEvent event(type, reason);
        mScene.sendEvent(mContent, &event);
    }
    double Value(int row, int column) const
    {
        ZDataValue value;
        mBundle->GetCellValue(InputOf(column), row, value);
        // An unset cell reads as NaN, which equals nothing, so comparing an empty cell with any
        // number fails instead of passing by chance.
        return value.IsSet() ? value.GetValue() : std::numeric_limits<double>::quiet_NaN();
    }
    QString SourceName(int column) const
    {
        ZData::IDataSource* source
            = mRepository->FindDataSource(mBundle->GetInputToken(InputOf(column)).GetEUID());
        return source ? source->GetLongName() : QString();
    }

    QGraphicsScene mScene;
    VNDataTable* mTable = nullptr;
    VNDataContentTable* mContent = nullptr;
    ZData::IDataBundlenD* mBundle = nullptr;
    ZUserEnteredDataMeasurement* mForce = nullptr;
};

// The first key does two things: it creates a measurement bound to the column and then still
// reaches the cell editor, so the 5 is not lost.
TEST_F(VNDataContentTableTest, TypingANumberIntoAnEmptyColumnStartsUserEnteredData)
{
    QSignalSpy calculation(mContent, &VNDataContentTable::UserRequestedNewCalculationEntryInColumn);
    mContent->SelectCell(0, 1, false);
    Key(Qt::Key_5, QStringLiteral("5"));
    ASSERT_TRUE(mContent->IsEditing()) << "the key goes on to the cell editor";
    // The value gets into the data only when the edit is finished, hence the check comes after
    // this call.
    mContent->FinishCellEdit(true, false);
    EXPECT_TRUE(calculation.isEmpty());

    EXPECT_EQ(SourceName(1), QStringLiteral("UserEnteredData1"));
    EXPECT_EQ(Value(0, 1), 5.0);
    EXPECT_EQ(mBundle->GetInputNumberOfValues(InputOf(1)), 1);
    const QUuid euid = mBundle->GetInputToken(InputOf(1)).GetEUID();
    ASSERT_FALSE(euid.isNull());

    // The new measurement and the typed value are two steps.
    ASSERT_EQ(Stack()->count(), 2);
    // Steps come off in reverse: first the typed value, then the measurement, which leaves the
    // input empty and the repository without that source.
    Stack()->undo();
    EXPECT_TRUE(mContent->GetCellText(0, 1).isEmpty());
    Stack()->undo();
    EXPECT_TRUE(mBundle->IsInputEmpty(InputOf(1)));
    EXPECT_EQ(mRepository->FindDataSource(euid), nullptr);

    Stack()->redo();
    Stack()->redo();
    // Redo must bring back the same EUID, not a newly made measurement, because the later step
    // refers to it.
    EXPECT_EQ(mBundle->GetInputToken(InputOf(1)).GetEUID(), euid);
    EXPECT_EQ(SourceName(1), QStringLiteral("UserEnteredData1"));
    EXPECT_EQ(Value(0, 1), 5.0);
}

TEST_F(VNDataContentTableTest, TypingEqualsIntoAnEmptyColumnStartsACalculationInTheEditor)
{
    // A new table has columns 0 and 1, so the appended one is 2.
    mContent->AppendColumns(1);
    QSignalSpy userEntered(mContent, &VNDataContentTable::UserRequestedNewUserEnteredDataEntryInColumn);
    mContent->SelectCell(0, 2, false);
    Key(Qt::Key_Equal, QStringLiteral("="));
    EXPECT_FALSE(mContent->IsEditing()) << "the key does not reach the cell editor";
    EXPECT_TRUE(userEntered.isEmpty());

    EXPECT_EQ(SourceName(2), QStringLiteral("Calculation1"));
    const QUuid euid = mBundle->GetInputToken(InputOf(2)).GetEUID();
    CalculationEditorDouble* editor = Editor(mTable);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_GT(editor->mCursorMovesToEnd, 0);

    // Unlike a typed number, the calculation is a single step, so one undo empties the column and
    // removes the source.
    Stack()->undo();
    EXPECT_TRUE(mBundle->IsInputEmpty(InputOf(2)));
    EXPECT_EQ(mRepository->FindDataSource(euid), nullptr);
}

// Both keys that would start something in an empty column are tried, the digit and the equals
// sign; data in the column must block either request.
TEST_F(VNDataContentTableTest, TypingIntoAColumnThatShowsDataRequestsNothing)
{
    Show(1, mUserData, mUser);
    QSignalSpy userEntered(mContent, &VNDataContentTable::UserRequestedNewUserEnteredDataEntryInColumn);
    QSignalSpy calculation(mContent, &VNDataContentTable::UserRequestedNewCalculationEntryInColumn);
    mContent->SelectCell(0, 1, false);
    Key(Qt::Key_7, QStringLiteral("7"));
    Key(Qt::Key_Equal, QStringLiteral("="));
    EXPECT_TRUE(userEntered.isEmpty());
    EXPECT_TRUE(calculation.isEmpty());
}

TEST_F(VNDataContentTableTest, InputMethodCommitsActLikeTypedText)
{
    QSignalSpy userEntered(mContent, &VNDataContentTable::UserRequestedNewUserEnteredDataEntryInColumn);
    QSignalSpy calculation(mContent, &VNDataContentTable::UserRequestedNewCalculationEntryInColumn);
    mContent->AppendColumns(1);
    mContent->SelectCell(0, 2, false);
    QInputMethodEvent equals;
    // Committed text counts as typed, so an equals sign asks for a calculation in the selected
    // column, 2.
    equals.setCommitString(QStringLiteral("="));
    mScene.sendEvent(mContent, &equals);
    ASSERT_EQ(calculation.count(), 1);
    EXPECT_EQ(calculation.first().first().toInt(), 2);

    mContent->SelectCell(0, 0, false);
    // The constructor's text is the preedit text and nothing is committed yet. Starting to compose
    // already asks for user-entered data, since the column has to exist by the time the text is
    // finished.
    QInputMethodEvent composed(QStringLiteral("\u00e4"), {});
    mScene.sendEvent(mContent, &composed);
    ASSERT_EQ(userEntered.count(), 1);
    EXPECT_EQ(userEntered.first().first().toInt(), 0);
}

TEST_F(VNDataContentTableTest, CopyAndPasteOfThreeCellsIsOneUndoStep)
{
    Show(1, mUserData, mUser);
    mContent->AppendColumns(1);
    Show(2, NewForce({ 7, 8, 9, 10 }), mForce);

    mContent->SetSelectionRanges({ ZTableSupport::CellRange({ 0, 1 }, { 2, 1 }) }, false);
    emit mContent->SignalCopy();
    ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
    const QString plain = QString::fromUtf8(QApplication::clipboard()->mimeData()->data("text/plain"));
    const QStringList lines = plain.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading line with the name, then one line for each of the three cells.
    ASSERT_EQ(lines.size(), 4) << qPrintable(plain);
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("Mass"))) << qPrintable(plain);

    // Counted relative to this point, so that only the paste is measured.
    const int before = Stack()->count();
    mContent->SelectCell(0, 2, false);
    emit mContent->SignalPaste();
    EXPECT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(
        Stack()->text(Stack()->count() - 1), ZResourceManager::GetString(VNDataContentTable::PasteText));
    // The three copied masses 1, 3, 2 replace 7, 8, 9; the fourth row lies below the pasted range
    // and keeps its 10.
    const double pasted[] = { 1, 3, 2, 10 };
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Value(row, 2), pasted[row]) << row;

    Stack()->undo();
    const double old[] = { 7, 8, 9, 10 };
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Value(row, 2), old[row]) << row;
}

// Whatever the clipboard holds, a paste must not add rows or columns. The target, column 1, is the
// last one, so second and third fields have nowhere to go.
TEST_F(VNDataContentTableTest, PastedTextNeverReachesPastTheTable)
{
    Show(1, mUserData, mUser);
    struct Case
    {
        const char* name;
        QByteArray text;
        // The most rows the text can fill. The column already has five values, so a shorter paste
        // is held to five below.
        int filledRows;
        // The value expected in row 0. Text that is no number leaves the old value, so abc keeps
        // the 1 that was there.
        double row0;
    };
    QByteArray huge;
    for (int line = 0; line < 100000; ++line)
        huge += QByteArray::number(line) + "\t" + QByteArray::number(-line) + "\t99\n";
    const Case cases[] = {
        { "100,000 lines of three fields", huge, mContent->GetRowCount(), 0 },
        { "uneven fields, tabs and commas", "4\t5\t6\n5,5\n\n6", 3, 4 },
        { "CRLF and lone CR endings", "11\r\n12\r13", 3, 11 },
        { "non-numeric fields keep the old value", "abc\n42", 2, 1 },
        { "a truncated own payload", "21\n2", 2, 21 },
    };
    for (const Case& c : cases) {
        auto* mime = new QMimeData;
        mime->setData(QLatin1String(ZDataContentTable::OwnClipboardFormat), c.text);
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(mime);
        const int rows = mContent->GetRowCount();
        mContent->SelectCell(0, 1, false);
        emit mContent->SignalPaste();
        EXPECT_EQ(mContent->GetRowCount(), rows) << c.name;
        EXPECT_EQ(mContent->GetColumnCount(), 2) << c.name;
        EXPECT_LE(mBundle->GetInputNumberOfValues(InputOf(1)), std::max(5, c.filledRows)) << c.name;
        EXPECT_EQ(Value(0, 1), c.row0) << c.name;
        // One undo has to take back the whole paste, both overwritten and added values. This also
        // returns the column to its five masses, which the next case relies on.
        Stack()->undo();
        EXPECT_EQ(Value(0, 1), 1.0) << c.name;
        EXPECT_EQ(mBundle->GetInputNumberOfValues(InputOf(1)), 5) << c.name;
    }
}

TEST_F(VNDataContentTableTest, ExcludeAndIncludeAreEachOneUndoStep)
{
    Show(1, mUserData, mUser);
    const int input = InputOf(1);
    // Rows 1 and 2 of column 1; row 0 stays outside to show that the range is kept to.
    mContent->SetSelectionRanges({ ZTableSupport::CellRange({ 1, 1 }, { 2, 1 }) }, false);
    emit mContent->SignalExcludeValues();
    EXPECT_TRUE(mBundle->HasExcludedDataInRange(input, 1, 2));
    EXPECT_FALSE(mBundle->HasExcludedDataInRange(input, 0, 0));
    const int afterExclude = Stack()->count();

    emit mContent->SignalIncludeValues();
    EXPECT_EQ(Stack()->count(), afterExclude + 1);
    EXPECT_FALSE(mBundle->HasExcludedDataInRange(input, 1, 2));
    // The first undo takes back the including, so both rows are excluded again; the second takes
    // back the excluding and leaves all five rows in use.
    Stack()->undo();
    EXPECT_TRUE(mBundle->HasExcludedDataInRange(input, 1, 2));
    Stack()->undo();
    EXPECT_FALSE(mBundle->HasExcludedDataInRange(input, 0, 4));
}

// The selection covers a recorded column and an editable one. Because the recorded data is
// involved, the user is asked, and a No must leave the editable column untouched as well.
TEST_F(VNDataContentTableTest, RemovingRowsOfARecordedColumnAsksFirst)
{
    WatchedMeasurement* sensor = Register(1000, QStringLiteral("Voltage"));
    ZDataSet* recorded = sensor->Add(1);
    for (int row = 0; row < 4; ++row)
        recorded->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row * 0.5));
    Show(0, recorded, sensor);
    Show(1, mUserData, mUser);
    ASSERT_FALSE(mContent->IsColumnEditable(0));

    ScriptedAsker asker;
    mContent->SetSelectionRanges({ ZTableSupport::CellRange({ 1, 0 }, { 2, 1 }) }, false);
    const int before = Stack()->count();
    // The answer is set before the signal, since the question is put and answered while the signal
    // is being handled.
    asker.Answer(QStringLiteral("RemoveRecordedRows"), ZAskButton::No);
    emit mContent->SignalRemoveData();
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("RemoveRecordedRows")).size(), 1);
    EXPECT_EQ(Stack()->count(), before);
    EXPECT_EQ(mBundle->GetInputNumberOfValues(InputOf(1)), 5);

    asker.Answer(QStringLiteral("RemoveRecordedRows"), ZAskButton::Yes);
    emit mContent->SignalRemoveData();
    // Removing rows from both columns together is one step.
    EXPECT_EQ(Stack()->count(), before + 1);

    // Only editable data columns: no question, the rows go.
    mContent->SetSelectionRanges({ ZTableSupport::CellRange({ 0, 1 }, { 0, 1 }) }, false);
    EXPECT_TRUE(mContent->ConfirmRemoveData(QString()));
    // Empty columns hold no data to remove.
    mContent->AppendColumns(1);
    mContent->SetSelectionRanges({ ZTableSupport::CellRange({ 0, 2 }, { 3, 2 }) }, false);
    EXPECT_FALSE(mContent->ConfirmRemoveData(QString()));
    // Both requests came from the recorded column. Neither the editable column nor the empty one
    // added a question, even though the empty one is refused.
    EXPECT_EQ(asker.Requests().size(), 2);
}

TEST_F(VNDataContentTableTest, FocusMakesTheSectionTheClipboardTargetUntilFocusLeavesForGood)
{
    ZClipboardManager::Instance();
    QAction cut, copy, paste;
    ZClipboardManager* clipboard = ZClipboardManager::Instance();
    // The manager switches these actions on and off, so their state shows whether the section is
    // the clipboard target.
    clipboard->SetActions(&cut, &copy, &paste);
    Show(1, mUserData, mUser);
    mContent->SelectCell(0, 1, false);
    QSignalSpy copyAvailable(mContent, &VNDataContentTable::SignalCopyAvailable);

    Focus(QEvent::FocusIn, Qt::MouseFocusReason);
    ASSERT_FALSE(copyAvailable.isEmpty());
    EXPECT_TRUE(copyAvailable.last().first().toBool());
    EXPECT_TRUE(clipboard->IsCopyEnabled());

    // Opening a menu takes the focus away for a moment. Dropping the target here would disable
    // Copy in the very menu that offers it.
    Focus(QEvent::FocusOut, Qt::PopupFocusReason);
    EXPECT_TRUE(clipboard->IsCopyEnabled()) << "a menu keeps the table the target";
    copy.trigger();

    // A click elsewhere is a real loss of focus, so the target is given up.
    Focus(QEvent::FocusOut, Qt::MouseFocusReason);
    EXPECT_FALSE(clipboard->IsCopyEnabled());
    // The actions are locals and the manager lives on, so it must let go of them before they are
    // destroyed.
    clipboard->SetActions(nullptr, nullptr, nullptr);
}

TEST_F(VNDataContentTableTest, MenuMetadataFollowsTheSelection)
{
    Show(1, mUserData, mUser);
    mContent->SelectCell(0, 1, false);
    struct Case
    {
        const char* property;
        // String number of the command's name; 0 skips the check, as a null icon does below.
        int displayName;
        const char* icon;
        // Whether the metadata mentions facing, which marks commands for the tool bar. An unknown
        // property still yields the common text but not this mark.
        bool facing;
        bool enabled;
    };
    const Case cases[] = {
        { "Cut", 11549, "edit_Cut.ico", true, true },
        { "Clear", 11552, nullptr, true, true },
        { "ExcludeValues", 11553, nullptr, true, true },
        { "ClearDataSelection", 11557, nullptr, true, false },
        { "InsertData", 11562, "table_InsertRow.ico", true, true },
        { "RemoveData", 11564, "table_RemoveRow.ico", true, true },
        { "Unknown", 0, nullptr, false, false },
    };
    for (const Case& c : cases) {
        const QString xml = mContent->GetMetaData(QString::fromLatin1(c.property));
        EXPECT_TRUE(xml.contains(ZResourceManager::GetString(11015))) << c.property;
        if (c.displayName)
            EXPECT_TRUE(xml.contains(ZResourceManager::GetString(c.displayName)))
                << c.property << qPrintable(xml);
        if (c.icon)
            EXPECT_TRUE(xml.contains(QString::fromLatin1(c.icon))) << c.property;
        EXPECT_EQ(xml.contains(QStringLiteral("facing")), c.facing) << c.property << qPrintable(xml);
    }
    // The trial table's section keeps the data commands off the tool bar.
    VNDataContentTable trialContent(nullptr, nullptr, false);
    EXPECT_FALSE(trialContent.GetMetaData(QStringLiteral("InsertData")).contains(QStringLiteral("facing")));
    // Copy keeps its mark, so the constructor's false affects the data commands and not the
    // clipboard ones.
    EXPECT_TRUE(trialContent.GetMetaData(QStringLiteral("Copy")).contains(QStringLiteral("facing")));
}

// Widths are stored relative to the section: 100 of 400 is saved as 0.25, and loading that into a
// section 800 wide gives 200. A column thus keeps its share when the table has another size.
TEST_F(VNDataContentTableTest, ColumnWidthsAreSavedAsFractionsOfTheSection)
{
    SizeContent(mTable, 400);
    ASSERT_DOUBLE_EQ(mContent->size().width(), 400);
    // The last argument marks the width as set by the user, which has to survive the save too.
    mContent->SetColumnWidth(0, 100, true);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Content"));
    mContent->Save(saved);
    const QDomElement first = saved.firstChildElement(QStringLiteral("Column"));
    EXPECT_DOUBLE_EQ(first.attribute(QStringLiteral("Width")).toDouble(), 0.25);
    EXPECT_EQ(first.attribute(QStringLiteral("UserSized")), QStringLiteral("1"));
    EXPECT_EQ(saved.elementsByTagName(QStringLiteral("Column")).size(), 2);

    VNDataTable* other = NewTable();
    auto* otherContent = qobject_cast<VNDataContentTable*>(other->GetContentTable());
    // The section needs its width before Load, because the fractions are turned into lengths with
    // it.
    SizeContent(other, 800);
    ASSERT_DOUBLE_EQ(otherContent->size().width(), 800);
    otherContent->Load(saved);
    ASSERT_EQ(otherContent->GetColumnCount(), 2);
    EXPECT_DOUBLE_EQ(otherContent->GetColumnWidth(0), 200.0);
    EXPECT_TRUE(otherContent->IsColumnUserSized(0));
}

// Saved columns with unusable numbers are still loaded, but each must end up with a valid input of
// its own and a finite width above zero.
TEST_F(VNDataContentTableTest, LoadRefusesBadInputIndexesAndWidths)
{
    const double defaultWidth = mContent->GetColumnWidth(0);
    struct Case
    {
        const char* name;
        QStringList indexes;
        QStringList widths;
    };
    // The cases cover an index used twice, one below zero, one too large for an int, and widths
    // that are NaN, negative or seven times the section.
    const Case cases[] = {
        { "repeated index", { "1", "1", "0" }, { "0.2", "0.2", "0.2" } },
        { "negative and huge", { "-1", "99999999999", "2" }, { "0.1", "0.1", "0.1" } },
        { "NaN and negative widths", { "0", "1", "2" }, { "nan", "-0.5", "7" } },
    };
    for (const Case& c : cases) {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Content"));
        for (int column = 0; column < c.indexes.size(); ++column) {
            QDomElement saved = document.createElement(QStringLiteral("Column"));
            saved.setAttribute(QStringLiteral("DataInputIndex"), c.indexes.at(column));
            saved.setAttribute(QStringLiteral("Width"), c.widths.at(column));
            element.appendChild(saved);
        }
        mContent->Load(element);
        ASSERT_EQ(mContent->GetColumnCount(), 3) << c.name;
        // A set drops duplicates, so a size of three proves that the columns have three different
        // inputs.
        QSet<int> inputs;
        for (int column = 0; column < 3; ++column) {
            const int input = InputOf(column);
            EXPECT_GE(input, 0) << c.name;
            EXPECT_LT(input, mBundle->GetNumberOfInputs()) << c.name;
            inputs.insert(input);
            EXPECT_TRUE(std::isfinite(mContent->GetColumnWidth(column))) << c.name;
            EXPECT_GT(mContent->GetColumnWidth(column), 0.0) << c.name;
        }
        EXPECT_EQ(inputs.size(), 3) << c.name << ": each input shows in one column";
    }
    EXPECT_GT(defaultWidth, 0.0);
    // A file without columns leaves none.
    QDomDocument document;
    QDomElement empty = document.createElement(QStringLiteral("Content"));
    mContent->Load(empty);
    // Load replaces the columns rather than adding to them, so the three from the last case are
    // gone.
    EXPECT_EQ(mContent->GetColumnCount(), 0);
}

TEST_F(VNDataContentTableTest, AlignmentIsSavedAndOnlyAPresentOneIsLoaded)
{
    ZTableSupport::CellFormat format = mContent->GetColumnFormat(1);
    format.alignmentMode = 3;
    mContent->SetColumnFormat(1, format);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Content"));
    mContent->Save(saved);
    // Column 1 is the second element, as columns are saved in order.
    QDomElement second = saved.firstChildElement().nextSiblingElement();
    EXPECT_EQ(second.attribute(QStringLiteral("Alignment")), QStringLiteral("3"));

    mContent->Load(saved);
    EXPECT_EQ(mContent->GetColumnFormat(1).alignmentMode, 3);
    second.removeAttribute(QStringLiteral("Alignment"));
    mContent->Load(saved);
    // Column 1 was still at 3 before this load. Without the attribute it gets the default of a new
    // CellFormat, so a format is not carried over from the replaced columns.
    EXPECT_EQ(mContent->GetColumnFormat(1).alignmentMode, ZTableSupport::CellFormat().alignmentMode);
}

} // namespace
