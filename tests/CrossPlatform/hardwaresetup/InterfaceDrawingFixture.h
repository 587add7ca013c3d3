#pragma once
#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/ScriptedInterface.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The hub over the starter catalog and its English texts, with interfaces the test lists, each with a
// block record whose picture is a plain grey image of the catalog picture's size, and a drawing of it.
class InterfaceDrawingFixture : public StarterCatalogFixture
{
protected:
    struct Block
    {
        std::unique_ptr<SetupInterfaceInfo> mRecord;
        std::unique_ptr<InterfaceDrawingWidget> mDrawing;
    };

    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        QFile texts(QCoreApplication::applicationDirPath() + QStringLiteral("/Strings/Velmarin_enu.txt"));
        ASSERT_TRUE(texts.open(QIODevice::ReadOnly)) << texts.fileName().toStdString();
        ASSERT_TRUE(ZResourceManager::LoadStrings(texts));
        mHub = &CreateHardware();
    }
    void TearDown() override
    {
        // Drawings before their records, both before the hardware they show.
        for (Block& block : mBlocks)
            block.mDrawing.reset();
        mBlocks.clear();
        ExpansionPortManager::Instance().DeleteAllPanels();
        StarterCatalogFixture::TearDown();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }

    ScriptedInterface* AddScripted(int type)
    {
        auto* iface = new ScriptedInterface(type);
        mHub->AppendInterface(iface);
        return iface;
    }
    RQ940Interface* AddRQ940()
    {
        auto* iface = new RQ940Interface(RQ940Interface::RQ940Type);
        mHub->AppendInterface(iface);
        return iface;
    }
    // A block of the interface (none for a pseudo-interface) and its drawing, not laid out yet.
    InterfaceDrawingWidget& Draw(Korvel::IInterface* iface, int type, const QSize& picture)
    {
        Block block;
        block.mRecord = std::make_unique<SetupInterfaceInfo>();
        block.mRecord->mInterface = iface;
        block.mRecord->mInterfaceType = type;
        block.mRecord->mImage = QImage(picture, QImage::Format_ARGB32);
        block.mRecord->mImage.fill(PictureGrey());
        block.mDrawing = std::make_unique<InterfaceDrawingWidget>(block.mRecord.get());
        mBlocks.push_back(std::move(block));
        return *mBlocks.back().mDrawing;
    }
    SetupInterfaceInfo& RecordOf(const InterfaceDrawingWidget& drawing)
    {
        for (Block& block : mBlocks) {
            if (block.mDrawing.get() == &drawing)
                return *block.mRecord;
        }
        ADD_FAILURE() << "no block for the drawing";
        return *mBlocks.front().mRecord;
    }
    static OrvikInterfaceChannel* ChannelOf(OrvikInterface* iface, int position)
    {
        return iface->GetOrvikChannels().value(position);
    }
    static OrvikSensor* Put(OrvikInterface* iface, int position, int sensorId)
    {
        OrvikSensor* sensor = iface->AddSensorToChannel(ChannelOf(iface, position), sensorId, false);
        EXPECT_NE(sensor, nullptr) << "sensor " << sensorId << " on channel " << position;
        return sensor;
    }
    TolvaneDigitalInterface* Adapters() const { return mHub->FindTolvaneDigitalInterface(); }

    static QColor PictureGrey() { return QColor(128, 128, 128); }
    // The drawing painted onto a transparent image of its size.
    static QImage Paint(InterfaceDrawingWidget& drawing)
    {
        drawing.resize(drawing.sizeHint());
        QImage image(drawing.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        drawing.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }
    // Saved beside the test program for people to look at; never compared.
    static void Save(const QImage& image, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/drawings");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(image.save(folder + QLatin1Char('/') + name));
    }

    // Colours as the painter leaves them, blended by antialiasing at the edges.
    static bool IsYellow(const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() < 90; }
    static bool IsGreen(const QColor& c) { return c.green() > 200 && c.red() < 90 && c.blue() < 90; }
    static bool IsRed(const QColor& c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }
    // Whether a pixel within two of the point has the colour: lines are two pixels wide.
    template <typename Test> static bool HasColourNear(const QImage& image, const QPoint& point, Test test)
    {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint at = point + QPoint(dx, dy);
                if (image.rect().contains(at) && test(image.pixelColor(at)))
                    return true;
            }
        }
        return false;
    }
    // The pixels inside the box that are neither transparent nor the picture's grey.
    static int DrawnPixels(const QImage& image, const QRect& box)
    {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.alpha() != 0 && c != PictureGrey() ? 1 : 0;
            }
        }
        return count;
    }

    OrvikHardware* mHub = nullptr;
    std::vector<Block> mBlocks;
};
