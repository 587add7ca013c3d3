#pragma once
#include <QString>
#include <QVariant>

class QBrush;
class QFont;
class QIcon;
class QLayout;
class QMetaEnum;
class QMetaObject;
class QObject;
class QPixmap;

// The helpers of the property framework around the metadata protocol of observed objects: asking an
// object for a property's metadata, reading one attribute of it, the facing test and the walk over an
// object's own classes; writing a property as the browsers edit it (enumerations by position, flags as
// bits over positions) and announcing the change; the small icons and texts of colours, switches and
// fonts. Main thread: objects, their metadata methods and notify signals are called directly.
namespace PropertyUtils {

// The metadata text of the object's property through the invokable GetMetaData(QString) of the given
// meta-object (or a base of it); empty for a null object or a class without the method.
QString InvokeGetMetaData(QObject* object, const QMetaObject* metaObject, const QString& propertyName);
// The text of one attribute in a property's metadata text; empty when the text does not parse or
// lacks the element. Each call parses the text: a pass that reads several attributes of one property
// reads them from one ZMetaDataAttributes.
QString GetMetaDataAttribute(
    const QString& propertyName, const QString& metaDataXml, const QString& attributeName);
// Whether the metadata's "facing" shares a bit with the facing.
bool IsFacing(const QString& propertyName, const QString& metaDataXml, int facing);
// Whether the class is one of the program's own: not null and its name does not begin with "Q".
bool IsOwnClass(const QMetaObject* metaObject);
// Whether the class or one of its own bases declares a property facing the facing (with 7 or 8: any
// property at all).
bool ClassHasFacingProperties(QObject* object, const QMetaObject* metaObject, int facing);
bool HasFacingProperties(QObject* object, int facing);

// Writes the property from a browser value and announces it through the property's notify signal with
// the value the property then holds, in its own type. The old value in browser form, or an invalid
// variant when nothing was written (a null object, an invalid value or property, an enumeration
// position or flag bit the enumeration lacks).
QVariant WriteProperty(QObject* object, const QVariant& newValue, int propertyIndex);
// The property's value in the form WriteProperty takes (enumerations by position, flags as bits over
// positions); an invalid variant for a null object or an unknown property.
QVariant ReadProperty(QObject* object, int propertyIndex);
// Emits the property's notify signal with the value; nothing without a notify signal.
void NotifyPropertyChanged(QObject* object, const QVariant& value, int propertyIndex);

// Enumeration values and browser positions: each distinct value counts once, at its first key; flags
// number their single-bit values in key order. -1 for a value or position the enumeration lacks.
int EnumValueToIndex(const QMetaEnum& enumeration, int value);
int IndexToEnumValue(const QMetaEnum& enumeration, int index);
int FlagValueToIndexBits(const QMetaEnum& enumeration, int value);
int IndexBitsToFlagValue(const QMetaEnum& enumeration, int bits);

// A 12 by 12 square of the brush; a see-through colour gets an opaque core.
QIcon MakeColorSwatchIcon(const QBrush& brush);
QPixmap MakeColorSwatchPixmap(const QBrush& brush);
// The style's check-box indicator, on or off.
QIcon MakeCheckIndicatorIcon(bool on);
// A 16 by 16 "A" in the font.
QIcon MakeFontSampleIcon(const QFont& font);
QPixmap MakeFontSamplePixmap(const QFont& font);
// The family name in square brackets.
QString FontFamilyText(const QFont& font);
// An icon of the image file; an empty icon when the file is missing or no readable image.
QIcon IconFromImageFile(const QString& path);
// The margins of the colour and font editors' layouts: a small gap on the leading side.
void SetEditorLayoutMargins(QLayout* layout);

} // namespace PropertyUtils
