/*
 * Loads the catalog XML into one DOM document, indexes it by id, and answers queries about
 * sensors, interfaces, outputs, units, groups and timers from those indexes. The indexes hold
 * handles to elements of mDocument, so document and indexes are cleared and filled together, and
 * every load begins by clearing. Units are indexed first because generic measurements refer to
 * them. Names pass through the translator when one is set and fall back to the catalog's own tags
 * otherwise. The binary datasheet code at the end turns a sensor's bytes into an element of the
 * same shape as a catalog entry, and back.
 */
#include "hardware/catalog/ZDatasheetCatalog.h"

#include "hardware/catalog/DatasheetCatalogNames.h"
#include "hardware/catalog/IDatasheetTranslator.h"

#include "framework/core/files/ReadAtMost.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/XmlHelpers.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

using namespace DatasheetCatalogNames;

namespace {

// Integer attribute texts as the catalog writes them; anything else is "absent".
bool ReadInt(const QString& text, qint64& value)
{
    bool ok = false;
    // toLongLong gives 0 when it fails, so value is overwritten even then. ReadTimer relies on
    // this for a missing mask.
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

// Reads through 64 bits so that a number such as 2147483648 is refused instead of wrapping. On
// failure value is left alone, which lets callers keep a preset such as -1.
bool ReadInt32(const QString& text, int& value)
{
    qint64 wide = 0;
    if (!ReadInt(text, wide) || wide < std::numeric_limits<int>::min()
        || wide > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(wide);
    return true;
}

// Owner of the elements handed to callers who pass a null element: a node must never outlive its
// document, and this one lives as long as the process.
QDomDocument& DetachedOwner()
{
    static QDomDocument document(QStringLiteral("Detached"));
    return document;
}

} // namespace

ZDatasheetCatalog::ZDatasheetCatalog() = default;
ZDatasheetCatalog::~ZDatasheetCatalog() = default;

// Creates and loads the catalog on the first call. The object is never deleted, so it can still be
// used while other statics are destroyed. A failed load gives an empty catalog, not a null one.
ZDatasheetCatalog& ZDatasheetCatalog::Instance()
{
    static ZDatasheetCatalog* catalog = [] {
        auto* created = new ZDatasheetCatalog;
        // Runs inside the initialiser of the static, so nothing reached from Load may call
        // Instance: entering the initialiser again is undefined behaviour.
        created->Load();
        return created;
    }();
    return *catalog;
}

QString ZDatasheetCatalog::GetResourceFolder()
{
    // Until the start-up records the resource folder, it is the program's own folder.
    const QDir base = GetBaseDir();
    // A default QDir has the path ".", which is taken here to mean that no folder was recorded.
    if (base.path() != QLatin1String("."))
        return base.absolutePath();
    // applicationDirPath needs an application object; without one the current directory is used.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

bool ZDatasheetCatalog::Load()
{
    const QString path = GetResourceFolder() + QLatin1Char('/') + CatalogFileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // LoadFrom, which would clear the catalog, is not reached on this path. Without this call
        // the entries of an earlier load would stay behind a false result.
        Clear();
        qWarning("ZDatasheetCatalog::Load : cannot open %s: %s; the catalog is empty", qPrintable(path),
            qPrintable(file.errorString()));
        return false;
    }
    return LoadFrom(file);
}

bool ZDatasheetCatalog::LoadFrom(QIODevice& device)
{
    // Clearing before anything can fail means that every early return below leaves an empty
    // catalog, not a mixture of old and new.
    Clear();
    QByteArray bytes;
    if (!ReadAtMost(device, MaxCatalogBytes, bytes, "ZDatasheetCatalog::LoadFrom"))
        return false;
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, MaxCatalogBytes, document)) {
        qWarning("ZDatasheetCatalog::LoadFrom : the catalog is not readable; the catalog is empty");
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != RootElement) {
        qWarning("ZDatasheetCatalog::LoadFrom : root element \"%s\" is not \"%s\"; the catalog is empty",
            qPrintable(root.tagName()), qPrintable(RootElement));
        return false;
    }
    // Both variables share one document, so root stays valid, and the elements about to be indexed
    // keep their owner after the local one is gone.
    mDocument = document;
    mLoaded = Index(root);
    // A successful load moves the generation by two, once in Clear and once here. A number noted
    // while the catalog was still empty therefore does not match the filled one.
    ++mGeneration;
    return mLoaded;
}

// Resets everything that comes from the document. The translator is kept, so it need not be set
// again after a reload. Pointers given out by the unit and measurement lookups are no longer valid
// after this.
void ZDatasheetCatalog::Clear()
{
    ++mGeneration;
    mDocument = QDomDocument();
    mLoaded = false;
    mSensors.clear();
    mInterfaces.clear();
    mOutputs.clear();
    mInterfaceOrder.clear();
    mSensorGroups.clear();
    mInterfaceGroups.clear();
    mOutputGroups.clear();
    mUnits.clear();
    mUnitByTag.clear();
    mUnitGroups.clear();
    mGenericMeasurements.clear();
    mGenericByName.clear();
}

// A missing section is no error: its element is null, the loops over it do not run and that index
// stays empty.
bool ZDatasheetCatalog::Index(const QDomElement& root)
{
    // Must come before the generic measurements, which check their group number against
    // mUnitGroups.
    IndexUnits(root.firstChildElement(UnitsElement));
    IndexGenericMeasurements(root.firstChildElement(GenericMeasurementsElement));
    IndexGroups(root.firstChildElement(SensorGroupsElement), SensorIdsAttribute, mSensorGroups);
    IndexGroups(root.firstChildElement(InterfaceGroupsElement), InterfaceIdsAttribute, mInterfaceGroups);
    IndexGroups(root.firstChildElement(OutputGroupsElement), OutputIdsAttribute, mOutputGroups);
    IndexById(root.firstChildElement(SensorsElement), SensorElement, mSensors);
    IndexById(root.firstChildElement(OutputsElement), OutputElement, mOutputs);
    const QDomElement interfaces = root.firstChildElement(InterfacesElement);
    IndexById(interfaces, InterfaceElement, mInterfaces);
    for (QDomElement e = interfaces.firstChildElement(InterfaceElement); !e.isNull();
         e = e.nextSiblingElement(InterfaceElement)) {
        int id = 0;
        // A hash has no useful order, so document order is kept apart. Comparing the nodes drops
        // duplicates: with two interfaces of ID 5, only the first is the indexed one, and 5 is
        // listed once.
        if (ReadInt32(e.attribute(IdAttribute), id) && mInterfaces.value(id) == e)
            mInterfaceOrder.append(id);
    }
    return true;
}

void ZDatasheetCatalog::IndexUnits(const QDomElement& units)
{
    for (QDomElement g = units.firstChildElement(UnitGroupElement); !g.isNull();
         g = g.nextSiblingElement(UnitGroupElement)) {
        int group = -1;
        // Group byte 0x80 and above is reserved for user-defined units.
        if (!ReadInt32(g.attribute(IdAttribute), group) || group < 0 || group >= 0x80) {
            qWarning("ZDatasheetCatalog::IndexUnits : unit group with ID \"%s\" skipped",
                qPrintable(g.attribute(IdAttribute)));
            continue;
        }
        // Creates the entry or finds an existing one, so a repeated group ID adds its units to the
        // same group and the later name and defaults replace the earlier ones.
        UnitGroupInfo& info = mUnitGroups[group];
        info.mGroup = group;
        info.mName = g.attribute(NameAttribute);
        for (QDomElement u = g.firstChildElement(UnitElement); !u.isNull();
             u = u.nextSiblingElement(UnitElement)) {
            int index = -1;
            const QString tag = u.attribute(TagAttribute);
            const double scale = XmlDoubleAttributeOr(u, ScaleAttribute, 1.0);
            const double offset = XmlDoubleAttributeOr(u, OffsetAttribute, 0.0);
            if (!ReadInt32(u.attribute(IdAttribute), index) || index < 0 || index > 0xFF) {
                qWarning(
                    "ZDatasheetCatalog::IndexUnits : unit \"%s\" of group %d has no index 0..255; skipped",
                    qPrintable(tag), group);
                continue;
            }
            // Conversions divide by the scale.
            if (!std::isfinite(scale) || scale == 0.0 || !std::isfinite(offset)) {
                qWarning(
                    "ZDatasheetCatalog::IndexUnits : unit \"%s\" has an unusable scale or offset; skipped",
                    qPrintable(tag));
                continue;
            }
            // The group is the high byte and the index the low byte: group 3, index 5 gives 773,
            // or 0x0305. Lookups get the group back with a shift by 8.
            const int code = group * 256 + index;
            // The whole unit is skipped if either its code or its tag is taken, so a tag leads to
            // one code. A unit without a tag is kept but can be found only by its code.
            if (mUnits.contains(code) || (!tag.isEmpty() && mUnitByTag.contains(tag))) {
                qWarning("ZDatasheetCatalog::IndexUnits : duplicate unit %d \"%s\" skipped", code,
                    qPrintable(tag));
                continue;
            }
            mUnits.insert(code, UnitInfo { code, tag, scale, offset });
            if (!tag.isEmpty())
                mUnitByTag.insert(tag, code);
            info.mUnits.append(code);
        }
        // Accepts a tag only from this group. An unknown tag gives -1, whose masked value 0xFF00
        // would match group 255, which the range check above rules out. It must run after the unit
        // loop, which registers the tags.
        const auto codeOfTag = [&](const QString& attribute) {
            const int code = mUnitByTag.value(g.attribute(attribute), -1);
            return (code & 0xFF00) == group * 256 ? code : -1;
        };
        info.mDefault = codeOfTag(DefaultAttribute);
        info.mUSDefault = codeOfTag(USDefaultAttribute);
    }
}

void ZDatasheetCatalog::IndexGenericMeasurements(const QDomElement& measurements)
{
    for (QDomElement m = measurements.firstChildElement(GenericMeasurementElement); !m.isNull();
         m = m.nextSiblingElement(GenericMeasurementElement)) {
        int id = 0;
        const QString name = m.attribute(NameAttribute);
        if (!ReadInt32(m.attribute(IdAttribute), id) || mGenericMeasurements.contains(id)) {
            qWarning("ZDatasheetCatalog::IndexGenericMeasurements : entry \"%s\" without a unique ID skipped",
                qPrintable(name));
            continue;
        }
        int group = -1;
        // An unknown or unreadable group becomes -1, but the measurement itself is kept.
        if (!ReadInt32(m.attribute(UnitGroupAttribute), group) || !mUnitGroups.contains(group))
            group = -1;
        mGenericMeasurements.insert(id, GenericMeasurementInfo { id, name, group });
        // The first entry with a name owns it; later ones can still be found by id.
        if (!name.isEmpty() && !mGenericByName.contains(name))
            mGenericByName.insert(name, id);
    }
}

// Turns "5, 10-20" into the pairs (5,5) and (10,20). Ranges are stored by their ends and not
// expanded, so a wide one takes no more room than a single id. Nothing between two commas is
// ignored, but a blank there makes the list malformed.
ZDatasheetCatalog::IdList ZDatasheetCatalog::ParseIdList(const QString& text)
{
    IdList list;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& raw : parts) {
        const QString part = raw.trimmed();
        // A leading minus would be a negative id, not a range.
        const int dash = part.indexOf(QLatin1Char('-'), 1);
        qint64 low = 0;
        qint64 high = 0;
        bool ok = false;
        if (dash < 0) {
            ok = ReadInt(part, low);
            high = low;
        } else {
            ok = ReadInt(part.left(dash), low) && ReadInt(part.mid(dash + 1), high) && low <= high;
        }
        if (!ok) {
            // One bad part voids the whole list. Ranges already read are dropped, so Contains
            // answers false for every id.
            list.mRanges.clear();
            list.mMalformed = true;
            return list;
        }
        list.mRanges.append(qMakePair(low, high));
    }
    return list;
}

bool ZDatasheetCatalog::IdList::Contains(qint64 id) const
{
    return PositionOf(id) >= 0;
}

// Gives the index of the first range that holds the id, or -1. Ids inside one range share a
// position, and with overlapping ranges the earlier one counts.
int ZDatasheetCatalog::IdList::PositionOf(qint64 id) const
{
    for (int i = 0; i < mRanges.size(); ++i) {
        if (id >= mRanges[i].first && id <= mRanges[i].second)
            return i;
    }
    return -1;
}

void ZDatasheetCatalog::IndexGroups(
    const QDomElement& groups, const QString& listAttribute, QHash<int, IdList>& target)
{
    for (QDomElement g = groups.firstChildElement(GroupElement); !g.isNull();
         g = g.nextSiblingElement(GroupElement)) {
        int id = 0;
        if (!ReadInt32(g.attribute(IdAttribute), id) || target.contains(id)) {
            qWarning("ZDatasheetCatalog::IndexGroups : %s group without a unique ID skipped",
                qPrintable(groups.tagName()));
            continue;
        }
        IdList list = ParseIdList(g.attribute(listAttribute));
        // A malformed list is still stored, so that GroupContains can tell a broken group from a
        // missing one and a later group with the same ID counts as a duplicate.
        if (list.mMalformed) {
            qWarning("ZDatasheetCatalog::IndexGroups : %s group %d has a malformed \"%s\"",
                qPrintable(groups.tagName()), id, qPrintable(listAttribute));
        }
        target.insert(id, list);
    }
}

// Stores handles to the document's own elements, not copies, so changing one of them would change
// the catalog.
void ZDatasheetCatalog::IndexById(
    const QDomElement& parent, const QString& childName, QHash<int, QDomElement>& target)
{
    for (QDomElement e = parent.firstChildElement(childName); !e.isNull();
         e = e.nextSiblingElement(childName)) {
        int id = 0;
        if (!ReadInt32(e.attribute(IdAttribute), id)) {
            qWarning("ZDatasheetCatalog::IndexById : %s without a numeric ID skipped", qPrintable(childName));
            continue;
        }
        if (target.contains(id)) {
            qWarning("ZDatasheetCatalog::IndexById : duplicate %s %d; the first one is kept",
                qPrintable(childName), id);
            continue;
        }
        target.insert(id, e);
    }
}

// Gives target the attributes and children of source while keeping its node and tag name, so other
// handles to the same node see the new content.
void ZDatasheetCatalog::FillElement(const QDomElement& source, QDomElement& target)
{
    // Filling an element with itself would first empty the catalog's own entry.
    if (source == target)
        return;
    const QDomNamedNodeMap old = target.attributes();
    // The attribute map is live and shrinks with each removal, so the names are gathered before
    // any is removed.
    QStringList names;
    for (int i = 0; i < old.count(); ++i)
        names.append(old.item(i).nodeName());
    for (const QString& name : names)
        target.removeAttribute(name);
    while (!target.firstChild().isNull())
        target.removeChild(target.firstChild());

    const QDomNamedNodeMap attributes = source.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        target.setAttribute(attribute.name(), attribute.value());
    }
    QDomDocument document = target.ownerDocument();
    // importNode makes a deep copy owned by the target's document. Appending the child itself
    // would move it out of the source and break the walk through its siblings.
    for (QDomNode child = source.firstChild(); !child.isNull(); child = child.nextSibling())
        target.appendChild(document.importNode(child, true));
}

// Hands out a copy that the caller may change without touching the catalog. A null element is
// replaced by a new detached one, and an existing one is refilled in place. For an unknown id it
// stays as it was.
bool ZDatasheetCatalog::CopyElement(const QHash<int, QDomElement>& elements, int id, QDomElement& element)
{
    const auto it = elements.constFind(id);
    if (it == elements.constEnd())
        return false;
    if (element.isNull())
        element = DetachedOwner().importNode(*it, true).toElement();
    else
        FillElement(*it, element);
    return true;
}

QString ZDatasheetCatalog::GetSensorAttribute(int sensorId, const QString& name) const
{
    // An unknown sensor yields a null element, whose attributes are empty, so callers cannot tell
    // it from a missing attribute.
    return mSensors.value(sensorId).attribute(name);
}

bool ZDatasheetCatalog::HasMeasurement(int sensorId, int measurementId) const
{
    return !FindMeasurementElementById(mSensors.value(sensorId), measurementId).isNull();
}

QString ZDatasheetCatalog::GetMeasurementAttribute(int sensorId, int measurementId, const QString& name) const
{
    return FindMeasurementElementById(mSensors.value(sensorId), measurementId).attribute(name);
}

QString ZDatasheetCatalog::GetInterfaceAttribute(int interfaceType, const QString& name) const
{
    return mInterfaces.value(interfaceType).attribute(name);
}

bool ZDatasheetCatalog::GetSensorElement(int sensorId, QDomElement& element) const
{
    return CopyElement(mSensors, sensorId, element);
}

std::optional<ZDatasheetEntry> ZDatasheetCatalog::FindEntry(int sensorId) const
{
    const auto it = mSensors.constFind(sensorId);
    if (it == mSensors.constEnd())
        return std::nullopt;
    // Passes the indexed element itself, unlike GetSensorElement, which copies.
    return ZDatasheetEntry { sensorId, TranslatedSensorName(*it), *it };
}

// With a translator the sensor's ID decides the name and its tag is not used; a leading "?" in the
// answer is passed on unchanged. Without one the name tag is used, then the plain name.
QString ZDatasheetCatalog::TranslatedSensorName(const QDomElement& sensor) const
{
    const QString tag = sensor.attribute(NameTagAttribute);
    if (mTranslator)
        return mTranslator->GetSensorName(XmlIntAttributeOr(sensor, IdAttribute, 0));
    return tag.isEmpty() ? sensor.attribute(NameAttribute) : tag;
}

QString ZDatasheetCatalog::TranslatedMeasurementName(const QDomElement& measurement) const
{
    const QString tag = measurement.attribute(NameTagAttribute);
    QString name = mTranslator ? mTranslator->TranslateMeasurementString(tag) : tag;
    const int ordinal = XmlIntAttributeOr(measurement, OrdinalAttribute, 0);
    // With ordinal 2, "Distance %1" becomes "Distance 2". Ordinal 0 means none and leaves any "%1"
    // in the text.
    if (ordinal != 0)
        name.replace(QLatin1String("%1"), QString::number(ordinal));
    return name;
}

QString ZDatasheetCatalog::LocalisedUnitName(const QString& unitTag) const
{
    const int code = FindUnit(unitTag);
    // FindUnit gives 0 for an empty tag and -1 for an unknown one; both return the tag unchanged.
    if (code <= 0 || !mTranslator)
        return unitTag;
    const QString name = mTranslator->GetUnitName(code);
    return name.isEmpty() ? unitTag : name;
}

// Appends to ids without clearing it, in document order. A measurement without a readable ID is
// listed with 0.
void ZDatasheetCatalog::GetSensorMeasurementIds(int sensorId, QList<QPair<QString, int>>& ids) const
{
    const QDomElement sensor = mSensors.value(sensorId);
    for (QDomElement m = sensor.firstChildElement(MeasurementElement); !m.isNull();
         m = m.nextSiblingElement(MeasurementElement))
        ids.append(qMakePair(TranslatedMeasurementName(m), XmlIntAttributeOr(m, IdAttribute, 0)));
}

// Starts from the defaults of the measurement's unit group and lets the measurement's own
// attributes override them. Both units must be found; otherwise the result is false and the
// caller's variables are unchanged.
bool ZDatasheetCatalog::GetMeasurementDefaultUnits(
    int sensorId, int measurementId, int& metricUnit, int& usUnit) const
{
    const QDomElement measurement = FindMeasurementElementById(mSensors.value(sensorId), measurementId);
    if (measurement.isNull())
        return false;
    QVector<int> units;
    int groupDefault = -1;
    if (!ParseUnitGroups(measurement.attribute(UnitTypeAttribute), measurement.attribute(UnitGroupAttribute),
            units, groupDefault))
        return false;
    // Takes the group from the first unit's code, or from the group default if there are no units:
    // 0x0305 gives 3. If both are missing, -1 gives 255, which no indexed group can have, so the
    // lookup fails.
    const UnitGroupInfo* group = FindUnitGroup((units.value(0, groupDefault) & 0xFF00) >> 8);
    if (!group)
        return false;
    int metric = group->mDefault;
    int us = group->mUSDefault;
    // An override with an unknown tag gives -1 and fails the call; it does not fall back to the
    // group's default.
    if (measurement.hasAttribute(DefaultUnitAttribute))
        metric = FindUnit(measurement.attribute(DefaultUnitAttribute));
    if (measurement.hasAttribute(USDefaultUnitAttribute))
        us = FindUnit(measurement.attribute(USDefaultUnitAttribute));
    if (metric < 0 || us < 0)
        return false;
    metricUnit = metric;
    usUnit = us;
    return true;
}

bool ZDatasheetCatalog::SensorHasFlag(int sensorId, int flag) const
{
    const auto it = mSensors.constFind(sensorId);
    if (it == mSensors.constEnd())
        return false;
    // Flags use the syntax of id lists, so "1,4-6" contains flag 5. An empty or malformed list
    // contains none.
    const IdList flags = ParseIdList(it->attribute(FlagsAttribute));
    return flags.Contains(flag);
}

// Counts the direct children of a copy; 0 can mean an unknown sensor as well as one without parts.
int ZDatasheetCatalog::GetSensorPartCount(int sensorId) const
{
    QDomElement sensor;
    if (!GetSensorElement(sensorId, sensor))
        return 0;
    int count = 0;
    for (QDomElement part = sensor.firstChildElement(QStringLiteral("Part")); !part.isNull();
         part = part.nextSiblingElement(QStringLiteral("Part")))
        ++count;
    return count;
}

// The table works in both directions, so asking for the twin of a twin gives the first sensor
// again. A new pair needs a case for each side; sensors without a twin give -1.
int ZDatasheetCatalog::GetTwinSensorId(int sensorId) const
{
    // Pairs of sensors that measure together and are set up as one.
    switch (sensorId) {
    case 2041:
        return 2097;
    case 2097:
        return 2041;
    case 2501:
        return 2502;
    case 2502:
        return 2501;
    default:
        return -1;
    }
}

QString ZDatasheetCatalog::GetSensorListName(int sensorId) const
{
    if (mTranslator)
        return mTranslator->GetSensorListName(sensorId);
    const QDomElement sensor = mSensors.value(sensorId);
    const QString tag = sensor.attribute(ListNameTagAttribute);
    // Falls back to the ordinary name tag, but not to the plain name as TranslatedSensorName does.
    return tag.isEmpty() ? sensor.attribute(NameTagAttribute) : tag;
}

// A missing group and a malformed one both answer false and differ only in the debug line. The
// kind is used for that text alone.
bool ZDatasheetCatalog::GroupContains(
    const QHash<int, IdList>& groups, qint64 id, int group, const char* kind)
{
    const auto it = groups.constFind(group);
    if (it == groups.constEnd()) {
        qDebug("ZDatasheetCatalog::GroupContains : no %s group %d", kind, group);
        return false;
    }
    if (it->mMalformed) {
        qDebug("ZDatasheetCatalog::GroupContains : %s group %d is malformed", kind, group);
        return false;
    }
    return it->Contains(id);
}

int ZDatasheetCatalog::EffectiveSensorGroup(int group)
{
    // Holding Shift offers the alternative list of digital sensors.
    if (group == 8 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier))
        return 9;
    return group;
}

bool ZDatasheetCatalog::SensorGroupContains(int sensorId, int group) const
{
    return GroupContains(mSensorGroups, sensorId, EffectiveSensorGroup(group), "sensor");
}

// Gives the sensors in the order of the group's list and, inside one range, by rising id. For the
// list "30,10-12" and the catalog sensors 10, 12 and 30 the result is 30, 10, 12. Ids in the list
// without a sensor are left out.
QVector<int> ZDatasheetCatalog::SensorsOfGroupInListOrder(int group) const
{
    QVector<int> ids;
    const auto it = mSensorGroups.constFind(EffectiveSensorGroup(group));
    if (it == mSensorGroups.constEnd() || it->mMalformed)
        return ids;
    // Walk the catalog's sensors, never the ranges, so a wide range costs nothing.
    QVector<QPair<int, int>> ordered; // (position in the list, id)
    for (auto s = mSensors.constBegin(); s != mSensors.constEnd(); ++s) {
        const int position = it->PositionOf(s.key());
        if (position >= 0)
            ordered.append(qMakePair(position, s.key()));
    }
    // The hash walk gives no fixed order; comparing pairs sorts by position first and by id
    // second.
    std::sort(ordered.begin(), ordered.end());
    for (const auto& entry : ordered)
        ids.append(entry.second);
    return ids;
}

void ZDatasheetCatalog::GetSensorGroupEntries(int group, QList<QPair<QString, int>>& entries) const
{
    for (int id : SensorsOfGroupInListOrder(group))
        entries.append(qMakePair(TranslatedSensorName(mSensors.value(id)), id));
}

// Gives the raw name tags, where GetSensorGroupEntries gives translated names. Both append to the
// caller's list.
void ZDatasheetCatalog::GetGroupSensorIds(int group, QVector<QPair<QString, int>>& ids) const
{
    for (int id : SensorsOfGroupInListOrder(group))
        ids.append(qMakePair(mSensors.value(id).attribute(NameTagAttribute), id));
}

bool ZDatasheetCatalog::IsInterfaceInGroup(int interfaceType, int group) const
{
    return GroupContains(mInterfaceGroups, interfaceType, group, "interface");
}

// Unlike the sensor queries, this one clears the result first and follows the order of the catalog
// document, not that of the group's list.
void ZDatasheetCatalog::GetGroupInterfaces(int group, QVector<QPair<QString, int>>& interfaces) const
{
    interfaces.clear();
    const auto it = mInterfaceGroups.constFind(group);
    if (it == mInterfaceGroups.constEnd() || it->mMalformed)
        return;
    for (int id : mInterfaceOrder) {
        if (it->Contains(id))
            interfaces.append(qMakePair(mInterfaces.value(id).attribute(NameTagAttribute), id));
    }
}

bool ZDatasheetCatalog::OutputGroupContains(int outputType, int group) const
{
    return GroupContains(mOutputGroups, outputType, group, "output");
}

// Returns the catalog's own element, or a null one for an unknown type. The overload below gives a
// copy that may be changed.
QDomElement ZDatasheetCatalog::GetInterfaceElement(int interfaceType) const
{
    return mInterfaces.value(interfaceType);
}

bool ZDatasheetCatalog::GetInterfaceElement(int interfaceType, QDomElement& element) const
{
    return CopyElement(mInterfaces, interfaceType, element);
}

bool ZDatasheetCatalog::GetOutputElement(int outputId, QDomElement& element) const
{
    return CopyElement(mOutputs, outputId, element);
}

// Tells two cases apart: 0 means that no unit was named, and -1 that the name is unknown.
int ZDatasheetCatalog::FindUnit(const QString& unitName) const
{
    if (unitName.isEmpty())
        return 0;
    return mUnitByTag.value(unitName, -1);
}

// Gives 0 for an unknown name, not -1 as FindUnit does.
int ZDatasheetCatalog::FindGenericMeasurement(const QString& name) const
{
    return mGenericByName.value(name, 0);
}

bool ZDatasheetCatalog::ConvertUnit(int fromUnit, int toUnit, double& factor, double& offset) const
{
    // Equal codes convert as they are, even if the catalog does not know the unit.
    if (fromUnit == toUnit) {
        factor = 1.0;
        offset = 0.0;
        return true;
    }
    // Units convert only within one group: 0x0305 and 0x0306 can, 0x0305 and 0x0401 cannot.
    if ((fromUnit & 0xFF00) != (toUnit & 0xFF00))
        return false;
    const UnitInfo* from = FindUnitInfo(fromUnit);
    const UnitInfo* to = FindUnitInfo(toUnit);
    if (!from || !to)
        return false;
    // value(to) = (value(from) - from.offset) / from.scale * to.scale + to.offset
    factor = to->mScale / from->mScale;
    // The caller computes value * factor + offset. From scale 1, offset 0 to scale 1.8, offset 32
    // the factor is 1.8 and the offset 32, so 100 becomes 212. The division is sound because
    // IndexUnits refuses a scale of zero.
    offset = to->mOffset - from->mOffset * to->mScale / from->mScale;
    return true;
}

// Finds the group by its name first; if no group has that name, the unit tag in unitType leads to
// it through its code. On failure unitIds is empty and defaultUnit is -1.
bool ZDatasheetCatalog::ParseUnitGroups(
    const QString& unitType, const QString& unitGroupName, QVector<int>& unitIds, int& defaultUnit) const
{
    unitIds.clear();
    defaultUnit = -1;
    const UnitGroupInfo* group = nullptr;
    if (!unitGroupName.isEmpty()) {
        for (const UnitGroupInfo& candidate : mUnitGroups) {
            if (candidate.mName == unitGroupName) {
                group = &candidate;
                break;
            }
        }
    }
    if (!group) {
        const int unit = FindUnit(unitType);
        if (unit <= 0)
            return false;
        group = FindUnitGroup(unit >> 8);
    }
    if (!group)
        return false;
    unitIds = group->mUnits;
    // A group without a usable default offers its first unit, or -1 if it has no units; the result
    // is still true.
    defaultUnit = group->mDefault >= 0 ? group->mDefault : unitIds.value(0, -1);
    return true;
}

// The pointer leads into the hash, so it must not be kept across a reload. The two lookups below
// work the same way.
const ZDatasheetCatalog::UnitInfo* ZDatasheetCatalog::FindUnitInfo(int unitCode) const
{
    const auto it = mUnits.constFind(unitCode);
    return it == mUnits.constEnd() ? nullptr : &*it;
}

const ZDatasheetCatalog::UnitGroupInfo* ZDatasheetCatalog::FindUnitGroup(int group) const
{
    const auto it = mUnitGroups.constFind(group);
    return it == mUnitGroups.constEnd() ? nullptr : &*it;
}

const ZDatasheetCatalog::GenericMeasurementInfo* ZDatasheetCatalog::FindGenericMeasurementInfo(int id) const
{
    const auto it = mGenericMeasurements.constFind(id);
    return it == mGenericMeasurements.constEnd() ? nullptr : &*it;
}

QList<int> ZDatasheetCatalog::GetUnitCodes() const
{
    QList<int> codes = mUnits.keys();
    // Hash keys come in no fixed order. Rising codes also keep the units of a group together,
    // since the group is the high byte.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Adds the timers that fit the connected devices. The result is true even if none fits, so callers
// have to look at timerIds, which is appended to and not cleared.
bool ZDatasheetCatalog::GetTimersForDevices(const QList<int>& deviceIds, QList<int>& timerIds) const
{
    constexpr int Photogate = 22128;
    constexpr int TimingAccessory = 22133;
    const int photogates = deviceIds.count(Photogate);
    const int accessories = deviceIds.count(TimingAccessory);
    if (accessories > 0) {
        // The size check demands that no other device is present: one photogate and one accessory
        // match only in a list of exactly two.
        if (photogates == 1 && accessories == 1 && deviceIds.size() == 2)
            timerIds.append(21018);
        else if (photogates == 2 && accessories == 1 && deviceIds.size() == 3)
            timerIds.append(21019);
        return true;
    }
    // Without an accessory, one or two photogates select a sensor group, and other devices in the
    // list do not matter. No photogate, or more than two, adds nothing.
    int group = 0;
    if (photogates == 1)
        group = 14;
    else if (photogates == 2)
        group = 15;
    else
        return true;
    QVector<int> timers = SensorsOfGroupInListOrder(group);
    QVector<QPair<QString, int>> named;
    for (int id : timers)
        named.append(qMakePair(TranslatedSensorName(mSensors.value(id)), id));
    std::stable_sort(
        named.begin(), named.end(), [](const QPair<QString, int>& a, const QPair<QString, int>& b) {
            // Sorts by the displayed name without regard to case, so the order can change with the
            // language. Equal names are ordered by id.
            const int order = QString::compare(a.first, b.first, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a.second < b.second;
        });
    for (const auto& entry : named)
        timerIds.append(entry.second);
    return true;
}

// Serves both timer definitions. The names and visible lists run in parallel, as do the constants'
// names and values, and all four are appended to. An unknown timer returns before any output is
// touched.
bool ZDatasheetCatalog::ReadTimer(int timerId, int gateCode, int kindsMask, bool ukTiming, QString& name,
    QStringList& measurementNames, QList<bool>& visible, QStringList& constantNames,
    QList<double>& constantValues) const
{
    const auto it = mSensors.constFind(timerId);
    if (it == mSensors.constEnd()) {
        qWarning("ZDatasheetCatalog::ReadTimer : no timer %d in the catalog", timerId);
        return false;
    }
    name = TranslatedSensorName(*it);
    // Shifting by 32 or more would be undefined, so the code is reduced first: gate code 2 gives
    // 4, and 33 gives the same bit as 1.
    const unsigned gateBit = 1u << (static_cast<unsigned>(gateCode) % 32u);
    for (QDomElement m = it->firstChildElement(MeasurementElement); !m.isNull();
         m = m.nextSiblingElement(MeasurementElement)) {
        const QString measurementName = TranslatedMeasurementName(m);
        const bool shown = XmlIntAttributeOr(m, VisibleAttribute, 0) != 0;
        // Constants go into their own lists in both modes, before the tests for internal
        // measurements and gates.
        if (m.attribute(TypeAttribute) == ConstantType) {
            constantNames.append(measurementName);
            constantValues.append(XmlDoubleAttributeOr(m, ValueAttribute, 0.0));
            continue;
        }
        const bool internal = XmlIntAttributeOr(m, InternalAttribute, 0) != 0;
        // Ordinary timing leaves internal measurements out and uses neither the gate code nor the
        // kinds mask.
        if (!ukTiming) {
            if (!internal) {
                measurementNames.append(measurementName);
                visible.append(shown);
            }
            continue;
        }
        qint64 wideMask = 0;
        // The result is not checked, because an unreadable or missing mask reads as 0, which drops
        // an internal measurement below.
        ReadInt(m.attribute(UKTimingMaskAttribute), wideMask);
        const unsigned mask = static_cast<unsigned>(wideMask & 0xFFFFFFFF);
        // The mask matters only for internal measurements. With gate code 2 the bit is 4, so mask
        // 6 keeps one and mask 3 drops it.
        if (internal && !(mask & gateBit))
            continue;
        const QString kindText = m.attribute(MeasTypeAttribute);
        int kind = 0;
        if (kindText == QLatin1String("Time"))
            kind = 1;
        else if (kindText == QLatin1String("Speed") || kindText == QLatin1String("Velocity"))
            kind = 2;
        else if (kindText == QLatin1String("Acceleration"))
            kind = 4;
        measurementNames.append(measurementName);
        // A measurement of an unwanted kind is still listed, but hidden. A kindsMask of 5 shows
        // times and accelerations; an unrecognised kind stays 0 and is hidden under every mask.
        visible.append(shown && (kindsMask & kind) != 0);
    }
    return true;
}

bool ZDatasheetCatalog::GetTimerDefinition(int timerId, QString& name, QStringList& measurementNames,
    QList<bool>& visible, QStringList& constantNames, QList<double>& constantValues) const
{
    // The zeros for gate code and kinds have no effect while the UK flag is false.
    return ReadTimer(timerId, 0, 0, false, name, measurementNames, visible, constantNames, constantValues);
}

bool ZDatasheetCatalog::GetUKTimerDefinition(int timerId, int gateCode, int kindsMask, QString& name,
    QStringList& measurementNames, QList<bool>& visible, QStringList& constantNames,
    QList<double>& constantValues) const
{
    return ReadTimer(
        timerId, gateCode, kindsMask, true, name, measurementNames, visible, constantNames, constantValues);
}

// Fills four parallel lists with one entry per constant, in document order, and appends to
// whatever they hold.
bool ZDatasheetCatalog::GetTimerConstants(int timerId, QList<int>& constantIds, QStringList& names,
    QStringList& unitNames, QList<double>& defaultValues) const
{
    const auto it = mSensors.constFind(timerId);
    if (it == mSensors.constEnd())
        return false;
    for (QDomElement m = it->firstChildElement(MeasurementElement); !m.isNull();
         m = m.nextSiblingElement(MeasurementElement)) {
        if (m.attribute(TypeAttribute) != ConstantType)
            continue;
        constantIds.append(XmlIntAttributeOr(m, IdAttribute, 0));
        names.append(TranslatedMeasurementName(m));
        // The constant's own default unit goes first, then its unit type. If the tag has no
        // translated name, LocalisedUnitName returns the tag.
        const QString unit = m.hasAttribute(DefaultUnitAttribute) ? m.attribute(DefaultUnitAttribute)
                                                                  : m.attribute(UnitTypeAttribute);
        unitNames.append(LocalisedUnitName(unit));
        defaultValues.append(XmlDoubleAttributeOr(m, ValueAttribute, 0.0));
    }
    return true;
}

namespace {

// These numbers are stored in the binary datasheets, so changing one would make existing data
// unreadable.
enum BinaryRecord : quint8 { SensorRecord = 1, MeasurementRecord = 2, SupportedCmdRecord = 3 };
constexpr quint8 BinaryDatasheetVersion = 1;

// Accepts a letter or underscore followed by letters, digits or underscores, so "ID" passes while
// "1st" and "a-b" do not. The casts matter because the character functions are undefined for
// negative values.
bool IsAttributeName(const QByteArray& name)
{
    if (name.isEmpty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    return std::all_of(name.begin(), name.end(),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Cursor over the bytes of a binary datasheet; every read is checked against the end.
class BinaryReader
{
public:
    explicit BinaryReader(const QByteArray& bytes)
        : mBytes(bytes)
    {
    }
    bool AtEnd() const { return mPosition >= mBytes.size(); }
    bool ReadByte(quint8& value)
    {
        if (mPosition + 1 > mBytes.size())
            return false;
        value = static_cast<quint8>(mBytes[mPosition++]);
        return true;
    }
    bool ReadWord(quint16& value)
    {
        if (mPosition + 2 > mBytes.size())
            return false;
        // The low byte comes first whatever the machine's own order: the bytes 0x34 0x12 give
        // 0x1234.
        value = qFromLittleEndian<quint16>(mBytes.constData() + mPosition);
        mPosition += 2;
        return true;
    }
    bool ReadBytes(int count, QByteArray& value)
    {
        // A failed read moves nothing and leaves value alone. The sum cannot overflow here, since
        // the datasheet holds at most 65,536 bytes and counts come from one or two bytes.
        if (count < 0 || mPosition + count > mBytes.size())
            return false;
        value = mBytes.mid(mPosition, count);
        mPosition += count;
        return true;
    }

private:
    // A reference and not a copy, so the byte array must outlive the reader.
    const QByteArray& mBytes;
    int mPosition = 0;
};

// Reads a count byte, then for each attribute a name length byte, the name, a two-byte value
// length and the value. The bytes 1, 2, 'I', 'D', 1, 0, '7' give ID="7". A failure can leave the
// element partly filled, so the caller has to discard it.
bool ReadBinaryAttributes(BinaryReader& reader, QDomElement& element)
{
    quint8 count = 0;
    if (!reader.ReadByte(count))
        return false;
    for (int i = 0; i < count; ++i) {
        quint8 nameLength = 0;
        quint16 valueLength = 0;
        QByteArray name;
        QByteArray value;
        if (!reader.ReadByte(nameLength) || !reader.ReadBytes(nameLength, name) || !IsAttributeName(name)
            || !reader.ReadWord(valueLength) || !reader.ReadBytes(valueLength, value))
            return false;
        // A repeated name overwrites the earlier value.
        element.setAttribute(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    return true;
}

// Writes the layout that ReadBinaryAttributes reads; the two have to change together.
void WriteBinaryAttributes(const QDomElement& element, QByteArray& out)
{
    const QDomNamedNodeMap attributes = element.attributes();
    // The count is stored in one byte, so attributes after the 255th are left out. The lengths
    // below are cut to fit their fields for the same reason.
    const int count = std::min(attributes.count(), 255);
    out.append(static_cast<char>(count));
    for (int i = 0; i < count; ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QByteArray name = attribute.name().toLatin1().left(255);
        const QByteArray value = attribute.value().toUtf8().left(0xFFFF);
        out.append(static_cast<char>(name.size()));
        out.append(name);
        char length[2];
        qToLittleEndian<quint16>(static_cast<quint16>(value.size()), length);
        out.append(length, 2);
        out.append(value);
    }
}

} // namespace

// Expects a version byte, one sensor record, and then measurement and command records in any
// order. Any break in that form refuses the whole datasheet.
bool ZDatasheetCatalog::ParseBinaryDatasheet(
    const QString& sensorName, const QByteArray& bytes, QDomElement& element) const
{
    if (bytes.size() > MaxBinaryDatasheetBytes) {
        qWarning("ZDatasheetCatalog::ParseBinaryDatasheet : %d bytes exceed the limit", bytes.size());
        return false;
    }
    BinaryReader reader(bytes);
    quint8 version = 0;
    if (!reader.ReadByte(version) || version != BinaryDatasheetVersion) {
        qWarning("ZDatasheetCatalog::ParseBinaryDatasheet : unknown datasheet version %u", version);
        return false;
    }
    // Parsed into a scratch document first, so a failure leaves the caller's element as it was.
    QDomDocument scratch;
    QDomElement sensor = scratch.createElement(SensorElement);
    bool haveSensor = false;
    while (!reader.AtEnd()) {
        quint8 kind = 0;
        // Cannot fail, because the loop condition has just found a byte left.
        reader.ReadByte(kind);
        if (kind == SensorRecord && !haveSensor) {
            haveSensor = ReadBinaryAttributes(reader, sensor);
            if (!haveSensor)
                break;
            continue;
        }
        // Refuses a record before the sensor, a second sensor record and an unknown kind.
        // haveSensor also serves as the success flag, so clearing it leads to the failure below;
        // data with nothing after the version ends there too.
        if (!haveSensor || (kind != MeasurementRecord && kind != SupportedCmdRecord)) {
            haveSensor = false;
            break;
        }
        QDomElement child
            = scratch.createElement(kind == MeasurementRecord ? MeasurementElement : SupportedCmdElement);
        if (!ReadBinaryAttributes(reader, child)) {
            haveSensor = false;
            break;
        }
        sensor.appendChild(child);
    }
    if (!haveSensor) {
        qWarning("ZDatasheetCatalog::ParseBinaryDatasheet : malformed datasheet of \"%s\"",
            qPrintable(sensorName));
        return false;
    }
    // The given name only fills a gap; a name in the datasheet itself is kept.
    if (!sensorName.isEmpty() && !sensor.hasAttribute(NameAttribute))
        sensor.setAttribute(NameAttribute, sensorName);
    // The scratch document ends with this call, so the result is copied into a document that
    // lasts: the shared one for a null element, or the caller's own.
    if (element.isNull())
        element = DetachedOwner().importNode(sensor, true).toElement();
    else
        FillElement(sensor, element);
    return true;
}

// Writes the form that ParseBinaryDatasheet reads, with the sensor record first as that method
// demands. Other child elements, and anything nested deeper, are left out.
QByteArray ZDatasheetCatalog::MakeBinaryDatasheet(const QDomElement& sensor)
{
    QByteArray out;
    out.append(static_cast<char>(BinaryDatasheetVersion));
    out.append(static_cast<char>(SensorRecord));
    WriteBinaryAttributes(sensor, out);
    for (QDomElement child = sensor.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == MeasurementElement)
            out.append(static_cast<char>(MeasurementRecord));
        else if (child.tagName() == SupportedCmdElement)
            out.append(static_cast<char>(SupportedCmdRecord));
        else
            continue;
        WriteBinaryAttributes(child, out);
    }
    return out;
}

// Compares ids as numbers, so "07" matches 7, while an unreadable ID is skipped and does not pass
// for 0. The first match counts. A null sensor gives a null result, so callers can pass an
// unchecked lookup.
QDomElement FindMeasurementElementById(const QDomElement& sensor, int measurementId)
{
    for (QDomElement m = sensor.firstChildElement(DatasheetCatalogNames::MeasurementElement); !m.isNull();
         m = m.nextSiblingElement(DatasheetCatalogNames::MeasurementElement)) {
        int id = 0;
        if (ReadInt32(m.attribute(DatasheetCatalogNames::IdAttribute), id) && id == measurementId)
            return m;
    }
    return QDomElement();
}
