#include "hardware/transports/ble/ProccesName.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>

#include <mutex>

namespace {

constexpr qint32 HeartRateInterfaceType = 24;
constexpr int FirstModelType = 1024;
constexpr int LastModelType = 1279;

struct ModelTable
{
    std::mutex mMutex;
    QHash<QString, int> mTypes;
};

ModelTable& Models()
{
    static ModelTable table;
    return table;
}

int ModelType(const QString& model)
{
    ModelTable& table = Models();
    std::lock_guard<std::mutex> lock(table.mMutex);
    return table.mTypes.value(model, 0);
}

} // namespace

void SetBLEModelNames(const QVector<QPair<QString, int>>& models)
{
    QHash<QString, int> types;
    for (const auto& model : models) {
        if (model.second >= FirstModelType && model.second <= LastModelType && !model.first.isEmpty())
            types.insert(model.first, model.second);
    }
    ModelTable& table = Models();
    std::lock_guard<std::mutex> lock(table.mMutex);
    table.mTypes.swap(types);
}

bool ProccesName(
    const QString& name, QString& displayName, qint32& deviceType, qint32& subType, bool& variantFlag)
{
    qDebug().noquote() << QStringLiteral("***** ProccesName: name=%1").arg(name);
    qint32 type = 0;
    if (name.contains(QLatin1String("Polar")) && !name.contains(QLatin1String("meter"))) {
        type = HeartRateInterfaceType;
    } else {
        static const QRegularExpression sensorName(QStringLiteral("^(.+) \\d{3}-\\d{3}$"));
        const QRegularExpressionMatch match = sensorName.match(name);
        if (match.hasMatch())
            type = ModelType(match.captured(1));
    }
    if (type == 0)
        return false;
    displayName = name;
    deviceType = type;
    subType = 0;
    variantFlag = false;
    return true;
}
