/*
 * Turns the metadata text of properties into settings on their items. A pass begins when a caller
 * enters an object in mMetaDataCache; GetMetaDataCached then fetches and reads texts into that
 * entry, ApplyMetaDataXml walks the attributes read, and ApplyAttribute sends each one by name to
 * a setter of the item. Without an entry for the object, fetching and applying do nothing. The
 * attributes read also outlive the pass in two bounded maps, so a text that comes again need not
 * be read again while it is kept. Items shared by several objects get their enabled state last,
 * from all of those objects together.
 */
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/controllers/ZObjectController.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHash>
#include <QIcon>
#include <QRegularExpression>

#include <algorithm>

namespace {

// What an attribute of the metadata does to an item.
enum class ItemAttribute {
    Switch,
    GroupId,
    FileDialogOptions,
    Text,
    // Passed through an integer and stored as text again, unlike Integer, which stores a number.
    Size,
    StateDisplayName,
    ListDisplayName,
    Checkable,
    TopLevel,
    Category,
    UserControlledUndo,
    DisplayName,
    ToolTip,
    StatusTip,
    WhatsThis,
    // Not applied to a shared item by ApplyAttribute, because one object must not decide for the
    // others.
    Enabled,
    Visible,
    Facing,
    Level,
    Icon,
    Pattern,
    EnumIcons,
    Integer,
    // The value type of the item decides the number type, see ApplyBound.
    Bound,
};

// Names are matched with their case, so "Category" is found and "category" is not. A name without
// an entry is no error: ApplyAttribute then stores its value as plain text. An entry is therefore
// needed only where a value must be converted or goes to a setter or field of its own.
const QHash<QString, ItemAttribute>& ItemAttributes()
{
    // Built once, at the first call. Callers get a reference to this one table, so iterators from
    // separate calls may be compared with each other.
    static const QHash<QString, ItemAttribute> attributes = {
        { QStringLiteral("showUEDMeasurement"), ItemAttribute::Switch },
        { QStringLiteral("stateButtonTriggersMenu"), ItemAttribute::Switch },
        { QStringLiteral("listClosesOnTick"), ItemAttribute::Switch },
        { QStringLiteral("showDisplayName"), ItemAttribute::Switch },
        { QStringLiteral("sliderValuesAreTime"), ItemAttribute::Switch },
        { QStringLiteral("showSliderValue"), ItemAttribute::Switch },
        { QStringLiteral("toolBarSeparatorBefore"), ItemAttribute::Switch },
        { QStringLiteral("toolBarSeparatorAfter"), ItemAttribute::Switch },
        { QStringLiteral("menuSeperatorAfter"), ItemAttribute::Switch },
        { QStringLiteral("showIconText"), ItemAttribute::Switch },
        { QStringLiteral("propertyGroupID"), ItemAttribute::GroupId },
        { QStringLiteral("fileDialogOptions"), ItemAttribute::FileDialogOptions },
        { QStringLiteral("suffix"), ItemAttribute::Text },
        { QStringLiteral("fileDialogFilters"), ItemAttribute::Text },
        { QStringLiteral("rangeLowerString"), ItemAttribute::Text },
        { QStringLiteral("rangeUpperString"), ItemAttribute::Text },
        { QStringLiteral("enumsAsButtonGroup"), ItemAttribute::Text },
        { QStringLiteral("maxWidgetHeight"), ItemAttribute::Size },
        { QStringLiteral("maxWidgetWidth"), ItemAttribute::Size },
        { QStringLiteral("minWidgetHeight"), ItemAttribute::Size },
        { QStringLiteral("minWidgetWidth"), ItemAttribute::Size },
        { QStringLiteral("StateDisplayName"), ItemAttribute::StateDisplayName },
        { QStringLiteral("ListDisplayName"), ItemAttribute::ListDisplayName },
        { QStringLiteral("checkable"), ItemAttribute::Checkable },
        { QStringLiteral("IsTopLevelItem"), ItemAttribute::TopLevel },
        { QStringLiteral("Category"), ItemAttribute::Category },
        { QStringLiteral("UserControlledUndoCommand"), ItemAttribute::UserControlledUndo },
        { QStringLiteral("displayName"), ItemAttribute::DisplayName },
        { QStringLiteral("toolTip"), ItemAttribute::ToolTip },
        { QStringLiteral("status"), ItemAttribute::StatusTip },
        { QStringLiteral("whatsThis"), ItemAttribute::WhatsThis },
        { QStringLiteral("enabled"), ItemAttribute::Enabled },
        { QStringLiteral("visible"), ItemAttribute::Visible },
        { QStringLiteral("facing"), ItemAttribute::Facing },
        { QStringLiteral("level"), ItemAttribute::Level },
        { QStringLiteral("icon"), ItemAttribute::Icon },
        { QStringLiteral("rx"), ItemAttribute::Pattern },
        { QStringLiteral("enumIcons"), ItemAttribute::EnumIcons },
        { QStringLiteral("exponent"), ItemAttribute::Integer },
        { QStringLiteral("precision"), ItemAttribute::Integer },
        { QStringLiteral("decimals"), ItemAttribute::Integer },
        { QStringLiteral("minimum"), ItemAttribute::Bound },
        { QStringLiteral("maximum"), ItemAttribute::Bound },
        { QStringLiteral("singleStep"), ItemAttribute::Bound },
    };
    return attributes;
}

// One icon per file, shared: every metadata refresh would look into the file again, and an icon made
// anew renders its pixmaps anew. Never destroyed: a static clean-up would free the icons after the
// application object is gone.
QIcon MetaDataIcon(const QString& fileName)
{
    // Keyed by the resolved path, so names that lead to the same file share one icon. An entry is
    // not replaced once made: a file that changes later keeps its first icon here.
    static auto* icons = new QHash<QString, QIcon>;
    const QString path = ZResourceManager::GetImagePath(fileName);
    const auto found = icons->constFind(path);
    if (found != icons->cend())
        return found.value();
    const QIcon icon = PropertyUtils::IconFromImageFile(path);
    icons->insert(path, icon);
    return icon;
}

// Compares with the text that ApplyMetaDataXml recorded on the item last. An item that is no
// ZProperty has no such record and counts as not applied.
bool IsApplied(QtProperty* item, const QString& text)
{
    const auto* zItem = dynamic_cast<const ZProperty*>(item);
    return zItem && zItem->mAppliedMetaData == text;
}

// Case is ignored, but nothing else is: "True" gives true, while "1", "yes" and " true" with a
// leading space give false.
bool AttributeSwitch(const QString& value)
{
    return value.toLower() == QLatin1String("true");
}

// A bound is an integer of the integer types, a real number of the real ones, and nothing otherwise.
void ApplyBound(ZProperty* item, int userType, const QString& name, const QString& value)
{
    // The same text gives a different variant by type: "5" is set as the int 5 on an int item and
    // as the double 5.0 on a double item. On an int item "2.5" is no integer, and toInt makes it
    // 0.
    if (userType == QMetaType::Int || userType == qMetaTypeId<ZIntRangeButtonType>())
        item->SetAttribute(name, value.toInt());
    else if (userType == QMetaType::Double || userType == qMetaTypeId<ZDoubleRangeType>()
        || userType == qMetaTypeId<ZDoubleType>())
        item->SetAttribute(name, value.toDouble());
}

} // namespace

// Gives null when the object is not in the pass or has no metadata for the property. The pointer
// leads into the cache, so use it before anything else is fetched or the cache is cleared.
const ZObjectController::CachedMetaData* ZObjectController::MetaDataOf(
    QObject* object, const QMetaObject* metaObject, const QString& name)
{
    const auto pass = mMetaDataCache.constFind(object);
    if (pass == mMetaDataCache.cend())
        return nullptr;
    auto found = pass->constFind(name);
    if (found == pass->cend()) {
        if (!GetMetaDataCached(object, metaObject, name))
            return nullptr;
        // The fetch inserted into the object's map, which may have moved its contents, so both
        // lookups are made afresh instead of going on with the earlier iterators.
        found = mMetaDataCache.constFind(object)->constFind(name);
    }
    return &found.value();
}

// The caller opens the pass by touching mMetaDataCache[object]; this method never adds an object
// itself. It asks the object each time, even when the pass already holds the property, and a new
// text replaces the kept one. MetaDataOf is the variant that asks only when nothing is kept.
bool ZObjectController::GetMetaDataCached(QObject* object, const QMetaObject* metaObject, const QString& name)
{
    const auto pass = mMetaDataCache.find(object);
    if (pass == mMetaDataCache.end())
        return false;
    const QString text = PropertyUtils::InvokeGetMetaData(object, metaObject, name);
    if (text.isEmpty())
        return false;
    // Read once here: a pass asks several attributes of each property.
    pass->insert(name, { text, ReadMetaData(name, text) });
    return true;
}

// First of two levels. This one remembers a single text per property name; ReadMetaDataByKey
// remembers every text until it is emptied. For a property that alternates between texts A and B,
// the third call, with A again, misses here because B was last, but finds A by its key.
ZMetaDataAttributes ZObjectController::ReadMetaData(const QString& name, const QString& text)
{
    // Reading is the costly part of a refresh, and its result depends on the name and the text alone.
    constexpr int MostKept = 1024;
    // Most often the text a property had last time: no key to build and hash.
    const auto last = mLastReadMetaData.constFind(name);
    if (last != mLastReadMetaData.cend() && last->mText == text)
        return last->mAttributes;
    // Emptied before the insertion, so the map never grows beyond 1024 names. Clearing costs only
    // a lookup by key, or at worst another read, for each name that comes again.
    if (mLastReadMetaData.size() >= MostKept)
        mLastReadMetaData.clear();
    const ZMetaDataAttributes attributes = ReadMetaDataByKey(name, text);
    mLastReadMetaData.insert(name, { text, attributes });
    return attributes;
}

ZMetaDataAttributes ZObjectController::ReadMetaDataByKey(const QString& name, const QString& text)
{
    constexpr int MostKept = 1024;
    // The null character keeps name and text apart. Without it, the name "ab" with the text "c"
    // and the name "a" with the text "bc" would make the same key and share attributes.
    const QString key = name + QChar(0) + text;
    const auto kept = mReadMetaData.constFind(key);
    if (kept != mReadMetaData.cend())
        return kept.value();
    // Results are handed out by value, so clearing takes nothing away from a caller that still
    // uses one.
    if (mReadMetaData.size() >= MostKept)
        mReadMetaData.clear();
    const ZMetaDataAttributes attributes = ZMetaDataAttributes::Read(name, text);
    mReadMetaData.insert(key, attributes);
    return attributes;
}

// Looks only at what the pass holds and, unlike MetaDataOf, fetches nothing. GetMetaDataCached
// must have succeeded for this property earlier in the same pass.
QString ZObjectController::GetCachedMetaDataAttribute(
    QObject* object, const QString& name, const QString& attribute) const
{
    const auto pass = mMetaDataCache.constFind(object);
    if (pass == mMetaDataCache.cend())
        return QString();
    const auto found = pass->constFind(name);
    return found == pass->cend() ? QString() : found->mAttributes.Value(attribute);
}

// Expects GetMetaDataCached to have filled the pass and otherwise leaves the item alone.
// Attributes are applied in the order of the metadata, each to the sub-items first and then to the
// item. Only attributes present in the text are touched: one that a newer text leaves out keeps
// its earlier setting.
void ZObjectController::ApplyMetaDataXml(
    int userType, QObject* object, QtProperty* item, const QString& name, bool skipApplied)
{
    if (!item)
        return;
    const auto pass = mMetaDataCache.constFind(object);
    if (pass == mMetaDataCache.cend())
        return;
    const auto found = pass->constFind(name);
    if (found == pass->cend() || found->mAttributes.IsEmpty())
        return;
    // A copy: applying an attribute may reach the object, which may start a pass of its own.
    const ZMetaDataAttributes attributes = found->mAttributes;
    const QString text = found->mText;
    // A list of its own, taken before anything is applied. A sub-item made while attributes are
    // applied is not visited and gets no record of the text, so the next refresh finds it not
    // applied and goes through all attributes again.
    const QList<QtProperty*> subItems = item->subProperties();
    // Refreshes of all properties come many times a second and mostly bring the text applied last; a
    // sub-item made since then has not had it.
    if (skipApplied && IsApplied(item, text)
        && std::all_of(subItems.cbegin(), subItems.cend(), [&text](QtProperty* subItem) {
               // A sub-item that is no ZProperty cannot record a text; were it counted as not
               // applied, the skip would never happen for its parent.
               return !dynamic_cast<ZProperty*>(subItem) || IsApplied(subItem, text);
           }))
        return;
    for (const auto& element : attributes.Elements()) {
        // A sub-item keeps its own label.
        if (element.first != QLatin1String("displayName")) {
            for (QtProperty* subItem : subItems)
                ApplyAttribute(userType, subItem, element.first, element.second);
        }
        ApplyAttribute(userType, item, element.first, element.second);
    }
    // Recorded only after all attributes have been applied, since the record is what lets a later
    // call skip the work.
    for (QtProperty* subItem : subItems) {
        if (auto* zSubItem = dynamic_cast<ZProperty*>(subItem))
            zSubItem->mAppliedMetaData = text;
    }
    auto* zItem = dynamic_cast<ZProperty*>(item);
    if (!zItem)
        return;
    zItem->mAppliedMetaData = text;
    // Only the item itself takes the pairs, not its sub-items, and a pair with an empty half is
    // left out.
    for (const auto& pair : attributes.SignalSlotPairs()) {
        // Each refresh of the metadata brings the pairs again; a pair twice would connect twice.
        if (!pair.first.isEmpty() && !pair.second.isEmpty() && !zItem->mEditorSignalSlotPairs.contains(pair))
            zItem->AddSignalSlotPair(pair.first, pair.second);
    }
}

// Converts the text by the kind of the attribute and passes it to the matching setter or field. An
// item that is no ZProperty is left alone. The value type matters to the bounds only; numbers are
// read with toInt, which gives 0 for a text that is no integer.
void ZObjectController::ApplyAttribute(
    int userType, QtProperty* item, const QString& name, const QString& value)
{
    auto* zItem = dynamic_cast<ZProperty*>(item);
    if (!zItem)
        return;
    const auto kind = ItemAttributes().constFind(name);
    if (kind == ItemAttributes().cend()) {
        zItem->SetAttribute(name, value);
        return;
    }
    switch (kind.value()) {
    case ItemAttribute::Switch:
        zItem->SetAttribute(name, AttributeSwitch(value));
        break;
    case ItemAttribute::GroupId:
        zItem->mPropertyGroupId = value.toInt();
        break;
    case ItemAttribute::FileDialogOptions:
        zItem->SetFileDialogOptions(value.toInt());
        break;
    case ItemAttribute::Text:
        zItem->SetAttribute(name, value);
        break;
    case ItemAttribute::Size:
        // "120" stays "120", while "120px" becomes "0".
        zItem->SetAttribute(name, QString::number(value.toInt()));
        break;
    case ItemAttribute::StateDisplayName:
        zItem->mStateDisplayName = value;
        break;
    case ItemAttribute::ListDisplayName:
        zItem->mListDisplayName = value;
        break;
    case ItemAttribute::Checkable:
        zItem->SetCheckable(AttributeSwitch(value));
        break;
    case ItemAttribute::TopLevel:
        zItem->mIsTopLevelItem = AttributeSwitch(value);
        break;
    case ItemAttribute::Category:
        zItem->SetCategory(value);
        break;
    case ItemAttribute::UserControlledUndo:
        zItem->SetUserControlledUndoCommand(AttributeSwitch(value));
        break;
    case ItemAttribute::DisplayName:
        zItem->setPropertyName(value);
        break;
    case ItemAttribute::ToolTip:
        zItem->SetToolTip(value);
        break;
    case ItemAttribute::StatusTip:
        zItem->SetStatusTip(value);
        break;
    case ItemAttribute::WhatsThis:
        zItem->SetWhatsThis(value);
        break;
    case ItemAttribute::Enabled:
        // A shared item takes its objects' metadata together (ApplySharedEnabled).
        if (!IsShared(item))
            zItem->SetEnabled(AttributeSwitch(value));
        break;
    case ItemAttribute::Visible:
        zItem->setVisible(AttributeSwitch(value));
        break;
    case ItemAttribute::Facing:
        zItem->SetFacing(value.toInt());
        break;
    case ItemAttribute::Level:
        zItem->SetLevel(value.toInt());
        break;
    case ItemAttribute::Icon:
        zItem->SetIcon(MetaDataIcon(value));
        break;
    case ItemAttribute::Pattern:
        zItem->SetRegExp(QRegularExpression(value));
        break;
    case ItemAttribute::EnumIcons:
        // The names are separated by tabs and empty parts are dropped: "a", two tabs and "b" give
        // two names, so an empty part does not hold a position open.
        zItem->SetEnumIconNames(value.split(QLatin1Char('\t'), Qt::SkipEmptyParts));
        break;
    case ItemAttribute::Integer:
        zItem->SetAttribute(name, value.toInt());
        break;
    case ItemAttribute::Bound:
        ApplyBound(zItem, userType, name, value);
        break;
    }
}

// Combines the objects by a logical and, where an object without the attribute has no say. "true",
// none and "false" disable the item; "true" and none enable it.
void ZObjectController::ApplySharedEnabled(QtProperty* item, const QString& name)
{
    bool mentioned = false;
    bool enabled = true;
    const QList<PropertyRef> refs = mRefsByItem.values(item);
    for (const PropertyRef& ref : refs) {
        if (!ref.object)
            continue;
        // Admits the object to the pass, without which MetaDataOf would return null. An entry
        // already there is kept, so metadata fetched earlier in the pass is used again.
        mMetaDataCache[ref.object];
        const CachedMetaData* data = MetaDataOf(ref.object, ref.metaProperty.enclosingMetaObject(), name);
        const QString value = data ? data->mAttributes.Value(QStringLiteral("enabled")) : QString();
        if (value.isEmpty())
            continue;
        mentioned = true;
        enabled = enabled && AttributeSwitch(value);
    }
    // When no object mentions the attribute, the item keeps the state it has instead of being
    // enabled by default.
    if (!mentioned)
        return;
    if (auto* zItem = dynamic_cast<ZProperty*>(item))
        zItem->SetEnabled(enabled);
    // ApplyAttribute tests for sharing on the sub-item itself, not on its parent, so the combined
    // state is repeated here for the sub-items.
    for (QtProperty* subItem : item->subProperties()) {
        if (auto* zSubItem = dynamic_cast<ZProperty*>(subItem))
            zSubItem->SetEnabled(enabled);
    }
}

void ZObjectController::UpdatePropertyAttributes()
{
    // A copy of the keys, which stays usable when the map changes during the loop. Its pointers
    // may then be outdated; NewestRef uses them only as keys and skips those no longer in the map.
    const QList<QtProperty*> items = mRefsByItem.uniqueKeys();
    for (QtProperty* item : items) {
        // Applying metadata may reach an object that rebuilds the view.
        PropertyRef ref;
        if (!NewestRef(item, ref))
            continue;
        const QString name = QString::fromLatin1(ref.metaProperty.name());
        // Opens the pass for this object; GetMetaDataCached would refuse it otherwise.
        mMetaDataCache[ref.object];
        if (GetMetaDataCached(ref.object, ref.metaProperty.enclosingMetaObject(), name))
            ApplyMetaDataXml(ref.UserType(), ref.object, item, name, true);
        // Done even when ApplyMetaDataXml skipped the item: the newest object's text may be
        // unchanged while another object of the item now enables or disables it.
        if (IsShared(item))
            ApplySharedEnabled(item, name);
    }
    // Ends the pass. Entries left behind would let MetaDataOf answer a later pass with old
    // metadata.
    mMetaDataCache.clear();
}
