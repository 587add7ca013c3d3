/*
 * The tests check what the application's analysis services give the overlay library: names and
 * texts, a register of overlays, caches of property adapters and the installed services pointer
 * itself. The fixture creates and installs the services before its overlay, and the tests then act
 * on that overlay and on further objects. Several checks use a pointer after its object is gone,
 * but only as a key to look up or compare.
 */
#include "tests/CrossPlatform/movie/videoanalysis/VideoAnalysisFixture.h"

#include "CrossPlatform/movie/ZVideoOverlayPropertyAdapter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"

#include <QList>

#include <memory>

namespace {

using ServicesTest = VideoAnalysisFixture;

// The cases sit on the edges of the table: kind 17 still has a name and 18 has none, form 2 is in
// use and 3 is not, and a negative value of either is refused too.
TEST_F(ServicesTest, QuantityNamesComeFromTheTableAndAnythingElseIsABadValue)
{
    const QString bad = QStringLiteral("*** Bad Value ***");
    const struct
    {
        int mKind;
        int mForm;
        // The resource strings are looked up while the table is built, so they follow the texts
        // the suite has loaded.
        QString mName;
    } cases[] = {
        { 17, 1, QStringLiteral("Cnt") },
        { 12, 2, QStringLiteral("Deg") },
        { 14, 0, QStringLiteral("Distance") },
        { 0, 0, ZResourceManager::GetString(12474) },
        { 5, 2, ZResourceManager::GetString(12491) },
        { 11, 1, ZResourceManager::GetString(12902) },
        { 16, 2, ZResourceManager::GetString(12912) },
        { 18, 0, bad },
        { 0, 3, bad },
        { -1, 0, bad },
        { 3, -1, bad },
    };
    for (const auto& each : cases) {
        EXPECT_EQ(mServices->GetQuantityName(each.mKind, each.mForm), each.mName)
            << each.mKind << " " << each.mForm;
        // If a lookup gave an empty text on both sides, the comparison above would pass without
        // proving anything.
        EXPECT_FALSE(each.mName.isEmpty());
    }
}

// Each getter is paired with the id of the text it must return.
TEST_F(ServicesTest, TheTextsAreTheirIds)
{
    const QList<QPair<QString, int>> texts = {
        { mServices->GetTrackedObjectBaseName(), 12946 },
        { mServices->GetDefaultXAxisLabel(), 12470 },
        { mServices->GetDefaultYAxisLabel(), 12471 },
        { mServices->GetDefaultAnnotationText(), 12472 },
        { mServices->GetResourceText6(), 12473 },
        { mServices->GetResourceText8(), 12247 },
        { mServices->GetResourceText9(), 12249 },
        { mServices->GetResourceText10(), 12257 },
        { mServices->GetResourceText11(), 12508 },
        { mServices->GetResourceText12(), 12509 },
        { mServices->GetResourceText13(), 12510 },
        { mServices->GetResourceText14(), 12511 },
        { mServices->GetResourceText15(), 12512 },
        { mServices->GetResourceText16(), 12513 },
    };
    for (const auto& text : texts) {
        // Equal texts alone would not do, since both sides could fail in the same way for an id
        // that does not exist.
        EXPECT_TRUE(ZResourceManager::HasString(text.second)) << text.second;
        EXPECT_EQ(text.first, ZResourceManager::GetString(text.second)) << text.second;
    }
    // The overlay's magnifier caption is a template for its magnification.
    EXPECT_TRUE(mOverlay->GetMagnificationText().contains(QStringLiteral("%1")));
}

// Registering and unregistering raise an event only when the register really changes.
TEST_F(ServicesTest, TheRegisterOfOverlaysStaysExact)
{
    // The fixture never registers its overlay by hand, so creating it must have done so.
    EXPECT_TRUE(mServices->IsOverlayRegistered(mOverlay));
    QList<IVideoOverlay*> registered;
    QList<IVideoOverlay*> unregistered;
    // The probes write to the lists by reference, so the lists are declared first and outlive
    // them.
    EventProbe<IVideoOverlay*> onRegistered([&](IVideoOverlay* overlay) { registered << overlay; });
    EventProbe<IVideoOverlay*> onUnregistered([&](IVideoOverlay* overlay) { unregistered << overlay; });
    mServices->OverlayRegistered.AddHandler(onRegistered.Delegate());
    mServices->OverlayUnregistered.AddHandler(onUnregistered.Delegate());

    IVideoOverlay* second = CreateVideoOverlay(mPlayer, &mOwner, 2);
    // Creation and this call together may raise one event only, whichever of them enters the
    // overlay.
    mServices->RegisterOverlay(second);
    EXPECT_EQ(registered, QList<IVideoOverlay*>({ second }));
    mServices->UnregisterOverlay(second);
    // The second call finds nothing to remove and must stay silent.
    mServices->UnregisterOverlay(second);
    EXPECT_EQ(unregistered, QList<IVideoOverlay*>({ second }));
    // Registered once more, the overlay has to leave the register through its deletion, which adds
    // the second entry to the list.
    mServices->RegisterOverlay(second);
    DeleteVideoOverlay(second);
    EXPECT_EQ(unregistered, QList<IVideoOverlay*>({ second, second }));
    EXPECT_FALSE(mServices->IsOverlayRegistered(second));
    EXPECT_TRUE(mServices->IsOverlayRegistered(mOverlay));
}

// Asking twice must give the same adapter, and an entry ends by release or with its object.
TEST_F(ServicesTest, AdapterCachesKeepOneEntryPerObjectUntilReleasedOrDestroyed)
{
    IOverlayMeasurementTool* ruler = mOverlay->CreateTool(OverlayObjectType::DistanceTool);
    IOverlayTrackedObject* object = NewTrackedObject();
    ASSERT_NE(ruler, nullptr);
    ASSERT_NE(object, nullptr);

    EXPECT_EQ(mServices->GetToolPropertyAdapter(ruler), mServices->GetToolPropertyAdapter(ruler));
    EXPECT_TRUE(mServices->HasToolEntry(ruler));
    mServices->ReleaseToolPropertyAdapter(ruler);
    EXPECT_FALSE(mServices->HasToolEntry(ruler));
    // Releasing a tool without an entry has to be accepted.
    mServices->ReleaseToolPropertyAdapter(ruler);

    mServices->GetTrackedObjectPropertyAdapter(object);
    mServices->ReleaseTrackedObjectPropertyAdapter(object);
    EXPECT_FALSE(mServices->HasTrackedObjectEntry(object));
    // The track adapter was released just before, so the entry found next comes from the vector
    // adapter alone.
    mServices->GetTrackedObjectVectorPropertyAdapter(object);
    EXPECT_TRUE(mServices->HasTrackedObjectEntry(object));

    // Destroyed objects leave every cache, so that a new object at the same address starts afresh.
    mServices->GetToolPropertyAdapter(ruler);
    // The object now has both a track and a vector adapter, and its removal must clear the two
    // together.
    mServices->GetTrackedObjectPropertyAdapter(object);
    mOverlay->RemoveTool(ruler, false);
    mOverlay->RemoveTrackedObject(object, false);
    EXPECT_FALSE(mServices->HasToolEntry(ruler));
    EXPECT_FALSE(mServices->HasTrackedObjectEntry(object));
    EXPECT_EQ(mServices->GetToolPropertyAdapter(nullptr), nullptr);
}

// The map holds one adapter for an overlay and hands back the very pointer it was given.
TEST_F(ServicesTest, TheOverlayAdapterMapKeepsWhatTheAdapterWrites)
{
    RefreshCounter adapter;
    RefreshCounter other;
    EXPECT_EQ(mServices->FindOverlayPropertyAdapter(mOverlay), nullptr);
    mServices->SetOverlayPropertyAdapter(mOverlay, &adapter);
    EXPECT_EQ(mServices->FindOverlayPropertyAdapter(mOverlay), &adapter);
    // Removal names the adapter as well as the overlay, so one adapter cannot clear an entry that
    // belongs to another.
    mServices->RemoveOverlayPropertyAdapter(mOverlay, &other);
    EXPECT_EQ(mServices->FindOverlayPropertyAdapter(mOverlay), &adapter);
    mServices->RemoveOverlayPropertyAdapter(mOverlay, &adapter);
    EXPECT_EQ(mServices->FindOverlayPropertyAdapter(mOverlay), nullptr);
    // Each call makes a new, unbound adapter that the caller owns.
    std::unique_ptr<ZVideoOverlayPropertyAdapter> made(mServices->CreateOverlayPropertyAdapter());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetVideoOverlay(), nullptr);
    EXPECT_EQ(mServices->CreateAutoTrackingDialog(mOverlay, nullptr), nullptr);
}

TEST_F(ServicesTest, DestroyingTheServicesWithdrawsThemFromTheOverlayLibrary)
{
    EXPECT_EQ(GetVideoAnalysisServices(), mServices);
    VNVideoAnalysisApplicationServices::DestroyInstance();
    EXPECT_FALSE(VNVideoAnalysisApplicationServices::Exists());
    // The library's pointer must be reset as well, or it would go on pointing to the destroyed
    // services.
    EXPECT_EQ(GetVideoAnalysisServices(), nullptr);
    // An overlay without services still lives and dies.
    DeleteVideoOverlay(mOverlay);
    // The fixture's destructor still runs and uses both pointers. With null it does not delete the
    // overlay a second time, and it installs no services again.
    mOverlay = nullptr;
    mPrevious = nullptr;
}

} // namespace
