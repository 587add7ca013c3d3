#include "tests/CrossPlatform/tables/TableDisplayFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/xml/DomComparison.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEditGraphicsItem.h"
#include "CrossPlatform/propertyadapters/PropertyCheckListTypeAdapter.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/constants/XmlAttributeNames.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>
#include <QtTest/QTest>

namespace {

// The text of one key of a property's metadata; empty when it has none.
QString TableMetaValue(VNDataTable* table, const QString& property, const char* key)
{
    QDomDocument document;
    document.setContent(table->GetMetaData(property));
    return document.documentElement().firstChildElement(QString::fromLatin1(key)).text();
}

// A workspace whose context menu reads the table's metadata while it is open.
class MenuWorkspace : public IWorkspace
{
public:
    MenuWorkspace() { SetCurrentWorkspace(this); }
    ~MenuWorkspace() override { SetCurrentWorkspace(nullptr); }
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void BeginProgressSteps(ProgressSteps&) override { }
    void EndProgressSteps(ProgressSteps&) override { }
    void StepProgress(ProgressSteps&) override { }
    QWidget* ShowProgress(bool, const QString&, const QString&) override { return nullptr; }
    void HideProgress() override { }
    void ShowPropertyContextMenu(const QList<QObject*>& objects) override
    {
        mObjects = objects;
        if (mWhileOpen)
            mWhileOpen();
    }

    QList<QObject*> mObjects;
    std::function<void()> mWhileOpen;
};

class VNDataTableTest : public TableDisplayTest
{
protected:
    // The input that column shows.
    static int InputOf(VNDataTable* table, int column)
    {
        return table->GetContentTable()->GetColumnInfo(column).inputIndex;
    }
    static ZDataToken TokenOf(VNDataTable* table, int column)
    {
        return table->GetDataBundle()->GetInputToken(InputOf(table, column));
    }
};

} // namespace

TEST_F(VNDataTableTest, ATableMadeByClassNameHasTwoColumnsHeaderIndexAndHiddenStatisticsAndEditor)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(QString::fromLatin1(table->metaObject()->className()), "VNDataTable");
    EXPECT_EQ(table->GetOwnerName(), "VNDataTable");
    EXPECT_FALSE(table->WantsSnapshotTimeOffset());
    EXPECT_TRUE(table->AcceptsSourceReplacement(QUuid()));
    EXPECT_TRUE(table->IsStandardTable());

    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetColumnCount(), 2);
    EXPECT_EQ(content->GetRowCount(), VNDataTable::InitialRowCount);
    EXPECT_TRUE(table->IsHeaderVisible());
    EXPECT_EQ(table->GetHeaderTable()->objectName(), "ColumnHeader");
    EXPECT_TRUE(table->property("IndexColumn").toBool());
    EXPECT_FALSE(table->property("TrialIndexColumn").toBool());
    EXPECT_EQ(table->GetIndexTable()->objectName(), "IndexColumn");
    EXPECT_FALSE(table->IsStatisticsVisible());
    ASSERT_NE(table->GetStatsTable(), nullptr);
    ASSERT_NE(table->GetStatsHeaderTable(), nullptr);

    ASSERT_NE(Editor(table), nullptr);
    EXPECT_FALSE(Editor(table)->isVisible());
    EXPECT_FALSE(Editor(table)->isEnabled());
    EXPECT_FALSE(table->property("CalculationEditor").toBool());
    EXPECT_TRUE(table->acceptDrops());

    EXPECT_EQ(table->GetDataBundle()->GetAlignmentMode(), 2);
    EXPECT_EQ(table->GetDataBundle()->GetAlignmentCursorMode(), 2);
    EXPECT_EQ(table->property("DataAlignmentMode").value<ZListType>().GetIndex(), 1);

    const ZCheckListWithStateType statistics = table->property("Statistics").value<ZCheckListWithStateType>();
    ASSERT_EQ(statistics.mNames.size(), 5);
    const int names[] = { 10188, 10189, 10190, 10191, 10192 };
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(statistics.mNames.at(id), ZResourceManager::GetString(names[id])) << id;
        EXPECT_EQ(statistics.mChecks.value(id, false), id < 4) << id;
    }
    EXPECT_FALSE(statistics.mState);
    EXPECT_EQ(statistics.mIndex, -1);
    EXPECT_NE(table->GetStatisticsAdapter(), nullptr);
}

TEST_F(VNDataTableTest, DroppedTokensSetTheFirstColumnsAndOtherDropsAreLeftToThePage)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    ZData::IDataBundlenD* bundle = table->GetDataBundle();

    QMimeData both;
    mUserData->GetToken().WriteToMimeDataAlt(both);
    mCalculatedData->GetToken().WriteToMimeData(both);
    EXPECT_TRUE(table->ApplyDroppedData(&both));
    EXPECT_EQ(bundle->GetInputToken(0).GetEUID(), mUser->GetEUID());
    EXPECT_EQ(bundle->GetInputToken(1).GetEUID(), mCalculated->GetEUID());
    EXPECT_EQ(bundle->GetInputToken(1).GetDataSetID(), mCalculatedData->GetToken().GetDataSetID());

    VNDataTable* second = NewTable();
    QMimeData dependent;
    mCalculatedData->GetToken().WriteToMimeData(dependent);
    EXPECT_TRUE(second->ApplyDroppedData(&dependent));
    EXPECT_EQ(second->GetDataBundle()->GetInputToken(0).GetEUID(), mCalculated->GetEUID());
    EXPECT_TRUE(second->GetDataBundle()->IsInputEmpty(1));

    // Nothing to read, a truncated token and an unknown format: refused, nothing changed.
    QMimeData empty;
    QMimeData truncated;
    QMimeData written;
    mCalculatedData->GetToken().WriteToMimeData(written);
    const QByteArray bytes = written.data(ZDataToken::MimeFormat);
    truncated.setData(ZDataToken::MimeFormat, bytes.left(bytes.size() / 2));
    QMimeData unknown;
    unknown.setData(QStringLiteral("application/x-other"), bytes);
    for (QMimeData* refused : { &empty, &truncated, &unknown }) {
        EXPECT_FALSE(table->ApplyDroppedData(refused)) << refused->formats().join(',').toStdString();
        EXPECT_EQ(bundle->GetInputToken(0).GetEUID(), mUser->GetEUID());
        EXPECT_EQ(bundle->GetInputToken(1).GetEUID(), mCalculated->GetEUID());
    }
    EXPECT_FALSE(table->ApplyDroppedData(nullptr));
}

TEST_F(VNDataTableTest, TickedStatisticsShowAsRowsInIndexOrderOnAlternatingGreyRows)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    table->GetDataBundle()->SetInput(InputOf(table, 0), mUserData->GetToken());

    ZCheckListWithStateType value = table->property("Statistics").value<ZCheckListWithStateType>();
    value.mState = true;
    EXPECT_TRUE(table->setProperty("Statistics", QVariant::fromValue(value)));
    EXPECT_TRUE(table->IsStatisticsVisible());
    ZDataStatsHeaderTable* labels = table->GetStatsHeaderTable();
    ZDataStatsTable* stats = table->GetStatsTable();
    ASSERT_EQ(labels->GetRowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(labels->GetCellText(row, 0), ZResourceManager::GetString(10188 + row)) << row;

    // Rows 0 and 2 grey, 1 and 3 clear.
    labels->resize(120, labels->GetRowCount() * labels->GetDefaultRowHeight());
    QImage image(labels->size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        option.exposedRect = labels->rect();
        labels->paint(&painter, &option, nullptr);
    }
    for (int row = 0; row < 4; ++row) {
        const QRectF cell = labels->ComputeCellRect(row, 0);
        const QColor colour = image.pixelColor(int(cell.right()) - 3, int(cell.top()) + 2);
        if (row % 2 == 0)
            EXPECT_LT(colour.red(), 250) << row;
        else
            EXPECT_EQ(colour, QColor(Qt::white)) << row;
    }

    // Count joins only when ticked, and prints a whole number.
    value.mChecks[4] = true;
    table->SetStatistics(value);
    ASSERT_EQ(stats->GetRowCount(), 5);
    EXPECT_EQ(labels->GetCellText(4, 0), ZResourceManager::GetString(10192));
    table->GetDataBundle()->RequestInputStatistics(InputOf(table, 0));
    EXPECT_TRUE(QTest::qWaitFor([stats] { return stats->GetCellText(4, 0) == QLatin1String("5"); }, 2000))
        << stats->GetCellText(4, 0).toStdString();

    // Unticking all with the state on leaves no rows; the state off hides them.
    value.mChecks.clear();
    table->SetStatistics(value);
    EXPECT_EQ(stats->GetRowCount(), 0);
    value.mState = false;
    table->SetStatistics(value);
    EXPECT_FALSE(table->IsStatisticsVisible());
    EXPECT_EQ(Stack()->count(), 0);
}

TEST_F(VNDataTableTest, TheStatisticsAdapterChangesReachTheRows)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    PropertyCheckListTypeAdapter* adapter = table->GetStatisticsAdapter();
    ASSERT_NE(adapter, nullptr);
    adapter->SetStatisticsVisible(true);
    EXPECT_TRUE(table->IsStatisticsVisible());
    EXPECT_EQ(table->GetStatsHeaderTable()->GetRowCount(), 4);
    QList<QPair<QObject*, bool>> objects;
    table->GetPropertyObjects(objects);
    ASSERT_GE(objects.size(), 2);
    EXPECT_EQ(objects.first().first, table);
    EXPECT_EQ(objects.last().first, adapter);
}

TEST_F(VNDataTableTest, ChoosingAMeasurementInASelectorIsOneUndoStep)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    table->GetDataBundle()->SetInput(InputOf(table, 0), mUserData->GetToken());
    VNDataHeaderTable* header = table->GetDataHeader();
    ASSERT_NE(header, nullptr);
    ZDataSelectorGraphicsItem* selector = header->GetMeasurementSelector(0);
    ASSERT_NE(selector, nullptr);
    const int before = Stack()->count();

    ZDataToken chosen = mCalculatedData->GetToken();
    emit selector->UserRequestMeasurementChange(selector, chosen);
    EXPECT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(TokenOf(table, 0).GetEUID(), mCalculated->GetEUID());
    Stack()->undo();
    EXPECT_EQ(TokenOf(table, 0).GetEUID(), mUser->GetEUID());
    Stack()->redo();
    EXPECT_EQ(TokenOf(table, 0).GetEUID(), mCalculated->GetEUID());
}

TEST_F(VNDataTableTest, SaveAndLoadGiveTheSameElementWithTheEditorShownAtOnce)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    table->GetDataBundle()->SetInput(InputOf(table, 0), mUserData->GetToken());
    table->GetDataBundle()->SetInput(InputOf(table, 1), mCalculatedData->GetToken());
    ZCheckListWithStateType value = table->GetStatistics();
    value.mState = true;
    value.mChecks[1] = false;
    value.mChecks[4] = true;
    table->SetStatistics(value);
    table->SetCalculationEditorVisible(true);
    table->SetShowHeaderDataSetRow(false);

    QDomDocument document;
    QDomElement saved = Saved(table, document);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.attribute(QStringLiteral("TableCalculationEditorVisible")), XmlTrueText);
    const QStringList children { "Statistics", "Content", "Header", "StatisticsFooter", "DataBundle" };
    QStringList found;
    for (QDomElement child = saved.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        found << child.tagName();
    EXPECT_EQ(found, children);
    const QDomElement list = saved.firstChildElement(QStringLiteral("Statistics"));
    EXPECT_EQ(list.attribute(QStringLiteral("NumberOfNames")), "5");
    EXPECT_EQ(list.attribute(QStringLiteral("Enabled")), "1");
    EXPECT_TRUE(saved.firstChildElement(QStringLiteral("StatisticsFooter")).firstChild().isNull());

    VNDataTable* loaded = NewTable();
    // The page hands back the element it gave Save.
    QDomElement page = saved.parentNode().toElement();
    loaded->Load(page);
    EXPECT_TRUE(Editor(loaded)->isVisible());
    // No slide: the strip has its full height at once and no animation runs.
    EXPECT_EQ(loaded->GetCalcEditorAnimateHeight(), 100);
    EXPECT_EQ(loaded->findChild<QPropertyAnimation*>(), nullptr);
    EXPECT_TRUE(loaded->IsStatisticsVisible());
    EXPECT_EQ(loaded->GetStatsHeaderTable()->GetRowCount(), 4);
    EXPECT_FALSE(loaded->GetShowHeaderDataSetRow());

    QDomDocument again;
    QString difference;
    EXPECT_TRUE(SameElement(saved, Saved(loaded, again), &difference)) << difference.toStdString();
}

TEST_F(VNDataTableTest, LoadingOddElementsKeepsTheDefaultsAndNeverFails)
{
    struct Case
    {
        const char* name;
        const char* xml;
        QMap<int, bool> ticks;
        bool state;
        bool index;
        bool editor;
        bool logs;
    };
    QStringList many;
    for (int i = 0; i < 10000; ++i)
        many << QStringLiteral("<CheckedItem Name=\"x\" Index=\"%1\" IsChecked=\"1\"/>").arg(i);
    const QByteArray manyXml
        = QStringLiteral("<VNDataTable><Statistics NumberOfNames=\"10000\" Enabled=\"1\">%1"
                         "</Statistics></VNDataTable>")
              .arg(many.join(QString()))
              .toUtf8();
    const Case cases[] = {
        { "empty element", "<VNDataTable/>", {}, false, true, false, false },
        { "no statistics, editor shown", "<VNDataTable TableCalculationEditorVisible=\"TRUE\"/>", {}, false,
            true, true, false },
        { "empty list", "<VNDataTable><Statistics NumberOfNames=\"0\" Enabled=\"1\"/></VNDataTable>", {},
            true, true, false, false },
        { "indexes out of range",
            "<VNDataTable><Statistics Enabled=\"0\"><CheckedItem Index=\"-1\" IsChecked=\"1\"/>"
            "<CheckedItem Index=\"5\" IsChecked=\"1\"/><CheckedItem Index=\"2\" IsChecked=\"1\"/>"
            "</Statistics></VNDataTable>",
            { { 2, true } }, false, true, false, true },
        { "ten thousand entries", manyXml.constData(),
            { { 0, true }, { 1, true }, { 2, true }, { 3, true }, { 4, true } }, true, true, false, true },
        { "not truth values",
            "<VNDataTable IndexColumnVisible=\"maybe\" TableCalculationEditorVisible=\"2\"/>", {}, false,
            true, false, true },
        { "both index columns off",
            "<VNDataTable IndexColumnVisible=\"FALSE\" TrialIndexColumnVisible=\"0\"/>", {}, false, false,
            false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VNDataTable* table = NewTable();
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QByteArray(c.xml)));
        QDomElement element = document.documentElement();
        LogCapture log;
        table->Load(element);
        const ZCheckListWithStateType statistics = table->GetStatistics();
        QMap<int, bool> ticks;
        for (auto it = statistics.mChecks.constBegin(); it != statistics.mChecks.constEnd(); ++it)
            if (it.value())
                ticks[it.key()] = true;
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(statistics.mNames.size(), 5);
        EXPECT_EQ(statistics.mState, c.state);
        EXPECT_EQ(table->IsStatisticsVisible(), c.state);
        EXPECT_EQ(table->GetIndexColumn(), c.index);
        EXPECT_EQ(table->IsCalculationEditorVisible(), c.editor);
        EXPECT_EQ(
            log.Count(QStringLiteral("VNDataTable")) + log.Count(QStringLiteral("XmlBoolAttributeOr")) > 0,
            c.logs)
            << log.Lines().join('\n').toStdString();
    }
}

TEST_F(VNDataTableTest, TheEditorSlidesInOverItsFullHeight)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    CalculationEditorDouble* editor = Editor(table);
    table->SetCalculationEditorVisible(true);
    EXPECT_TRUE(editor->isVisible());
    auto* animation = table->findChild<QPropertyAnimation*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->propertyName(), "CalcEditorAnimateHeight");
    EXPECT_EQ(animation->duration(), 300);
    EXPECT_LT(table->GetCalcEditorAnimateHeight(), 100);
    EXPECT_TRUE(
        QTest::qWaitFor([table] { return table->findChild<QPropertyAnimation*>() == nullptr; }, 2000));
    EXPECT_EQ(table->GetCalcEditorAnimateHeight(), 100);
    EXPECT_EQ(editor->EditorHeight(), CalculationEditorDouble::FullHeight);

    table->SetCalcEditorAnimateHeight(50);
    EXPECT_EQ(editor->EditorHeight(), 20);
    table->SetCalcEditorAnimateHeight(100);

    // Hiding is immediate.
    table->SetCalculationEditorVisible(false);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(table->findChild<QPropertyAnimation*>(), nullptr);
}

TEST_F(VNDataTableTest, TheEditorFollowsOneSelectedCalculatedColumn)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    table->GetDataBundle()->SetInput(InputOf(table, 0), mUserData->GetToken());
    table->GetDataBundle()->SetInput(InputOf(table, 1), mCalculatedData->GetToken());
    CalculationEditorDouble* editor = Editor(table);
    ZDataContentTable* content = table->GetContentTable();

    content->SelectColumn(1, false);
    EXPECT_TRUE(editor->isEnabled());
    ASSERT_FALSE(editor->mBound.isEmpty());
    EXPECT_EQ(editor->mBound.last().GetEUID(), mCalculated->GetEUID());
    EXPECT_GT(editor->mCursorMovesToEnd, 0);

    const int clears = editor->mClears;
    content->SelectColumn(0, false);
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_GT(editor->mClears, clears);

    content->SelectColumn(1, false);
    content->SelectColumn(0, true);
    EXPECT_FALSE(editor->isEnabled());

    table->InsertTokenIntoCalculationEditor(mUserData->GetToken());
    ASSERT_EQ(editor->mInserted.size(), 1);
    EXPECT_EQ(editor->mInserted.first(), mUserData->GetToken());

    // An accepted edit with a model range pending opens its dialog.
    editor->mModelRangePending = true;
    emit editor->CalculationEditAccepted(true, QStringLiteral("x"));
    EXPECT_EQ(editor->mModelRangeDialogs, 1);
}

TEST_F(VNDataTableTest, MetadataFollowsTheTableOfProperties)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    struct Row
    {
        const char* property;
        const char* key;
        QString value;
    };
    const auto text = [](int id) { return ZResourceManager::GetString(id); };
    const Row rows[] = {
        { "InsertColumn", "displayName", text(11558) },
        { "InsertColumn", "icon", QStringLiteral("TableInsertColumn.ico") },
        { "InsertColumn", "checkable", QStringLiteral("false") },
        { "InsertCalculationColumn", "toolTip", text(11577) },
        { "InsertTrialCalcColumn", "facing", QStringLiteral("0") },
        { "RemoveColumn", "enabled", QStringLiteral("true") },
        { "InsertData", "facing", QStringLiteral("2") },
        { "RemoveData", "icon", QStringLiteral("table_RemoveRow.ico") },
        { "Statistics", "whatsThis", text(10824) },
        { "Statistics", "splitButton", QStringLiteral("true") },
        { "Statistics", "checkable", QStringLiteral("true") },
        { "CalculationEditor", "facing", QStringLiteral("5") },
        { "CalculationEditor", "Category", text(11595) },
        { "IndexColumn", "facing", QStringLiteral("5") },
        { "TrialIndexColumn", "facing", QStringLiteral("0") },
        { "IncreasePrecision", "toolBarSeparatorBefore", QStringLiteral("true") },
        { "DefaultPrecision", "toolBarSeparatorAfter", QStringLiteral("true") },
        { "DataHighlight", "UserControlledUndoCommand", QStringLiteral("true") },
        { "ClearDataHighlights", "icon", QStringLiteral("general_ClearSelectedData.ico") },
        { "ExcludeData", "displayName", text(11578) },
        { "DeleteData", "toolTip", text(11586) },
        { "LockColumnData", "facing", QStringLiteral("1") },
        { "LockColumnData", "Category", text(10983) },
        { "DataAlignmentMode", "whatsThis", text(11608) },
        { "AutoTime", "checkable", QStringLiteral("true") },
        { "ColumnAlignment", "whatsThis", text(11599) },
        { "ShowHeaderDataSetRow", "facing", QStringLiteral("1") },
        { "CalcEditorAnimateHeight", "facing", QStringLiteral("0") },
        { "NoSuchProperty", "displayName", QString() },
    };
    for (const Row& row : rows)
        EXPECT_EQ(TableMetaValue(table, QString::fromLatin1(row.property), row.key), row.value)
            << row.property << " " << row.key;

    // Every column selected: no column may be removed.
    table->GetContentTable()->SelectColumnRange(0, 0, 1);
    EXPECT_EQ(TableMetaValue(table, QStringLiteral("RemoveColumn"), "enabled"), "false");
}

TEST_F(VNDataTableTest, TheContextMenuSectionDecidesTheFacingWhileTheMenuIsOpen)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    QGraphicsScene scene;
    scene.addItem(table);
    table->UpdateLayout();
    MenuWorkspace workspace;
    QMap<QString, QString> open;
    workspace.mWhileOpen = [&] {
        for (const char* property :
            { "LockColumnData", "ShowHeaderDataSetRow", "CalculationEditor", "IndexColumn" })
            open[QString::fromLatin1(property)]
                = TableMetaValue(table, QString::fromLatin1(property), "facing");
    };

    struct Case
    {
        const char* name;
        QPointF at;
        int section;
        QMap<QString, QString> facings;
        int objects;
    };
    const QRectF header = table->GetHeaderTable()->geometry();
    const QRectF index = table->GetIndexTable()->geometry();
    const QRectF cells = table->GetContentTable()->geometry();
    const Case cases[] = {
        { "header", header.center(), 1,
            { { "LockColumnData", "5" }, { "ShowHeaderDataSetRow", "5" }, { "CalculationEditor", "1" },
                { "IndexColumn", "1" } },
            1 },
        { "index", index.center(), 2,
            { { "LockColumnData", "1" }, { "ShowHeaderDataSetRow", "1" }, { "CalculationEditor", "1" },
                { "IndexColumn", "5" } },
            1 },
        { "cells", cells.center(), 3,
            { { "LockColumnData", "1" }, { "ShowHeaderDataSetRow", "1" }, { "CalculationEditor", "1" },
                { "IndexColumn", "1" } },
            2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open.clear();
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setPos(c.at);
        scene.sendEvent(table, &event);
        EXPECT_EQ(open, c.facings);
        EXPECT_EQ(workspace.mObjects.size(), c.objects);
        EXPECT_EQ(table->GetContextMenuSection(), 0);
        EXPECT_EQ(TableMetaValue(table, QStringLiteral("LockColumnData"), "facing"), "1");
    }
    scene.removeItem(table);
}

TEST_F(VNDataTableTest, ListChoicesActAndShowNoCurrentItemAgain)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    int updates = 0;
    QObject::connect(table, &VNDataTable::UpdateProperty, [&](QObject* object, const char* name, bool meta) {
        EXPECT_EQ(object, table);
        EXPECT_FALSE(meta);
        if (QByteArray(name) == "ExcludeData" || QByteArray(name) == "DeleteData")
            ++updates;
    });
    const ZListType exclude = table->GetExcludeData();
    EXPECT_EQ(exclude.GetIndex(), -1);
    EXPECT_EQ(exclude.GetNames().size(), 4);
    EXPECT_EQ(table->GetDeleteData().GetNames().size(), 3);
    ZListType none = exclude;
    none.SetIndex(-1);
    table->SetExcludeData(none);
    table->SetDeleteData(none);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Stack()->count(), 0);

    // Row alignment: Index alignment reads as item 0.
    table->GetDataBundle()->SetAlignmentMode(1);
    EXPECT_EQ(table->GetDataAlignmentMode().GetIndex(), 0);
    const ZListType columns = table->GetColumnAlignment();
    EXPECT_EQ(columns.GetNames().size(), 5);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const ZListType mirrored = table->GetColumnAlignment();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(mirrored.GetNames().at(1), ZResourceManager::GetString(11603));
    EXPECT_EQ(mirrored.GetNames().at(3), ZResourceManager::GetString(11601));
}

TEST_F(VNDataTableTest, DataSourcesByIdFillTheLastOrTheFirstEmptyInput)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    ZData::IDataBundlenD* bundle = table->GetDataBundle();
    bundle->AddInput(ZDataToken());
    ASSERT_EQ(bundle->GetNumberOfInputs(), 3);
    bundle->SetInput(1, mUserData->GetToken());
    table->SetDataSource(mCalculated->GetEUID().toString());
    EXPECT_EQ(bundle->GetInputToken(2).GetEUID(), mCalculated->GetEUID());
    EXPECT_TRUE(bundle->IsInputEmpty(0));
    bundle->SetInput(2, ZDataToken());
    table->SetIndependentSource(mCalculated->GetEUID().toString());
    EXPECT_EQ(bundle->GetInputToken(0).GetEUID(), mCalculated->GetEUID());
}

TEST_F(VNDataTableTest, TheProgramsStripIsTheCalculatorEditorAnsweringTheTablesCalls)
{
    VNDataTable::SetCalculationEditorCreator(nullptr);
    RegisterDisplays();
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    auto* editor = qobject_cast<CalculatorTextEditGraphicsItem*>(table->GetCalculationEditor());
    ASSERT_NE(editor, nullptr);
    table->GetDataBundle()->SetInput(InputOf(table, 0), mUserData->GetToken());
    table->GetDataBundle()->SetInput(InputOf(table, 1), mCalculatedData->GetToken());

    // Every call the table makes by name reaches the editor: Qt would only warn of a missing one.
    LogCapture log;
    table->GetContentTable()->SelectColumn(1, false);
    EXPECT_TRUE(editor->isEnabled());
    table->ShowCalculationEditorForColumn(1);
    EXPECT_TRUE(editor->isVisible());
    table->InsertTokenIntoCalculationEditor(mUserData->GetToken());
    EXPECT_TRUE(editor->GetDocument()->toPlainText().contains(QStringLiteral("[Mass")))
        << editor->GetDocument()->toPlainText().toStdString();
    EXPECT_EQ(editor->GetTextCursor().position(), editor->GetDocument()->characterCount() - 1);
    table->GetContentTable()->SelectColumn(0, false);
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_TRUE(editor->GetDocument()->isEmpty());
    EXPECT_EQ(log.Count(QStringLiteral("No such method")), 0) << log.Lines().join('\n').toStdString();

    // Once slid in, the strip stands above the header.
    EXPECT_TRUE(
        QTest::qWaitFor([table] { return table->findChild<QPropertyAnimation*>() == nullptr; }, 2000));
    EXPECT_GT(editor->EditorHeight(), 0);
    EXPECT_GE(table->GetHeaderTable()->geometry().top(), editor->EditorHeight());
}
