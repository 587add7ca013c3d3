/*
 * Sorts advertised device names into interface types by three rules tried in order: a heart-rate
 * name, a balance name, then a model name followed by a serial. The third rule looks the model up
 * in a table shared by the whole process, which SetBLEModelNames fills. Until it is filled, names
 * that depend on the third rule are rejected.
 */
#include "hardware/transports/ble/ProccesName.h"

#include <QDebug>
#include <QHash>

#include <mutex>

namespace {

constexpr qint32 HeartRateInterfaceType = 24;
// The laboratory balance that speaks Bluetooth LE; the other balance make has a cable only.
constexpr qint32 WirelessBalanceInterfaceType = 18;
const QLatin1String WirelessBalanceMake("Ohaus");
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

// The serial after the model name: a blank, three digits, a dash, three digits ('9' stands for a
// digit).
constexpr char SerialPattern[] = " 999-999";
// sizeof counts the terminating zero, so 9 bytes less 1 gives the 8 characters of the pattern.
constexpr int SerialSuffixLength = int(sizeof(SerialPattern)) - 1;

bool HasSerialSuffix(const QString& name)
{
    // A name of exactly 8 characters fails too, as no model name would be left in front of the
    // serial.
    if (name.size() <= SerialSuffixLength)
        return false;
    const QStringRef suffix = name.rightRef(SerialSuffixLength);
    for (int i = 0; i < SerialSuffixLength; ++i) {
        const QChar c = suffix.at(i);
        const bool fits = SerialPattern[i] == '9' ? c >= QLatin1Char('0') && c <= QLatin1Char('9')
                                                  : c == QLatin1Char(SerialPattern[i]);
        if (!fits)
            return false;
    }
    return true;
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
    // Built before the lock is taken, so lookups wait for the swap only; the old table is freed
    // after the lock is released.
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
    } else if (name.contains(WirelessBalanceMake, Qt::CaseInsensitive)) {
        type = WirelessBalanceInterfaceType;
    } else if (HasSerialSuffix(name)) {
        // "Abc 123-456" has 11 characters, so the first 3, "Abc", are looked up; an unknown model
        // gives 0, which the check below rejects.
        type = ModelType(name.left(name.size() - SerialSuffixLength));
    }
    if (type == 0)
        return false;
    displayName = name;
    deviceType = type;
    subType = 0;
    variantFlag = false;
    return true;
}
