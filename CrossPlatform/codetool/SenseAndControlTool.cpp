/*
 * Sets up the code tool and keeps its block program between the experiment file, memory and the
 * block page. The constructor wires the runners' signals to the main thread and builds the table
 * that maps the page's numbered requests to member functions. Load puts the program into
 * mPendingBlockXml, the handover moves it to the page and into mPageBlockXml, and Save asks the
 * page for the current text, falling back on these copies. Page calls that wait run a local event
 * loop, so members are set with care before and after each one. The rest supplies the page's texts
 * and puts the import's questions to the user.
 */
#include "CrossPlatform/codetool/SenseAndControlTool.h"

#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/xml/XmlBoolAttributeOr.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/events/InterfaceMatchFailedEventArgs.h"
#include "hardware/measurements/OrvcodeThread.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {

// Save writes and Load looks up these exact names, so changing one makes experiments saved earlier
// read as if they had no code or no such setting.
const QString CodeElementName = QStringLiteral("SenseAndControl");
const QString BlockXmlAttribute = QStringLiteral("SenseAndControlXML");
const QString ExecStateAttribute = QStringLiteral("SenseAndControlExecState");

// The unit codes of rotation whose names the page shows.
constexpr int RotationalUnits[] = { 2560, 2561, 2562, 2816, 2817, 2818, 2819, 3072, 3073, 3074, 3075 };

// Appends to the given list without clearing it. A missing list element gives a null element,
// whose first child is null too, so the loop does not run at all.
void ReadSpriteList(const QDomElement& parent, const QString& listName, const QString& itemName,
    QVector<SenseAndControlTool::Sprite>& sprites)
{
    const QDomElement list = parent.firstChildElement(listName);
    for (QDomElement item = list.firstChildElement(itemName); !item.isNull();
         item = item.nextSiblingElement(itemName)) {
        if (!item.hasAttribute(QStringLiteral("Name")) || !item.hasAttribute(QStringLiteral("Id")))
            continue;
        bool ok = false;
        const qint64 id = item.attribute(QStringLiteral("Id")).toLongLong(&ok);
        // An item whose Id is not a number is kept with id 0, while one lacking either attribute
        // was skipped above. "12" gives 12, "x" gives 0.
        sprites.append({ item.attribute(QStringLiteral("Name")), ok ? id : 0 });
    }
}

// The counterpart of ReadSpriteList: the same names have to be passed to both. An empty list still
// writes its element, which reads back as no sprites.
void WriteSpriteList(QDomDocument& document, QDomElement& parent, const QString& listName,
    const QString& itemName, const QVector<SenseAndControlTool::Sprite>& sprites)
{
    QDomElement list = document.createElement(listName);
    for (const SenseAndControlTool::Sprite& sprite : sprites) {
        QDomElement item = document.createElement(itemName);
        item.setAttribute(QStringLiteral("Name"), sprite.mName);
        item.setAttribute(QStringLiteral("Id"), QString::number(sprite.mId));
        list.appendChild(item);
    }
    parent.appendChild(list);
}

// The ids become JSON numbers, which a script holds exactly only up to 2 to the power of 53.
QJsonArray SpriteArray(const QVector<SenseAndControlTool::Sprite>& sprites)
{
    QJsonArray array;
    for (const SenseAndControlTool::Sprite& sprite : sprites)
        array.append(
            QJsonObject { { QStringLiteral("name"), sprite.mName }, { QStringLiteral("id"), sprite.mId } });
    return array;
}

// A saved image entry as the staging-relative path inside "sprites", or empty when it would lie
// elsewhere.
QString ConfinedSpriteImage(const QString& stored)
{
    const QString clean = ZPathConfinement::CleanRelativePath(stored);
    const QString folder = GetContentFolderName(ContentSprites);
    // The slash belongs to the compared prefix, so with the folder "sprites" a path such as
    // "sprites2/cat.png" is refused. The size test refuses the bare "sprites/": its 8 characters
    // are not more than 7 + 1.
    if (clean.isEmpty() || !clean.startsWith(folder + QLatin1Char('/')) || clean.size() <= folder.size() + 1)
        return QString();
    // The text test alone knows nothing of the disk, so the rest of the path is resolved against
    // the real folder as well. "sprites/cat.png" is cut at 7 + 1 and leaves "cat.png" for that.
    if (ZPathConfinement::Resolve(
            GetContentFolder(ContentSprites).absolutePath(), clean.mid(folder.size() + 1))
            .isEmpty())
        return QString();
    // Entries are kept with the platform's separators, "sprites\cat.png" on Windows. Whoever
    // passes one in here again has to turn them back into slashes first, as AddImagesToJson does.
    return QDir::toNativeSeparators(clean);
}

} // namespace

// Both runners are made without a parent, so the destructor has to end and free them itself.
SenseAndControlTool::SenseAndControlTool(QObject* parent)
    : QObject(parent)
{
    // The runJavaScript signal carries this type, and Qt can queue an argument to another thread
    // only when its type is registered. The static makes this happen once per process.
    static const int registered = qRegisterMetaType<RunJavaScriptCallback>("RunJavaScriptCallback");
    Q_UNUSED(registered);
    BuildHandlerTable();
    mOrvcodeThread = new OrvcodeThread();
    mLuaThread = new LuaThread();
    // The blocking connection holds the Lua program until the slot has returned on this thread, so
    // a value is stored before the program goes on. This thread must therefore not wait for the
    // runner without delivering its calls, or both would stand still.
    connect(mLuaThread, &LuaThread::WriteTextValueToUED, this, &SenseAndControlTool::WriteTextValueToUED,
        Qt::BlockingQueuedConnection);
    connect(mLuaThread, &LuaThread::WriteNumericValueToUED, this,
        &SenseAndControlTool::WriteNumericValueToUED, Qt::BlockingQueuedConnection);
    // The outcome carries the number of the run it belongs to, read on the runner's thread as it is
    // emitted: an outcome of an earlier run must not stop a recording that started since.
    LuaThread* runner = mLuaThread;
    // The lambda captures the runner itself and not mLuaThread: it runs on the runner's thread,
    // and the destructor clears the member while the runner may still be reporting.
    connect(
        mLuaThread, &LuaThread::ExecutionError, this,
        [this, runner](LuaThread::Error error) {
            const quint64 run = runner->GetFinishedRunNumber();
            QMetaObject::invokeMethod(
                this,
                [this, run, error] {
                    // Tested on delivery and not on emission, because a new recording can start
                    // while the outcome waits in the queue.
                    if (IsLatestRun(run))
                        ExecutionError(error);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    // A normal end takes the same two steps as an error: the run number is read directly on the
    // runner's thread, and the outcome is then handled on this one if that run is still the
    // latest.
    connect(
        mLuaThread, &LuaThread::ProgramFinished, this,
        [this, runner] {
            const quint64 run = runner->GetFinishedRunNumber();
            QMetaObject::invokeMethod(
                this,
                [this, run] {
                    if (IsLatestRun(run))
                        ProgramFinsished();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

SenseAndControlTool::~SenseAndControlTool()
{
    // The release stops the program and waits a bounded time while it keeps delivering the program's
    // calls to this thread, so a program blocked in one still ends; what else is delivered meanwhile
    // finds no runner here and is left aside.
    LuaThread* lua = mLuaThread;
    mLuaThread = nullptr;
    LuaThread::Release(lua);
    OrvcodeThread* orvcode = mOrvcodeThread;
    // Cleared before the stop and the deletion, so that nothing reached meanwhile can find a
    // runner that is about to go.
    mOrvcodeThread = nullptr;
    orvcode->Stop();
    delete orvcode;
}

// Fills mHandlers, through which a request's number finds its member function. The numbers are an
// agreement with the page's scripts: a command keeps its key, and a new one needs an entry here
// and a higher HandlerCount.
void SenseAndControlTool::BuildHandlerTable()
{
    using Member = void (SenseAndControlTool::*)(const QJsonObject&, QJsonObject&);
    struct Entry
    {
        int mKey;
        // The pointer type also picks the overload: SetCodeExecutionEnabled and SetHasBlocks exist
        // with a bool as well, and only the forms with two JSON objects fit here.
        Member mMember;
    };
    static const Entry entries[] = { { -8, &SenseAndControlTool::CopyFile },
        { -7, &SenseAndControlTool::ChooseFile }, { -6, &SenseAndControlTool::GetImageData },
        { -5, &SenseAndControlTool::GetSpriteFolder }, { -4, &SenseAndControlTool::ShowMessageBox },
        { -1, &SenseAndControlTool::CreateViewModelId }, { 0, &SenseAndControlTool::GetHardware },
        { 1, &SenseAndControlTool::CreateTextData }, { 2, &SenseAndControlTool::WriteTextValue },
        { 3, &SenseAndControlTool::CreateNumericData }, { 4, &SenseAndControlTool::WriteNumericValue },
        { 5, &SenseAndControlTool::RenameData }, { 6, &SenseAndControlTool::DeleteData },
        { 7, &SenseAndControlTool::ChooseCodeAddIns }, { 8, &SenseAndControlTool::UseMeasurement },
        { 9, &SenseAndControlTool::ReleaseMeasurement }, { 10, &SenseAndControlTool::UseSensor },
        { 11, &SenseAndControlTool::ReleaseSensor }, { 12, &SenseAndControlTool::UseOutput },
        { 13, &SenseAndControlTool::ReleaseOutput }, { 14, &SenseAndControlTool::UseAccessory },
        { 15, &SenseAndControlTool::ReleaseAccessory }, { 16, &SenseAndControlTool::UseInterface },
        { 17, &SenseAndControlTool::ReleaseInterface }, { 18, &SenseAndControlTool::UseSteppers },
        { 19, &SenseAndControlTool::ReleaseSteppers }, { 20, &SenseAndControlTool::UsePortPair },
        { 21, &SenseAndControlTool::ReleasePortPair }, { 22, &SenseAndControlTool::UsePort },
        { 23, &SenseAndControlTool::ReleasePort }, { 24, &SenseAndControlTool::Reserved24 },
        { 25, &SenseAndControlTool::StopDataCollection }, { 26, &SenseAndControlTool::Reserved26 },
        { 27, &SenseAndControlTool::Reserved27 }, { 28, &SenseAndControlTool::Reserved28 },
        { 29, &SenseAndControlTool::Reserved29 }, { 30, &SenseAndControlTool::CheckBlocksForExport },
        { 31, &SenseAndControlTool::WriteBlocksFile }, { 32, &SenseAndControlTool::CheckBlocksFile },
        { 33, &SenseAndControlTool::ImportBlocks }, { 34, &SenseAndControlTool::ResolveImportVariable },
        { 35, &SenseAndControlTool::GetImportSummary }, { 36, &SenseAndControlTool::Reserved36 },
        { 37, &SenseAndControlTool::SetCodeExecutionEnabled },
        { 38, &SenseAndControlTool::GetCodeExecutionEnabled }, { 39, &SenseAndControlTool::ReadMeasurement },
        { 40, &SenseAndControlTool::SetOutputVoltage }, { 41, &SenseAndControlTool::SetOutputFrequency },
        { 42, &SenseAndControlTool::SetOutputWaveform }, { 43, &SenseAndControlTool::EnableOutput },
        { 44, &SenseAndControlTool::ZeroSensor }, { 45, &SenseAndControlTool::FireBallisticCart },
        { 46, &SenseAndControlTool::FireTriggerDropper }, { 47, &SenseAndControlTool::LightKiwetLED },
        { 48, &SenseAndControlTool::LightKiwetLEDList }, { 49, &SenseAndControlTool::LightKiwetLEDMask },
        { 50, &SenseAndControlTool::SetKiwetColor }, { 51, &SenseAndControlTool::SwitchActuvoExecution },
        { 52, &SenseAndControlTool::DriveActuvoServo }, { 53, &SenseAndControlTool::DriveActuvoSteppers },
        { 54, &SenseAndControlTool::DriveActuvoDCMotor }, { 55, &SenseAndControlTool::SwitchActuvoSignal },
        { 56, &SenseAndControlTool::DriveActuvoGrowLight }, { 57, &SenseAndControlTool::UnavailableCommand },
        { 58, &SenseAndControlTool::UploadOrvcode }, { 59, &SenseAndControlTool::StartOrvcode },
        { 60, &SenseAndControlTool::ClearOrvcode }, { 61, &SenseAndControlTool::AddSpriteImage },
        { 62, &SenseAndControlTool::Reserved62 }, { 63, &SenseAndControlTool::GetSpriteImages },
        { 64, &SenseAndControlTool::RecordUndo }, { 65, &SenseAndControlTool::SetHasBlocks },
        { 66, &SenseAndControlTool::AddSprite }, { 67, &SenseAndControlTool::AddGroupSprite },
        { 68, &SenseAndControlTool::GetSprites }, { 69, &SenseAndControlTool::WarnIfRecording } };
    // The keys -8 to -4, -1 and 0 to 69 make 5 + 1 + 70 = 76 entries. Only the number of entries
    // is checked: two with the same key would compile, and the later would replace the earlier in
    // the hash.
    static_assert(sizeof(entries) / sizeof(entries[0]) == HandlerCount, "one entry per page command");
    mHandlers.reserve(HandlerCount);
    for (const Entry& entry : entries) {
        const Member member = entry.mMember;
        // Each handler holds a plain pointer to this tool, so a copy of one must not be called
        // after the tool is gone.
        mHandlers.insert(entry.mKey, [this, member](const QJsonObject& params, QJsonObject& result) {
            (this->*member)(params, result);
        });
    }
}

// Appends one code element to the given element. With a page, this can take up to the page call's
// time limit, during which a local event loop runs.
void SenseAndControlTool::Save(QDomElement& element)
{
    // A page that never loaded, or that gave no answer, has not seen the program: what it last had is
    // saved rather than nothing.
    QString blockXml = mPendingBlockXml;
    if (mPageReady != 0) {
        const QVariant answer = CallPageAndWaitForValue(QStringLiteral("app.GetXML()"));
        // An empty but valid answer is a real one: the user has removed the blocks, and the empty
        // program is saved. Only an invalid answer, from a time-out or a failed script, keeps the
        // earlier text.
        if (answer.isValid()) {
            mPageBlockXml = answer.toString();
        } else {
            qWarning() << "The block page gave no program to save; the last one it had is saved";
        }
        blockXml = mPageBlockXml;
    }
    // A DOM node has to be created by the document it goes into, so the element's own document
    // makes all that follow.
    QDomDocument document = element.ownerDocument();
    QDomElement code = document.createElement(CodeElementName);
    code.setAttribute(BlockXmlAttribute, blockXml);
    XmlWriteBoolAttribute(code, ExecStateAttribute, mCodeExecutionEnabled);
    WriteSpriteList(document, code, QStringLiteral("Sprites"), QStringLiteral("Sprite"), mSprites);
    WriteSpriteList(document, code, QStringLiteral("GroupSprites"), QStringLiteral("Group"), mGroupSprites);
    QDomElement images = document.createElement(QStringLiteral("Images"));
    for (const QString& file : mSpriteImageFiles) {
        QDomElement image = document.createElement(QStringLiteral("Image"));
        image.setAttribute(QStringLiteral("FileName"), file);
        images.appendChild(image);
    }
    code.appendChild(images);
    element.appendChild(code);
}

// Adds to the sprite and image lists and does not empty them, so Reset has to come before another
// experiment is loaded. An element without code leaves the lists, the pending program and the
// switch as they are.
void SenseAndControlTool::Load(QDomElement& element)
{
    // Cleared before the switch is set below, so that SetCodeExecutionEnabled does not raise the
    // availability event on account of the previous program's blocks.
    mHasBlocks = false;
    const QDomElement code = element.firstChildElement(CodeElementName);
    if (code.isNull())
        return;
    mPendingBlockXml = code.attribute(BlockXmlAttribute);
    // Without the attribute the switch keeps its present state.
    if (code.hasAttribute(ExecStateAttribute))
        SetCodeExecutionEnabled(XmlBoolAttributeOr(code, ExecStateAttribute, mCodeExecutionEnabled));
    ReadSpriteList(code, QStringLiteral("Sprites"), QStringLiteral("Sprite"), mSprites);
    ReadSpriteList(code, QStringLiteral("GroupSprites"), QStringLiteral("Group"), mGroupSprites);
    const QDomElement images = code.firstChildElement(QStringLiteral("Images"));
    for (QDomElement image = images.firstChildElement(QStringLiteral("Image")); !image.isNull();
         image = image.nextSiblingElement(QStringLiteral("Image"))) {
        if (!image.hasAttribute(QStringLiteral("FileName")))
            continue;
        const QString stored = image.attribute(QStringLiteral("FileName"));
        const QString confined = ConfinedSpriteImage(stored);
        // A refused entry costs only that one image; the rest of the experiment still loads.
        if (confined.isEmpty()) {
            qWarning() << "A saved sprite image outside the sprites folder is dropped:" << stored;
            continue;
        }
        mSpriteImageFiles.append(confined);
    }
    // Copied because the handover clears mPendingBlockXml, while the text is still needed to look
    // for blocks. Without a ready page the text stays pending, and Save can write it from there.
    const QString loadedXml = mPendingBlockXml;
    if (mPageReady != 0)
        HandSpritesAndXmlToPage(true);
    // The blocks lie inside an outer element, so a match is never expected at position 0.
    // "<xml><block" matches at 5 and counts as a program; "<xml></xml>" gives -1 and does not.
    mHasBlocks = loadedXml.indexOf(QStringLiteral("<block")) > 0;
    // Announced only now, since the switch was set above while mHasBlocks was still false, and its
    // signal could then say nothing but false.
    if (mCodeExecutionEnabled && mHasBlocks)
        emit signalEnableCodeExecutionChanged(true);
}

// Moves the loaded sprites and program to the page. Load passes true so that an empty program also
// replaces what the page shows; with false, an empty pending text leaves the page alone.
void SenseAndControlTool::HandSpritesAndXmlToPage(bool evenWhenEmpty)
{
    if (mPendingBlockXml.isEmpty() && !evenWhenEmpty)
        return;
    // The sprites go first in a call that is waited for, ahead of the program. With all three
    // lists empty the call is left out.
    if (!mGroupSprites.isEmpty() || !mSprites.isEmpty() || !mSpriteImageFiles.isEmpty())
        CallPageAndWait(QStringLiteral("app.SetSprites(") + BuildSpritesJson() + QStringLiteral(")"));
    // Noted before the call, so that the program is not lost to a later Save if the page fails to
    // answer.
    mPageBlockXml = mPendingBlockXml;
    CallPageAndWait(
        QStringLiteral("app.SetXML('") + EscapeForApostrophes(mPendingBlockXml) + QStringLiteral("')"));
    // Cleared so that the same program is not handed over a second time, which would overwrite the
    // user's later changes on the page.
    mPendingBlockXml.clear();
}

void SenseAndControlTool::AddSpritesToJson(QJsonObject& object) const
{
    object.insert(QStringLiteral("groupSprites"), SpriteArray(mGroupSprites));
    object.insert(QStringLiteral("sprites"), SpriteArray(mSprites));
}

// Each image is decoded and encoded again as PNG, so the data URL's type holds whatever format the
// file has. A file that cannot be read still gets its entry, with the bare prefix and no data, so
// the page learns of the name.
void SenseAndControlTool::AddImagesToJson(QJsonObject& object) const
{
    const QString staging = GetContentFolder(ContentRoot).absolutePath();
    QJsonArray images;
    for (const QString& file : mSpriteImageFiles) {
        const QString path = staging + QDir::separator() + file;
        QString data = QStringLiteral("data:image/png;base64,");
        // Checked again: a link may have been put on the way since the entry was read.
        const QImage image = ConfinedSpriteImage(QDir::fromNativeSeparators(file)).isEmpty()
            ? QImage()
            : QImage(QDir::fromNativeSeparators(path));
        QByteArray png;
        QBuffer buffer(&png);
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
            data += QString::fromLatin1(png.toBase64());
        else
            qInfo() << "A sprite image gives no picture:" << path;
        // The page gets the file name alone and not the staging path: "sprites/cat.png" becomes
        // "cat.png".
        images.append(QJsonObject { { QStringLiteral("fileName"), QFileInfo(path).fileName() },
            { QStringLiteral("imageData"), data } });
    }
    object.insert(QStringLiteral("images"), images);
}

QString SenseAndControlTool::BuildSpritesJson() const
{
    QJsonObject sprites;
    AddSpritesToJson(sprites);
    AddImagesToJson(sprites);
    return JsonForScript(sprites);
}

void SenseAndControlTool::Reset()
{
    mGroupSprites.clear();
    mSprites.clear();
    // The next experiment's images are its own.
    mSpriteImageFiles.clear();
    mPendingBlockXml.clear();
    // Both copies of the program are dropped before the page is called. Otherwise a Save that got
    // no answer from the page could write the closed experiment's program into the next one.
    mPageBlockXml.clear();
    // Needs no test for a ready page, since the call then just returns an empty text.
    CallPageAndWait(QStringLiteral("app.Reset()"));
    // Back to the default by direct assignment, so neither the availability event nor the signal
    // goes out here.
    mCodeExecutionEnabled = true;
}

void SenseAndControlTool::Refresh()
{
    // Without a ready page there is nobody to tell of changes in the data or the recording.
    if (mPageReady != 0)
        SubscribeRepositoryAndControl();
    // Ignoring hardware errors is a static setting of the runner class and would otherwise carry
    // over from the previous experiment.
    LuaThread::SetIgnoreHardwareErrors(false);
}

void SenseAndControlTool::SetHasBlocks(bool hasBlocks)
{
    mHasBlocks = hasBlocks;
    mCodeAvailabilityChanged.Raise(!hasBlocks);
    // The signal has the opposite sense of the availability event: true means that the program can
    // run, which takes both blocks and the switch.
    emit signalEnableCodeExecutionChanged(mCodeExecutionEnabled && hasBlocks);
}

void SenseAndControlTool::SetCodeExecutionEnabled(bool enabled)
{
    // An unchanged value tells the listeners nothing, so repeated requests from the page cause no
    // further signals.
    if (enabled == mCodeExecutionEnabled)
        return;
    mCodeExecutionEnabled = enabled;
    // Without blocks the program cannot run whichever way the switch stands, so the event's
    // listeners have nothing new to learn.
    if (mHasBlocks)
        mCodeAvailabilityChanged.Raise(!enabled);
    emit signalEnableCodeExecutionChanged(enabled && mHasBlocks);
}

QString SenseAndControlTool::GetLanguageCode()
{
    return ZLocaleSettings::GetLanguageAbbreviation();
}

// Gives the page its texts in the program's language. A missing or unreadable file yields an empty
// object with a warning, so the caller gets valid JSON in either case.
QString SenseAndControlTool::BuildStringJSONObject()
{
    // The language "en", for example, leads to Strings/VelmarinCode_en.json below the base folder.
    const QString path = QDir::toNativeSeparators(GetBaseDir().absolutePath() + QStringLiteral("/Strings/")
        + QStringLiteral("VelmarinCode_%1.json").arg(GetLanguageCode()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "No strings for the block page:" << path;
        return QStringLiteral("{}");
    }
    QTextStream stream(&file);
    // Qt 5 text streams otherwise decode with the system's codec, which would garble letters
    // beyond ASCII on some systems. A byte order mark in the file still takes precedence through
    // the detection below.
    stream.setCodec("UTF-8");
    stream.setAutoDetectUnicode(true);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stream.readAll().toUtf8(), &error);
    if (document.isNull()) {
        qWarning() << "The block page's strings are no JSON:" << path << error.errorString();
        return QStringLiteral("{}");
    }
    // Written anew from the parsed document, so the page gets text that is known to be JSON and
    // not the raw file.
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

// Gives the page an object with the unit code as its key, as text because JSON keys are strings:
// "2560" leads to the catalog's name of unit 2560.
QString SenseAndControlTool::BuildRotationalUnitStringJSONObject()
{
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    QJsonObject units;
    for (const int unit : RotationalUnits)
        units.insert(QString::number(unit), catalog.GetUnitName(unit));
    return QString::fromUtf8(QJsonDocument(units).toJson(QJsonDocument::Indented));
}

// The two lists run in parallel: the old and new name at one index belong together, so they have
// to be filled and emptied together.
void SenseAndControlTool::OnHardwareMatcherRename(const QString& oldName, const QString& newName)
{
    mImportOldNames.append(oldName);
    mImportNewNames.append(newName);
}

bool SenseAndControlTool::OnImportVersionWarning()
{
    ZAskRequest request;
    request.mId = QStringLiteral("CodeVersionWarning");
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(VersionWarningTitleText);
    QString text = ZResourceManager::GetString(VersionWarningFirstText) + QLatin1Char(' ')
        + ZResourceManager::GetString(VersionWarningSecondText) + QStringLiteral("\n\n")
        + ZResourceManager::GetString(VersionWarningThirdText);
    // Replaced after the three texts are joined, so the application's name is filled in whichever
    // of them holds the placeholder.
    request.mText = text.replace(QStringLiteral("%1"), ZResourceManager::GetString(ApplicationNameText));
    request.mButtons = ZAskButton::Ok | ZAskButton::Cancel;
    // Only Cancel stops the import; any other answer lets it go on.
    return IUserAsker::Instance().Ask(request).mButton == ZAskButton::Cancel;
}

bool SenseAndControlTool::OnImportVariableMatch(const QString& firstName, const QString& secondName)
{
    ZAskRequest request;
    request.mId = QStringLiteral("CodeVariableMatch");
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(VariableMatchTitleText);
    // Each name goes into its own text before the two are joined. Replacing in the joined text
    // would put the first name into both places.
    request.mText
        = ZResourceManager::GetString(VariableMatchFirstText).replace(QStringLiteral("%1"), firstName)
        + QStringLiteral("\n\n")
        + ZResourceManager::GetString(VariableMatchSecondText).replace(QStringLiteral("%1"), secondName);
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    return IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes;
}

void SenseAndControlTool::OnInterfaceMatchFailed(
    Korvel::IKorvel&, Korvel::InterfaceMatchFailedEventArgs& args)
{
    // The event itself says whether the user is to be told; without that, no box appears.
    if (!args.mShowMessage)
        return;
    ZAskRequest request;
    request.mId = QStringLiteral("CodeInterfaceMatchFailed");
    request.mKind = ZAskKind::Information;
    request.mTitle = ZResourceManager::GetString(FastMonitorTitleText);
    QString text = ZResourceManager::GetString(InterfaceMatchFirstText) + QLatin1Char(' ')
        + ZResourceManager::GetString(InterfaceMatchSecondText) + QLatin1Char(' ')
        + ZResourceManager::GetString(InterfaceMatchThirdText);
    request.mText = text.replace(QStringLiteral("%1"), args.mName);
    request.mButtons = ZAskButton::Ok;
    // The answer is not looked at, since Ok is the only button and the message only informs.
    IUserAsker::Instance().Ask(request);
}
