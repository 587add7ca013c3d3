// A teacher opens an experiment of the older desktop program through File > Open: its pages come
// back with their titles and its displays at their old places, over the recorded data.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"

#include <QApplication>
#include <QGraphicsItem>

#include <algorithm>

namespace {

// The content classes of a page's items, left to right and top to bottom.
QStringList ItemClasses(WorkbookPage* page)
{
    QList<WorkbookItem*> items;
    if (page && page->GetContentScene())
        for (QGraphicsItem* item : page->GetContentScene()->items())
            if (auto* workbookItem = dynamic_cast<WorkbookItem*>(item))
                items << workbookItem;
    std::sort(items.begin(), items.end(), [](WorkbookItem* a, WorkbookItem* b) {
        const QPointF p = a->scenePos();
        const QPointF q = b->scenePos();
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    });
    QStringList classes;
    for (WorkbookItem* item : items)
        classes << item->GetContentClassName();
    return classes;
}

// The recipe written into the folder as an older desktop file.
QString WriteRecipe(const QTemporaryDir& folder, const QString& recipe)
{
    const QString path = folder.filePath(recipe + QStringLiteral(".kqd"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(ImportFixtureRecipes::Make(QStringLiteral("kqd"), recipe));
    return path;
}

TEST_F(RoadFixture, AnOlderDesktopWorkbookOpensWithItsPagesAndDisplays)
{
    Window()->resize(1280, 860);
    Window()->show();
    const QString path = WriteRecipe(mFolder, QStringLiteral("workbook"));
    ASSERT_FALSE(path.isEmpty());
    OpenThroughTheFileMenu(path);
    QApplication::processEvents();
    // The file names the digital interfaces: nobody is asked which interface to use.
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("chooseTargetInterfaceDialog")).isEmpty());
    ASSERT_EQ(Pages().count(), 3);
    WorkBookTabBar* tabs = Pages().GetTabBar();
    ASSERT_NE(tabs, nullptr);
    QStringList titles;
    for (int index = 0; index < tabs->count(); ++index)
        titles << tabs->tabText(index);
    EXPECT_EQ(
        titles, (QStringList { QStringLiteral("Page 1"), QStringLiteral("Page 2"), QStringLiteral("Solo") }));
    EXPECT_EQ(ItemClasses(Pages().GetPage(0)),
        (QStringList { QStringLiteral("VNDataDigits"), QStringLiteral("VNDataDigits"),
            QStringLiteral("VNDataDigits"), QStringLiteral("VNLineGraph") }));
    EXPECT_EQ(ItemClasses(Pages().GetPage(1)),
        (QStringList { QStringLiteral("VNScope"), QStringLiteral("VNHistogramDisplay") }));
    EXPECT_EQ(ItemClasses(Pages().GetPage(2)), QStringList { QStringLiteral("VNDataTable") });
    EXPECT_NE(Pages().GetMasterPage(), nullptr);
    // The recorded sensor is there with its two runs.
    QList<ZData::IDataSource*> sources;
    ZDataRepository::Instance()->ListDataSources(sources);
    const bool found = std::any_of(sources.begin(), sources.end(),
        [](ZData::IDataSource* source) { return source->GetLongName() == "y"; });
    EXPECT_TRUE(found);
}

TEST_F(RoadFixture, AnOlderIntegralOverASensorIsCompletedWithItsTimeOnFileOpen)
{
    const QString path = WriteRecipe(mFolder, QStringLiteral("lab_calc"));
    ASSERT_FALSE(path.isEmpty());
    // The file holds no pages, which the open's message says.
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    OpenThroughTheFileMenu(path);
    QApplication::processEvents();
    ZCalcScopeContainer* scope = ZCalcManager::Instance()->GetScope(ZCalcScopeSet::CalculatorScope);
    ASSERT_NE(scope, nullptr);
    QStringList lines;
    for (int i = 0; i < scope->GetLineCount(); ++i)
        if (!scope->IsLineEmpty(i))
            lines << scope->GetLine(i)->GetText(0).remove(QLatin1Char(' '));
    const auto contains = [&lines](const char* text) {
        return std::any_of(lines.begin(), lines.end(),
            [text](const QString& line) { return line.contains(QLatin1String(text)); });
    };
    // The older integral over y alone integrates over y's time.
    EXPECT_TRUE(contains("integral([y],y2)")) << qPrintable(lines.join('\n'));
    EXPECT_TRUE(contains("y2=timeof(")) << qPrintable(lines.join('\n'));
}

} // namespace
