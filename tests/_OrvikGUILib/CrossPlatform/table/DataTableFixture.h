/*
 * Sets up data tables over a real repository and bundle, with test doubles where the sections ask
 * for commands, selectors or drop handling. DataTableTest builds its objects in order of
 * dependency: undo stack, data sets, bundle, section, and last the bundle's inputs, which tie the
 * data sets to the columns. TestDataTable instead creates its own bundle and sections through
 * overridden factory methods. The doubles count or record what they are asked, and tests read
 * those records afterwards. The undo stack and the decimal point are process-wide, so the fixture
 * replaces them for each test and cleans up after it.
 */
#pragma once
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikGUILib/CrossPlatform/table/TableSectionFixture.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

// The product's content section stands in here: committed edits become SetCellTextTestCommands, and
// the live-following helpers are open to the tests.
class TestDataContentTable : public ZDataContentTable
{
public:
    using ZDataContentTable::CollectTrackedColumns;
    using ZDataContentTable::focusOutEvent;
    using ZDataContentTable::GetLastTrackedRow;
    using ZDataContentTable::GrowRowsToData;
    using ZDataContentTable::keyPressEvent;
    using ZDataContentTable::ZDataContentTable;

    // Goes up by one for each PaintBackground call; nothing here resets it, so a test compares it
    // before and after a step.
    int repaints = 0;
    // The experiment control's state as the table sees it.
    int controlState = 0;

protected:
    int GetControlState() const override { return controlState; }
    QUndoCommand* CreateSetCellTextCommand(
        const ZTableSupport::Cell& cell, const QString& oldText, const QString& newText) override
    {
        return new SetCellTextTestCommand(this, cell, oldText, newText);
    }
    void PaintBackground(QPainter* painter) override
    {
        ++repaints;
        ZDataContentTable::PaintBackground(painter);
    }
};

// A repository with user-entered data "Mass" (1, 2, 3) and a calculation "Double" (10, 20, 30, 40), an
// index-aligned bundle and a content section of two columns and 20 rows showing them, 300 x 200; a
// recording undo stack and the test clock.
class DataTableTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        // Read before it is replaced, so that TearDown can put back the point that was in force
        // before the test.
        mDecimalPoint = ZLocaleSettings::GetDecimalPoint();
        UseDecimalPoint(QStringLiteral("."));
        // A stack left by earlier code would bring its steps along, so it is dropped before the
        // new one is made.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mUser = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
        mUser->SetLongName(QStringLiteral("Mass"));
        mRepository->AddDataSource(mUser);
        QUuid id;
        mUser->CreateDataSet(id, QStringLiteral("Set"));
        mUserData = mUser->GetDataSet(id);
        ASSERT_NE(mUserData, nullptr);
        // Rows 0 to 2 get 1, 2 and 3; the calculation below gets one row more, so the two inputs
        // differ in length.
        for (int row = 0; row < 3; ++row)
            mUserData->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row + 1));
        mCalculated = Register(1007, QStringLiteral("Double"));
        mCalculatedData = mCalculated->Add(1);
        for (int row = 0; row < 4; ++row)
            mCalculatedData->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(10.0 * (row + 1)));
        // The cast yields null when the created bundle does not offer this interface, and the
        // assert then ends the set-up before a table is built on it.
        mBundle = dynamic_cast<ZData::IDataBundlenD*>(mRepository->CreateBundlenD(nullptr));
        ASSERT_NE(mBundle, nullptr);
        mBundle->SetAlignmentMode(1);
        mTable = new TestDataContentTable(nullptr, mBundle);
        mTable->setGeometry(QRectF(0, 0, 300, 200));
        mTable->AppendColumns(2);
        mTable->AppendRows(20);
        mTable->SetSelectionMode(2);
        // Input 0 feeds column 0 and input 1 column 1; both columns exist by now.
        mBundle->SetInput(0, mUserData->GetToken());
        mBundle->SetInput(1, mCalculatedData->GetToken());
    }
    void TearDown() override
    {
        // The section goes before the bundle it was built on, and the saved decimal point is
        // restored before the base class tears down.
        delete mTable;
        mRepository->DeleteBundle(mBundle);
        ZUndoStack::DestroyInstance();
        UseDecimalPoint(mDecimalPoint);
        RepositoryTest::TearDown();
    }

    // Numbers are shown, and typed numbers read, with the locale's decimal point.
    static void UseDecimalPoint(const QString& point)
    {
        ZLocaleSettings::SetDecimalPoint(point);
        ZNumberFormatter::RefreshLocaleTexts();
    }

    // The value of a data set's row, "-" when unset.
    static QString ValueAt(ZDataSet* dataSet, int row)
    {
        ZDataValue value;
        // The cast turns a negative row into a huge one, so it fails the count check like a row
        // past the end. The comma expression first fills the value and then tests it. With the
        // user data 1, 2, 3, row 1 gives "2" and row 3 gives "-".
        if (uint32_t(row) >= dataSet->GetCount() || (dataSet->GetValue(uint32_t(row), value), !value.IsSet()))
            return QStringLiteral("-");
        return QString::number(value.GetValue());
    }

    // The section painted on white.
    QImage Paint(ZTableSection* section)
    {
        QImage image(section->size().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        // A default option has an empty exposed rectangle; the full one asks for the whole section
        // to be drawn.
        option.exposedRect = section->rect();
        section->paint(&painter, &option, nullptr);
        return image;
    }

    TestClock mClock;
    QString mDecimalPoint;
    ZUserEnteredDataMeasurement* mUser = nullptr;
    ZDataSet* mUserData = nullptr;
    WatchedMeasurement* mCalculated = nullptr;
    ZDataSet* mCalculatedData = nullptr;
    ZData::IDataBundlenD* mBundle = nullptr;
    TestDataContentTable* mTable = nullptr;
};

// The product's header stands in here: selectors of the display kit, and a record of the column moves
// it was asked to make.
class TestDataHeaderTable : public ZDataHeaderTable
{
public:
    using ZDataHeaderTable::dropEvent;
    using ZDataHeaderTable::ZDataHeaderTable;

    QVector<QVector<int>> moves;
    QVector<QPair<ZDataToken, QPair<int, bool>>> tokens;

    // The base class is not called: the request is only noted, as first, last and target in that
    // order.
    void OnColumnsDropped(int first, int last, int target) override { moves.append({ first, last, target }); }
    void OnDataTokenDropped(const ZDataToken& token, int column, bool replace) override
    {
        tokens.append({ token, { column, replace } });
    }
    ZDataSelectorGraphicsItem* CreateRunSelector() override { return new ZDataSelectorGraphicsItem(this, 0); }
    ZDataSelectorGraphicsItem* CreateMeasurementSelector() override
    {
        return new ZDataSelectorGraphicsItem(this, 5);
    }
};

// A data table over a bundle of the repository: test sections, the columns and rows given.
class TestDataTable : public ZDataTable
{
public:
    TestDataTable(int columns, int rows)
        : ZDataTable(nullptr)
        , mColumns(columns)
        , mRows(rows)
    {
        // Called here because the factory overrides below take effect only once the base
        // constructor has finished. It comes first, as the next lines use the content section.
        CreateContent();
        GetContentTable()->AppendColumns(mColumns);
        GetContentTable()->AppendRows(mRows);
        GetContentTable()->SetSelectionMode(2);
        ShowHeader(true);
        ShowIndex(true, false);
        CreateStatisticsSections();
        ShowStatistics(false);
    }
    using ZDataTable::dragEnterEvent;
    using ZDataTable::dropEvent;
    using ZDataTable::wheelEvent;

    QVector<ZDataToken> dropped;
    void OnDataTokenDropped(const ZDataToken& token) override { dropped.append(token); }

    ZData::IDataBundlenD* CreateDataBundle() override
    {
        return dynamic_cast<ZData::IDataBundlenD*>(ZDataRepository::Instance()->CreateBundlenD(nullptr));
    }
    ZDataContentTable* CreateContentTable() override
    {
        // The content, header and statistics sections each take their bundle from GetDataBundle(),
        // so they work on the inputs of one bundle.
        return new TestDataContentTable(this, GetDataBundle());
    }
    ZIndexTable* CreateIndexTable() override { return new ZIndexTable(this); }
    ZDataHeaderTable* CreateHeaderTable() override { return new TestDataHeaderTable(this, GetDataBundle()); }
    ZDataStatsTable* CreateStatsTable() override { return new ZDataStatsTable(this, GetDataBundle()); }
    ZDataStatsHeaderTable* CreateStatsHeaderTable() override { return new ZDataStatsHeaderTable(this); }

    // The unchecked cast holds as long as CreateHeaderTable makes this type; a change to one needs
    // a change to the other. The same goes for Content() and CreateContentTable.
    TestDataHeaderTable* Header() const { return static_cast<TestDataHeaderTable*>(GetHeaderTable()); }
    TestDataContentTable* Content() const { return static_cast<TestDataContentTable*>(GetContentTable()); }

private:
    int mColumns;
    int mRows;
};
