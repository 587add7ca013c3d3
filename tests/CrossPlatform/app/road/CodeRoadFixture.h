#pragma once
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/support/codetool/PageScriptHost.h"

#include "CrossPlatform/codetool/SenseAndControlDialog.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <functional>
#include <memory>

// The code tool in the road's main window: its window opened by the main window's action, the page
// double in place of its block page offscreen, and Record Data in the tool's own window.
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

    // The main window's code-tool button shows the tool's window; offscreen it comes without its page,
    // and the page double takes the page's place, loaded as the page tells the tool it is.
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
        mPage = std::make_unique<PageScriptHost>(mTool);
        mTool->LanguageLoaded();
        return dialog;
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
    void ThePageProgramIs(const QString& lua) { mPage->SetAnswer(QStringLiteral("GetLua"), lua); }
    // Record Data in the tool's window, the hub's polls on the test clock, until the condition holds (at most
    // 10 s): false when the recording ended before it did.
    bool RecordInTheToolWindow(SenseAndControlDialog& dialog, const std::function<bool()>& done)
    {
        dialog.UpdateToolBar();
        ZToolButton* record = dialog.GetRecordButton();
        EXPECT_TRUE(record && record->isEnabled()) << "the window's Record Data is off";
        if (!record || !record->isEnabled())
            return false;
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
    std::unique_ptr<PageScriptHost> mPage;
    int mRequests = 0;
};
