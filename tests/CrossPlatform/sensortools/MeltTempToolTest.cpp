/*
 * Puts the melt temperature tool through apparatus coming and going on the hub, and checks when
 * its panel gives way to the disabled label. Each test builds its tool through MakeTool and then
 * works on the widget inside it. The round-trip test hands PageToolManager elements to Load and
 * reads back what Save fills in, so the selected apparatus, the profile text and the camera
 * measurement are compared in their stored form. The last test checks that a new workspace starts
 * the wait for a default profile again.
 */
#include "tests/CrossPlatform/sensortools/MeltTempFixture.h"

#include "CrossPlatform/sensortools/MeltTempTool.h"

#include <QDomDocument>
#include <QLabel>
#include <QListWidget>

namespace {

class MeltTempToolTest : public MeltTempFixture
{
protected:
    void TearDown() override
    {
        // GoogleTest destroys the test object only after TearDown, so without this reset the tool
        // would still be alive while the fixture takes down what it set up.
        mTool.reset();
        MeltTempFixture::TearDown();
    }
    MeltTempTool& MakeTool()
    {
        mTool = std::make_unique<MeltTempTool>();
        mTool->resize(440, 1000);
        mTool->show();
        return *mTool;
    }
    static bool ShowsPanel(const MeltTempTool& tool)
    {
        // isHidden reads the widget's own hide flag, so the answer does not depend on a parent
        // being on screen. Panel and label showing together count as false.
        return !tool.GetWidget()->isHidden() && tool.GetDisabledLabel()->isHidden();
    }
    // The tool's section as the page tool manager's element holds it.
    QDomElement Saved(MeltTempTool& tool)
    {
        QDomElement manager = mDocument.createElement(QStringLiteral("PageToolManager"));
        tool.Save(manager);
        return manager;
    }
    QDomElement Section(const QString& text)
    {
        QDomDocument document;
        EXPECT_TRUE(document.setContent(text));
        // The local document goes away on return, so the caller gets a deep copy that belongs to
        // mDocument. Text that does not parse fails the check above but does not stop the test.
        return mDocument.importNode(document.documentElement(), true).toElement();
    }

    // Owns the elements that Saved and Section return, so it has to live as long as a test uses
    // them.
    QDomDocument mDocument;
    std::unique_ptr<MeltTempTool> mTool;
};

TEST_F(MeltTempToolTest, ThePanelIsShownWhileAnyApparatusIsThere)
{
    MeltTempTool& tool = MakeTool();
    EXPECT_EQ(tool.GetTitleLabel()->text(), ZResourceManager::GetString(13592));
    EXPECT_FALSE(ShowsPanel(tool));
    EXPECT_EQ(tool.GetDisabledLabel()->text(), ZResourceManager::GetString(13593));

    const Apparatus first = AddApparatus(QStringLiteral("NimboMeltTemp 300-065"));
    ASSERT_NE(first.mInterface, nullptr);
    EXPECT_TRUE(ShowsPanel(tool));
    // The first apparatus brings the default profile.
    EXPECT_EQ(tool.GetWidget()->GetProfileString(), MeltTempProfile::BuiltIn(0) + QLatin1Char(';'));
    // VELMARIN_SHOT_DIR keeps the whole tool for people to look at.
    if (qEnvironmentVariableIsSet("VELMARIN_SHOT_DIR")) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        tool.grab().save(
            qEnvironmentVariable("VELMARIN_SHOT_DIR") + QStringLiteral("/melt-temp-page-tool.png"));
    }
    const Apparatus second = AddApparatus(QStringLiteral("NimboMeltTemp 300-066"));
    ASSERT_NE(second.mInterface, nullptr);

    // One apparatus is still there after this removal, so the panel must stay. The next removal
    // takes the last one and hides it.
    Hub().RemoveInterface(second.mInterface, true, false);
    EXPECT_TRUE(ShowsPanel(tool));
    Hub().RemoveInterface(first.mInterface, true, false);
    EXPECT_FALSE(ShowsPanel(tool));
    // Nothing else is reset.
    EXPECT_EQ(tool.GetWidget()->GetProfileString(), MeltTempProfile::BuiltIn(0) + QLatin1Char(';'));
}

TEST_F(MeltTempToolTest, TheSectionRoundTripsAndAMissingItemKeepsTheProfile)
{
    const Apparatus apparatus = AddApparatus();
    ASSERT_NE(apparatus.mSensor, nullptr);
    MeltTempTool& tool = MakeTool();
    MeltTempWidget& widget = *tool.GetWidget();
    const QString profile = QStringLiteral("5:131.5;1:600;3:10;0:240,137.25;4;");
    widget.ShowProfileText(profile);
    const QUuid camera = QUuid::createUuid();
    QDomElement loaded
        = Section(QStringLiteral("<PageToolManager><MeltTemp SelectedEUID='%1'>"
                                 "<MeltTempItem SensorEUID='x' ProfileString='%2' "
                                 "VideoMeasEUID='%3'/></MeltTemp></PageToolManager>")
                      .arg(apparatus.mSensor->GetEUID().toString(), profile, camera.toString()));
    // The list already shows this profile, so this load tests the two ids. The reload into an
    // emptied list below tests the profile itself.
    tool.Load(loaded);
    EXPECT_EQ(widget.GetSelectedEUID(), apparatus.mSensor->GetEUID());
    EXPECT_EQ(widget.GetSnapshotMeasurementEUID(), camera);

    const QDomElement saved = Saved(tool).firstChildElement(QStringLiteral("MeltTemp"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.attribute(QStringLiteral("SelectedEUID")), apparatus.mSensor->GetEUID().toString());
    const QDomElement item = saved.firstChildElement(QStringLiteral("MeltTempItem"));
    // The loaded item named its sensor 'x', yet the saved one carries the EUID of the selected
    // apparatus.
    EXPECT_EQ(item.attribute(QStringLiteral("SensorEUID")), apparatus.mSensor->GetEUID().toString());
    EXPECT_EQ(item.attribute(QStringLiteral("ProfileString")), profile);
    EXPECT_EQ(item.attribute(QStringLiteral("VideoMeasEUID")), camera.toString());

    // Loaded into a fresh tool, the same text comes back.
    widget.ShowProfileText(QString());
    // The list was just emptied, so the profile is written into the saved element by hand and can
    // reach the list again only through Load.
    QDomElement manager = Saved(tool);
    manager.firstChildElement(QStringLiteral("MeltTemp"))
        .firstChildElement(QStringLiteral("MeltTempItem"))
        .setAttribute(QStringLiteral("ProfileString"), profile);
    tool.Load(manager);
    EXPECT_EQ(widget.GetProfileString(), profile);
    EXPECT_EQ(widget.GetStepList()->count(), 5);

    // Without the item only the apparatus is taken; a malformed camera measurement reads as none.
    QDomElement bare
        = Section(QStringLiteral("<PageToolManager><MeltTemp SelectedEUID='nonsense'/></PageToolManager>"));
    tool.Load(bare);
    // 'nonsense' does not parse as a QUuid, which gives the null id, and that becomes the
    // selection.
    EXPECT_EQ(widget.GetSelectedEUID(), QUuid());
    EXPECT_EQ(widget.GetProfileString(), profile);
    QDomElement malformed
        = Section(QStringLiteral("<PageToolManager><MeltTemp><MeltTempItem ProfileString='1:600' "
                                 "VideoMeasEUID='{nope}'/></MeltTemp></PageToolManager>"));
    tool.Load(malformed);
    EXPECT_EQ(widget.GetSnapshotMeasurementEUID(), QUuid());
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("1:600;"));
    // A section without the tool's element leaves it alone.
    QDomElement other = Section(QStringLiteral("<PageToolManager><GMCounter/></PageToolManager>"));
    tool.Load(other);
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("1:600;"));
}

TEST_F(MeltTempToolTest, ANewWorkspaceEmptiesTheListUntilTheNextApparatus)
{
    MeltTempTool& tool = MakeTool();
    const Apparatus first = AddApparatus(QStringLiteral("NimboMeltTemp 300-065"));
    ASSERT_NE(first.mInterface, nullptr);
    tool.GetWidget()->ShowProfileText(QStringLiteral("1:600"));

    tool.OnWorkspaceCreated();
    // The first apparatus has not been removed from the hub, but the panel hides all the same and
    // the default profile is due again.
    EXPECT_EQ(tool.GetWidget()->GetStepList()->count(), 0);
    EXPECT_FALSE(ShowsPanel(tool));
    EXPECT_TRUE(tool.GetWidget()->IsDefaultProfilePending());

    const Apparatus second = AddApparatus(QStringLiteral("NimboMeltTemp 300-066"));
    ASSERT_NE(second.mInterface, nullptr);
    EXPECT_TRUE(ShowsPanel(tool));
    // The pending default is filled in by this arrival. The "1:600" from before the new workspace
    // does not return.
    EXPECT_EQ(tool.GetWidget()->GetProfileString(), MeltTempProfile::BuiltIn(0) + QLatin1Char(';'));
}

} // namespace
