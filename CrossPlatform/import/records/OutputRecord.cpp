#include "CrossPlatform/import/records/OutputRecord.h"

#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>

namespace ImportHelper {

namespace {
struct OutputKind
{
    int32_t mChannel;
    int mInterfaceType;
    int mNumber;
    int mDatasheetId;
};
const OutputKind OutputKinds[] = {
    { 9, 9, 1, 4 },
    { 35, 13, 1, 1 },
    { 36, 13, 2, 2 },
    { 37, 13, 3, 2 },
    { 8, 22, 1, 6 },
};

QString ChannelName(int interfaceType, int32_t channel, int number)
{
    const QDomElement interfaceElement = ZDatasheetCatalog::Instance().GetInterfaceElement(interfaceType);
    for (QDomElement child = interfaceElement.firstChildElement(QStringLiteral("Channel")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("Channel"))) {
        bool ok = false;
        if (XmlIntAttributeOr(child, QStringLiteral("ID"), -1, &ok) != channel || !ok)
            continue;
        QString name
            = ZHWResourceInfo::Instance().TranslateSensorString(child.attribute(QStringLiteral("NameTag")));
        // arg() complains of a text without a placeholder.
        static const QRegularExpression placeholder(QStringLiteral("%\\d"));
        if (name.contains(placeholder))
            name = name.arg(number);
        return name;
    }
    return QString();
}
} // namespace

OutputRecord::OutputRecord(int32_t kind)
{
    if (kind >= 0 && kind < int32_t(sizeof(OutputKinds) / sizeof(OutputKinds[0]))) {
        const OutputKind& known = OutputKinds[kind];
        mChannelIndex = known.mChannel;
        mOutputName = ChannelName(known.mInterfaceType, known.mChannel, known.mNumber);
        mDatasheet = mDatasheetDocument.createElement(QStringLiteral("DataSheet"));
        mDatasheetDocument.appendChild(mDatasheet);
        if (!ZDatasheetCatalog::Instance().GetOutputElement(known.mDatasheetId, mDatasheet))
            qDebug().noquote() << QStringLiteral("ImportHelper::OutputRecord: the catalog has no output %1")
                                      .arg(known.mDatasheetId);
        mDCLimit = ReadVoltageLimitDefault(mDatasheet);
    } else {
        qDebug().noquote()
            << QStringLiteral("ImportHelper::OutputRecord: output kind %1 is unknown").arg(kind);
    }
    mEuid = ZExperimentUIDManager::Instance().CreateUID();
}

double ReadVoltageLimitDefault(const QDomElement& datasheet)
{
    const QDomElement limit = datasheet.firstChildElement(QStringLiteral("VoltageLimit"));
    if (limit.isNull())
        return 0.0;
    const double value = limit.hasAttribute(QStringLiteral("Default"))
        ? XmlDoubleAttributeOr(limit, QStringLiteral("Default"), 0.0)
        : XmlDoubleAttributeOr(limit, QStringLiteral("Min"), 0.0);
    return std::isfinite(value) ? value : 0.0;
}

} // namespace ImportHelper
