#pragma once
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"

#include <QHash>
#include <QMetaProperty>
#include <QObject>
#include <QStringList>

// What a property tool bar should show for an object, worked out from the object's metadata alone, so
// that tests compare the bar with a table the object gives rather than one they restate.
namespace ToolBarExpectations {

// The editor class that the tool bar makes for the value type; empty for a type it does not edit.
inline QString EditorClass(int userType)
{
    const QHash<int, QString> editors = {
        { QMetaType::Bool, QStringLiteral("ZBoolButton") },
        { qMetaTypeId<ZCommand>(), QStringLiteral("ZCommandButton") },
        { QMetaType::QColor, QStringLiteral("ZColorButton") },
        { qMetaTypeId<ZCheckListWithStateType>(), QStringLiteral("ZCheckListWithStateButton") },
        { qMetaTypeId<ZButtonGroupType>(), QStringLiteral("ZListButtonGroup") },
        { qMetaTypeId<ZListType>(), QStringLiteral("ZListTypeButton") },
        { QMetaType::QFont, QStringLiteral("ZFontButtonEditor") },
        { qMetaTypeId<ZListWithStateType>(), QStringLiteral("ZListWithStateButton") },
        { qMetaTypeId<ZIntRangeButtonType>(), QStringLiteral("ZIntRangeSliderWidget") },
        { qMetaTypeId<ZIntRangeWithStateType>(), QStringLiteral("ZIntRangeWithStateSliderWidget") },
        { QMetaType::QString, QStringLiteral("ZStringLabel") },
        { qMetaTypeId<ZDoubleRangeType>(), QStringLiteral("ZDoubleRangeSliderWidget") },
        { qMetaTypeId<ZIntRangeSliderType>(), QStringLiteral("ZIntRangeSliderFrame") },
    };
    return editors.value(userType);
}

// One line per shown action, most derived class first: "|" for a separator, else the property's name
// (or, with classes, its editor's class), then "eye".
inline QStringList Entries(QObject& object, bool classes)
{
    QStringList expected;
    for (const QMetaObject* meta = object.metaObject(); PropertyUtils::IsOwnClass(meta);
         meta = meta->superClass()) {
        for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
            const QMetaProperty property = meta->property(index);
            const QString name = QString::fromLatin1(property.name());
            const QString editor = EditorClass(property.userType());
            const ZMetaDataAttributes attributes
                = ZMetaDataAttributes::Read(name, PropertyUtils::InvokeGetMetaData(&object, meta, name));
            if (!property.isReadable() || !attributes.IsFacing(2) || editor.isEmpty())
                continue;
            if (attributes.Value(QStringLiteral("toolBarSeparatorBefore")) == QLatin1String("true"))
                expected << QStringLiteral("|");
            expected << (classes ? editor : name);
            if (attributes.Value(QStringLiteral("toolBarSeparatorAfter")) == QLatin1String("true"))
                expected << QStringLiteral("|");
        }
    }
    return expected << QStringLiteral("eye");
}

} // namespace ToolBarExpectations
