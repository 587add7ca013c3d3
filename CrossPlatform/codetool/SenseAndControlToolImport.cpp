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
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ZHardwareMatcherRenameEventArgs.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QListWidget>
#include <QWidget>

namespace {
const QString BlockFileFilter = QStringLiteral("*.nbkx");

// {"ObjectEUID", "BlockIds"} for each referenced object.
template <typename BlocksOf> QJsonArray ImportReferenceArray(const QList<QUuid>& objects, BlocksOf blocksOf)
{
    QJsonArray array;
    for (const QUuid& euid : objects) {
        array.append(QJsonObject { { QStringLiteral("ObjectEUID"), euid.toString() },
            { QStringLiteral("BlockIds"), QJsonArray::fromStringList(blocksOf(euid)) } });
    }
    return array;
}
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

void SenseAndControlTool::CheckBlocksForExport(const QJsonObject& params, QJsonObject& result)
{
    mExportBlocklyXml = params.value(QStringLiteral("BlocklyXML")).toString();
    mExportHelper.Reset();
    mExportHelper.CollectReferencedHardware(mExportBlocklyXml);
    if (!mExportHelper.HasInvalidMeasurements()) {
        result.insert(QStringLiteral("hasErrors"), false);
    } else {
        QStringList names;
        if (mExportHelper.GetInvalidMeasurementNames(names)) {
            result.insert(QStringLiteral("hasErrors"), true);
            result.insert(QStringLiteral("errorArgs"),
                QJsonObject { { QStringLiteral("ErrorCode"), 0 },
                    { QStringLiteral("Names"), QJsonArray::fromStringList(names) } });
        }
    }
    result.insert(QStringLiteral("result"), true);
}

void SenseAndControlTool::WriteBlocksFile(const QJsonObject& params, QJsonObject&)
{
    const QString fileName = params.value(QStringLiteral("FileName")).toString();
    if (!mChosenSaveBlockFiles.contains(ChosenKey(fileName))) {
        qWarning() << "The block page may write only a block file chosen for saving:" << fileName.left(255);
        return;
    }
    const bool written = mExportHelper.ExportToFile(fileName, mExportBlocklyXml);
    mExportBlocklyXml.clear();
    if (!written)
        AskExportFailed(fileName);
}

void SenseAndControlTool::AskExportFailed(const QString& fileName)
{
    qWarning() << "The block file was not written:" << fileName;
    ZAskRequest request;
    request.mId = QStringLiteral("CodeExportFailed");
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(FileNotSavedTitleText);
    request.mText = ZResourceManager::GetString(FileNotSavedText) + QLatin1Char(' ')
        + ZResourceManager::GetString(FileNotSavedHintText) + QStringLiteral("\n\n")
        + QDir::toNativeSeparators(fileName);
    request.mButtons = ZAskButton::Ok;
    request.mParent = FindToolDialog();
    IUserAsker::Instance().Ask(request);
}

void SenseAndControlTool::CheckBlocksFile(const QJsonObject& params, QJsonObject& result)
{
    const QString fileName = params.value(QStringLiteral("FileName")).toString();
    const QString originalName = params.value(QStringLiteral("OriginalFileName")).toString();
    if (!mChosenOpenBlockFiles.contains(ChosenKey(fileName))) {
        qWarning() << "The block page may read only a block file chosen for opening:" << fileName.left(255);
    } else {
        int status = 0;
        QString version;
        if (BlocklyXMLExportImportHelper::IsFileVersionNewer(fileName, status, version)) {
            result.insert(QStringLiteral("fileNameOnly"), QFileInfo(originalName).fileName());
            result.insert(QStringLiteral("appName"), ZResourceManager::GetString(ApplicationNameText));
        }
    }
    result.insert(QStringLiteral("requiresPrompt"), false);
    result.insert(QStringLiteral("fullFileName"), fileName);
}

void SenseAndControlTool::ImportBlocks(const QJsonObject& params, QJsonObject& result)
{
    const QString fileName = params.value(QStringLiteral("FileName")).toString();
    QString xml;
    if (!fileName.isEmpty() && !mChosenOpenBlockFiles.contains(ChosenKey(fileName))) {
        qWarning() << "The block page may import only a block file chosen for opening:" << fileName.left(255);
    } else if (!fileName.isEmpty()) {
        const QRect target(params.value(QStringLiteral("left")).toInt(),
            params.value(QStringLiteral("top")).toInt(), params.value(QStringLiteral("width")).toInt(),
            params.value(QStringLiteral("height")).toInt());
        OrvikHardware* hub = OrvikHardware::AvailableInstance();
        // Adding a delegate that is there already adds none; it is removed after in any case.
        if (hub != nullptr)
            hub->OnInterfaceMatchFailed.AddHandler(
                ZTwoArgDelegate(this, &SenseAndControlTool::OnInterfaceMatchFailed));
        xml = ConvertImportedBlocks(fileName, params.value(QStringLiteral("BlocklyXML")).toString(),
            params.value(QStringLiteral("VariableInfo")).toString(),
            params.value(QStringLiteral("fromCodeLibrary")).toBool(), target);
        hub = OrvikHardware::AvailableInstance();
        if (hub != nullptr)
            hub->OnInterfaceMatchFailed.RemoveHandler(
                ZTwoArgDelegate(this, &SenseAndControlTool::OnInterfaceMatchFailed));
    }
    result.insert(QStringLiteral("BlocklyXML"), xml);
    result.insert(QStringLiteral("resolveIds"), false);
    result.insert(QStringLiteral("promptVarRename"), false);
}

void SenseAndControlTool::ResolveImportVariable(const QJsonObject& params, QJsonObject& result)
{
    const bool rename = params.value(QStringLiteral("Rename")).toBool();
    const QString variableId = params.value(QStringLiteral("VariableId")).toString();
    const QString variableName = rename ? params.value(QStringLiteral("VariableName")).toString() : QString();
    mImportHelper.ResolvePendingVariable(rename, variableId, variableName);
    QString identifier;
    QString name;
    QString suggested;
    if (mImportHelper.NextPendingVariable(identifier, name, suggested)) {
        result.insert(QStringLiteral("BlocklyXML"), QString());
        result.insert(QStringLiteral("resolveIds"), false);
        result.insert(QStringLiteral("promptVarRename"), true);
        result.insert(QStringLiteral("oldVarName"), name);
        result.insert(QStringLiteral("newVarName"), suggested);
        result.insert(QStringLiteral("newVarId"), identifier);
        return;
    }
    result.insert(QStringLiteral("BlocklyXML"), mImportHelper.GetImportedXml());
    result.insert(QStringLiteral("resolveIds"),
        mImportHelper.HasHardwareReferences() || mImportHelper.HasMissingReferences());
    result.insert(QStringLiteral("promptVarRename"), false);
    // The page takes the renaming before the reply.
    RaiseImportRenames();
}

void SenseAndControlTool::GetImportSummary(const QJsonObject&, QJsonObject& result)
{
    AddImportSummaryToJson(result);
}

void SenseAndControlTool::AddImportSummaryToJson(QJsonObject& object)
{
    BlocklyXMLExportImportHelper& helper = mImportHelper;
    const QList<QUuid> sensors = helper.GetReferencedSensors();
    if (!sensors.isEmpty())
        object.insert(QStringLiteral("sensors"), ImportReferenceArray(sensors, [&helper](const QUuid& euid) {
            return helper.GetSensorBlocks(euid);
        }));
    const QList<QUuid> measurements = helper.GetReferencedMeasurements();
    if (!measurements.isEmpty())
        object.insert(QStringLiteral("measurements"),
            ImportReferenceArray(
                measurements, [&helper](const QUuid& euid) { return helper.GetMeasurementBlocks(euid); }));
    const QList<QUuid> textOutputs = helper.GetReferencedOutputs(false);
    if (!textOutputs.isEmpty())
        object.insert(QStringLiteral("textCodeOutputs"),
            ImportReferenceArray(
                textOutputs, [&helper](const QUuid& euid) { return helper.GetOutputBlocks(false, euid); }));
    const QList<QUuid> numericOutputs = helper.GetReferencedOutputs(true);
    if (!numericOutputs.isEmpty())
        object.insert(QStringLiteral("numericCodeOutputs"),
            ImportReferenceArray(
                numericOutputs, [&helper](const QUuid& euid) { return helper.GetOutputBlocks(true, euid); }));
    if (helper.HasInvalidMeasurementReferences())
        object.insert(QStringLiteral("invalidMeasurements"),
            ImportReferenceArray(helper.GetReferencedInvalidMeasurements(),
                [&helper](const QUuid& euid) { return helper.GetInvalidMeasurementBlocks(euid); }));
    if (helper.HasUnresolvedHardwareReferences())
        object.insert(QStringLiteral("invalidOutputs"),
            ImportReferenceArray(helper.GetReferencedUnresolvedHardware(),
                [&helper](const QUuid& euid) { return helper.GetUnresolvedHardwareBlocks(euid); }));
}
