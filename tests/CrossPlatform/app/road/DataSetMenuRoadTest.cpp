// The data sets a display's measurement menu offers, as a teacher opens it on a table's column: every
// data set of the experiment, by the name Experiment Data shows, and only those that exist.
#include "tests/CrossPlatform/app/road/CodeRoadFixture.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace {

class DataSetMenuRoadTest : public CodeRoadFixture
{
protected:
    // The entries of the menu and its submenus as a person reads them, a submenu's under its title
    // ("Title/Entry"), separators and headings left out.
    static QStringList EntriesOf(QMenu& menu, const QString& path = QString())
    {
        QStringList entries;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            const QString text = path + QString(action->text()).remove(QLatin1Char('&'));
            if (QMenu* sub = action->menu()) {
                emit sub->aboutToShow();
                entries << text + QLatin1Char('/');
                entries << EntriesOf(*sub, text + QLatin1Char('/'));
            } else if (!text.isEmpty()) {
                entries << text;
            }
        }
        return entries;
    }
    // The selector's menu opened by a press on its name, as a person opens it: its entries, and the
    // first whose text the test names chosen (none when the name is empty).
    QStringList OpenTheMenuOf(ZDataSelectorGraphicsItem& selector, const QString& choose = QString())
    {
        QGraphicsScene* scene = selector.scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return {};
        const QPointF name = selector.mapToScene(selector.GetTextRect().center());
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setScenePos(name);
        QCoreApplication::sendEvent(scene, &move);
        auto entries = std::make_shared<QStringList>();
        mAsker->AnswerMenu(QStringLiteral("ZDataSelectorMenu"), [entries, choose](QMenu& menu) -> QAction* {
            *entries = EntriesOf(menu);
            return choose.isEmpty() ? nullptr : TriggerEntryWhere(menu, [choose](const QAction& action) {
                return QString(action.text()).remove(QLatin1Char('&')) == choose;
            });
        });
        const int asked = mAsker->RequestsOf(QStringLiteral("ZDataSelectorMenu")).size();
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setScenePos(name);
        scene->sendEvent(&selector, &press);
        EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("ZDataSelectorMenu")).size(), asked + 1)
            << "the menu did not open";
        return *entries;
    }
    VNDataTable* TableFromThePalette()
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        return item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    }
};

} // namespace

// A data set the code tool's page made is offered by a table's column, and chosen there the column
// shows it.
TEST_F(DataSetMenuRoadTest, ATablesColumnOffersTheCodeToolsDataSet)
{
    SenseAndControlDialog* dialog = OpenTheCodeTool();
    ASSERT_NE(dialog, nullptr);
    const QJsonObject made = Request(3, { { QStringLiteral("name"), QStringLiteral("answer") } });
    ASSERT_TRUE(made.value(QStringLiteral("result")).toBool());
    ZDataMeasurement* answer = MeasurementNamed(QStringLiteral("answer"));
    ASSERT_NE(answer, nullptr);
    dialog->hide();

    VNDataTable* table = TableFromThePalette();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetHeaderTable(), nullptr);
    ZDataSelectorGraphicsItem* column = table->GetHeaderTable()->GetMeasurementSelector(1);
    ASSERT_NE(column, nullptr);
    const QStringList entries = OpenTheMenuOf(*column, QStringLiteral("answer"));
    EXPECT_TRUE(entries.contains(QStringLiteral("answer"))) << qPrintable(entries.join(QLatin1Char('\n')));
    ASSERT_NE(column->GetDataBundle(), nullptr);
    EXPECT_EQ(column->GetDataBundle()->GetInputToken(column->GetInputIndex()).GetEUID(), answer->GetEUID());
}
