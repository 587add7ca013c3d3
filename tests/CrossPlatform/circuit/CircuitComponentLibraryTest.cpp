/*
 * Checks the library of component records: registering them, finding them by kind, replacing one,
 * and making items through their creators. The table Expected lists the wanted records by
 * position, so the test that compares it with the library's list pins the order of registration
 * too. Each test fills a library of its own after SetUp has pointed the resource directory at the
 * pictures.
 */
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitComponentCreators.h"
#include "CrossPlatform/circuit/CircuitComponentInfo.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>

#include <gtest/gtest.h>

using namespace VNCircuitLibrary;

namespace {

// The pictures are bare file names here; an empty mInternationalImage stands for a kind with a
// single picture.
struct ExpectedRecord
{
    int mKind;
    const char* mName;
    const char* mImage;
    const char* mInternationalImage;
};

// In registration order.
const ExpectedRecord Expected[] = {
    { CircuitItemResistorType, "Resistor", "resistorUS.svg", "resistorINT.svg" },
    { CircuitItemSourceType, "Battery Source", "battery.svg", "" },
    { CircuitItemLampType, "Lamp", "lampUS.svg", "lampINT.svg" },
    { CircuitItemLEDType, "LED", "LED.svg", "" },
    { CircuitItemMotorType, "Motor", "CircuitsMotorHorizontal.svg", "" },
    { CircuitItemCapacitorType, "Capacitor", "capacitorUS.svg", "capacitorINT.svg" },
    { CircuitItemInductorType, "Inductor", "LED.svg", "" },
    { CircuitItemSwitchSPSTType, "SwitchSPST", "SPSTopen.svg", "" },
    { CircuitItemSwitchSPDTType, "SwitchSPDT", "SPDTopen.svg", "" },
    { CircuitItemVoltmeterType, "Voltmeter", "CircuitsVoltmeterHorizontal.svg", "" },
    { CircuitItemAmmeterType, "Ammeter", "CircuitsAmmeterHorizontal.svg", "" },
};

// An empty name gives an empty string instead of a path, so the result can be compared directly
// with the field of a record that has no second picture.
QString ImagePath(const char* file)
{
    return *file ? ZResourceManager::GetImagePath(QString::fromLatin1(file)) : QString();
}

// The pictures laid out beside the test program.
class CircuitComponentLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { SetResourceDir(QDir(QCoreApplication::applicationDirPath())); }
};

} // namespace

TEST_F(CircuitComponentLibraryTest, RegisteringTwiceKeepsOneRecordPerKindInOrderWithShippedPictures)
{
    CircuitComponentLibrary library;
    library.RegisterComponents();
    library.RegisterComponents();
    const QList<const CircuitComponentInfo*> records = library.GetComponents();
    // This has to end the test on a mismatch: the loop indexes Expected with i, and a twelfth
    // record would read past its eleven rows.
    ASSERT_EQ(records.size(), 11);
    for (int i = 0; i < records.size(); ++i) {
        const ExpectedRecord& expected = Expected[i];
        SCOPED_TRACE(expected.mName);
        EXPECT_EQ(records.at(i)->mKind, expected.mKind);
        EXPECT_EQ(records.at(i)->mName, QString::fromLatin1(expected.mName));
        EXPECT_EQ(records.at(i)->mImage, ImagePath(expected.mImage));
        EXPECT_EQ(records.at(i)->mInternationalImage, ImagePath(expected.mInternationalImage));
        EXPECT_TRUE(QFileInfo::exists(records.at(i)->mImage)) << records.at(i)->mImage.toStdString();
        // Compares addresses: the lookup by kind and the ordered list must hand out the same
        // object, not two equal ones.
        EXPECT_EQ(library.Find(expected.mKind), records.at(i));
        // The first character is 0 just for an empty name, so Lamp with lampINT.svg expects true
        // and LED expects false.
        EXPECT_EQ(library.HasInternationalImage(expected.mKind), *expected.mInternationalImage != 0);
        EXPECT_NE(records.at(i)->mCreator, nullptr);
    }
}

TEST_F(CircuitComponentLibraryTest, UnknownKindsHaveNoRecordAndRegisteringNullOrTheSameRecordChangesNothing)
{
    CircuitComponentLibrary library;
    library.RegisterComponents();
    // 12 is the kind that wires report in a diagram; they have no record here.
    for (int kind : { 0, 12, -1, 99 }) {
        EXPECT_EQ(library.Find(kind), nullptr) << kind;
        EXPECT_FALSE(library.HasInternationalImage(kind)) << kind;
    }
    library.Register(nullptr);
    const CircuitComponentInfo* lamp = library.Find(CircuitItemLampType);
    // Find gives a pointer to const and Register takes a mutable one, hence the cast. Handing in
    // the record already held must neither add an entry nor replace the pointer.
    library.Register(const_cast<CircuitComponentInfo*>(lamp));
    EXPECT_EQ(library.Find(CircuitItemLampType), lamp);
    EXPECT_EQ(library.GetComponents().size(), 11);
}

TEST_F(CircuitComponentLibraryTest, ARecordOfAKnownKindReplacesTheOldOneInItsPlace)
{
    CircuitComponentLibrary library;
    library.RegisterComponents();
    // No international picture is given, while the record it replaces has one, so the last check
    // shows that nothing of the old record is still answered.
    auto* lamp = new CircuitComponentInfo(
        QStringLiteral("Other lamp"), QStringLiteral("a.svg"), CircuitItemLampType, CreateLampItem);
    library.Register(lamp);
    EXPECT_EQ(library.Find(CircuitItemLampType), lamp);
    ASSERT_EQ(library.GetComponents().size(), 11);
    // Index 2 is Lamp's row in Expected; a record removed and then appended would turn up at index
    // 10.
    EXPECT_EQ(library.GetComponents().at(2), lamp);
    EXPECT_FALSE(library.HasInternationalImage(CircuitItemLampType));
}

TEST_F(CircuitComponentLibraryTest, EveryKindsCreatorMakesAnItemOfItsKind)
{
    CircuitComponentLibrary library;
    library.RegisterComponents();
    for (const ExpectedRecord& expected : Expected) {
        SCOPED_TRACE(expected.mName);
        const CircuitComponentInfo* info = library.Find(expected.mKind);
        ASSERT_NE(info, nullptr);
        // The unique_ptr deletes the item at the end of each round, also when a check fails.
        std::unique_ptr<GraphicsComponent> item(info->mCreator(nullptr, expected.mKind, info->mImage));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetComponentType(), expected.mKind);
    }
}
