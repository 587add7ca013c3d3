/*
 * Turns the content of a block file into block text that fits the open program, and fills the
 * tables that say which blocks use what. Data sets are created and hardware is matched first,
 * because the text steps need the resulting mapping. The block text is then edited as a string,
 * not through the DOM. Identifiers are rewritten and clashing block ids renewed before the index
 * of positions is built. Collecting and blanking work from that index, and the renaming and moving
 * that may change lengths come last, when it is no longer used.
 */
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"

#include "CrossPlatform/codetool/blocks/ZBlocklyXMLImportVersionWarningEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IOutput.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QHash>
#include <QSet>

// A block file brought into the open program. The identifiers of the block text are found once, as
// braced EUID texts, and everything after that works on their positions: rewriting, collecting the
// blocks that mention them and blanking the ones that name nothing.

namespace {

// A UUID is 36 characters with its hyphens, plus the two braces.
constexpr int BracedLength = 38;

// Every braced EUID text of the text with the places it starts at, in text order.
QHash<QString, QVector<int>> IndexIdentifiers(const QString& text)
{
    QHash<QString, QVector<int>> index;
    int position = 0;
    while ((position = text.indexOf(QLatin1Char('{'), position)) >= 0) {
        // Too few characters are left for an identifier here, and so for any later brace as well.
        if (position + BracedLength > text.size())
            break;
        if (text.at(position + BracedLength - 1) == QLatin1Char('}')) {
            const QString braced = text.mid(position, BracedLength);
            // Matching braces are not enough: text between them that is no UUID, and the null
            // UUID, stay out of the index.
            if (!QUuid::fromString(braced).isNull()) {
                index[braced].append(position);
                position += BracedLength;
                continue;
            }
        }
        // Advancing by one character finds an identifier right behind a stray brace: in "{{"
        // followed by a UUID and "}", the second brace starts the match.
        ++position;
    }
    return index;
}

// The first "<xml" element start behind the first character up to and with its closing tag.
QString BlockText(const QString& text)
{
    // The search begins at index 1, so a text that itself starts with "<xml" gives an empty result
    // unless another such element follows, and ImportFromBytes then takes the text whole.
    int start = 0;
    while ((start = text.indexOf(QLatin1String("<xml"), start + 1)) > 0) {
        const int next = start + 4;
        // The character behind the name must end it, or an element such as "<xmlData>" would pass
        // for the block program.
        if (next < text.size() && (text.at(next) == QLatin1Char('>') || text.at(next).isSpace()))
            break;
    }
    if (start <= 0)
        return QString();
    const QString close = QStringLiteral("</xml>");
    const int end = text.indexOf(close, start);
    return end < 0 ? QString() : text.mid(start, end + close.size() - start);
}

// Parses the cut-out text on its own, for input whose surrounding document is unreadable or no
// block file.
bool IsBlockProgram(const QString& text)
{
    QDomDocument document;
    return document.setContent(text) && document.documentElement().tagName() == QLatin1String("xml");
}

} // namespace

// Covers code outputs, sensors and measurements that were found. Invalid and unresolved ones are
// not counted here; HasMissingReferences answers for those.
bool BlocklyXMLExportImportHelper::HasHardwareReferences() const
{
    return !mTextOutputBlocks.isEmpty() || !mNumericOutputBlocks.isEmpty() || !mSensorBlocks.isEmpty()
        || !mMeasurementBlocks.isEmpty();
}

QStringList BlocklyXMLExportImportHelper::GetOutputBlocks(bool numeric, const QUuid& euid)
{
    return (numeric ? mNumericOutputBlocks : mTextOutputBlocks)[euid];
}

QList<QUuid> BlocklyXMLExportImportHelper::GetReferencedOutputs(bool numeric) const
{
    return (numeric ? mNumericOutputBlocks : mTextOutputBlocks).keys();
}

// Notes the saved EUIDs of a refused interface and of what hangs on it, so that ImportFromBytes
// can list the blocks naming them and put the null EUID in their place.
void BlocklyXMLExportImportHelper::OnInterfaceRefused(SavedInterface& entry)
{
    // Blocks name the interface, its sensors, their measurements and its outputs.
    mUnresolvedHardwareIds.append(entry.mEUID);
    for (const SavedSensor& sensor : entry.mSensors) {
        mUnresolvedHardwareIds.append(sensor.mEUID);
        for (const SavedMeasurement& measurement : sensor.mMeasurements)
            mUnresolvedHardwareIds.append(measurement.mEUID);
    }
    for (const SavedOutput& output : entry.mOutputs)
        mUnresolvedHardwareIds.append(output.mEUID);
}

// Makes a data set for each usable CodeOutput under its saved EUID, so the block text naming it
// needs no rewriting. An EUID the repository already has is left alone and does not enter the
// table. Since the numeric list is read first, an EUID that stands in both lists becomes a numeric
// set once that creation succeeds.
void BlocklyXMLExportImportHelper::ReadCodeOutputs(
    const QDomElement& root, const QString& elementName, bool numeric)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    QMap<QUuid, ZData::IDataSource*>& table = numeric ? mNumericCodeOutputs : mTextCodeOutputs;
    const QDomElement list = root.firstChildElement(elementName);
    // Leaves before the repository's names are gathered when there is nothing to create.
    if (list.firstChildElement(QStringLiteral("CodeOutput")).isNull())
        return;
    // The taken long names, looked up once: counting names up against the repository for each of
    // many outputs would take a time cubic in their number.
    QSet<QString> taken;
    QList<ZData::IDataSource*> sources;
    repository->ListDataSources(sources);
    for (ZData::IDataSource* existing : qAsConst(sources))
        taken.insert(existing->GetLongName());
    int count = 0;
    for (QDomElement output = list.firstChildElement(QStringLiteral("CodeOutput")); !output.isNull();
         output = output.nextSiblingElement(QStringLiteral("CodeOutput"))) {
        // Counts the elements seen, skipped ones included: the 257th ends the loop even if few
        // sets were made.
        if (++count > MaxCodeOutputs) {
            qWarning().noquote() << QStringLiteral(
                "BlocklyXMLExportImportHelper::ReadCodeOutputs : more than %1 %2, the rest is skipped")
                                        .arg(MaxCodeOutputs)
                                        .arg(elementName);
            break;
        }
        QDomElement source = output.firstChildElement(QStringLiteral("DataSource"));
        if (source.attribute(QStringLiteral("DataMeasSourceType")).toInt() != CodeMeasurementType)
            continue;
        const QString name = source.attribute(QStringLiteral("LongName"));
        const QUuid euid = QUuid::fromString(output.attribute(QStringLiteral("EUID")));
        // A null EUID would have the repository make one up: that set could never be found again.
        if (euid.isNull() || repository->GetMeasurement(euid) || repository->GetDataSource(euid))
            continue;
        QString newName = name;
        if (taken.contains(name)) {
            QString nameTemplate;
            qint64 number = 0;
            SplitNumberedName(name, nameTemplate, number);
            // Drops the two characters of "%1". With "Data 3" taken, the prefix is "Data " and the
            // number 3, so "Data 4" is tried first, then "Data 5", until a name is free.
            const QString prefix = nameTemplate.left(nameTemplate.size() - 2);
            do
                newName = prefix + QString::number(++number);
            while (taken.contains(newName));
        }
        const int kind = numeric ? 1 : 2;
        const QUuid made
            = repository->CreateSenseAndControlMeasurement(newName, kind, kind, kind, euid).GetEUID();
        ZData::IDataSource* created = repository->GetDataSource(made);
        if (!created) {
            qWarning().noquote() << QStringLiteral(
                "BlocklyXMLExportImportHelper::ReadCodeOutputs : the data set \"%1\" could not be made")
                                        .arg(newName);
            continue;
        }
        // Names given in this loop count as taken too, so two outputs with the same name in one
        // file end up with different numbers.
        taken.insert(created->GetLongName());
        const bool renamed = newName != name;
        // The element has to carry the final name before it is handed to LoadSourceSettings, or
        // the load would be given the name that is already taken.
        if (renamed)
            source.setAttribute(QStringLiteral("LongName"), newName);
        // Loading takes the element's EUID: another one there would leave the repository keeping the
        // set under an identifier it no longer has.
        source.setAttribute(QStringLiteral("EUID"), euid.toString());
        if (auto* own = dynamic_cast<ZDataSource*>(created))
            own->LoadSourceSettings(source);
        table.insert(euid, created);
        // Announced last, when the set is loaded and in the table.
        if (renamed)
            RaiseRename(CodeMeasurementType, name, newName);
    }
}

QString BlocklyXMLExportImportHelper::RewriteIdentifiers(const QString& text) const
{
    // Saved EUID text to connected EUID text; an EUID in an earlier table wins. The null EUID (the
    // loose sensors' placeholder interface) names nothing and is never rewritten.
    QHash<QString, QString> table;
    const auto add = [&table](const auto& map) {
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // An entry without a connected object has nothing to be rewritten to, so its saved
            // EUID stays in the text.
            if (it.value() && !it.key().isNull() && !table.contains(it.key().toString()))
                table.insert(it.key().toString(), it.value()->GetEUID().toString());
        }
    };
    add(mMapper.GetInterfaces());
    add(mMapper.GetSensors());
    add(mMapper.GetMeasurements());
    add(mMapper.GetOutputs());
    if (table.isEmpty())
        return text;
    // Each identifier is mapped once: two objects matched crosswise do not swap back.
    QString result = text;
    int position = 0;
    while ((position = result.indexOf(QLatin1Char('{'), position)) >= 0) {
        if (position + BracedLength > result.size())
            break;
        const auto found = table.constFind(result.mid(position, BracedLength));
        // The size test keeps every replacement at 38 characters. Stepping past it means a new
        // identifier is not looked up again: with A mapped to B and B to A, the text "A B" becomes
        // "B A".
        if (found != table.cend() && found.value().size() == BracedLength) {
            result.replace(position, BracedLength, found.value());
            position += BracedLength;
        } else {
            ++position;
        }
    }
    return result;
}

// Finds the block of a mention by searching back for the nearest id attribute. The mentions must
// be in ascending order, as IndexIdentifiers gives them: those under the same id are then
// neighbours, and comparing with the previous place is enough to list a block once. Two fields
// inside a block with id="a1" both lead to the same place, so the list is just a1. A list the
// table already had for that EUID is replaced.
void BlocklyXMLExportImportHelper::CollectBlocks(const QString& text, const QVector<int>& mentions,
    const QUuid& euid, QMap<QUuid, QStringList>& table) const
{
    const QString idStart = QStringLiteral("id=\"");
    QStringList blocks;
    int previous = -1;
    for (int position : mentions) {
        const int id = position > 0 ? text.lastIndexOf(idStart, position) : -1;
        if (id <= 0 || id == previous)
            continue;
        const int first = id + idStart.size();
        const int quote = text.indexOf(QLatin1Char('"'), first);
        if (quote >= 0)
            blocks.append(text.mid(first, quote - first));
        previous = id;
    }
    if (!blocks.isEmpty())
        table.insert(euid, blocks);
}

QString BlocklyXMLExportImportHelper::ImportFromFile(
    const QString& path, bool matchVariablesNow, bool mergeSilently, const QRect& target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral(
            "BlocklyXMLExportImportHelper::ImportFromFile : %1 not read: %2")
                                    .arg(path, file.errorString());
        // GetImportedXml must not go on offering the text of an earlier import after this failure.
        mImportedXml.clear();
        return QString();
    }
    if (file.size() > MaxFileBytes) {
        qWarning().noquote() << QStringLiteral(
            "BlocklyXMLExportImportHelper::ImportFromFile : %1 is larger than %2 bytes, not read")
                                    .arg(path)
                                    .arg(MaxFileBytes);
        mImportedXml.clear();
        return QString();
    }
    // One byte above the limit is asked for, so a file that grew after the size check still
    // exceeds MaxFileBytes and is refused by ImportFromBytes instead of being cut short.
    return ImportFromBytes(file.read(MaxFileBytes + 1), matchVariablesNow, mergeSilently, target);
}

// Accepts a bare block program as well as a block file. Without the block file's root no data sets
// are made, no hardware is loaded, and variables, procedures and positions stay as they are,
// because all of these are read from that root.
QString BlocklyXMLExportImportHelper::ImportFromBytes(
    const QByteArray& bytes, bool matchVariablesNow, bool mergeSilently, const QRect& target)
{
    if (bytes.size() > MaxFileBytes) {
        qWarning().noquote() << QStringLiteral(
            "BlocklyXMLExportImportHelper::ImportFromBytes : more than %1 bytes, not read")
                                    .arg(MaxFileBytes);
        mImportedXml.clear();
        return QString();
    }
    const QString text = QString::fromUtf8(bytes);
    QDomDocument document;
    const bool parsed = document.setContent(text);
    const QDomElement root = document.documentElement();
    const bool blockFile = parsed && root.tagName() == QLatin1String(FileElement);

    QVector<int> x;
    QVector<int> y;
    QRect area;
    bool hasPositions = false;
    bool hasVariables = false;
    QStringList clashingProcedures;
    if (blockFile) {
        const QString versionAttribute = QStringLiteral("version");
        // Without a handler there is nobody to ask, so a newer file is then imported without a
        // warning.
        if (root.hasAttribute(versionAttribute)
            && CompareVersions(root.attribute(versionAttribute), QLatin1String(FileVersion)) > 0
            && mVersionWarningEvent.HandlerCount() > 0) {
            ZBlocklyXMLImportVersionWarningEventArgs arguments(root.attribute(versionAttribute));
            mVersionWarningEvent.Raise(*this, arguments);
            // Cancelling ends the import before any data set is made or hardware matched.
            if (arguments.mCancel)
                return QString();
        }
        ReadCodeOutputs(root, QStringLiteral("numeric-code-outputs"), true);
        ReadCodeOutputs(root, QStringLiteral("text-code-outputs"), false);

        const QDomElement descriptor = root.firstChildElement(QStringLiteral("hardware-descriptor"));
        LoadSavedHardware(descriptor);
        for (QDomElement invalid = descriptor.firstChildElement(QStringLiteral("InvalidMeas"));
             !invalid.isNull(); invalid = invalid.nextSiblingElement(QStringLiteral("InvalidMeas"))) {
            const QUuid euid = QUuid::fromString(invalid.attribute(QStringLiteral("EUID")));
            // Null and repeated EUIDs are kept out, also those an earlier import left in the list.
            if (!euid.isNull() && !mInvalidMeasurementIds.contains(euid))
                mInvalidMeasurementIds.append(euid);
        }
        // The mapper must be ready before the text is touched: RewriteIdentifiers, the step that
        // makes measurements visible and the sensor and measurement tables all read it.
        Match(mMapper);

        const QDomElement program = root.firstChildElement(QStringLiteral("xml"));
        if (!program.isNull()) {
            // Names and positions are taken from the parsed document here, while the edits that
            // use them further down work on the text.
            hasPositions = ReadBlockPositions(program, x, y, area);
            hasVariables = ReadVariables(
                program, true, mPendingVariableNames, mPendingVariableIds, mTakenVariableNames);
            QStringList identifiers;
            ReadProcedures(program, true, clashingProcedures, identifiers);
        }
    }

    QString blocks = BlockText(text);
    if (blocks.isEmpty()) {
        // A bare block program is taken as it is; anything else imports nothing.
        mImportedXml = parsed && root.tagName() == QLatin1String("xml") ? text : QString();
        if (mImportedXml.isEmpty())
            qDebug().noquote() << QStringLiteral(
                "BlocklyXMLExportImportHelper::ImportFromBytes : no block program in the file");
        return mImportedXml;
    }
    // An unreadable or foreign wrapper does not rule out an import, provided the part cut from it
    // is a block program by itself.
    if (!blockFile && !IsBlockProgram(blocks)) {
        qDebug().noquote() << QStringLiteral(
            "BlocklyXMLExportImportHelper::ImportFromBytes : the block text of the file is no block program");
        mImportedXml.clear();
        return mImportedXml;
    }

    // This has to come before the positions are indexed, as a new block id may differ in length.
    // It also has to come before CollectBlocks, which would otherwise list ids that the returned
    // text no longer holds.
    blocks = RenewClashingBlockIds(RewriteIdentifiers(blocks));
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
        const QMap<QUuid, Korvel::IMeasurement*>& measurements = mMapper.GetMeasurements();
        for (auto it = measurements.cbegin(); it != measurements.cend(); ++it) {
            if (!it.value())
                continue;
            // The repository may have no data for a matched measurement, which is then passed
            // over.
            if (ZData::IDataMeasurement* data = repository->GetMeasurement(it.value()->GetEUID()))
                data->SetVisible(true);
        }
    }

    // Collecting and blanking keep every length, so the places found once stay right.
    const QHash<QString, QVector<int>> index = IndexIdentifiers(blocks);
    const auto collect = [&](const QUuid& euid, QMap<QUuid, QStringList>& table) {
        CollectBlocks(blocks, index.value(euid.toString()), euid, table);
    };
    if (mMapper.HasSensors() || mMapper.HasMeasurements()) {
        const QMap<QUuid, Korvel::ISensor*>& sensors = mMapper.GetSensors();
        for (auto it = sensors.cbegin(); it != sensors.cend(); ++it) {
            // The mark is looked up under the saved EUID, but the text by now holds the connected
            // object's, so that one is searched for and becomes the key in the block table.
            if (it.value() && mMapper.GetMark(it.key()))
                collect(it.value()->GetEUID(), mSensorBlocks);
        }
        const QMap<QUuid, Korvel::IMeasurement*>& measurements = mMapper.GetMeasurements();
        for (auto it = measurements.cbegin(); it != measurements.cend(); ++it) {
            if (it.value() && mMapper.GetMark(it.key()))
                collect(it.value()->GetEUID(), mMeasurementBlocks);
        }
    }
    // Code outputs keep their saved EUID, so the table's key is what the text holds.
    for (auto it = mTextCodeOutputs.cbegin(); it != mTextCodeOutputs.cend(); ++it)
        collect(it.key(), mTextOutputBlocks);
    for (auto it = mNumericCodeOutputs.cbegin(); it != mNumericCodeOutputs.cend(); ++it)
        collect(it.key(), mNumericOutputBlocks);

    if (!mInvalidMeasurementIds.isEmpty() || !mUnresolvedHardwareIds.isEmpty()) {
        // The null EUID's text is 38 characters long too, which is why it can be written over an
        // identifier without shifting the places behind it.
        const QString null = QUuid().toString();
        const auto blank = [&](const QVector<QUuid>& list, QMap<QUuid, QStringList>& table) {
            for (const QUuid& euid : list) {
                // The null EUID is already the blank value, so there is nothing to replace.
                if (euid.isNull())
                    continue;
                // The places come from the index and not from a new search, so an EUID in both
                // lists gets its blocks into both tables although the first pass has already
                // blanked it.
                collect(euid, table);
                for (int position : index.value(euid.toString()))
                    blocks.replace(position, BracedLength, null);
            }
        };
        blank(mInvalidMeasurementIds, mInvalidMeasurementBlocks);
        blank(mUnresolvedHardwareIds, mUnresolvedHardwareBlocks);
    }

    // When matchVariablesNow is false the pending lists stay filled, and NextPendingVariable and
    // ResolvePendingVariable settle them one by one on the imported text. After matching here they
    // are cleared, so that no variable is offered for a second decision.
    if (hasVariables && matchVariablesNow) {
        blocks = MatchVariables(blocks, mPendingVariableNames, mPendingVariableIds, mergeSilently);
        mPendingVariableNames.clear();
        mPendingVariableIds.clear();
    }
    if (!clashingProcedures.isEmpty())
        blocks = RenameProcedures(blocks, clashingProcedures);
    // Blocks are moved only when none of their area meets the target. With a target from x 0 to
    // 800, an area starting at x 2000 is moved, while one starting at x 700 at the same height
    // stays where the file put it. An empty target or area also leaves the positions alone.
    if (hasPositions && !target.isEmpty() && !area.isEmpty() && !target.intersects(area))
        blocks = MoveBlocks(blocks, target, area, x, y);
    mImportedXml = blocks;
    return mImportedXml;
}
