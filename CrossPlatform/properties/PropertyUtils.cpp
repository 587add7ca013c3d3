/*
 * Reads and writes Qt properties by index for property views, and draws the small icons such views
 * show. Enumerations travel as positions and flags as sets of position bits, so what ReadProperty
 * or WriteProperty returns can be handed to WriteProperty again. DistinctEnumValues and
 * SingleBitFlagValues fix those positions by key order, and the conversions in both directions
 * rest on them. A write that gets through ends with the property's notify signal, if it has one. A
 * further group walks an object's class hierarchy and asks GetMetaData whether a property is meant
 * for a given facing.
 */
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"

#include <QApplication>
#include <QBrush>
#include <QCoreApplication>
#include <QDebug>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLayout>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// Each value of the enumeration once, at its first key, in key order.
QList<int> DistinctEnumValues(const QMetaEnum& enumeration)
{
    // Keys A=0, B=5, C=5, D=9 give 0, 5, 9, so the value 9 is at position 2 although its key is
    // the fourth.
    QList<int> values;
    for (int key = 0; key < enumeration.keyCount(); ++key) {
        const int value = enumeration.value(key);
        if (!values.contains(value))
            values.append(value);
    }
    return values;
}

// The distinct values that have exactly one bit set, in key order.
QList<unsigned> SingleBitFlagValues(const QMetaEnum& enumeration)
{
    QList<unsigned> bits;
    for (const int value : DistinctEnumValues(enumeration)) {
        const auto bit = static_cast<unsigned>(value);
        // Removing the lowest set bit leaves 0 only for a power of two: 4 & 3 is 0, but 6 & 5 is
        // 4. A key that combines flags therefore gets no position.
        if (bit != 0 && (bit & (bit - 1)) == 0)
            bits.append(bit);
    }
    return bits;
}

// Whether a browser value names only positions the enumeration has.
bool IsKnownBrowserValue(const QMetaEnum& enumeration, int value)
{
    // For flags the value is a set of position bits, and 0 is accepted even when no key has the
    // value 0. Otherwise it is a single position.
    if (enumeration.isFlag())
        return value == 0 || PropertyUtils::IndexBitsToFlagValue(enumeration, value) != -1;
    return value >= 0 && value < DistinctEnumValues(enumeration).size();
}

// Invokes the notify signal with the value as the signal's parameter type; a value that cannot take
// that type is announced by nothing but a log line.
void EmitNotifySignal(QObject* object, const QMetaProperty& property, QVariant value)
{
    if (!property.hasNotifySignal())
        return;
    const QMetaMethod notify = property.notifySignal();
    if (notify.parameterCount() == 0) {
        notify.invoke(object, Qt::DirectConnection);
        return;
    }
    const QByteArray typeName = notify.parameterTypes().constFirst();
    if (property.isEnumType()) {
        // Enumerations travel as their integer, whatever name the signal gives their type.
        int number = value.toInt();
        notify.invoke(object, Qt::DirectConnection, QGenericArgument(typeName.constData(), &number));
        return;
    }
    const int type = notify.parameterType(0);
    // The call passes a type name and a raw address, so the data must really be of that type.
    // Conversion runs only when the types differ and changes the local copy in place.
    if (type == QMetaType::UnknownType || (value.userType() != type && !value.convert(type))) {
        qDebug() << "Property" << property.name() << "not announced: the value does not fit" << typeName;
        return;
    }
    notify.invoke(object, Qt::DirectConnection, QGenericArgument(typeName.constData(), value.constData()));
}

QImage TransparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and the font sample paints only some of them.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

namespace PropertyUtils {

QString InvokeGetMetaData(QObject* object, const QMetaObject* metaObject, const QString& propertyName)
{
    // A class the object is not an instance of would be called on the wrong object.
    if (!object || !metaObject || !object->metaObject()->inherits(metaObject))
        return QString();
    static const QByteArray signature = QMetaObject::normalizedSignature("GetMetaData(QString)");
    // Asked for every property at every refresh; a class's methods never change.
    static thread_local QHash<const QMetaObject*, int> indexes;
    // A class without the method is remembered too, as -1, and is not searched again. The search
    // includes base classes, so a class that declares no GetMetaData of its own can answer with an
    // inherited one.
    auto found = indexes.constFind(metaObject);
    if (found == indexes.cend())
        found = indexes.insert(metaObject, metaObject->indexOfMethod(signature.constData()));
    const int index = found.value();
    if (index < 0)
        return QString();
    QString text;
    // Called through the given class, not the object's most derived one, so that
    // ClassHasFacingProperties can question each level of the hierarchy about its own properties.
    metaObject->method(index).invoke(
        object, Qt::DirectConnection, Q_RETURN_ARG(QString, text), Q_ARG(QString, propertyName));
    return text;
}

QString GetMetaDataAttribute(
    const QString& propertyName, const QString& metaDataXml, const QString& attributeName)
{
    return ZMetaDataAttributes::Read(propertyName, metaDataXml).Value(attributeName);
}

bool IsFacing(const QString& propertyName, const QString& metaDataXml, int facing)
{
    return ZMetaDataAttributes::Read(propertyName, metaDataXml).IsFacing(facing);
}

bool IsOwnClass(const QMetaObject* metaObject)
{
    // A name beginning with Q counts as Qt's: VNTextEntry is an own class, QObject is not. The
    // null test also covers the end of a superclass chain.
    return metaObject && metaObject->className()[0] != 'Q';
}

bool ClassHasFacingProperties(QObject* object, const QMetaObject* metaObject, int facing)
{
    if (!IsOwnClass(metaObject))
        return false;
    // Base classes are searched before the class itself. The climb stops at the first class that
    // is not an own one, and nothing above that is looked at.
    if (ClassHasFacingProperties(object, metaObject->superClass(), facing))
        return true;
    // For these two facings one property declared by the class itself is enough; no metadata is
    // asked for.
    if (facing == 7 || facing == 8)
        return metaObject->propertyCount() > metaObject->propertyOffset();
    // Starting at the offset leaves inherited properties to the recursive call, which asks about
    // them in the class that declares them.
    for (int index = metaObject->propertyOffset(); index < metaObject->propertyCount(); ++index) {
        const QMetaProperty property = metaObject->property(index);
        if (!property.isReadable())
            continue;
        const QString name = QString::fromLatin1(property.name());
        const QString text = InvokeGetMetaData(object, metaObject, name);
        if (!text.isEmpty() && IsFacing(name, text, facing))
            return true;
    }
    return false;
}

bool HasFacingProperties(QObject* object, int facing)
{
    return object && ClassHasFacingProperties(object, object->metaObject(), facing);
}

QVariant WriteProperty(QObject* object, const QVariant& newValue, int propertyIndex)
{
    // An invalid value writes nothing and returns an invalid value. When MetaObjectCommand keeps
    // such a result and passes it back later, the object is again left alone.
    if (!object || !newValue.isValid())
        return QVariant();
    const QMetaProperty property = object->metaObject()->property(propertyIndex);
    if (!property.isValid()) {
        qDebug() << "WriteProperty: no property" << propertyIndex << "in"
                 << object->metaObject()->className();
        return QVariant();
    }
    QVariant old;
    if (!property.isEnumType()) {
        old = property.read(object);
        property.write(object, newValue);
    } else {
        const QMetaEnum enumeration = property.enumerator();
        const int position = newValue.toInt();
        // An unknown position would write -1, which for flags is every bit.
        if (!IsKnownBrowserValue(enumeration, position)) {
            qDebug() << "WriteProperty:" << property.name() << "has nothing at" << position;
            return QVariant();
        }
        // The old value is read before the write and put into browser form. With the values 0, 5,
        // 9, a change from 5 to 9 comes in as position 2 and returns 1, which undo can pass
        // straight back.
        const int current = property.read(object).toInt();
        if (enumeration.isFlag()) {
            old = FlagValueToIndexBits(enumeration, current);
            property.write(object, IndexBitsToFlagValue(enumeration, position));
        } else {
            old = EnumValueToIndex(enumeration, current);
            property.write(object, IndexToEnumValue(enumeration, position));
        }
    }
    // What the object took, in the property's own type, not the browser's form.
    EmitNotifySignal(object, property, property.read(object));
    return old;
}

QVariant ReadProperty(QObject* object, int propertyIndex)
{
    if (!object)
        return QVariant();
    const QMetaProperty property = object->metaObject()->property(propertyIndex);
    if (!property.isValid())
        return QVariant();
    const QVariant value = property.read(object);
    if (!property.isEnumType())
        return value;
    const QMetaEnum enumeration = property.enumerator();
    // A plain enumeration value without a key reads as -1, a position that WriteProperty refuses.
    return enumeration.isFlag() ? FlagValueToIndexBits(enumeration, value.toInt())
                                : EnumValueToIndex(enumeration, value.toInt());
}

// Announces without writing. For an enumeration the value must be the enumerator's integer, not
// its position, because nothing is converted from the browser form here.
void NotifyPropertyChanged(QObject* object, const QVariant& value, int propertyIndex)
{
    if (!object)
        return;
    const QMetaProperty property = object->metaObject()->property(propertyIndex);
    if (property.isValid())
        EmitNotifySignal(object, property, value);
}

int EnumValueToIndex(const QMetaEnum& enumeration, int value)
{
    return DistinctEnumValues(enumeration).indexOf(value);
}

int IndexToEnumValue(const QMetaEnum& enumeration, int index)
{
    const QList<int> values = DistinctEnumValues(enumeration);
    // -1 stands for a position out of range but can also be a genuine enumerator, so WriteProperty
    // checks the position before it calls this.
    return index >= 0 && index < values.size() ? values.at(index) : -1;
}

int FlagValueToIndexBits(const QMetaEnum& enumeration, int value)
{
    if (value == 0)
        return 0;
    const QList<unsigned> bits = SingleBitFlagValues(enumeration);
    const auto flags = static_cast<unsigned>(value);
    unsigned result = 0;
    for (int number = 0; number < bits.size(); ++number) {
        // With the flags 0x10 and 0x40, 0x40 is number 1 and becomes 2, and 0x50 becomes 3. Bits
        // that no single-bit key names are left out.
        if (flags & bits.at(number))
            result |= 1u << number;
    }
    return static_cast<int>(result);
}

int IndexBitsToFlagValue(const QMetaEnum& enumeration, int bits)
{
    if (bits == 0)
        return 0;
    const QList<unsigned> values = SingleBitFlagValues(enumeration);
    const auto numbers = static_cast<unsigned>(bits);
    unsigned result = 0;
    // All 32 bits are looked at, not just the known ones, so that a bit beyond the list is
    // noticed. With two flags, 2 gives the second flag, while 4 asks for number 2 and makes the
    // whole result -1.
    for (int number = 0; number < 32; ++number) {
        if (!(numbers & (1u << number)))
            continue;
        if (number >= values.size())
            return -1;
        result |= values.at(number);
    }
    return static_cast<int>(result);
}

QIcon MakeColorSwatchIcon(const QBrush& brush)
{
    return QIcon(MakeColorSwatchPixmap(brush));
}

QPixmap MakeColorSwatchPixmap(const QBrush& brush)
{
    constexpr int size = 12;
    QImage image = TransparentImage(size, size);
    {
        QPainter painter(&image);
        // Source mode stores the brush's own alpha instead of blending it with the background. The
        // enclosing block ends the painter before the image is converted.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, size, size, brush);
        // A translucent colour also gets an opaque 6 by 6 square at 3, 3, in the middle of the 12
        // by 12 swatch, so that its hue shows even at alpha 0.
        if (brush.color().alpha() != 255) {
            QBrush opaque = brush;
            QColor colour = brush.color();
            colour.setAlpha(255);
            opaque.setColor(colour);
            painter.fillRect(size / 4, size / 4, size / 2, size / 2, opaque);
        }
    }
    return QPixmap::fromImage(image);
}

QIcon MakeCheckIndicatorIcon(bool on)
{
    // The style belongs to a widget application; without one there is nothing to draw with.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QIcon();
    QStyle* style = QApplication::style();
    QStyleOptionButton option;
    option.state = (on ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option);
    option.rect = QRect(0, 0, width, height);
    const int side = std::max(width, height);
    QPixmap pixmap(width, side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        // The style draws into a rectangle of the indicator's own height, so a wide one has to be
        // moved down to the middle: 16 by 12 gives a 16 by 16 pixmap and a shift of 2.
        if (height < side)
            painter.translate(0, (side - height) / 2);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    }
    return QIcon(pixmap);
}

QIcon MakeFontSampleIcon(const QFont& font)
{
    return QIcon(MakeFontSamplePixmap(font));
}

QPixmap MakeFontSamplePixmap(const QFont& font)
{
    constexpr int size = 16;
    QImage image = TransparentImage(size, size);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont sample(font);
        // Set on a copy, so the caller's font keeps its size. The sample shows the typeface and
        // style, not the size.
        sample.setPointSize(13);
        painter.setFont(sample);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("A"));
    }
    return QPixmap::fromImage(image);
}

QString FontFamilyText(const QFont& font)
{
    // The brackets belong to the translatable text; untranslated, Arial becomes [Arial].
    return QCoreApplication::translate("PropertyUtils", "[%1]").arg(font.family());
}

QIcon IconFromImageFile(const QString& path)
{
    // Qt makes an icon of any file name and finds out only when drawing that there is nothing to draw.
    return QImageReader(path).canRead() ? QIcon(path) : QIcon();
}

void SetEditorLayoutMargins(QLayout* layout)
{
    if (!layout)
        return;
    // The arguments run left, top, right, bottom: the 4 pixels go on the side where reading
    // starts, so they change sides in a right-to-left layout.
    if (QGuiApplication::layoutDirection() == Qt::LeftToRight)
        layout->setContentsMargins(4, 0, 0, 0);
    else
        layout->setContentsMargins(0, 0, 4, 0);
}

} // namespace PropertyUtils
