#pragma once
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/CrossPlatform/app/road/RoadToolBar.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"
#include "tests/support/plot/ScenePicture.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageDisplayPaletteItem.h"
#include "CrossPlatform/pages/PageDisplayPaletteItemWidgetAction.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"
#include "CrossPlatform/properties/ui/editors/ZListWithStateButton.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/tables/VNDataLegendContent.h"
#include "CrossPlatform/tables/VNDataLegendIndexTable.h"
#include "CrossPlatform/workbook/BoxControlPoint.h"
#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/ESTemplateItem.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidgetAction>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

// The road on a page: displays made from the display palette as a person makes them, a measurement
// chosen from an axis's own menu, and the page drawn to find a run's samples where they map.
class RoadPageFixture : public RoadFixture
{
protected:
    // File > Print to a PDF file as the print dialog comes up; the program's word that it was written is
    // answered.
    void PrintThePageTo(const QString& pdf)
    {
        mAsker->AnswerDialog(QStringLiteral("PrintDialog"), [pdf](QDialog& dialog) {
            auto& print = static_cast<QPrintDialog&>(dialog);
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        mAsker->Answer(QStringLiteral("PrintWritten"), ZAskButton::Ok);
        ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPrint")));
        ASSERT_TRUE(QFile::exists(pdf)) << "nothing was printed";
    }
    // The first entry of the menu or its submenus whose text begins so, clicked in the menu shown where
    // the program runs it (the seam's last request).
    QAction* ChooseEntry(QMenu& menu, const QString& start) const
    {
        return ChooseEntryWhere(
            menu, [start](const QAction& action) { return action.text().startsWith(start); });
    }
    // The first entry of the menu or its submenus that the test takes, clicked in the menu shown where
    // the program runs it.
    QAction* ChooseEntryWhere(QMenu& menu, const std::function<bool(const QAction&)>& takes) const
    {
        return ClickShownMenuEntry(menu, takes, mAsker->Requests().last().mPosition);
    }
    // A double click on the palette's entry of the display class, at its place on screen: the palette
    // scrolled by the wheel until the entry shows whole, as a person does. The new display's item, or
    // null (and a failure when the entry cannot be reached).
    WorkbookItem* DisplayFromThePalette(const QString& className)
    {
        Window()->show();
        PageDisplayPalette* palette = CurrentPage()->GetDisplayPalette();
        PageDisplayPaletteItemWidgetAction* entry = nullptr;
        for (PageDisplayPaletteItemWidgetAction* candidate : palette->GetEntries()) {
            if (candidate->GetGuid() == className)
                entry = candidate;
        }
        if (!entry || !entry->isVisible() || !entry->GetItem())
            return nullptr;
        PageDisplayPaletteItem* item = entry->GetItem();
        if (!QTest::qWaitFor([palette] { return !palette->visibleRegion().isEmpty(); }, 2000)) {
            ADD_FAILURE() << "the display palette is not shown";
            return nullptr;
        }
        const auto whole = [item] { return item->visibleRegion().boundingRect().size() == item->size(); };
        if (QScrollArea* area = palette->GetScrollArea()) {
            for (int turn = 0; turn < 60 && !whole(); ++turn) {
                const QPoint at = area->viewport()->rect().center();
                const bool below = item->mapTo(area->viewport(), QPoint()).y() > at.y();
                QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(),
                    QPoint(0, below ? -120 : 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(area->viewport(), &wheel);
                QCoreApplication::processEvents();
            }
        }
        if (!whole()) {
            ADD_FAILURE() << "the palette entry cannot be reached: " << entry->text().toStdString();
            return nullptr;
        }
        const QList<WorkbookItem*> before = CurrentPage()->GetContentScene()->GetItems();
        DoubleClick(item, item->rect().center());
        for (WorkbookItem* made : CurrentPage()->GetContentScene()->GetItems()) {
            if (!before.contains(made))
                return made;
        }
        return nullptr;
    }
    // The page's tool palette slides its tools open and shut: true once no slide runs, as a person sees
    // the tool then.
    bool ToolPaletteAtRest() const
    {
        PageToolPalette* palette = CurrentPage()->GetToolPalette();
        return palette
            && QTest::qWaitFor(
                [palette] {
                    for (auto* slide : palette->findChildren<QPropertyAnimation*>()) {
                        if (slide->state() == QAbstractAnimation::Running)
                            return false;
                    }
                    return true;
                },
                5000);
    }
    VNLineGraph* GraphFromThePalette()
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
        return item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    }
    // A graph from the palette with the measurement chosen in its vertical axis's menu: its plot area,
    // null with a failure when the palette made none or the axis does not show the measurement.
    VNPlotArea* GraphFromThePaletteOf(const QString& measurement)
    {
        VNLineGraph* graph = GraphFromThePalette();
        VNPlotArea* plotArea = graph ? graph->GetPlotAreas().value(0) : nullptr;
        auto* vertical = plotArea ? qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0)) : nullptr;
        if (!vertical) {
            ADD_FAILURE() << "the palette made no graph with a vertical axis";
            return nullptr;
        }
        ChooseFromTheAxisMenu(*vertical, measurement);
        if (!vertical->GetSelectorText().startsWith(measurement)) {
            ADD_FAILURE() << "the vertical axis shows " << qPrintable(vertical->GetSelectorText());
            return nullptr;
        }
        return plotArea;
    }
    void ChooseFromTheAxisMenu(VNLinearAxis& axis, const QString& entry)
    {
        ChooseFromTheMenu(axis.GetDataSelector(), entry);
    }
    // The entry of that text chosen in the list of the graph's Scaling button on its tool bar ("How
    // the axes follow the data"): a press on the button's arrow opens the list (through the modal seam,
    // which runs it unshown: it is shown here, where the program runs it), and the entry is clicked at
    // its place. Call through ASSERT_NO_FATAL_FAILURE.
    void ChooseScalingOnTheToolBar(WorkbookItem& item, int entryText)
    {
        const QString entry = ZResourceManager::GetString(entryText).remove(QLatin1Char('&'));
        QWidget* found = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (found = PropertyToolBarButton(item, QStringLiteral("AutoScalingBehaviors"))); },
            2000))
            << "the graph's tool bar has no Scaling button";
        auto* holder = qobject_cast<ZListWithStateButton*>(found);
        ASSERT_NE(holder, nullptr);
        auto chosen = std::make_shared<bool>(false);
        ScriptedAsker* asker = mAsker.get();
        mAsker->AnswerMenu(QStringLiteral("ListButtonMenu"), [entry, chosen, asker](QMenu& menu) -> QAction* {
            menu.popup(asker->Requests().last().mPosition);
            if (!QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000))
                return nullptr;
            QAction* action = nullptr;
            for (QAction* candidate : menu.actions()) {
                if (!action && candidate->text().remove(QLatin1Char('&')) == entry)
                    action = candidate;
            }
            const QRect place = action ? menu.actionGeometry(action) : QRect();
            if (place.isEmpty() || !action->isEnabled())
                return nullptr;
            QTest::mouseMove(&menu, place.center());
            *chosen = true;
            QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, place.center());
            if (menu.isVisible())
                menu.close();
            return nullptr;
        });
        // The arrow is the button's right end.
        ASSERT_EQ(holder->popupMode(), QToolButton::MenuButtonPopup);
        const QPoint arrow(holder->width() - 4, holder->height() / 2);
        QTest::mousePress(holder, Qt::LeftButton, Qt::NoModifier, arrow);
        QTest::mouseRelease(holder, Qt::LeftButton, Qt::NoModifier, arrow);
        QCoreApplication::processEvents();
        ASSERT_TRUE(*chosen) << "the Scaling list did not open, or holds no " << entry.toStdString();
    }
    // Over the selector's name, then a press: the selector's menu opens and the script picks the entry.
    void ChooseFromTheMenu(ZDataSelectorGraphicsItem* selector, const QString& entry)
    {
        ChooseFromTheMenuWhere(
            selector, [entry](const QAction& action) { return action.text().startsWith(entry); }, entry);
    }
    // The texts a menu lists as it is shown: its headings and entries, and those of its submenus after
    // their titles ("title > entry").
    static QStringList MenuTexts(const QMenu& menu, const QString& in = QString())
    {
        QStringList texts;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            auto* row = qobject_cast<QWidgetAction*>(action);
            QWidget* shown = row ? row->defaultWidget() : nullptr;
            auto* label = qobject_cast<QLabel*>(shown);
            if (!label && shown)
                label = shown->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
            if (shown) {
                // A heading: a label, or a sensor's icon and name.
                QString text = label ? label->text() : QString();
                for (QLabel* part : shown->findChildren<QLabel*>()) {
                    if (!part->text().isEmpty())
                        text = part->text();
                }
                texts << in + text;
                continue;
            }
            texts << in + action->text();
            if (action->menu())
                texts << MenuTexts(*action->menu(), in + action->text() + QStringLiteral(" > "));
        }
        return texts;
    }
    // The entry the test takes (named so in a failure) chosen from the selector's menu; the texts the
    // menu listed go to shown when it is given.
    void ChooseFromTheMenuWhere(ZDataSelectorGraphicsItem* selector,
        const std::function<bool(const QAction&)>& takes, const QString& entry, QStringList* shown = nullptr)
    {
        ASSERT_NE(selector, nullptr) << "no measurement selector";
        QGraphicsView* view = ViewShowing(*selector);
        ASSERT_NE(view, nullptr) << "no view shows the selector";
        const QPointF name = selector->mapToScene(selector->GetTextRect().center());
        const int asked = mAsker->RequestsOf(QStringLiteral("ZDataSelectorMenu")).size();
        // Shared: the script may keep its answer after this returns.
        auto found = std::make_shared<bool>(false);
        mAsker->AnswerMenu(
            QStringLiteral("ZDataSelectorMenu"), [this, takes, found, shown](QMenu& menu) -> QAction* {
                if (shown)
                    *shown = MenuTexts(menu);
                QAction* chosen = ChooseEntryWhere(menu, takes);
                *found = chosen != nullptr;
                return chosen;
            });
        const QString over = WhatLiesOver(*view, name, *selector);
        if (!over.isEmpty())
            SaveScreenshot(QStringLiteral("covered-selector"));
        ASSERT_NO_FATAL_FAILURE(ClickInTheView(*view, name));
        ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("ZDataSelectorMenu")).size(), asked + 1)
            << "the menu of " << qPrintable(selector->GetText()) << " did not open"
            << (over.isEmpty() ? "" : ": the click on its name reached ") << qPrintable(over);
        EXPECT_TRUE(*found) << "the measurement menu has no entry " << qPrintable(entry);
    }
    QList<WorkbookItem*> Items() const { return CurrentPage()->GetContentScene()->GetItems(); }
    QList<WorkbookItem*> Placeholders() const
    {
        QList<WorkbookItem*> found;
        for (WorkbookItem* item : Items()) {
            if (item->GetContentClassName() == DisplayClassNames::EmptyElementClass)
                found << item;
        }
        return found;
    }
    // A press on the palette's entry and a move past the drag distance; the drag the entry starts
    // enters the page view, moves to the scene point and is let go there.
    void DragFromThePalette(const QString& className, const QPointF& at)
    {
        PageDisplayPalette* palette = CurrentPage()->GetDisplayPalette();
        PageDisplayPaletteItem* entry = nullptr;
        for (PageDisplayPaletteItemWidgetAction* candidate : palette->GetEntries()) {
            if (candidate->GetGuid() == className)
                entry = candidate->GetItem();
        }
        ASSERT_NE(entry, nullptr) << "the palette has no entry " << className.toStdString();
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        QWidget* viewport = view->viewport();
        const QPoint over = view->mapFromScene(at);
        mAsker->PlayDrag(QStringLiteral("QDrag"), [viewport, over](QDrag& drag) {
            QDragEnterEvent enter(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QDragMoveEvent move(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            QDropEvent drop(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
            return drop.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
        });
        const int drags = mAsker->RequestsOf(QStringLiteral("QDrag")).size();
        const QPoint press = entry->rect().center();
        QTest::mousePress(entry, Qt::LeftButton, Qt::NoModifier, press);
        QMouseEvent drag(QEvent::MouseMove, press + QPoint(QApplication::startDragDistance() + 5, 0),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(entry, &drag);
        QTest::mouseRelease(entry, Qt::LeftButton, Qt::NoModifier, press);
        ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("QDrag")).size(), drags + 1)
            << "the entry started no drag";
    }
    static constexpr int WorkbookMenuText = 10898;
    // The entry of the main window's menu of that title, by their texts as the menu bar shows them.
    QAction* MenuEntry(int menuText, int entryText) const
    {
        for (QAction* title : Window()->menuBar()->actions()) {
            if (!title->menu() || title->text() != ZResourceManager::GetString(menuText))
                continue;
            for (QAction* entry : title->menu()->actions()) {
                if (entry->text() == ZResourceManager::GetString(entryText))
                    return entry;
            }
        }
        ADD_FAILURE() << "no menu entry " << entryText;
        return nullptr;
    }
    // A click on the page's tab; the page is current when it returns.
    void ShowPageByItsTab(int index)
    {
        Window()->show();
        QTabBar* tabs = Pages().tabBar();
        ASSERT_LT(index, tabs->count());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        ASSERT_TRUE(QTest::qWaitFor([this, index] { return Pages().currentIndex() == index; }, 2000))
            << "a click on its tab did not show page " << index + 1;
        QCoreApplication::processEvents();
    }
    // The start screen's miniature of the layout whose panes the test takes, clicked where it shows
    // (Page Layouts first where the screen offers its entry buttons); the page then holds that many
    // displays.
    void ChooseTheLayout(const std::function<bool(const QVector<QRect>&)>& takes, int panes)
    {
        Window()->show();
        WorkbookPageEmptyStartup* screen = CurrentPage()->GetContentScene()->GetStartScreen();
        ASSERT_NE(screen, nullptr) << "the empty page shows no start screen";
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        const auto shown = [&] {
            for (ESTemplateItem* miniature : screen->GetTemplates()) {
                if (miniature->isVisible() && takes(miniature->DisplayRects()))
                    return miniature;
            }
            return static_cast<ESTemplateItem*>(nullptr);
        };
        if (!shown()) {
            ESEntryButtonItem* layouts = nullptr;
            for (ESEntryButtonItem* candidate : screen->GetEntryButtons())
                layouts = candidate->GetId() == EntryButtonID::ClassicTemplates ? candidate : layouts;
            ASSERT_NE(layouts, nullptr) << "the start screen offers no page layouts";
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                view->mapFromScene(layouts->mapToScene(layouts->ItemRect().center())));
        }
        ESTemplateItem* chosen = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (chosen = shown()) != nullptr; }, 2000))
            << "the start screen shows no such layout";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
            view->mapFromScene(chosen->mapToScene(chosen->boundingRect().center())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Items().size() == panes; }, 2000))
            << "the layout made " << Items().size() << " panes";
    }
    // Whether the trace shows at the pixel or beside it, as the program draws it: antialiased, and faded
    // by the run's opacity, a line's pixels are its colour laid over the graph's white at some strength.
    // A pixel within a small distance of such a blend, at a quarter of the colour's strength or more,
    // shows it; the trace's own alpha is left out, as the blend takes it.
    static bool TraceNear(const QImage& image, const QPoint& at, const QColor& trace)
    {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (ShowsTheTrace(image.pixelColor(at + QPoint(dx, dy)), trace))
                    return true;
            }
        }
        return false;
    }
    // Whether the colour is the trace's laid over white at the least strength or more, near enough.
    static bool ShowsTheTrace(const QColor& seen, const QColor& trace, double least = 0.25)
    {
        const double toward[] = { trace.red() - 255.0, trace.green() - 255.0, trace.blue() - 255.0 };
        const double from[] = { seen.red() - 255.0, seen.green() - 255.0, seen.blue() - 255.0 };
        double along = 0;
        double length = 0;
        for (int channel = 0; channel < 3; ++channel) {
            along += toward[channel] * from[channel];
            length += toward[channel] * toward[channel];
        }
        if (length < 1.0)
            return false;
        const double strength = std::min(1.0, along / length);
        double off = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const double apart = from[channel] - strength * toward[channel];
            off += apart * apart;
        }
        constexpr double MostApart = 24.0;
        return strength >= least && off <= MostApart * MostApart;
    }
    // Whether the legend, as the program places it, stands over the scene pixel (or next to it, where a
    // trace's pixels beside it would be read): it is drawn over the data, so a sample under it shows the
    // legend's frame, text or marks.
    static bool UnderTheLegend(VNPlotArea& plotArea, const QPoint& at)
    {
        const VNDataLegend* legend = plotArea.GetLegend();
        return legend && plotArea.IsLegendShown() && legend->isVisible()
            && legend->sceneBoundingRect().adjusted(-3, -3, 3, 3).contains(at);
    }
    // The scene pixels where three samples of the run map on the plot area's axes.
    static QVector<QPoint> SamplePixels(VNPlotArea& plotArea, const RecordedRun& run, QVector<int> rows = {})
    {
        if (rows.isEmpty())
            rows = { 3, run.mValues.size() / 2, run.mValues.size() - 4 };
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().first();
        QVector<QPoint> pixels;
        for (int row : rows) {
            pixels << QPoint(int(horizontal->mapToScene(horizontal->ValueToPixel(run.mTimes[row]), 0).x()),
                int(vertical->mapToScene(0, vertical->ValueToPixel(run.mValues[row])).y()));
        }
        return pixels;
    }
    // The places, "x,y" each, where the page does not draw the trace at the run's samples of the rows that
    // the legend, as the program places it, leaves in view; empty once it draws them all, within the
    // time given on the test clock, as the program draws what it was handed. The samples left in view
    // go to seen; the wait goes on until at least atLeastInView of them are, and until the axes have
    // settled around every sample (one outside the data area is named so).
    QStringList SamplesNotDrawn(VNPlotArea& plotArea, const RecordedRun& run, const QVector<int>& rows,
        const QColor& trace, int* seen = nullptr, int atMostMs = 10000, int atLeastInView = 0)
    {
        QStringList missing;
        const auto look = [&] {
            missing.clear();
            const QRectF dataArea = plotArea.GetDataArea()->sceneBoundingRect();
            const QVector<QPoint> pixels = SamplePixels(plotArea, run, rows);
            for (const QPoint& at : pixels) {
                if (!dataArea.contains(at))
                    missing << QStringLiteral("%1,%2 (outside the data area)").arg(at.x()).arg(at.y());
            }
            // The axes settle on the program's clock: no picture, which a busy machine takes long to make,
            // holds the clock back until they take in every sample.
            if (!missing.isEmpty()) {
                if (seen)
                    *seen = 0;
                return false;
            }
            const QImage shown = PagePicture();
            int inView = 0;
            for (const QPoint& at : pixels) {
                if (UnderTheLegend(plotArea, at))
                    continue;
                ++inView;
                if (!TraceNear(shown, at, trace))
                    missing << QStringLiteral("%1,%2 (%3)")
                                   .arg(at.x())
                                   .arg(at.y())
                                   .arg(shown.pixelColor(at).name());
            }
            if (seen)
                *seen = inView;
            // Until the axes have settled a sample may still lie outside the data area or under the legend.
            return missing.isEmpty() && inView >= atLeastInView;
        };
        (void)QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                return look();
            },
            atMostMs);
        return missing;
    }
    // Rows near the start, the middle and the end (or near those asked for) whose samples the legend, as
    // the program places it, does not cover: for each the nearest row clear of it, toward the middle of
    // the run first. A row stays as asked when the legend covers the whole run.
    static QVector<int> RowsClearOfTheLegend(
        VNPlotArea& plotArea, const RecordedRun& run, QVector<int> wanted = {})
    {
        const int count = run.mValues.size();
        if (wanted.isEmpty())
            wanted = { 3, count / 2, count - 4 };
        const auto clear = [&](int row) {
            return row >= 0 && row < count
                && !UnderTheLegend(plotArea, SamplePixels(plotArea, run, { row }).first());
        };
        QVector<int> rows;
        for (int row : wanted) {
            const int inward = row < count / 2 ? 1 : -1;
            int found = row;
            for (int apart = 0; apart < count; ++apart) {
                if (clear(row + apart * inward) || clear(row - apart * inward)) {
                    found = clear(row + apart * inward) ? row + apart * inward : row - apart * inward;
                    break;
                }
            }
            rows << found;
        }
        return rows;
    }
    // The entry of the display's Curve Fit button on its tool bar ("Name: formula" in the button's
    // list) ticked as a person does: a press on the button's arrow opens its list through the asker,
    // where the entry is clicked at its place.
    void TickCurveFitOnTheToolBar(WorkbookItem& item, const QString& entry)
    {
        WorkbookItemToolbar* bar = item.EnsureToolBar();
        ASSERT_NE(bar, nullptr);
        const auto takes
            = [entry](const QAction& action) { return action.text().startsWith(entry + QLatin1Char(':')); };
        ZCheckListWithStateButton* holder = nullptr;
        for (auto* button : bar->findChildren<ZCheckListWithStateButton*>()) {
            auto* list = button->menu() ? button->menu()->findChild<QMenu*>("CheckListWithStateButtonMenu")
                                        : nullptr;
            for (QAction* action : list ? list->actions() : QList<QAction*>()) {
                if (takes(*action))
                    holder = button;
            }
        }
        ASSERT_NE(holder, nullptr) << "no Curve Fit entry " << qPrintable(entry) << " on the tool bar";
        TickEntryOfTheList(*holder, takes, entry);
    }
    // An unticked entry of a tool-bar button's check list ticked (a ticked one unticked with untick): a
    // press on the button's arrow opens the list (through the modal seam, which runs it unshown: it is
    // shown here, where the program runs it), and the entry is clicked at its place.
    void TickEntryOfTheList(ZCheckListWithStateButton& holder,
        const std::function<bool(const QAction&)>& takes, const QString& entry, bool untick = false)
    {
        auto ticked = std::make_shared<bool>(false);
        ScriptedAsker* asker = mAsker.get();
        mAsker->AnswerMenu(QStringLiteral("QMenu"), [takes, ticked, untick, asker](QMenu& menu) -> QAction* {
            // Where the program runs it: below the button's arrow.
            menu.popup(asker->Requests().last().mPosition);
            if (!QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000))
                return nullptr;
            // The check list shows inside the menu, with it.
            auto* list = menu.findChild<QMenu*>("CheckListWithStateButtonMenu");
            if (!list || !QTest::qWaitFor([list] { return list->isVisible(); }, 2000))
                return nullptr;
            QAction* action = nullptr;
            for (QAction* candidate : list->actions()) {
                if (!action && takes(*candidate) && candidate->isChecked() == untick)
                    action = candidate;
            }
            const QRect place = action ? list->actionGeometry(action) : QRect();
            if (place.isEmpty() || !action->isEnabled())
                return nullptr;
            // A checkable entry's click ticks it; the list is made anew by it (the button reads no
            // choice back).
            QTest::mouseMove(list, place.center());
            *ticked = true;
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, place.center());
            if (menu.isVisible())
                menu.close();
            return nullptr;
        });
        QStyleOptionToolButton option;
        option.initFrom(&holder);
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        const QRect arrow = holder.style()->subControlRect(
            QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, &holder);
        ASSERT_TRUE(arrow.isValid()) << "the list's button has no arrow";
        QTest::mousePress(&holder, Qt::LeftButton, Qt::NoModifier, arrow.center());
        QTest::mouseRelease(&holder, Qt::LeftButton, Qt::NoModifier, arrow.center());
        EXPECT_TRUE(*ticked) << "the list did not open, or holds no " << qPrintable(entry) << " to "
                             << (untick ? "untick" : "tick");
        QCoreApplication::processEvents();
    }
    // The handle of that kind around the selected display, or null.
    BoxControlPoint* Handle(const WorkbookItem& item, int kind) const
    {
        for (QGraphicsItem* candidate : CurrentPage()->GetContentScene()->items()) {
            auto* handle = candidate->type() == kind ? static_cast<BoxControlPoint*>(candidate) : nullptr;
            if (handle && handle->isVisible() && handle->parentItem()
                && handle->parentItem()->sceneBoundingRect().contains(item.sceneBoundingRect()))
                return handle;
        }
        return nullptr;
    }
    // The handle pressed where it shows, pulled by so many view pixels and let go.
    void PullTheFrameHandle(BoxControlPoint& handle, const QPoint& by)
    {
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        const QPoint start = view->mapFromScene(handle.scenePos());
        DragInThePage(start, start + by);
    }
    // A press at one place of the page's view, the pointer moved with the button held in steps to
    // another, and let go there.
    void DragInThePage(const QPoint& start, const QPoint& end)
    {
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        QTest::mouseMove(view->viewport(), start);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 8; ++step) {
            // A move with the button held, as the pointer drags.
            QMouseEvent move(QEvent::MouseMove, start + (end - start) * step / 8, Qt::NoButton,
                Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
        }
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, end);
        QCoreApplication::processEvents();
    }
    // The start screen's layout of a text box over a graph.
    static bool IsTextOverGraph(const QVector<QRect>& panes)
    {
        return panes.size() == 2 && panes[0].left() == panes[1].left() && panes[0].width() == panes[1].width()
            && panes[0].height() < panes[1].height() / 2;
    }
    // The gutter between the display and its neighbour below (vertical) or on its right, pulled by so
    // many scene units.
    void PullTheGutter(WorkbookItem& item, Qt::Orientation direction, double by)
    {
        const QRectF frame = item.sceneBoundingRect();
        QRectF next;
        for (WorkbookItem* other : CurrentPage()->GetContentScene()->GetItems()) {
            const QRectF r = other->sceneBoundingRect();
            const bool beyond = direction == Qt::Vertical
                ? r.top() >= frame.bottom() && r.left() < frame.right() && r.right() > frame.left()
                : r.left() >= frame.right() && r.top() < frame.bottom() && r.bottom() > frame.top();
            if (beyond
                && (next.isNull()
                    || (direction == Qt::Vertical ? r.top() < next.top() : r.left() < next.left())))
                next = r;
        }
        ASSERT_FALSE(next.isNull()) << "no display beyond the graph";
        const QPointF from = direction == Qt::Vertical
            ? QPointF(frame.center().x(), (frame.bottom() + next.top()) / 2)
            : QPointF((frame.right() + next.left()) / 2, frame.center().y());
        const QPointF to = from + (direction == Qt::Vertical ? QPointF(0, by) : QPointF(by, 0));
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        DragInThePage(view->mapFromScene(from), view->mapFromScene(to));
        const QRectF now = item.sceneBoundingRect();
        EXPECT_GT(
            direction == Qt::Vertical ? now.height() - frame.height() : now.width() - frame.width(), by / 2)
            << "the gutter did not move";
    }
    // The plot's legend closed as a person closes it: a click on it where the view shows it, on a run's
    // cell or name where one shows (the run stays the active one), then Delete.
    void CloseTheLegend(VNPlotArea& plotArea)
    {
        VNDataLegend* legend = plotArea.GetLegend();
        ASSERT_TRUE(legend && plotArea.IsLegendShown()) << "the plot shows no legend";
        QGraphicsView* view = ViewShowing(*legend);
        ASSERT_NE(view, nullptr);
        QPointF at;
        for (const QGraphicsItem* part : { static_cast<const QGraphicsItem*>(legend->GetContent()),
                 static_cast<const QGraphicsItem*>(legend->GetIndexTable()),
                 static_cast<const QGraphicsItem*>(legend) }) {
            if (part && at.isNull())
                at = PlaceThatReaches(*view, *part);
        }
        ASSERT_FALSE(at.isNull()) << "the legend is covered";
        ASSERT_NO_FATAL_FAILURE(ClickInTheView(*view, at));
        QWidget* keys = QApplication::focusWidget();
        QTest::keyClick(keys ? keys : Window(), Qt::Key_Delete);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !plotArea.IsLegendShown(); }, 2000))
            << "Delete left the legend";
    }
    // The plot's only run, as the program draws it, once the page has been drawn: the legend takes its
    // place as the graph is first drawn. Null, with a failure, unless the plot holds exactly one run.
    ZTwoDimensionDataRender* OnlyRunAsDrawn(VNPlotArea& plotArea) const
    {
        ZRenderSet* renderSet = plotArea.GetRenderSet(0);
        if (!renderSet || renderSet->GetRenderers().size() != 1) {
            ADD_FAILURE() << "the plot holds " << (renderSet ? renderSet->GetRenderers().size() : 0)
                          << " runs";
            return nullptr;
        }
        PagePicture();
        return renderSet->GetRenderers().first();
    }
    // The start screen's entry button clicked on its picture in the page's view.
    void ClickEntryButton(int id)
    {
        Window()->show();
        WorkbookPageContentScene* scene = CurrentPage()->GetContentScene();
        WorkbookPageEmptyStartup* screen = scene->GetStartScreen();
        ASSERT_NE(screen, nullptr) << "the empty page shows no start screen";
        ESEntryButtonItem* button = nullptr;
        for (ESEntryButtonItem* candidate : screen->GetEntryButtons()) {
            if (candidate->GetId() == id)
                button = candidate;
        }
        ASSERT_NE(button, nullptr) << "no entry button " << id;
        ASSERT_FALSE(scene->views().isEmpty());
        QGraphicsView* view = scene->views().first();
        const QPoint at = view->mapFromScene(button->mapToScene(button->ItemRect().center()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    QImage PagePicture() const
    {
        QGraphicsScene* scene = CurrentPage()->GetContentScene();
        const QPoint corner = scene->sceneRect().bottomRight().toPoint();
        return ScenePicture(*scene, QSize(corner.x() + 1, corner.y() + 1));
    }

    // The page laid out in four panes, two beside each other over two more.
    void ChooseTheLayoutOfFourPanes()
    {
        ChooseTheLayout(
            [](const QVector<QRect>& panes) {
                return panes.size() == 4 && panes[0].top() == panes[1].top()
                    && panes[0].top() != panes[2].top();
            },
            4);
    }
    // Page Layouts on the start screen, then the miniature of one display over another: the places of its
    // two panes, the upper one first.
    void ChooseTheLayoutOfOneOverAnother(QRectF& upper, QRectF& lower)
    {
        WorkbookPageEmptyStartup* screen = CurrentPage()->GetContentScene()->GetStartScreen();
        ASSERT_NE(screen, nullptr) << "the empty page shows no start screen";
        ESEntryButtonItem* layouts = nullptr;
        for (ESEntryButtonItem* candidate : screen->GetEntryButtons())
            layouts = candidate->GetId() == EntryButtonID::ClassicTemplates ? candidate : layouts;
        ASSERT_NE(layouts, nullptr) << "the start screen offers no page layouts";
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
            view->mapFromScene(layouts->mapToScene(layouts->ItemRect().center())));
        ESTemplateItem* chosen = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (ESTemplateItem* miniature : screen->GetTemplates()) {
                    const QVector<QRect> panes = miniature->DisplayRects();
                    if (panes.size() == 2 && panes[0].left() == panes[1].left()
                        && panes[0].width() == panes[1].width() && panes[0].top() != panes[1].top())
                        chosen = miniature;
                }
                return chosen && chosen->isVisible();
            },
            2000))
            << "no layout of one display over another";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
            view->mapFromScene(chosen->mapToScene(chosen->boundingRect().center())));
        ASSERT_TRUE(QTest::qWaitFor([this] { return Placeholders().size() == 2; }, 2000))
            << "the layout made " << Placeholders().size() << " panes";
        upper = Placeholders().first()->geometry();
        lower = Placeholders().last()->geometry();
        if (upper.top() > lower.top())
            std::swap(upper, lower);
    }
    // The page's last display of the class, or null.
    WorkbookItem* ItemOfClass(const QString& className) const
    {
        WorkbookItem* found = nullptr;
        for (WorkbookItem* item : Items())
            found = item->GetContentClassName() == className ? item : found;
        return found;
    }
    // Whether two displays of the page share more than an edge.
    static bool Overlap(const WorkbookItem& a, const WorkbookItem& b)
    {
        const QRectF shared = a.geometry().intersected(b.geometry());
        return shared.width() > 1.0 && shared.height() > 1.0;
    }
};
