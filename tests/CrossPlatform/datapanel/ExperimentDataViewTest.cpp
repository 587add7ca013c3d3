#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/datapanel/ExperimentDataSummaryTabBar.h"
#include "CrossPlatform/datapanel/ExperimentDataTabWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataTitleWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/datapanel/ExperimentDataWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QAction>
#include <QDomDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

namespace {

// The experiment data view as the page tool manager makes it, over a sensor with one run, saved into
// and read from the manager's own section.
class ExperimentDataViewTest : public SensorsPageFixture
{
protected:
    void SetUp() override
    {
        SensorsPageFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
        Record(300);
        ZUndoStack::Instance()->Clear();
        mView = PageToolManager::Instance()->GetExperimentDataView();
        ASSERT_NE(mView, nullptr);
        // Opened in the shown page's tool palette, as its data button opens it.
        ASSERT_TRUE(PageToolManager::Instance()->ShowToolWidget(1, false));
        ASSERT_TRUE(QTest::qWaitFor([this] { return mView->isVisible(); }, 3000));
        ZUndoStack::Instance()->Clear();
        mTabs = mView->GetTabWidget();
    }

    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static int Steps() { return MainStack()->count(); }
    void ClickTab(int index)
    {
        QTabBar* bar = mTabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }
    ExperimentDataWidget* Page(int kind) const { return mTabs->GetPageWidget(kind); }
    QString Saved()
    {
        QDomDocument document;
        QDomElement section = document.createElement(QStringLiteral("PageToolManager"));
        document.appendChild(section);
        PageToolManager::Instance()->Save(section);
        return document.toString(-1);
    }
    void LoadSection(const QString& xml)
    {
        QDomDocument document;
        ASSERT_TRUE(document.setContent(xml));
        QDomElement section = document.documentElement();
        PageToolManager::Instance()->Load(section);
    }
    // The title menu entries of a page: "1" checked, "0" not.
    QString Checks(int kind) const
    {
        QString marks;
        ExperimentDataTitleWidget* title = Page(kind)->GetTitleWidget();
        for (int i = 0; i < title->GetOptionCount(); ++i)
            marks += title->IsOptionChecked(i) ? QLatin1Char('1') : QLatin1Char('0');
        return marks;
    }

    ExperimentDataView* mView = nullptr;
    ExperimentDataTabWidget* mTabs = nullptr;
};

// A new view shows six icon tabs with tooltips and no label, the sensors page placed in tab 0, the
// title 10506, and nothing on the undo stack.
TEST_F(ExperimentDataViewTest, ANewViewShowsSixTabsOnTheSensorsPageAndPushesNothing)
{
    EXPECT_EQ(mView->GetTitleLabel()->text(), ZResourceManager::GetString(10506));
    EXPECT_EQ(mView->objectName(), QStringLiteral("SummaryView"));
    ASSERT_EQ(mTabs->count(), 6);
    const int tips[6] = { 10503, 10504, 10505, 12244, 12824, 13455 };
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(mTabs->tabText(i).isEmpty()) << i;
        EXPECT_FALSE(mTabs->tabIcon(i).isNull()) << i;
        EXPECT_EQ(mTabs->tabToolTip(i), ZResourceManager::GetString(tips[i])) << i;
        ASSERT_NE(Page(i), nullptr);
        EXPECT_EQ(Page(i)->GetPageKind(), i);
    }
    EXPECT_EQ(mTabs->currentIndex(), 0);
    EXPECT_EQ(Page(0)->parentWidget(), mTabs->widget(0));
    EXPECT_TRUE(Page(0)->isVisible());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(PageToolManager::Instance()->GetExperimentDataView(), mView);
}

// A click on tab 2 is one step (text 11989) whose undo returns to tab 0 with the sensors page in
// place and whose redo goes back; a change from code, the entry buttons' way, is none, and neither is
// a click on the tab already current.
TEST_F(ExperimentDataViewTest, OnlyAClickOnAnotherTabIsAnUndoStep)
{
    ClickTab(2);
    EXPECT_EQ(mTabs->currentIndex(), 2);
    EXPECT_EQ(Page(2)->parentWidget(), mTabs->widget(2));
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(11989));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mTabs->currentIndex(), 0);
    EXPECT_EQ(mTabs->GetCurrentPageKind(), 0);
    EXPECT_EQ(Page(0)->parentWidget(), mTabs->widget(0));
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mTabs->currentIndex(), 2);
    EXPECT_EQ(Steps(), 1);

    ClickTab(2);
    EXPECT_EQ(Steps(), 1);
    for (int page : { 1, 3, 0 }) {
        mView->SetCurrentPage(page);
        EXPECT_EQ(mTabs->currentIndex(), page);
        EXPECT_EQ(mTabs->GetCurrentPageKind(), page);
    }
    EXPECT_EQ(Steps(), 1);
    mView->ReconnectToExperiment();
    EXPECT_EQ(Steps(), 1);
}

TEST_F(ExperimentDataViewTest, TheWheelNeverChangesThePage)
{
    QTabBar* bar = mTabs->tabBar();
    const QPointF at = bar->tabRect(0).center();
    for (int delta : { -120, 120, -120 }) {
        QWheelEvent wheel(at, QPointF(bar->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, delta),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &wheel);
        EXPECT_FALSE(wheel.isAccepted());
    }
    EXPECT_EQ(mTabs->currentIndex(), 0);
    EXPECT_EQ(Steps(), 0);
}

// Turning off "show run names" on the sensors page is one macro of two commands; undo shows the run
// names again and checks the entry, redo hides them and unchecks it.
TEST_F(ExperimentDataViewTest, ADisplayOptionToggleIsOneMacroThatUndoTakesBack)
{
    ExperimentDataTreeWidget* sensors = Page(0)->GetPage();
    ASSERT_NE(sensors, nullptr);
    QAction* names = Page(0)->GetTitleWidget()->GetOptionAction(1);
    ASSERT_NE(names, nullptr);
    auto runTexts = [sensors] {
        QStringList texts;
        for (QTreeWidgetItemIterator it(sensors); *it; ++it) {
            if ((*it)->type() == DataSetItemType)
                texts << (*it)->text(0);
        }
        return texts.join(QLatin1Char(','));
    };
    const QString before = runTexts();
    ASSERT_FALSE(QString(before).remove(QLatin1Char(',')).isEmpty());

    names->trigger();
    EXPECT_FALSE(names->isChecked());
    EXPECT_FALSE(sensors->GetShowRunNames());
    EXPECT_TRUE(runTexts().remove(QLatin1Char(',')).isEmpty());
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(MainStack()->command(0)->childCount(), 2);
    EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(10521));

    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(sensors->GetShowRunNames());
    EXPECT_TRUE(names->isChecked());
    EXPECT_EQ(runTexts(), before);
    ZUndoStack::Instance()->Redo();
    EXPECT_FALSE(sensors->GetShowRunNames());
    EXPECT_FALSE(names->isChecked());
}

// The units entry clears the page's selection before its step and tells open editors after it;
// a reset of the page emits Reset first, shows every option again and makes no step.
TEST_F(ExperimentDataViewTest, TheUnitsToggleTellsEditorsAndAResetShowsEveryOptionWithoutAStep)
{
    ExperimentDataTreeWidget* sensors = Page(0)->GetPage();
    ExperimentDataTitleWidget* title = Page(0)->GetTitleWidget();
    QTreeWidgetItem* run = nullptr;
    for (QTreeWidgetItemIterator it(sensors); *it && !run; ++it) {
        if ((*it)->type() == DataSetItemType)
            run = *it;
    }
    ASSERT_NE(run, nullptr);
    sensors->setCurrentItem(run);
    ASSERT_FALSE(sensors->selectedItems().isEmpty());
    QSignalSpy told(sensors, &ExperimentDataTreeWidget::SignalUpdateUnitsVisible);
    title->GetOptionAction(3)->trigger();
    EXPECT_TRUE(sensors->selectedItems().isEmpty());
    ASSERT_EQ(told.count(), 1);
    EXPECT_FALSE(told.at(0).at(0).toBool());
    EXPECT_FALSE(sensors->GetShowMeasurementUnits());
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(10523));

    title->GetOptionAction(0)->trigger();
    title->GetOptionAction(4)->trigger();
    ASSERT_EQ(Steps(), 3);
    EXPECT_FALSE(sensors->GetShowRuns());
    EXPECT_FALSE(sensors->GetShowChannelName());
    bool checkedAtReset = true;
    QObject::connect(title, &ExperimentDataTitleWidget::Reset, title,
        [&] { checkedAtReset = title->IsOptionChecked(0) && title->IsOptionChecked(4); });
    Page(0)->ResetPage();
    EXPECT_FALSE(checkedAtReset);
    EXPECT_EQ(Checks(0), QStringLiteral("11111"));
    EXPECT_TRUE(sensors->GetShowRuns());
    EXPECT_TRUE(sensors->GetShowMeasurementUnits());
    EXPECT_TRUE(sensors->GetShowChannelName());
    EXPECT_EQ(Steps(), 3);
}

TEST_F(ExperimentDataViewTest, TitlesOfferFourOrFiveEntriesAllChecked)
{
    const int counts[6] = { 5, 4, 5, 5, 5, 4 };
    const int titles[6] = { 10517, 10519, 10518, 12242, 12828, 13456 };
    for (int kind = 0; kind < 6; ++kind) {
        ExperimentDataTitleWidget* title = Page(kind)->GetTitleWidget();
        EXPECT_EQ(title->GetOptionCount(), counts[kind]) << kind;
        EXPECT_EQ(title->GetTitleLabel()->text(), ZResourceManager::GetString(titles[kind])) << kind;
        EXPECT_EQ(Checks(kind), QString(counts[kind], QLatin1Char('1'))) << kind;
        EXPECT_TRUE(title->IsOptionChecked(4)) << kind;
    }
}

// The section holds "ActivePage" and the six page elements in their order, each with its settings;
// the user-entered data page writes the channel option it has not as "TRUE".
TEST_F(ExperimentDataViewTest, SaveWritesTheActivePageAndSixPageElements)
{
    mView->SetCurrentPage(2);
    Page(1)->GetTitleWidget()->SetRunSymbolsChecked(false);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(Saved()));
    const QDomElement section = document.documentElement();
    EXPECT_EQ(section.attribute(QStringLiteral("ActivePage")), QStringLiteral("2"));
    QStringList names;
    for (QDomElement page = section.firstChildElement(); !page.isNull(); page = page.nextSiblingElement()) {
        if (!page.tagName().endsWith(QStringLiteral("Page")))
            continue;
        names << page.tagName();
        EXPECT_FALSE(page.firstChildElement(QStringLiteral("RunVisibilitySettings")).isNull())
            << page.tagName().toStdString();
    }
    EXPECT_EQ(names.join(QLatin1Char(' ')),
        QStringLiteral("SensorPage CalculationPage UserEnteredDataPage VideoPage HistogramPage "
                       "SenseAndControlViewPage"));
    const QDomElement user = section.firstChildElement(QStringLiteral("UserEnteredDataPage"))
                                 .firstChildElement(QStringLiteral("RunVisibilitySettings"));
    EXPECT_EQ(user.attribute(QStringLiteral("ShowRunSymbols")), QStringLiteral("FALSE"));
    EXPECT_EQ(user.attribute(QStringLiteral("ShowChannelNameID")), QStringLiteral("TRUE"));
}

// Whatever "ActivePage" holds, a tab 0 to 5 opens; loading makes no undo step.
TEST_F(ExperimentDataViewTest, ActivePageIsReadAsANumberAndKeptToTheTabs)
{
    const struct
    {
        const char* mAttribute;
        int mTab;
    } cases[] = { { " ActivePage=\"4\"", 4 }, { "", 0 }, { " ActivePage=\"-1\"", 0 },
        { " ActivePage=\"9\"", 5 }, { " ActivePage=\"x\"", 0 }, { " ActivePage=\"2\"", 2 } };
    for (const auto& c : cases) {
        mView->SetCurrentPage(3);
        LoadSection(QStringLiteral("<PageToolManager%1/>").arg(QLatin1String(c.mAttribute)));
        EXPECT_EQ(mTabs->currentIndex(), c.mTab) << c.mAttribute;
        EXPECT_EQ(mTabs->GetCurrentPageKind(), c.mTab) << c.mAttribute;
    }
    EXPECT_EQ(Steps(), 0);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(Saved()));
    EXPECT_EQ(document.documentElement().attribute(QStringLiteral("ActivePage")), QStringLiteral("2"));
}

// Each page finds its own element: without "SensorPage" the later pages keep what they saved; a
// page element out of order or repeated is read once, by name; attributes that are no booleans read
// as hidden, and a missing page element checks all entries without touching the page's options.
TEST_F(ExperimentDataViewTest, PageElementsAreFoundByName)
{
    ExperimentDataTreeWidget* calculations = Page(2)->GetPage();
    ExperimentDataTreeWidget* sensors = Page(0)->GetPage();
    sensors->SetShowRunSymbols(false);
    LoadSection(QStringLiteral(
        "<PageToolManager ActivePage=\"1\">"
        "<HistogramPage><RunVisibilitySettings ShowRuns=\"FALSE\"/></HistogramPage>"
        "<CalculationPage><RunVisibilitySettings ShowRunNames=\"yes\" "
        "ShowRunSymbols=\"FALSE\"/></CalculationPage>"
        "<CalculationPage><RunVisibilitySettings ShowRunNames=\"TRUE\"/></CalculationPage>"
        "<UserEnteredDataPage><RunVisibilitySettings ShowMeasurementUnits=\"0\" ShowChannelNameID=\"FALSE\"/>"
        "</UserEnteredDataPage>"
        "</PageToolManager>"));
    EXPECT_EQ(mTabs->currentIndex(), 1);
    EXPECT_EQ(Checks(0), QStringLiteral("11111"));
    EXPECT_FALSE(sensors->GetShowRunSymbols());
    EXPECT_EQ(Checks(2), QStringLiteral("10011"));
    EXPECT_FALSE(calculations->GetShowRunNames());
    EXPECT_FALSE(calculations->GetShowRunSymbols());
    EXPECT_EQ(Checks(1), QStringLiteral("1110"));
    EXPECT_EQ(Checks(4), QStringLiteral("01111"));
    EXPECT_FALSE(Page(4)->GetPage()->GetShowRuns());
    EXPECT_EQ(Steps(), 0);
}

// A saved section read back gives the same active page and options.
TEST_F(ExperimentDataViewTest, ASavedSectionReopensTheSamePageAndOptions)
{
    ClickTab(2);
    Page(2)->GetTitleWidget()->GetOptionAction(2)->trigger();
    const QString saved = Saved();
    mView->ReconnectToExperiment();
    EXPECT_EQ(mTabs->currentIndex(), 0);
    EXPECT_EQ(Checks(2), QStringLiteral("11111"));
    LoadSection(saved);
    EXPECT_EQ(mTabs->currentIndex(), 2);
    EXPECT_EQ(Checks(2), QStringLiteral("11011"));
    EXPECT_FALSE(Page(2)->GetPage()->GetShowRunSymbols());
}

} // namespace
