#pragma once
#include "tests/hardware/firmware/FirmwareUpgradeManagerFixture.h"

#include "framework/core/paths/ProgramPaths.h"
#include "hardware/firmware/FirmwareProcedures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <thread>

// The family procedures behind the manager: a private firmware folder the case fills with image
// files, shipped versions for the case's images, and the procedures in the manager's table.
class FirmwareProcedureFixture : public FirmwareUpgradeManagerFixture
{
protected:
    void SetUp() override
    {
        FirmwareUpgradeManagerFixture::SetUp();
        mOldResources = GetBaseDir();
        ASSERT_TRUE(mResources.isValid());
        ASSERT_TRUE(QDir(mResources.path()).mkpath(QStringLiteral("Firmware")));
        SetResourceDir(QDir(mResources.path()));
        for (uint32_t id : { 2, 3, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 32, 33, 256, 8497 })
            mProcedureIds.append(id);
        for (uint32_t id = 1024; id <= 1279; ++id)
            mProcedureIds.append(id);
        RegisterFirmwareProcedures();
    }
    void TearDown() override
    {
        FirmwareUpgradeManagerFixture::TearDown();
        SetResourceDir(mOldResources);
    }

    // Lines of the versions table ("name version").
    static void Ship(const QByteArray& lines)
    {
        QByteArray text = lines;
        QBuffer file(&text);
        file.open(QIODevice::ReadOnly);
        FirmwareTable::ReadVersions(file);
    }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(mResources.path() + QStringLiteral("/Firmware/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray Pattern(int size, int seed = 3)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + seed) % 251);
        return bytes;
    }
    static QByteArray Line(char start, const QByteArray& record, bool complement)
    {
        quint32 sum = 0;
        for (char byte : record)
            sum += quint8(byte);
        const quint8 check = complement ? quint8(~sum) : quint8(0x100 - (sum & 0xFF));
        return QByteArray(1, start) + record.toHex().toUpper() + QByteArray(1, char(check)).toHex().toUpper()
            + "\n";
    }
    // Intel HEX of the bytes from the address, 16 to a line; the address and size are multiples of 16.
    static QByteArray HexFile(quint32 address, const QByteArray& bytes)
    {
        QByteArray text;
        quint32 upper = 0xFFFFFFFF;
        for (int i = 0; i < bytes.size(); i += 16) {
            const quint32 at = address + quint32(i);
            if ((at >> 16) != upper) {
                upper = at >> 16;
                const char extended[] = { 2, 0, 0, 4, char(upper >> 8), char(upper) };
                text += Line(':', QByteArray(extended, 6), false);
            }
            QByteArray record;
            record += char(16);
            record += char(at >> 8);
            record += char(at);
            record += char(0);
            text += Line(':', record + bytes.mid(i, 16), false);
        }
        return text + ":00000001FF\n";
    }
    // S2 records (24-bit addresses) and their termination.
    static QByteArray SRecordFile(quint32 address, const QByteArray& bytes)
    {
        QByteArray text;
        for (int i = 0; i < bytes.size(); i += 16) {
            const quint32 at = address + quint32(i);
            const QByteArray data = bytes.mid(i, 16);
            QByteArray record;
            record += char(data.size() + 4);
            record += char(at >> 16);
            record += char(at >> 8);
            record += char(at);
            text += "S2" + Line(' ', record + data, true).mid(1);
        }
        return text + "S804000000FB\n";
    }
    // A row file of 288-byte rows from the row of the base address (flash rows of 256 bytes).
    static QByteArray RowFile(quint32 base, const QByteArray& bytes)
    {
        QByteArray text = "1E9602AA0000\n";
        for (int k = 0; k * 288 < bytes.size(); ++k) {
            const int row = int(base / 256) + k;
            QByteArray record;
            record += char(row / 256);
            record += char(0);
            record += char(row % 256);
            record += char(0x01);
            record += char(0x20);
            record += bytes.mid(k * 288, 288).leftJustified(288, '\0');
            text += Line(':', record, false);
        }
        return text;
    }

    // Runs the step on a thread as the manager's worker would, moving the test clock on while it
    // sleeps; false when it did not end within the bound.
    bool RunStep(const std::function<bool()>& step, bool& finished)
    {
        std::atomic<bool> done { false };
        std::thread worker([&] {
            finished = step();
            done.store(true);
        });
        const bool ended = QTest::qWaitFor(
            [&] {
                if (mClock.SleepingThreadCount() > 0)
                    mClock.AdvanceMs(1000);
                return done.load();
            },
            10000);
        worker.join();
        return ended;
    }

    QTemporaryDir mResources;
    QDir mOldResources;
};
