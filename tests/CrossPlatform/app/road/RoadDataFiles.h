#pragma once
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>

// Data files written and read the way a person does it: File > Export Data with the dialog's Export
// button, File > Import Data, and the written file read by another program.
class RoadDataFiles : public RoadPageFixture
{
protected:
    // What python3's csv module reads from the file: the header and every row, as JSON.
    static QJsonObject ReadWithPython(const QString& path)
    {
        const QString script
            = QStringLiteral("import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                             "    rows = list(csv.reader(f))\n"
                             "print(json.dumps({'header': rows[0] if rows else [], 'rows': rows[1:]}))\n");
        QProcess python;
        const QString program = qEnvironmentVariable("VELMARIN_PYTHON3", QStringLiteral("python3"));
        python.start(program, { QStringLiteral("-c"), script, path });
        if (!python.waitForFinished(30000) || python.exitCode() != 0) {
            ADD_FAILURE() << "python3 did not read the file: " << python.readAllStandardError().toStdString();
            return {};
        }
        return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }
    static QStringList Texts(const QJsonArray& array)
    {
        QStringList texts;
        for (const QJsonValue& value : array)
            texts << value.toString();
        return texts;
    }

    // File > Export Data clicked in the menu, the dialog's Export button clicked as it comes up with
    // what it ticks, the file named in the save dialog; the dialog then closed.
    void ExportByTheDialog(const QString& path)
    {
        Window()->show();
        bool clicked = false;
        mAsker->AnswerDialog(QStringLiteral("DataExportDialog"), [&](QDialog& dialog) {
            dialog.show();
            auto* button = dialog.findChild<QPushButton*>(QStringLiteral("ExportButton"));
            EXPECT_NE(button, nullptr);
            if (!button || !QTest::qWaitForWindowExposed(&dialog))
                return int(QDialog::Rejected);
            // The preview and the button follow the ticks once the dialog's queued refresh ran.
            EXPECT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 3000));
            mAsker->AnswerFile(QStringLiteral("ExportData"), path);
            mAsker->Answer(QStringLiteral("ExportDataDone"), ZAskButton::Ok);
            QTest::mouseClick(button, Qt::LeftButton);
            clicked = true;
            dialog.close();
            return int(QDialog::Rejected);
        });
        if (QAction* exportData = Action("mActionExportData"))
            ChooseMenuEntry(*Window(), exportData);
        EXPECT_TRUE(clicked) << "the export dialog did not come up";
    }
    // File > Import Data clicked in the menu, the file chosen; the message that follows answered.
    void ImportByTheFileMenu(const QString& path, const QString& messageId)
    {
        Window()->show();
        mAsker->AnswerFile(QStringLiteral("ImportData"), path);
        mAsker->Answer(messageId, ZAskButton::Ok);
        if (QAction* import = Action("mActionImportData"))
            ChooseMenuEntry(*Window(), import);
    }
    // The text of the last message of that id, empty when none came.
    QString LastMessage(const QString& id) const
    {
        const QList<ScriptedAsker::Request> asked = mAsker->RequestsOf(id);
        return asked.isEmpty() ? QString() : asked.last().mText;
    }
};
