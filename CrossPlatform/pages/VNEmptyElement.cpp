#include "CrossPlatform/pages/VNEmptyElement.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"

#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QDebug>

namespace {

const bool emptyElementRegistered = NamedCreatorRegistry::Instance().Register(
    QStringLiteral("VNEmptyElement"), [] { return static_cast<QObject*>(new VNEmptyElement); });

} // namespace

VNEmptyElement::VNEmptyElement(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VNEmptyElement"));
}

QStringList VNEmptyElement::OfferedDisplays()
{
    QStringList names;
    const DisplayPluginDatabase* database = DisplayPluginDatabase::Instance();
    for (const QString& name : database->OfferedClassNames()) {
        DisplayPluginInfo info;
        database->FindDisplay(name, info);
        if (info.mDisplayType != 18 && info.mDisplayType != 17)
            names << name;
    }
    return names;
}

bool VNEmptyElement::ChooseDisplay(const QString& className)
{
    if (!mOwningItem || !OfferedDisplays().contains(className))
        return false;
    const bool called
        = QMetaObject::invokeMethod(mOwningItem, "ReplaceWithDisplay", Q_ARG(QString, className));
    if (!called)
        qWarning().noquote() << "The item of the placeholder cannot take the display" << className;
    return called;
}
