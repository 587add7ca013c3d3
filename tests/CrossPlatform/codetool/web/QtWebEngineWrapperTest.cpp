/*
 * Tests the web page host with a real web engine and a page that records the calls it receives.
 * The fixture creates the page tool manager, and OpenEcho then builds the host, waits for the load
 * and for the bridge object in the page. From there the tests run scripts through Eval and read
 * the recorded calls back, or watch signals, the log and the scripted asker. Most outcomes arrive
 * from another process, so they are awaited with the event loop running. The host is destroyed
 * before the manager whose tool it uses.
 */
#include "tests/CrossPlatform/codetool/web/WebEngineTestSetup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/codetool/QtWebEngineWrapper.h"
#include "CrossPlatform/codetool/SenseAndControlBridge.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDesktopServices>
#include <QFile>
#include <QInputDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

#include <memory>

namespace {

// The fixture folder comes from the environment; with the variable unset the path would start at
// "/www/".
QString FixturePage(const QString& name)
{
    return qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QStringLiteral("/www/") + name;
}

// Takes the desktop's part for web addresses while it lives.
class DesktopOpener : public QObject
{
    Q_OBJECT

public:
    DesktopOpener()
    {
        // Qt finds the handler by its name, so Open has to remain a slot that takes a QUrl. Both
        // schemes are registered because the handler is looked up by scheme.
        for (const char* scheme : { "http", "https" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~DesktopOpener() override
    {
        // Qt keeps the bare object pointer of a handler, so the registration must end with this
        // object.
        for (const char* scheme : { "http", "https" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> mUrls;

public slots:
    void Open(const QUrl& url) { mUrls.append(url); }
};

// The echo page in a page host over the page tool manager's code tool.
class QtWebEngineWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The web engine needs preparation before the application object exists, which is too late
        // to make up for here.
        ASSERT_TRUE(gWebEnginePrepared);
        PageToolManager::Create();
        mTool = PageToolManager::Instance()->GetSenseAndControlTool();
    }
    void TearDown() override
    {
        // The host works with the manager's tool, so it has to go first.
        mHost.reset();
        PageToolManager::Destroy();
    }
    // The echo page loaded, its channel up.
    void OpenEcho()
    {
        // Call this through ASSERT_NO_FATAL_FAILURE: a failed ASSERT here leaves just this method,
        // and the test would go on with a page that is not ready.
        mHost = std::make_unique<QtWebEngineWrapper>(FixturePage(QStringLiteral("echo.html")));
        ASSERT_NE(mHost->GetView(), nullptr);
        // A script sent before the first load has ended gets its answer only much later.
        QSignalSpy loads(mHost->GetView()->page(), &QWebEnginePage::loadFinished);
        ASSERT_TRUE(loads.wait(20000));
        // The end of the load does not mean that the channel is up, so the page is asked until
        // bridge exists. The typeof test keeps an undeclared name from throwing.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return Eval(QStringLiteral("typeof bridge !== 'undefined' && bridge !== null")).toBool();
            },
            20000));
    }
    QWebEnginePage& Page() { return *mHost->GetView()->page(); }
    QVariant Eval(const QString& js) { return RunInPage(Page(), js); }
    QStringList Calls() { return Eval(QStringLiteral("calls")).toStringList(); }
    QStringList CallsStartingWith(const QString& start)
    {
        // The start is escaped because it usually holds an opening bracket, which would otherwise
        // begin a group. With the bracket, "initialize(" does not match "initializeUnitStrings(".
        return Calls().filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(start)));
    }

    SenseAndControlTool* mTool = nullptr;
    ScriptedAsker mAsker;
    std::unique_ptr<QtWebEngineWrapper> mHost;
};

} // namespace

TEST_F(QtWebEngineWrapperTest, EveryLoadGivesThePageItsLanguageTextsAndUnitNamesOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenEcho());
    const QString language = ZLocaleSettings::GetLanguageAbbreviation();
    // The unit names come after the language texts, so once they are there both calls can be
    // checked.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !CallsStartingWith("initializeUnitStrings(").isEmpty(); }, 10000));
    const QStringList inits = CallsStartingWith(QStringLiteral("initialize("));
    ASSERT_EQ(inits.size(), 1) << Calls().join('\n').toStdString();
    const QString initStart = QStringLiteral("initialize(\"%1\",").arg(language);
    ASSERT_TRUE(inits.first().startsWith(initStart)) << inits.first().toStdString();
    // Cuts the recorded call down to its JSON argument: the start with the language goes here, the
    // closing bracket with chop(1). The parsed documents are compared, so spacing and the order of
    // keys do not matter.
    QString strings = inits.first().mid(initStart.size());
    strings.chop(1);
    EXPECT_EQ(QJsonDocument::fromJson(strings.toUtf8()),
        QJsonDocument::fromJson(mTool->BuildStringJSONObject().toUtf8()));
    const QStringList units = CallsStartingWith(QStringLiteral("initializeUnitStrings("));
    ASSERT_EQ(units.size(), 1);
    QString unitTable = units.first().mid(QStringLiteral("initializeUnitStrings(").size());
    unitTable.chop(1);
    const QJsonDocument unitDocument = QJsonDocument::fromJson(unitTable.toUtf8());
    EXPECT_EQ(unitDocument, QJsonDocument::fromJson(mTool->BuildRotationalUnitStringJSONObject().toUtf8()));
    EXPECT_TRUE(unitDocument.object().contains(QStringLiteral("2560"))) << unitTable.toStdString();
    // Both calls were found exactly once above, so their positions in the list give the order in
    // which the page got them.
    EXPECT_LT(Calls().indexOf(inits.first()), Calls().indexOf(units.first()));

    // The page reloads itself: one more of each, in the new document.
    QSignalSpy loads(&Page(), &QWebEnginePage::loadFinished);
    // The script ends in 0 so that it has a plain value to answer with. The spy exists already and
    // cannot miss the load.
    Eval(QStringLiteral("location.reload(); 0"));
    ASSERT_TRUE(loads.wait(20000));
    // Session storage outlives the reload while the page's variables do not. The counter therefore
    // goes on to 2, and the list of calls below holds one initialize of the new document.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return Eval(QStringLiteral("sessionStorage.getItem('initialized')")).toString() == "2"; },
        10000));
    EXPECT_EQ(Eval(QStringLiteral("sessionStorage.getItem('loads')")).toString(), "2");
    EXPECT_EQ(CallsStartingWith(QStringLiteral("initialize(")).size(), 1);

    // A load that failed is answered the same way.
    ASSERT_TRUE(QMetaObject::invokeMethod(mHost.get(), "finishedLoading", Q_ARG(bool, false)));
    // The page was not loaded again here, just the host's slot called with false; the counter
    // going from 2 to 3 shows that the texts were sent all the same.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return Eval(QStringLiteral("sessionStorage.getItem('initialized')")).toString() == "3"; },
        10000));
}

TEST_F(QtWebEngineWrapperTest, AMissingPageStillFinishesItsLoad)
{
    mHost = std::make_unique<QtWebEngineWrapper>(FixturePage(QStringLiteral("missing.html")));
    QSignalSpy loads(mHost->GetView()->page(), &QWebEnginePage::loadFinished);
    ASSERT_TRUE(loads.wait(20000));
    // The signal itself has to come, with false as its argument: whoever waits for the load is
    // released by a failure too.
    EXPECT_FALSE(loads.first().first().toBool());
}

TEST_F(QtWebEngineWrapperTest, RequestsAreHandledWithinTheCallAndTheLanguageSignalAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenEcho());
    QSignalSpy scripts(mTool, &SenseAndControlTool::runJavaScript);
    // Connected after the host's own connections, so each sees whether the tool already ran.
    int scriptsWhenSent = -1;
    // Both start values stand for "not seen": -1 differs from a count of 0 scripts, and true makes
    // the check below fail if the signal never came.
    bool readyWhenLoaded = true;
    QObject::connect(mHost->GetBridge(), &SenseAndControlBridge::SignalSendMessage,
        [&] { scriptsWhenSent = scripts.count(); });
    // Slots run in the order of their connection. A tool that is not ready yet at this point was
    // not told within the signal but gets the news later.
    QObject::connect(mHost->GetBridge(), &SenseAndControlBridge::SignalLanguageLoaded,
        [&] { readyWhenLoaded = mTool->IsPageReady(); });
    Eval(QStringLiteral(
        "bridge.LanguageLoaded(); bridge.sendMessage(JSON.stringify({method: 70, id: 'e1'})); 0"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return mTool->IsPageReady(); }, 10000));
    EXPECT_FALSE(readyWhenLoaded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scriptsWhenSent >= 0; }, 10000));
    // The count was taken inside the signal, after the host's slot, so at least one script shows
    // that the request was answered before the call returned.
    EXPECT_GE(scriptsWhenSent, 1);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !CallsStartingWith(QStringLiteral("receive")).isEmpty(); }, 10000));
    // Eight characters are the word "receive" and the one after it. What is left must be JSON to
    // its very end, as the parser refuses trailing text.
    const QString reply = CallsStartingWith(QStringLiteral("receive")).first().mid(8);
    const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
    EXPECT_EQ(object.value(QStringLiteral("id")).toString(), "e1");
    EXPECT_EQ(object.value(QStringLiteral("result")).toObject(), QJsonObject());

    // A blocking call of the tool gets the page's own answer.
    EXPECT_EQ(mTool->CallPageAndWait(QStringLiteral("app.GetXML()")), "<xml>echo</xml>");
}

TEST_F(QtWebEngineWrapperTest, ThePageStaysOnItsFolderAndClickedWebLinksGoToTheDesktop)
{
    ASSERT_NO_FATAL_FAILURE(OpenEcho());
    // Kept to show at the end that none of the navigations moved the page.
    const QUrl echo = Page().url();
    const QWebEngineSettings* settings = mHost->GetView()->settings();
    for (QWebEngineSettings::WebAttribute off :
        { QWebEngineSettings::PluginsEnabled, QWebEngineSettings::LocalContentCanAccessRemoteUrls,
            QWebEngineSettings::JavascriptCanOpenWindows })
        EXPECT_FALSE(settings->testAttribute(off)) << off;
    EXPECT_TRUE(settings->testAttribute(QWebEngineSettings::LocalStorageEnabled));
    EXPECT_EQ(mHost->GetView()->contextMenuPolicy(), Qt::NoContextMenu);

    // Has to be in place before the click, or the address would go to the real desktop.
    DesktopOpener opener;
    LogCapture log;
    Eval(QStringLiteral("document.getElementById('away').click(); 0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.mUrls.isEmpty(); }, 10000));
    // The click has two effects: the address is handed to the desktop once, and the navigation
    // inside the page is refused and logged.
    EXPECT_EQ(opener.mUrls, QList<QUrl>({ QUrl(QStringLiteral("https://example.org/")) }));
    EXPECT_TRUE(log.Contains(QStringLiteral("navigation refused: https://example.org/")));

    // Navigations the page starts itself go nowhere, also to the web.
    const struct
    {
        const char* mScript;
        // A part of the expected log line. For the sibling folder it is just the end of the
        // address, since the beginning depends on where the fixtures lie.
        const char* mRefused;
    } cases[] = {
        { "location.href = 'https://example.org/self'; 0", "navigation refused: https://example.org/self" },
        { "location.href = 'file:///etc/hostname'; 0", "navigation refused: file:///etc/hostname" },
        // A folder whose name only begins like the page's.
        { "location.href = location.href.replace('/www/', '/www-other/'); 0", "/www-other/echo.html" },
        { "location.href = 'data:text/html,<p>x</p>'; 0", "navigation refused: data:text/html" },
    };
    for (const auto& test : cases) {
        Eval(QString::fromLatin1(test.mScript));
        // Waiting for the refusal of one case before starting the next keeps a later navigation
        // from replacing one that is still undecided.
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.Contains(QString::fromLatin1(test.mRefused)); }, 10000))
            << test.mScript;
    }
    // A refused window.open returns null to the script, which String turns into "null".
    EXPECT_EQ(Eval(QStringLiteral("String(window.open('https://example.org/new'))")).toString(), "null");
    // Still the one address of the click: the script's own move to a web address was not passed on
    // to the desktop.
    EXPECT_EQ(opener.mUrls.size(), 1);
    EXPECT_EQ(Page().url(), echo);
    EXPECT_EQ(Eval(QStringLiteral("document.getElementById('away') !== null")).toBool(), true);
}

// Scripts, pictures, fetches and XMLHttpRequests are no navigations: the page's interceptor holds them to
// its folder.
TEST_F(QtWebEngineWrapperTest, ThePageReadsOnlyTheFilesOfItsFolder)
{
    // The file really exists and can be read, so a failed request below comes from the page's
    // limits and not from a missing file.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QFile secret(outside.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    ASSERT_NO_FATAL_FAILURE(OpenEcho());
    LogCapture log;
    const QString inside = QUrl::fromLocalFile(FixturePage(QStringLiteral("echo.html"))).toString();
    const QString away = QUrl::fromLocalFile(secret.fileName()).toString();
    // What a request of the page read, or "failed".
    const auto read = [&](const QString& how, const QString& url) {
        // Both variants reset window.got and set it when the answer comes, which is what the wait
        // below looks for. The XMLHttpRequest is judged by its text and not by its status, as a
        // file address has no HTTP status. Six characters are enough to hold the whole word
        // "secret", so a successful read of the outside file would return exactly that.
        const QString script = how == QLatin1String("xhr")
            ? QStringLiteral("(function () { window.got = undefined; var r = new XMLHttpRequest();"
                             " r.onload = function () { window.got = r.responseText.length > 0 ? "
                             "r.responseText.slice(0, 6)"
                             " : 'failed'; }; r.onerror = function () { window.got = 'failed'; };"
                             " r.open('GET', %1); r.send(); return 0; })()")
            : QStringLiteral("window.got = undefined; fetch(%1).then(function (r) { return r.text(); })"
                             ".then(function (t) { window.got = t.slice(0, 6); }, function () { window.got = "
                             "'failed'; }); 0");
        Eval(script.arg(QStringLiteral("'") + url + QStringLiteral("'")));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return Eval(QStringLiteral("window.got !== undefined")).toBool(); }, 10000))
            << qPrintable(how) << " " << qPrintable(url);
        return Eval(QStringLiteral("String(window.got)")).toString();
    };
    EXPECT_EQ(read(QStringLiteral("xhr"), away), "failed");
    EXPECT_EQ(read(QStringLiteral("fetch"), away), "failed");
    EXPECT_TRUE(log.Contains(QStringLiteral("code page: request blocked: ") + away));
    // The counterpart to the refusals: the same kind of request works within the folder, so the
    // failures above are not due to XMLHttpRequest itself.
    EXPECT_NE(read(QStringLiteral("xhr"), inside), "failed");
    // A picture from outside never loads.
    Eval(QStringLiteral(
        "window.got = undefined; var i = new Image(); i.onload = function () { window.got = 'loaded'; };"
        " i.onerror = function () { window.got = 'failed'; }; i.src = '%1'; 0")
             .arg(away));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Eval(QStringLiteral("window.got !== undefined")).toBool(); }, 10000));
    // The onerror branch must have run; "loaded" would mean that the picture request got through.
    EXPECT_EQ(Eval(QStringLiteral("String(window.got)")).toString(), "failed");
}

TEST_F(QtWebEngineWrapperTest, APageProcessThatEndsIsSaidAndTheProgramGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(OpenEcho());
    // Listens before the process is ended, so the signal cannot slip by.
    QSignalSpy stopped(mHost.get(), &QtWebEngineWrapper::PageStopped);
    const qint64 pid = Page().renderProcessPid();
    // This check guards the kill below: a pid of 0 would send the signal to the test's own process
    // group.
    ASSERT_GT(pid, 0);
    // SIGKILL cannot be caught, so the page's process has no chance to end in an orderly way or
    // report anything itself.
    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    ASSERT_TRUE(stopped.wait(10000));
    EXPECT_EQ(stopped.first().first().toString(),
        ZResourceManager::GetString(QtWebEngineWrapper::PageProcessEndedText));
}

TEST_F(QtWebEngineWrapperTest, ConfirmAndPromptAskThroughTheAskerWithThePageTextAsPlainText)
{
    ASSERT_NO_FATAL_FAILURE(OpenEcho());
    // The script's confirm blocks until the asker has answered, so the answer is laid ready before
    // Eval.
    mAsker.Answer(QStringLiteral("CodePageConfirm"), ZAskButton::No);
    EXPECT_EQ(Eval(QStringLiteral("String(confirm('<b>Q?</b>'))")).toString(), "false");
    mAsker.Answer(QStringLiteral("CodePageConfirm"), ZAskButton::Yes);
    EXPECT_EQ(Eval(QStringLiteral("String(confirm('Q?'))")).toString(), "true");
    const QList<ScriptedAsker::Request> confirms = mAsker.RequestsOf(QStringLiteral("CodePageConfirm"));
    ASSERT_EQ(confirms.size(), 2);
    // The tags arrive as they were written, neither removed nor escaped.
    EXPECT_EQ(confirms.first().mQuestion.mText, "<b>Q?</b>");
    EXPECT_TRUE(confirms.first().mQuestion.mTitle.isEmpty());
    EXPECT_EQ(confirms.first().mQuestion.mButtons, ZAskButton::Yes | ZAskButton::No);
    // No button is preselected, so the question names neither Yes nor No as its default.
    EXPECT_EQ(confirms.first().mQuestion.mDefaultButton, ZAskButton::NoButton);

    mAsker.AnswerDialog(QStringLiteral("CodePagePrompt"), [](QDialog&) { return int(QDialog::Rejected); });
    // A rejected dialog gives the page null, as a browser does on Cancel, and not the start text
    // "x".
    EXPECT_EQ(Eval(QStringLiteral("String(prompt('Name?', 'x'))")).toString(), "null");
    QString shownText;
    QString startText;
    // Starts as AutoText, the value also used when no label is found, so the PlainText check fails
    // in both cases.
    Qt::TextFormat format = Qt::AutoText;
    mAsker.AnswerDialog(QStringLiteral("CodePagePrompt"), [&](QDialog& dialog) {
        // The cast relies on the prompt being a QInputDialog; another kind of dialog would need a
        // different way to its label and text.
        auto& input = static_cast<QInputDialog&>(dialog);
        const QLabel* label = input.findChild<QLabel*>();
        shownText = label != nullptr ? label->text() : QString();
        format = label != nullptr ? label->textFormat() : Qt::AutoText;
        startText = input.textValue();
        // Differs from the start text, so "Ada" in the page proves that the entered value was
        // returned.
        input.setTextValue(QStringLiteral("Ada"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(Eval(QStringLiteral("prompt('<i>Name?</i>', 'x')")).toString(), "Ada");
    EXPECT_EQ(shownText, "<i>Name?</i>");
    EXPECT_EQ(format, Qt::PlainText);
    // The second argument of the page's prompt, 'x', is what the input field held when the dialog
    // opened.
    EXPECT_EQ(startText, "x");
}

TEST_F(QtWebEngineWrapperTest, WithoutACodeToolTheHostIsEmptyAndScriptsStillAnswer)
{
    // Takes away the manager that SetUp created, before the host is built. mTool keeps its old
    // value and must not be used from here on; TearDown calls Destroy once more.
    PageToolManager::Destroy();
    mHost = std::make_unique<QtWebEngineWrapper>(FixturePage(QStringLiteral("echo.html")));
    EXPECT_EQ(mHost->GetView(), nullptr);
    EXPECT_EQ(mHost->GetBridge(), nullptr);
    EXPECT_EQ(mHost->layout(), nullptr);
    // The slot is called by name as at the end of a load. It has to get by without view, bridge
    // and tool; true means that the slot was found and called.
    EXPECT_TRUE(QMetaObject::invokeMethod(mHost.get(), "finishedLoading", Q_ARG(bool, true)));

    // A caller waiting for the page goes on at once.
    int answers = 0;
    // Set to a valid value first, so the invalid one expected below can only have come from the
    // callback.
    QVariant answer = QStringLiteral("unset");
    const RunJavaScriptCallback callback([&](const QVariant& result) {
        ++answers;
        answer = result;
    });
    // Caller and host share a thread, so the slot runs within invokeMethod and the callback's
    // count can be checked without an event loop.
    EXPECT_TRUE(QMetaObject::invokeMethod(mHost.get(), "runJavaScript", Q_ARG(QString, QStringLiteral("1")),
        Q_ARG(RunJavaScriptCallback, callback)));
    EXPECT_EQ(answers, 1);
    // An invalid QVariant is the answer when there is no page to run the script; a result of 1
    // would mean that it had run.
    EXPECT_FALSE(answer.isValid());
}

#include "QtWebEngineWrapperTest.moc"
