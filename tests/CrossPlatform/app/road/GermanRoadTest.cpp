// The program started in German, as a teacher meets it after choosing Deutsch in the preferences and
// starting it again: every menu of the menu bar, the tool palette, the calculator and the preferences
// read in German, with no placeholder of a missing text on screen and none asked for in the log.
#include "tests/CrossPlatform/app/road/RoadGerman.h"

#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZWidgetAsker.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

const QString BadResourceId = QStringLiteral("bad resource ID");
constexpr int CalculatorToolIndex = 3;

QStringList Bad(const QStringList& texts)
{
    QStringList bad;
    for (const QString& text : texts) {
        if (text.contains(BadResourceId))
            bad << text;
    }
    return bad;
}

// Opens each submenu of the shown menu by moving the pointer over its entry, as a person does, and
// gathers the texts of every entry on the way.
void WalkShownMenu(QMenu& menu, QStringList& texts, int& entries, int depth = 0)
{
    QCoreApplication::processEvents();
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        ++entries;
        texts << action->text() << action->toolTip() << action->statusTip();
        QMenu* sub = action->menu();
        const QRect place = menu.actionGeometry(action);
        if (!sub || !action->isEnabled() || place.isEmpty() || depth > 4)
            continue;
        QTest::mouseMove(&menu, place.center());
        menu.setActiveAction(action);
        if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000)) {
            ADD_FAILURE() << "the submenu did not open: " << action->text().toStdString();
            continue;
        }
        WalkShownMenu(*sub, texts, entries, depth + 1);
        sub->close();
        QCoreApplication::processEvents();
    }
}

// The button of the window whose text, without its mnemonic, reads so; null when it has none.
QAbstractButton* ButtonReading(QWidget& window, const QString& text)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
            return button;
    }
    return nullptr;
}

// The step run with the program's own asker on screen in place of the script: the modal window it
// opens is read, once `ready` says it shows what it fills in by itself (a file dialog lists its folder
// on a thread of its own) or after 10 s, then closed by a click on its button that reads `closeBy`. The
// window's texts; empty when none opened within a few seconds.
QStringList ReadModalWindowOf(const std::function<void()>& step, const QString& closeBy,
    const std::function<bool(QWidget&)>& ready = {})
{
    ZWidgetAsker onScreen;
    IUserAsker* scripted = IUserAsker::Install(&onScreen);
    QStringList texts;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            if (waited.elapsed() > 5000)
                poll.stop();
            return;
        }
        if (ready && !ready(*modal) && waited.elapsed() < 10000)
            return;
        poll.stop();
        texts = ReadableTexts(*modal);
        if (QAbstractButton* button = ButtonReading(*modal, closeBy)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "no button reads " << closeBy.toStdString() << ": "
                          << texts.join('|').toStdString();
            modal->close();
        }
    });
    poll.start();
    step();
    IUserAsker::Install(scripted);
    return texts;
}

using GermanRoadTest = RoadInGerman<RoadFixture>;

} // namespace

TEST_F(GermanRoadTest, MenusPaletteCalculatorAndPreferencesShowEveryTextInGerman)
{
    Window()->show();
    OpenThroughTheFileMenu(mSample);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Pages().count() >= 2; }, 5000))
        << "the sample experiment did not open";

    // Every menu of the menu bar, opened by a click on its title, every submenu by the pointer.
    QMenuBar* bar = Window()->menuBar();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    QStringList menuTexts;
    int entries = 0;
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        const QRect place = bar->actionGeometry(title);
        if (!menu || !title->isVisible() || place.isEmpty())
            continue;
        titles << title->text();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, place.center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            << "the menu did not open: " << title->text().toStdString();
        WalkShownMenu(*menu, menuTexts, entries);
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("&Datei"))) << titles.join(' ').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("&Bearbeiten"))) << titles.join(' ').toStdString();
    EXPECT_GE(titles.size(), 6) << titles.join(' ').toStdString();
    EXPECT_GE(entries, 30) << menuTexts.join('|').toStdString();
    // With no display selected the display menu says how to get a display's commands.
    EXPECT_TRUE(menuTexts.contains(QString::fromUtf8(
        "Keine Anzeige ausgewählt: Klicken Sie eine Anzeige der Seite an, um ihre Befehle hier zu sehen")))
        << menuTexts.join('|').toStdString();
    EXPECT_EQ(Bad(titles + menuTexts), QStringList());

    // The tool palette's buttons and their tips.
    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    const QStringList paletteTexts = ReadableTexts(*palette);
    EXPECT_EQ(Bad(paletteTexts), QStringList());
    QAbstractButton* calculatorButton = palette->GetButton(palette->PositionOfToolIndex(CalculatorToolIndex));
    ASSERT_NE(calculatorButton, nullptr);
    EXPECT_EQ(calculatorButton->text(), QStringLiteral("Rechner"));
    EXPECT_EQ(calculatorButton->toolTip(), QStringLiteral("Den Rechner öffnen"));
    QStringList labels;
    for (int position = 0; position < PageToolPalette::ButtonCount; ++position) {
        if (QAbstractButton* button = palette->GetButton(position))
            labels << button->text();
    }
    // Broken words carry their hyphen on the first line; the palette's own names join them.
    EXPECT_TRUE(labels.contains(QStringLiteral("Experiment-\ndaten"))) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Hardware-\nEinrichtung"))) << labels.join('|').toStdString();

    // The calculator, opened by a click on its palette button.
    ASSERT_TRUE(
        QTest::qWaitFor([calculatorButton] { return !calculatorButton->visibleRegion().isEmpty(); }, 5000))
        << "the calculator button is not shown";
    QTest::mouseClick(calculatorButton, Qt::LeftButton);
    CalculatorTool* calculator = PageToolManager::Instance()->GetCalculatorTool();
    ASSERT_NE(calculator, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([calculator] { return calculator->isVisible(); }, 5000))
        << "the calculator did not open";
    QCoreApplication::processEvents();
    SaveScreenshot(QStringLiteral("road-german-calculator"));
    const QStringList calculatorTexts = ReadableTexts(*calculator);
    EXPECT_EQ(Bad(calculatorTexts), QStringList());
    for (const char* expected : { "Neu", "Löschen", "Übernehmen", "sin", "Ziffernblock" })
        EXPECT_TRUE(calculatorTexts.contains(QString::fromUtf8(expected))) << expected;

    // The preferences, from their menu entry.
    const QStringList preferenceTexts = ReadThePreferences();
    ASSERT_FALSE(preferenceTexts.isEmpty()) << "the preferences did not open";
    EXPECT_EQ(Bad(preferenceTexts), QStringList());
    EXPECT_TRUE(preferenceTexts.contains(QStringLiteral("Sprache")));

    // Qt's own windows: the question before a changed experiment is left, and the file dialog.
    QAction* addPage = nullptr;
    for (QAction* title : bar->actions()) {
        for (QAction* entry : title->menu() ? title->menu()->actions() : QList<QAction*>()) {
            if (entry->text() == QStringLiteral("Seite hinzufügen"))
                addPage = entry;
        }
    }
    ASSERT_NE(addPage, nullptr) << "no menu offers Seite hinzufügen";
    ASSERT_TRUE(ChooseMenuEntry(*Window(), addPage));
    const QStringList question = ReadModalWindowOf(
        [this] { ChooseMenuEntry(*Window(), Action("mActionNewExperiment")); }, QStringLiteral("Verwerfen"));
    EXPECT_TRUE(question.contains(
        QStringLiteral("Das Experiment wurde geändert. Möchten Sie die Änderungen speichern?")))
        << question.join('|').toStdString();
    QStringList buttons;
    for (const QString& text : question)
        buttons << QString(text).remove(QLatin1Char('&'));
    for (const char* expected : { "Speichern", "Verwerfen", "Abbrechen" })
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(expected)))
            << expected << ": " << buttons.join('|').toStdString();
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel")));
    // The files' sizes in German: the folder of the opened sample lists it.
    const QRegularExpression englishSize(QStringLiteral("^\\d+ bytes?$|^\\d+\\.\\d+ [KMG]iB$"));
    const QRegularExpression germanSize(QStringLiteral("^\\d+ Bytes?$|^\\d+(,\\d+)? [KMG]iB$"));
    const QStringList fileDialog = ReadModalWindowOf(
        [this] { ChooseMenuEntry(*Window(), Action("mActionOpenExperiment")); }, QStringLiteral("Abbrechen"),
        [&](QWidget& dialog) {
            const QStringList texts = ReadableTexts(dialog);
            return !texts.filter(germanSize).isEmpty() || !texts.filter(englishSize).isEmpty();
        });
    ASSERT_FALSE(fileDialog.isEmpty()) << "no file dialog opened";
    EXPECT_EQ(Bad(question + fileDialog), QStringList());
    EXPECT_FALSE(fileDialog.contains(QStringLiteral("Cancel"))) << fileDialog.join('|').toStdString();
    EXPECT_TRUE(fileDialog.filter(englishSize).isEmpty())
        << fileDialog.filter(englishSize).join('|').toStdString();
    EXPECT_FALSE(fileDialog.filter(germanSize).isEmpty()) << "the file dialog shows no size";

    EXPECT_EQ(MissingTextLines(), QStringList());
}

namespace {

// A web page of the program's resources as plain words.
QString PageWords(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

} // namespace

// The German What's new page names the displays of the display palette as the palette does, and the
// hardware tool, the workbook and the export formats by the names the program gives them.
TEST_F(GermanRoadTest, WhatsNewNamesTheDisplaysToolsAndFormatsAsTheProgramDoes)
{
    Window()->show();
    const QString page = PageWords(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
        + QStringLiteral("/resources/WhatsNew/WhatsNew_dex.html"));
    // The palette's names as the program's German texts make them, one text a line: a label broken
    // after its hyphen is read with and without it. (The registry of display kinds keeps the labels of
    // the language it was first asked in, which in a test program may be another.)
    const QVector<QVector<int>> labels { { 10055 }, { 13211, 13212 }, { 13213, 13214, 13215 },
        { 13216, 13217, 13218 }, { 13399, 13553 }, { 13219, 13220 }, { 13221, 13222 }, { 10063 },
        { 13305, 13306 }, { 13223, 13224 }, { 13225, 13226, 13227 }, { 10069 }, { 13228, 13229 }, { 10070 },
        { 13230, 13231 } };
    QStringList displays;
    for (const QVector<int>& lines : labels) {
        QStringList texts;
        for (int id : lines) {
            if (!ZResourceManager::GetString(id).isEmpty())
                texts << ZResourceManager::GetString(id);
        }
        QString label = texts.join(QLatin1Char('\n'));
        label.remove(QLatin1Char('&'));
        displays << QString(label).remove(QStringLiteral("-\n")).simplified()
                 << QString(label).remove(QLatin1Char('\n')).simplified()
                 << QString(label).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    }
    const QRegularExpression offer(QStringLiteral("Die Anzeigenpalette bietet ([^;]+);"));
    const QRegularExpressionMatch found = offer.match(page);
    ASSERT_TRUE(found.hasMatch()) << "the page tells nothing of the display palette";
    const QStringList named = found.captured(1).split(QRegularExpression(QStringLiteral(", | und ")));
    EXPECT_GE(named.size(), 10) << qPrintable(found.captured(1));
    for (const QString& name : named)
        EXPECT_TRUE(displays.contains(name.trimmed()))
            << "the palette has no " << name.toStdString() << " (it has " << displays.join('|').toStdString()
            << ")";
    // The hardware tool, the workbook and the three text formats of the export, in the page's sentences.
    for (int id : { 10006, 10964, 13500, 13506, 13501 }) {
        const QString name = ZResourceManager::GetString(id);
        EXPECT_TRUE(page.contains(name, Qt::CaseInsensitive)
            || page.contains(name.section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive))
            << "the page does not name " << name.toStdString();
    }
}

// File > Drucken on the sample of several pages: the dialog starts with the page in view, and its range
// of pages, should the teacher choose it, runs from the first page to the last.
TEST_F(GermanRoadTest, ThePrintDialogsRangeOfPagesRunsFromTheFirstPageToTheLast)
{
    OpenThroughTheFileMenu(mSample);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Pages().count() >= 2; }, 5000)) << "the sample did not open";
    QList<int> range;
    mAsker->AnswerDialog(QStringLiteral("PrintDialog"), [&range](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        for (QSpinBox* box : dialog.findChildren<QSpinBox*>()) {
            if (box->objectName() == QLatin1String("from") || box->objectName() == QLatin1String("to"))
                range << box->value();
        }
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPrint")));
    ASSERT_EQ(range.size(), 2) << "the dialog shows no range of pages";
    std::sort(range.begin(), range.end());
    EXPECT_EQ(range, (QList<int> { 1, Pages().count() }));
}
