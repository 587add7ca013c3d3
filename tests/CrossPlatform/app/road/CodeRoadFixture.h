#pragma once
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/support/codetool/PageScriptHost.h"

#include "CrossPlatform/codetool/QtWebEngineWrapper.h"
#include "CrossPlatform/codetool/SenseAndControlDialog.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <iostream>
#include <memory>
#include <utility>

// The block page's answer to a script (invalid when none came within 10 s).
inline QVariant EvalInPage(QtWebEngineWrapper& host, const QString& js)
{
    auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    host.GetView()->page()->runJavaScript(js, [answer](const QVariant& result) {
        answer->second = result;
        answer->first = true;
    });
    if (!QTest::qWaitFor([answer] { return answer->first; }, 10000))
        return QVariant();
    return answer->second;
}

// A script text literal for a value placed into a page call.
inline QString QuotedForPage(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// The code tool in the road's main window: its window opened by its tool-bar button, and Record Data
// in the tool's own window. Under a display the window holds the real block page in the web engine,
// and the story's blocks are placed on it; offscreen no web view can be hosted, the window opens
// without its page, and a page double stands in, sending the page's requests and answering its calls
// with the Lua the page's generator writes for the same blocks.
class CodeRoadFixture : public RoadSoundFixture
{
protected:
    static constexpr int RecordTimeoutMs = 10000;
    static constexpr int ChooseFileMethod = -7;
    static constexpr int ImportBlocksMethod = 33;
    static constexpr int SetHasBlocksMethod = 65;

    void TearDown() override
    {
        if (ZExperimentControl* control = ZExperimentControl::Instance(); control && !control->IsIdle())
            control->Stop();
        mPage.reset();
        RoadSoundFixture::TearDown();
    }

    // The main window's code-tool button shows the tool's window, with its block page loaded or, where
    // the platform hosts no web view, the page double in its place, loaded as the page tells the tool
    // it is.
    SenseAndControlDialog* OpenTheCodeTool()
    {
        QAction* action = Window()->GetSenseAndControlAction();
        EXPECT_NE(action, nullptr);
        if (!action || !ClickToolBarButtonOf(action))
            return nullptr;
        SenseAndControlDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<SenseAndControlDialog*>(widget))
                dialog = found;
        }
        EXPECT_TRUE(dialog && dialog->isVisible()) << "the code tool's window did not open";
        mTool = PageToolManager::Instance()->GetSenseAndControlTool();
        EXPECT_NE(mTool, nullptr);
        if (!dialog || !mTool)
            return nullptr;
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            mHost = dialog->GetPageHost();
            EXPECT_NE(mHost, nullptr)
                << "no block page under a display: " << qPrintable(dialog->GetMessageLabel()->text());
            if (!mHost)
                return nullptr;
            const bool loaded = QTest::qWaitFor(
                [this] {
                    return EvalInPage(*mHost,
                        QStringLiteral("typeof velmarin !== 'undefined' && velmarin.workspace() !== null"))
                        .toBool();
                },
                30000);
            EXPECT_TRUE(loaded) << "the block page did not load";
            RecordProperty("block_page", "the real block page in the web engine");
            return loaded ? dialog : nullptr;
        }
        RecordProperty("block_page", "offscreen: the page double stands in for the block page");
        std::cout
            << "[ NOTE     ] offscreen no web view is hosted: a page double stands in for the block page; "
               "test_app_road_display runs this case on the real page\n";
        mPage = std::make_unique<PageScriptHost>(mTool);
        mTool->LanguageLoaded();
        return dialog;
    }
    bool OnTheRealPage() const { return mHost != nullptr; }
    // A promise's value in the page, once it has settled.
    QVariant SettledInPage(const QString& js)
    {
        EvalInPage(*mHost,
            QStringLiteral(
                "window.settled = false; Promise.resolve(%1).then(function (v) { window.answer = v;"
                " window.settled = true; }); 0")
                .arg(js));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return EvalInPage(*mHost, QStringLiteral("window.settled")).toBool(); }, 10000));
        return EvalInPage(*mHost, QStringLiteral("window.answer"));
    }
    // A code output made as the page's data-set block makes it: its id, empty when none was made.
    QString MakeCodeOutput(const QString& name)
    {
        if (OnTheRealPage())
            return SettledInPage(QStringLiteral("velmarin.createDataSet(%1, true)").arg(QuotedForPage(name)))
                .toString();
        const QJsonObject made = Request(3, { { QStringLiteral("name"), name } });
        return made.value(QStringLiteral("result")).toBool()
            ? made.value(QStringLiteral("MeasurementEUID")).toString()
            : QString();
    }
    // The blocks placed on the page as a saved experiment's program is, until the tool knows the page
    // holds blocks; the page double gives the Lua the page's generator writes for them.
    bool PlaceBlocks(const QString& xml, const QString& lua)
    {
        if (OnTheRealPage()) {
            if (!EvalInPage(*mHost, QStringLiteral("app.SetXML(%1)").arg(QuotedForPage(xml))).toBool())
                return false;
        } else {
            Request(SetHasBlocksMethod, { { QStringLiteral("hasBlocks"), true } });
            ThePageProgramIs(lua);
        }
        return QTest::qWaitFor([this] { return mTool->HasBlocks(); }, 5000);
    }
    // One request of the page, as its bridge sends it: the tool's answer.
    QJsonObject Request(int method, const QJsonObject& params)
    {
        const QString id = QStringLiteral("road%1").arg(++mRequests);
        const QJsonObject request { { QStringLiteral("method"), method }, { QStringLiteral("id"), id },
            { QStringLiteral("params"), params } };
        mTool->sendMessage(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
        for (const QJsonObject& reply : mPage->Replies()) {
            if (reply.value(QStringLiteral("id")).toString() == id)
                return reply.value(QStringLiteral("result")).toObject();
        }
        ADD_FAILURE() << "no answer to request " << method;
        return QJsonObject();
    }
    // The page's import button: the open dialog chooses the file, the tool converts it; the blocks the
    // page then holds.
    QString ImportThroughThePage(const QString& path)
    {
        mAsker->AnswerFile(QStringLiteral("CodeChooseBlocksFile"), path);
        if (OnTheRealPage())
            return ImportByThePagesButton();
        const QString chosen
            = Request(ChooseFileMethod, { { QStringLiteral("type"), QStringLiteral("OPEN_BLOCKS") } })
                  .value(QStringLiteral("filePath"))
                  .toString();
        EXPECT_EQ(chosen, path);
        const QJsonObject imported = Request(ImportBlocksMethod,
            { { QStringLiteral("FileName"), chosen }, { QStringLiteral("BlocklyXML"), QString() },
                { QStringLiteral("VariableInfo"), QString() }, { QStringLiteral("fromCodeLibrary"), false },
                { QStringLiteral("left"), 0 }, { QStringLiteral("top"), 0 }, { QStringLiteral("width"), 800 },
                { QStringLiteral("height"), 600 } });
        const QString xml = imported.value(QStringLiteral("BlocklyXML")).toString();
        if (!xml.isEmpty())
            Request(SetHasBlocksMethod, { { QStringLiteral("hasBlocks"), true } });
        return xml;
    }
    // The real page's Import button, clicked where the page draws it: the blocks the page then holds.
    QString ImportByThePagesButton()
    {
        const QStringList place = EvalInPage(*mHost,
            QStringLiteral(
                "(function () { var r = document.getElementById('importButton').getBoundingClientRect();"
                " return [Math.round(r.left), Math.round(r.top), Math.round(r.width),"
                " Math.round(r.height)].join(','); })()"))
                                      .toString()
                                      .split(QLatin1Char(','));
        EXPECT_EQ(place.size(), 4) << "the page shows no Import button";
        QWidget* surface = mHost->GetView()->focusProxy();
        if (place.size() != 4 || !surface)
            return QString();
        const QRect import(place[0].toInt(), place[1].toInt(), place[2].toInt(), place[3].toInt());
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, import.center());
        QString xml;
        const bool imported = QTest::qWaitFor(
            [&] {
                xml = EvalInPage(*mHost, QStringLiteral("app.GetXML()")).toString();
                return xml.contains(QLatin1String("<block"));
            },
            10000);
        return imported ? xml : QString();
    }
    // One block writing a number into a code output.
    static QString WriteBlock(const QString& data, int value)
    {
        return QStringLiteral(
            "<xml xmlns=\"https://developers.google.com/blockly/xml\"><block type=\"write_numeric_data\" "
            "x=\"20\" y=\"20\"><field name=\"NUMERIC UED ID\">%1</field><value name=\"VALUE\"><shadow "
            "type=\"math_number\"><field name=\"NUM\">%2</field></shadow></value></block></xml>")
            .arg(data)
            .arg(value);
    }
    // A repeat block: count times the number into the code output, each write followed by a wait.
    static QString RepeatedWriteBlocks(const QString& data, int count, int value, int waitMs)
    {
        return QStringLiteral(
            "<xml xmlns=\"https://developers.google.com/blockly/xml\"><block type=\"controls_repeat_ext\" "
            "x=\"20\" y=\"20\"><value name=\"TIMES\"><shadow type=\"math_number\"><field name=\"NUM\">%2"
            "</field></shadow></value><statement name=\"DO\"><block type=\"write_numeric_data\"><field "
            "name=\"NUMERIC UED ID\">%1</field><value name=\"VALUE\"><shadow type=\"math_number\"><field "
            "name=\"NUM\">%3</field></shadow></value><next><block type=\"wait_ms\"><value "
            "name=\"MS\"><shadow "
            "type=\"math_number\"><field name=\"NUM\">%4</field></shadow></value></block></next></block>"
            "</statement></block></xml>")
            .arg(data)
            .arg(count)
            .arg(value)
            .arg(waitMs);
    }
    void ThePageProgramIs(const QString& lua) { mPage->SetAnswer(QStringLiteral("GetLua"), lua); }
    // Whether the tool's window offers Record Data, as the program brings its button there: it follows
    // the control bar's, which the program updates on its own timer (on the test clock), so within 5 s.
    bool RecordDataOffered(SenseAndControlDialog& dialog)
    {
        ZToolButton* record = dialog.GetRecordButton();
        return record
            && QTest::qWaitFor(
                [&] {
                    mClock->AdvanceMs(10);
                    return record->isVisible() && record->isEnabled();
                },
                5000);
    }
    // Record Data in the tool's window, the hub's polls on the test clock, until the condition holds (at most
    // 10 s): false when the recording ended before it did.
    bool RecordInTheToolWindow(SenseAndControlDialog& dialog, const std::function<bool()>& done)
    {
        ZToolButton* record = dialog.GetRecordButton();
        if (!RecordDataOffered(dialog)) {
            ADD_FAILURE() << "the window's Record Data is off";
            return false;
        }
        QTest::mouseClick(record, Qt::LeftButton);
        ZExperimentControl* control = ZExperimentControl::Instance();
        // The test clock keeps pace with the wall's, as the program's thread and the sound do, and the
        // program's calls on the main thread are answered at once, as the program's event loop does.
        QElapsedTimer wall;
        wall.start();
        qint64 advanced = 0;
        bool ended = false;
        bool held = false;
        while (!held && !ended && wall.elapsed() < RecordTimeoutMs) {
            const qint64 now = wall.elapsed();
            mClock->AdvanceMs(now - advanced);
            advanced = now;
            QCoreApplication::processEvents();
            ended = control->IsIdle();
            held = done();
            QThread::msleep(1);
        }
        return held && (!ended || done());
    }
    void StopInTheToolWindow(SenseAndControlDialog& dialog)
    {
        ZExperimentControl* control = ZExperimentControl::Instance();
        if (!control->IsIdle())
            QTest::mouseClick(dialog.GetRecordButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                return control->IsIdle();
            },
            5000))
            << "Stop did not stop";
    }
    // The values of the newest data set of the code output.
    static QVector<double> CodeValues(ZDataMeasurement& output)
    {
        QVector<double> values;
        ZData::IDataRead* read = output.GetLastDataRead(output.GetDataGroup());
        for (uint32_t row = 0; read && row < read->GetCount(); ++row) {
            ZDataValue value;
            if (read->GetValue(row, value) == 0)
                values << value.GetValue();
        }
        return values;
    }
    static QString Fixture(const QString& name)
    {
        return qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/tests/CrossPlatform/app/road/fixtures/") + name;
    }

    SenseAndControlTool* mTool = nullptr;
    // The real block page's host, or the page double offscreen.
    QtWebEngineWrapper* mHost = nullptr;
    std::unique_ptr<PageScriptHost> mPage;
    int mRequests = 0;
};
