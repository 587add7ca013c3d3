#include "CrossPlatform/codetool/SenseAndControlTool.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/codetool/OrvikAddInDialog.h"
#include "CrossPlatform/codetool/SenseAndControlDialog.h"
#include "CrossPlatform/codetool/UndoableBlocklyXMLHardwareConstructor.h"
#include "CrossPlatform/codetool/blocks/ZBlocklyXMLImportMatchVariableEventArgs.h"
#include "CrossPlatform/codetool/blocks/ZBlocklyXMLImportVersionWarningEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"
#include "hardware/manager/events/ZHardwareMatcherRenameEventArgs.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QListWidget>
#include <QWidget>

namespace {
const QString BlockFileFilter = QStringLiteral("*.nbkx");
} // namespace

QStringList SenseAndControlTool::ChooseCodeAddInFiles()
{
    QStringList paths;
    {
        OrvikAddInDialog dialog;
        dialog.setObjectName(QStringLiteral("CodeAddIns"));
        if (IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted) {
            for (const QListWidgetItem* item : dialog.GetItemList()->selectedItems())
                paths.append(item->data(OrvikAddInDialog::PathRole).toString());
        }
    }
    for (int i = paths.size() - 1; i >= 0; --i) {
        if (paths.at(i).isEmpty() || !QFileInfo(paths.at(i)).isFile()) {
            qWarning() << "The chosen code add-in is missing:" << paths.at(i);
            paths.removeAt(i);
        }
    }
    return paths;
}

QJsonObject SenseAndControlTool::BuildCodeAddInsAnswer(const QStringList& paths)
{
    QJsonObject answer;
    if (paths.isEmpty()) {
        answer.insert(QStringLiteral("result"), false);
        answer.insert(QStringLiteral("CodeAddIns"), QJsonArray());
        return answer;
    }
    QJsonArray items;
    for (const QString& path : paths)
        items.append(QJsonObject { { QStringLiteral("FileName"), path } });
    QJsonObject category;
    category.insert(QStringLiteral("CategoryIndex"), 0);
    category.insert(QStringLiteral("CategoryItems"), items);
    answer.insert(QStringLiteral("result"), true);
    answer.insert(QStringLiteral("selectionReady"), true);
    answer.insert(QStringLiteral("CodeAddIns"), QJsonArray { category });
    return answer;
}

QWidget* SenseAndControlTool::FindToolDialog() const
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<SenseAndControlDialog*>(widget);
        if (dialog && dialog->GetTool() == this)
            return dialog;
    }
    return nullptr;
}

QString SenseAndControlTool::ChooseBlocksFile(bool save)
{
    ZFileRequest request;
    request.mId = QStringLiteral("CodeChooseBlocksFile");
    request.mTitle = ZResourceManager::GetString(save ? SaveBlocksCaptionText : OpenBlocksCaptionText);
    request.mStart = GetApplicationPaths().GetCodeExportDocumentsPath();
    request.mFilter = BlockFileFilter;
    request.mParent = FindToolDialog();
    IUserAsker& asker = IUserAsker::Instance();
    return save ? asker.ChooseSaveFile(request) : asker.ChooseOpenFile(request);
}

void SenseAndControlTool::OnImportMatcherRename(
    ZHardwareMatcher&, const ZHardwareMatcherRenameEventArgs& args)
{
    OnHardwareMatcherRename(args.mOldName, args.mNewName);
}

void SenseAndControlTool::OnImportVersionWarningEvent(
    BlocklyXMLExportImportHelper&, ZBlocklyXMLImportVersionWarningEventArgs& args)
{
    if (OnImportVersionWarning())
        args.mCancel = true;
}

void SenseAndControlTool::OnImportMatchVariableEvent(
    BlocklyXMLExportImportHelper&, ZBlocklyXMLImportMatchVariableEventArgs& args)
{
    // Yes merges the imported variable into the page's one of that name.
    if (OnImportVariableMatch(args.mVariableName, args.mNewVariableName))
        args.mRename = false;
}

void SenseAndControlTool::SubscribeImport(BlocklyXMLExportImportHelper& helper)
{
    helper.mErrorEvent.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnImportMatcherError));
    helper.mRenameEvent.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnImportMatcherRename));
    helper.mVersionWarningEvent.AddHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnImportVersionWarningEvent));
    helper.mMatchVariableEvent.AddHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnImportMatchVariableEvent));
}

void SenseAndControlTool::UnsubscribeImport(BlocklyXMLExportImportHelper& helper)
{
    helper.mErrorEvent.RemoveHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnImportMatcherError));
    helper.mRenameEvent.RemoveHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnImportMatcherRename));
    helper.mVersionWarningEvent.RemoveHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnImportVersionWarningEvent));
    helper.mMatchVariableEvent.RemoveHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnImportMatchVariableEvent));
}

void SenseAndControlTool::ShowImportWarning(const QString& id, const QString& text)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(OpenBlocksCaptionText);
    request.mText = text;
    request.mButtons = ZAskButton::Ok;
    request.mParent = QApplication::activeWindow();
    IUserAsker::Instance().Ask(request);
}

QString SenseAndControlTool::ConvertImportedBlocks(const QString& fileName, const QString& workspaceXml,
    const QString& variableInfo, bool fromCodeLibrary, const QRect& target)
{
    if (fileName.isEmpty())
        return QString();
    mImportOldNames.clear();
    mImportNewNames.clear();

    BlocklyXMLExportImportHelper helper;
    UndoableBlocklyXMLHardwareConstructor constructor;
    helper.SetHardwareConstructor(&constructor);
    helper.ReadWorkspaceNames(workspaceXml);
    helper.ReadVariableInfo(variableInfo);
    SubscribeImport(helper);

    // Variables are matched during the conversion; the code library's add-ins merge a clashing
    // variable without asking, a user's own file asks.
    const QString xml = helper.ImportFromFile(fileName, true, fromCodeLibrary, target);
    if (!xml.isEmpty()) {
        const QVector<QUuid>& invalid = helper.GetInvalidMeasurementIds();
        for (const QUuid& euid : invalid) {
            CallPage(QStringLiteral("app.onResolveInvalidMeasurements(")
                + BuildInvalidMeasurementText(euid, helper.GetInvalidMeasurementBlocks(euid))
                + QLatin1Char(')'));
        }
        if (!invalid.isEmpty()) {
            ShowImportWarning(QStringLiteral("CodeImportInvalidMeasurements"),
                ZResourceManager::GetString(InvalidMeasurementsFirstText) + QLatin1Char(' ')
                    + ZResourceManager::GetString(InvalidMeasurementsSecondText) + QLatin1Char(' ')
                    + ZResourceManager::GetString(InvalidMeasurementsThirdText));
        }
    } else {
        qWarning() << "No blocks were imported from" << fileName;
    }
    UnsubscribeImport(helper);

    if (!mImportOldNames.isEmpty()) {
        QString text = ZResourceManager::GetString(ImportRenamedText) + QLatin1Char('\n');
        const QString line = ZResourceManager::GetString(ImportRenamedLineText);
        for (int i = 0; i < mImportOldNames.size(); ++i) {
            text += QStringLiteral("\n\t")
                + QString(line)
                      .replace(QStringLiteral("%1"), mImportOldNames.at(i))
                      .replace(QStringLiteral("%2"), mImportNewNames.value(i));
        }
        ShowImportWarning(QStringLiteral("CodeImportRenamed"), text);
    }
    if (!fromCodeLibrary)
        GetApplicationPaths().SetCodeExportDocumentsPath(QFileInfo(fileName).absolutePath());
    helper.SetHardwareConstructor(nullptr);
    return xml;
}
