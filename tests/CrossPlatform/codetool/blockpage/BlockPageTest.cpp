/*
 * Drives the block editor's web page inside its real Qt host and checks it against the tool, a
 * recording controller, a simulated hub and the undo stack. The fixture builds hardware, undo
 * stack and page tools first and loads the page last, so the page's first requests find a board;
 * teardown goes the other way. Tests act from the C++ side by running script in the page, then
 * read the effects back from the page's XML and Lua, the list of method numbers it sent, the
 * board's journal and the data repository. Messages between page and program arrive
 * asynchronously, so most effects are polled with a time limit while the event loop runs. Dialog
 * answers have to be scripted before the call that opens the dialog.
 */
#include "tests/CrossPlatform/codetool/web/WebEngineTestSetup.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/BoardRecordingInterface.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/OrvcodeMachineRunner.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/codetool/OrvikAddInDialog.h"
#include "CrossPlatform/codetool/QtWebEngineWrapper.h"
#include "CrossPlatform/codetool/SenseAndControlBridge.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/InterfaceEventArgs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int KiwetType = 1056;
// The state in which the controller is not recording. RecordToTheEnd waits for it and TearDown
// stops the controller in any other state.
constexpr int IdleState = 0;

// Reads a fixture file as UTF-8 text from the folder the environment variable names. A file that
// can't be opened gives an empty string, so the mistake shows up later, as XML the page does not
// turn into the expected blocks.
QString Fixture(const QString& name)
{
    QFile file(qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A script text literal for a value placed into a page call.
QString Quoted(const QString& text)
{
    // JSON escaping does the work: the text goes in as the one element of an array and the
    // brackets are cut off again. For a"b the array is ["a\"b"], and what remains is "a\"b",
    // quotes included, so callers must not add their own.
    return QString::fromUtf8(QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// Block XML in a form that compares by content: elements, their attributes but the generated ids, their
// texts.
QString Canonical(const QString& xml)
{
    // Text that does not parse gives a fixed word that no real document produces, so a broken
    // result can't be equal to a readable program.
    QDomDocument document;
    if (!document.setContent(xml))
        return QStringLiteral("unreadable");
    // One line per element, indented by its depth. A field element named NUM with the text 5, two
    // levels down, becomes two spaces and then: field name=NUM "5". The walker is a std::function
    // because it has to call itself.
    QString out;
    std::function<void(const QDomElement&, int)> walk = [&](const QDomElement& element, int depth) {
        QStringList attributes;
        const QDomNamedNodeMap map = element.attributes();
        for (int i = 0; i < map.count(); ++i) {
            const QDomAttr attribute = map.item(i).toAttr();
            if (attribute.name() != QLatin1String("id"))
                attributes << attribute.name() + QLatin1Char('=') + attribute.value();
        }
        // Qt's attribute map has no dependable order, so the attributes are sorted; otherwise
        // equal elements could give different lines.
        attributes.sort();
        out += QString(depth, QLatin1Char(' ')) + element.tagName() + QLatin1Char(' ') + attributes.join(' ');
        // An element's own texts are written before any child element. How text and elements
        // alternate is therefore not part of the comparison, while the order of the child elements
        // is.
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.isText())
                out += QStringLiteral(" \"") + child.toText().data() + QLatin1Char('"');
        }
        out += QLatin1Char('\n');
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            walk(child, depth + 1);
    };
    walk(document.documentElement(), 0);
    return out;
}

// The program's block page in the real page host over the page tool manager's code tool, beside the
// real controller recording a probe, a Kiwet board that journals its commands and the undo stack.
class BlockPageTest : public RecordingControllerFixture
{
protected:
    // The order matters: the board must be on the hub before a page loads, because the page asks
    // for the hardware once on loading, and the undo stack is ready before the page tools are
    // created.
    void SetUp() override
    {
        // The web engine has to be prepared before the application object exists, so a test can't
        // make up for it here and fails at once.
        ASSERT_TRUE(gWebEnginePrepared);
        RecordingControllerFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the setup would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // The switch is static and outlives a test, so it is set each time and does not depend on
        // what an earlier test left behind.
        LuaThread::SetIgnoreHardwareErrors(false);
        std::shared_ptr<SimulatedUniversalInterface> simulated;
        ASSERT_FALSE(PlugProbeSampledAt(3006, 10.0, simulated).GetEUID().isNull());
        mSimulated = simulated;
        mKiwet = AddKiwet(QStringLiteral("K"));
        ZUndoStack::Initialize(true);
        PageToolManager::Create();
        mTool = PageToolManager::Instance()->GetSenseAndControlTool();
        ASSERT_NE(mTool, nullptr);
    }
    // Runs even when SetUp failed part way, hence the null check on the controller. A recording
    // that a failed test left running is stopped first, then the page goes while the tool it talks
    // to still exists, then the tools, the undo stack and at last the base fixture.
    void TearDown() override
    {
        if (mControl && mControl->GetState() != IdleState)
            mControl->Stop();
        mHost.reset();
        PageToolManager::Destroy();
        ZUndoStack::DestroyInstance();
        RecordingControllerFixture::TearDown();
    }

    // Puts a board on the hub under a label that prefixes its journal entries, as in
    // K:SetKiwetLed(2,4,75). No event is raised here: a board added before the page loads is found
    // by the page's first request, while one added later needs OnInterfaceAdded raised by the
    // test. All boards write to the same journal.
    BoardRecordingInterface* AddKiwet(const QString& label)
    {
        auto* board = new BoardRecordingInterface(mJournal, label, KiwetType);
        mHub->AppendInterface(board);
        return board;
    }
    static QString PagePath()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/www/index.html");
    }

    // The page loaded, its editor set up and its first answers in.
    void OpenPage()
    {
        mHost = std::make_unique<QtWebEngineWrapper>(PagePath());
        ASSERT_NE(mHost->GetView(), nullptr);
        // Shown under a display; the offscreen platform has no GL for a view on screen, and a page not
        // shown draws no frames, which the editor's events wait for.
        mHost->resize(1000, 700);
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            mHost->show();
        // This assertion leaves only OpenPage, not the test that called it, so callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitForPage());
    }
    // Polls for up to 20 seconds until the page's script is there, its workspace exists and both
    // view model ids have been answered. The typeof test comes first because naming an undeclared
    // variable would throw while the page is still loading; the later terms are then not
    // evaluated.
    bool WaitForPage()
    {
        return QTest::qWaitFor(
            [this] {
                return Eval(QStringLiteral("typeof velmarin !== 'undefined' && velmarin.workspace() !== null"
                                           " && velmarin.model.viewModelId !== ''"
                                           " && velmarin.model.secondViewModelId !== ''"))
                    .toBool();
            },
            20000);
    }
    QWebEnginePage& Page() { return *mHost->GetView()->page(); }
    // Runs script in the page and hands back its value. Scripts run for their effect end in 0, so
    // that a plain number comes back and not an object or promise that has no useful QVariant
    // form.
    QVariant Eval(const QString& js) { return RunInPage(Page(), js); }
    // The value a promise of the page settles with.
    QVariant Await(const QString& js)
    {
        // A promise can't be returned from the page directly, so its outcome is parked in two
        // window variables and polled. There is one such pair, so one wait must finish before the
        // next begins. Promise.resolve also accepts a plain value. A rejection comes back as text
        // starting with "failed: ", a timeout after 10 seconds as "unsettled"; neither parses as a
        // UUID, which the callers that expect an id check.
        Eval(QStringLiteral(
            "window.settled = false; Promise.resolve(%1).then(function (v) { window.answer = v; "
            "window.settled = true; }, function (e) { window.answer = 'failed: ' + e; "
            "window.settled = true; }); 0")
                 .arg(js));
        if (!QTest::qWaitFor([this] { return Eval(QStringLiteral("window.settled")).toBool(); }, 10000))
            return QStringLiteral("unsettled");
        return Eval(QStringLiteral("window.answer"));
    }
    int Sent(int method)
    {
        // Counts how often the page sent one method number. The list lives in the page, so it
        // starts empty again after a reload.
        return Eval(QStringLiteral("velmarin.sentMethods.filter(function (m) { return m === %1; }).length")
                        .arg(method))
            .toInt();
    }
    bool SetXml(const QString& xml)
    {
        return Eval(QStringLiteral("app.SetXML(%1)").arg(Quoted(xml))).toBool();
    }
    QString GetXml() { return Eval(QStringLiteral("app.GetXML()")).toString(); }
    QString GetLua() { return Eval(QStringLiteral("app.GetLua()")).toString(); }
    // The loop program of the fixture file, bound to the attached board and to the given data set.
    // The id need not belong to an existing data set unless the program is going to run.
    QString KiwetProgram(const QString& data)
    {
        return Fixture(QStringLiteral("kiwet_loop.xml"))
            .replace(QStringLiteral("@BOARD@"), mKiwet->GetEUID().toString())
            .replace(QStringLiteral("@DATA@"), data);
    }
    // A recording that runs the page's program to its end, the test clock moving for its waits.
    bool RecordToTheEnd()
    {
        // Returns false when the recording does not start or has not ended within 20 seconds of
        // real time. Each turn delivers pending events and moves the test clock by 5 ms, so a
        // program's wait of 100 ms passes after 20 turns, however long these really take. Without
        // the event processing the page and the recording could not make progress.
        ZNumberedObjectID run;
        if (!mControl->RecordNewRun(run))
            return false;
        QDeadlineTimer deadline(20000);
        while (mControl->GetState() != IdleState && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            mClock->AdvanceMs(5);
        }
        return mControl->GetState() == IdleState;
    }
    // The latest read of a measurement's own data group. It is null when the repository has no
    // measurement of that id, which includes a text that is not a UUID, so callers test it before
    // use.
    static ZData::IDataRead* LastRead(const QString& euid)
    {
        ZData::IDataMeasurement* measurement
            = ZDataRepository::Instance()->GetMeasurement(QUuid::fromString(euid));
        return measurement ? measurement->GetLastDataRead(measurement->GetDataGroup()) : nullptr;
    }
    static QStringList Texts(const QString& euid)
    {
        QStringList texts;
        ZData::IDataRead* read = LastRead(euid);
        // The null test sits in the loop condition, so a missing read gives an empty list and the
        // caller's comparison fails with a readable message instead of a crash.
        for (uint32_t row = 0; read && row < read->GetCount(); ++row) {
            ZTextValue text;
            read->GetDisplayValue(row, text);
            texts << text.GetText();
        }
        return texts;
    }
    static QVector<double> Numbers(const QString& euid)
    {
        QVector<double> values;
        ZData::IDataRead* read = LastRead(euid);
        for (uint32_t row = 0; read && row < read->GetCount(); ++row) {
            ZDataValue value;
            // A row whose value can't be had is left out and not counted as zero, so the size of
            // the result tells how many rows really hold numbers.
            if (read->GetValue(row, value) == 0)
                values << value.GetValue();
        }
        return values;
    }

    // Shared by all boards of a test, which keeps the calls of several boards in one order.
    CallJournal mJournal;
    std::shared_ptr<SimulatedUniversalInterface> mSimulated;
    // The board present from the start. The hub is handed the pointer and the fixture does not
    // delete it.
    BoardRecordingInterface* mKiwet = nullptr;
    // Borrowed from the page tool manager and not to be used once TearDown has destroyed that.
    SenseAndControlTool* mTool = nullptr;
    // Answers the program's dialogs by key in place of a person. An answer must be set before the
    // page call that leads to the question.
    ScriptedAsker mAsker;
    // Empty until a test opens the page, so Page, Eval and all that builds on them need OpenPage
    // or an equivalent first.
    std::unique_ptr<QtWebEngineWrapper> mHost;
};

} // namespace

// Opens the page by hand and not through OpenPage, because the spy on the bridge has to be
// connected before the page gets far enough to report itself loaded.
TEST_F(BlockPageTest, EachLoadAsksForItsTwoViewsAndTheHardwareAndIsReadyOnce)
{
    mHost = std::make_unique<QtWebEngineWrapper>(PagePath());
    auto* bridge = mHost->findChild<SenseAndControlBridge*>();
    ASSERT_NE(bridge, nullptr);
    QSignalSpy ready(bridge, &SenseAndControlBridge::SignalLanguageLoaded);
    ASSERT_TRUE(WaitForPage());
    // The hardware answer comes separately from the two view ids that WaitForPage looks at, so it
    // needs a wait of its own before the counts are compared.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Eval(QStringLiteral("velmarin.model.kiwets.length")).toInt() == 1; }, 10000));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(Sent(-1), 2);
    EXPECT_EQ(Sent(0), 1);
    EXPECT_EQ(Eval(QStringLiteral("velmarin.model.kiwets[0].interfaceUUID")).toString(),
        mKiwet->GetEUID().toString());
    // Only keys of the command table leave the page, -3 and -2 never.
    EXPECT_EQ(
        Eval(QStringLiteral("velmarin.sentMethods.filter(function (m) { return m < -8 || m > 69 || m === -3 "
                            "|| m === -2; }).length"))
            .toInt(),
        0);
    // The editor's labels are the program's strings for its language.
    const QJsonObject strings = QJsonDocument::fromJson(mTool->BuildStringJSONObject().toUtf8()).object();
    // Both sides are parsed and compared as objects, so the order of the keys and the spacing of
    // the text make no difference.
    EXPECT_EQ(
        QJsonDocument::fromJson(Eval(QStringLiteral("JSON.stringify(velmarin.strings)")).toString().toUtf8())
            .object(),
        strings);

    // The spy is made before the reload so that the signal can't be missed. Waiting for it also
    // keeps WaitForPage from getting its answers from the old page, which would satisfy it at
    // once.
    QSignalSpy loads(&Page(), &QWebEnginePage::loadFinished);
    Eval(QStringLiteral("location.reload(); 0"));
    ASSERT_TRUE(loads.wait(20000));
    ASSERT_TRUE(WaitForPage());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ready.count() == 2; }, 5000));
    // Again 2 and 1, not 4 and 2, because the reloaded page starts a new list. The spy above lives
    // on the C++ side and adds up over both loads, hence its 2.
    EXPECT_EQ(Sent(-1), 2);
    EXPECT_EQ(Sent(0), 1);
}

// The whole path of a program: blocks become Lua, the recording runs the Lua, the board gets its
// calls and the data set its rows. The data set is created through the page first, because the run
// needs a real one to write to.
TEST_F(BlockPageTest, TheFixtureProgramLightsTheBoardFillsItsDataSetAndEndsWithTheBoardOff)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    const QString data = Await(QStringLiteral("velmarin.createDataSet('T', true)")).toString();
    ASSERT_FALSE(QUuid::fromString(data).isNull()) << data.toStdString();
    EXPECT_TRUE(SetXml(KiwetProgram(data)));
    EXPECT_TRUE(Eval(QStringLiteral("app.HasCodeBlocks()")).toBool());
    const QString lua = GetLua();
    EXPECT_TRUE(lua.contains(
        QStringLiteral("LuaBridgeSetKiwetLED(\"%1\", 2, 0, 5)").arg(mKiwet->GetEUID().toString())))
        << lua.toStdString();
    // A Kiwet LED has no device-code form.
    EXPECT_EQ(Eval(QStringLiteral("app.GetOrvcode()")).toString(), "");

    // Throws away what was journaled while the page was set up, so the count of three below is of
    // the run alone.
    mJournal.Take();
    ASSERT_TRUE(RecordToTheEnd());
    const QStringList calls = mJournal.Take();
    // The journal holds the values as they reach the board. They are not the same figures as in
    // the Lua call checked above, so a change to the conversion shows here and not in the Lua
    // text.
    EXPECT_EQ(calls.filter(QStringLiteral("K:SetKiwetLed(2,4,75)")).size(), 3)
        << calls.join(QLatin1Char(10)).toStdString();
    ASSERT_FALSE(calls.isEmpty());
    // After the last LED the run's end puts the board out.
    int lastLed = calls.size() - 1;
    // Searches backwards for the last LED call. With three LED calls at 0 to 2 and the switch-off
    // at 3, the search stops at 2 and mid(3) holds just the switch-off. An off call made before
    // the last LED would thus not count.
    while (lastLed >= 0 && !calls[lastLed].startsWith(QStringLiteral("K:SetKiwetLed")))
        --lastLed;
    EXPECT_TRUE(calls.mid(lastLed + 1).contains(QStringLiteral("K:SetRgbLeds(0,0)")))
        << calls.join(QLatin1Char(10)).toStdString();
    const QVector<double> times = Numbers(data);
    // One row for each of the three LED calls. The exact times depend on the stepped clock, so the
    // checks are a lower bound for the first and strictly rising values after it.
    ASSERT_EQ(times.size(), 3);
    EXPECT_GE(times[0], 0.1);
    EXPECT_LT(times[0], times[1]);
    EXPECT_LT(times[1], times[2]);
    ZData::IDataMeasurement* measurement
        = ZDataRepository::Instance()->GetMeasurement(QUuid::fromString(data));
    ASSERT_NE(measurement, nullptr);
}

TEST_F(BlockPageTest, AProgramReadsBackAsItWasSetAndAResetLeavesNoProgram)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // This id belongs to no data set. That is enough here, since the program is read back but
    // never run.
    const QString data = QUuid::createUuid().toString();
    const QString xml = KiwetProgram(data);
    EXPECT_TRUE(SetXml(xml));
    // Compared by content, because the page may give out other block ids and another attribute
    // order than the fixture has.
    EXPECT_EQ(Canonical(GetXml()), Canonical(xml));
    // GetXml asks the page directly, but the tool learns of the blocks by a message from the page,
    // so this side is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mTool->HasBlocks(); }, 5000));

    Eval(QStringLiteral("app.Reset(); 0"));
    EXPECT_FALSE(GetXml().contains(QStringLiteral("<block")));
    EXPECT_EQ(GetLua(), "");
    EXPECT_FALSE(Eval(QStringLiteral("app.HasCodeBlocks()")).toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mTool->HasBlocks(); }, 5000));
    // The board's use count rose with the program and fell with the reset.
    EXPECT_EQ(Sent(16), 1);
    EXPECT_EQ(Sent(17), 1);
}

// Puts text full of Lua syntax into names, fields and comments and loads the same blocks in three
// ways, because each has its own path into the page. After each load the program must show the
// text as data and still run to its end.
TEST_F(BlockPageTest, FieldTextsFromFilesStayTextsInTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // Pasted between quotes as it stands, this would close the Lua string and the call, run
    // os.exit() and turn the rest of the line into a comment.
    const QString hostile = QStringLiteral("\"); os.exit() --");
    // The data set is named with the text too, so the creation of a data set is exercised with it
    // as well as the fields.
    const QString words
        = Await(QStringLiteral("velmarin.createDataSet(%1, false)").arg(Quoted(hostile))).toString();
    const QString numbers = Await(QStringLiteral("velmarin.createDataSet('N', true)")).toString();
    ASSERT_FALSE(QUuid::fromString(words).isNull()) << words.toStdString();
    ASSERT_FALSE(QUuid::fromString(numbers).isNull()) << numbers.toStdString();
    QString xml = Fixture(QStringLiteral("hostile.xml"));
    xml.replace(QStringLiteral("@TEXTDATA@"), words)
        .replace(QStringLiteral("@DATA@"), numbers)
        .replace(QStringLiteral("@BOARD@"), mKiwet->GetEUID().toString());
    // The same blocks as a block file and as an add-in of the code library.
    QTemporaryDir files(QCoreApplication::applicationDirPath() + QStringLiteral("/addins-XXXXXX"));
    // The folder has to lie beside the program, not in the system's temporary place, because the
    // add-in folder is set by a name relative to the program.
    ASSERT_TRUE(files.isValid());
    const QString file = files.filePath(QStringLiteral("hostile.nbkx"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(xml.toUtf8());
        // The add-in dialog finds its entries through an index file, so the block file needs an
        // entry there with the same file name. The inner scope closes both files, and so writes
        // them out, before anything reads them.
        QFile index(files.filePath(QString::fromLatin1(OrvikAddInDialog::IndexFileName)));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("<CodeLibrary><Category Index=\"1\" Name=\"Files\"><AddIn FileName=\"hostile.nbkx\" "
                    "Name=\"Hostile\"/></Category></CodeLibrary>");
    }
    // Only the last part of the path is passed, something like addins-Ab12Cd/ with the slash at
    // its end. The setting is global to the process and is put back after the loop.
    GetApplicationPaths().SetFolderBesideProgram(
        ApplicationPaths::CodeAddIns, QFileInfo(files.path()).fileName() + QLatin1Char('/'));
    // The ways a program gets into the page, each with a name for the failure trace and the steps
    // that load it. The lambdas work by reference and run later, inside the loop.
    const struct
    {
        const char* mRoad;
        std::function<void()> mLoad;
    } roads[] = {
        { "a saved experiment's program", [&] { SetXml(xml); } },
        { "a block file",
            [&] {
                mAsker.AnswerFile(QStringLiteral("CodeChooseBlocksFile"), file);
                EXPECT_TRUE(Await(QStringLiteral("velmarin.importBlocks()")).toBool());
            } },
        { "an add-in",
            [&] {
                // The cast relies on the key: the dialog asked for under CodeAddIns is the add-in
                // dialog. With an empty list it is accepted with nothing selected, and the missing
                // blocks then fail the checks in the loop.
                mAsker.AnswerDialog(QStringLiteral("CodeAddIns"), [](QDialog& shown) {
                    auto& dialog = static_cast<OrvikAddInDialog&>(shown);
                    if (dialog.GetItemList()->count() > 0)
                        dialog.GetItemList()->item(0)->setSelected(true);
                    return int(QDialog::Accepted);
                });
                Await(QStringLiteral("velmarin.addAddIns()"));
            } },
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.mRoad);
        // Empties the page first, so that blocks left by the previous way can't satisfy the checks
        // for this one.
        Eval(QStringLiteral("app.Reset(); 0"));
        road.mLoad();
        // The unknown block is left out; what the page knows loads, the comments with it.
        const QString back = GetXml();
        EXPECT_FALSE(back.contains(QStringLiteral("no_such_block")));
        EXPECT_TRUE(back.contains(QStringLiteral("write_text_data"))) << back.toStdString();
        EXPECT_TRUE(back.contains(QStringLiteral("<comment"))) << back.toStdString();
        const QString lua = GetLua();
        // Neither an id, a number, a text nor a comment from the file reaches the program unquoted.
        EXPECT_TRUE(lua.contains(QStringLiteral("LuaBridgeWriteNumericUED(\"\", 0)"))) << lua.toStdString();
        // Unescaped from C++, the second argument is "\"); os.exit() --". The quote in the text
        // has a backslash before it, so the Lua string goes on to the quote at the very end.
        EXPECT_TRUE(lua.contains(QStringLiteral("LuaBridgeSetKiwetLEDs(\"\", \"\\\"); os.exit() --\"")))
            << lua.toStdString();
        // None of these numbers may turn up as the last argument of a call.
        for (const char* written : { ", 97)", ", 98)", ", 99)" })
            EXPECT_FALSE(lua.contains(QLatin1String(written))) << lua.toStdString();
        // Lua ends a line comment at a carriage return as well as at a line feed. One left inside
        // a block's comment would make the text after it code.
        EXPECT_FALSE(lua.contains(QLatin1Char('\r'))) << lua.toStdString();

        ASSERT_TRUE(RecordToTheEnd());
        // The row must come back exactly as entered, with its line break, closing brackets,
        // backslash and quote. Each of these would end or change a Lua literal if it were not
        // escaped. The single row also shows that each recording has a read of its own.
        EXPECT_EQ(Texts(words), QStringList({ hostile + QStringLiteral("\n]] \\' end") }));
        EXPECT_EQ(Numbers(numbers), QVector<double>({ 7 }));
    }
    // Fixtures do not set this folder, so later tests in the same process rely on its being put
    // back here.
    GetApplicationPaths().SetFolderBesideProgram(
        ApplicationPaths::CodeAddIns, QStringLiteral("Resources/CodeAddIns/"));
    ZData::IDataMeasurement* named = ZDataRepository::Instance()->GetMeasurement(QUuid::fromString(words));
    ASSERT_NE(named, nullptr);
}

// A drag is many small moves in the page but must be a single step for the program. The test needs
// the editor's events, and those wait for drawn frames, hence a display.
TEST_F(BlockPageTest, UnderADisplayADragIsOneUndoStepThatTheProgramsUndoTakesBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    ASSERT_TRUE(SetXml(KiwetProgram(QUuid::createUuid().toString())));
    // The page with the program, in bin/test-output for people to look at.
    const QString pictures = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output");
    QDir().mkpath(pictures);
    // The picture is taken once the document is complete, so that it does not show a half-loaded
    // page.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return Eval(QStringLiteral("document.readyState")).toString() == "complete"; }, 2000));
    mHost->grab().save(pictures + QStringLiteral("/code-page.png"));
    // The place of the first top block in workspace units, rounded and written as x,y. Rounding
    // keeps tiny fractions from making two equal places differ.
    const QString position
        = QStringLiteral("(function () { var b = velmarin.workspace().getTopBlocks(true)[0]; "
                         "var p = b.getRelativeToSurfaceXY(); return Math.round(p.x) + ',' + "
                         "Math.round(p.y); })()");
    const QString before = Eval(position).toString();
    EXPECT_EQ(before, "40,60");
    // A starting point to count from, so the test does not depend on what creating the data or
    // loading the program left on the stack. The pointer then goes 120 right and 80 down in ten
    // moves of 12 and 8.
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    // The pointer's press on the loop block, its moves and its release, as the engine delivers them.
    Eval(QStringLiteral(
        "(function () { var root = velmarin.workspace().getTopBlocks(true)[0].getSvgRoot();"
        " var r = root.getBoundingClientRect(); var x = r.left + 12, y = r.top + 8;"
        " function send(target, type, dx, dy) { target.dispatchEvent(new PointerEvent(type, { bubbles: true,"
        " cancelable: true, pointerId: 1, pointerType: 'mouse', isPrimary: true, button: 0,"
        " buttons: type === 'pointerup' ? 0 : 1, clientX: x + dx, clientY: y + dy })); }"
        " send(root.querySelector('path') || root, 'pointerdown', 0, 0);"
        " for (var i = 1; i <= 10; ++i) send(document, 'pointermove', 12 * i, 8 * i);"
        " send(document, 'pointerup', 120, 80); return 0; })()"));
    // Asks only that the block has moved, not where it landed, since snapping or scaling may
    // change the exact distance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Eval(position).toString() != before; }, 5000));
    // Ten moves, one step. On failure the message lists the methods the page sent, which tells
    // whether the page did not report the edit or the program did not record it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ZUndoStack::Instance()->ActiveIndex() == steps + 1; }, 5000))
        << steps << " " << ZUndoStack::Instance()->ActiveIndex() << " " << Sent(64) << " "
        << Eval(QStringLiteral("velmarin.sentMethods.join(',')")).toString().toStdString();
    EXPECT_EQ(Sent(64), 1);

    // The undo starts in the program, travels to the page as an event and is carried out there, so
    // the block's old place is waited for.
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Eval(position).toString() == before; }, 5000))
        << Eval(position).toString().toStdString();
    // Shows that the block went back because of the program's event and not for some other reason.
    EXPECT_EQ(
        Eval(QStringLiteral("velmarin.receivedEvents.indexOf('BlocklyTriggerUndo') >= 0")).toBool(), true);
    // The page's own undo made no step of its own.
    EXPECT_EQ(Sent(64), 1);
}

// The board's label appears in the choices only while there is more than one board to tell apart.
TEST_F(BlockPageTest, ASecondBoardQualifiesTheChoicesUntilItGoes)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // The first entry of a choice is the text shown; the second, used by the measurement tests, is
    // the value stored in the field.
    const QString names
        = QStringLiteral("velmarin.choices('kiwets').map(function (c) { return c[0]; }).join('|')");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Eval(names).toString().isEmpty(); }, 5000));
    const QString plain = Eval(names).toString();
    EXPECT_FALSE(plain.contains(QLatin1Char('('))) << plain.toStdString();

    BoardRecordingInterface* second = AddKiwet(QStringLiteral("L"));
    // Appending to the hub does not tell the page anything, so the event is raised by hand, with
    // the new board as its subject.
    RaiseHubEvent<Korvel::InterfaceEventArgs>(&Korvel::IKorvel::OnInterfaceAdded, second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Eval(names).toString().split('|').size() == 2; }, 5000));
    // If the single board was shown as X, the list must now read XK|XL: the first board's name
    // changes as well, not just the new one's.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Eval(names).toString() == plain + "K|" + plain + "L"; }, 5000))
        << Eval(names).toString().toStdString();

    // No event is raised by hand this time; the page has to hear of the removal through the hub.
    // The pointer is not used after this call.
    mHub->RemoveInterface(second, false, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Eval(names).toString() == plain; }, 5000))
        << Eval(names).toString().toStdString();
}

// A round trip through a file, with the page emptied between export and import so that the blocks
// checked can only come from the file.
TEST_F(BlockPageTest, AnExportedProgramImportsIntoAnEmptyPageBoundToTheBoard)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    const QString data = Await(QStringLiteral("velmarin.createDataSet('T', true)")).toString();
    ASSERT_TRUE(SetXml(KiwetProgram(data)));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("kiwet.nbkx"));
    mAsker.AnswerFile(QStringLiteral("CodeChooseBlocksFile"), file);
    EXPECT_TRUE(Await(QStringLiteral("velmarin.exportBlocks()")).toBool());
    // The file is waited for separately from the promise's answer, so a later write is tolerated,
    // and the import below would have nothing to read without it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 5000));

    Eval(QStringLiteral("app.Reset(); 0"));
    // Export and import ask for their file under the same key, so each gets its own answer just
    // before its call.
    mAsker.AnswerFile(QStringLiteral("CodeChooseBlocksFile"), file);
    EXPECT_TRUE(Await(QStringLiteral("velmarin.importBlocks()")).toBool());
    const QString imported = GetXml();
    // The field must name the attached board by its id, and not be empty or hold a placeholder.
    EXPECT_TRUE(imported.contains(
        QStringLiteral("<field name=\"InterfaceUID\">%1</field>").arg(mKiwet->GetEUID().toString())))
        << imported.toStdString();
    // Needed beside the count below: two programs without blocks would have equal counts, zero
    // each.
    EXPECT_EQ(QRegularExpression(QStringLiteral("<block type=\"")).match(imported).hasMatch(), true);
    EXPECT_EQ(imported.count(QStringLiteral("<block type=")),
        KiwetProgram(data).count(QStringLiteral("<block type=")));
}

namespace {

// A statement block of the device-code tests: its type and its fields' XML.
QString Statement(const QString& type, const QString& fields, const QString& next = QString())
{
    // Following blocks nest inside the earlier one, so a sequence is written from the outside in:
    // type a with next block b gives block a holding a next element that holds block b. The three
    // texts are put in with one arg call, so a percent sign in one of them is not taken for a
    // place to fill.
    return QStringLiteral("<block type=\"%1\">%2%3</block>")
        .arg(type, fields, next.isEmpty() ? QString() : QStringLiteral("<next>%1</next>").arg(next));
}
// A number input filled by a shadow block, the editor's built-in default value. It counts as a
// constant for device code, unlike a block that computes its value.
QString Number(const QString& input, int value)
{
    return QStringLiteral("<value name=\"%1\"><shadow type=\"math_number\"><field name=\"NUM\">%2</field>"
                          "</shadow></value>")
        .arg(input)
        .arg(value);
}
// The value goes in without XML escaping, so it must be plain text such as an id, a digit or TRUE.
QString Field(const QString& name, const QString& value)
{
    return QStringLiteral("<field name=\"%1\">%2</field>").arg(name, value);
}

} // namespace

// Runs generated device code on a machine runner and compares the hardware calls, then shows that
// a single block without such a form leaves the whole page without any. No recording takes place.
TEST_F(BlockPageTest, ProgramsOfDeviceBlocksRunAsDeviceCodeAndOthersHaveNone)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // This board is not attached. The blocks just need an id, as the code is run by the runner and
    // reaches no board.
    const QString board = Field(QStringLiteral("InterfaceUID"), QUuid::createUuid().toString());
    // Twice: signal 1 on, 100 ms, motor 2 at 40 %, group A with its first and third signal.
    const QString body = Statement(QStringLiteral("set_actuvo_signal"),
        board + Field(QStringLiteral("PORT"), QStringLiteral("1"))
            + Field(QStringLiteral("STATE"), QStringLiteral("TRUE")),
        Statement(QStringLiteral("wait_ms"), Number(QStringLiteral("MS"), 100),
            Statement(QStringLiteral("set_actuvo_dc_motor"),
                board + Field(QStringLiteral("PORT"), QStringLiteral("2"))
                    + Number(QStringLiteral("PERCENT"), 40),
                Statement(QStringLiteral("set_actuvo_signals"),
                    board + Field(QStringLiteral("A_ON"), QStringLiteral("TRUE"))
                        + Field(QStringLiteral("A0"), QStringLiteral("TRUE"))
                        + Field(QStringLiteral("A2"), QStringLiteral("TRUE"))))));
    const QString loop = QStringLiteral("<xml xmlns=\"https://developers.google.com/blockly/xml\">"
                                        "<block type=\"controls_repeat_ext\" x=\"10\" y=\"10\">%1"
                                        "<statement name=\"DO\">%2</statement></block></xml>")
                             .arg(Number(QStringLiteral("TIMES"), 2), body);
    // With TIMES at 2 the four statements of the body give eight hardware calls.
    ASSERT_TRUE(SetXml(loop));
    const QString code = Eval(QStringLiteral("app.GetOrvcode()")).toString();
    OrvcodeMachineRunner runner;
    ASSERT_TRUE(runner.Load(code)) << runner.mErrors.toStdString() << "\n" << code.toStdString();
    EXPECT_EQ(runner.Run(), OrvcodeMachine::Exited) << code.toStdString();
    using Call = QPair<int, QVector<float>>;
    // The calls are turned into pairs of number and arguments, so that the whole sequence, order
    // included, can be compared with one equality.
    QVector<Call> calls;
    for (const OrvcodeMachineRunner::HardwareCall& call : runner.mHardwareCalls)
        calls << Call(call.mNumber, call.mArguments);
    // In the order of the blocks: signal 1 to on, wait 100, motor 2 to 40, then group A. Its ten
    // arguments start with 1 for A_ON and go on with 1, 0, 1 for A0 to A2; A1 and the rest are
    // absent from the XML and come out as 0.
    const QVector<Call> once { { 9, { 1, 1 } }, { 1, { 100 } }, { 8, { 2, 40 } },
        { 4, { 1, 1, 0, 1, 0, 0, 0, 0, 0, 0 } } };
    EXPECT_EQ(calls, once + once) << code.toStdString();

    // One block without a device-code form, anywhere in the program, leaves it without one.
    const struct
    {
        const char* mWhat;
        QString mXml;
    } others[] = {
        { "a Kiwet LED", Statement(QStringLiteral("set_kiwet_led"), Number(QStringLiteral("LEVEL"), 5)) },
        { "a data set",
            Statement(QStringLiteral("wait_ms"), Number(QStringLiteral("MS"), 5),
                Statement(QStringLiteral("write_numeric_data"), Number(QStringLiteral("VALUE"), 1))) },
        { "a loop with a condition",
            QStringLiteral(
                "<block type=\"controls_whileUntil\"><field name=\"MODE\">UNTIL</field></block>") },
        { "a wait of a computed time",
            QStringLiteral("<block type=\"wait_ms\"><value name=\"MS\"><block "
                           "type=\"elapsed_time\"/></value></block>") },
    };
    // Each case starts with the six characters of "<block", which mid(6) cuts off. A new start
    // with a position is put in front, so type follows x and y in the same tag.
    for (const auto& other : others) {
        // Beside the loop, as a second program on the page.
        const QString beside = QStringLiteral("<block x=\"300\" y=\"10\"") + other.mXml.mid(6);
        // Replacing works in place, so it is done on a copy and each case begins with the
        // unchanged loop. The loop alone did have device code, so an empty answer is due to the
        // added block.
        ASSERT_TRUE(
            SetXml(QString(loop).replace(QStringLiteral("</xml>"), beside + QStringLiteral("</xml>"))))
            << other.mWhat;
        EXPECT_EQ(Eval(QStringLiteral("app.GetOrvcode()")).toString(), "") << other.mWhat;
    }
    // An empty page gives empty text too, so callers can't tell it from a program that has no
    // device code.
    Eval(QStringLiteral("app.Reset(); 0"));
    EXPECT_EQ(Eval(QStringLiteral("app.GetOrvcode()")).toString(), "");
}

// Blocks marked together for the same missing measurement are settled together: a choice in one is
// carried over to the other, as one undo step, while a block outside the group keeps its value.
TEST_F(BlockPageTest, UnderADisplayAMeasurementChosenInOneMarkedBlockResolvesAllOfThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    const QString measurements = QStringLiteral(
        "velmarin.choices('measurements').map(function (c) { return c[1]; }).filter(function (v) {"
        " return v !== ''; })");
    // The choices reach the page in a message of their own, so the list may still be empty when
    // the page is ready.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Eval(measurements + QStringLiteral(".length")).toInt() > 0; }, 10000));
    const QString chosen = Eval(measurements + QStringLiteral("[0]")).toString();
    const QString gone = QUuid::createUuid().toString();
    const QString other = QUuid::createUuid().toString();
    // Builds a data block that reads a measurement. The height comes from the last digit of the
    // id, so m1 lies at 100, m2 at 180 and m3 at 260 and the blocks do not overlap.
    auto reading = [](const QString& id, const QString& euid) {
        return QStringLiteral("<block type=\"write_numeric_data\" x=\"20\" y=\"%1\"><value name=\"VALUE\">"
                              "<block type=\"read_measurement\" id=\"%2\"><field name=\"Measurement Name\">%3"
                              "</field></block></value></block>")
            .arg(20 + 80 * id.right(1).toInt())
            .arg(id, euid);
    };
    ASSERT_TRUE(SetXml(QStringLiteral("<xml xmlns=\"https://developers.google.com/blockly/xml\">%1%2%3</xml>")
                           .arg(reading(QStringLiteral("m1"), gone), reading(QStringLiteral("m2"), gone),
                               reading(QStringLiteral("m3"), other))));
    // One of the ids names no block on the page, which must not stop the other two from being
    // marked.
    Eval(QStringLiteral("app.onResolveInvalidMeasurements(%1); 0")
             .arg(mTool->BuildInvalidMeasurementText(QUuid::fromString(gone),
                 { QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("no such block") })));
    const QString warned
        = QStringLiteral("['m1','m2','m3'].map(function (id) { var b ="
                         " velmarin.workspace().getBlockById(id);"
                         " return b.hasIcon(Blockly.icons.IconType.WARNING) ? 1 : 0; }).join('')");
    // One digit per block, 1 for a warning. The third stays 0 although its measurement is unknown
    // as well, because the call did not name it.
    EXPECT_EQ(Eval(warned).toString(), "110");

    const int steps = ZUndoStack::Instance()->ActiveIndex();
    // The choice is made in the second block, so that the first has to follow and the result can't
    // come from the order of the blocks.
    Eval(QStringLiteral("velmarin.workspace().getBlockById('m2').setFieldValue(%1, 'Measurement Name'); 0")
             .arg(Quoted(chosen)));
    const QString values
        = QStringLiteral("['m1','m2','m3'].map(function (id) { return"
                         " velmarin.workspace().getBlockById(id).getFieldValue('Measurement Name');"
                         " }).join(' ')");
    // The other block is changed in answer to an editor event, so the values are polled. The third
    // value must still be its own id.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Eval(values).toString() == QStringList({ chosen, chosen, other }).join(' ');
        },
        5000))
        << Eval(values).toString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Eval(warned).toString() == "000"; }, 5000))
        << Eval(warned).toString().toStdString();
    // The choice and what it set in the other block are one step.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ZUndoStack::Instance()->ActiveIndex() == steps + 1; }, 5000));
    // One report to the program for both changed fields. It also shows that loading the XML sent
    // none.
    EXPECT_EQ(Sent(64), 1);
    // Both reading blocks must have reached the generated program with the chosen id, not just the
    // fields on screen.
    EXPECT_EQ(GetLua().count(QStringLiteral("LuaBridgeReadMeasurement(\"%1\"").arg(chosen)), 2)
        << GetLua().toStdString();
}

// The same joint resolving, but with the marks coming from an import: the file lists the missing
// measurement and the page has to find the blocks that use it.
TEST_F(BlockPageTest, UnderADisplayImportedBlocksOfAMissingMeasurementAreMarkedAndResolvedTogether)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    const QString measurements = QStringLiteral(
        "velmarin.choices('measurements').map(function (c) { return c[1]; }).filter(function (v) {"
        " return v !== '' && v !== '{00000000-0000-0000-0000-000000000000}'; })");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Eval(measurements + QStringLiteral(".length")).toInt() > 0; }, 10000));
    const QString chosen = Eval(measurements + QStringLiteral("[0]")).toString();
    // A block file whose program reads a measurement this experiment lacks, in two blocks.
    const QString gone = QUuid::createUuid().toString();
    // The first place marker occurs twice and both are filled at once, so index 1 gives the outer
    // block w1 and the reading block r1. Fixed ids let the script find the blocks after the
    // import.
    auto reading = [&gone](int index) {
        return QStringLiteral(
            "<block type=\"write_numeric_data\" id=\"w%1\" x=\"20\" y=\"%2\"><value name=\"VALUE\">"
            "<block type=\"read_measurement\" id=\"r%1\"><field name=\"Measurement Name\">%3"
            "</field></block></value></block>")
            .arg(index)
            .arg(20 + 80 * index)
            .arg(gone);
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("gone.nbkx"));
    {
        // The scope closes the file, and so writes it out, before the page reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Besides the blocks, the file carries a descriptor that lists the measurement as invalid.
        // That entry uses the same id as the two blocks.
        out.write(QStringLiteral("<orvik-exported-code version=\"1.0\"><xml "
                                 "xmlns=\"https://developers.google.com/blockly/xml\">%1%2</xml>"
                                 "<hardware-descriptor><InvalidMeas EUID=\"%3\"/></hardware-descriptor>"
                                 "</orvik-exported-code>")
                      .arg(reading(1), reading(2), gone)
                      .toUtf8());
    }
    mAsker.AnswerFile(QStringLiteral("CodeChooseBlocksFile"), file);
    // The import asks two things, the file and whether to go on without the measurement, and both
    // answers must be ready before it starts.
    mAsker.Answer(QStringLiteral("CodeImportInvalidMeasurements"), ZAskButton::Ok);
    EXPECT_TRUE(Await(QStringLiteral("velmarin.importBlocks()")).toBool());
    // The block is tested before its icon, because while the import is still under way an id may
    // not be there yet; it then counts as 0 and the polling goes on.
    const QString warned
        = QStringLiteral("['r1','r2'].map(function (id) { var b = velmarin.workspace().getBlockById(id);"
                         " return b && b.hasIcon(Blockly.icons.IconType.WARNING) ? 1 : 0; }).join('')");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Eval(warned).toString() == "11"; }, 5000))
        << Eval(warned).toString().toStdString() << "\n"
        << GetXml().toStdString();
    // Two blocks use the measurement, but the question is asked once for the measurement and not
    // once per block.
    EXPECT_EQ(mAsker.RequestsOf(QStringLiteral("CodeImportInvalidMeasurements")).size(), 1);

    Eval(QStringLiteral("velmarin.workspace().getBlockById('r1').setFieldValue(%1, 'Measurement Name'); 0")
             .arg(Quoted(chosen)));
    const QString values
        = QStringLiteral("['r1','r2'].map(function (id) { return"
                         " velmarin.workspace().getBlockById(id).getFieldValue('Measurement Name');"
                         " }).join(' ')");
    // Only the first block was set, so the second id shows that it followed.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Eval(values).toString() == chosen + QLatin1Char(' ') + chosen; }, 5000))
        << Eval(values).toString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Eval(warned).toString() == "00"; }, 5000));
}

// The same block file imported twice: the page holds both copies, and both are marked as reading a
// measurement this experiment lacks.
TEST_F(BlockPageTest, UnderADisplayASecondImportOfTheSameFileMarksItsOwnBlocks)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    const QString gone = QUuid::createUuid().toString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("twice.nbkx"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The single argument fills both markers, so the block and the descriptor name the same
        // measurement.
        out.write(QStringLiteral(
            "<orvik-exported-code version=\"1.0\"><xml "
            "xmlns=\"https://developers.google.com/blockly/xml\">"
            "<block type=\"write_numeric_data\" id=\"w1\" x=\"20\" y=\"20\"><value name=\"VALUE\">"
            "<block type=\"read_measurement\" id=\"r1\"><field name=\"Measurement Name\">%1"
            "</field></block></value></block></xml>"
            "<hardware-descriptor><InvalidMeas EUID=\"%1\"/></hardware-descriptor>"
            "</orvik-exported-code>")
                      .arg(gone)
                      .toUtf8());
    }
    mAsker.AnswerFile(QStringLiteral("CodeChooseBlocksFile"), file);
    mAsker.Answer(QStringLiteral("CodeImportInvalidMeasurements"), ZAskButton::Ok);
    // Looks blocks up by type and not by id, because the ids of the second copy are not known in
    // advance. The length of the text is thus also the number of copies.
    const QString warned
        = QStringLiteral("velmarin.workspace().getBlocksByType('read_measurement', false).map(function (b) {"
                         " return b.hasIcon(Blockly.icons.IconType.WARNING) ? 1 : 0; }).join('')");
    EXPECT_TRUE(Await(QStringLiteral("velmarin.importBlocks()")).toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Eval(warned).toString() == "1"; }, 5000))
        << Eval(warned).toString().toStdString();
    mAsker.AnswerFile(QStringLiteral("CodeChooseBlocksFile"), file);
    mAsker.Answer(QStringLiteral("CodeImportInvalidMeasurements"), ZAskButton::Ok);
    EXPECT_TRUE(Await(QStringLiteral("velmarin.importBlocks()")).toBool());
    // Two marks, so the second import must have marked the new block and left the first one's mark
    // in place. Going by the file's id r1 would have reached the first copy again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Eval(warned).toString() == "11"; }, 5000))
        << Eval(warned).toString().toStdString() << "\n"
        << GetXml().toStdString();
    // The first copy keeps the file's ids; the second has ids of its own.
    EXPECT_TRUE(Eval(QStringLiteral("velmarin.workspace().getBlockById('r1') !== null")).toBool());
    // Confirms that the second import added a copy and did not replace the first.
    EXPECT_EQ(Eval(QStringLiteral("velmarin.workspace().getBlocksByType('read_measurement', false).length"))
                  .toInt(),
        2);
}
