/*
 * Exercises the constructor that turns type codes into live hardware, against the bus, cart and
 * hub that the fixture provides. Results are judged by what the hub and the interface report
 * afterwards, not by the return value alone. A refusal is expected as null from the accessory call
 * and as 0 from the output call.
 */
#include "CrossPlatform/codetool/blocks/BlocklyXMLHardwareConstructor.h"
#include "tests/CrossPlatform/codetool/blocks/BlockProgramFixture.h"

#include "hardware/manager/IInterface.h"

TEST_F(BlockProgramFixture, ConstructorPlacesSensorsOnTheNumberedChannelOrOnNone)
{
    BlocklyXMLHardwareConstructor constructor;
    // The bus's channel numbers are 0, 1 and 2; port 2 is emptied for the new sensor.
    ASSERT_TRUE(mBus->RemoveSensor(mBus->GetOrvikChannels().value(2), false, false, nullptr));
    Korvel::ISensor* placed = constructor.ConstructSensor(mBus, 2501, 2);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetInterface(), mBus);
    EXPECT_EQ(mHub->GetSensorChannels(placed).value(0), mBus->GetOrvikChannels().value(2));

    // Channel 7 is not one of the bus's channels, and the second pass has no interface at all.
    // Both still give a sensor, which must end up in the hub's loose list with a null interface,
    // hence two more at the end.
    const int looseBefore = mHub->GetUnconnectedSensors().size();
    for (Korvel::IInterface* iface :
        { static_cast<Korvel::IInterface*>(mBus), static_cast<Korvel::IInterface*>(nullptr) }) {
        Korvel::ISensor* loose = constructor.ConstructSensor(iface, 1001, 7);
        ASSERT_NE(loose, nullptr);
        EXPECT_EQ(loose->GetInterface(), nullptr);
        EXPECT_TRUE(mHub->GetUnconnectedSensors().contains(loose));
    }
    EXPECT_EQ(mHub->GetUnconnectedSensors().size(), looseBefore + 2);
}

TEST_F(BlockProgramFixture, ConstructorAppliesOnlyAccessoriesTheInterfaceTakes)
{
    BlocklyXMLHardwareConstructor constructor;
    const int before = mCart->GetAccessoryType();
    EXPECT_EQ(constructor.ApplyAccessoryType(mCart, 99), nullptr);
    EXPECT_EQ(constructor.ApplyAccessoryType(mBus, 3), nullptr);
    EXPECT_EQ(constructor.ApplyAccessoryType(nullptr, 3), nullptr);
    // None of the three refusals may have touched a type: the cart keeps its earlier one and the
    // bus its 0.
    EXPECT_EQ(mCart->GetAccessoryType(), before);
    EXPECT_EQ(mBus->GetAccessoryType(), 0);
    EXPECT_EQ(constructor.ApplyAccessoryType(mCart, 3), mCart);

    // The cart has its fan output already, and outputs go on carts only.
    EXPECT_EQ(constructor.ConstructOutput(mCart, 12), 0);
    EXPECT_EQ(constructor.ConstructOutput(nullptr, 7), 0);
    EXPECT_EQ(constructor.ConstructOutput(mBus, 7), 0);
}

TEST_F(BlockProgramFixture, ConstructorMakesInterfacesThroughTheManager)
{
    BlocklyXMLHardwareConstructor constructor;
    const int before = mHub->GetInterfaces().size();
    Korvel::IInterface* made = constructor.ConstructInterface(BusType, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), BusType);
    EXPECT_TRUE(mHub->GetInterfaces().contains(made));
    EXPECT_EQ(mHub->GetInterfaces().size(), before + 1);
    Korvel::IInterface* cart = constructor.ConstructInterface(CartType, 0);
    ASSERT_NE(cart, nullptr);
    // Output 12 is accepted here because a newly made cart has no such output yet; the same call
    // on the fixture's cart gave 0.
    EXPECT_EQ(constructor.ConstructOutput(cart, 12), 1);
    EXPECT_EQ(cart->GetOutputs().size(), 1);
}
