#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/codetool/PageScriptHost.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace {

class ClickCounter : public QWidget
{
public:
    int mPresses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++mPresses; }
};

// A tool whose page is the JavaScript host; keys 0, 3 and 38 answer which key ran.
class SenseAndControlToolPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int key : { 0, 3, 38 })
            mTool.BindHandlerForTest(key, [key](const QJsonObject&, QJsonObject& result) {
                result.insert(QStringLiteral("ran"), key);
            });
    }

    SenseAndControlTool mTool;
    PageScriptHost mHost { &mTool };
};

TEST_F(SenseAndControlToolPageTest, TheTableHoldsEveryCommandKeyButTheTwoThatNameTheirFunction)
{
    SenseAndControlTool fresh;
    QList<int> keys = fresh.GetHandlers().keys();
    std::sort(keys.begin(), keys.end());
    QList<int> expected { -8, -7, -6, -5, -4, -1 };
    for (int key = 0; key <= 69; ++key)
        expected << key;
    EXPECT_EQ(keys, expected);
    // Its Qt interface, in order.
    const QMetaObject& meta = SenseAndControlTool::staticMetaObject;
    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods << QString::fromLatin1(meta.method(i).methodSignature());
    EXPECT_EQ(methods,
        QStringList({ "quitEventLoop()", "signalEnableCodeExecutionChanged(bool)",
            "runJavaScript(QString,RunJavaScriptCallback)", "warningMessage(QString)", "sendMessage(QString)",
            "LanguageLoaded()", "ExecutionError(LuaThread::Error)", "WriteTextValueToUED(QString,QString)",
            "WriteNumericValueToUED(QString,double,double)", "ProgramFinsished()", "GetLanguageCode()",
            "BuildStringJSONObject()", "BuildRotationalUnitStringJSONObject()" }));
    // Its two other faces answer by name too.
    EXPECT_EQ(fresh.qt_metacast("ISavable"), static_cast<void*>(static_cast<ISavable*>(&fresh)));
    EXPECT_EQ(
        fresh.qt_metacast("ZEventHandlerHost"), static_cast<void*>(static_cast<ZEventHandlerHost*>(&fresh)));
}

TEST_F(SenseAndControlToolPageTest, ARequestGetsExactlyOneReplyWithItsIdAndTheResultOfItsCommand)
{
    struct Case
    {
        const char* mRequest;
        const char* mId;
        int mRan; // -1: empty result
    };
    const Case cases[] = {
        { R"({"method":70,"id":"a"})", "a", -1 },
        { R"({"method":3.9,"id":"b","params":7})", "b", 3 },
        { R"({"method":-3,"id":"c","params":{"Function":38.7}})", "c", 38 },
        { R"({"method":-2,"id":"d","params":{}})", "d", 0 },
        { R"({"method":-3,"id":"e","params":{"Function":"38"}})", "e", 0 },
        { R"({"method":-3,"id":"f","params":{"Function":1e300}})", "f", -1 },
        { R"({"method":1e300,"id":"g"})", "g", -1 },
        { R"({"method":-1e300,"id":"h"})", "h", -1 },
        { R"({"method":3,"id":"","other":[1,2]})", "", 3 },
    };
    for (const Case& test : cases) {
        mHost.ClearCalls();
        mTool.sendMessage(QString::fromUtf8(test.mRequest));
        ASSERT_EQ(mHost.Scripts().size(), 1) << test.mRequest;
        const QString script = mHost.Scripts().first();
        EXPECT_TRUE(script.startsWith(QStringLiteral("nativeBridge.receive({\n"))) << script.toStdString();
        EXPECT_TRUE(script.endsWith(QStringLiteral("}\n);"))) << script.toStdString();
        const QList<QJsonObject> replies = mHost.Replies();
        ASSERT_EQ(replies.size(), 1) << test.mRequest;
        EXPECT_EQ(replies.first().keys(), QStringList({ "id", "result" })) << test.mRequest;
        EXPECT_EQ(replies.first().value("id").toString(), QString::fromUtf8(test.mId));
        const QJsonObject result = replies.first().value("result").toObject();
        if (test.mRan < 0)
            EXPECT_TRUE(result.isEmpty()) << test.mRequest;
        else
            EXPECT_EQ(result.value("ran").toInt(-1), test.mRan) << test.mRequest;
    }
}

TEST_F(SenseAndControlToolPageTest, RequestsThatAreNoObjectOrLackANumberAndAnIdTextGetNoReply)
{
    int ran = 0;
    mTool.BindHandlerForTest(1, [&ran](const QJsonObject&, QJsonObject&) { ++ran; });
    for (const char* request :
        { "", "not json", "[{\"method\":1,\"id\":\"a\"}]", "\"text\"", "12", R"({"method":"1","id":"a"})",
            R"({"method":1,"id":7})", R"({"method":1})", R"({"id":"a"})", R"({"method":null,"id":"a"})",
            R"({"method":NaN,"id":"a"})", R"({"method":1,"id":"a")", R"({"method":true,"id":"a"})" }) {
        mTool.sendMessage(QString::fromUtf8(request));
        EXPECT_TRUE(mHost.Scripts().isEmpty()) << request;
    }
    EXPECT_EQ(ran, 0);
}

TEST_F(SenseAndControlToolPageTest, TextsInAResultArriveIntact)
{
    const QString text = QStringLiteral("a\"b\\c'd\ne\r\tf\u2028g</script>");
    mTool.BindHandlerForTest(
        5, [&text](const QJsonObject&, QJsonObject& result) { result.insert(QStringLiteral("Name"), text); });
    mTool.sendMessage(QStringLiteral(R"({"method":5,"id":"x"})"));
    ASSERT_EQ(mHost.Replies().size(), 1);
    EXPECT_EQ(mHost.Replies().first().value("result").toObject().value("Name").toString(), text);
}

TEST_F(SenseAndControlToolPageTest, BlockXmlReachesThePageUnchangedWhateverItHolds)
{
    const QString xml = QStringLiteral("<xml a='1'>\\n \\' back\\slash\r\n\ttab \u2028 \u2029 \"q\"</xml>");
    mTool.LanguageLoaded();
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("PageToolManager"));
    QDomElement code = document.createElement(QStringLiteral("SenseAndControl"));
    code.setAttribute(QStringLiteral("SenseAndControlXML"), xml);
    parent.appendChild(code);
    mTool.Load(parent);
    const QList<PageScriptHost::Call> calls = mHost.CallsOf(QStringLiteral("SetXML"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().mArguments.value(0).toString(), xml);
    EXPECT_EQ(SenseAndControlTool::EscapeForApostrophes(QStringLiteral("plain <x/>")),
        QStringLiteral("plain <x/>"));
}

TEST_F(SenseAndControlToolPageTest, NestedBlockingCallsEachEndWithTheirOwnAnswer)
{
    mHost.SetAnswer(QStringLiteral("GetXML"), QStringLiteral("outer"));
    mHost.SetAnswer(QStringLiteral("GetLua"), QStringLiteral("inner"));
    mHost.SetHeld(true);
    QString inner;
    QStringList order;
    mHost.SetOnScript([&](const QString& js) {
        if (js == QLatin1String("app.GetXML()")) {
            QTimer::singleShot(0, &mTool, [&] {
                inner = mTool.CallPageAndWait(QStringLiteral("app.GetLua()"));
                order << QStringLiteral("inner returned");
                // The outer call still waits: its answer has not come.
                QTimer::singleShot(0, &mTool, [&] { mHost.Release(0); });
            });
        } else if (js == QLatin1String("app.GetLua()")) {
            // The inner answer comes first.
            QTimer::singleShot(0, &mTool, [&] { mHost.Release(1); });
        }
    });
    const QString outer = mTool.CallPageAndWait(QStringLiteral("app.GetXML()"));
    order << QStringLiteral("outer returned");
    EXPECT_EQ(outer, QStringLiteral("outer"));
    EXPECT_EQ(inner, QStringLiteral("inner"));
    EXPECT_EQ(order, QStringList({ "inner returned", "outer returned" }));
}

TEST_F(SenseAndControlToolPageTest, WithoutAPageACallAnswersNothingAtOnce)
{
    SenseAndControlTool alone;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(alone.CallPageAndWait(QStringLiteral("app.GetXML()")), QString());
    EXPECT_FALSE(alone.CallPageAndWaitForValue(QStringLiteral("app.GetLua()")).isValid());
    EXPECT_LT(clock.elapsed(), SenseAndControlTool::PageCallTimeoutMs);
    // A script that throws, or a function the page lacks, answers empty too.
    EXPECT_EQ(mTool.CallPageAndWait(QStringLiteral("app.NoSuchFunction()")), QString());
    EXPECT_EQ(mTool.CallPageAndWait(QStringLiteral("app.GetXML()")), QString());
}

TEST_F(SenseAndControlToolPageTest, APageThatDoesNotAnswerIsGivenUpAndItsLateAnswerTouchesNothing)
{
    LogCapture log;
    mTool.SetPageCallTimeoutForTest(50);
    mHost.SetAnswer(QStringLiteral("GetLua"), QStringLiteral("late"));
    mHost.SetHeld(true);
    EXPECT_EQ(mTool.CallPageAndWait(QStringLiteral("app.GetLua()")), QString());
    EXPECT_TRUE(log.Contains(QStringLiteral("did not answer in time")));
    ASSERT_EQ(mHost.HeldCount(), 1);
    // A call whose tool went before the answer came.
    auto* gone = new SenseAndControlTool;
    PageScriptHost host(gone);
    host.SetHeld(true);
    gone->SetPageCallTimeoutForTest(50);
    EXPECT_EQ(gone->CallPageAndWait(QStringLiteral("app.GetXML()")), QString());
    delete gone;
    host.Release(0);
    mHost.Release(0);
    mHost.SetHeld(false);
    EXPECT_EQ(mTool.CallPageAndWait(QStringLiteral("app.GetLua()")), QStringLiteral("late"));
}

TEST_F(SenseAndControlToolPageTest, AWaitingCallLeavesUserInputUntilItHasItsAnswer)
{
    ClickCounter widget;
    widget.resize(50, 50);
    widget.show();
    ASSERT_NE(widget.windowHandle(), nullptr);
    mHost.SetHeld(true);
    int pressesDuringCall = -1;
    mHost.SetOnScript([&](const QString&) {
        QTimer::singleShot(0, &mTool, [&] {
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                widget.windowHandle(), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                QEvent::MouseButtonPress);
            QTimer::singleShot(0, &mTool, [&] {
                QTimer::singleShot(0, &mTool, [&] {
                    pressesDuringCall = widget.mPresses;
                    mHost.Release(0);
                });
            });
        });
    });
    mTool.CallPageAndWait(QStringLiteral("app.GetXML()"));
    EXPECT_EQ(pressesDuringCall, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.mPresses == 1; }, 2000));
}

TEST_F(SenseAndControlToolPageTest, PageEventsNameTheirTargetAndCarryTheirPayload)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    mTool.SetViewModelIdsForTest(first, second);
    mTool.RaisePageEvent(second, QStringLiteral("RecordingStopped"), QStringLiteral("LastError:0"));
    mTool.RaisePageEvent(first, QStringLiteral("Name%2"), QString());
    EXPECT_EQ(mHost.Scripts().first(),
        QStringLiteral("(new EventManager()).Raise('%1','RecordingStopped',{LastError:0});")
            .arg(second.toString()));
    EXPECT_EQ(mHost.Events(),
        QStringList({ second.toString() + QStringLiteral("|RecordingStopped|{\"LastError\":0}"),
            first.toString() + QStringLiteral("|Name%2|{}") }));
}

} // namespace
