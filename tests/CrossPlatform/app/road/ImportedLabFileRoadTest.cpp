// A teacher opens older files on a computer with no sensor: the notes of the open stand over a window
// that already carries the file's name, a sensor of the file is offered as the file's and not as one
// found, a file without displays says why its page is empty, and opening the timers tool of its timer
// changes nothing, showing its heading and all of its tool bar inside the panel.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int ImportedTitleText = 61684;
constexpr int NoPagesText = 61685;
constexpr int SensorDetectedText = 10487;
constexpr int SensorOfTheFileText = 10488;
constexpr int DigitalTimerToolIndex = 5;
constexpr int UnboundMeasurementsTitleText = 61001;
constexpr int UnboundMeasurementsText = 61002;

class ImportedLabFileRoadTest : public RoadFixture
{
protected:
    QString Write(const QString& kind, const QString& recipe) const
    {
        const QString path = mFolder.filePath(recipe + QLatin1Char('.') + kind);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(ImportFixtureRecipes::Make(kind, recipe));
        return path;
    }
    static QString ImportedTitle(const QString& baseName)
    {
        return ZResourceManager::GetString(ImportedTitleText).arg(baseName);
    }
    // Whether the widget shows whole: no ancestor clips any of it.
    static bool ShownWhole(QWidget* widget)
    {
        return widget->isVisible() && widget->visibleRegion().boundingRect() == widget->rect();
    }
};

TEST_F(ImportedLabFileRoadTest, ALabFilesSensorIsOfferedAsTheFilesAndTheNotesStandOverTheFilesName)
{
    Window()->resize(1400, 900);
    Window()->show();
    mAsker->Answer(QStringLiteral("OpenWarning"), ZAskButton::Ok);
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    mAsker->Answer(QStringLiteral("AddSensor"), ZAskButton::No);
    OpenByClicksInTheFileMenu(Write(QStringLiteral("brxlab"), QStringLiteral("lab_two_if")));

    const QList<ScriptedAsker::Request> notes = mAsker->RequestsOf(QStringLiteral("ImportMessage"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().mWindowTitle.startsWith(ImportedTitle(QStringLiteral("lab_two_if"))))
        << "the notes stand over " << notes.first().mWindowTitle.toStdString();
    // The cart the file was set up with is no device found on this computer.
    const QList<ScriptedAsker::Request> offers = mAsker->RequestsOf(QStringLiteral("AddSensor"));
    ASSERT_EQ(offers.size(), 1);
    EXPECT_EQ(offers.first().mText,
        ZResourceManager::GetString(SensorOfTheFileText).arg(QStringLiteral("Kobri Cart Sensors")));
    EXPECT_NE(offers.first().mText,
        ZResourceManager::GetString(SensorDetectedText).arg(QStringLiteral("Kobri Cart Sensors")));
    EXPECT_TRUE(Window()->windowTitle().startsWith(ImportedTitle(QStringLiteral("lab_two_if"))))
        << Window()->windowTitle().toStdString();
}

TEST_F(ImportedLabFileRoadTest, TheMeasurementOfASensorNotConnectedIsNamedInTheOpensWarning)
{
    Window()->show();
    mAsker->Answer(QStringLiteral("OpenWarning"), ZAskButton::Ok);
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    mAsker->Answer(QStringLiteral("AddSensor"), ZAskButton::No);
    OpenByClicksInTheFileMenu(Write(QStringLiteral("brxlab"), QStringLiteral("lab_two_if")));

    QStringList texts;
    for (const ScriptedAsker::Request& warning : mAsker->RequestsOf(QStringLiteral("OpenWarning")))
        if (warning.mTitle == ZResourceManager::GetString(UnboundMeasurementsTitleText))
            texts << warning.mText;
    // The file's one sensor measurement, by the name it was saved with.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first(),
        ZResourceManager::GetString(UnboundMeasurementsText).arg(QStringLiteral("Temperature")));
}

TEST_F(ImportedLabFileRoadTest, AFileWithCalculationsAndThenAnotherOpenOneAfterTheOther)
{
    Window()->show();
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    OpenByClicksInTheFileMenu(Write(QStringLiteral("kqd"), QStringLiteral("lab_calc")));
    ASSERT_TRUE(Window()->windowTitle().startsWith(ImportedTitle(QStringLiteral("lab_calc"))))
        << Window()->windowTitle().toStdString();
    // The file names no interface: the one offered first is taken.
    mAsker->AnswerDialog(QStringLiteral("chooseTargetInterfaceDialog"),
        [](QDialog& dialog) { return ClickDialogButton(dialog, QDialogButtonBox::Ok); });
    // The second open puts the first experiment, calculations and all, away.
    OpenByClicksInTheFileMenu(Write(QStringLiteral("kqd"), QStringLiteral("analog_generator")));
    EXPECT_TRUE(Window()->windowTitle().startsWith(ImportedTitle(QStringLiteral("analog_generator"))))
        << Window()->windowTitle().toStdString();
}

TEST_F(ImportedLabFileRoadTest, AHandheldFileWithoutDisplaysSaysSoAndItsTimersToolChangesNothing)
{
    // A laptop's screen, where the timers tool is taller than its panel.
    Window()->resize(1366, 740);
    Window()->show();
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    OpenByClicksInTheFileMenu(Write(QStringLiteral("hvx"), QStringLiteral("temp_timer")));

    // The file names a graph window but holds no graph: one empty page, and the note says why.
    ASSERT_EQ(Pages().count(), 1);
    EXPECT_TRUE(CurrentPage()->GetContentScene()->GetItems().isEmpty());
    const QList<ScriptedAsker::Request> notes = mAsker->RequestsOf(QStringLiteral("ImportMessage"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().mText.contains(ZResourceManager::GetString(NoPagesText)))
        << notes.first().mText.toStdString();
    EXPECT_TRUE(notes.first().mWindowTitle.startsWith(ImportedTitle(QStringLiteral("temp_timer"))))
        << "the notes stand over " << notes.first().mWindowTitle.toStdString();
    ASSERT_FALSE(Window()->isWindowModified());

    // The file's photogate timer offers the timers tool; a click on its button opens it.
    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    QAbstractButton* timers = palette->GetButton(palette->PositionOfToolIndex(DigitalTimerToolIndex));
    ASSERT_NE(timers, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [timers] { return timers->isVisible() && timers->height() >= timers->sizeHint().height(); }, 3000))
        << "the palette offers no timers tool";
    QTest::mouseClick(timers, Qt::LeftButton, Qt::NoModifier, timers->rect().center());
    auto* tool = qobject_cast<DigitalTimerTool*>(palette->GetToolWidget(DigitalTimerToolIndex));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([tool] { return tool->isVisible() && !tool->visibleRegion().isEmpty(); }, 3000))
        << "the timers tool did not open";
    auto* heading = tool->findChild<QLabel*>(QStringLiteral("WorkbookPageToolTitle"));
    QToolBar* bar = tool->findChild<QToolBar*>(QStringLiteral("TimerSetupToolBar"));
    ASSERT_TRUE(heading && bar && tool->GetWizard());
    // The panel slides open; it has settled once its width stays put for a while.
    int lastWidth = -1;
    int steady = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            steady = tool->width() == lastWidth ? steady + 1 : 0;
            lastWidth = tool->width();
            return steady >= 20;
        },
        5000))
        << "the panel never stopped sliding";
    SaveScreenshot(QStringLiteral("road-handheld-timers-tool"));

    EXPECT_FALSE(Window()->isWindowModified()) << "opening a tool marks the experiment modified";
    EXPECT_EQ(heading->text(), ZResourceManager::GetString(17000));
    EXPECT_TRUE(ShownWhole(heading)) << "the heading is cut: shown "
                                     << heading->visibleRegion().boundingRect().height() << " of "
                                     << heading->height() << " px";
    // The picker, New and Delete all stand whole inside the panel, the picker before the two.
    QToolButton* picker = tool->GetWizard()->GetTimerPicker();
    QWidget* fresh = bar->widgetForAction(tool->GetWizard()->GetNewAction());
    QWidget* remove = bar->widgetForAction(tool->GetWizard()->GetDeleteAction());
    ASSERT_TRUE(picker && fresh && remove);
    for (QWidget* button : { static_cast<QWidget*>(picker), fresh, remove }) {
        SCOPED_TRACE(button->metaObject()->className());
        EXPECT_TRUE(ShownWhole(button));
        const QRect inTool(button->mapTo(tool, QPoint(0, 0)), button->size());
        EXPECT_TRUE(tool->rect().contains(inTool)) << inTool.right() << " past " << tool->width();
    }
    EXPECT_LE(picker->geometry().right(), fresh->geometry().left());
    EXPECT_FALSE(picker->text().isEmpty());
    // The file's timer is edited: Back, Apply Changes and Cancel show whole, clear of the control bar.
    QWidget* controls = CurrentPage()->GetControlBar();
    ASSERT_NE(controls, nullptr);
    const QRect controlsPlace(controls->mapTo(Window(), QPoint()), controls->size());
    for (int kind :
        { ZNonModalWizard::BackButton, ZNonModalWizard::NextButton, ZNonModalWizard::CancelButton }) {
        QPushButton* button = tool->GetWizard()->Button(kind);
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(button->isVisible());
        const QRect place(button->mapTo(Window(), QPoint()), button->size());
        EXPECT_FALSE(place.intersects(controlsPlace)) << "the control bar covers the button";
        EXPECT_TRUE(ShownWhole(button)) << "the button is cut off";
    }
}

} // namespace
