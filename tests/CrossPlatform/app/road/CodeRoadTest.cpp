// The code tool as a teacher meets it: opened from the main window, a block file opened through the
// page's import, and Record Data in the tool's own window runs the block program, which writes the
// computer's sound into a code-output data set every 100 ms. A program that reaches for the system
// ends with the runner's error, and the program goes on.
//
// Under a display (test_app_road_display) the cases run on the real block page in the web engine. The
// offscreen platform hosts no web view, so there the tool's window opens without its block page and a
// page double stands in, sending the page's requests and answering the page's calls with the Lua that
// the page's generator writes for these blocks.
#include "tests/CrossPlatform/app/road/CodeRoadFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"
#include "tests/support/PrintQString.h"
#include "tests/support/codetool/PageScriptHost.h"
#include "tests/support/hardware/BoardRecordingInterface.h"
#include "tests/support/hardware/CallJournal.h"

#include "CrossPlatform/codetool/QtWebEngineWrapper.h"
#include "CrossPlatform/codetool/SenseAndControlDialog.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/codetool/runner/KiwetMatrix.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/InterfaceEventArgs.h"

#include <QAudioDeviceInfo>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <memory>
#include <utility>

#include <unistd.h>

namespace {

constexpr int CodeRecordMs = 2000;
constexpr int WriteEveryMs = 100;

// The Lua that the block page's generator writes for the blocks of a block file's program (the forms
// of the few block types a road program uses; any other block is a failure of the test).
class BlockProgramText
{
public:
    static QString Of(const QString& blockXml, QString& unknown)
    {
        QDomDocument document;
        if (!document.setContent(blockXml)) {
            unknown = QStringLiteral("unreadable XML");
            return QString();
        }
        QString text;
        for (QDomElement block = document.documentElement().firstChildElement(QStringLiteral("block"));
             !block.isNull(); block = block.nextSiblingElement(QStringLiteral("block")))
            text += Statements(block, unknown);
        return text;
    }

private:
    static QString Field(const QDomElement& block, const QString& name)
    {
        for (QDomElement field = block.firstChildElement(QStringLiteral("field")); !field.isNull();
             field = field.nextSiblingElement(QStringLiteral("field"))) {
            if (field.attribute(QStringLiteral("name")) == name)
                return field.text();
        }
        return QString();
    }
    static QDomElement Child(const QDomElement& block, const QString& tag, const QString& name)
    {
        for (QDomElement child = block.firstChildElement(tag); !child.isNull();
             child = child.nextSiblingElement(tag)) {
            if (child.attribute(QStringLiteral("name")) == name) {
                const QDomElement inner = child.firstChildElement(QStringLiteral("block"));
                return inner.isNull() ? child.firstChildElement(QStringLiteral("shadow")) : inner;
            }
        }
        return QDomElement();
    }
    static QString Quoted(const QString& id) { return QLatin1Char('"') + id + QLatin1Char('"'); }
    static QString Value(const QDomElement& block, QString& unknown)
    {
        const QString type = block.attribute(QStringLiteral("type"));
        if (type == QLatin1String("read_measurement"))
            return QStringLiteral("LuaBridgeReadMeasurement(%1, %2)")
                .arg(Quoted(Field(block, QStringLiteral("Measurement Name"))),
                    QString::number(Field(block, QStringLiteral("UNIT")).toInt()));
        if (type == QLatin1String("math_number"))
            return QString::number(Field(block, QStringLiteral("NUM")).toDouble());
        if (type == QLatin1String("logic_boolean"))
            return Field(block, QStringLiteral("BOOL")) == QLatin1String("TRUE") ? QStringLiteral("true")
                                                                                 : QStringLiteral("false");
        unknown += type + QLatin1Char(' ');
        return QStringLiteral("nil");
    }
    static QString Statements(QDomElement block, QString& unknown)
    {
        QString text;
        for (; !block.isNull(); block
             = block.firstChildElement(QStringLiteral("next")).firstChildElement(QStringLiteral("block"))) {
            const QString type = block.attribute(QStringLiteral("type"));
            if (type == QLatin1String("write_numeric_data")) {
                text += QStringLiteral("LuaBridgeWriteNumericUED(%1, %2)\n")
                            .arg(Quoted(Field(block, QStringLiteral("NUMERIC UED ID"))),
                                Value(
                                    Child(block, QStringLiteral("value"), QStringLiteral("VALUE")), unknown));
            } else if (type == QLatin1String("wait_ms")) {
                text += QStringLiteral("LuaBridgeSleep(%1)\n")
                            .arg(Value(Child(block, QStringLiteral("value"), QStringLiteral("MS")), unknown));
            } else if (type == QLatin1String("controls_whileUntil")) {
                const QString condition
                    = Value(Child(block, QStringLiteral("value"), QStringLiteral("BOOL")), unknown);
                const bool until = Field(block, QStringLiteral("MODE")) == QLatin1String("UNTIL");
                // The generator's loop trap: every pass looks at the stop flag.
                text += QStringLiteral("while %1%2 do\nLuaBridgeSleep(0)\n%3end\n")
                            .arg(until ? QStringLiteral("not ") : QString(), condition,
                                Statements(Child(block, QStringLiteral("statement"), QStringLiteral("DO")),
                                    unknown));
            } else {
                unknown += type + QLatin1Char(' ');
            }
        }
        return text;
    }
};

class CodeRoadTest : public CodeRoadFixture
{
};

} // namespace

TEST_F(CodeRoadTest, ABlockFilesProgramWritesTheSoundEvery100MsAndAProgramReachingForTheSystemFails)
{
    ASSERT_EQ(QAudioDeviceInfo::defaultInputDevice().deviceName(), PrivateSoundServer::SourceName());
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr) << "the hub offered no interface of the computer's own sensors";
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_TRUE(sound->IsOn());
    OrvikMeasurement* soundMeasurement = sound->GetMeasurements(false).value(0);
    ZDataMeasurement* soundData = RepositoryMeasurement(soundMeasurement);
    ASSERT_NE(soundData, nullptr);

    SenseAndControlDialog* dialog = OpenTheCodeTool();
    ASSERT_NE(dialog, nullptr);
    // A copy: the import remembers the folder of a user's file.
    const QString blocks = mFolder.filePath(QStringLiteral("sound_every_100ms.nbkx"));
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("sound_every_100ms.nbkx")), blocks));
    const QString xml = ImportThroughThePage(blocks);
    ASSERT_FALSE(xml.isEmpty()) << "the block file was not imported";
    // The file's sound sensor is the computer's, and its code output is made in the experiment.
    EXPECT_TRUE(xml.contains(soundMeasurement->GetEUID().toString()))
        << "sound measurement " << qPrintable(soundMeasurement->GetEUID().toString()) << " id "
        << soundMeasurement->GetID() << " unit " << soundData->GetBaseUnit() << "\n"
        << qPrintable(xml);
    ZDataMeasurement* output = MeasurementNamed(QStringLiteral("Loudness"));
    ASSERT_NE(output, nullptr) << "the import made no code output";
    EXPECT_TRUE(xml.contains(output->GetEUID().toString())) << qPrintable(xml);
    // The page's own generator writes the program; the page double is given the Lua it writes.
    QString lua;
    if (OnTheRealPage()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return mTool->HasBlocks(); }, 5000));
        lua = EvalInPage(*mHost, QStringLiteral("app.GetLua()")).toString();
        EXPECT_TRUE(lua.contains(QStringLiteral("LuaBridgeReadMeasurement(\"%1\", 0)")
                                     .arg(soundMeasurement->GetEUID().toString())))
            << qPrintable(lua);
    } else {
        QString unknown;
        lua = BlockProgramText::Of(xml, unknown);
        ASSERT_TRUE(unknown.isEmpty()) << "blocks of no known form: " << qPrintable(unknown);
        ThePageProgramIs(lua);
    }

    // 2 s of sound by the program's clock, which its waits keep to: the sound input opens in its own
    // time after the press, and the program's first read waits for the first sample.
    const qint64 startMs = mClock->NowMs();
    qint64 soundFromMs = -1;
    const bool recorded = RecordInTheToolWindow(*dialog, [&] {
        if (soundFromMs < 0 && SamplesOf(soundData) > 0)
            soundFromMs = mClock->NowMs() - startMs;
        return soundFromMs >= 0 && mClock->NowMs() - startMs >= soundFromMs + CodeRecordMs;
    });
    const double pressedForSeconds = (mClock->NowMs() - startMs) / 1000.0;
    StopInTheToolWindow(*dialog);
    ASSERT_TRUE(recorded) << "the recording ended first, sound from " << soundFromMs << " ms";
    RecordProperty("sound_from_ms", int(soundFromMs));
    QList<QUuid> runs;
    soundData->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun soundRun = RecordedRun::Read(*soundData, runs.first());
    ASSERT_FALSE(soundRun.mValues.isEmpty());
    // The control bar's timer tells the run's length, from the press to the stop, and the sound
    // covers the run to its end.
    QLabel* timer = CurrentPage()->GetControlBar()->GetLabel(2);
    ASSERT_NE(timer, nullptr);
    const QStringList parts = timer->text().split(QLatin1Char(':'));
    ASSERT_EQ(parts.size(), 2) << qPrintable(timer->text());
    const double shown = parts[0].toDouble() * 60 + parts[1].toDouble();
    EXPECT_GT(shown, pressedForSeconds - 0.3)
        << qPrintable(timer->text()) << " for " << pressedForSeconds << " s";
    EXPECT_LT(shown, pressedForSeconds + 0.5)
        << qPrintable(timer->text()) << " for " << pressedForSeconds << " s";
    EXPECT_NEAR(soundRun.mTimes.last(), shown, 0.3) << qPrintable(timer->text());
    const auto [lowest, highest] = std::minmax_element(soundRun.mValues.cbegin(), soundRun.mValues.cend());
    // One value every 100 ms of the 2 s of sound (the program's time stamps count from its start, with
    // the recording's), each a value the sound run holds.
    const RecordedRun codeRun = RecordedRun::Read(*output, output->GetLastDataSetId(output->GetDataGroup()));
    QVector<double> written;
    QString times;
    for (int row = 0; row < codeRun.mValues.size(); ++row) {
        times += QString::number(codeRun.mTimes[row], 'f', 3) + QLatin1Char(' ');
        if (codeRun.mTimes[row] * 1000 + WriteEveryMs / 2 >= double(soundFromMs))
            written << codeRun.mValues[row];
    }
    const int expected = CodeRecordMs / WriteEveryMs;
    EXPECT_GE(written.size(), expected - 2)
        << "sound from " << soundFromMs << " ms, written at " << qPrintable(times);
    EXPECT_LE(written.size(), expected + 1)
        << "sound from " << soundFromMs << " ms, written at " << qPrintable(times);
    for (int row = 0; row < written.size(); ++row) {
        EXPECT_GE(written[row], *lowest) << "row " << row;
        EXPECT_LE(written[row], *highest) << "row " << row;
    }
    // A tone, not silence: the values differ.
    ASSERT_FALSE(written.isEmpty());
    EXPECT_LT(*std::min_element(written.cbegin(), written.cend()),
        *std::max_element(written.cbegin(), written.cend()));
    RecordProperty("code_values", written.size());

    // The runner offers neither the system's commands nor its files: the program ends with the runner's
    // error, the recording stops, and the program goes on to record again. No block writes such a
    // program, so only the page double can give one: on the real page the case ends here.
    if (OnTheRealPage()) {
        RecordProperty("system_reach", "checked offscreen only, where the page double gives the program");
        return;
    }
    struct Reach
    {
        const char* mProgram;
        const char* mError;
    };
    for (const Reach& reach :
        { Reach { "os.execute(\"true\")", "execute" }, Reach { "io.open(\"x\")", "io" } }) {
        SCOPED_TRACE(reach.mProgram);
        ThePageProgramIs(QString::fromLatin1(reach.mProgram));
        mAsker->Answer(QStringLiteral("CodeLuaError"), ZAskButton::Ok);
        const int asked = mAsker->RequestsOf(QStringLiteral("CodeLuaError")).size();
        EXPECT_TRUE(RecordInTheToolWindow(
            *dialog, [&] { return mAsker->RequestsOf(QStringLiteral("CodeLuaError")).size() > asked; }));
        StopInTheToolWindow(*dialog);
        const QList<ScriptedAsker::Request> errors = mAsker->RequestsOf(QStringLiteral("CodeLuaError"));
        ASSERT_EQ(errors.size(), asked + 1) << "no error was shown";
        const QString text = errors.last().mText;
        EXPECT_TRUE(text.startsWith(ZResourceManager::GetString(SenseAndControlTool::LuaErrorText)))
            << qPrintable(text);
        EXPECT_TRUE(text.contains(QLatin1String(reach.mError))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QLatin1String("nil"))) << qPrintable(text);
    }
    ThePageProgramIs(lua);
    EXPECT_TRUE(RecordInTheToolWindow(*dialog, [&] { return CodeValues(*output).size() >= 3; }))
        << "the program did not run again after the errors";
    StopInTheToolWindow(*dialog);
    EXPECT_GE(CodeValues(*output).size(), 3);
    EXPECT_TRUE(Window()->isVisible());
}

// With no sensor switched on the record button of the tool's window reads Run Code: a click runs the
// program, its value lands in the data set, and the tool's message line says that the program ended
// and with it the run; a page that gives no program is said there too.
TEST_F(CodeRoadTest, RunCodeRunsTheProgramVisiblyAndSaysWhatKeepsItFromRunning)
{
    SenseAndControlDialog* dialog = OpenTheCodeTool();
    ASSERT_NE(dialog, nullptr);
    const QString answer = MakeCodeOutput(QStringLiteral("answer"));
    ASSERT_FALSE(answer.isEmpty()) << "the page made no code output";
    ZDataMeasurement* data = MeasurementNamed(QStringLiteral("answer"));
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(PlaceBlocks(
        WriteBlock(answer, 42), QStringLiteral("LuaBridgeWriteNumericUED(\"%1\", 42)\n").arg(answer)));

    ZToolButton* record = dialog->GetRecordButton();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(RecordDataOffered(*dialog)) << "the window's Run Code is off";
    EXPECT_EQ(record->text(), ZResourceManager::GetString(42103));
    ZExperimentControl* control = ZExperimentControl::Instance();
    QTest::mouseClick(record, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return control->IsIdle() && !CodeValues(*data).isEmpty();
        },
        5000));
    EXPECT_EQ(CodeValues(*data), QVector<double>({ 42 }));
    EXPECT_EQ(dialog->GetMessageLabel()->text(),
        ZResourceManager::GetString(SenseAndControlTool::ProgramEndedText));

    // The page gives no program for its blocks: said in the message line, and the run ends. The real
    // page always answers, so only the page double can stay silent: on the real page the case ends here.
    if (OnTheRealPage()) {
        RecordProperty("silent_page", "checked offscreen only, where the page double can stay silent");
        return;
    }
    mPage->SetAnswer(QStringLiteral("GetLua"), QVariant());
    QTest::mouseClick(record, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return dialog->GetMessageLabel()->text()
                == ZResourceManager::GetString(SenseAndControlTool::PageSilentText);
        },
        5000))
        << qPrintable(dialog->GetMessageLabel()->text());
    StopInTheToolWindow(*dialog);
    // The window as a person sees it once its layout has followed the button's new text.
    QCoreApplication::processEvents();
    const QString pictures = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output");
    QDir().mkpath(pictures);
    dialog->grab().save(pictures + QStringLiteral("/code-tool-run-code.png"));
    EXPECT_GE(record->width(), record->sizeHint().width()) << "the button's text is cut";
}

namespace {

// The web engine as the program prepares it, as root too (CI runs as root), before the first
// application object; without a GPU under the virtual display.
bool PrepareEngineAsTheProgramDoes()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QtWebEngineWrapper::PrepareEngine();
    return true;
}
const bool gEnginePrepared = PrepareEngineAsTheProgramDoes();

// Waits until the page has drawn two frames since the call, so that a picture of it shows its blocks.
bool PageDrawn(QtWebEngineWrapper& host)
{
    EvalInPage(host,
        QStringLiteral("window.drawn = false; requestAnimationFrame(function () {"
                       " requestAnimationFrame(function () { window.drawn = true; }); }); 0"));
    const bool drawn
        = QTest::qWaitFor([&] { return EvalInPage(host, QStringLiteral("window.drawn")).toBool(); }, 2000);
    QCoreApplication::processEvents();
    return drawn;
}

// Numbers the page computes, as a list "a,b,...": empty when it could not.
QVector<int> PageNumbers(QtWebEngineWrapper& host, const QString& js)
{
    QVector<int> numbers;
    const QString text = EvalInPage(host, js).toString();
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers << part.toInt();
    return numbers;
}

// A person's drag of a block from a toolbox category into the first loop's body: a click on the
// category, then a press on the block in the flyout, moves and a release where its top meets the
// loop's statement input, all at the places the page draws them.
void DragFromTheToolboxIntoTheLoop(QtWebEngineWrapper& host, const QString& category, const QString& type)
{
    QWidget* surface = host.GetView()->focusProxy();
    ASSERT_NE(surface, nullptr);
    const QVector<int> row = PageNumbers(host,
        QStringLiteral(
            "(function () { var e = Array.prototype.find.call("
            "document.querySelectorAll('.blocklyToolboxCategoryLabel'), function (l) {"
            " return l.textContent === %1; }); if (!e) return ''; var r = e.getBoundingClientRect();"
            " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)].join(','); })()")
            .arg(QuotedForPage(category)));
    ASSERT_EQ(row.size(), 2) << qPrintable(category);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(row[0], row[1]));
    const QString places = QStringLiteral(
        "(function () { var ws = velmarin.workspace(); var flyout = ws.getToolbox().getFlyout();"
        " if (!flyout || !flyout.isVisible()) return ''; var fws = flyout.getWorkspace();"
        " var b = fws.getTopBlocks(false).filter(function (x) { return x.type === %1; })[0];"
        " var loop = ws.getTopBlocks(true).filter(function (x) { return x.type === 'controls_repeat_ext'; "
        "})[0];"
        " if (!b || !loop) return ''; var C = Blockly.utils.Coordinate, m = Blockly.utils.svgMath;"
        " var from = m.wsToScreenCoordinates(fws, new C(b.previousConnection.x, b.previousConnection.y));"
        " var c = loop.getInput('DO').connection; var to = m.wsToScreenCoordinates(ws, new C(c.x, c.y));"
        " return [from.x, from.y, to.x, to.y].map(Math.round).join(','); })()")
                               .arg(QuotedForPage(type));
    QVector<int> at;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            at = PageNumbers(host, places);
            return at.size() == 4;
        },
        5000))
        << "no " << qPrintable(type) << " in the " << qPrintable(category) << " flyout";
    if (at.size() != 4)
        return;
    // Held a little inside the block, below its top edge.
    const QPoint grip(12, 10);
    const QPoint from = QPoint(at[0], at[1]) + grip;
    const QPoint to = QPoint(at[2], at[3]) + grip;
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(surface, from + (to - from) * step / 12, 16);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to, 16);
}

// The blocks of the board and sound story: five times the board's LED at (2, 0), the sound into the
// data set, 100 ms.
QString LedAndSoundBlocks(const QString& board, const QString& sound, const QString& data)
{
    return QStringLiteral(
        "<xml xmlns=\"https://developers.google.com/blockly/xml\"><block type=\"controls_repeat_ext\" "
        "x=\"20\" "
        "y=\"20\"><value name=\"TIMES\"><shadow type=\"math_number\"><field name=\"NUM\">5</field></shadow>"
        "</value><statement name=\"DO\"><block type=\"set_kiwet_led\"><field name=\"InterfaceUID\">%1</field>"
        "<field name=\"X\">2</field><field name=\"Y\">0</field><value name=\"LEVEL\"><shadow "
        "type=\"math_number\"><field name=\"NUM\">5</field></shadow></value><next><block "
        "type=\"write_numeric_data\"><field name=\"NUMERIC UED ID\">%3</field><value name=\"VALUE\"><block "
        "type=\"read_measurement\"><field name=\"Measurement Name\">%2</field><field name=\"UNIT\">0</field>"
        "</block></value><next><block type=\"wait_ms\"><value name=\"MS\"><shadow "
        "type=\"math_number\"><field "
        "name=\"NUM\">100</field></shadow></value></block></next></block></next></block></statement></block>"
        "</xml>")
        .arg(board, sound, data);
}

// A block whose program fails as it runs: the length of a variable that holds nothing.
QString FailingBlocks(const QString& data)
{
    return QStringLiteral(
        "<xml xmlns=\"https://developers.google.com/blockly/xml\"><variables><variable id=\"vx\">x</variable>"
        "</variables><block type=\"write_numeric_data\" x=\"20\" y=\"20\"><field name=\"NUMERIC UED ID\">%1"
        "</field><value name=\"VALUE\"><block type=\"text_length\"><value name=\"VALUE\"><block "
        "type=\"variables_get\"><field name=\"VAR\" id=\"vx\">x</field></block></value></block></value>"
        "</block></xml>")
        .arg(data);
}

} // namespace

// Story 4 on the real block page in the web engine, on a display: the page's own generator writes the
// program, the real runner runs it during a recording started in the tool's window, the board's LED
// and the data set are checked by value, and the runner's error is said in the tool's message line.
TEST_F(CodeRoadTest, UnderADisplayTheRealBlockPagesProgramLightsTheBoardAndFillsItsDataSet)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "the block page needs a display";
    ASSERT_TRUE(gEnginePrepared);
    // As root the program's own preparation starts the engine without its sandbox.
    if (geteuid() == 0)
        EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), "1");
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    OrvikMeasurement* soundMeasurement = sound->GetMeasurements(false).value(0);
    ZDataMeasurement* soundData = RepositoryMeasurement(soundMeasurement);
    ASSERT_NE(soundData, nullptr);
    CallJournal journal;
    auto* board = new BoardRecordingInterface(journal, QStringLiteral("K"), KiwetMatrix::BoardType);
    OrvikHardware::Instance()->AppendInterface(board);
    RaiseHubEvent<Korvel::InterfaceEventArgs>(&Korvel::IKorvel::OnInterfaceAdded, board);

    QAction* action = Window()->GetSenseAndControlAction();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(ClickToolBarButtonOf(action));
    SenseAndControlDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<SenseAndControlDialog*>(widget))
            dialog = found;
    }
    ASSERT_TRUE(dialog && dialog->isVisible());
    QtWebEngineWrapper* host = dialog->GetPageHost();
    ASSERT_NE(host, nullptr) << qPrintable(dialog->GetMessageLabel()->text());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return EvalInPage(*host,
                QStringLiteral("typeof velmarin !== 'undefined' && velmarin.workspace() !== null"
                               " && velmarin.model.kiwets.length === 1"))
                .toBool();
        },
        30000));
    mTool = PageToolManager::Instance()->GetSenseAndControlTool();
    ASSERT_NE(mTool, nullptr);
    const auto settled = [&](const QString& js) {
        EvalInPage(*host,
            QStringLiteral(
                "window.settled = false; Promise.resolve(%1).then(function (v) { window.answer = v;"
                " window.settled = true; }); 0")
                .arg(js));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return EvalInPage(*host, QStringLiteral("window.settled")).toBool(); }, 10000));
        return EvalInPage(*host, QStringLiteral("window.answer"));
    };

    // The page's Import button, clicked where the page draws it: the block file's program, its sound
    // into its code output every 100 ms, until Stop in the tool's window.
    const QString blocks = mFolder.filePath(QStringLiteral("sound_every_100ms.nbkx"));
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("sound_every_100ms.nbkx")), blocks));
    const QStringList place = EvalInPage(*host,
        QStringLiteral(
            "(function () { var r = document.getElementById('importButton').getBoundingClientRect();"
            " return [Math.round(r.left), Math.round(r.top), Math.round(r.width),"
            " Math.round(r.height)].join(','); })()"))
                                  .toString()
                                  .split(QLatin1Char(','));
    ASSERT_EQ(place.size(), 4);
    const QRect import(place[0].toInt(), place[1].toInt(), place[2].toInt(), place[3].toInt());
    ASSERT_FALSE(import.isEmpty());
    QWidget* surface = host->GetView()->focusProxy();
    ASSERT_NE(surface, nullptr);
    mAsker->AnswerFile(QStringLiteral("CodeChooseBlocksFile"), blocks);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, import.center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return EvalInPage(*host, QStringLiteral("app.GetXML()"))
                .toString()
                .contains("controls_whileUntil");
        },
        10000))
        << "the page's Import did not import the block file";
    ZDataMeasurement* loudness = MeasurementNamed(QStringLiteral("Loudness"));
    ASSERT_NE(loudness, nullptr) << "the import made no code output";
    EXPECT_TRUE(EvalInPage(*host, QStringLiteral("app.GetLua()"))
                    .toString()
                    .contains(QStringLiteral("LuaBridgeReadMeasurement(\"%1\", 0)")
                                  .arg(soundMeasurement->GetEUID().toString())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mTool->HasBlocks(); }, 5000));
    EXPECT_TRUE(RecordInTheToolWindow(*dialog, [&] { return CodeValues(*loudness).size() >= 5; }))
        << "the imported program wrote no sound";
    StopInTheToolWindow(*dialog);
    {
        QList<QUuid> soundRuns;
        soundData->GetDataSetIdsOfGroup(
            soundRuns, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        ASSERT_FALSE(soundRuns.isEmpty());
        const RecordedRun soundRun = RecordedRun::Read(*soundData, soundRuns.last());
        ASSERT_FALSE(soundRun.mValues.isEmpty());
        const auto [lowest, highest]
            = std::minmax_element(soundRun.mValues.cbegin(), soundRun.mValues.cend());
        const QVector<double> written = CodeValues(*loudness);
        EXPECT_GE(written.size(), 5);
        for (double value : written) {
            EXPECT_GE(value, *lowest);
            EXPECT_LE(value, *highest);
        }
    }

    // The board's program, placed as a saved experiment's program is.
    const QString data = settled(QStringLiteral("velmarin.createDataSet('answer', true)")).toString();
    ASSERT_FALSE(QUuid::fromString(data).isNull()) << qPrintable(data);
    ZDataMeasurement* answer = MeasurementNamed(QStringLiteral("answer"));
    ASSERT_NE(answer, nullptr);
    const QString xml
        = LedAndSoundBlocks(board->GetEUID().toString(), soundMeasurement->GetEUID().toString(), data);
    ASSERT_TRUE(EvalInPage(*host, QStringLiteral("app.SetXML(%1)").arg(QuotedForPage(xml))).toBool());
    const QString lua = EvalInPage(*host, QStringLiteral("app.GetLua()")).toString();
    EXPECT_TRUE(lua.contains(
        QStringLiteral("LuaBridgeSetKiwetLED(\"%1\", 2, 0, 5)").arg(board->GetEUID().toString())))
        << qPrintable(lua);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mTool->HasBlocks(); }, 5000));
    // A second LED, dragged from the toolbox into the loop: the board's only one, at (0, 0), level 5.
    ASSERT_NO_FATAL_FAILURE(
        DragFromTheToolboxIntoTheLoop(*host, QStringLiteral("Kiwet"), QStringLiteral("set_kiwet_led")));
    const QString dragged
        = QStringLiteral("LuaBridgeSetKiwetLED(\"%1\", 0, 0, 5)").arg(board->GetEUID().toString());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return EvalInPage(*host, QStringLiteral("app.GetLua()")).toString().contains(dragged); }, 5000))
        << qPrintable(EvalInPage(*host, QStringLiteral("app.GetLua()")).toString());

    // Record Data in the tool's window: the program runs its five passes and its end ends the run.
    journal.Take();
    const bool ended = RecordInTheToolWindow(*dialog, [&] { return CodeValues(*answer).size() >= 5; });
    EXPECT_TRUE(ended) << "the program did not write its five values";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return ZExperimentControl::Instance()->IsIdle();
        },
        5000))
        << "the program's end did not end the recording";
    const QStringList calls = journal.Take();
    // The board counts its rows from the bottom, and level 5 reaches it as 75.
    EXPECT_EQ(calls.filter(QStringLiteral("K:SetKiwetLed(0,4,75)")).size(), 5)
        << qPrintable(calls.join(QLatin1Char('\n')));
    EXPECT_EQ(calls.filter(QStringLiteral("K:SetKiwetLed(2,4,75)")).size(), 5)
        << qPrintable(calls.join(QLatin1Char('\n')));
    EXPECT_TRUE(calls.contains(QStringLiteral("K:SetRgbLeds(0,0)")))
        << qPrintable(calls.join(QLatin1Char('\n')));
    QList<QUuid> runs;
    soundData->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_FALSE(runs.isEmpty());
    const RecordedRun soundRun = RecordedRun::Read(*soundData, runs.last());
    const QVector<double> values = CodeValues(*answer);
    EXPECT_EQ(values.size(), 5);
    if (!soundRun.mValues.isEmpty()) {
        const auto [lowest, highest]
            = std::minmax_element(soundRun.mValues.cbegin(), soundRun.mValues.cend());
        for (double value : values) {
            EXPECT_GE(value, *lowest);
            EXPECT_LE(value, *highest);
        }
    }
    EXPECT_EQ(dialog->GetMessageLabel()->text(),
        ZResourceManager::GetString(SenseAndControlTool::ProgramEndedText));
    const QString pictures = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output");
    QDir().mkpath(pictures);
    EXPECT_TRUE(PageDrawn(*host));
    dialog->grab().save(pictures + QStringLiteral("/code-tool-road-page.png"));

    // A program that fails as it runs: the box, and the runner's error in the message line.
    ASSERT_TRUE(
        EvalInPage(*host, QStringLiteral("app.SetXML(%1)").arg(QuotedForPage(FailingBlocks(data)))).toBool());
    mAsker->Answer(QStringLiteral("CodeLuaError"), ZAskButton::Ok);
    EXPECT_TRUE(RecordInTheToolWindow(
        *dialog, [&] { return !mAsker->RequestsOf(QStringLiteral("CodeLuaError")).isEmpty(); }));
    StopInTheToolWindow(*dialog);
    const QString line = dialog->GetMessageLabel()->text();
    EXPECT_TRUE(line.startsWith(ZResourceManager::GetString(SenseAndControlTool::LuaErrorText)))
        << qPrintable(line);
    EXPECT_TRUE(line.contains(QLatin1String("length"))) << qPrintable(line);
    EXPECT_TRUE(PageDrawn(*host));
    dialog->grab().save(pictures + QStringLiteral("/code-tool-road-error.png"));
}
