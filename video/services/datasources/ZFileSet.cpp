/*
 * Keeps the record of one run's movie: where the file lies, its name, symbol and sync offset, and
 * how these are saved and loaded. The absolute path and the stored name describe the same file and
 * are always changed together. For a set in the run data group the display name lives in the run
 * parameters, so reads and writes go to the parameter control and changes come back through its
 * event. The record also governs the file's life: destruction deletes the movie unless it is
 * marked to be kept.
 */
#include "video/services/datasources/ZFileSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/StagedContentFiles.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {
namespace Names {
// These attribute names are the saved format, so changing one makes existing files unreadable in
// that field. FileSetID carries the run's id, and FileSetDataGroupNumber carries the run number,
// not mDataGroup.
const QString Name = QStringLiteral("Name");
const QString FileSetID = QStringLiteral("FileSetID");
const QString DataGroupNumber = QStringLiteral("FileSetDataGroupNumber");
const QString FileName = QStringLiteral("FileName");
const QString ReadOnly = QStringLiteral("FileSetReadOnly");
const QString SyncOffset = QStringLiteral("FileSetSyncOffset");
} // namespace Names

// The tolerance keeps an offset that equals either limit within range.
bool IsBeyondLimit(double offset)
{
    const double epsilon = std::numeric_limits<double>::epsilon();
    return CompareWithTolerance(offset, ZFileSet::SyncOffsetLimit, epsilon) > 0
        || CompareWithTolerance(offset, -ZFileSet::SyncOffsetLimit, epsilon) < 0;
}
} // namespace

ZFileSet::ZFileSet(const QUuid& runId, int32_t runNumber, int32_t dataGroup, bool readOnly,
    ZData::IVideoFileDataSource* owner)
    : mRunId(runId)
    , mRunNumber(runNumber)
    , mDataGroup(dataGroup)
    , mSymbol(ZDataSymbol::NextAutomatic())
    , mReadOnly(readOnly)
    , mOwner(owner)
{
    // Without an owner or a sensor the base name stays "TempFname"; no file is created here in
    // either case.
    Korvel::IVideoSensor* sensor = owner ? owner->GetVideoSensor() : nullptr;
    QString base = QStringLiteral("TempFname");
    if (sensor) {
        const ZData::IDataSource* source = owner->GetVideoDataSourceInterface();
        // The source and run ids keep the movies of two cameras, or of two runs of one camera,
        // apart even when the camera names are equal: "Cam" gives "Cam_mID_{source id}_rID_{run
        // id}".
        base = sensor->GetCameraName() + QStringLiteral("_mID_")
            + (source ? source->GetEUID() : QUuid()).toString() + QStringLiteral("_rID_") + runId.toString();
    }
    // A camera name with separators in it must not lead out of the folder.
    base = QFileInfo(base).fileName();
    // After the cut above, a camera named "A/B" contributes only "B" to the name, so the path
    // stays directly in the videos folder.
    mFilePath = GetContentFolder(ContentVideos).absoluteFilePath(base);
    mFileName = BuildContentPath(ContentVideos, base);
    FollowParameterChanges();
}

ZFileSet::~ZFileSet()
{
    // Testing the folder first keeps a path outside it silent, so the log line means that the
    // removal itself failed, for instance because no movie was ever written.
    if (!mKeepFile && !mFilePath.isEmpty() && OrvikVideo::LiesInContentFolder(ContentVideos, mFilePath)) {
        if (!OrvikVideo::RemoveContentFile(ContentVideos, mFilePath))
            qDebug().noquote()
                << QStringLiteral("Failed deleting file %1 during destruction of ZFilesSet").arg(mFilePath);
    }
    // The delegate is built from the same object and method as in FollowParameterChanges, which is
    // how the handler is found. Left in place, it would be called on a destroyed object.
    if (ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current())
        control->RunParameterValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZFileSet::OnDataParameterChanged));
    mRunId = QUuid();
}

void ZFileSet::FollowParameterChanges()
{
    if (mDataGroup == DataGroupNone)
        return;
    // Subscribes only if a parameter control exists at this moment; the destructor removes the
    // handler again.
    if (ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current())
        control->RunParameterValueChanged.AddHandler(
            ZTwoArgDelegate(this, &ZFileSet::OnDataParameterChanged));
}

bool ZFileSet::SetFileName(const QString& path)
{
    // An empty result covers both an empty path and one that is not directly in the videos folder;
    // the record then keeps its former file.
    const QString stored = OrvikVideo::StoredContentName(ContentVideos, path);
    if (stored.isEmpty()) {
        qDebug().noquote() << "Error: Attempt to set ZFileSet File Name outside of Experiment Staging Area!"
                           << path;
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Only the record changes: the file formerly named is neither moved nor deleted.
    if (absolute != mFilePath) {
        mFilePath = absolute;
        mFileName = stored;
    }
    return true;
}

void ZFileSet::SetSyncOffset(double offset)
{
    if (!std::isfinite(offset)) {
        qWarning().noquote() << QStringLiteral("ZFileSet::SetSyncOffset : the offset %1 is not a number of "
                                               "seconds; 0 is used")
                                    .arg(offset);
        offset = 0.0;
    }
    mSyncOffset = offset;
}

QVariant ZFileSet::ReadRunParameter(const QUuid& parameterId) const
{
    ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current();
    if (!control)
        return QVariant();
    QVariant value(QStringLiteral("NoFormat"));
    // A non-zero result means failure. The invalid variant is returned then, so the "NoFormat"
    // text put in beforehand cannot pass for a value; callers turn it into an empty name or an
    // invalid time.
    if (control->GetRunParameterValue(value, uint32_t(mRunNumber), parameterId) != 0)
        return QVariant();
    return value;
}

QString ZFileSet::GetName() const
{
    // In the run group mName is not consulted, so the name shown is the run's current one.
    if (mDataGroup != DataGroupRun)
        return mName;
    return ReadRunParameter(BuiltInParameterIds[RunNameParameter]).toString();
}

void ZFileSet::SetName(const QString& name)
{
    if (mDataGroup == DataGroupRun) {
        ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current();
        // A name for a run the control does not know is dropped. NameChanged is not raised here,
        // because OnDataParameterChanged raises it when the control reports the change.
        if (control && control->HasRun(uint32_t(mRunNumber)))
            control->SetValue(uint32_t(mRunNumber), BuiltInParameterIds[RunNameParameter], QVariant(name));
        return;
    }
    // Setting the same name again raises no event.
    if (name == mName)
        return;
    mName = name;
    ZData::ZDataSetNameChangedEventArgs args(name);
    NameChanged.Raise(*this, args);
}

QDateTime ZFileSet::GetStartTime() const
{
    return ReadRunParameter(BuiltInParameterIds[RunStartTimeParameter]).toDateTime();
}

QDateTime ZFileSet::GetStopTime() const
{
    return ReadRunParameter(BuiltInParameterIds[RunStopTimeParameter]).toDateTime();
}

ZDataToken ZFileSet::GetDataToken() const
{
    ZData::IDataSource* source = mOwner ? mOwner->GetVideoDataSourceInterface() : nullptr;
    // Starts from the source's token and replaces only the data set id, so the result names this
    // run within that source. Without a source, only the run id is filled in.
    ZDataToken token = source ? source->GetDataToken() : ZDataToken();
    token.SetDataSetID(mRunId);
    return token;
}

bool ZFileSet::MatchesToken(const ZDataToken& token)
{
    ZData::IDataSource* source = mOwner ? mOwner->GetVideoDataSourceInterface() : nullptr;
    // Both the source and the run must agree, since sets of different sources can belong to the
    // same run. Without a source nothing matches.
    return source && token.GetEUID() == source->GetEUID() && token.GetDataSetID() == mRunId;
}

void ZFileSet::SetSymbol(const ZDataSymbol& symbol)
{
    // An equal symbol returns early, so listeners hear real changes only.
    if (symbol == mSymbol)
        return;
    mSymbol = symbol;
    ZData::ZDataSymbolChangedEventArgs args(mSymbol);
    SymbolChanged.Raise(*this, args);
}

void ZFileSet::OnDataParameterChanged(
    ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
{
    // Group, run and parameter must all match; a change to another run's name, or to this run's
    // start time, is ignored.
    if (args.Group != mDataGroup || args.RowId != mRunId
        || args.ParameterId != BuiltInParameterIds[RunNameParameter])
        return;
    ZData::ZDataSetNameChangedEventArgs nameArgs(args.NewValue.toString());
    NameChanged.Raise(*this, nameArgs);
}

void ZFileSet::Save(QDomElement& element)
{
    element.setAttribute(Names::Name, mName);
    element.setAttribute(Names::FileSetID, mRunId.toString());
    element.setAttribute(Names::DataGroupNumber, QString::number(uint32_t(mRunNumber)));
    element.setAttribute(Names::FileName, mFileName);
    XmlWriteBoolAttribute(element, Names::ReadOnly, mReadOnly);
    if (IsBeyondLimit(mSyncOffset))
        qDebug() << "Suspicious Sync offset in ZFileSet::Save!!!";
    // Zero is left out because Load reads a missing attribute as 0. Seventeen significant digits
    // are enough to bring back exactly the same double.
    if (mSyncOffset != 0.0 && std::isfinite(mSyncOffset))
        element.setAttribute(Names::SyncOffset, QString::number(mSyncOffset, 'g', 17));
    // New nodes are made by the document that owns the element, so the element must already belong
    // to one.
    QDomDocument document = element.ownerDocument();
    QDomElement symbol = document.createElement(DataSetElementNames::DataSymbol);
    mSymbol.Save(symbol);
    element.appendChild(symbol);
}

void ZFileSet::Load(QDomElement& element)
{
    mName = element.attribute(Names::Name);
    mRunId = QUuid(element.attribute(Names::FileSetID));
    bool ok = false;
    const uint number = element.attribute(Names::DataGroupNumber).toUInt(&ok);
    // Text that is not a number, or a number above 2147483647, becomes 0. A run number of -1,
    // which Save writes as 4294967295, therefore loads as 0.
    mRunNumber = ok && number <= uint(std::numeric_limits<int32_t>::max()) ? int32_t(number) : 0;
    // When the attribute is missing, the flag given to the constructor stays.
    if (element.hasAttribute(Names::ReadOnly))
        XmlReadBoolAttribute(element, Names::ReadOnly, mReadOnly);
    // Reset first, so loading over a used record does not keep its former offset.
    mSyncOffset = 0.0;
    if (element.hasAttribute(Names::SyncOffset)) {
        const double offset = element.attribute(Names::SyncOffset).toDouble(&ok);
        mSyncOffset = ok && std::isfinite(offset) ? offset : 0.0;
    }
    if (IsBeyondLimit(mSyncOffset)) {
        qDebug() << "Suspicious Sync offset in ZFileSet::Load!!!";
        mSyncOffset = 0.0;
    }
    const QString stored = element.attribute(Names::FileName);
    // The stored name is input from a file, so it is confined to the videos folder before use. A
    // refused name such as "other/x.avi" empties both fields, which leaves the destructor nothing
    // to delete.
    mFilePath = OrvikVideo::ConfinedContentPath(ContentVideos, stored);
    // Rebuilt from the accepted path rather than copied, so it carries the native separator
    // whichever one the file used.
    mFileName = mFilePath.isEmpty() ? QString() : OrvikVideo::StoredContentName(ContentVideos, mFilePath);
    QDomElement symbol = element.firstChildElement(DataSetElementNames::DataSymbol);
    // Without a symbol element the automatic symbol from construction stays. Loading raises
    // neither NameChanged nor SymbolChanged.
    if (!symbol.isNull())
        mSymbol.Load(symbol);
}
