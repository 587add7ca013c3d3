#include "tests/support/properties/PanelObject.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "tests/support/properties/DemoObject.h"

const char* const PanelObject::NameHelp = "<b>Name</b> of the run";

PanelObject::PanelObject(QObject* parent)
    : QObject(parent)
{
    DemoObject::RegisterValueTypes();
    connect(this, &PanelObject::ClearPressed, this, [this] { ++mClears; });
}

QString PanelObject::NumbersCategory()
{
    return QStringLiteral("General") + QChar(ZPropertyMetaData::CategorySeparator)
        + QStringLiteral("Numbers");
}

QString PanelObject::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(1);
    const QString& name = propertyName;
    if (name == QLatin1String("Name")) {
        data.SetCategory(QStringLiteral("General"));
        data.SetWhatsThis(QString::fromLatin1(NameHelp));
    } else if (name == QLatin1String("Count")) {
        data.SetCategory(NumbersCategory());
        data.SetIntRange(0, 100, 1);
        data.SetWhatsThis(QStringLiteral("How many there are"));
    } else if (name == QLatin1String("Shown")) {
        data.SetCategory(QStringLiteral("General"));
    } else if (name == QLatin1String("Colour")) {
        data.SetCategory(QStringLiteral("Appearance"));
    } else if (name == QLatin1String("Clear")) {
        data.SetCategory(QStringLiteral("Appearance"));
    } else if (name == QLatin1String("Secret")) {
        data.SetCategory(QStringLiteral("Appearance"));
        data.SetVisible(false);
    } else if (name == QLatin1String("Fixed")) {
        data.SetCategory(QStringLiteral("Appearance"));
        data.SetEnabled(false);
    } else if (name == QLatin1String("Marked")) {
        data.SetCategory(QStringLiteral("Appearance"));
        data.SetDisplayName(QStringLiteral("<i>Marked</i>"));
    }
    return data.ToXml();
}
