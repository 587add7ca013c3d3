#include "CrossPlatform/codetool/SenseAndControlTool.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/codetool/BlocklyUndoCommand.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QWidget>

#include <cmath>

namespace {

const QString PageImagePrefix = QStringLiteral("data:image/png;base64,");
const QString PageImageFilter = QStringLiteral("*.jpg *.jpeg *.png");
// Longer names are no file names any file system keeps.
constexpr int MaxPageFileNameLength = 255;

bool HasPageControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// A sprite image's name as the page gives it: a plain file name, nothing that leads elsewhere.
bool IsPlainPageFileName(const QString& name)
{
    return !name.isEmpty() && name.size() <= MaxPageFileNameLength && name != QLatin1String(".")
        && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'))
        && !HasPageControlCharacter(name);
}

} // namespace

QString SenseAndControlTool::ChosenKey(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool SenseAndControlTool::IsInSpriteFolder(const QString& path)
{
    if (path.isEmpty() || HasPageControlCharacter(path))
        return false;
    const QString folder = QDir::cleanPath(GetContentFolder(ContentSprites).absolutePath());
    const QString clean = ChosenKey(path);
    if (!clean.startsWith(folder + QLatin1Char('/')))
        return false;
    const QString name = clean.mid(folder.size() + 1);
    return IsPlainPageFileName(name) && !ZPathConfinement::Resolve(folder, name).isEmpty();
}

bool SenseAndControlTool::IsChosenOrSpriteFile(const QString& path) const
{
    return mChosenFiles.contains(ChosenKey(path)) || IsInSpriteFolder(path);
}

QString SenseAndControlTool::ImageDataUrl(const QString& path)
{
    const QImage image(path);
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        qInfo() << "The file gives the block page no picture:" << path.left(MaxPageFileNameLength);
        return PageImagePrefix;
    }
    return PageImagePrefix + QString::fromLatin1(png.toBase64());
}

void SenseAndControlTool::CopyFile(const QJsonObject& params, QJsonObject& result)
{
    const QString source = params.value(QStringLiteral("sourceFilePath")).toString();
    const QString destination = params.value(QStringLiteral("destinationFilePath")).toString();
    bool copied = false;
    if (!IsChosenOrSpriteFile(source) || !QFileInfo(source).isFile()) {
        qWarning() << "The block page may copy only a chosen file:" << source.left(MaxPageFileNameLength);
    } else if (!IsInSpriteFolder(destination)) {
        qWarning() << "The block page may copy only into the sprites folder:"
                   << destination.left(MaxPageFileNameLength);
    } else {
        QDir().mkpath(GetContentFolder(ContentSprites).absolutePath());
        // An existing file is kept: the copy fails then.
        copied = QFile::copy(source, destination);
        if (!copied)
            qWarning() << "The file was not copied:" << source << "to" << destination;
    }
    result.insert(QStringLiteral("result"), copied);
}

void SenseAndControlTool::ChooseFile(const QJsonObject& params, QJsonObject& result)
{
    const QString type = params.value(QStringLiteral("type")).toString();
    QString path;
    if (type == QLatin1String("SAVE_BLOCKS") || type == QLatin1String("OPEN_BLOCKS")) {
        const bool save = type == QLatin1String("SAVE_BLOCKS");
        path = ChooseBlocksFile(save);
        if (!path.isEmpty())
            (save ? mChosenSaveBlockFiles : mChosenOpenBlockFiles).insert(ChosenKey(path));
    } else if (type == QLatin1String("IMAGE")) {
        ZFileRequest request;
        request.mId = QStringLiteral("CodeChooseFile");
        request.mTitle = ZResourceManager::GetString(ChooseImageCaptionText);
        request.mStart = GetApplicationPaths().GetImageDocumentsPath();
        request.mFilter = PageImageFilter;
        request.mParent = FindToolDialog();
        path = IUserAsker::Instance().ChooseOpenFile(request);
    } else {
        qInfo() << "The block page asked for a file of no known kind:" << type.left(40);
    }
    if (!path.isEmpty())
        mChosenFiles.insert(ChosenKey(path));
    result.insert(QStringLiteral("filePath"), path);
}

void SenseAndControlTool::GetImageData(const QJsonObject& params, QJsonObject& result)
{
    const QString path = params.value(QStringLiteral("imagePath")).toString();
    if (!IsChosenOrSpriteFile(path)) {
        qWarning() << "The block page may read only a chosen picture:" << path.left(MaxPageFileNameLength);
        result.insert(QStringLiteral("imageData"), PageImagePrefix);
        return;
    }
    result.insert(QStringLiteral("imageData"), ImageDataUrl(path));
}

void SenseAndControlTool::GetSpriteFolder(const QJsonObject&, QJsonObject& result)
{
    result.insert(QStringLiteral("epubImagePath"),
        QDir::toNativeSeparators(GetContentFolder(ContentSprites).absolutePath()));
}

void SenseAndControlTool::ShowMessageBox(const QJsonObject& params, QJsonObject& result)
{
    const QJsonValue options = params.value(QStringLiteral("options"));
    if (!options.isObject())
        return;
    const QJsonObject box = options.toObject();
    const QJsonValue message = box.value(QStringLiteral("message"));
    const QJsonValue title = box.value(QStringLiteral("title"));
    const QJsonValue buttonList = box.value(QStringLiteral("buttonList"));
    if (!message.isString() || !title.isString() || !buttonList.isArray())
        return;
    ZAskButton::Buttons buttons = ZAskButton::NoButton;
    for (const QJsonValue& button : buttonList.toArray()) {
        const QString id = button.toObject().value(QStringLiteral("id")).toString();
        if (id == QLatin1String("ok"))
            buttons |= ZAskButton::Ok;
        else if (id == QLatin1String("cancel"))
            buttons |= ZAskButton::Cancel;
        else if (id == QLatin1String("yes"))
            buttons |= ZAskButton::Yes;
        else if (id == QLatin1String("no"))
            buttons |= ZAskButton::No;
    }
    ZAskRequest request;
    request.mId = QStringLiteral("CodeMessageBox");
    request.mKind = ZAskKind::Warning;
    request.mTitle = title.toString();
    request.mText = message.toString();
    // Without a button the box shows the standard one.
    request.mButtons = buttons == ZAskButton::NoButton ? ZAskButton::Buttons(ZAskButton::Ok) : buttons;
    request.mDefaultButton = ZAskButton::NoButton;
    const ZAskButton::Enum pressed = IUserAsker::Instance().Ask(request).mButton;
    QString id;
    if (pressed == ZAskButton::Ok)
        id = QStringLiteral("ok");
    else if (pressed == ZAskButton::Cancel)
        id = QStringLiteral("cancel");
    else if (pressed == ZAskButton::Yes)
        id = QStringLiteral("yes");
    else if (pressed == ZAskButton::No)
        id = QStringLiteral("no");
    result.insert(QStringLiteral("id"), id);
}

void SenseAndControlTool::CreateViewModelId(const QJsonObject& params, QJsonObject& result)
{
    const QJsonValue type = params.value(QStringLiteral("Type"));
    if (!type.isDouble())
        return;
    QUuid* target = nullptr;
    if (type.toDouble() == 1.0)
        target = &mViewModelId;
    else if (type.toDouble() == 2.0)
        target = &mSecondViewModelId;
    if (target == nullptr)
        return;
    *target = ZExperimentUIDManager::Instance().CreateUID();
    result.insert(QStringLiteral("ViewModelID"), target->toString());
}

void SenseAndControlTool::ChooseCodeAddIns(const QJsonObject&, QJsonObject& result)
{
    const QStringList paths = ChooseCodeAddInFiles();
    for (const QString& path : paths)
        mChosenOpenBlockFiles.insert(ChosenKey(path));
    result = BuildCodeAddInsAnswer(paths);
}

void SenseAndControlTool::StopDataCollection(const QJsonObject&, QJsonObject& result)
{
    StopRecording();
    result.insert(QStringLiteral("LastError"), 0);
}

void SenseAndControlTool::WarnIfRecording(const QJsonObject&, QJsonObject&)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control != nullptr && control->GetState() == ExperimentControls::ExperimentControlState::Recording)
        emit warningMessage(ZResourceManager::GetString(RecordingRunsText));
}

void SenseAndControlTool::SetCodeExecutionEnabled(const QJsonObject& params, QJsonObject&)
{
    SetCodeExecutionEnabled(params.value(QStringLiteral("enabled")).toBool());
}

void SenseAndControlTool::GetCodeExecutionEnabled(const QJsonObject&, QJsonObject& result)
{
    result.insert(QStringLiteral("enabled"), mCodeExecutionEnabled);
}

void SenseAndControlTool::SetHasBlocks(const QJsonObject& params, QJsonObject&)
{
    SetHasBlocks(params.value(QStringLiteral("hasBlocks")).toBool());
}

void SenseAndControlTool::AddSpriteImage(const QJsonObject& params, QJsonObject& result)
{
    const QString name = params.value(QStringLiteral("fileName")).toString();
    if (name.isEmpty()) {
        result.insert(QStringLiteral("result"), true);
        return;
    }
    if (!IsPlainPageFileName(name)) {
        qWarning() << "A sprite image needs a plain file name:" << name.left(MaxPageFileNameLength);
        result.insert(QStringLiteral("result"), false);
        return;
    }
    mSpriteImageFiles.append(GetContentFolderName(ContentSprites) + QDir::separator() + name);
    result.insert(QStringLiteral("result"), true);
}

void SenseAndControlTool::GetSpriteImages(const QJsonObject&, QJsonObject& result)
{
    AddImagesToJson(result);
}

void SenseAndControlTool::RecordUndo(const QJsonObject& params, QJsonObject&)
{
    const QJsonValue info = params.value(QStringLiteral("undoInfo"));
    if (!info.isString())
        return;
    ZUndoStack::PushOrRun(new BlocklyUndoCommand(info.toString(), this));
}

namespace {

// A page's 64-bit id; what no 64-bit integer holds counts 0.
qint64 PageSpriteIdOf(const QJsonValue& value)
{
    const double number = value.toDouble();
    // 2^63 is the first double beyond the range.
    if (!std::isfinite(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0) {
        qWarning() << "A sprite id beyond 64 bits counts 0";
        return 0;
    }
    return qint64(number);
}

} // namespace

void SenseAndControlTool::AddSprite(const QJsonObject& params, QJsonObject&)
{
    mSprites.append({ params.value(QStringLiteral("name")).toString(),
        PageSpriteIdOf(params.value(QStringLiteral("id"))) });
}

void SenseAndControlTool::AddGroupSprite(const QJsonObject& params, QJsonObject&)
{
    mGroupSprites.append({ params.value(QStringLiteral("name")).toString(),
        PageSpriteIdOf(params.value(QStringLiteral("id"))) });
}

void SenseAndControlTool::GetSprites(const QJsonObject&, QJsonObject& result)
{
    AddSpritesToJson(result);
}
