/*
 * Imports files set up on the older analog interface while a script answers the question which
 * interface to use, and checks what was offered, what was preselected and what the answer led to.
 * The question comes up while KT19ToVelmarinImport is being constructed, so the stored setting and
 * the scripted answer must both be in place before that. The chosen type is then read from the
 * import, and its effect from the hardware element or the workbook pages. The setting of the last
 * interface is program-wide state, so it is cleared around the tests.
 */
#include "tests/CrossPlatform/import/desktop/DesktopWorkspaceFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/sensorsetup/ChooseImportInterfaceDialog.h"
#include "framework/core/settings/ZSettings.h"

#include <QRadioButton>

#include <functional>

namespace {

const QString ChooserName = QStringLiteral("chooseTargetInterfaceDialog");

// A file set up on the older analog interface asks, through the asker, on which interface its sensors
// shall sit; the program setting of the last interface preselects the answer.
class DesktopInterfaceChoiceTest : public DesktopWorkspaceImportTest
{
protected:
    // The setting outlives the test object. Left in place, it would preselect an interface in
    // whatever runs next.
    void TearDown() override
    {
        ZSettings().remove(QStringLiteral("InterfaceList"));
        DesktopWorkspaceImportTest::TearDown();
    }
    // Type 0 stands for no stored interface: the old group is removed first and nothing is written
    // in its place.
    static void StoreLastInterface(int type)
    {
        ZSettings settings;
        settings.remove(QStringLiteral("InterfaceList"));
        if (type != 0)
            settings.setValue(QStringLiteral("InterfaceList/InterfaceType"), type);
    }
    // Answers the chooser with that option checked and Ok, after looking at it.
    static void AnswerWith(ScriptedAsker& asker, QRadioButton* ChooseImportInterfaceDialog::*option,
        const std::function<void(ChooseImportInterfaceDialog&)>& look = nullptr)
    {
        // The answer runs only when the dialog comes up, after this function has returned, so
        // option and look are captured by value.
        asker.AnswerDialog(ChooserName, [option, look](QDialog& dialog) {
            auto* chooser = dynamic_cast<ChooseImportInterfaceDialog*>(&dialog);
            EXPECT_NE(chooser, nullptr);
            // The failed expectation does not end the function, so the null case has to leave
            // here. The cast to int gives both returns the same type, which the lambda needs to
            // deduce its result.
            if (!chooser)
                return int(QDialog::Rejected);
            // The look comes before the option is checked, as checking it would replace the
            // preselection the caller wants to see.
            if (look)
                look(*chooser);
            (chooser->*option)->setChecked(true);
            chooser->accept();
            return chooser->result();
        });
    }
    static QStringList InterfaceTypes(const QDomElement& hardware)
    {
        QStringList types;
        for (const QDomElement& device : Children(hardware, QStringLiteral("Interface")))
            types << device.attribute(QStringLiteral("Type"));
        return types;
    }
};

TEST_F(DesktopInterfaceChoiceTest, TheChooserOffersTheFourInterfacesPreselectedByTheLastOne)
{
    using Dialog = ChooseImportInterfaceDialog;
    const struct
    {
        int mStored;
        QRadioButton* Dialog::*mPreselected;
    } cases[] = { { 0, &Dialog::mUsbRQ940Radio }, { 2, &Dialog::mHL300Radio }, { 3, &Dialog::mHL450Radio },
        { 22, &Dialog::mUsbRQ940Radio } };
    for (const auto& each : cases) {
        StoreLastInterface(each.mStored);
        ScriptedAsker asker;
        // The answer is an option that no case preselects. The target type 22 below can thus only
        // come from the answer, not from a preselection that was merely accepted.
        AnswerWith(asker, &Dialog::mUsbRQ620Radio, [&each](Dialog& chooser) {
            EXPECT_TRUE((chooser.*each.mPreselected)->isChecked()) << each.mStored;
            // Without a signal generator in the file every interface is offered.
            for (QRadioButton* option :
                { chooser.mUsbRQ940Radio, chooser.mUsbRQ620Radio, chooser.mHL300Radio, chooser.mHL450Radio })
                EXPECT_FALSE(option->isHidden()) << qPrintable(option->objectName());
        });
        KT19ToVelmarinImport import(WriteFile(KqdFile::AnalogSetUp(false)));
        EXPECT_EQ(asker.RequestsOf(ChooserName).size(), 1);
        EXPECT_EQ(import.GetTargetInterfaceType(), 22);
        QDomDocument document;
        QDomElement hardware = document.createElement(QStringLiteral("Hardware"));
        document.appendChild(hardware);
        import.ImportHardware(hardware);
        // The whole list is compared, so exactly one interface may be written, and it must be of
        // the chosen type.
        EXPECT_EQ(InterfaceTypes(hardware), QStringList { QStringLiteral("22") }) << each.mStored;
    }
}

TEST_F(DesktopInterfaceChoiceTest, AFileOnTheNewerInterfacesIsNotAskedAbout)
{
    ScriptedAsker asker;
    KT19ToVelmarinImport import(WriteFile(DataFile().Bytes()));
    // No answer is scripted here; an unexpected question would show up among the requests. Target
    // type 0 means that no interface was chosen.
    EXPECT_TRUE(asker.Requests().isEmpty());
    EXPECT_EQ(import.GetTargetInterfaceType(), 0);
}

TEST_F(DesktopInterfaceChoiceTest, EveryPageGetsTheSignalGeneratorOfTheChosenInterface)
{
    using Dialog = ChooseImportInterfaceDialog;
    // Three options only: the fourth is hidden for a file with a signal generator, which the look
    // below checks. Each option has its own device type in the written tool.
    const struct
    {
        QRadioButton* Dialog::*mOption;
        const char* mDeviceType;
    } cases[] = { { &Dialog::mUsbRQ940Radio, "1" }, { &Dialog::mUsbRQ620Radio, "6" },
        { &Dialog::mHL450Radio, "4" } };
    for (const auto& each : cases) {
        StoreLastInterface(0);
        ScriptedAsker asker;
        AnswerWith(asker, each.mOption, [](Dialog& chooser) {
            // The older small interface has no signal generator to offer.
            EXPECT_TRUE(chooser.mHL300Radio->isHidden());
        });
        const std::unique_ptr<Imported> imported = ImportAll(KqdFile::AnalogSetUp(true));
        const QList<QDomElement> pages = imported->Pages();
        ASSERT_EQ(pages.size(), 2);
        for (const QDomElement& page : pages) {
            const QList<QDomElement> tools = Descendants(page, QStringLiteral("SGInstance"));
            ASSERT_EQ(tools.size(), 1) << each.mDeviceType;
            const QDomElement& tool = tools.first();
            EXPECT_EQ(tool.parentNode().nodeName(), QStringLiteral("ObjNameSignalGenerator"));
            EXPECT_EQ(tool.parentNode().parentNode().nodeName(), QStringLiteral("PageToolPalette"));
            EXPECT_EQ(tool.attribute(QStringLiteral("DeviceType")), QString::fromLatin1(each.mDeviceType));
            EXPECT_FALSE(QUuid(tool.attribute(QStringLiteral("EUID"))).isNull());
            // The flag starts as the opposite of the expected value, so a read that leaves it
            // alone cannot pass. The same holds for the automatic flag below.
            bool open = true;
            EXPECT_TRUE(XmlReadBoolAttribute(tool, QStringLiteral("Open"), open));
            EXPECT_FALSE(open);
            const QDomElement main = tool.firstChildElement(QStringLiteral("Main"));
            EXPECT_EQ(main.attribute(QStringLiteral("WaveType")), QStringLiteral("3"));
            // Numbers are compared and not their text, so the way they are written does not
            // matter. The values are exact in binary, which makes plain equality enough.
            EXPECT_EQ(main.attribute(QStringLiteral("Frequency")).toDouble(), 50.0);
            EXPECT_EQ(main.attribute(QStringLiteral("Amplitude")).toDouble(), 1.5);
            EXPECT_EQ(main.attribute(QStringLiteral("DCVoltage")).toDouble(), 0.25);
            EXPECT_EQ(main.attribute(QStringLiteral("Percent")).toDouble(), 100.0);
            const QDomElement control = tool.firstChildElement(QStringLiteral("Control"));
            bool automatic = false;
            EXPECT_TRUE(XmlReadBoolAttribute(control, QStringLiteral("UseAuto"), automatic));
            EXPECT_TRUE(automatic);
            EXPECT_TRUE(QUuid(control.attribute(QStringLiteral("FrqExpId"))).isNull());
        }
    }
}

} // namespace
