/*
 * Checks that objects can be created by registered name, that the identifier manager gives
 * distinct identifiers and stores nothing, and that the custom event types do not collide. The
 * registry is one shared instance, so a test that registers a name needs one that nothing else in
 * the process uses.
 */
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/factory/RegisteredEventTypes.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDomDocument>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

namespace {

class Widgetish : public QObject
{
public:
    explicit Widgetish(const QString& name) { setObjectName(name); }
};

} // namespace

TEST(NamedCreatorRegistry, ClassRegisteredInAnUnreferencedLibraryIsCreatedByName)
{
    // The created object has no parent, as checked below, so the caller owns it and the unique_ptr
    // deletes it.
    std::unique_ptr<QObject> probe(NamedCreatorRegistry::Instance().Create("FactoryProbe"));
    ASSERT_NE(probe, nullptr);
    EXPECT_STREQ(probe->metaObject()->className(), "FactoryProbe");
    EXPECT_EQ(probe->parent(), nullptr);
    // Names are matched with their case, and an unknown name gives null.
    EXPECT_EQ(NamedCreatorRegistry::Instance().Create("factoryprobe"), nullptr);
    EXPECT_EQ(NamedCreatorRegistry::Instance().Create("NeverRegistered"), nullptr);
}

TEST(NamedCreatorRegistry, FirstRegistrationOfANameStays)
{
    NamedCreatorRegistry& registry = NamedCreatorRegistry::Instance();
    EXPECT_TRUE(registry.Register("TwiceRegistered", [] { return new Widgetish("first"); }));
    EXPECT_FALSE(registry.Register("TwiceRegistered", [] { return new Widgetish("second"); }));
    // An empty name is refused even though it is not taken yet.
    EXPECT_FALSE(registry.Register("", [] { return new Widgetish("nameless"); }));
    std::unique_ptr<QObject> made(registry.Create("TwiceRegistered"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), QString("first"));
}

TEST(ZExperimentUIDManager, IdentifiersDifferAndNothingIsSaved)
{
    ZExperimentUIDManager& manager = ZExperimentUIDManager::Instance();
    EXPECT_EQ(&manager, &ZExperimentUIDManager::Instance());
    const QUuid first = manager.CreateUID();
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(first, manager.CreateUID());

    QDomDocument document;
    QDomElement element = document.createElement("UIDs");
    document.appendChild(element);
    manager.Save(element);
    manager.Load(element);
    // Save and Load must leave the element as it was made, without children or attributes.
    EXPECT_FALSE(element.hasChildNodes());
    EXPECT_TRUE(element.attributes().isEmpty());
}

TEST(RegisteredEventTypes, EveryCustomEventHasItsOwnUserTypeFixedBeforeMain)
{
    using namespace RegisteredEventTypes;
    const QEvent::Type types[] = { ExperimentSetupBLEScannerEvent(), HarvestDataEvent(), ZUpdateLayoutEvent(),
        ZDelayedMenuEvent(), ZDelayedResizeEvent(), ZCursorNotifyEvent(), ZUpdatePropertiesEvent(),
        ZVideoFrameEvent(), MFEventForwarder(), ZVideoPlaybackCompletedEvent() };
    QSet<int> seen;
    for (QEvent::Type type : types) {
        EXPECT_GE(type, QEvent::User);
        EXPECT_LE(type, QEvent::MaxUser);
        // Both numbers lie between QEvent::User (1000) and QEvent::MaxUser (65535), so the range
        // checks above would let them pass.
        EXPECT_NE(type, 1001);
        EXPECT_NE(type, 1002);
        seen.insert(type);
        // Already taken: asking for the same number gets another one.
        EXPECT_NE(QEvent::registerEventType(type), type);
    }
    // A set drops duplicates, so two events with the same type would leave fewer than ten entries.
    EXPECT_EQ(seen.size(), 10);
}
