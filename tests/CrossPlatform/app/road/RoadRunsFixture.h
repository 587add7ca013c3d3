#pragma once
#include "tests/CrossPlatform/app/road/RoadPropertyDialog.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/datapanel/ExperimentDataSensors.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

// Runs of the computer's sound input as a class records them: a stop after a time typed into the
// control bar's Recording Conditions, Record Data pressed once per run with the tone at a level the
// test sets, and the runs named by typing into Experiment Data.
class RoadRunsFixture : public RoadSoundFixture
{
protected:
    static constexpr int ClassRunCount = 5;

    // The tone keeps its own level for the next case.
    void TearDown() override
    {
        RoadSoundServer().SetToneLevel(1.0);
        RoadSoundFixture::TearDown();
    }

    // A class's runs: the sound switched on in the set-up tool, which is closed again; a stop after
    // 2 s typed into Recording Conditions; five runs recorded, the tone one step louder for each, and
    // named "Group 1" to "Group 5" in Experiment Data, which is closed again. The measurement and the
    // runs as recorded are kept.
    void RecordFiveNamedRuns()
    {
        RecordNamedRuns(
            ClassRunCount, [](int run) { return 0.2 * (run + 1); }, &RoadRunsFixture::GroupName);
    }
    // The same for the given number of runs, the tone at its level for each run (numbered from 0),
    // each run named by its name.
    void RecordNamedRuns(
        int count, const std::function<double(int)>& levelOf, const std::function<QString(int)>& nameOf)
    {
        ASSERT_NO_FATAL_FAILURE(PrepareTheRuns());
        ASSERT_NO_FATAL_FAILURE(RecordAndNameRuns(count, levelOf, nameOf));
    }
    // The window at the road's size, the sound switched on in the set-up tool, which is closed again,
    // and a stop after 2 s typed into Recording Conditions.
    void PrepareTheRuns()
    {
        Window()->resize(1400, 900);
        Window()->show();
        ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
        ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("2")));
    }
    // Runs recorded and named as RecordNamedRuns does, once the runs are prepared.
    void RecordAndNameRuns(
        int count, const std::function<double(int)>& levelOf, const std::function<QString(int)>& nameOf)
    {
        for (int run = 0; run < count; ++run) {
            ASSERT_TRUE(RoadSoundServer().SetToneLevel(levelOf(run)))
                << qPrintable(RoadSoundServer().ErrorText());
            ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "run " << run + 1 << " went on past 2 s";
        }
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        ASSERT_EQ(runs.size(), count);
        // The names are typed into the window, which has the keys again once a dialog or a tool's
        // editor has gone.
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
        ExperimentDataSensors* page = OpenExperimentData();
        ASSERT_NE(page, nullptr);
        for (int run = 0; run < count; ++run)
            ASSERT_NO_FATAL_FAILURE(TypeRunName(*page, runs[run], nameOf(run)));
        ASSERT_NO_FATAL_FAILURE(
            CloseThePageTool(ExperimentDataToolIndex, PageToolManager::Instance()->GetExperimentDataView()));
        for (ZData::IDataInfo* run : runs) {
            mRuns << RecordedRun::Read(*mSound, run->GetID());
            ASSERT_GE(mRuns.last().mValues.size(), 100) << qPrintable(run->GetName());
        }
    }
    // The computer's sound input switched on in the set-up tool, which is closed again; it and its
    // measurement kept.
    void SwitchOnTheSound()
    {
        OnBoardSensorInterface* computer = ComputerInterface();
        ASSERT_NE(computer, nullptr) << "the hub offered no interface of the computer's own sensors";
        OrvikSensor* sound = SoundSensorOf(*computer);
        ASSERT_NE(sound, nullptr);
        ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
        ASSERT_TRUE(sound->IsOn());
        ASSERT_NO_FATAL_FAILURE(CloseTheSetupTool());
        mSoundSensor = sound;
        mSound = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
        ASSERT_NE(mSound, nullptr);
    }
    // The experiment saved under the name in the test's folder through File > Save As, a new one, and
    // the file opened again; the sound's measurement kept is the opened one.
    void SaveAsANewAndOpenAgain(const QString& fileName)
    {
        const QString sound = mSound->GetLongName();
        const QString saved = mFolder.filePath(fileName);
        SaveAsThroughTheFileMenu(saved);
        ASSERT_TRUE(QFile::exists(saved));
        NewThroughTheFileMenu();
        OpenThroughTheFileMenu(saved);
        mSound = MeasurementNamed(sound);
        ASSERT_NE(mSound, nullptr) << "the sound did not come back";
    }
    // "Group 1" for the first run.
    static QString GroupName(int run) { return QStringLiteral("Group %1").arg(run + 1); }
    // The selector's menu opened by a press on its name and the entry the test takes clicked where it
    // shows; the texts the menu listed (submenus' entries after their titles).
    QStringList ChooseInTheMenu(ZDataSelectorGraphicsItem* selector,
        const std::function<bool(const QAction&)>& takes, const QString& entry)
    {
        QStringList shown;
        ChooseFromTheMenuWhere(selector, takes, entry, &shown);
        return shown;
    }
    QStringList ChooseInTheMenu(ZDataSelectorGraphicsItem* selector, const QString& entry)
    {
        return ChooseInTheMenu(
            selector, [entry](const QAction& action) { return action.text() == entry; }, entry);
    }

    static constexpr int ConditionsButton = 4;
    static constexpr int ExperimentDataToolIndex = 1;
    // The sensors page's columns of the Properties and the Delete button.
    static constexpr int OptionsColumn = 2;
    static constexpr int DeleteColumn = 3;

    // The dialog's rows as a session in its language names them.
    struct StopAfterTexts
    {
        QString mGroup;
        QString mCondition;
        QString mTime;
        QString mStopAfter;
    };
    static StopAfterTexts EnglishStopAfterTexts()
    {
        return { QStringLiteral("Stop Condition"), QStringLiteral("Condition"), QStringLiteral("Time"),
            QStringLiteral("Stop After") };
    }
    static StopAfterTexts GermanStopAfterTexts()
    {
        return { QStringLiteral("Stoppbedingung"), QStringLiteral("Bedingung"), QStringLiteral("Zeit"),
            QStringLiteral("Stoppen nach") };
    }
    // Recording Conditions on the control bar: Stop Condition "Time" chosen and the seconds typed
    // into Stop After, then OK.
    void TypeAStopAfter(const QString& seconds, const StopAfterTexts& texts = EnglishStopAfterTexts())
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        ASSERT_NE(bar, nullptr);
        QToolButton* conditions = bar->GetButton(ConditionsButton);
        ASSERT_TRUE(conditions && conditions->isVisible() && conditions->isEnabled());
        bool typed = false;
        mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            ChooseInComboByKeys(
                EditorOfDialogRow<QComboBox>(dialog, texts.mGroup, texts.mCondition), texts.mTime);
            // The row of the time appears once the choice is taken.
            QAbstractSpinBox* delay = nullptr;
            (void)QTest::qWaitFor(
                [&] {
                    delay = EditorOfDialogRow<QAbstractSpinBox>(dialog, texts.mGroup, texts.mStopAfter);
                    return delay != nullptr;
                },
                2000);
            QLineEdit* field = delay ? delay->findChild<QLineEdit*>() : nullptr;
            EXPECT_NE(field, nullptr) << "no Stop After field after choosing Time";
            if (field) {
                QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
                QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, seconds);
                QTest::keyClick(field, Qt::Key_Return);
                typed = true;
            }
            QCoreApplication::processEvents();
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            EXPECT_NE(ok, nullptr);
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
            return int(QDialog::Accepted);
        });
        const int asked = mAsker->RequestsOf(QStringLiteral("PropertyDialog")).size();
        QTest::mouseClick(conditions, Qt::LeftButton, Qt::NoModifier, conditions->rect().center());
        ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("PropertyDialog")).size(), asked + 1)
            << "Recording Conditions opened nothing";
        ASSERT_TRUE(typed);
    }
    // Record Data pressed; the run ends by itself while the test only lets time pass, at most the
    // time given. The program's clock keeps pace with the real one, which the sound comes on. True
    // when the run ended by itself (it is stopped by a click otherwise).
    bool RecordUntilTheRunEndsItself(int atMostMs)
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        QToolButton* record = bar ? bar->GetButton(RecordButton) : nullptr;
        if (!record) {
            ADD_FAILURE() << "no Record Data button";
            return false;
        }
        EXPECT_TRUE(record->isEnabled()) << "Record Data is greyed";
        QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        ZExperimentControl* control = ZExperimentControl::Instance();
        if (control->IsIdle()) {
            ADD_FAILURE() << "Record Data did not start";
            return false;
        }
        const bool ended = RunOnTheRealClockUntil([control] { return control->IsIdle(); }, atMostMs);
        if (!ended)
            QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        return ended;
    }
    // Real time passes while the program's clock keeps pace with it, for the sound and the timers.
    bool RunOnTheRealClockUntil(const std::function<bool()>& done, int atMostMs)
    {
        QElapsedTimer real;
        real.start();
        qint64 told = 0;
        return QTest::qWaitFor(
            [&] {
                const qint64 now = real.elapsed();
                mClock->AdvanceMs(int(now - told));
                told = now;
                QCoreApplication::processEvents();
                return done();
            },
            atMostMs);
    }
    // The program's clock moves on by steps while the displays follow it.
    bool SettleUntil(const std::function<bool()>& done, int atMostMs = 2000)
    {
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return done();
            },
            atMostMs);
    }

    // Experiment Data opened by its button of the page's tool palette; its sensors page.
    ExperimentDataSensors* OpenExperimentData()
    {
        ExperimentDataView* view = PageToolManager::Instance()->GetExperimentDataView();
        if (!view->isVisible()) {
            PageToolPalette* palette = CurrentPage()->GetToolPalette();
            QAbstractButton* button = palette
                ? palette->GetButton(palette->PositionOfToolIndex(ExperimentDataToolIndex))
                : nullptr;
            if (!button) {
                ADD_FAILURE() << "the tool palette has no Experiment Data button";
                return nullptr;
            }
            QTest::mouseClick(button, Qt::LeftButton);
        }
        auto* sensors = view->findChild<ExperimentDataSensors*>();
        EXPECT_TRUE(SettleUntil([sensors] { return sensors && sensors->isVisible(); }))
            << "Experiment Data did not open on its sensors page";
        return sensors;
    }
    // A page tool's button of the page's tool palette clicked again: the tool slides away and leaves the
    // page to the displays. A tool already closed is left so.
    void CloseThePageTool(int toolIndex, QWidget* tool)
    {
        if (tool && !tool->isVisible())
            return;
        PageToolPalette* palette = CurrentPage()->GetToolPalette();
        QAbstractButton* button
            = palette ? palette->GetButton(palette->PositionOfToolIndex(toolIndex)) : nullptr;
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(SettleUntil([tool] { return !tool->isVisible(); })) << "the tool stayed open";
    }
    // The run's row of the page, scrolled into view: its place in the page's viewport.
    static QRect RowPlace(ExperimentDataSensors& page, ZData::IDataInfo* run)
    {
        QTreeWidgetItem* row = page.GetDataSetItem(run);
        if (!row)
            return QRect();
        for (QTreeWidgetItem* up = row->parent(); up; up = up->parent())
            up->setExpanded(true);
        page.scrollToItem(row);
        const QRect place = page.visualItemRect(row);
        // A page taller than the palette shows it below the palette's own scroll bar, which is moved
        // to the row as a person moves it.
        for (QWidget* up = page.parentWidget(); up; up = up->parentWidget()) {
            auto* scroller = qobject_cast<QScrollArea*>(up);
            if (scroller && scroller->widget() && scroller->widget()->isAncestorOf(&page)) {
                const QPoint centre = page.viewport()->mapTo(scroller->widget(), place.center());
                scroller->ensureVisible(centre.x(), centre.y(), 0, place.height());
            }
        }
        return place;
    }
    // The run's row where it stays: the panel slides open, and a row is clicked once it is there to
    // see. Empty when it never shows.
    QRect SteadyRowPlace(ExperimentDataSensors& page, ZData::IDataInfo* run)
    {
        QRect place;
        QPoint corner;
        const bool steady = SettleUntil([&] {
            const QRect before = place;
            const QPoint cornerBefore = corner;
            place = RowPlace(page, run);
            corner = page.viewport()->mapTo(page.window(), QPoint());
            return !place.isEmpty() && place == before && corner == cornerBefore
                && page.viewport()->visibleRegion().contains(place.center());
        });
        return steady ? place : QRect();
    }
    // The run's row chosen by a click on its name, then its Properties button clicked (the page's
    // column of the row buttons, which the current row shows).
    void ClickRunProperties(ExperimentDataSensors& page, ZData::IDataInfo* run)
    {
        ClickRunRowButton(page, run, OptionsColumn, QStringLiteral("Properties"));
    }
    // The same with the row's Delete button, the bin beside Properties.
    void ClickRunDelete(ExperimentDataSensors& page, ZData::IDataInfo* run)
    {
        ClickRunRowButton(page, run, DeleteColumn, QString());
    }
    // The run's row chosen by a click on its name, then the row's button of the column clicked, which
    // shows the tip given (when one is).
    void ClickRunRowButton(ExperimentDataSensors& page, ZData::IDataInfo* run, int column, const QString& tip)
    {
        const QRect place = SteadyRowPlace(page, run);
        ASSERT_FALSE(place.isEmpty()) << "the page shows no row of " << run->GetName().toStdString();
        QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        const QRect button(page.header()->sectionViewportPosition(column), place.top(),
            page.header()->sectionSize(column), place.height());
        ASSERT_FALSE(page.currentItem() && page.currentItem()->icon(column).isNull())
            << "the chosen row shows no button in column " << column;
        if (!tip.isEmpty())
            ASSERT_EQ(page.currentItem() ? page.currentItem()->toolTip(column) : QString(), tip);
        QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    }
    // A double click on the run's row, its name typed over the old one and Enter. A double click that
    // opened no editor (the page fitting its height under the pointer takes it for a click) is made
    // again, as a person makes it again.
    void TypeRunName(ExperimentDataSensors& page, ZData::IDataInfo* run, const QString& name)
    {
        QLineEdit* editor = nullptr;
        const auto opened = [&] {
            for (QLineEdit* edit : page.findChildren<QLineEdit*>()) {
                if (edit->isVisible())
                    editor = edit;
            }
            return editor != nullptr;
        };
        for (int attempt = 0; attempt < 2 && !editor; ++attempt) {
            const QRect place = SteadyRowPlace(page, run);
            ASSERT_FALSE(place.isEmpty()) << "the page shows no row of " << run->GetName().toStdString();
            DoubleClick(page.viewport(), place.center());
            (void)QTest::qWaitFor(opened, 1000);
        }
        ASSERT_NE(editor, nullptr) << "the double click opened no editor";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(run->GetName(), name);
    }

    // A menu of the experiment's data lists each group and each measurement once: a heading, then its
    // entries.
    static void ExpectEachGroupOnce(const QStringList& menu, const char* which)
    {
        SCOPED_TRACE(which);
        EXPECT_EQ(menu.count(QStringLiteral("Measurements")), 1) << qPrintable(menu.join(", "));
        EXPECT_EQ(menu.count(QStringLiteral("Time (s)")), 1) << qPrintable(menu.join(", "));
        EXPECT_EQ(menu.count(QStringLiteral("Date and Time")), 1) << qPrintable(menu.join(", "));
        // The heading of the index and its one entry.
        EXPECT_EQ(menu.count(QStringLiteral("Index")), 2) << qPrintable(menu.join(", "));
        EXPECT_EQ(menu.count(QStringLiteral("Sound Wave")), 1) << qPrintable(menu.join(", "));
        const int measurements = int(menu.indexOf(QStringLiteral("Measurements")));
        EXPECT_EQ(menu.mid(measurements + 1, 2), (QStringList { "Time (s)", "Date and Time" }));
    }
    OrvikSensor* mSoundSensor = nullptr;
    ZDataMeasurement* mSound = nullptr;
    QList<RecordedRun> mRuns;

    // The recorded runs of the measurement, in the order of their numbers.
    static QList<ZData::IDataInfo*> RunsOf(ZDataMeasurement& measurement)
    {
        QList<QUuid> ids;
        measurement.GetDataSetIdsOfGroup(
            ids, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        QList<ZData::IDataInfo*> runs;
        for (const QUuid& id : ids) {
            if (ZData::IDataInfo* run = measurement.GetDataSet(id))
                runs << run;
        }
        std::sort(runs.begin(), runs.end(), [](ZData::IDataInfo* a, ZData::IDataInfo* b) {
            return a->GetDataGroupNumber() < b->GetDataGroupNumber();
        });
        return runs;
    }
};
