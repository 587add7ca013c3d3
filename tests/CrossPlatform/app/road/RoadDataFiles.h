#pragma once
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include <functional>

// Data files written and read the way a person does it: File > Export Data with the dialog's Export
// button, File > Import Data, and the written file read by another program; on any road.
template <typename Road> class RoadDataFileTools : public Road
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
    void ExportByTheDialog(const QString& path, const std::function<void(QDialog&)>& looked = {})
    {
        this->Window()->show();
        bool clicked = false;
        this->mAsker->AnswerDialog(QStringLiteral("DataExportDialog"), [&](QDialog& dialog) {
            dialog.show();
            auto* button = dialog.findChild<QPushButton*>(QStringLiteral("ExportButton"));
            EXPECT_NE(button, nullptr);
            if (!button || !QTest::qWaitForWindowExposed(&dialog))
                return int(QDialog::Rejected);
            // The preview and the button follow the ticks once the dialog's queued refresh ran.
            EXPECT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 3000));
            if (looked)
                looked(dialog);
            this->mAsker->AnswerFile(QStringLiteral("ExportData"), path);
            this->mAsker->Answer(QStringLiteral("ExportDataDone"), ZAskButton::Ok);
            QTest::mouseClick(button, Qt::LeftButton);
            clicked = true;
            dialog.close();
            return int(QDialog::Rejected);
        });
        if (QAction* exportData = this->Action("mActionExportData"))
            ChooseMenuEntry(*this->Window(), exportData);
        EXPECT_TRUE(clicked) << "the export dialog did not come up";
    }
    // The check box of the export list's row of that name clicked where it shows.
    static void ClickTheCheckBoxOf(QDialog& dialog, const QString& row)
    {
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("ExportDataSelectionTreeWidget"));
        ASSERT_NE(tree, nullptr);
        const QList<QTreeWidgetItem*> found = tree->findItems(row, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << "the list has no row " << qPrintable(row);
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.rect = tree->visualItemRect(found.first());
        const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
        ASSERT_FALSE(box.isEmpty());
        const Qt::CheckState before = found.first()->checkState(0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        EXPECT_NE(found.first()->checkState(0), before) << "the click missed the box of " << qPrintable(row);
    }
    // File > Import Data clicked in the menu, the file chosen; the message that follows answered.
    void ImportByTheFileMenu(const QString& path, const QString& messageId)
    {
        this->Window()->show();
        this->mAsker->AnswerFile(QStringLiteral("ImportData"), path);
        this->mAsker->Answer(messageId, ZAskButton::Ok);
        if (QAction* import = this->Action("mActionImportData"))
            ChooseMenuEntry(*this->Window(), import);
    }
    // The text of the last message of that id, empty when none came.
    QString LastMessage(const QString& id) const
    {
        const QList<ScriptedAsker::Request> asked = this->mAsker->RequestsOf(id);
        return asked.isEmpty() ? QString() : asked.last().mText;
    }
};

using RoadDataFiles = RoadDataFileTools<RoadPageFixture>;
