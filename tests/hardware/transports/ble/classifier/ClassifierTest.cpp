#include "hardware/transports/ble/DeriveCharacteristicId.h"
#include "hardware/transports/ble/ProccesName.h"

#include "tests/support/LogCapture.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

quint32 IdOf(const char* uuid)
{
    const QByteArray bytes = QUuid::fromString(QLatin1String(uuid)).toRfc4122();
    return DeriveCharacteristicId(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}

quint32 IdOfBytes(const QByteArray& bytes)
{
    return DeriveCharacteristicId(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}

} // namespace

class BleModels : public ::testing::Test
{
protected:
    BleModels()
    {
        SetBLEModelNames({ { "NimboTemperature", 1025 }, { "KobriCart", 1029 }, { "Computer", 14 } });
    }
    ~BleModels() override { SetBLEModelNames({}); }
};

TEST(DeriveCharacteristicId, FollowsTheLinkRuleForEveryKindOfUuid)
{
    EXPECT_EQ(IdOf("00002a37-0000-1000-8000-00805f9b34fb"), 0x372Au);
    EXPECT_EQ(IdOf("4a0012ab-00cd-0000-0000-000000000000"), 0x4A00ABCDu);
    EXPECT_EQ(IdOf("12345678-9abc-def0-1122-334455667788"), 0xCA2086EDu);
    // The base UUID's tail alone decides; the bytes before it only give the two swapped.
    EXPECT_EQ(IdOf("1234abcd-ffff-ffff-ffff-ffff5f9b34fb"), 0xCDABu);

    const struct
    {
        const char* name;
        QByteArray bytes;
        quint32 id;
    } shortCases[] = {
        { "two bytes", QByteArray::fromHex("372a"), 0x2A37u },
        { "one byte", QByteArray::fromHex("37"), 0x37u },
        { "maker mark with five bytes", QByteArray::fromHex("4a01020304"), 0u },
        { "maker mark with six bytes", QByteArray::fromHex("4a0102030405"), 0x4A000305u },
        { "nothing", QByteArray(), 0u },
    };
    for (const auto& c : shortCases)
        EXPECT_EQ(IdOfBytes(c.bytes), c.id) << c.name;
    EXPECT_EQ(DeriveCharacteristicId(nullptr, 16), 0u);
    const quint8 one = 1;
    EXPECT_EQ(DeriveCharacteristicId(&one, -1), 0u);
}

TEST_F(BleModels, TheClassifierTakesHeartRateBeltsBalancesAndTheMakersSensorsOnly)
{
    const QString odd = QString::fromUtf8("Polar \xE2\x80\xAE\x01 \xF0\x9F\x98\x80");
    const struct
    {
        QString name;
        bool handled;
        qint32 type;
    } cases[] = {
        { "Polar Belt 8A1B2C3D", true, 24 },
        { "Polar 0a1b2c3d", true, 24 },
        { odd, true, 24 }, // kept as the text it is
        { "Polarimeter 123-456", false, 0 },
        { "Polar heart meter", false, 0 },
        { "Ohaus Balance", true, 18 },
        { "OHAUS 7F3A", true, 18 },
        { "Lab ohaus", true, 18 },
        { "ADAM Balance", false, 0 }, // that make has a cable only
        { "Balance 7F3A", false, 0 },
        { "NimboTemperature 123-456", true, 1025 },
        { "KobriCart 000-999", true, 1029 },
        { "NimboTemperature 123456", false, 0 },
        { "NimboTemperature 123-4567", false, 0 },
        { "NimboTemperature  123-456", false, 0 },
        { "nimbotemperature 123-456", false, 0 },
        { "Unknown 123-456", false, 0 },
        { "Computer 123-456", false, 0 }, // not a wireless model
        { "", false, 0 },
    };
    for (const auto& c : cases) {
        QString displayName = "untouched";
        qint32 type = -1;
        qint32 subType = -1;
        bool variant = true;
        EXPECT_EQ(ProccesName(c.name, displayName, type, subType, variant), c.handled) << qPrintable(c.name);
        if (c.handled) {
            EXPECT_EQ(displayName, c.name);
            EXPECT_EQ(type, c.type) << qPrintable(c.name);
            EXPECT_EQ(subType, 0);
            EXPECT_FALSE(variant);
        } else {
            EXPECT_EQ(displayName, "untouched") << qPrintable(c.name);
            EXPECT_EQ(type, -1);
        }
    }
}

TEST_F(BleModels, TheClassifierLogsEveryNameAndForgetsModelsThatAreReplaced)
{
    QString displayName;
    qint32 type = 0;
    qint32 subType = 0;
    bool variant = false;
    {
        LogCapture log;
        EXPECT_TRUE(ProccesName("KobriCart 123-456", displayName, type, subType, variant));
        EXPECT_TRUE(log.Contains("***** ProccesName: name=KobriCart 123-456"));
    }
    SetBLEModelNames({ { "KobriCart", 1279 }, { "Beyond", 1280 } });
    EXPECT_TRUE(ProccesName("KobriCart 123-456", displayName, type, subType, variant));
    EXPECT_EQ(type, 1279);
    EXPECT_FALSE(ProccesName("NimboTemperature 123-456", displayName, type, subType, variant));
    EXPECT_FALSE(ProccesName("Beyond 123-456", displayName, type, subType, variant));
}
