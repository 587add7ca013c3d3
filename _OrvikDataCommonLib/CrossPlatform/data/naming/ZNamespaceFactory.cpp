/*
 * Turns numbered identifiers into names, finds names that are free, and writes and reads the
 * numbers in use as XML. The formats belong to the factory object, while the numbers live in the
 * book behind ZNumberedObjectID, so replacing the factory drops the formats but leaves the
 * numbers. CreateUniqueName works through the virtual FormatName and IsNameAvailable of the
 * installed factory, so a subclass decides what a name looks like and when it is free.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>

namespace Namespaces {
const QString ZNamespaceFactory::SectionElement = QStringLiteral("NameFactory");
const QString ZNamespaceFactory::NamespaceElement = QStringLiteral("namespace");
const QString ZNamespaceFactory::NameAttribute = QStringLiteral("name");
const QString ZNamespaceFactory::NumberElement = QStringLiteral("nameID");
const QString ZNamespaceFactory::ValueAttribute = QStringLiteral("value");

namespace {
// The holder is local to the function, so it exists as soon as it is first asked for, even while
// other static objects are still being built.
std::unique_ptr<ZNamespaceFactory>& Installed()
{
    static std::unique_ptr<ZNamespaceFactory> factory;
    return factory;
}
} // namespace

// Clears the numbers of every namespace, in use and released; the registered formats stay.
void ZNamespaceFactory::Reset()
{
    ZNumberedObjectID::ResetNumberBook();
}

QString ZNamespaceFactory::GetNamespaceTitle(const QString&)
{
    return QStringLiteral("Bad namespace type");
}

// A namespace without a format gives an empty string. With the format "Run %1", number 3 gives
// "Run 3".
QString ZNamespaceFactory::FormatName(const ZNumberedObjectID& id)
{
    const auto format = mFormats.constFind(id.GetNamespace());
    if (format == mFormats.constEnd())
        return QString();
    return format->arg(id.GetNumber());
}

QString ZNamespaceFactory::GetWildcardA(const QString&)
{
    return QStringLiteral("*");
}

QString ZNamespaceFactory::GetWildcardB(const QString&)
{
    return QStringLiteral("*");
}

bool ZNamespaceFactory::RegisterNamespace(const QString& nameSpace, const QString& format, bool force)
{
    if (!force && !mFormats.contains(nameSpace))
        return false;
    mFormats.insert(nameSpace, format);
    return true;
}

bool ZNamespaceFactory::IsNameAvailable(const QString&)
{
    return true;
}

ZNamespaceFactory& ZNamespaceFactory::Instance()
{
    std::unique_ptr<ZNamespaceFactory>& factory = Installed();
    if (!factory)
        factory = std::make_unique<ZNamespaceFactory>();
    return *factory;
}

// Deletes the earlier factory, so a reference obtained from Instance before this call must not be
// used afterwards. After a null argument, the next Instance call makes a base factory.
void ZNamespaceFactory::Install(std::unique_ptr<ZNamespaceFactory> factory)
{
    Installed() = std::move(factory);
}

bool ZNamespaceFactory::IsInstalled()
{
    return Installed() != nullptr;
}

QString ZNamespaceFactory::CreateUniqueName(const QString& nameSpace, ZNumberedObjectID& id)
{
    ZNamespaceFactory& factory = Instance();
    id = ZNumberedObjectID::Create(nameSpace);
    QString name = factory.FormatName(id);
    const QString first = name;
    // Create puts each number it returns in use, which is what makes the next try one higher: if
    // the names for 4 and 5 are taken, id ends up with 6.
    while (!factory.IsNameAvailable(name)) {
        id = ZNumberedObjectID::Create(nameSpace);
        name = factory.FormatName(id);
        // A format without its number (a damaged text table) would never give a free name.
        if (name == first)
            break;
    }
    return name;
}

QString ZNamespaceFactory::MakeUniqueName(const QString& nameSpace)
{
    ZNumberedObjectID id;
    return CreateUniqueName(nameSpace, id);
}

// Only numbers in use are written, so a released number cannot be reclaimed after a save and load.
void ZNamespaceFactory::SaveNameFactory(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    const auto& lists = ZNumberedObjectID::InUseNumbers();
    for (auto list = lists.constBegin(); list != lists.constEnd(); ++list) {
        QDomElement nameSpace = document.createElement(NamespaceElement);
        nameSpace.setAttribute(NameAttribute, list.key());
        for (const int32_t number : list.value()) {
            QDomElement id = document.createElement(NumberElement);
            // Written as unsigned to match the unsigned read in LoadNameFactory; a number above
            // 2147483647 is negative as int32_t.
            id.setAttribute(ValueAttribute, QString::number(static_cast<uint32_t>(number)));
            nameSpace.appendChild(id);
        }
        element.appendChild(nameSpace);
    }
}

void ZNamespaceFactory::LoadNameFactory(const QDomElement& element)
{
    // Without this, the numbers already in the book would mix with the loaded ones.
    Reset();
    for (QDomElement nameSpace = element.firstChildElement(); !nameSpace.isNull();
         nameSpace = nameSpace.nextSiblingElement(NamespaceElement)) {
        const QString name = nameSpace.attribute(NameAttribute);
        // Declared before its numbers are read, so that a namespace saved with no numbers still
        // gets its list back.
        ZNumberedObjectID::DeclareNamespace(name);
        for (QDomElement id = nameSpace.firstChildElement(); !id.isNull();
             id = id.nextSiblingElement(NumberElement)) {
            bool ok = false;
            const uint32_t number = XmlUIntAttributeOr(id, ValueAttribute, 0, &ok);
            if (!ok)
                qDebug() << "ZNamespaceFactory::LoadNameFactory : malformed number in namespace" << name
                         << "read as 0";
            ZNumberedObjectID::AddLoadedNumber(name, static_cast<int32_t>(number));
        }
    }
}
} // namespace Namespaces
